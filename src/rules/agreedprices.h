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
#include <functional>
#include <vector>

namespace agreedprices {

enum class Side { Kh, Gys };

// A new row of the partner for the goods item; its id.  A customer's price is then
// spread to the customer's category.
double AddAgreedPrice(Side side, long lngSpId, long lngPartnerId, double dblDj, const QString& strBz, const QString& strDfhh);

// The partner's row for the goods item in the database: its id, or 0 when it has none.
double FindAgreedPrice(Side side, long lngSpId, long lngPartnerId);

// Adds the partner's row for the goods item unless the database holds one already.  The
// look-up runs inside the insert's transaction, one workstation at a time per partner,
// so two workstations never make two rows for one partner and goods item.  A new
// customer's price is spread to the customer's category as AddAgreedPrice does.  The id
// of the new row, or of the row found (then blnAdded is false and nothing is written).
double AddAgreedPriceOnce(Side side, long lngSpId, long lngPartnerId, double dblDj, bool& blnAdded);

// The item number ("Dfhh") or the remark ("Bz") of a row, stored trimmed.
void SetAgreedPriceText(Side side, double dblRowId, const QString& strColumnStem, const QString& strText);

// The price of a row.  For a customer's row the price is spread to the category of
// lngPartnerId for the goods item lngSpId.
void SetAgreedPrice(Side side, double dblRowId, long lngPartnerId, long lngSpId, double dblDj);

// Deletes one row, its delete check run again inside the transaction under the row's
// lock: false with the reasons appended to `strReasons` when a rule finds a use (the
// delete's question may have been open meanwhile).  Raises on a failure (reported).
bool DeleteAgreedPrice(Side side, double dblRowId, QString& strReasons);

// One goods item's price of a copy.
struct SpPrice {
    long spId = 0;
    double dj = 0;
};
// Copies prices to customers in one transaction: for each customer in turn and each
// price in order, the customer's row for the goods item takes the price (stamped) or is
// added (SaveKhSpDj).  Item numbers are not copied and the targets' categories do not
// spread the prices.  Raises on any failure, leaving every target's prices as they were.
void CopyKhSpDjTo(const std::vector<long>& khIds, const std::vector<SpPrice>& prices);
// Tests: called before each step of a copy or a quotation's push with the customer and
// the goods item; a raise there fails the copy or the push midway.
void SetCopyStepHookForTests(std::function<void(long lngKhId, long lngSpId)> hook);

// What the push of a quotation's prices came to.
enum class XsbjdPush {
    Pushed,   // every line's price is the customer's agreed price now (and its category's, where it shares prices)
    NoRight,  // the operator lacks "KhSjml_Gl", the right of the customer window's price page: nothing written
    Gone,     // the quotation no longer exists: nothing written
};
// Makes a saved quotation's prices its customer's agreed prices, in one transaction
// under the lock an edit of the quotation takes: the stored customer and lines are read
// inside it, and the prices are stored as line by line in their order the customer's
// row for the goods would take the price, stamped, or be added (SaveKhSpDj), and the
// price be spread to the customer's category where it shares prices (SyncKhSpDjInKhlb),
// in a number of statements that does not grow with the lines (SaveKhSpDjs).  Prices go
// as quoted, 0 and negative too.  Raises on any failure, leaving every price as it was.
XsbjdPush PushXsbjdPrices(double dblXsbjdId);
inline const char* const kXsbjdPushRight = "KhSjml_Gl";

// The partners that have a row for the goods item in the database, ascending.
std::vector<long> PartnersWithAgreedPrice(Side side, long lngSpId);

// When the customer's category gives one price to all its customers: the category's
// other customers (ascending); otherwise none.
std::vector<long> CustomersSharingPrice(long lngKhId);

} // namespace agreedprices
