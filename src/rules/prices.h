#pragma once
// Proposed prices of document lines (by the customer's category rule, agreed prices
// and the partner's last documents) and the remembered (agreed) prices.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

struct DocKind;
class Recordset;

// The purchase price proposed for a goods item from a supplier: the supplier's agreed
// price when it asks for agreed prices and has one, else SpJhj.
double GetDefJhjByGys(long lngSpId, long lngGysId);
// The sale price proposed for a goods item to a customer, by the category's rule
// KhlbDefPrice: 0 the agreed price (when the customer asks for it and has one) or
// the caller's price column ("SpPfj", "SpPfj2" to "SpPfj5", "SpLsj"; empty: "SpPfj"),
// 1 to 5 the wholesale prices, 6 the retail price, any other code 0.  A customer
// filed under no stored category follows rule 0.
double GetDefDjByKh(long lngSpId, long lngKhId, const QString& strPriceColumn);

// The price of the partner's newest line of the goods item among the documents of
// `source` (the newest date, then the newest id), else the goods' source.priceColumn.
// The columns are the kind's own: <lineStem><linePriceField>, <headStem>GysId/KhId.
double LastPartnerPrice(const DocKind& source, long lngSpId, long lngPartnerId);

// The price a new line of `kind` is proposed for many goods items at once, in the read
// of their goods rows: ProposedPriceColumns gives the columns to add to a select of TSp
// rows (`spId` names the row's goods id, "TSp.SpId"), each correlated on the row, and
// ProposedPriceOfRow the price of one row of that read, the same as GetDefJhjByGys,
// GetDefDjByKh or LastPartnerPrice by the kind's rule (the goods' own price column
// without a partner or a rule).  Empty where the single read would fail (a missing
// customer, a price that is null): that goods item is read by itself.
QString ProposedPriceColumns(const DocKind& kind, long lngPartnerId, const QString& spId);
std::optional<double> ProposedPriceOfRow(const DocKind& kind, long lngPartnerId, Recordset& rs);

// The price of the partner's newest document line of the goods item, else the list price.
double GetLastPfjOfKh(long lngSpId, long lngKhId);
double GetLastLsjOfKh(long lngSpId, long lngKhId);
double GetLastJhjOfGys(long lngSpId, long lngGysId);

// Remembers a price in the partner's price list (a new row, or the existing row's
// price and change columns).
void SaveKhSpDj(long lngSpId, long lngKhId, double dblDj);
void SaveGysSpDj(long lngSpId, long lngGysId, double dblDj);

// A goods item's price to remember.
struct AgreedPrice {
    long spId = 0;
    double dj = 0;
};
// The prices of a document's lines remembered in the partner's price list at once, as
// SaveGysSpDj / SaveKhSpDj and SyncKhSpDjInKhlb line after line would leave it (of two
// prices of one goods item the later stays), in a number of statements that does not
// grow with the lines: the partner's rows read in one, the existing ones rewritten in
// one, the new ones inserted in one; a customer's category then the same for its
// other customers.
void SaveGysSpDjs(long lngGysId, const std::vector<AgreedPrice>& prices);
// A customer's category as a caller read it among its own checks, in the same
// transaction (KhCategoryReads gives the columns of that read): spared a round trip.
struct KhCategory {
    bool customerFound = false;
    QVariant khlbId;            // KhKhlbId
    bool categoryFound = false; // the category row is there
    QVariant sharesPrices;      // its KhlbKhPriceSameStep
};
// The scalar reads of one customer's KhCategory, each with one "?" for the customer's
// id, in the order KhCategoryFrom takes their values.
QStringList KhCategoryReads();
KhCategory KhCategoryFrom(const QVariantList& values);
void SaveKhSpDjs(long lngKhId, const std::vector<AgreedPrice>& prices, const KhCategory* category = nullptr);

bool GetKhAutoUpdateKhSpDj(long lngKhId);
bool GetGysAutoUpdateGysSpDj(long lngGysId);

// When the customer's category gives one customer's price to all its customers: sets
// the price on the other customers' rows of the goods item (stamping their change
// columns) and adds a row for each other customer of the category that has none.
// The customer's own row is left to SaveKhSpDj.
void SyncKhSpDjInKhlb(long lngKhId, long lngSpId, double dblDj);
