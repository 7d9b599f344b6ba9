#include "newrow.h"
#include "gridfw.h"
#include "platform/conv.h"
#include "records/dockinds.h"

namespace {
// A blank row's kind, as a view of its DocKind row (records/dockinds.h): the price
// field and whether the lines keep cost come from there, written once.
struct GoodsLineKind {
    const char* stem;    // the document kind whose line keys are <line stem><Field>; or, for a
                         // list that is no kind's lines, keys <stem>Mx<Field>
    bool lineId;         // writes "-1" into <stem>MxId
    bool profitColours;  // recolours by <stem>MxLr
};

void put(VSFlexGrid& grd, int row, const QString& key, const QString& text)
{
    const int c = grd.ColIndex(key);
    if (c >= 0) grd.SetTextMatrix(row, c, text);
}

void addGoodsRow(VSFlexGrid& grd, double dblSl, const GoodsLineKind& k)
{
    grd.SetRows(grd.Rows() + 1);
    const int r = grd.Rows() - 1;
    const DocKind* kind = FindDocKind(QLatin1String(k.stem));
    const QString mx = kind ? kind->LineStem() : QString::fromLatin1(k.stem) + QStringLiteral("Mx");
    const QString sl = conv::NumText(dblSl);
    for (const char* key : {"SpCode", "SpTm", "SpName", "SpJldw"}) put(grd, r, QString::fromLatin1(key), QString());
    // A priced line starts at 0 in its price and amount, and so do its cost figures.
    const bool priced = kind && *kind->linePriceField;
    if (priced) put(grd, r, mx + QString::fromLatin1(kind->linePriceField), QStringLiteral("0"));
    put(grd, r, mx + QStringLiteral("Sl"), sl);
    if (priced) put(grd, r, mx + QStringLiteral("Je"), QStringLiteral("0"));
    if (priced && kind->KeepsCost())
        for (const char* f : {"Cbj", "Cb", "Lr"}) put(grd, r, mx + QString::fromLatin1(f), QStringLiteral("0"));
    put(grd, r, mx + QStringLiteral("Package"), QStringLiteral("0*") + sl);
    put(grd, r, mx + QStringLiteral("PackageNote"), QString());
    put(grd, r, QStringLiteral("SpId"), QStringLiteral("-1"));
    if (k.lineId) put(grd, r, mx + QStringLiteral("Id"), QStringLiteral("-1"));
    put(grd, r, QStringLiteral("RowState"), rowstate::kBlank);
    // Only the new row: the others keep their places and colours.
    SetGrdRowColor(grd, r, k.profitColours ? grd.ColIndex(mx + QStringLiteral("Lr")) : -1);
    ShowRowIcons(grd);
}

// Whether the row writes its line id and colours by profit: the rest is the kind's.  The
// stem is written once, as the row's name and its code.
#define TVRN_GOODS_LINE_KIND(stem, lineId, profitColours) const GoodsLineKind k##stem{#stem, lineId, profitColours}
TVRN_GOODS_LINE_KIND(Xsdd, true, true);
TVRN_GOODS_LINE_KIND(Pfxsd, true, true);
TVRN_GOODS_LINE_KIND(Pfthd, false, false);
TVRN_GOODS_LINE_KIND(Lsxsd, true, false);
TVRN_GOODS_LINE_KIND(Lsthd, false, false);
TVRN_GOODS_LINE_KIND(Spzzd, true, false);
TVRN_GOODS_LINE_KIND(Spcld, true, false);
TVRN_GOODS_LINE_KIND(Qtccd, true, false);
TVRN_GOODS_LINE_KIND(Qtjcd, true, false);
TVRN_GOODS_LINE_KIND(Cgdd, true, false);
TVRN_GOODS_LINE_KIND(Cgjhd, true, false);
TVRN_GOODS_LINE_KIND(Cgthd, true, false);
TVRN_GOODS_LINE_KIND(Fqpdd, false, false);
TVRN_GOODS_LINE_KIND(PdhzdMiss, false, false);
TVRN_GOODS_LINE_KIND(Dkd, true, false);
} // namespace

// A kind's blank-row function over its row above, both of one stem.
#define TVRN_ADD_NEW_ROW(stem) \
    void AddNewRow4##stem(VSFlexGrid& grd, double dblSl) { addGoodsRow(grd, dblSl, k##stem); }
TVRN_ADD_NEW_ROW(Xsdd)
TVRN_ADD_NEW_ROW(Pfxsd)
TVRN_ADD_NEW_ROW(Pfthd)
TVRN_ADD_NEW_ROW(Lsxsd)
TVRN_ADD_NEW_ROW(Lsthd)
TVRN_ADD_NEW_ROW(Spzzd)
TVRN_ADD_NEW_ROW(Spcld)
TVRN_ADD_NEW_ROW(Qtccd)
TVRN_ADD_NEW_ROW(Qtjcd)
TVRN_ADD_NEW_ROW(Cgdd)
TVRN_ADD_NEW_ROW(Cgjhd)
TVRN_ADD_NEW_ROW(Cgthd)
TVRN_ADD_NEW_ROW(Fqpdd)
TVRN_ADD_NEW_ROW(PdhzdMiss)
TVRN_ADD_NEW_ROW(Dkd)

void AddNewRow4Tjd(VSFlexGrid& grd)
{
    grd.SetRows(grd.Rows() + 1);
    const int r = grd.Rows() - 1;
    for (const char* key : {"SpCode", "SpTm", "SpName", "SpJldw"}) put(grd, r, QString::fromLatin1(key), QString());
    put(grd, r, QStringLiteral("SpId"), QStringLiteral("-1"));
    for (const char* fig : {"Pfj", "Pfj2", "Pfj3", "Pfj4", "Pfj5", "Jhj", "Lsj", "Cbj", "Je"}) {
        put(grd, r, QStringLiteral("TjdMxSp") + QString::fromLatin1(fig) + QStringLiteral("Old"), QStringLiteral("0"));
        put(grd, r, QStringLiteral("TjdMxSp") + QString::fromLatin1(fig) + QStringLiteral("New"), QStringLiteral("0"));
    }
    put(grd, r, QStringLiteral("TjdMxTzje"), QStringLiteral("0"));
    put(grd, r, QStringLiteral("TjdMxSpTjDateOld"), conv::DateTimeText(QDateTime::currentDateTime()));
    put(grd, r, QStringLiteral("RowState"), rowstate::kBlank);
    SetGrdRowColor(grd, r, -1);
    ShowRowIcons(grd);
}

void AddNewRow4Xsbjd(VSFlexGrid& grd)
{
    grd.SetRows(grd.Rows() + 1);
    const int r = grd.Rows() - 1;
    for (const char* key : {"SpCode", "SpTm", "SpNum", "SpName", "SpJldw"}) put(grd, r, QString::fromLatin1(key), QString());
    put(grd, r, QStringLiteral("XsbjdMxDj"), QStringLiteral("0"));
    put(grd, r, QStringLiteral("SpId"), QStringLiteral("-1"));
    put(grd, r, QStringLiteral("XsbjdMxId"), QStringLiteral("-1"));
    put(grd, r, QStringLiteral("RowState"), rowstate::kBlank);
    SetGrdRowColor(grd, r, -1);
    ShowRowIcons(grd);
}

double RemoveBlankRows(VSFlexGrid& grd, const QString& strSlColKey)
{
    const int state = grd.ColIndex(QStringLiteral("RowState"));
    const int sl = grd.ColIndex(strSlColKey);
    double qty = 0;
    if (state < 0) return qty;
    bool found = false;
    for (int r = grd.Rows() - 1; r >= grd.FixedRows(); --r) {
        if (grd.ValueMatrix(r, state) != 4) continue;
        if (!found && sl >= 0) qty = grd.ValueMatrix(r, sl);
        found = true;
        grd.RemoveItem(r);
    }
    return qty;
}

void RestoreBlankRowAfterSort(VSFlexGrid& grd, const QString& strSlColKey,
                              const std::function<void(VSFlexGrid&, double)>& addRow)
{
    const int row = grd.Row();
    const double qty = RemoveBlankRows(grd, strSlColKey);
    // The sort moved the rows with their colours: the stripes follow the new places.
    // A kind whose rows show their profit keeps that column as the sign.
    const QString stem = strSlColKey.endsWith(QStringLiteral("MxSl"), Qt::CaseInsensitive) ? strSlColKey.chopped(4) : QString();
    long signCol = -1;
    for (const GoodsLineKind* k : {&kXsdd, &kPfxsd, &kPfthd, &kLsxsd, &kLsthd, &kSpzzd, &kSpcld, &kQtccd, &kQtjcd, &kCgdd,
                                   &kCgjhd, &kCgthd, &kFqpdd, &kPdhzdMiss, &kDkd})
        if (k->profitColours && stem.compare(QString::fromLatin1(k->stem), Qt::CaseInsensitive) == 0)
            signCol = grd.ColIndex(stem + QStringLiteral("MxLr"));
    SetGrdRowsColor(grd, signCol);
    if (addRow) addRow(grd, qty);
    if (row < grd.Rows()) grd.SetRow(row);
}

// ---------------------------------------------------------------- the header's goods row

namespace {
// The one row of a header goods grid: keys under the header's stem, no goods, cost
// price, amount and stock 0, the quantity given and its package text.
void addHeadGoodsRow(VSFlexGrid& grd, double dblSl, const char* code)
{
    grd.SetRows(grd.Rows() + 1);
    const int r = grd.Rows() - 1;
    const QString h = QString::fromLatin1(code), sl = conv::NumText(dblSl);
    for (const char* key : {"SpCode", "SpTm", "SpNum", "SpName", "SpJldw", "SpGgxh", "KcNote", "SpPicture"})
        put(grd, r, QString::fromLatin1(key), QString());
    put(grd, r, h + QStringLiteral("Cbj"), QStringLiteral("0"));
    put(grd, r, h + QStringLiteral("Sl"), sl);
    put(grd, r, h + QStringLiteral("Je"), QStringLiteral("0"));
    put(grd, r, QStringLiteral("Kc"), QStringLiteral("0"));
    put(grd, r, h + QStringLiteral("Package"), QStringLiteral("0*") + sl);
    for (const char* key : {"PackageNote", "PackageLeftNote", "PackageRightNote"}) put(grd, r, h + QString::fromLatin1(key), QString());
    put(grd, r, QStringLiteral("SpId"), QStringLiteral("-1"));
    put(grd, r, QStringLiteral("RowState"), rowstate::kBlank);
}
} // namespace

void AddNewRow4Zzsp(VSFlexGrid& grd, double dblSl) { addHeadGoodsRow(grd, dblSl, "Spzzd"); }
void AddNewRow4Clsp(VSFlexGrid& grd, double dblSl) { addHeadGoodsRow(grd, dblSl, "Spcld"); }
