/*
 * Runs the five-step wizard that turns the zone stock-takes of one warehouse into a stock-take
 * summary and saves it. NextStep prepares the data of the page it enters, PrevStep drops the
 * zones, missed goods or result it leaves behind, and both move through goTo. The zones are summed
 * per goods, the missed goods are added, and buildGrdMx makes the result from the two. That result
 * lives in m_result beside grdMx, and the two are matched by goods id. Input gathers the form for
 * the result and for the save, after which the form stays locked until ReadyForNew.
 */
#include "frmyw_Pdhzd_New.h"
#include "forms/handlerguard.h"
#include "forms/formfocus.h"
#include <QHash>
#include "pdhzd_row.h"
#include "pdhzdpages.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "documents/engine/docblocks.h"
#include "documents/engine/doclinegrid.h"
#include "documents/engine/docrefusal.h"
#include "documents/engine/docsave.h"
#include "forms/notavailable.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/headerchoices.h"
#include "grids/scannedfigure.h"
#include "grids/newrow.h"
#include "grids/popupforms.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_PriceViewer.h"
#include "popups/gridmenus.h"
#include "popups/popupprotocol.h"
#include "printing/billprint.h"
#include "rules/billnum.h"
#include "rules/textlimit.h"
#include "rules/codes.h"
#include "rules/mrzsz.h"
#include "rules/permissions.h"
#include "platform/shopclock.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kPdhzdNewRegistered = TVRN_REGISTER_FORM(frmyw_Pdhzd_New);

const QString kTitle = QStringLiteral("提示信息");

using Spec = VSFlexGrid::ColumnSpec;
const DocKind& missKind() { return PdhzdMissKind(); }
VSFlexGrid* makeGrid(QWidget* parent, const char* name, const std::vector<Spec>& cols) { return MakePdhzdGrid(parent, name, cols); }

// The label is made the box's buddy, and the result page relies on that: it finds the label of a
// hidden figure by its buddy.
NumberBox* totalBox(QWidget* parent, QHBoxLayout* lay, const char* name, const char* label)
{
    NumberBox* n = DocAmountBox(parent, QString::fromLatin1(name), true, 90);
    auto* l = new QLabel(QString::fromUtf8(label), parent);
    l->setBuddy(n);
    lay->addWidget(l);
    lay->addWidget(n);
    return n;
}

// The missed goods' grid: book-stock start, packages, no price and no merge; a goods
// in the list already or counted by a zone is refused.
DocGridSpec missSpec()
{
    DocGridSpec s{.columns = GoodsLineColumns(missKind(), {}),
                  .addBlankRow = &AddNewRow4PdhzdMiss,
                  .priceField = "",
                  .costColumn = "",
                  .mergeCaption = "",
                  .stockFigures = false,
                  .bookStockStart = "CkId",
                  .blankQtyZero = true,
                  .typedQtyAnySign = true,
                  .totals = {{.box = "txtMissJls", .label = "记录数", .column = "MissJls", .count = true},
                             {.box = "txtMissSlh", .label = "数量和", .column = "MissSlh", .lineKey = "Sl"}}};
    return s;
}
// Built on first use and kept from then on, so the forms opened one after another share a single
// specification.
const DocGridSpec& theMissSpec()
{
    static const DocGridSpec s = missSpec();
    return s;
}
} // namespace

// The order of the steps matters here. The object name comes first because the layout keys and the
// missed goods' grid take it, the menus need the grids and combos to exist, the saved layouts need
// the columns, and ReadyForNew fills everything last.
frmyw_Pdhzd_New::frmyw_Pdhzd_New(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmyw_Pdhzd_New"));
    setWindowTitle(QStringLiteral("新增《盘点汇总单》"));
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("新增《盘点汇总单》"), this);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    tf.setBold(true);
    title->setFont(tf);
    root->addWidget(title);

    // The header.
    picTop = new QFrame(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    picTop->setFrameStyle(QFrame::StyledPanel);
    auto* g = new QGridLayout(picTop);
    txtNum = new TextBox(picTop, QStringLiteral("txtNum"));
    txtNum->SetMaxLength(kIndexedTextMaxLength);
    btnRefreshNum = new QToolButton(picTop);
    btnRefreshNum->setObjectName(QStringLiteral("btnRefreshNum"));
    btnRefreshNum->setText(QStringLiteral("↻"));
    btnRefreshNum->setToolTip(QStringLiteral("自动获取单号"));
    dtpDate = new DatePicker(picTop, QStringLiteral("dtpDate"), true);
    // The picker shows whole seconds, and Input cuts the value to whole seconds as well, so the
    // moment saved is the one on the screen.
    dtpDate->setDisplayFormat(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
    cboYwy = new ComboBox(picTop, QStringLiteral("cboYwy"));
    // Applies to this combo and to the warehouse below; ReadyForNew fills both lists from their
    // tables again for each new summary.
    OfferAddedMasterRecords(*cboYwy, QStringLiteral("TYwy"));  // a salesman added elsewhere meanwhile
    lblCzy = new QLabel(picTop);
    lblCzy->setObjectName(QStringLiteral("lblCzy"));
    lblCzy->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtBz = new TextBox(picTop, QStringLiteral("txtBz"));
    btnEditBz = new QToolButton(picTop);
    btnEditBz->setObjectName(QStringLiteral("btnEditBz"));
    btnEditBz->setText(QStringLiteral("…"));
    btnEditBz->setToolTip(QStringLiteral("备注编辑器"));
    auto label = [&](const char* text, QWidget* buddy, int r, int c) {
        auto* l = new QLabel(QString::fromUtf8(text), picTop);
        l->setBuddy(buddy);
        g->addWidget(l, r, c);
    };
    auto* num = new QHBoxLayout;
    num->addWidget(txtNum, 1);
    num->addWidget(btnRefreshNum);
    label("单号(&B)", txtNum, 0, 0);
    g->addLayout(num, 0, 1);
    label("盘点日期", dtpDate, 0, 2);
    g->addWidget(dtpDate, 0, 3);
    label("业务员(&2)", cboYwy, 0, 4);
    g->addWidget(cboYwy, 0, 5);
    label("操作员", lblCzy, 1, 4);
    g->addWidget(lblCzy, 1, 5);
    auto* bz = new QHBoxLayout;
    bz->addWidget(txtBz, 1);
    bz->addWidget(btnEditBz);
    label("备注(&1)", txtBz, 1, 0);
    // The remark takes columns 1 to 3 of the second row, which leaves columns 4 and 5 to the
    // operator.
    g->addLayout(bz, 1, 1, 1, 3);
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
    root->addWidget(picTop);

    // The steps beside their pages.
    picMx = new QFrame(this);
    picMx->setObjectName(QStringLiteral("picMx"));
    auto* body = new QHBoxLayout(picMx);
    auto* steps = new QVBoxLayout;
    steps->addWidget(new QLabel(QStringLiteral("向导"), picMx));
    // Caption i belongs to page i of tabMain: goTo uses one step number for both, so the captions
    // and the page blocks below must keep the same order.
    const char* captions[5] = {"■ 1、选择仓库", "■ 2、导入分区盘点单", "■ 3、汇总分区盘点单", "■ 4、漏盘处理", "■ 5、汇总盘点结果"};
    for (int i = 0; i < 5; ++i) {
        lblCaption[i] = new QLabel(QString::fromUtf8(captions[i]), picMx);
        lblCaption[i]->setObjectName(QStringLiteral("lblCaption%1").arg(i));
        steps->addWidget(lblCaption[i]);
    }
    steps->addStretch(1);
    body->addLayout(steps);
    tabMain = new QStackedWidget(picMx);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    body->addWidget(tabMain, 1);
    // Adds a page at the end of tabMain and returns it with its layout. The order of the calls
    // therefore decides the page's index, which is the step number from 0 to 4.
    auto page = [&](const char* caption) {
        auto* p = new QWidget(tabMain);
        auto* v = new QVBoxLayout(p);
        v->addWidget(new QLabel(QString::fromUtf8(caption), p));
        tabMain->addWidget(p);
        return std::make_pair(p, v);
    };
    auto button = [](QWidget* parent, const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };

    {  // 1 the warehouse
        auto [p, v] = page("1、选择仓库");
        auto* h = new QHBoxLayout;
        // The warehouse is chosen on the first page only. The zone list, the search for missed
        // goods and the result all read it from this combo later.
        cboCk = new ComboBox(p, QStringLiteral("cboCk"));
        OfferAddedMasterRecords(*cboCk, QStringLiteral("TCk"));
        auto* l = new QLabel(QStringLiteral("仓库(&G)"), p);
        l->setBuddy(cboCk);
        h->addWidget(l);
        h->addWidget(cboCk, 1);
        h->addStretch(2);
        v->addLayout(h);
        v->addStretch(1);
    }
    {  // 2 the zone stock-takes and the lines of the current one
        auto [p, v] = page("本次盘点的所有《分区盘点单》(&5)：");
        grdFqpdd = makeGrid(p, "grdFqpdd", PdhzdZoneColumns());
        v->addWidget(grdFqpdd, 1);
        auto* h = new QHBoxLayout;
        btnViewFqpdd = button(p, "btnViewFqpdd", "查找(&F)");
        btnDelFqpdd = button(p, "btnDelFqpdd", "删除(&D)");
        h->addWidget(btnViewFqpdd);
        h->addWidget(btnDelFqpdd);
        h->addStretch(1);
        txtFqpddJls = totalBox(p, h, "txtFqpddJls", "记录数");
        v->addLayout(h);
        grdFqpddMx = makeGrid(p, "grdFqpddMx", PdhzdZoneLineColumns());
        v->addWidget(grdFqpddMx, 1);
        connect(btnViewFqpdd, &QPushButton::clicked, this, [this] { btnViewFqpdd_Click(); });
        connect(btnDelFqpdd, &QPushButton::clicked, this, [this] { btnDelFqpdd_Click(); });
        // A move within one row shows the same stock-take, so it returns early and spares the
        // query. A change of row loads the lines of the new one.
        connect(grdFqpdd, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
            if (oldRow == newRow) return;
            showFqpddMx();
            ShowRowIcons(*grdFqpdd);
        });
    }
    {  // 3 the per-goods sum
        auto [p, v] = page("前面所有分区盘点单的货物明细汇总合计如下(&6)");
        grdFqpddMxSum = makeGrid(p, "grdFqpddMxSum", PdhzdZoneSumColumns());
        v->addWidget(grdFqpddMxSum, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        txtFqpddMxSumJls = totalBox(p, h, "txtFqpddMxSumJls", "记录数");
        txtFqpddMxSumSlh = totalBox(p, h, "txtFqpddMxSumSlh", "数量和");
        v->addLayout(h);
    }
    {  // 4 the missed goods
        auto [p, v] = page("漏盘的货物明细列表(&6)");
        DocLineGridHooks hooks;
        // The hook reads the combo at the time of the call, so the grid follows the warehouse
        // chosen then; -1 stands for none chosen.
        hooks.warehouseId = [this]() -> long { return cboCk->ListIndex() >= 0 ? cboCk->ItemData(cboCk->ListIndex()) : -1; };
        // A goods stands once in the result: not twice among the missed, nor counted by a zone.
        hooks.refuseGoods = [this](long spId, int) -> QString {
            if (SpIsInMissList(spId)) return QStringLiteral("该商品已经存在于漏盘货物明细列表中,不能重复输入，请检查,重新输入!");
            if (SpIsInSumList(spId)) return QStringLiteral("该商品已经存在于分区盘点单货物明细汇总表中，不能重复输入,请检查,重新输入!");
            return {};
        };
        // m_miss owns the behaviour of this grid, its blank row and its totals. The form keeps
        // plain pointers to the grid and the boxes, and empties the list through m_miss->Reset
        // rather than by setting the rows.
        m_miss = new DocLineGrid(p,
                                 DocLineGridSetup{.kind = missKind(),
                                                  .spec = theMissSpec(),
                                                  .columns = theMissSpec().columns,
                                                  .formName = objectName(),
                                                  .gridName = QStringLiteral("grdMissMx")},
                                 std::move(hooks));
        grdMissMx = m_miss->Grid();
        v->addWidget(grdMissMx, 1);
        auto* h = new QHBoxLayout;
        btnSpViewer = button(p, "btnSpViewer", "查找(&F)");
        btnViewMissSp = button(p, "btnViewMissSp", "查漏(&F)");
        btnDelMissMx = button(p, "btnDelMissMx", "删除(&D)");
        for (QPushButton* b : {btnSpViewer, btnViewMissSp, btnDelMissMx}) h->addWidget(b);
        h->addStretch(1);
        m_miss->AddTotals(p, h, DocTotalPlace::Strip);
        txtMissJls = m_miss->TotalBox(QStringLiteral("txtMissJls"));
        txtMissSlh = m_miss->TotalBox(QStringLiteral("txtMissSlh"));
        v->addLayout(h);
        connect(btnSpViewer, &QPushButton::clicked, this, [this] { btnSpViewer_Click(); });
        connect(btnViewMissSp, &QPushButton::clicked, this, [this] { btnViewMissSp_Click(); });
        connect(btnDelMissMx, &QPushButton::clicked, this, [this] { btnDelMissMx_Click(); });
    }
    {  // 5 the result
        auto [p, v] = page("货物明细列表(&6)");
        // The figures at cost stay out of sight without their right, as on the Read form.
        const DocKind& kind = PdhzdFormRow().Kind();
        grdMx = makeGrid(p, "grdMx", {});
        DefineDocColumns(*grdMx, kind, PdhzdResultColumns(), false);
        grdMx->SetEditable(flex::flexEDKbdMouse);
        v->addWidget(grdMx, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        // The order of these seven boxes is the order of the values in showTotals, which fills
        // them by index. A box added or moved here needs the same change there.
        const char* names[7][2] = {{"txtFinalJls", "记录数"},       {"txtFinalZmslh", "账面数量和"}, {"txtFinalPdslh", "盘点数量和"},
                                   {"txtFinalYkslh", "盈亏数量和"}, {"txtFinalZmjeh", "账面金额和"}, {"txtFinalPdjeh", "盘点金额和"},
                                   {"txtFinalYkjeh", "盈亏金额和"}};
        // The first eight characters are the prefix, so "txtFinalZmjeh" is asked as "Zmjeh". A
        // hidden box takes its label along, or the caption would stand alone in the strip.
        for (int i = 0; i < 7; ++i) {
            txtFinal[i] = totalBox(p, h, names[i][0], names[i][1]);
            if (DocHidesFigure(kind, QString::fromLatin1(names[i][0]).mid(8))) {  // "txtFinal" + the header column
                txtFinal[i]->hide();
                for (QLabel* l : p->findChildren<QLabel*>())
                    if (l->buddy() == txtFinal[i]) l->hide();
            }
        }
        v->addLayout(h);
        // Only the cost price is typed; its row's amounts and the totals follow.
        connect(grdMx, &VSFlexGrid::BeforeEdit, this, [this](int, int c, bool& cancel) {
            cancel = grdMx->ColKey(c).compare(QStringLiteral("PdhzdMxCbj"), Qt::CaseInsensitive) != 0;
        });
        connect(grdMx, &VSFlexGrid::ValidateEdit, this, [this](int, int c, bool& cancel) {
            // A scan is refused, the cost kept.
            if (RefuseScannedCell(*grdMx, c, objectName())) {
                cancel = true;
                return;
            }
            // The typed text is turned into a number and back before the cell takes it, so that
            // CostEdited, which runs after the edit, reads a plain number.
            grdMx->SetEditText(conv::NumText(conv::Val(grdMx->EditText())));
        });
        // Runs once the cell holds the new cost; CostEdited reads it from the grid, not from the
        // editor.
        connect(grdMx, &VSFlexGrid::AfterEdit, this, [this](int r, int) { CostEdited(r); });
    }
    root->addWidget(picMx, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    btnBack = button(this, "btnBack", "上一步(&N)");
    btnForward = button(this, "btnForward", "下一步(&N)");
    btnSave = button(this, "btnSave", "保存(&S)");
    btnPrint = button(this, "btnPrint", "打印(&P)");
    btnPreview = button(this, "btnPreview", "预览(&V)");
    btnNext = button(this, "btnNext", "下一单(&N)");
    btnExit = button(this, "btnExit", "退出(&U)");
    for (QPushButton* b : {btnBack, btnForward, btnSave, btnPrint, btnPreview, btnNext, btnExit}) bar->addWidget(b);
    root->addLayout(bar);
    connect(btnBack, &QPushButton::clicked, this, [this] { PrevStep(); });
    connect(btnForward, &QPushButton::clicked, this, [this] { NextStep(); });
    // The save goes through GuardedHandler under its handler's name, unlike the other buttons,
    // which call their handlers directly.
    connect(btnSave, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnSave_Click", [this] { btnSave_Click(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreview_Click(); });
    // btnNext starts the next summary and is enabled only after a save. The step forward within
    // the wizard is btnForward, so the two must not be confused.
    connect(btnNext, &QPushButton::clicked, this, [this] { ReadyForNew(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    connect(btnRefreshNum, &QToolButton::clicked, this, [this] { btnRefreshNum_Click(); });
    connect(btnEditBz, &QToolButton::clicked, this, [this] { btnEditBz_Click(); });
    // The check queries the main connection, and the field can lose the focus while that
    // connection is in use, so it runs through WhenConnectionFree.
    connect(txtNum, &QLineEdit::editingFinished, this, [this] { WhenConnectionFree(this, GetMainConn(), [this] { CheckNum(); }); });
    buildMenus();
    // The key is the form's and the grid's object names, such as "frmyw_Pdhzd_New.grdFqpdd". The
    // destructor saves under the same key, so renaming either object loses the saved layout.
    for (VSFlexGrid* grd : {grdFqpdd, grdFqpddMx, grdFqpddMxSum, grdMissMx, grdMx})
        LoadGrdSetting(objectName() + QLatin1Char('.') + grd->objectName(), *grd);
    resize(1100, 680);
    ReadyForNew();
}

// Builds the menu bar and the grids' popup menus. The tool names given here are the ones ToolClick
// compares, so a tool renamed in one place does nothing until it is renamed in the other.
void frmyw_Pdhzd_New::buildMenus()
{
    mnuMain = new ActiveBar(this, QStringLiteral("mnuMain"));
    mnuMain->hide();
    Band* add = mnuMain->AddBand(QStringLiteral("bndAdd"), Band::PopUp, QStringLiteral("补充数据(&A)"));
    Band* edit = mnuMain->AddBand(QStringLiteral("bndEdit"), Band::PopUp, QStringLiteral("修改数据(&E)"));
    // The two bands share their endings: with the verb "tolAdd" the first tool becomes "tolAddSp",
    // with "tolEdit" it becomes "tolEditSp".
    for (Band* b : {add, edit}) {
        const QString verb = b == add ? QStringLiteral("tolAdd") : QStringLiteral("tolEdit");
        b->AddTool(verb + QStringLiteral("Sp"), QStringLiteral("商品"));
        b->AddTool(verb + QStringLiteral("Ck"), QStringLiteral("仓库"));
        b->AddTool(verb + QStringLiteral("Ywy"), QStringLiteral("业务员"));
    }
    Band* quick = mnuMain->AddBand(QStringLiteral("bndQuick"), Band::PopUp, QStringLiteral("快捷功能(&K)"));
    quick->AddTool(QStringLiteral("tolQuickPriceViewer"), QStringLiteral("商品询价"));
    // The layout, rights and options tools and the statistics band act nowhere on this
    // form, so they are not offered.
    Band* setting = mnuMain->AddBand(QStringLiteral("bndSetting"), Band::PopUp, QStringLiteral("相关设置(&O)"));
    setting->AddTool(QStringLiteral("tolSettingComboDef"), QStringLiteral("初始默认"));
    setting->AddTool(QStringLiteral("tolSettingOpAuto"), QStringLiteral("包装说明构成设定"));
    setting->AddTool(QStringLiteral("tolSettingNumFormat"), QStringLiteral("单号构成规则设置"));
    Band* bar = mnuMain->AddBand(QStringLiteral("bndMenu"), Band::MenuBar);
    for (Band* b : {add, edit, quick, setting}) bar->AddEntry(*b);
    connect(mnuMain, &ActiveBar::ToolClick, this, [this](const QString& t) { ToolClick(t); });
    // The bar object itself stays hidden and only its menu widget is shown, as the menu bar of the
    // root layout. The cast holds because the constructor made that layout a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(mnuMain->MenuBarWidget());

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    const std::pair<VSFlexGrid*, const char*> grids[] = {
        {grdFqpdd, "Fqpdd"}, {grdFqpddMx, "FqpddMx"}, {grdFqpddMxSum, "FqpddMxSum"}, {grdMissMx, "MissMx"}, {grdMx, "Mx"}};
    // Each grid gets a popup named after its stem, so "MissMx" gives "popMissMx".
    for (const auto& [g, stem] : grids) AttachGridMenu(*abrPopMenu, *g, QStringLiteral("pop") + QLatin1String(stem), QLatin1String(stem));
}

// Names are compared without regard to case, and a name not listed here is ignored. Records added
// or edited for the warehouse and the salesman go to the form's own combos.
void frmyw_Pdhzd_New::ToolClick(const QString& strTool)
{
    auto is = [&](const char* name) { return strTool.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("tolAddSp")) AddSpByDialog();
    else if (is("tolAddCk")) AddCkToCbo(*cboCk);
    else if (is("tolAddYwy")) AddYwyToCbo(*cboYwy);
    else if (is("tolEditSp")) EditSp();
    else if (is("tolEditCk")) EditCkOfCbo(*cboCk, QStringLiteral("请先选择仓库。"));
    else if (is("tolEditYwy")) EditYwyOfCbo(*cboYwy);
    else if (is("tolQuickPriceViewer")) ShowPriceViewer();
    else if (is("tolSettingComboDef")) ShowComboDefSetting(objectName());
    else if (is("tolSettingOpAuto")) ShowOperateSetting(this);
    else if (is("tolSettingNumFormat")) EditBillNumFormat(QStringLiteral("盘点汇总单"), QStringLiteral("Pdhzd"), *txtNum);
}

// Edits the goods of the current row in the grid that belongs to the current step. The second step
// uses the lines of the current zone stock-take, not the list of stock-takes above them.
void frmyw_Pdhzd_New::EditSp()
{
    struct StepGrid {
        VSFlexGrid* grid;
        const char* noRow;
    };
    // Indexed by the step number. The first step has no goods grid, so its null pointer leads to
    // the message and back to the warehouse field.
    const StepGrid steps[5] = {{nullptr, "“修改商品”功能在第一步中不可用。"},
                               {grdFqpddMx, "请先在分区盘点单的商品明细列表中选择要修改的商品。"},
                               {grdFqpddMxSum, "请先在分区盘点单的商品明细汇总列表中选择要修改的商品。"},
                               {grdMissMx, "请先在漏盘的商品明细列表中选择要修改的商品。"},
                               {grdMx, "请先在汇总盘点结果的商品明细汇总列表中选择要修改的商品。"}};
    // The clamp keeps the index inside the five entries whatever mlngStep holds.
    const StepGrid& s = steps[std::clamp<long>(mlngStep, 0, 4)];
    if (!s.grid) {
        MsgBox(QString::fromUtf8(s.noRow), vb::vbOKOnly | vb::vbCritical, kTitle);
        cboCk->setFocus();
        return;
    }
    // The goods stand in every grid of the wizard: each row of them takes the new texts.
    EditSpOfGrdRow(*s.grid, QString::fromUtf8(s.noRow), {grdFqpddMx, grdFqpddMxSum, grdMissMx, grdMx});
    // The result as the save takes it follows the grid.
    const int sp = grdMx->ColIndex(QStringLiteral("SpId"));
    // Rows and result lines are paired by goods id, not by position, because the operator may have
    // sorted the grid. Only the four texts are copied; quantities, cost and amounts stay as they
    // were.
    for (int r = grdMx->FixedRows(); r < grdMx->Rows(); ++r)
        for (PdhzdLine& l : m_result)
            if (l.spId == long(grdMx->ValueMatrix(r, sp))) {
                l.tm = grdMx->TextMatrix(r, grdMx->ColIndex(QStringLiteral("SpTm")));
                l.num = grdMx->TextMatrix(r, grdMx->ColIndex(QStringLiteral("SpNum")));
                l.name = grdMx->TextMatrix(r, grdMx->ColIndex(QStringLiteral("SpName")));
                l.ggxh = grdMx->TextMatrix(r, grdMx->ColIndex(QStringLiteral("SpGgxh")));
            }
}

// The grids are child widgets, which Qt deletes only after this body has run, so their layouts can
// still be read here.
frmyw_Pdhzd_New::~frmyw_Pdhzd_New()
{
    for (VSFlexGrid* grd : {grdFqpdd, grdFqpddMx, grdFqpddMxSum, grdMissMx, grdMx})
        SaveGrdSetting(objectName() + QLatin1Char('.') + grd->objectName(), *grd);
}

// Brings the form to an empty first step, both when it opens and after a saved summary. It unlocks
// the frames, refills the combos, takes a new number and the present time, and clears the grids
// together with m_result, so that nothing of the last summary can reach the next save.
void frmyw_Pdhzd_New::ReadyForNew()
{
    FocusAcrossLock focus(*this);
    picTop->setEnabled(true);
    picMx->setEnabled(true);
    FillCboFromTable(*cboYwy, QStringLiteral("TYwy"), QStringLiteral("YwyId"), QStringLiteral("YwyName"), QStringLiteral("Order by YwyName"));
    FillCboFromTable(*cboCk, QStringLiteral("TCk"), QStringLiteral("CkId"), QStringLiteral("CkName"), QStringLiteral("Order by CkName"));
    // The remembered value is a record id, not a position, and is looked up in the list just
    // filled. A negative value means nothing is remembered and leaves the combo without a choice.
    for (auto [cbo, key] : {std::pair{cboYwy, "cboPdhzdYwy"}, std::pair{cboCk, "cboPdhzdCk"}}) {
        const double remembered = GetMrzszIndex(QString::fromLatin1(key));
        cbo->SetListIndex(remembered < 0 ? -1 : GetCboIndexByItemData(*cbo, int(remembered)));
    }
    // Zero stands for not saved yet. The print buttons, which use this id, are disabled below and
    // enabled again by the save.
    mdblPdhzdId = 0;
    txtNum->SetText(GetNewBillNum(QStringLiteral("Pdhzd")));
    txtNum->SetBackColor(QColor(255, 255, 255));
    txtNum->setToolTip(QString());
    dtpDate->SetValue(ShopNow());
    lblCzy->setText(pstrCurrentCzyName);
    txtBz->SetText(QString());
    // Setting the rows to the fixed ones keeps the headings and drops the data. The missed goods'
    // grid is absent from this loop because m_miss must restore its own blank row and totals.
    for (VSFlexGrid* grd : {grdFqpdd, grdFqpddMx, grdFqpddMxSum, grdMx}) grd->SetRows(grd->FixedRows());
    m_miss->Reset();
    m_result.clear();
    for (NumberBox* n : {txtFqpddJls, txtFqpddMxSumJls, txtFqpddMxSumSlh}) n->SetValue(0);
    for (NumberBox* n : txtFinal) n->SetValue(0);
    btnSave->setEnabled(false);
    for (QPushButton* b : {btnPrint, btnPreview, btnNext}) b->setEnabled(false);
    mlngStep = 1;  // goTo paints the step left
    goTo(0);
    // 下一单 disables itself with the focus: the new summary starts where a fresh
    // wizard starts, in the first header field.
    focus.Keep(FirstTabStop(*picTop));
}

// Shows a step without preparing its data; NextStep and PrevStep do that work first. The caption
// being left is painted before mlngStep changes, since afterwards its number is gone. Back is
// disabled on step 0 and Forward on step 4.
void frmyw_Pdhzd_New::goTo(long step)
{
    if (mlngStep >= 0 && mlngStep < 5) lblCaption[mlngStep]->setStyleSheet(QStringLiteral("color: black"));
    mlngStep = step;
    lblCaption[step]->setStyleSheet(QStringLiteral("color: blue"));
    btnBack->setEnabled(step > 0);
    btnForward->setEnabled(step < 4);
    tabMain->setCurrentIndex(int(step));
}

// Does the work of the step being left, then moves. Leaving step 0 needs a warehouse, leaving 1
// sums the zones, leaving 2 needs no work, and leaving 3 builds the result and allows the save.
// From step 1, for example, the sums are made first and goTo(2) then shows them.
void frmyw_Pdhzd_New::NextStep()
{
    switch (mlngStep) {
    case 0:
        if (cboCk->ListIndex() < 0) {
            MsgBox(QStringLiteral("请先选择仓库。"), vb::vbOKOnly | vb::vbCritical, kTitle);
            return;
        }
        break;
    case 1: sumFqpddMx(); break;
    case 3:
        // The goods viewer works on the missed goods' grid, so it is unloaded before the result is
        // built from that list.
        UnloadSpViewer();
        buildGrdMx();
        btnSave->setEnabled(true);
        break;
    default: break;
    }
    if (mlngStep < 4) goTo(mlngStep + 1);
}

// Going back discards what was entered on the page being left, after a question if there is
// anything to lose; answering no leaves both the step and the data alone. Leaving step 2 asks
// nothing, because the sums are made again from the zone list on the way forward.
void frmyw_Pdhzd_New::PrevStep()
{
    auto ask = [](const QString& q) { return MsgBox(q, vb::vbYesNo, kTitle) == vb::vbYes; };
    switch (mlngStep) {
    case 1:
        // Zones are picked for the chosen warehouse, and the step back leads to where another can
        // be chosen, so the list and the lines shown below it are emptied together.
        if (grdFqpdd->Rows() > grdFqpdd->FixedRows() &&
            !ask(QStringLiteral("分区盘点单列表中已经有一些分区盘点单，如果后退一步，该列表将会被清空，是否继续后退一步？")))
            return;
        grdFqpdd->SetRows(grdFqpdd->FixedRows());
        grdFqpddMx->SetRows(grdFqpddMx->FixedRows());
        calcFqpdd();
        break;
    case 3:
        // The blank row stands right after the last line. With the first line row at 1, a blank
        // row at 1 means an empty list and a blank row at 3 means two lines.
        if (m_miss->BlankRow() > m_miss->FirstLineRow() &&
            !ask(QStringLiteral("漏盘的货物明细列表中已经有商品，如果后退一步，该列表将会被清空，是否继续后退一步？")))
            return;
        UnloadSpViewer();
        m_miss->Reset();
        break;
    case 4:
        if (grdMx->Rows() > grdMx->FixedRows() &&
            !ask(QStringLiteral("汇总盘点结果的货物明细列表中已经有商品，如果后退一步，该列表将会被清空，\r\n包括对“成本价”列的改动也会被抛弃，是否继续后退一步？")))
            return;
        // The grid, m_result and the permission to save go together: without the result there is
        // nothing to save. The missed goods are kept, so going forward again rebuilds the result
        // from them with the costs read anew.
        grdMx->SetRows(grdMx->FixedRows());
        m_result.clear();
        btnSave->setEnabled(false);
        break;
    default: break;
    }
    if (mlngStep > 0) goTo(mlngStep - 1);
}

// Returns the ids in the order the grid shows them. The sum, the test for duplicates and the
// search for missed goods all take the zones from here, so the grid is the only place that holds
// them.
std::vector<double> frmyw_Pdhzd_New::fqpddIds() const
{
    std::vector<double> ids;
    const int c = grdFqpdd->ColIndex(QStringLiteral("FqpddId"));
    for (int r = grdFqpdd->FixedRows(); r < grdFqpdd->Rows(); ++r) ids.push_back(grdFqpdd->ValueMatrix(r, c));
    return ids;
}

// Puts one zone stock-take into the list and returns whether it went in. A stock-take already
// listed is refused, since its quantities would be counted twice. The inner joins mean that one
// whose warehouse, salesman, state or operator record is absent counts as not found.
bool frmyw_Pdhzd_New::InitRowById_grdFqpdd(double dblFqpddId, long lngRow)
{
    for (double id : fqpddIds())
        if (id == dblFqpddId) {
            MsgBox(QStringLiteral("该分区盘点单已经存在于要汇总的分区盘点单列表中,请检查,重新输入!"), vb::vbOKOnly | vb::vbCritical, kTitle);
            return false;
        }
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select * from TFqpdd inner join TCk on TFqpdd.FqpddCkId=TCk.CkId "
                                                                 "inner join TYwy on TFqpdd.FqpddYwyId=TYwy.YwyId "
                                                                 "inner join TFqpddzt on TFqpdd.FqpddFqpddztId=TFqpddzt.FqpddztId "
                                                                 "inner join TCzy on TFqpdd.FqpddECzyId=TCzy.CzyId where TFqpdd.FqpddId=?"),
                                                  {dblFqpddId});
    if (!rs) return false;
    if (rs->RecordCount() == 0) {
        MsgBox(QStringLiteral("找不到该分区盘点单,请检查,重新输入!"), vb::vbOKOnly | vb::vbCritical, kTitle);
        return false;
    }
    rs->MoveFirst();
    int row = int(lngRow);
    // A row past the end appends exactly one. With 3 rows, asking for row 3 or row 8 both give 4
    // rows and fill row 3; a smaller number overwrites the row that is there.
    if (row >= grdFqpdd->Rows()) {
        grdFqpdd->SetRows(grdFqpdd->Rows() + 1);
        row = grdFqpdd->Rows() - 1;
    }
    FillGrdRowFromRs(*rs, *grdFqpdd, row);
    grdFqpdd->SetTextMatrix(row, grdFqpdd->ColIndex(QStringLiteral("RowState")), rowstate::kNew);
    grdFqpdd->SetRow(row);
    // Called outright because the filled row may already be the current one, and then no change of
    // row would load its lines.
    showFqpddMx();
    SetGrdRowsColor(*grdFqpdd, -1);
    ShowRowIcons(*grdFqpdd);
    calcFqpdd();
    return true;
}

// Shows the lines of the current zone stock-take in their stored order. Without a valid current
// row, as after the last one is deleted, the lower grid is emptied so that it does not show lines
// of a stock-take no longer listed.
void frmyw_Pdhzd_New::showFqpddMx()
{
    const int r = grdFqpdd->Row();
    if (r < grdFqpdd->FixedRows() || r >= grdFqpdd->Rows()) {
        grdFqpddMx->SetRows(grdFqpddMx->FixedRows());
        return;
    }
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select * from TFqpddMx inner join TSp on TFqpddMx.FqpddMxSpId=TSp.SpId "
                                                                 "where TFqpddMx.FqpddMxFqpddId=? order by TFqpddMx.FqpddMxIndex"),
                                                  {grdFqpdd->ValueMatrix(r, grdFqpdd->ColIndex(QStringLiteral("FqpddId")))});
    if (!rs) return;
    FillGrdFromRs(rs, *grdFqpddMx, true);
    const int pic = grdFqpddMx->ColIndex(QStringLiteral("SpPicture")), sp = grdFqpddMx->ColIndex(QStringLiteral("SpId"));
    ShowSpPicsInGrdRows(*grdFqpddMx, grdFqpddMx->FixedRows(), grdFqpddMx->Rows(), pic, sp);
    ShowRowIcons(*grdFqpddMx);
    SetGrdRowsColor(*grdFqpddMx, -1);
}

void frmyw_Pdhzd_New::calcFqpdd() { txtFqpddJls->SetValue(grdFqpdd->Rows() - grdFqpdd->FixedRows()); }

// Adds up the lines of the listed zones per goods and shows the sums with their count and total
// quantity. This grid is more than a display: Input reads the counted quantities from it and
// SpIsInSumList looks up goods in it.
void frmyw_Pdhzd_New::sumFqpddMx()
{
    RecordsetPtr rs = SumFqpddMx(fqpddIds());
    if (!rs) return;
    FillGrdFromRs(rs, *grdFqpddMxSum, true);
    const int pic = grdFqpddMxSum->ColIndex(QStringLiteral("SpPicture")), sp = grdFqpddMxSum->ColIndex(QStringLiteral("SpId"));
    const int sl = grdFqpddMxSum->ColIndex(QStringLiteral("FqpddMxSumSl"));
    double slh = 0;
    ShowSpPicsInGrdRows(*grdFqpddMxSum, grdFqpddMxSum->FixedRows(), grdFqpddMxSum->Rows(), pic, sp);
    // Rounded after each addition rather than once at the end, so that the small remainders of
    // binary fractions, as in 0.1 + 0.2, do not build up over a long list.
    for (int r = grdFqpddMxSum->FixedRows(); r < grdFqpddMxSum->Rows(); ++r) slh = RoundNum(slh + grdFqpddMxSum->ValueMatrix(r, sl));
    txtFqpddMxSumJls->SetValue(grdFqpddMxSum->Rows() - grdFqpddMxSum->FixedRows());
    txtFqpddMxSumSlh->SetValue(slh);
    ShowRowIcons(*grdFqpddMxSum);
    SetGrdRowsColor(*grdFqpddMxSum, -1);
}

// Reads the whole form into one value without changing anything. It is called twice in a summary's
// life: by buildGrdMx, which uses the warehouse, the zone sums and the missed goods, and by the
// save, which takes everything.
PdhzdInput frmyw_Pdhzd_New::Input() const
{
    PdhzdInput in;
    in.num = txtNum->Text();
    // A combo without a choice gives -1 for its id, here and for the salesman, so the receiver can
    // tell it from a chosen record.
    in.ck = cboCk->ListIndex() >= 0 ? cboCk->ItemData(cboCk->ListIndex()) : -1;
    in.ywy = cboYwy->ListIndex() >= 0 ? cboYwy->ItemData(cboYwy->ListIndex()) : -1;
    QDateTime d = dtpDate->Value();
    // Rebuilding the time from hour, minute and second drops the milliseconds: 14:05:09.730
    // becomes 14:05:09.000.
    d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
    in.date = d;
    in.bz = txtBz->Text();
    const int cId = grdFqpdd->ColIndex(QStringLiteral("FqpddId")), cNum = grdFqpdd->ColIndex(QStringLiteral("FqpddNum"));
    for (int r = grdFqpdd->FixedRows(); r < grdFqpdd->Rows(); ++r) in.zones.emplace_back(grdFqpdd->ValueMatrix(r, cId), grdFqpdd->TextMatrix(r, cNum));
    const int cSp = grdFqpddMxSum->ColIndex(QStringLiteral("SpId")), cSl = grdFqpddMxSum->ColIndex(QStringLiteral("FqpddMxSumSl"));
    for (int r = grdFqpddMxSum->FixedRows(); r < grdFqpddMxSum->Rows(); ++r)
        in.zoneSums.push_back({long(grdFqpddMxSum->ValueMatrix(r, cSp)), grdFqpddMxSum->ValueMatrix(r, cSl)});
    // Stops before the blank row, which is for entry and is not a line. The keys are built by
    // m_miss->Key from the suffix, except the goods id, which has the same name in each grid here.
    for (int r = m_miss->FirstLineRow(); r < m_miss->BlankRow(); ++r) {
        auto cell = [&](const char* suffix) { return m_miss->Cell(r, m_miss->Key(suffix)); };
        in.missed.push_back({long(conv::Val(m_miss->Cell(r, QStringLiteral("SpId")))), conv::Val(cell("Sl")), cell("Package"), cell("PackageNote"),
                             cell("PackageLeftNote"), cell("PackageRightNote")});
    }
    // The result in the order grdMx shows (the operator may have sorted it), with the
    // cost price as typed.
    // Each goods' first result line, found by id: a summary has tens of thousands.
    QHash<long, const PdhzdLine*> byGoods;
    byGoods.reserve(qsizetype(m_result.size()));
    for (const PdhzdLine& l : m_result)
        if (!byGoods.contains(l.spId)) byGoods.insert(l.spId, &l);
    const int rSp = grdMx->ColIndex(QStringLiteral("SpId"));
    in.result.reserve(m_result.size());
    for (int r = grdMx->FixedRows(); r < grdMx->Rows(); ++r)
        if (const PdhzdLine* l = byGoods.value(long(grdMx->ValueMatrix(r, rSp)))) in.result.push_back(*l);
    return in;
}

// Makes the result from the zone sums followed by the missed goods. As a missed goods is refused
// when a zone counted it, the two lists do not overlap: goods 7 and 8 from the zones and 9 from
// the missed list give three counts.
void frmyw_Pdhzd_New::buildGrdMx()
{
    const PdhzdInput in = Input();
    std::vector<PdhzdCount> counts = in.zoneSums;
    for (const PdhzdMissLine& m : in.missed) counts.push_back({m.spId, m.sl});
    std::vector<long> gone;
    try {
        m_result = BuildPdhzdResult(in.ck, counts, &gone);
    } catch (...) {
        m_result.clear();  // the failed read has been reported
    }
    // One message is shown for each goods id that came back in gone.
    for (size_t i = 0; i < gone.size(); ++i)
        MsgBox(QStringLiteral("找不到该条形码的商品,请检查,重新输入!"), vb::vbOKOnly, QStringLiteral("进销存管理系统 提示信息"));
    showResult();
}

// Writes m_result into the grid row by row, in its own order, and then the totals. It serves both
// the freshly built result and the lines the save returned, so a sort made by the operator gives
// way to the order of m_result.
void frmyw_Pdhzd_New::showResult()
{
    grdMx->SetRows(grdMx->FixedRows() + int(m_result.size()));
    auto set = [&](int r, const char* key, const QString& v) { grdMx->SetTextMatrix(r, grdMx->ColIndex(QString::fromLatin1(key)), v); };
    int r = grdMx->FixedRows();
    for (const PdhzdLine& l : m_result) {
        set(r, "SpCode", l.code);
        set(r, "SpTm", l.tm);
        set(r, "SpNum", l.num);
        set(r, "SpName", l.name);
        set(r, "SpGgxh", l.ggxh);
        set(r, "SpJldw", l.jldw);
        set(r, "PdhzdMxCbj", conv::NumText(l.cbj));
        set(r, "PdhzdMxZmsl", conv::NumText(l.zmsl));
        set(r, "PdhzdMxPdsl", conv::NumText(l.pdsl));
        set(r, "PdhzdMxYksl", conv::NumText(l.yksl));
        set(r, "PdhzdMxZmje", conv::NumText(l.zmje));
        set(r, "PdhzdMxPdje", conv::NumText(l.pdje));
        set(r, "PdhzdMxYkje", conv::NumText(l.ykje));
        set(r, "SpId", conv::NumText(double(l.spId)));
        set(r, "RowState", rowstate::kNew);
        ++r;
    }
    // After the loop r is one past the last filled row, which is the end the picture call expects,
    // as with Rows() in the other grids.
    ShowSpPicsInGrdRows(*grdMx, grdMx->FixedRows(), r, grdMx->ColIndex(QStringLiteral("SpPicture")), grdMx->ColIndex(QStringLiteral("SpId")));
    showTotals();
    SetGrdRowsColor(*grdMx, -1);
    ShowRowIcons(*grdMx);
}

// The totals come from m_result and not from the cells, so m_result must be up to date before the
// call. The values follow the order of the boxes named in the constructor.
void frmyw_Pdhzd_New::showTotals()
{
    const PdhzdTotals t = PdhzdResultTotals(m_result);
    const double v[7] = {double(t.jls), t.zmslh, t.pdslh, t.ykslh, t.zmjeh, t.pdjeh, t.ykjeh};
    for (int i = 0; i < 7; ++i) txtFinal[i]->SetValue(v[i]);
}

// Carries a typed cost into m_result, recalculates that line and writes its three amounts back to
// the edited row. The line is found by goods id because the grid may be sorted differently.
// Without this step the totals, and the save through Input, would still use the old cost.
void frmyw_Pdhzd_New::CostEdited(int row)
{
    const long sp = long(grdMx->ValueMatrix(row, grdMx->ColIndex(QStringLiteral("SpId"))));
    for (PdhzdLine& l : m_result)
        if (l.spId == sp) {
            l.cbj = grdMx->ValueMatrix(row, grdMx->ColIndex(QStringLiteral("PdhzdMxCbj")));
            CalcPdhzdLine(l);
            grdMx->SetTextMatrix(row, grdMx->ColIndex(QStringLiteral("PdhzdMxZmje")), conv::NumText(l.zmje));
            grdMx->SetTextMatrix(row, grdMx->ColIndex(QStringLiteral("PdhzdMxPdje")), conv::NumText(l.pdje));
            grdMx->SetTextMatrix(row, grdMx->ColIndex(QStringLiteral("PdhzdMxYkje")), conv::NumText(l.ykje));
        }
    showTotals();
}

// Asked of every goods item pushed, thousands at once: the grid counts its goods meanwhile.
bool frmyw_Pdhzd_New::SpIsInMissList(long lngSpId) const { return m_miss->HoldsGoods(lngSpId); }

// Tells whether a listed zone counted the goods. It looks at the sums made on leaving the second
// step, which cannot go stale meanwhile, because the zone list is changed on that step and its
// sums are made again on the way forward.
bool frmyw_Pdhzd_New::SpIsInSumList(long lngSpId) const
{
    const int c = grdFqpddMxSum->ColIndex(QStringLiteral("SpId"));
    for (int r = grdFqpddMxSum->FixedRows(); r < grdFqpddMxSum->Rows(); ++r)
        if (long(grdFqpddMxSum->ValueMatrix(r, c)) == lngSpId) return true;
    return false;
}

// This and the two calls below are passed on to the missed goods' grid, where the goods pushed to
// this form belong. The result tells whether the goods was taken.
bool frmyw_Pdhzd_New::InitRowById(long lngSpId, long lngRow) { return m_miss->InitRowById(lngSpId, lngRow); }
void frmyw_Pdhzd_New::ReadGoodsAhead(const std::vector<long>& spIds) { m_miss->ReadGoodsAhead(spIds); }
void frmyw_Pdhzd_New::DropGoodsAhead() { m_miss->DropGoodsAhead(); }

// Takes the current stock-take out of the list only; nothing is deleted from the database. Another
// row may now be the current one, or none, so the lines below are loaded again at the end.
void frmyw_Pdhzd_New::btnDelFqpdd_Click()
{
    const int r = grdFqpdd->Row();
    if (r < grdFqpdd->FixedRows() || r >= grdFqpdd->Rows()) return;
    grdFqpdd->RemoveItem(r);
    SetGrdRowsColor(*grdFqpdd, -1);
    ShowRowIcons(*grdFqpdd);
    calcFqpdd();
    showFqpddMx();
}

void frmyw_Pdhzd_New::btnDelMissMx_Click() { m_miss->DeleteCurrentLine(); }

// The zone stock-take list and the missed-goods list come with the stock-take lists.
// The open zone stock-takes of the chosen warehouse, pushed into the zone list.
void frmyw_Pdhzd_New::btnViewFqpdd_Click()
{
    const long ck = cboCk->ListIndex() >= 0 ? long(cboCk->ItemData(cboCk->ListIndex())) : -1;
    ShowViewFqpdd(this, grdFqpdd, ck, cboCk->Text());
}

// The goods no listed zone counted and the missed list does not hold yet, with their
// stock in the chosen warehouse.
void frmyw_Pdhzd_New::btnViewMissSp_Click()
{
    SpListMissInputs in;
    in.ckId = cboCk->ListIndex() >= 0 ? long(cboCk->ItemData(cboCk->ListIndex())) : -1;
    in.ckName = cboCk->Text();
    in.fqpddIds = fqpddIds();  // the list leaves out the goods of grdMissMx itself
    ShowSpListMiss(this, grdMissMx, in);
}

void frmyw_Pdhzd_New::btnSpViewer_Click() { ShowSpViewer(this, grdMissMx); }

// A number set by the program does not end an edit of the field, so the check is called here
// directly.
void frmyw_Pdhzd_New::btnRefreshNum_Click()
{
    txtNum->SetText(GetNewBillNum(QStringLiteral("Pdhzd")));
    CheckNum();
}

// Marks a number already in use with a red field and a tooltip, as a hint while typing; it blocks
// nothing here. An empty number is not looked up and stays white, and spaces around the number are
// ignored.
void frmyw_Pdhzd_New::CheckNum()
{
    const QString num = txtNum->Text().trimmed();
    const bool taken = !num.isEmpty() && ValueIsExistInMainDB(QStringLiteral("TPdhzd"), QStringLiteral("PdhzdNum"), num);
    txtNum->SetBackColor(taken ? QColor(255, 0, 0) : QColor(255, 255, 255));
    txtNum->setToolTip(taken ? QStringLiteral("“单号”已经被占用；") : QString());
}

void frmyw_Pdhzd_New::btnEditBz_Click() { EditBillBz(objectName(), txtNum->Text(), *txtBz); }

// Checks the draft, saves it, then shows what was stored and locks the form. A refusal at either
// stage returns with the form still open for correction, the entries and m_result untouched.
void frmyw_Pdhzd_New::btnSave_Click()
{
    // The button is disabled after a successful save, so a second call stops here and the same
    // summary is not stored twice.
    if (!btnSave->isEnabled()) return;
    const DocFormRow& row = PdhzdFormRow();
    DocDraft d = PdhzdDraft(Input());
    const QStringList faults = GatherDocFaults(row, d, pdatSzqcDate);
    if (!faults.isEmpty()) return ShowRefusal(DocFaultsRefusal(faults));
    // The draft is moved into the save and must not be used after this line; what was written
    // comes back in the outcome.
    const DocSaveOutcome out = SaveNewDocument(row, std::move(d), true);
    if (!out.saved) return ShowRefusal(out.refusal);
    // Printing and previewing find the bill by this id.
    mdblPdhzdId = out.id;
    // What the save stored: the book stock read again inside it.
    m_result = PdhzdDraftLines(out.written);
    showResult();
    MsgBox(QStringLiteral("成功保存！"), vb::vbOKOnly | vb::vbInformation, kTitle);
    // Created before the frames are disabled, because disabling them can take the focus from the
    // field that holds it. Keep then names the print button, which has to be enabled by that time
    // to take it.
    FocusAcrossLock focus(*this);
    picTop->setEnabled(false);
    picMx->setEnabled(false);
    // Back is locked as well, since going back would discard the result of a summary already
    // stored. Forward is already disabled on the last step.
    btnBack->setEnabled(false);
    btnSave->setEnabled(false);
    for (QPushButton* b : {btnNext, btnPrint, btnPreview}) b->setEnabled(true);
    focus.Keep(btnPrint);
}

// Printing and previewing each need their own right, which is checked at the click. Both use the
// id of the saved summary and differ only in the flag given to PrintBill.
void frmyw_Pdhzd_New::btnPrint_Click()
{
    if (CanUseFunctionOrTell(QStringLiteral("Pdhzd_Print"))) PrintBill(QStringLiteral("Pdhzd"), false, qint64(mdblPdhzdId));
}

void frmyw_Pdhzd_New::btnPreview_Click()
{
    if (CanUseFunctionOrTell(QStringLiteral("Pdhzd_Preview"))) PrintBill(QStringLiteral("Pdhzd"), true, qint64(mdblPdhzdId));
}

// Inside the main window the form sits in an MDI subwindow, and closing that removes the frame
// together with the form. Opened on its own, the form closes itself. The goods viewer goes first
// in both cases, as it works on a grid of this form.
void frmyw_Pdhzd_New::btnExit_Click()
{
    UnloadSpViewer();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}
