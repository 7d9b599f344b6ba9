#include "newrow.h"
#include "gridfw.h"
#include "platform/conv.h"
#include "records/dockinds.h"
#include "platform/shopclock.h"

// Every blank goods row, one line each, its stem written once: the document kind whose
// line keys are <line stem><Field> (or, for a list that is no kind's lines, keys
// <stem>Mx<Field>), whether the row writes "-1" into <stem>MxId, and whether it
// recolours by <stem>MxLr.  The price field and whether the lines keep cost are the
// kind's DocKind row (records/dockinds.h), written once there.
#define TVRN_GOODS_LINE_KINDS(X) \
    X(Xsdd, true, true)          \
    X(Pfxsd, true, true)         \
    X(Pfthd, false, false)       \
    X(Lsxsd, true, false)        \
    X(Lsthd, false, false)       \
    X(Spzzd, true, false)        \
    X(Spcld, true, false)        \
    X(Qtccd, true, false)        \
    X(Qtjcd, true, false)        \
    X(Cgdd, true, false)         \
    X(Cgjhd, true, false)        \
    X(Cgthd, true, false)        \
    X(Fqpdd, false, false)       \
    X(PdhzdMiss, false, false)   \
    X(Dkd, true, false)

namespace {
// A blank row's kind, as a view of its DocKind row.
struct GoodsLineKind {
    const char* stem;
    bool lineId;
    bool profitColours;
    BlankRowFn row;  // its AddNewRow4<stem>
};
#define TVRN_GOODS_LINE_KIND(stem, lineId, profitColours) {#stem, lineId, profitColours, &AddNewRow4##stem},
constexpr GoodsLineKind kGoodsLineKinds[] = {TVRN_GOODS_LINE_KINDS(TVRN_GOODS_LINE_KIND)};
#undef TVRN_GOODS_LINE_KIND

const GoodsLineKind& goodsLineKindOf(BlankRowFn row)
{
    for (const GoodsLineKind& k : kGoodsLineKinds)
        if (k.row == row) return k;
    return kGoodsLineKinds[0];  // not reached: every AddNewRow4<stem> below is a row above
}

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

// The blank rows of the kinds by code: the goods rows above, and the two kinds whose
// lines hold no quantity.
struct KindBlankRowEntry {
    const char* code;
    BlankRowFn row;
};
#define TVRN_KIND_BLANK_ROW(stem, lineId, profitColours) {#stem, &AddNewRow4##stem},
constexpr KindBlankRowEntry kKindBlankRows[] = {TVRN_GOODS_LINE_KINDS(TVRN_KIND_BLANK_ROW){"Tjd", &AddNewRow4Tjd}, {"Xsbjd", &AddNewRow4Xsbjd}};
#undef TVRN_KIND_BLANK_ROW
} // namespace

// A kind's blank-row function over its row above, both of one stem.
#define TVRN_ADD_NEW_ROW(stem, lineId, profitColours) \
    void AddNewRow4##stem(VSFlexGrid& grd, double dblSl) { addGoodsRow(grd, dblSl, goodsLineKindOf(&AddNewRow4##stem)); }
TVRN_GOODS_LINE_KINDS(TVRN_ADD_NEW_ROW)
#undef TVRN_ADD_NEW_ROW

BlankRowFn KindBlankRow(const char* code)
{
    for (const KindBlankRowEntry& e : kKindBlankRows)
        if (qstricmp(e.code, code) == 0) return e.row;
    return nullptr;
}

const char* BlankRowKind(BlankRowFn row)
{
    for (const KindBlankRowEntry& e : kKindBlankRows)
        if (e.row == row) return e.code;
    return nullptr;
}

void AddNewRow4Tjd(VSFlexGrid& grd, double)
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
    put(grd, r, QStringLiteral("TjdMxSpTjDateOld"), conv::DateTimeText(ShopNow()));
    put(grd, r, QStringLiteral("RowState"), rowstate::kBlank);
    SetGrdRowColor(grd, r, -1);
    ShowRowIcons(grd);
}

void AddNewRow4Xsbjd(VSFlexGrid& grd, double)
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
    for (const GoodsLineKind& k : kGoodsLineKinds)
        if (k.profitColours && stem.compare(QString::fromLatin1(k.stem), Qt::CaseInsensitive) == 0)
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
