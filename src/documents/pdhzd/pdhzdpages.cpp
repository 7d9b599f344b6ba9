/*
 * Builds the tabbed pages of a stored summary inside an existing form and fills them from the main
 * database. The constructor rearranges the form once: it puts the tabs where the result grid stood
 * and moves that grid and the boxes of the stored totals onto the pages. After that, loading runs
 * from the zone list outwards, because both the lines of the current zone and the sums over all
 * zones are read with ids taken from the rows of that list. A change of row in the zone list reads
 * its lines again. The row order the user leaves in the grids can be handed back as lists of row
 * ids.
 */
#include "pdhzdpages.h"
#include "pdhzdcalc.h"
#include "data/dal.h"
#include "documents/engine/docblocks.h"
#include "documents/engine/docreadform.h"
#include "grids/gridfw.h"
#include "platform/bands.h"
#include "platform/widgets.h"
#include "popups/frmpop_SpPic.h"
#include "popups/gridmenus.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
using Spec = VSFlexGrid::ColumnSpec;
const int kD = flex::flexDTDouble, kS = flex::flexDTString;

// Puts the goods columns shared by several grids around the caller's own: `middle` stands after
// the unit, `tail` between the hidden SpId and RowState, which stays last. The per-goods sum, with
// one middle column and no tail, comes to 8 + 1 + 1 + 0 + 1 = 11 columns.
std::vector<Spec> goodsSpecs(std::vector<Spec> middle, std::vector<Spec> tail)
{
    std::vector<Spec> s = {{"Fix", "", 300, 30, false, kS},          {"SpCode", "类别码", 1005, 15, false, kS},
                           {"SpPicture", "图片", 960, 15, false, kS}, {"SpTm", "条形码", 1620, 15, false, kS},
                           {"SpNum", "自编号", 1320, 15, false, kS},  {"SpName", "名称", 2535, 15, false, kS},
                           {"SpGgxh", "规格型号", 960, 15, false, kS}, {"SpJldw", "单位", 780, 15, false, kS}};
    s.insert(s.end(), middle.begin(), middle.end());
    s.push_back({"SpId", "SpId", 555, 30, true, kS});
    s.insert(s.end(), tail.begin(), tail.end());
    s.push_back({"RowState", "RowState", 960, 30, true, kS});
    return s;
}

// Takes a widget out of whichever layout under `root` holds it.
void detach(QLayout* root, QWidget* w)
{
    if (!root || !w) return;
    // removeWidget looks only at the direct items of one layout, hence the walk through the nested
    // ones. The widget itself stays alive with its old parent, ready to be added elsewhere.
    root->removeWidget(w);
    for (int i = 0; i < root->count(); ++i)
        if (QLayout* sub = root->itemAt(i)->layout()) detach(sub, w);
}
} // namespace

const DocKind& PdhzdMissKind()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. The changes go into a copy, which leaves the summary's own kind with its result
    // table and stock legs.
    static const DocKind k = [] {
        DocKind m = RowDocKind("Pdhzd");
        m.lineTable = "TPdhzdMissMx";
        m.lineStem = "PdhzdMissMx";
        m.stockLegs = nullptr;
        m.stockLegCount = 0;
        return m;
    }();
    return k;
}

std::vector<Spec> PdhzdZoneColumns()
{
    // RowState has to stay the last entry: the constructor places one more hidden column just
    // before the end of this list.
    return {{"Fix", "", 300, 30, false, kS},           {"FqpddNum", "单号", 1410, 15, false, kS},
            {"FqpddDate", "日期", 1890, 15, false, kS}, {"FqpddztName", "状态", 900, 15, false, kS},
            {"CkName", "仓库", 1020, 15, false, kS},    {"YwyName", "业务员", 975, 15, false, kS},
            {"FqpddBz", "备注", 1935, 15, false, kS},   {"FqpddJls", "记录数", 930, 15, false, kD},
            {"FqpddSlh", "数量和", 960, 15, false, kD}, {"FqpddCkId", "FqpddCkId", 900, 30, true, kS},
            {"FqpddFqpddztId", "FqpddFqpddztId", 900, 30, true, kS},
            {"FqpddId", "FqpddId", 900, 30, true, kS},  {"RowState", "RowState", 960, 30, true, kS}};
}
std::vector<Spec> PdhzdZoneLineColumns()
{
    return goodsSpecs({{"FqpddMxSl", "数量", 960, 15, false, kD}, {"FqpddMxPackageNote", "包装说明", 2190, 15, false, kS}},
                      {{"FqpddMxId", "FqpddMxId", 900, 30, true, kS}});
}
std::vector<Spec> PdhzdZoneSumColumns() { return goodsSpecs({{"FqpddMxSumSl", "数量", 960, 15, false, kD}}, {}); }

VSFlexGrid* MakePdhzdGrid(QWidget* parent, const char* name, const std::vector<Spec>& cols)
{
    auto* g = new VSFlexGrid(parent, QString::fromLatin1(name));
    g->DefineColumns(cols);
    // Alignment follows the data type, so a new numeric column needs only kD in its spec to stand
    // on the right.
    for (int c = 0; c < int(cols.size()); ++c)
        g->SetColAlignment(c, cols[size_t(c)].dataType == flex::flexDTDouble ? flex::flexAlignRightCenter : flex::flexAlignLeftCenter);
    g->SetFixedCols(1);
    g->SetRowHeightMin(350);
    g->SetSelectionMode(flex::flexSelectionByRow);
    g->SetExplorerBar(flex::flexExSortAndMove);
    g->SetEditable(flex::flexEDNone);
    // The grid starts with its header alone, so code that loops from FixedRows() to Rows() finds
    // nothing until a fill.
    g->SetRows(g->FixedRows());
    return g;
}

// The form becomes the QObject parent and so owns this object. Its layout must already be a
// QVBoxLayout and its result grid and total boxes must exist, since they are looked up and moved
// here.
PdhzdPages::PdhzdPages(DocReadForm& form) : QObject(&form), m_form(form)
{
    auto* root = qobject_cast<QVBoxLayout*>(form.layout());
    VSFlexGrid* grdMx = form.grdMx;
    const int at = root->indexOf(grdMx);
    // The engine's caption of the grid stands just above it; page 4 takes both.
    QLabel* mxLabel = at > 0 ? qobject_cast<QLabel*>(root->itemAt(at - 1)->widget()) : nullptr;
    tabMain = new QTabWidget(&form);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    // The tabs take the caption's place. With the grid at index 3 and its caption at 2, the tabs
    // go in at 2 and push the two to 3 and 4, from where they are then detached. A grid that is
    // first, or not directly in this layout, puts the tabs at 0.
    root->insertWidget(at > 0 ? at - 1 : 0, tabMain, 1);
    detach(root, grdMx);
    detach(root, mxLabel);

    auto page = [this](const char* title) {
        auto* p = new QWidget(tabMain);
        auto* v = new QVBoxLayout(p);
        tabMain->addTab(p, QString::fromUtf8(title));
        return std::pair{p, v};
    };
    auto label = [](QWidget* p, QVBoxLayout* v, const char* text) { v->addWidget(new QLabel(QString::fromUtf8(text), p)); };
    // A stored total's box and its caption onto a page's strip, under the page's own caption.
    auto total = [&form, root](QHBoxLayout* h, const char* box, const char* column, const char* text) {
        auto* n = form.findChild<QWidget*>(QString::fromLatin1(box));
        auto* l = form.findChild<QLabel*>(QStringLiteral("lblCaption") + QString::fromLatin1(column));
        // Without both the box and its caption nothing is moved, so a form lacking one of them
        // keeps the other where it was.
        if (!n || !l) return;
        detach(root, l);
        detach(root, n);
        l->setText(QString::fromUtf8(text));
        // The strip belongs to no page yet. The two widgets get the page as their parent when the
        // strip is added to the page's layout.
        h->addWidget(l);
        h->addWidget(n);
    };
    {
        auto [p, v] = page("所汇总的分区盘点单&1");
        label(p, v, "《分区盘点单》列表(&5)：");
        auto zone = PdhzdZoneColumns();
        // The id of the list row itself, as distinct from the zone stock-take's FqpddId. Orders()
        // needs it to say which stored row stands where.
        zone.insert(zone.end() - 1, {"PdhzdFqpddListId", "PdhzdFqpddListId", 900, 30, true, kS});
        grdFqpdd = MakePdhzdGrid(p, "grdFqpdd", zone);
        v->addWidget(grdFqpdd, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        total(h, "txtFqpddJls", "FqpddJls", "记录数");
        v->addLayout(h);
        label(p, v, "上方选中单据的货物明细列表(&5)：");
        grdFqpddMx = MakePdhzdGrid(p, "grdFqpddMx", PdhzdZoneLineColumns());
        v->addWidget(grdFqpddMx, 1);
    }
    {
        auto [p, v] = page("分区盘点单的汇总结果&2");
        label(p, v, "所有分区盘点单的货物明细汇总合计如下(&6)");
        grdFqpddMxSum = MakePdhzdGrid(p, "grdFqpddMxSum", PdhzdZoneSumColumns());
        v->addWidget(grdFqpddMxSum, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        total(h, "txtFqpddMxSumJls", "FqpddMxSumJls", "记录数");
        total(h, "txtFqpddMxSumSlh", "FqpddMxSumSlh", "数量和");
        v->addLayout(h);
    }
    {
        auto [p, v] = page("漏盘处理的商品&3");
        label(p, v, "漏盘的货物明细列表(&6)");
        std::vector<Spec> miss;
        // The engine's column descriptions are turned into grid specs, so this page follows the
        // engine's goods columns. A colClass of 0 becomes 15, the value the visible columns above
        // carry; others pass unchanged.
        for (const DocLineColumn& c : GoodsLineColumns(PdhzdMissKind(), {}))
            miss.push_back({QString::fromLatin1(c.key), QString::fromUtf8(c.header), c.width, c.colClass == 0 ? 15 : c.colClass, c.hidden,
                            c.numeric ? kD : kS});
        grdMissMx = MakePdhzdGrid(p, "grdMissMx", miss);
        v->addWidget(grdMissMx, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        total(h, "txtMissJls", "MissJls", "记录数");
        total(h, "txtMissSlh", "MissSlh", "数量和");
        v->addLayout(h);
    }
    {
        auto [p, v] = page("盘点的最后汇总结果&4");
        if (mxLabel) {
            mxLabel->setParent(p);
            mxLabel->setText(QStringLiteral("货物明细列表(&6)"));
            v->addWidget(mxLabel);
        }
        grdMx->setParent(p);
        v->addWidget(grdMx, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        // Each suffix names both widgets: "Jls" finds txtFinalJls and lblCaptionJls. Here the
        // caption keeps the text the form gave it, whereas the other pages set their own.
        for (const char* c : {"Jls", "Zmslh", "Pdslh", "Ykslh", "Zmjeh", "Pdjeh", "Ykjeh"}) {
            const QByteArray box = QByteArray("txtFinal") + c;
            auto* l = form.findChild<QLabel*>(QStringLiteral("lblCaption") + QString::fromLatin1(c));
            total(h, box.constData(), c, l ? l->text().toUtf8().constData() : "");
        }
        v->addLayout(h);
        // setParent hides a widget even if it was visible before, so the grid has to be shown
        // again.
        grdMx->show();
    }
    closeToTyping(*grdFqpdd, QStringLiteral("popFqpdd"), QStringLiteral("Fqpdd"));
    closeToTyping(*grdFqpddMx, QStringLiteral("popFqpddMx"), QStringLiteral("FqpddMx"));
    closeToTyping(*grdFqpddMxSum, QStringLiteral("popFqpddMxSum"), QStringLiteral("FqpddMxSum"));
    closeToTyping(*grdMissMx, QStringLiteral("popMissMx"), QStringLiteral("MissMx"));
    // Moving between cells of one row does not read the lines again; only another row does.
    connect(grdFqpdd, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowFqpddMx();
    });
}

// Sortable and by row as the result grid; only the picture buttons answer.
void PdhzdPages::closeToTyping(VSFlexGrid& g, const QString& band, const QString& stem)
{
    VSFlexGrid* grd = &g;
    // The zone list has no picture column, so it stays at flexEDNone. The goods grids must be
    // editable for their "..." button to work, and the handlers below then refuse everything else.
    const int pic = g.ColIndex(QStringLiteral("SpPicture"));
    if (pic >= 0) {
        g.SetEditable(flex::flexEDKbdMouse);
        g.SetColComboList(pic, QStringLiteral("..."));
    }
    connect(grd, &VSFlexGrid::BeforeEdit, this, [grd](int, int c, bool& cancel) {
        cancel = grd->ColKey(c).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) != 0;
    });
    // BeforeEdit lets the picture column through, so this second refusal keeps text from being
    // stored there too.
    connect(grd, &VSFlexGrid::ValidateEdit, this, [](int, int, bool& cancel) { cancel = true; });
    connect(grd, &VSFlexGrid::CellButtonClick, this, [grd](int r, int c) {
        if (grd->ColKey(c).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) != 0) return;
        // A blank row carries no goods, so its button does nothing.
        if (grd->TextMatrix(r, grd->ColIndex(QStringLiteral("RowState"))) == rowstate::kBlank) return;
        ShowSpPicList(long(grd->ValueMatrix(r, grd->ColIndex(QStringLiteral("SpId")))), false, grd);
        grd->setFocus();
    });
    connect(grd, &VSFlexGrid::AfterRowColChange, this, [grd](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grd);
    });
    // Sorting puts other records under the same row numbers, so colours and icons are worked out
    // anew.
    connect(grd, &VSFlexGrid::AfterSort, this, [grd](int, int) {
        SetGrdRowsColor(*grd, -1);
        ShowRowIcons(*grd);
    });
    AttachGridMenu(*m_form.abrPopMenu, g, band, stem);
}

namespace {
void fill(VSFlexGrid& g, RecordsetPtr rs)
{
    // A failed read leaves the grid as it was, with its former rows, instead of emptying it.
    if (!rs) return;
    FillGrdFromRs(rs, g, true);
    const int pic = g.ColIndex(QStringLiteral("SpPicture")), sp = g.ColIndex(QStringLiteral("SpId"));
    ShowSpPicsInGrdRows(g, g.FixedRows(), g.Rows(), pic, sp);
    // The first data row becomes current before the icons are drawn. In the zone list this can
    // also set off the reading of that zone's lines. An empty grid has no row to select.
    if (g.Rows() > g.FixedRows()) g.SetRow(g.FixedRows());
    SetGrdRowsColor(g, -1);
    ShowRowIcons(g);
}
} // namespace

// The zone list must be filled first, as the two steps after it read its rows. ShowFqpddMx is
// called outright because a reload can leave the current row number unchanged, and the row handler
// then does nothing.
void PdhzdPages::Load(double dblId)
{
    // The joins are inner ones: a list row whose zone stock-take, warehouse, YwyId or state has no
    // match does not appear, and its zone is then absent from the sums below as well.
    fill(*grdFqpdd, GetRecordSetFromMainDBBound(QStringLiteral("select * from TPdhzdFqpddList "
                                                              "inner join TFqpdd on TPdhzdFqpddList.PdhzdFqpddListFqpddId=TFqpdd.FqpddId "
                                                              "inner join TCk on TFqpdd.FqpddCkId=TCk.CkId "
                                                              "inner join TYwy on TFqpdd.FqpddYwyId=TYwy.YwyId "
                                                              "inner join TFqpddzt on TFqpdd.FqpddFqpddztId=TFqpddzt.FqpddztId "
                                                              "where TPdhzdFqpddList.PdhzdFqpddListPdhzdId=? "
                                                              "order by TPdhzdFqpddList.PdhzdFqpddListIndex"),
                                               {dblId}));
    // The first zone stock-take's lines show at once.
    ShowFqpddMx();
    // The sums are not stored: the zones' current lines summed again.
    std::vector<double> ids;
    const int cId = grdFqpdd->ColIndex(QStringLiteral("FqpddId"));
    // With no zones the id list stays empty, and the sums come back as an empty set without a
    // statement.
    for (int r = grdFqpdd->FixedRows(); r < grdFqpdd->Rows(); ++r) ids.push_back(grdFqpdd->ValueMatrix(r, cId));
    fill(*grdFqpddMxSum, SumFqpddMx(ids));
    fill(*grdMissMx, GetRecordSetFromMainDBBound(QStringLiteral("select * from TPdhzdMissMx inner join TSp on TPdhzdMissMx.PdhzdMissMxSpId=TSp.SpId "
                                                               "where TPdhzdMissMx.PdhzdMissMxPdhzdId=? order by TPdhzdMissMx.PdhzdMissMxIndex"),
                                                {dblId}));
}

void PdhzdPages::ShowFqpddMx()
{
    const int r = grdFqpdd->Row();
    // Without a current data row, as when the summary has no zones, the lines of the zone shown
    // before are cleared.
    if (r < grdFqpdd->FixedRows() || r >= grdFqpdd->Rows()) {
        grdFqpddMx->SetRows(grdFqpddMx->FixedRows());
        return;
    }
    fill(*grdFqpddMx, GetRecordSetFromMainDBBound(QStringLiteral("select * from TFqpddMx inner join TSp on TFqpddMx.FqpddMxSpId=TSp.SpId "
                                                                "where TFqpddMx.FqpddMxFqpddId=? order by TFqpddMx.FqpddMxIndex"),
                                                 {grdFqpdd->ValueMatrix(r, grdFqpdd->ColIndex(QStringLiteral("FqpddId")))}));
}

std::vector<DocLineOrder> PdhzdPages::Orders(DocLineOrder result) const
{
    // Ids are taken from top to bottom as the rows stand now, so a sort counts: rows showing 7, 9,
    // 8 give exactly {7, 9, 8}. A missing column gives an empty list.
    auto ids = [](const VSFlexGrid& g, const char* col) {
        std::vector<double> v;
        const int c = g.ColIndex(QString::fromLatin1(col));
        for (int r = g.FixedRows(); r < g.Rows() && c >= 0; ++r) v.push_back(g.ValueMatrix(r, c));
        return v;
    };
    std::vector<DocLineOrder> out;
    out.push_back({QStringLiteral("TPdhzdFqpddList"), QStringLiteral("PdhzdFqpddListId"), QStringLiteral("PdhzdFqpddListIndex"),
                   QStringLiteral("PdhzdFqpddListPdhzdId"), ids(*grdFqpdd, "PdhzdFqpddListId")});
    out.push_back(DocMainLineOrder(PdhzdMissKind(), ids(*grdMissMx, "PdhzdMissMxId")));
    // A caller without a result grid to order passes an empty table name and gets the first two
    // lists alone.
    if (!result.table.isEmpty()) out.push_back(std::move(result));
    return out;
}
