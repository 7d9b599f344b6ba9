#include "docnewform.h"
#include "docdialogs.h"
#include "docreadform.h"
#include "forms/handlerguard.h"
#include "docrefusal.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/controlhelpers.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/headerchoices.h"
#include "grids/newrow.h"
#include "grids/popupforms.h"
#include "grids/scannedfigure.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_PriceViewer.h"
#include "popups/gridmenus.h"
#include "popups/popupprotocol.h"
#include "printing/billprint.h"
#include "forms/rptform.h"
#include "forms/formfocus.h"
#include "forms/openform.h"
#include "grids/helpdoc.h"
#include "rules/billnum.h"
#include "rules/codes.h"
#include "rules/permissions.h"
#include "forms/notavailable.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kDocFormTitle = QStringLiteral("提示信息");

void docFormTell(const QString& text) { MsgBox(text, vb::vbOKOnly | vb::vbCritical, kDocFormTitle); }

QPushButton* docButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

DocNewForm::DocNewForm(const DocFormRow& row, QWidget* parent, DocFormMode mode)
    : QWidget(parent), m_row(row), m_kind(row.Kind()), m_mode(mode)
{
    const bool edit = m_mode == DocFormMode::Edit;
    setObjectName(QString::fromLatin1(edit ? m_kind.formEdit : m_kind.formNew));
    setWindowTitle(QString::fromUtf8(edit ? m_row.header.captions.editForm : m_row.header.captions.newForm));
    m_partnerCombo = m_kind.partner == DocPartner::Customer ? QStringLiteral("cboKh") : QStringLiteral("cboGys");
    auto* root = new QVBoxLayout(this);
    mnuMain = new ActiveBar(this, QStringLiteral("mnuMain"));
    mnuMain->hide();
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    // Only a kind that names one heads its Edit form.
    if (edit && *m_row.header.captions.editHeading)
        root->addWidget(DocHeadingLabel(QString::fromUtf8(m_row.header.captions.editHeading), this));
    buildHeader();
    root->addWidget(picTop);
    buildLines();
    root->addWidget(picMx, 1);
    if (picJs) root->addWidget(picJs);
    // A document without lines keeps the grid out of sight (its routines stay harmless).
    if (!m_row.save.hasLines) {
        picMx->hide();
        root->addStretch(1);
    }
    buildButtons();
    buildMenus();
    root->setMenuBar(mnuMain->MenuBarWidget());
    LoadGrdSetting(objectName(), *grdMx);
    if (m_row.KeepsCost()) ShowLr(false);
    if (m_row.lines.autoSort && !edit) {
        const QString form = objectName();
        mblnAutoSort = GetCfgParaValue(form + QStringLiteral("_AutoSort")).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
        mstrSortColName = GetCfgParaValue(form + QStringLiteral("_SortColName"));
        mstrSortOrder = GetCfgParaValue(form + QStringLiteral("_SortOrder"));
    }
    // A kind without a quick price adjustment has no button for it.
    if (!*m_row.priceAdjustForm) btnTj->hide();
    // Nothing to offer under 其他功能 (an Edit form of a kind without cost or grid tools).
    // A kind without lines has no such band at all.
    if (const Band* b = mnuMain->FindBand(QStringLiteral("popMxBtn")); !b || b->ToolCount() == 0) btnOtherFunc->hide();
    if (edit) {
        // A stored document keeps its number: it can be typed over, not taken afresh;
        // it is paid, priced and followed by a next one only from its New form.
        btnRefreshNum->hide();
        for (QPushButton* b : {btnNext, btnFk, btnTj}) b->hide();
        setSaved(false);
    } else {
        // A kind without a pay-now has no button for it.
        if (!m_row.payNow) btnFk->hide();
        ReadyForNew();
    }
    resize(1000, 620);
}

DocNewForm::~DocNewForm()
{
    // The browser may be serving another form: it is the one shared instance, and a
    // browser whose window is gone must not be left pushing into nothing.
    UnloadSpViewer();
    if (m_mode == DocFormMode::New)
        for (const DocOtherTool& t : m_row.lines.otherTools)
            if (t.needsLine || t.closesWithForm) UnloadPushBrowser(QString::fromLatin1(t.form));
    SaveGrdSetting(objectName(), *grdMx);
}


// ---------------------------------------------------------------- building

void DocNewForm::buildLines()
{
    picMx = new QFrame(this);
    picMx->setObjectName(QStringLiteral("picMx"));
    picMx->setFrameStyle(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(picMx);
    DocLineGridHooks hooks;
    hooks.partnerId = [this] { return PartnerId(); };
    hooks.lineChanged = [this](int r) { LineChanged(r); };
    hooks.goodsReplacing = [this](int r) { GoodsReplacing(r); };
    hooks.lineLeaving = [this](int r) { LineLeaving(r); };
    if (*m_row.lines.bookStockStart) {
        const DocHeaderField* ck = nullptr;
        for (const DocHeaderField& f : m_row.header.fields)
            if (QString::fromLatin1(f.column).compare(QLatin1String(m_row.lines.bookStockStart), Qt::CaseInsensitive) == 0) ck = &f;
        hooks.warehouseId = [this, ck]() -> long {
            const ComboBox* c = ck ? Combo(ck->control) : nullptr;
            return c && c->ListIndex() >= 0 ? c->ItemData(c->ListIndex()) : -1;
        };
    }
    hooks.outsideValue = [this](const char* c) { return OutsideTotal(c); };
    hooks.refuseGoods = [this](long sp, int r) { return RefuseGoods(sp, r); };
    const bool edit = m_mode == DocFormMode::Edit;
    std::vector<DocLineColumn> columns = m_row.LineColumns(edit ? DocColumnUse::EditOnly : DocColumnUse::NewOnly);
    // A return's stored price is typed over on its Edit form, never picked.
    if (edit && m_row.quirks.editPriceTypedOnly)
        for (DocLineColumn& c : columns)
            if (QByteArray(c.key) == (m_kind.LineStem() + QString::fromLatin1(m_row.lines.PriceField(m_kind))).toLatin1())
                c.entry = DocCellEntry::Typed;
    m_grid = new DocLineGrid(picMx,
                                           DocLineGridSetup{.kind = m_kind,
                                                            .spec = m_row.lines,
                                                            .columns = std::move(columns),
                                                            .mode = m_mode,
                                                            .quirks = m_row.quirks,
                                                            .formName = objectName()},
                                           std::move(hooks));
    grdMx = m_grid->Grid();
    auto* lbl = new QLabel(QString::fromUtf8(m_row.header.captions.grid), picMx);
    lbl->setObjectName(QStringLiteral("lblMx"));
    lbl->setBuddy(grdMx);
    lay->addWidget(lbl);
    lay->addWidget(grdMx, 1);

    auto* foot = new QHBoxLayout;
    btnSpViewer = docButton(picMx, "btnSpViewer", QStringLiteral("查找(&F)"));
    btnDel = docButton(picMx, "btnDel", QStringLiteral("删除(&D)"));
    btnOtherFunc = docButton(picMx, "btnOtherFunc", QStringLiteral("其他功能(&C)"));
    connect(btnSpViewer, &QPushButton::clicked, this, [this] { btnSpViewer_Click(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDel_Click(); });
    connect(btnOtherFunc, &QPushButton::clicked, this, [this] { btnOtherFunc_Click(); });
    foot->addWidget(btnSpViewer);
    foot->addWidget(btnDel);
    foot->addWidget(btnOtherFunc);
    foot->addStretch(1);
    // The totals by the row: the strip beside the buttons, the cost group on a line of
    // its own under it, the counter's amounts on a panel of their own below the lines.
    m_grid->AddTotals(picMx, foot, DocTotalPlace::Strip);
    lay->addLayout(foot);
    if (m_grid->HasTotalsAt(DocTotalPlace::Cost)) {
        auto* costs = new QHBoxLayout;
        costs->addStretch(1);
        m_grid->AddTotals(picMx, costs, DocTotalPlace::Cost);
        lay->addLayout(costs);
    }
    if (m_grid->HasTotalsAt(DocTotalPlace::Counter)) {
        picJs = new QFrame(this);
        picJs->setObjectName(QStringLiteral("picJs"));
        picJs->setFrameStyle(QFrame::StyledPanel);
        auto* js = new QHBoxLayout(picJs);
        js->addStretch(1);
        m_grid->AddTotals(picJs, js, DocTotalPlace::Counter);
    }
    auto box = [this](const char* name) { return m_grid->TotalBox(QString::fromLatin1(name)); };
    txtJls = box("txtJls");
    txtSlh = box("txtSlh");
    txtJeh = box("txtJeh");
    txtQtfy = box("txtQtfy");
    txtYs = box("txtYs");
    txtSd = box("txtSd");
    txtZl = box("txtZl");
    txtZje = m_grid->TotalBox(QStringLiteral("txt") + m_row.TotalColumn());
    txtCbhj = box("txtCbhj");
    txtLrhj = box("txtLrhj");
    txtZlr = box("txtZlr");
    lblCaptionCbhj = m_grid->TotalLabel(QStringLiteral("txtCbhj"));
    lblCaptionLrhj = m_grid->TotalLabel(QStringLiteral("txtLrhj"));
    lblCaptionZlr = m_grid->TotalLabel(QStringLiteral("txtZlr"));
    // Enter walks the counter: other fees, received, save; Ctrl+Enter in the grid jumps
    // to the received amount.
    if (m_row.counter && txtQtfy && txtSd)
        for (QWidget* w : {static_cast<QWidget*>(txtQtfy), static_cast<QWidget*>(txtSd), static_cast<QWidget*>(grdMx)}) w->installEventFilter(this);
}

void DocNewForm::buildButtons()
{
    auto* bar = new QHBoxLayout;
    btnSave = docButton(this, "btnSave", QStringLiteral("保存(&S)"));
    btnNext = docButton(this, "btnNext", QStringLiteral("下一单(&N)"));
    btnPrint = docButton(this, "btnPrint", QStringLiteral("打印(&P)"));
    btnPreview = docButton(this, "btnPreview", QStringLiteral("预览(&V)"));
    btnFk = docButton(this, m_row.PayButton(), QString::fromUtf8(m_row.PayCaption()));
    btnTj = docButton(this, "btnTj", QStringLiteral("调价(&T)"));
    btnExit = docButton(this, "btnExit", QStringLiteral("退出(&U)"));
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnNext_Click", [this] { btnNext_Click(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreview_Click(); });
    connect(btnFk, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnFk_Click", [this] { btnFk_Click(); }); });
    connect(btnTj, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnTj_Click", [this] { btnTj_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    bar->addStretch(1);
    bar->addWidget(btnSave);
    for (const DocSavedCommand& c : m_row.savedCommands) {
        QPushButton* b = docButton(this, c.button, QString::fromUtf8(c.caption));
        connect(b, &QPushButton::clicked, this, [this, run = c.run] {
            if (IsSaved() && run) run(mdblId);
        });
        bar->addWidget(b);
        m_savedCommands.push_back(b);
    }
    for (QPushButton* b : {btnNext, btnPrint, btnPreview, btnFk, btnTj, btnExit}) bar->addWidget(b);
    // A form without lines has its buttons along the top, over the header.
    if (m_row.save.hasLines) static_cast<QVBoxLayout*>(layout())->addLayout(bar);
    else static_cast<QVBoxLayout*>(layout())->insertLayout(0, bar);
}

void DocNewForm::buildMenus()
{
    // The header-choice tools of a purchase kind; the sales kinds name their customer tools.
    const bool kh = m_kind.partner == DocPartner::Customer;
    if (!m_row.save.hasLines) {
        // A document without lines has no goods, grid or partner tools: its New form
        // keeps the number rule alone, its Edit form no menu.
        if (m_mode == DocFormMode::New) {
            Band* setting = mnuMain->AddBand(QStringLiteral("bndSetting"), Band::PopUp, QStringLiteral("相关设置(&O)"));
            setting->AddTool(QStringLiteral("tolSettingNumFormat"), QStringLiteral("单号构成规则设置"));
            mnuMain->AddBand(QStringLiteral("bndMenu"), Band::MenuBar)->AddEntry(*setting);
        }
        connect(mnuMain, &ActiveBar::ToolClick, this, [this](const QString& t) { ToolClick(t); });
        return;
    }
    Band* add = mnuMain->AddBand(QStringLiteral("bndAdd"), Band::PopUp, QStringLiteral("补充数据(&A)"));
    Band* edit = mnuMain->AddBand(QStringLiteral("bndEdit"), Band::PopUp, QStringLiteral("修改数据(&E)"));
    const QString partner = kh ? QStringLiteral("客户") : QStringLiteral("供应商");
    const QString p = kh ? QStringLiteral("Kh") : QStringLiteral("Gys");
    // The tools follow the header's combos: a kind without a partner has no partner tools.
    const bool hasPartner = Combo(m_partnerCombo.toLatin1().constData()) != nullptr;
    if (hasPartner) add->AddTool(QStringLiteral("tolAdd") + p, partner);
    add->AddTool(QStringLiteral("tolAddSp"), QStringLiteral("商品"));
    if (hasPartner) edit->AddTool(QStringLiteral("tolEdit") + p, partner);
    edit->AddTool(QStringLiteral("tolEditSp"), QStringLiteral("商品"));
    // A transfer's two warehouses: one tool adds to both, one edit tool each.
    if (Combo("cboCkOut") && Combo("cboCkIn")) {
        add->AddTool(QStringLiteral("tolAddCk"), QStringLiteral("仓库"));
        edit->AddTool(QStringLiteral("tolEditCkOut"), QStringLiteral("仓库(调出仓)"));
        edit->AddTool(QStringLiteral("tolEditCkIn"), QStringLiteral("仓库(调入仓)"));
    }
    const std::pair<const char*, const char*> small[] = {{"Ck", "仓库"},         {"Qtjcyy", "其他进仓原因"}, {"Qtccyy", "其他出仓原因"},
                                                         {"Tjyy", "调价原因"},
                                                         {"Jsfs", "结算方式"},   {"Zffs", "支付方式"},       {"Yhfs", "运货方式"},
                                                         {"Ywy", "业务员"}};
    for (const auto& [stem, caption] : small) {
        if (!Combo((QByteArray("cbo") + stem).constData())) continue;
        add->AddTool(QStringLiteral("tolAdd") + QString::fromLatin1(stem), QString::fromUtf8(caption));
        edit->AddTool(QStringLiteral("tolEdit") + QString::fromLatin1(stem), QString::fromUtf8(caption));
    }
    const bool isNew = m_mode == DocFormMode::New;
    Band* quick = mnuMain->AddBand(QStringLiteral("bndQuick"), Band::PopUp, QStringLiteral("快捷功能(&K)"));
    quick->AddTool(QStringLiteral("tolQuickPriceViewer"), QStringLiteral("商品询价"));
    if (isNew && *m_row.partnerDebtForm) quick->AddTool(QStringLiteral("tolQuickKhQs"), QStringLiteral("客户欠款查询"));
    Band* setting = mnuMain->AddBand(QStringLiteral("bndSetting"), Band::PopUp, QStringLiteral("相关设置(&O)"));
    setting->AddTool(QStringLiteral("tolSettingComboDef"), QStringLiteral("初始默认"));
    if (!isNew || !m_row.quirks.opAutoOnEditOnly)
        setting->AddTool(QStringLiteral("tolSettingOpAuto"), QString::fromUtf8(m_row.header.captions.opAutoTool));
    if (isNew && m_row.lines.autoSort) setting->AddTool(QStringLiteral("tolSettingAutoSort"), QStringLiteral("自动排序设置"));
    if (isNew) setting->AddTool(QStringLiteral("tolSettingNumFormat"), QStringLiteral("单号构成规则设置"));
    Band* bar = mnuMain->AddBand(QStringLiteral("bndMenu"), Band::MenuBar);
    std::vector<Band*> menus = {add, edit, quick, setting};
    if (isNew) {
        Band* help = mnuMain->AddBand(QStringLiteral("bndHelp"), Band::PopUp, QStringLiteral("帮助(&H)"));
        help->AddTool(QStringLiteral("tolHelpHelp"), QStringLiteral("帮助手册"));
        menus.push_back(help);
    }
    for (Band* b : menus) bar->AddEntry(*b);
    Band* other = mnuMain->AddBand(QStringLiteral("popMxBtn"), Band::PopUp);
    if (m_row.KeepsCost()) other->AddTool(QStringLiteral("tolMxBtnShowLr"), QStringLiteral("显示成本"))->setCheckable(true);
    for (const DocOtherTool& t : m_row.lines.otherTools) other->AddTool(QString::fromLatin1(t.tool), QString::fromUtf8(t.caption));
    // A grid whose goods are listed once has no merge (mergeCaption "").
    if (isNew && *m_row.lines.mergeCaption) other->AddTool(QStringLiteral("tolMxBtnMergeSl"), QString::fromUtf8(m_row.lines.mergeCaption));
    connect(mnuMain, &ActiveBar::ToolClick, this, [this](const QString& t) { ToolClick(t); });
    connect(mnuMain, &ActiveBar::BandOpen, this, [this](const QString& b) { BandOpen(b); });
    AttachGridMenu(*abrPopMenu, *grdMx, QStringLiteral("popMx"), QStringLiteral("Mx"), DocFormRow::CostSkipList(m_grid->Columns()));
}


QDateTime DocNewForm::OpeningDate() const { return pdatSzqcDate; }

void DocNewForm::setSaved(bool saved)
{
    m_saved = saved;
    FocusAcrossLock focus(*this);
    btnSave->setEnabled(!saved);
    for (QWidget* w : {static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnPreview)}) w->setEnabled(saved);
    for (QWidget* w : {static_cast<QWidget*>(btnTj), static_cast<QWidget*>(btnFk), static_cast<QWidget*>(btnNext)})
        w->setEnabled(saved && m_mode == DocFormMode::New);
    for (QPushButton* b : m_savedCommands) b->setEnabled(saved);
    picTop->setEnabled(!saved);
    picMx->setEnabled(!saved);
    if (picJs) picJs->setEnabled(!saved);
    // The focus of the disabled panels stays in this window, on 打印.
    if (saved) focus.Keep(btnPrint);
}

QPushButton* DocNewForm::SavedCommandButton(const QString& name) const
{
    for (QPushButton* b : m_savedCommands)
        if (b->objectName().compare(name, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}


// ---------------------------------------------------------------- reset

void DocNewForm::ReadyForNew()
{
    FocusAcrossLock focus(*this);
    setSaved(false);
    mdblId = 0;
    m_unknown.Forget();
    resetHeader();
    m_grid->Reset();
    // The new document starts where a fresh form starts, in the first header field.
    focus.Keep(FirstTabStop(*picTop));
}

void DocNewForm::btnNext_Click()
{
    ReadyForNew();
    // At the counter the next sale's goods are scanned into the grid at once.
    if (m_row.counter) grdMx->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- lines

// A saved form is locked: a browser still aimed at it pushes nothing into its grid.
bool DocNewForm::InitRowById(long lngSpId, long lngRow) { return !IsSaved() && m_grid->InitRowById(lngSpId, lngRow); }
bool DocNewForm::InitRowByOrderLine(const DocKind& order, double dblMxId, long lngRow)
{
    return !IsSaved() && m_grid->InitRowByOrderLine(order, dblMxId, lngRow);
}
// A browser tells of its lines before it pushes them one by one, and again after the
// last: the reads for all of them are made at once, and the grid is totalled and drawn once.
void DocNewForm::ReadOrderLinesAhead(const DocKind& order, const std::vector<double>& mxIds)
{
    if (IsSaved()) return;
    m_grid->ReadOrderLinesAhead(order, mxIds);
    holdDrawingForPush();
}
std::vector<Connection::Query> DocNewForm::OrderLinesAheadReads(const DocKind& order, const std::vector<double>& mxIds) const
{
    return IsSaved() ? std::vector<Connection::Query>{} : m_grid->OrderLinesAheadReads(order, mxIds);
}
void DocNewForm::TakeOrderLinesAhead(const DocKind& order, const std::vector<double>& mxIds, const std::vector<RecordsetPtr>& got)
{
    if (IsSaved()) return;
    m_grid->TakeOrderLinesAhead(order, mxIds, got);
    holdDrawingForPush();
}
void DocNewForm::DropOrderLinesAhead()
{
    m_grid->DropOrderLinesAhead();
    drawAfterPush();
}
void DocNewForm::ReadGoodsAhead(const std::vector<long>& spIds)
{
    if (IsSaved()) return;
    m_grid->ReadGoodsAhead(spIds);
    holdDrawingForPush();
}
void DocNewForm::DropGoodsAhead()
{
    m_grid->DropGoodsAhead();
    drawAfterPush();
}

// Drawn row by row, a push of 200 lines scrolled the view to each new line and laid
// its rows out again each time (and repainted every cell it wrote): most of the push's
// time in the window.
void DocNewForm::holdDrawingForPush()
{
    if (m_pushHeld) return;
    m_pushHeld = true;
    m_drawsAfterPush = grdMx->Redraw();
    grdMx->SetRedraw(false);
    // A push that never tells its end (a failure on the way out of it), or that shows a
    // box on the way, has the grid drawn as soon as the event loop runs again; not
    // within the waits of its own statements on the server.
    WhenTimersServed(this, [this] { drawAfterPush(); });
}

void DocNewForm::drawAfterPush()
{
    if (!m_pushHeld) return;
    m_pushHeld = false;
    if (!m_drawsAfterPush) return;
    grdMx->SetRedraw(true);
    // Where the line-by-line push left the view: on the current row.
    if (grdMx->Row() >= grdMx->FixedRows()) grdMx->ShowCell(grdMx->Row(), std::max(0, grdMx->Col()));
}
void DocNewForm::MergeSlOfSamePriceSp() { m_grid->MergeSlOfSamePriceSp(); }
void DocNewForm::btnDel_Click() { m_grid->DeleteCurrentLine(); }

void DocNewForm::ShowLr(bool blnShow)
{
    if (!m_row.KeepsCost()) return;
    if (BandTool* t = mnuMain->Bands(QStringLiteral("popMxBtn"))->FindTool(QStringLiteral("tolMxBtnShowLr"))) t->setChecked(blnShow);
    m_grid->ShowCost(blnShow);
}

bool DocNewForm::IsLrShown() const
{
    if (!m_row.KeepsCost()) return false;
    const BandTool* t = mnuMain->Bands(QStringLiteral("popMxBtn"))->FindTool(QStringLiteral("tolMxBtnShowLr"));
    return t && t->isChecked();
}

void DocNewForm::SwitchShowLr() { ShowLr(!IsLrShown()); }

void DocNewForm::BandOpen(const QString& strBand)
{
    if (strBand.compare(QStringLiteral("popMxBtn"), Qt::CaseInsensitive) != 0 || !m_row.KeepsCost()) return;
    // Asked each time, so a right granted meanwhile counts at once.
    if (BandTool* t = mnuMain->Bands(QStringLiteral("popMxBtn"))->FindTool(QStringLiteral("tolMxBtnShowLr"))) {
        const bool may = CanUseFunction(QString::fromLatin1(m_row.CostRight()));
        if (m_row.quirks.costToolDisabledOnNew && m_mode == DocFormMode::New) {
            t->SetVisible(true);
            t->SetEnabled(may);
        } else {
            t->SetVisible(may);
        }
    }
}


void DocNewForm::btnSpViewer_Click()
{
    const bool kh = m_kind.partner == DocPartner::Customer;
    ShowSpViewer(this, grdMx, kh ? PartnerId() : -1, kh ? -1 : PartnerId());
}

void DocNewForm::btnOtherFunc_Click()
{
    Band* band = mnuMain->Bands(QStringLiteral("popMxBtn"));
    PopupMenuAboveButton(band->Menu(), plngPopMenuItemHeight * band->ToolCount(), 2300, btnOtherFunc);
}

void DocNewForm::btnPrint_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Print"))) return;
    PrintBill(QString::fromLatin1(m_kind.reportName), false, qint64(mdblId));
    // At the counter the printed bill ends the sale: the next one, or the way out.
    if (m_row.counter) (m_mode == DocFormMode::New ? btnNext : btnExit)->setFocus();
}

void DocNewForm::btnPreview_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Preview"))) return;
    PrintBill(QString::fromLatin1(m_kind.reportName), true, qint64(mdblId));
}

void DocNewForm::btnFk_Click()
{
    if (!m_row.payNow || !CanUseFunctionOrTell(m_row.payNow->NewRight())) return;
    if (!IsSaved()) return;
    auto dlg = CreatePopup<DocPayNowPopup>(QString::fromLatin1(m_row.payNow->form));
    if (!dlg) return;
    ComboBox* partner = Combo(m_partnerCombo.toLatin1().constData());
    dlg->mdblDocId = mdblId;
    dlg->mstrDocNum = txtNum->Text();
    dlg->mdblYf = txtZje->Value();
    dlg->mlngPartnerId = PartnerId();
    dlg->mstrPartnerName = partner ? partner->currentText() : QString();
    ShowPopup(*dlg);
    // A document is paid at most once from its New form.  The button disables itself
    // with the focus: it goes to 打印, as after the save, not on to 退出.
    if (dlg->mblnSaveSuccess) {
        FocusAcrossLock focus(*this);
        btnFk->setEnabled(false);
        focus.Keep(btnPrint);
    }
}

void DocNewForm::btnExit_Click()
{
    // Nothing asks about unsaved input: the window simply closes, with its frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void DocNewForm::btnTj_Click()
{
    // The list prices are goods data: the right that changes them in the goods window.
    if (!CanUseFunctionOrTell(QStringLiteral("Sp_Zlgl"))) return;
    if (!IsSaved()) return;
    auto dlg = CreatePopup<DocPriceAdjustDialog>(QString::fromLatin1(m_row.priceAdjustForm));
    if (!dlg) return;
    dlg->mdblDocId = mdblId;
    if (ShowPopup(*dlg)) {
        FocusAcrossLock focus(*this);
        btnTj->setEnabled(false);
        focus.Keep(btnPrint);
    }
}

void DocNewForm::ToolClick(const QString& strTool)
{
    auto is = [&](const char* name) { return strTool.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    auto cbo = [&](const char* name) -> ComboBox* { return Combo(name); };
    if (is("tolAddGys") && cbo("cboGys")) AddGysToCbo(*cbo("cboGys"));
    else if (is("tolAddKh") && cbo("cboKh")) AddKhToCbo(*cbo("cboKh"));
    else if (is("tolAddSp")) AddSpByDialog();
    else if (is("tolAddCk") && cbo("cboCk")) AddCkToCbo(*cbo("cboCk"));
    else if (is("tolAddCk") && cbo("cboCkIn") && cbo("cboCkOut")) AddCkToTwoCbo(*cbo("cboCkIn"), *cbo("cboCkOut"));
    else if (is("tolAddQtjcyy") && cbo("cboQtjcyy")) AddQtjcyyToCbo(*cbo("cboQtjcyy"));
    else if (is("tolAddQtccyy") && cbo("cboQtccyy")) AddQtccyyToCbo(*cbo("cboQtccyy"));
    else if (is("tolEditQtjcyy") && cbo("cboQtjcyy")) EditQtjcyyOfCbo(*cbo("cboQtjcyy"));
    else if (is("tolEditQtccyy") && cbo("cboQtccyy")) EditQtccyyOfCbo(*cbo("cboQtccyy"));
    else if (is("tolAddTjyy") && cbo("cboTjyy")) AddTjyyToCbo(*cbo("cboTjyy"));
    else if (is("tolEditTjyy") && cbo("cboTjyy")) EditTjyyOfCbo(*cbo("cboTjyy"));
    else if (is("tolEditCkOut") && cbo("cboCkOut")) EditCkOfCbo(*cbo("cboCkOut"), QStringLiteral("请先选择调出仓。"));
    else if (is("tolEditCkIn") && cbo("cboCkIn")) EditCkOfCbo(*cbo("cboCkIn"), QStringLiteral("请先选择调入仓。"));
    else if (is("tolAddJsfs") && cbo("cboJsfs")) AddJsfsToCbo(*cbo("cboJsfs"));
    else if (is("tolAddYhfs") && cbo("cboYhfs")) AddYhfsToCbo(*cbo("cboYhfs"));
    else if (is("tolAddZffs") && cbo("cboZffs")) AddZffsToCbo(*cbo("cboZffs"));
    else if (is("tolAddYwy") && cbo("cboYwy")) AddYwyToCbo(*cbo("cboYwy"));
    else if (is("tolEditGys") && cbo("cboGys")) EditGysOfCbo(*cbo("cboGys"));
    else if (is("tolEditKh") && cbo("cboKh")) EditKhOfCbo(*cbo("cboKh"));
    else if (is("tolEditSp")) EditSpOfGrdRow(*grdMx, QStringLiteral("请先在商品明细列表中选择要修改的商品。"));
    else if (is("tolEditCk") && cbo("cboCk")) EditCkOfCbo(*cbo("cboCk"), QStringLiteral("请先选择仓库。"));
    else if (is("tolEditJsfs") && cbo("cboJsfs")) EditJsfsOfCbo(*cbo("cboJsfs"));
    else if (is("tolEditYhfs") && cbo("cboYhfs")) EditYhfsOfCbo(*cbo("cboYhfs"));
    else if (is("tolEditZffs") && cbo("cboZffs")) EditZffsOfCbo(*cbo("cboZffs"));
    else if (is("tolEditYwy") && cbo("cboYwy")) EditYwyOfCbo(*cbo("cboYwy"));
    else if (is("tolQuickPriceViewer")) ShowPriceViewer();
    else if (is("tolSettingComboDef")) ShowComboDefSetting(objectName());
    else if (is("tolSettingOpAuto") && (m_mode == DocFormMode::Edit || !m_row.quirks.opAutoOnEditOnly)) ShowOperateSetting(this);
    else if (is("tolSettingNumFormat")) EditBillNumFormat(m_kind.CnName(), m_kind.Code(), *txtNum);
    else if (is("tolSettingAutoSort") && m_row.lines.autoSort && m_mode == DocFormMode::New)
        ShowAutoSortSetting(objectName(), *grdMx, mblnAutoSort, mstrSortColName, mstrSortOrder);
    else if (is("tolHelpHelp")) ShowHelpDoc(objectName());
    else if (is("tolQuickKhQs") && *m_row.partnerDebtForm) showPartnerDebt();
    else if (is("tolMxBtnShowLr") && m_row.KeepsCost()) {
        // Shown only to holders of the cost right, also when the tool is reached otherwise.
        if (IsLrShown() || CanUseFunctionOrTell(QString::fromLatin1(m_row.CostRight()))) SwitchShowLr();
    }
    else if (is("tolMxBtnMergeSl")) MergeSlOfSamePriceSp();
    else
        for (const DocOtherTool& t : m_row.lines.otherTools)
            if (is(t.tool)) openOtherTool(t);
}

void DocNewForm::openOtherTool(const DocOtherTool& t)
{
    // The order browsers and the stock lists push into this form like the goods browser.
    if (t.needsLine && !IsLineRow(grdMx->Row())) {
        docFormTell(QStringLiteral("请先在商品明细列表中选择一个商品。"));
        return;
    }
    PushCallerInputs in;
    if (t.partner) in.partnerId = PartnerId();
    const char* ckColumn = t.ck == DocToolCk::Doc ? "CkId" : t.ck == DocToolCk::In ? "InCkId" : t.ck == DocToolCk::Out ? "OutCkId" : "";
    if (*ckColumn) {
        const ComboBox* c = nullptr;
        for (const DocHeaderField& f : m_row.header.fields)
            if (f.kind == DocHeaderKind::Combo && qstrcmp(f.column, ckColumn) == 0) c = Combo(f.control);
        in.ckId = c && c->ListIndex() >= 0 ? c->ItemData(c->ListIndex()) : -2;
    }
    if (t.needsLine) {
        const int row = grdMx->Row();
        in.spId = long(grdMx->ValueMatrix(row, grdMx->ColIndex(QStringLiteral("SpId"))));
        in.spName = grdMx->TextMatrix(row, grdMx->ColIndex(QStringLiteral("SpName")));
    }
    const QString name = QString::fromLatin1(t.form);
    if (FormIsAvailable(name)) ShowPushBrowser(name, this, grdMx, in);
}

void DocNewForm::showPartnerDebt()
{
    // The statement is a report: the report tree asks for the statistics right before it
    // opens one, and so does this shortcut to it.
    if (!CanUseFunctionOrTell(QStringLiteral("Tjfx"))) return;
    const long kh = PartnerId();
    if (kh < 0) {
        docFormTell(QStringLiteral("请先指定客户，然后重试。"));
        return;
    }
    const QString form = QString::fromLatin1(m_row.partnerDebtForm);
    if (!FormIsAvailable(form)) return;
    OpenForm(form, [kh](QWidget& w) {
        auto* r = dynamic_cast<RptForm*>(&w);
        if (!r) return false;
        r->Ready();
        r->Init4Context(kh);
        return true;
    });
}

// ---------------------------------------------------------------- save

DocDraft DocNewForm::Draft() const
{
    DocDraft d;
    FillDraft(d);
    return d;
}

void DocNewForm::FillDraft(DocDraft& d) const
{
    putHeader(d);
    m_grid->PutTotals(d);
    m_grid->PutLines(d);
}

void DocNewForm::btnSave_Click()
{
    // A figure typed and not read yet (the save reached by a menu, or by a click that
    // moved no focus) is read now: refused, nothing is stored and the clerk is back in it.
    if (!IsSaved() && RefuseUncheckedFigures(*this)) return;
    // A read or write that fails inside the save has shown its box: the save ends
    // there, and the form keeps its content for a save once the cause is gone.
    GuardedHandler(*this, "btnSave_Click", [this] {
        if (IsSaved()) return;
        if (m_mode == DocFormMode::Edit) return SaveEdited();
        DocDraft d = Draft();
        // A save of this form whose outcome stayed unknown may have stored it, under
        // whatever number the form shows now: this very draft must not be stored twice.
        if (m_unknown.Any()) {
            const double id = m_unknown.TakeStored(m_kind, DocDraftFingerprint(d), kDocFormTitle);
            if (id < 0) return;  // still unknown: told so
            if (id > 0) {
                mdblId = id;
                setSaved(true);
                if (m_row.counter) btnPrint->setFocus();
                return;
            }
        }
        const QDateTime opening = OpeningDate();
        const QStringList faults = GatherDocFaults(m_row, d, opening);
        if (!faults.isEmpty()) return ShowRefusal(DocFaultsRefusal(faults));
        bool post = true;
        if (m_row.save.openingDateRule && m_kind.PostsStock() && DocDatedBeforeOpening(d, opening)) {
            if (MsgBox(QString::fromUtf8(m_row.header.faults.beforeOpeningQuestion), vb::vbYesNo | vb::vbInformation, kDocFormTitle) != vb::vbYes) return;
            post = false;
        }
        if (m_row.lines.autoSort && mblnAutoSort) {
            // The lines are stored in the sorted order; the blank row goes back to the foot
            // and the current row number stays.
            const int current = grdMx->Row();
            SortGrdByColKey(*grdMx, mstrSortColName, mstrSortOrder);
            RestoreBlankRowAfterSort(*grdMx, m_row.lines.quantity ? key("Sl") : QString(), m_row.lines.addBlankRow);
            if (current >= 0 && current < grdMx->Rows()) grdMx->SetRow(current);
            d = Draft();
        }
        const DocSaveOutcome out = SaveNewDocument(m_row, std::move(d), post);
        if (!out.saved) {
            if (DocUnknownSaves::LeftUnknown(out)) m_unknown.Note(m_kind, out, DocDraftFingerprint(Draft()));
            return ShowRefusal(out.refusal);
        }
        mdblId = out.id;
        MsgBox(QStringLiteral("成功保存！"), vb::vbOKOnly | vb::vbInformation, kDocFormTitle);
        setSaved(true);
        if (m_row.counter) btnPrint->setFocus();
        AfterSave(out);
    });
    // Refused (or not confirmed), the document stays open for more: whatever gives the
    // grid the keys back, the next scan goes into the blank row's barcode, not into the
    // cell typed last.  A cell still being typed into keeps its editor.
    if (!IsSaved() && !grdMx->IsEditing()) m_grid->GoToEntryRow();
}

