/*
 * Builds one SQL query per look-up about a goods item, runs it on the main database and shows the
 * rows in the caller's grid. All but the price list hand the whole recordset to FillGrdFromRs, and
 * the three histories share showHistory, which derives its table and column names from a document
 * stem. The price list instead empties the grid and appends caption and value rows one at a time,
 * choosing them by the class of the target form.
 */
#include "splookup.h"
#include "gridfw.h"
#include "gridservices.h"
#include "gridlayout.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/shopclock.h"
#include <QDate>

namespace {
// Ids of type long pass through a double on their way into the SQL; a double holds whole numbers
// exactly up to 2^53.
QString n(double v) { return conv::NumText(v); }

void appendPrice(VSFlexGrid& grd, const QString& caption, const QVariant& value)
{
    // The new row is the last one, so its index is read after the count has grown. The grid needs
    // columns keyed PriceName and PriceValue.
    grd.SetRows(grd.Rows() + 1);
    const int r = grd.Rows() - 1;
    grd.SetTextMatrix(r, grd.ColIndex(QStringLiteral("PriceName")), caption);
    grd.SetTextMatrix(r, grd.ColIndex(QStringLiteral("PriceValue")), conv::ToText(value));
}

// One history: the document's number and date and the line's price, quantity and
// amount, newest document first; all partners when the partner id is -1.
void showHistory(const QString& stem, const QString& priceField, const QString& partnerField, long lngSpId,
                 double dblPartnerId, VSFlexGrid& grd)
{
    // Names are glued from the stem: for Pfxsd the lines come from TPfxsdMx, the heads from
    // TPfxsd, and PfxsdMxPfxsdId links them. A new stem works only if its tables and columns
    // follow this pattern.
    const QString mx = stem + QStringLiteral("Mx");
    QString sql = QStringLiteral("select ") + stem + QStringLiteral("Num, ") + stem + QStringLiteral("Date, ") + mx + priceField +
                  QStringLiteral(", ") + mx + QStringLiteral("Sl, ") + mx + QStringLiteral("Je from (T") + mx +
                  QStringLiteral(" inner join TSp on ") + mx + QStringLiteral("SpId=SpId) inner join T") + stem +
                  QStringLiteral(" on ") + mx + stem + QStringLiteral("Id=") + stem + QStringLiteral("Id where ") + mx +
                  QStringLiteral("SpId=") + n(lngSpId);
    // Only -1 lifts the filter; a partner id of 0 still asks for the documents whose partner is 0.
    if (dblPartnerId != -1) sql += QStringLiteral(" and ") + stem + partnerField + QStringLiteral("=") + n(dblPartnerId);
    sql += QStringLiteral(" order by ") + stem + QStringLiteral("Date desc");
    FillGrdFromRs(GetRecordSetFromMainDB(sql), grd, true);
}
} // namespace

void ShowSpkcOfSp(long lngSpId, const QString& strJldw, VSFlexGrid& grd)
{
    FillGrdFromRs(GetRecordSetFromMainDB(QStringLiteral("select * from TSpkc inner join TCk on SpkcCkId=CkId where SpkcSpId=") +
                                         n(lngSpId) + QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("CkNum")) +
                                         QStringLiteral(", SpkcId")),
                  grd, true);
    // The note is worked out from each row's quantity, so this has to follow the fill. A grid
    // lacking either column is left as filled.
    const int sl = grd.ColIndex(QStringLiteral("SpkcSl")), note = grd.ColIndex(QStringLiteral("KcNote"));
    if (sl < 0 || note < 0) return;
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        grd.SetTextMatrix(r, note, gridservices::SlPackageNote(lngSpId, grd.ValueMatrix(r, sl), strJldw, penmSetting_PackageNoteType));
}

void ShowRecentPfxsdOfSp(long lngSpId, long lngDays, VSFlexGrid& grd)
{
    // The span starts at midnight lngDays before the shop's today: 7 on the 10th gives the 3rd at
    // 00:00, and 0 gives today from 00:00. Rows come oldest first, unlike the histories.
    const QDateTime from(ShopToday().addDays(-lngDays), QTime(0, 0));
    FillGrdFromRs(GetRecordSetFromMainDB(QStringLiteral("select PfxsdNum, PfxsdDate, PfxsdMxSl from TPfxsdMx inner join TPfxsd on "
                                                        "PfxsdMxPfxsdId=PfxsdId where PfxsdMxSpId=") +
                                         n(lngSpId) + QStringLiteral(" and PfxsdDate>=") + CnvrtDateForSql(from) + QStringLiteral(" order by PfxsdDate, ") +
                                         SqlOrderText(QStringLiteral("PfxsdNum")) + QStringLiteral(", PfxsdMxId")),
                  grd, true);
}

int PriceListFormClass(const QString& strTargetFormName)
{
    static const QStringList purchase = {"frmyw_Cgdd_New", "frmyw_Cgdd_Edit", "frmyw_Cgjhd_New",
                                         "frmyw_Cgjhd_Edit", "frmyw_Cgthd_New", "frmyw_Cgthd_Edit"};
    static const QStringList sales = {"frmyw_Pfxsd_New", "frmyw_Pfxsd_Edit", "frmyw_Pfthd_New", "frmyw_Pfthd_Edit",
                                      "frmyw_Lsxsd_New", "frmyw_Lsxsd_Edit", "frmyw_Lsthd_New", "frmyw_Lsthd_Edit",
                                      "frmyw_Xsbjd_New", "frmyw_Xsbjd_Edit", "frmyw_Xsdd_New",  "frmyw_Xsdd_Edit"};
    // The whole name has to match, in upper or lower case alike; a form in neither list gets class
    // 0 and so no prices.
    if (purchase.contains(strTargetFormName, Qt::CaseInsensitive)) return 1;
    if (sales.contains(strTargetFormName, Qt::CaseInsensitive)) return 2;
    return 0;
}

void ShowPriceListOfSp(long lngSpId, double dblKhId, double dblGysId, VSFlexGrid& grd, const QString& strTargetFormName)
{
    // Old rows go first, since appendPrice adds below whatever is there.
    grd.SetRows(grd.FixedRows());
    const int cls = PriceListFormClass(strTargetFormName);
    RecordsetPtr rs;
    // The agreed price is the supplier's on a purchase form and the customer's on a sales form.
    // Class 0 leaves rs null, which the test below takes as no agreed price.
    if (cls == 1)
        rs = GetRecordSetFromMainDB(QStringLiteral("select GysSpDj from TGysSp where GysSpSpId=") + n(lngSpId) +
                                    QStringLiteral(" and GysSpGysId=") + n(dblGysId));
    else if (cls == 2)
        rs = GetRecordSetFromMainDB(QStringLiteral("select KhSpDj from TKhSp where KhSpSpId=") + n(lngSpId) +
                                    QStringLiteral(" and KhSpKhId=") + n(dblKhId));
    if (rs && rs->RecordCount() > 0) {
        rs->MoveFirst();
        appendPrice(grd, QStringLiteral("约定价"), rs->Fields(0).Value());
    }
    rs = GetRecordSetFromMainDB(QStringLiteral("select * from TSp where SpId=") + n(lngSpId));
    // An agreed price appended above stays in the grid even when the goods row is not found.
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    if (cls == 1) {
        appendPrice(grd, QStringLiteral("进货价"), rs->Value(QStringLiteral("SpJhj")));
    } else if (cls == 2) {
        // The order here is the order of the rows. Captions are Chinese text and are read as UTF-8
        // below, while the field names are plain ASCII.
        static const struct {
            const char* caption;
            const char* field;
        } prices[] = {{"进货价", "SpJhj"},   {"批发价1", "SpPfj"},   {"批发价2", "SpPfj2"}, {"批发价3", "SpPfj3"},
                      {"批发价4", "SpPfj4"}, {"批发价5", "SpPfj5"}, {"零售价", "SpLsj"}};
        // A price whose column the user has no right to gets no row at all, so a row's position
        // does not tell which price it holds.
        for (const auto& p : prices)
            if (gridservices::CanUse(GetPriceColRight(QString::fromLatin1(p.field))))
                appendPrice(grd, QString::fromUtf8(p.caption), rs->Value(QString::fromLatin1(p.field)));
    }
}

void ShowPfxsdHistoryOfSp(long lngSpId, double dblKhId, VSFlexGrid& grd)
{
    showHistory(QStringLiteral("Pfxsd"), QStringLiteral("Pfj"), QStringLiteral("KhId"), lngSpId, dblKhId, grd);
}

void ShowCgjhdHistoryOfSp(long lngSpId, double dblGysId, VSFlexGrid& grd)
{
    showHistory(QStringLiteral("Cgjhd"), QStringLiteral("Jhj"), QStringLiteral("GysId"), lngSpId, dblGysId, grd);
}

void ShowLsxsdHistoryOfSp(long lngSpId, double dblKhId, VSFlexGrid& grd)
{
    showHistory(QStringLiteral("Lsxsd"), QStringLiteral("Lsj"), QStringLiteral("KhId"), lngSpId, dblKhId, grd);
}

void ShowGysSpOfSp(double dblSpId, VSFlexGrid& grd)
{
    // GysSpId settles the order of lines whose supplier codes are equal.
    FillGrdFromRs(GetRecordSetFromMainDB(QStringLiteral("select * from TGysSp inner join TGys on GysSpGysId=GysId where GysSpSpId=") +
                                         n(dblSpId) + QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("GysCode")) +
                                         QStringLiteral(", GysSpId")),
                  grd, true);
}
