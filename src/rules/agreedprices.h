#pragma once
// The agreed prices of goods items with customers (TKhSp, "销路信息") and suppliers
// (TGysSp, "货源信息"): adding a row, changing its item number, price or remark, and
// deleting it.  The goods window and the customer and supplier windows all write
// through here, so every change stamps the row's change date, operator and
// workstation the same way, and a customer's price is spread to its category
// (SyncKhSpDjInKhlb) in the same transaction as the change itself.  Every routine
// runs in one main-database transaction of its own and raises on any failure,
// leaving the database as it was.
#include <QString>
#include <vector>

namespace agreedprices {

enum class Side { Kh, Gys };

// A new row of the partner for the goods item; its id.  A customer's price is then
// spread to the customer's category.
double AddAgreedPrice(Side side, long lngSpId, long lngPartnerId, double dblDj, const QString& strBz, const QString& strDfhh);

// The item number ("Dfhh") or the remark ("Bz") of a row, stored trimmed.
void SetAgreedPriceText(Side side, double dblRowId, const QString& strColumnStem, const QString& strText);

// The price of a row.  For a customer's row the price is spread to the category of
// lngPartnerId for the goods item lngSpId.
void SetAgreedPrice(Side side, double dblRowId, long lngPartnerId, long lngSpId, double dblDj);

// Deletes one row.
void DeleteAgreedPrice(Side side, double dblRowId);

// The partners that have a row for the goods item in the database, ascending.
std::vector<long> PartnersWithAgreedPrice(Side side, long lngSpId);

// When the customer's category gives one price to all its customers: the category's
// other customers (ascending); otherwise none.
std::vector<long> CustomersSharingPrice(long lngKhId);

} // namespace agreedprices
