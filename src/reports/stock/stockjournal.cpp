/*
 * Shows every stock movement of one goods, in one warehouse or in all, with a running balance.
 * StockJournalSql joins the last opening and all movement legs into one sorted list; btnQry_Click
 * fills the grid from it, and RunningBalances adds the quantities up in that same order, so the
 * sort decides what each balance says. kJournalKeys sets the order of rows with the same date, and
 * StockJournalOrderFaults compares it with the legs of the document kinds. The window is either
 * open for criteria or showing a result, and setResultState switches between the two. Init comes
 * after construction and runs the query at once if a goods was handed over.
 */
#include "stockjournal.h"
#include "forms/formfocus.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "grids/combos.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/splist.h"
#include "reports/engine/rptgoodsrow.h"
#include "records/dockinds.h"
#include "rules/stockmoves.h"
#include "platform/registryfaults.h"
#include <QHash>
#include <QSet>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
[[maybe_unused]] const bool kSpkcLszRegistered = TVRN_REGISTER_FORM(frmpop_SpkcLsz);

// Also the key under which both grid layouts are kept; with another name the stored layouts would
// no longer be found.
const QString kJournalForm = QStringLiteral("frmpop_SpkcLsz");

// The journal's order of the legs among the rows of one date.
const std::vector<const char*> kJournalKeys = {"Qckc", "Cgjh", "Cgth", "DkDr", "DkDc", "Lsth", "Lsxs", "Pdhz",
                                               "Pfth", "Pfxs", "Qtcc", "Qtjc", "ClXh", "ClCc", "ZzXh", "ZzCc"};
// Goes into the fault texts, so that a reader is led to the list above; keep it next to that list.
const QString kJournalPlace = TVRN_HERE;

// Only a function is handed over here; DocKinds() is read when that function is called.
[[maybe_unused]] const bool kJournalOrderChecked =
    registryfaults::AddCheck(registryfaults::Cause::Reports, [] { return StockJournalOrderFaults(kJournalKeys); });

// The rank is the position in the list: Qckc gives 0, Cgjh 1, ZzCc 15. Legs that are not named all
// share 16 and are then ordered by document id. qstrcmp compares the text, as equal keys need not
// be the same pointer.
int journalRank(const char* key)
{
    for (int i = 0; i < int(kJournalKeys.size()); ++i)
        if (qstrcmp(kJournalKeys[size_t(i)], key) == 0) return i;
    return int(kJournalKeys.size());  // a leg the journal does not name comes last
}

QString sjNum(double v) { return conv::NumText(v); }
} // namespace

const std::vector<const char*>& StockJournalOrder() { return kJournalKeys; }

// Finds three kinds of fault: a key named twice, a key no leg has, and a leg left out. An empty
// result means that the list and the legs match exactly.
QStringList StockJournalOrderFaults(const std::vector<const char*>& keys)
{
    const QString head = QStringLiteral("the stock journal's order of the legs (kJournalKeys at %1): ").arg(kJournalPlace);
    QStringList faults;
    QHash<QString, QString> legs;  // every leg's key: the kind that has it
    // The opening belongs to no document kind, so it is entered by hand; otherwise the list's Qckc
    // would be reported as unknown.
    legs.insert(QStringLiteral("Qckc"), QStringLiteral("期初库存"));
    // insert replaces an earlier entry, so if two kinds share a key, the later kind's name appears
    // in the fault text.
    for (const DocKind& k : DocKinds())
        for (const DocStockLeg& l : k.StockLegs()) legs.insert(QString::fromLatin1(l.key), k.CnName());
    QSet<QString> named;
    for (const char* key : keys) {
        const QString kk = QString::fromLatin1(key);
        // A second mention would have no effect on the order, since journalRank stops at the
        // first.
        if (named.contains(kk)) faults << head + QStringLiteral("it names \"%1\" twice; name each leg once").arg(kk);
        named.insert(kk);
        if (!legs.contains(kk))
            faults << head + QStringLiteral("it names \"%1\", which no kind's stock leg has (DocStockLeg::key, src/records/dockinds.cpp); "
                                            "name the leg's key")
                                 .arg(kk);
    }
    // QHash returns its keys in no fixed order; sorting keeps the faults in the same order from
    // run to run.
    QStringList keysOfLegs = legs.keys();
    keysOfLegs.sort();
    for (const QString& k : keysOfLegs)
        if (!named.contains(k))
            faults << head + QStringLiteral("it does not name \"%1\", the stock leg of %2; put it in its place").arg(k, legs.value(k));
    return faults;
}

// The opening and the legs are joined by union all, which matches columns by position. A column
// added to one select has to be added to the other at the same place.
QString StockJournalSql(long lngSpId, long lngCkId)
{
    // The rank is written as a plain 0, which fits as long as Qckc stands first in kJournalKeys.
    // ListKcAddup is 0 as well and is overwritten once the balances are known. The left join keeps
    // a row whose warehouse is missing from TCk; losing it would falsify each balance after it.
    QString opening = QStringLiteral(
        "select TCk.CkName, 0 as ListKcAddup, 'Qckc' as ListYwKey, '期初库存' as ListYwms, TSzqcMx.SzqcMxCkId as ListCkId, "
        "TSzqc.SzqcDate as ListDate, TSzqcMx.SzqcMxSpId as ListSpId, TSzqcMx.SzqcMxSl as ListSl, 0 as ListRank, "
        "TSzqc.SzqcId as ListDocId, TSzqcMx.SzqcMxId as ListIndex from (TSzqcMx inner join TSzqc on TSzqcMx.SzqcMxSzqcId = TSzqc.SzqcId) "
        "left join TCk on TSzqcMx.SzqcMxCkId = TCk.CkId where TSzqc.SzqcLast = ");
    // Only the opening marked as last is read. If two warehouses opened with 5 and 3, there is
    // also a total row of 8, and counting all three would start the balance at 16 instead of 8.
    // That is why -2 leaves the total rows out.
    opening += QString::number(GetBolAsInt(true)) + QStringLiteral(" and TSzqcMx.SzqcMxSpId = ") + sjNum(double(lngSpId));
    // The opening's total rows (warehouse -2) repeat its warehouses' rows.
    opening += lngCkId == -2 ? QStringLiteral(" and TSzqcMx.SzqcMxCkId <> -2")
                             : QStringLiteral(" and TSzqcMx.SzqcMxCkId = ") + sjNum(double(lngCkId));
    QStringList parts{opening};

    // The opening row stands for all that happened up to its date, and the legs bring what came
    // after. pdatSzqcDate therefore has to be the date of that same opening, or movements would be
    // missed or counted twice.
    StockMoveWindow w;
    w.after = pdatSzqcDate;
    w.ckId = lngCkId;
    w.spId = lngSpId;
    w.withDocument = true;
    std::vector<StockMoveLeg> legs = StockMoveLegs();
    // This orders only the selects within the union; the rows get their order from the order by at
    // the end. Being stable, the sort leaves unnamed legs in the order of StockMoveLegs().
    std::stable_sort(legs.begin(), legs.end(),
                     [](const StockMoveLeg& a, const StockMoveLeg& b) { return journalRank(a.Leg().key) < journalRank(b.Leg().key); });
    // The journal text is put between single quotes as it is, so it must not contain one. COALESCE
    // is needed because joining a text with null gives null, and a document without a number would
    // lose its whole description.
    for (const StockMoveLeg& leg : legs) {
        const DocStockLeg& l = leg.Leg();
        parts << QStringLiteral("select TCk.CkName, 0 as ListKcAddup, '") + QString::fromLatin1(l.key) +
                     QStringLiteral("' as ListYwKey, ('") + leg.kind->JournalText(l) +
                     QStringLiteral(" ' || COALESCE(m.MoveNum, '')) as ListYwms, m.MoveCkId as ListCkId, m.MoveDate as ListDate, "
                                    "m.MoveSpId as ListSpId, m.MoveSl as ListSl, ") +
                     QString::number(journalRank(l.key)) +
                     QStringLiteral(" as ListRank, m.MoveDocId as ListDocId, m.MoveIndex as ListIndex from (") +
                     StockLegMovesSql(leg, w) + QStringLiteral(") m left join TCk on m.MoveCkId = TCk.CkId");
    }
    // At the same moment the rank decides: a Cgjh row (1) stands before an Lsxs row (6), so
    // receiving 5 and giving out 2 reads 5, 3 and not -2, 3. Document id and line index then
    // settle the rest.
    return QStringLiteral("select * from (") + parts.join(QStringLiteral(" union all ")) +
           QStringLiteral(") Ta order by ListDate, ListRank, ListDocId, ListIndex");
}

// Quantities 5, -2, 4 give 5, 3, 7; an empty list gives an empty one. The rounded balance is
// carried on, so the tiny errors of sums such as 0.1 + 0.2 do not pile up over a long journal.
std::vector<double> RunningBalances(const std::vector<double>& quantities)
{
    std::vector<double> out;
    out.reserve(quantities.size());
    double balance = 0;
    for (double q : quantities) out.push_back(balance = RoundNum(balance + q));
    return out;
}

frmpop_SpkcLsz::frmpop_SpkcLsz(QWidget* parent) : SpkcLszPopup(parent)
{
    setObjectName(kJournalForm);
    setWindowTitle(QStringLiteral("商品库存变动流水账"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* title = new QLabel(QStringLiteral("商品库存变动流水账"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);

    picTop = new QWidget(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    auto* grid = new QGridLayout(picTop);
    // Makes the goods grid in row 0 of the layout; grdSp is just a shorter way to reach the grid
    // that `goods` holds.
    goods = new RptGoodsRow(picTop, grid, 0);
    grdSp = goods->grdSp;
    grdSp->setMinimumHeight(66);  // the header, the one goods row and the scroll bar
    cboCk = new ComboBox(picTop, QStringLiteral("cboCk"));
    // The two buttons beside the criteria: the reset must stay usable while they are locked.
    btnReset = new QPushButton(QStringLiteral("重置(&R)"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnQry = new QPushButton(QStringLiteral("检索(&T)"), this);
    btnQry->setObjectName(QStringLiteral("btnQry"));
    // Push buttons in a dialog are auto-default, so Enter in a criteria field could press one of
    // them.
    for (QPushButton* b : {btnReset, btnQry}) b->setAutoDefault(false);
    auto* ckRow = new QHBoxLayout;
    ckRow->addWidget(new QLabel(QStringLiteral("仓库:"), picTop));
    ckRow->addWidget(cboCk, 1);
    ckRow->addStretch();
    // The column count is read only after the goods row is in the grid, so that the warehouse row
    // spans the same width.
    grid->addLayout(ckRow, 1, 0, 1, grid->columnCount() > 0 ? grid->columnCount() : 2);

    lblView = new QLabel(QStringLiteral("商品“”的库存变动流水账(&L):"), this);
    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    lblView->setBuddy(grdView);
    const int n = flex::flexDTDouble;
    // The keys are the aliases used in StockJournalSql, and btnQry_Click looks up ListSl and
    // ListKcAddup by them; rename both sides together. ListRank, ListDocId and ListIndex have no
    // column, as they serve only the sort.
    grdView->DefineColumns({{"Fix", "", 300, 30},
                            {"ListDate", "时间", 1900, 15},
                            {"ListYwms", "业务描述", 2600, 15},
                            {"CkName", "仓库", 1300, 15},
                            {"ListSl", "数量", 1000, 15, false, n},
                            {"ListKcAddup", "累计", 1000, 15, false, n},
                            {"ListYwKey", "", 0, 30, true},
                            {"RowState", "", 0, 30, true}});
    grdView->SetFixedCols(1);
    grdView->SetEditable(flex::flexEDNone);
    grdView->SetSelectionMode(flex::flexSelectionByRow);
    AlignTextColsLeft(*grdView);
    btnExit = new QPushButton(QStringLiteral("关闭(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);
    // Stays hidden, as it only holds pop-up menus. The goods row attaches its menu to the same
    // bar.
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    goods->AttachMenu(*abrPopMenu);
    Band* b = abrPopMenu->AddBand(QStringLiteral("popGrdView"), Band::PopUp);
    b->AddTool(QStringLiteral("mnuGrdViewGridSetting"), QStringLiteral("表格设置"));
    b->AddTool(QStringLiteral("mnuViewExportExcel"), QStringLiteral("导出为Excel文件"));
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& tool) {
        // The goods row's tools arrive through the same signal; names that match neither test are
        // passed over.
        if (tool.compare(QStringLiteral("mnuGrdViewGridSetting"), Qt::CaseInsensitive) == 0) ShowGrdSetting(*grdView, QString());
        else if (tool.compare(QStringLiteral("mnuViewExportExcel"), Qt::CaseInsensitive) == 0)
            ExportGrdToExcel(*grdView, QStringLiteral("请键入文件名.xls"));
    });
    connect(grdView, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) abrPopMenu->Bands(QStringLiteral("popGrdView"))->PopupMenu();
    });
    connect(grdView, &VSFlexGrid::RowColChange, this, [this] { ShowRowIcons(*grdView); });
    connect(btnQry, &QPushButton::clicked, this, [this] { btnQry_Click(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnReset_Click(); });
    // Only hides the window, so the grid and its layout live on until the destructor runs.
    connect(btnExit, &QPushButton::clicked, this, [this] { hide(); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(title);
    auto* criteria = new QHBoxLayout;
    criteria->addWidget(picTop, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnReset);
    buttons->addWidget(btnQry);
    buttons->addStretch();
    criteria->addLayout(buttons);
    lay->addLayout(criteria);
    lay->addWidget(lblView);
    lay->addWidget(grdView, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnExit);
    lay->addLayout(bottom);
    resize(10000 / flex::kTwipsPerPixel, 7000 / flex::kTwipsPerPixel);

    // Opening: the layouts, a blank goods row, the warehouses with "[总仓]" chosen.
    LoadGrdSetting(kJournalForm, *grdView);
    goods->LoadLayout(kJournalForm);
    goods->ClearGrdSp();
    // The list is filled first and "[总仓]" then put on top. Its -2 is the value StockJournalSql
    // takes for all warehouses.
    FillCboFromTable(*cboCk, QStringLiteral("TCk"), QStringLiteral("CkId"), QStringLiteral("CkName"), QStringLiteral("Order by CkName"));
    cboCk->insertItem(0, QStringLiteral("[总仓]"));
    cboCk->SetItemData(0, -2);
    cboCk->SetListIndex(0);
    // Comes last because it touches the buttons, picTop and the grid, which all have to exist by
    // then.
    btnReset_Click();
}

// Child widgets are deleted only after this body, in the base class, so grdView can still be read
// here.
frmpop_SpkcLsz::~frmpop_SpkcLsz() { SaveGrdSetting(kJournalForm, *grdView); }

bool frmpop_SpkcLsz::InitRowById_grdSp(long lngSpId, long lngRow) { return goods->InitRowById_grdSp(lngSpId, lngRow); }

// Expects mlngSpId and mlngCkId to be set beforehand; an id of 0 or less counts as no goods.
void frmpop_SpkcLsz::Init()
{
    // Opened from the main window no goods is handed over: the journal starts empty and
    // the operator chooses the goods in it, with no box about a goods nobody named.
    if (mlngSpId <= 0) return;
    // The result is not looked at here: btnQry_Click asks goods->Fault() before it runs anything.
    InitRowById_grdSp(mlngSpId, grdSp->FixedRows());
    // A warehouse no item carries leaves no choice: the query then asks for one.
    cboCk->SetListIndex(GetCboIndexByItemData(*cboCk, int(mlngCkId)));
    btnQry_Click();
}

void frmpop_SpkcLsz::btnQry_Click()
{
    // Every fault has to end with "；", because the text is split there: "A；B；" gives two lines,
    // and the empty piece after the last mark is skipped.
    QString faults = goods->Fault();
    if (cboCk->ListIndex() < 0) faults += QStringLiteral("请选择“仓库”；");
    if (!faults.isEmpty()) {
        // Each fault on its own line, four blanks in.
        QString text = QStringLiteral("由于以下原因，未能进行统计，请修正后重试：");
        for (const QString& f : faults.split(QStringLiteral("；"), Qt::SkipEmptyParts))
            text += QStringLiteral("\r\n    ") + f + QStringLiteral("；");
        MsgBox(text, vb::vbCritical | vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    const long ck = cboCk->ItemData(cboCk->ListIndex());
    {
        // The inner braces end `off` before the row icons are drawn and the state changes.
        GrdRedrawOff off(*grdView);
        grdView->SetRows(grdView->FixedRows());
        FillGrdFromRs(GetRecordSetFromMainDB(StockJournalSql(goods->SpId(), ck)), *grdView, true);
        FormatGrdDateTimeCol(*grdView, QStringLiteral("ListDate"));
        const int sl = grdView->ColIndex(QStringLiteral("ListSl")), sum = grdView->ColIndex(QStringLiteral("ListKcAddup"));
        std::vector<double> q;
        // The quantities are read back from the grid, so the balances follow exactly the rows and
        // the order on display.
        for (int r = grdView->FixedRows(); r < grdView->Rows(); ++r) q.push_back(conv::Val(grdView->TextMatrix(r, sl)));
        const std::vector<double> balances = RunningBalances(q);
        // The list starts at 0 and the rows after the header: with one fixed row, grid row 3 gets
        // balances[2]. Without data rows neither loop runs.
        for (int r = grdView->FixedRows(); r < grdView->Rows(); ++r)
            grdView->SetTextMatrix(r, sum, conv::NumText(balances[size_t(r - grdView->FixedRows())]));
        SetGrdRowsColor(*grdView, -1);
        // Without the test an empty journal would select a row that does not exist.
        if (grdView->Rows() > grdView->FixedRows()) grdView->SetRow(grdView->FixedRows());
    }
    ShowRowIcons(*grdView);
    // Reached only after a completed query; the early return above leaves the criteria open for
    // correction.
    setResultState(true);
}

// Empties the journal but keeps the chosen goods and warehouse, so that the next search can start
// from them.
void frmpop_SpkcLsz::btnReset_Click()
{
    setResultState(false);
    grdView->SetRows(grdView->FixedRows());
}

void frmpop_SpkcLsz::setResultState(bool on)
{
    // Has to be made before the enabling below, since Qt moves the focus away from a widget that
    // gets disabled.
    FocusAcrossLock focus(*this);
    btnReset->setEnabled(on);
    btnQry->setEnabled(!on);
    picTop->setEnabled(!on);
    // With a result the criteria are locked, so the focus goes to the journal grid.
    if (on) focus.Keep(grdView);
}

// The state is not stored but read from btnQry. Code that disabled this button for another reason
// would make the window seem to show a result.
bool frmpop_SpkcLsz::InResultState() const { return !btnQry->isEnabled(); }
