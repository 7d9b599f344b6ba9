#include "docnewform.h"
#include "docdialogs.h"
#include "docrefusal.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "grids/combos.h"
#include "grids/controlhelpers.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/headerchoices.h"
#include "grids/newrow.h"
#include "grids/popupforms.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_FindSp.h"
#include "popups/frmpop_FindSpByCode.h"
#include "popups/frmpop_PriceSelecter.h"
#include "popups/frmpop_PriceViewer.h"
#include "popups/frmpop_SlCalc.h"
#include "popups/frmpop_SpKc.h"
#include "popups/frmpop_SpPic.h"
#include "popups/gridmenus.h"
#include "popups/partnerpickers.h"
#include "popups/popupprotocol.h"
#include "printing/billprint.h"
#include "forms/rptform.h"
#include "forms/openform.h"
#include "grids/helpdoc.h"
#include "rules/amountrange.h"
#include "rules/billnum.h"
#include "rules/codes.h"
#include "rules/lookups.h"
#include "rules/mrzsz.h"
#include "rules/package.h"
#include "rules/permissions.h"
#include "rules/prices.h"
#include "rules/stock.h"
#include "forms/notavailable.h"
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace {
const QString kDocFormTitle = QStringLiteral("提示信息");
const QString kDocFormSlError = QStringLiteral("数量要求大于 0 。");

void docFormTell(const QString& text) { MsgBox(text, vb::vbOKOnly | vb::vbCritical, kDocFormTitle); }

// Reports a failure that reached a grid handler; one already told stays silent.
void reportDocFormFailure(const QString& proc)
{
    try {
        throw;
    } catch (const VbError& e) {
        if (e.Number() == errnum::kAlreadyReported || e.Number() == 91) return;
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmDocNew"), proc, QString(), QString());
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmDocNew"), proc, QString(), QString());
    }
}

QPushButton* docButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QToolButton* docToolButton(QWidget* parent, const QString& name, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    b->setToolTip(tip);
    return b;
}

NumberBox* totalBox(QWidget* parent, const char* name, bool readOnly)
{
    auto* n = new NumberBox(parent, QString::fromLatin1(name));
    n->setDecimals(9);
    n->SetFormat(QStringLiteral("0.#########"));
    n->SetSpinButtons(false);
    n->SetReadOnly(readOnly);
    // A change given is negative when less than the receivable was received.
    n->SetMinValue(-1e15);
    n->SetMaxValue(1e15);
    n->setMinimumWidth(110);
    return n;
}
} // namespace

DocNewForm::DocNewForm(const DocFormRow& row, QWidget* parent, DocFormMode mode)
    : QWidget(parent), m_row(row), m_kind(row.Kind()), m_mode(mode),
      m_lines(row.LineColumns(mode == DocFormMode::New ? DocColumnUse::NewOnly : DocColumnUse::EditOnly))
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
    buildHeader();
    root->addWidget(picTop);
    buildLines();
    root->addWidget(picMx, 1);
    if (picJs) root->addWidget(picJs);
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
            if (t.needsLine) UnloadPushBrowser(QString::fromLatin1(t.form));
    SaveGrdSetting(objectName(), *grdMx);
}

// ---------------------------------------------------------------- building

void DocNewForm::buildHeader()
{
    picTop = new QFrame(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    picTop->setFrameStyle(QFrame::StyledPanel);
    auto* grid = new QGridLayout(picTop);
    int slot = 0;
    auto place = [&](const QString& label, QWidget* buddy, QLayoutItem* item, bool wide) {
        if (wide && slot % 3 != 0) slot += 3 - slot % 3;
        const int r = slot / 3, c = (slot % 3) * 2;
        auto* l = new QLabel(label, picTop);
        l->setBuddy(buddy);
        grid->addWidget(l, r, c);
        grid->addItem(item, r, c + 1, 1, wide ? 5 : 1);
        slot += wide ? 3 : 1;
    };
    auto withButton = [&](QWidget* w, QToolButton* b) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(w, 1);
        h->addWidget(b);
        return h;
    };
    for (const DocHeaderField& f : m_row.header.fields) {
        const QString name = QString::fromLatin1(f.control);
        const QString label = QString::fromUtf8(f.label);
        QWidget* w = nullptr;
        QLayoutItem* item = nullptr;
        switch (f.kind) {
        case DocHeaderKind::Number: {
            txtNum = new TextBox(picTop, name);
            w = txtNum;
            btnRefreshNum = docToolButton(picTop, QStringLiteral("btnRefreshNum"), QStringLiteral("自动获取单号"));
            btnRefreshNum->setText(QStringLiteral("↻"));
            connect(btnRefreshNum, &QToolButton::clicked, this, [this] { btnRefreshNum_Click(); });
            connect(txtNum, &QLineEdit::editingFinished, this, [this] { CheckNum(); });
            item = withButton(txtNum, btnRefreshNum);
            break;
        }
        case DocHeaderKind::Combo: {
            auto* cbo = new ComboBox(picTop, name);
            w = cbo;
            if (name.compare(m_partnerCombo, Qt::CaseInsensitive) == 0) {
                // The partner box takes typed text, which its picker then searches for.
                cbo->setEditable(true);
                cbo->setInsertPolicy(QComboBox::NoInsert);
                // Enter reaches the box's text field, which has the focus (the combo only
                // gets it back when the field ignores it): the picker opens once.
                cbo->lineEdit()->installEventFilter(this);
                btnFindPartner = docToolButton(picTop, m_kind.partner == DocPartner::Customer ? QStringLiteral("btnFindKh")
                                                                                              : QStringLiteral("btnFindGys"),
                                               QString());
                connect(btnFindPartner, &QToolButton::clicked, this, [this] { btnFindPartner_Click(); });
                item = withButton(cbo, btnFindPartner);
            }
            break;
        }
        case DocHeaderKind::Date: {
            // Document dates carry the time of day, shown to the second.
            auto* d = new DatePicker(picTop, name, true);
            d->setDisplayFormat(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
            w = d;
            break;
        }
        case DocHeaderKind::Text: w = new TextBox(picTop, name); break;
        case DocHeaderKind::Remark: {
            auto* txt = new TextBox(picTop, name);
            w = txt;
            btnEditBz = docToolButton(picTop, QStringLiteral("btnEditBz"), QStringLiteral("备注编辑器"));
            connect(btnEditBz, &QToolButton::clicked, this, [this] { btnEditBz_Click(); });
            item = withButton(txt, btnEditBz);
            break;
        }
        }
        m_controls.insert(name.toLower(), w);
        if (!item) {
            auto* h = new QHBoxLayout;
            h->addWidget(w);
            item = h;
        }
        if (f.kind == DocHeaderKind::Remark) {
            // The operator stands beside the last short fields, the remark on a line of its own.
            lblCzy = new QLabel(picTop);
            lblCzy->setObjectName(QStringLiteral("lblCzy"));
            lblCzy->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            auto* h = new QHBoxLayout;
            h->addWidget(lblCzy);
            place(QStringLiteral("操作员"), nullptr, h, false);
        }
        place(label, w, item, f.kind == DocHeaderKind::Remark);
    }
    for (int c = 1; c < 6; c += 2) grid->setColumnStretch(c, 1);
}

void DocNewForm::buildLines()
{
    picMx = new QFrame(this);
    picMx->setObjectName(QStringLiteral("picMx"));
    picMx->setFrameStyle(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(picMx);
    grdMx = new VSFlexGrid(picMx, QStringLiteral("grdMx"));
    auto* lbl = new QLabel(QString::fromUtf8(m_row.header.captions.grid), picMx);
    lbl->setObjectName(QStringLiteral("lblMx"));
    lbl->setBuddy(grdMx);
    lay->addWidget(lbl);
    std::vector<VSFlexGrid::ColumnSpec> specs;
    for (const DocLineColumn& c : m_lines)
        specs.push_back({QString::fromLatin1(c.key), QString::fromUtf8(c.header), c.width, c.colClass, c.hidden,
                         c.numeric ? flex::flexDTDouble : flex::flexDTString});
    grdMx->DefineColumns(specs);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const DocLineColumn& c = m_lines[i];
        grdMx->SetColAlignment(int(i), c.numeric ? flex::flexAlignRightCenter : flex::flexAlignLeftCenter);
        // A cell with a pop-up shows the grid's cell button.
        if (c.entry == DocCellEntry::Button || c.entry == DocCellEntry::TypedButton) grdMx->SetColComboList(int(i), QStringLiteral("..."));
    }
    grdMx->SetFixedCols(1);
    grdMx->SetRowHeightMin(350);
    // A saved document stays readable while its grid is locked.
    QPalette pal = grdMx->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 40, 40));
    grdMx->setPalette(pal);
    grdMx->SetSelectionMode(flex::flexSelectionByRow);
    grdMx->SetExplorerBar(flex::flexExSortAndMove);
    lay->addWidget(grdMx, 1);
    connect(grdMx, &VSFlexGrid::BeforeEdit, this, [this](int r, int c, bool& cancel) { grdMx_BeforeEdit(r, c, cancel); });
    connect(grdMx, &VSFlexGrid::ValidateEdit, this, [this](int r, int c, bool& cancel) { grdMx_ValidateEdit(r, c, cancel); });
    connect(grdMx, &VSFlexGrid::AfterEdit, this, [this](int r, int c) { grdMx_AfterEdit(r, c); });
    connect(grdMx, &VSFlexGrid::CellButtonClick, this, [this](int r, int c) { grdMx_CellButtonClick(r, c); });
    connect(grdMx, &VSFlexGrid::AfterSort, this, [this](int, int) { grdMx_AfterSort(); });
    connect(grdMx, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grdMx);
    });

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
    txtJls = totalBox(picMx, "txtJls", true);
    txtSlh = totalBox(picMx, "txtSlh", true);
    auto addTotal = [](QWidget* panel, QHBoxLayout* h, const char* caption, NumberBox* box) {
        auto* l = new QLabel(QString::fromUtf8(caption), panel);
        l->setBuddy(box);
        h->addWidget(l);
        h->addWidget(box);
    };
    addTotal(picMx, foot, "记录数", txtJls);
    addTotal(picMx, foot, "数量合计", txtSlh);
    if (m_row.counter) {
        // The counter: the amounts due, the other fees, what the customer hands over and
        // the change, on a panel of their own below the lines.  The receivable is the
        // kind's grand total.
        picJs = new QFrame(this);
        picJs->setObjectName(QStringLiteral("picJs"));
        picJs->setFrameStyle(QFrame::StyledPanel);
        auto* js = new QHBoxLayout(picJs);
        txtJeh = totalBox(picJs, "txtJeh", true);
        txtQtfy = totalBox(picJs, "txtQtfy", false);
        txtZje = txtYs = totalBox(picJs, "txtYs", true);
        txtSd = totalBox(picJs, "txtSd", false);
        txtZl = totalBox(picJs, "txtZl", true);
        js->addStretch(1);
        addTotal(picJs, js, "金额和", txtJeh);
        addTotal(picJs, js, "其他费用(&Q)", txtQtfy);
        addTotal(picJs, js, "应收", txtYs);
        addTotal(picJs, js, "收到(&W)", txtSd);
        addTotal(picJs, js, "找零", txtZl);
        connect(txtSd, &QDoubleSpinBox::valueChanged, this, [this] { RecalcGrandTotal(); });
        // Enter walks the counter: other fees, received, save; Ctrl+Enter in the grid
        // jumps to the received amount.
        for (QWidget* w : {static_cast<QWidget*>(txtQtfy), static_cast<QWidget*>(txtSd), static_cast<QWidget*>(grdMx)}) w->installEventFilter(this);
    } else {
        txtJeh = totalBox(picMx, "txtJeh", true);
        txtQtfy = totalBox(picMx, "txtQtfy", false);
        txtZje = totalBox(picMx, "txtZje", true);
        addTotal(picMx, foot, "金额合计", txtJeh);
        addTotal(picMx, foot, "其它费用(&Q)", txtQtfy);
        addTotal(picMx, foot, "总金额", txtZje);
    }
    if (m_row.KeepsCost()) {
        // The cost group on a line of its own, under the amounts.
        auto* costs = new QHBoxLayout;
        costs->addStretch(1);
        txtCbhj = totalBox(picMx, "txtCbhj", true);
        txtLrhj = totalBox(picMx, "txtLrhj", true);
        txtZlr = totalBox(picMx, "txtZlr", true);
        const std::tuple<const char*, const char*, NumberBox*, QLabel**> group[] = {
            {"lblCaptionCbhj", "成本合计", txtCbhj, &lblCaptionCbhj},
            {"lblCaptionLrhj", "利润合计", txtLrhj, &lblCaptionLrhj},
            {"lblCaptionZlr", "总利润", txtZlr, &lblCaptionZlr}};
        for (const auto& [name, caption, box, label] : group) {
            *label = new QLabel(QString::fromUtf8(caption), picMx);
            (*label)->setObjectName(QString::fromLatin1(name));
            (*label)->setBuddy(box);
            box->SetMinValue(-1e15);
            box->SetMaxValue(1e15);
            costs->addWidget(*label);
            costs->addWidget(box);
        }
        lay->addLayout(foot);
        lay->addLayout(costs);
    } else {
        lay->addLayout(foot);
    }
    for (NumberBox* b : {txtJeh, txtQtfy, txtZje}) {
        b->SetMinValue(-1e15);
        b->SetMaxValue(1e15);
    }
    connect(txtQtfy, &QDoubleSpinBox::valueChanged, this, [this] { RecalcGrandTotal(); });
}

void DocNewForm::buildButtons()
{
    auto* bar = new QHBoxLayout;
    btnSave = docButton(this, "btnSave", QStringLiteral("保存(&S)"));
    btnNext = docButton(this, "btnNext", QStringLiteral("下一单(&N)"));
    btnPrint = docButton(this, "btnPrint", QStringLiteral("打印(&P)"));
    btnPreview = docButton(this, "btnPreview", QStringLiteral("预览(&V)"));
    btnFk = docButton(this, m_row.payButton, QString::fromUtf8(m_row.payCaption));
    btnTj = docButton(this, "btnTj", QStringLiteral("调价(&T)"));
    btnExit = docButton(this, "btnExit", QStringLiteral("退出(&U)"));
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNext_Click(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreview_Click(); });
    connect(btnFk, &QPushButton::clicked, this, [this] { btnFk_Click(); });
    connect(btnTj, &QPushButton::clicked, this, [this] { btnTj_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    bar->addStretch(1);
    for (QPushButton* b : {btnSave, btnNext, btnPrint, btnPreview, btnFk, btnTj, btnExit}) bar->addWidget(b);
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}

void DocNewForm::buildMenus()
{
    // The header-choice tools of a purchase kind; the sales kinds name their customer tools.
    const bool kh = m_kind.partner == DocPartner::Customer;
    Band* add = mnuMain->AddBand(QStringLiteral("bndAdd"), Band::PopUp, QStringLiteral("补充数据(&A)"));
    Band* edit = mnuMain->AddBand(QStringLiteral("bndEdit"), Band::PopUp, QStringLiteral("修改数据(&E)"));
    const QString partner = kh ? QStringLiteral("客户") : QStringLiteral("供应商");
    const QString p = kh ? QStringLiteral("Kh") : QStringLiteral("Gys");
    add->AddTool(QStringLiteral("tolAdd") + p, partner);
    add->AddTool(QStringLiteral("tolAddSp"), QStringLiteral("商品"));
    edit->AddTool(QStringLiteral("tolEdit") + p, partner);
    edit->AddTool(QStringLiteral("tolEditSp"), QStringLiteral("商品"));
    const std::pair<const char*, const char*> small[] = {
        {"Ck", "仓库"}, {"Jsfs", "结算方式"}, {"Zffs", "支付方式"}, {"Yhfs", "运货方式"}, {"Ywy", "业务员"}};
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
    setting->AddTool(QStringLiteral("tolSettingOpAuto"), QStringLiteral("包装说明构成设定"));
    if (isNew && m_row.lines.autoSort) setting->AddTool(QStringLiteral("tolSettingAutoSort"), QStringLiteral("自动排序设置"));
    if (isNew) setting->AddTool(QStringLiteral("tolSettingNumFormat"), QStringLiteral("单号构成规则设置"));
    Band* bar = mnuMain->AddBand(QStringLiteral("bndMenu"), Band::MenuBar);
    std::vector<Band*> menus = {add, edit, quick, setting};
    if (isNew) {
        Band* help = mnuMain->AddBand(QStringLiteral("bndHelp"), Band::PopUp, QStringLiteral("帮助(&H)"));
        help->AddTool(QStringLiteral("tolHelpHelp"), QStringLiteral("帮助手册"));
        menus.push_back(help);
    }
    for (Band* b : menus) bar->AddTool(b->Name() + QStringLiteral("Menu"), b->Caption(), b->Name());
    Band* other = mnuMain->AddBand(QStringLiteral("popMxBtn"), Band::PopUp);
    if (m_row.KeepsCost()) other->AddTool(QStringLiteral("tolMxBtnShowLr"), QStringLiteral("显示成本"))->setCheckable(true);
    for (const DocOtherTool& t : m_row.lines.otherTools) other->AddTool(QString::fromLatin1(t.tool), QString::fromUtf8(t.caption));
    if (isNew) other->AddTool(QStringLiteral("tolMxBtnMergeSl"), QStringLiteral("合并相同单价同一商品的数量"));
    connect(mnuMain, &ActiveBar::ToolClick, this, [this](const QString& t) { ToolClick(t); });
    connect(mnuMain, &ActiveBar::BandOpen, this, [this](const QString& b) { BandOpen(b); });
    AttachGridMenu(*abrPopMenu, *grdMx, QStringLiteral("popMx"), QStringLiteral("Mx"), DocFormRow::CostSkipList(m_lines));
}

// ---------------------------------------------------------------- controls

ComboBox* DocNewForm::Combo(const char* name) const
{
    return qobject_cast<ComboBox*>(m_controls.value(QString::fromLatin1(name).toLower()));
}
DatePicker* DocNewForm::DateBox(const char* name) const
{
    return qobject_cast<DatePicker*>(m_controls.value(QString::fromLatin1(name).toLower()));
}
TextBox* DocNewForm::TextBoxOf(const char* name) const
{
    return qobject_cast<TextBox*>(m_controls.value(QString::fromLatin1(name).toLower()));
}

long DocNewForm::PartnerId() const
{
    const ComboBox* c = Combo(m_partnerCombo.toLatin1().constData());
    return c && c->ListIndex() >= 0 ? c->ItemData(c->ListIndex()) : -1;
}

QString DocNewForm::key(const char* suffix) const { return m_kind.LineStem() + QString::fromLatin1(suffix); }
int DocNewForm::col(const QString& k) const { return grdMx->ColIndex(k); }
QString DocNewForm::cell(int row, const QString& k) const
{
    const int c = col(k);
    return c < 0 ? QString() : grdMx->TextMatrix(row, c);
}
void DocNewForm::setCell(int row, const QString& k, const QString& text)
{
    const int c = col(k);
    if (c >= 0) grdMx->SetTextMatrix(row, c, text);
}
int DocNewForm::FirstLineRow() const { return grdMx->FixedRows(); }
int DocNewForm::BlankRow() const { return grdMx->Rows() - 1; }

QDateTime DocNewForm::OpeningDate() const { return pdatSzqcDate; }

void DocNewForm::setSaved(bool saved)
{
    m_saved = saved;
    btnSave->setEnabled(!saved);
    for (QWidget* w : {static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnPreview)}) w->setEnabled(saved);
    for (QWidget* w : {static_cast<QWidget*>(btnTj), static_cast<QWidget*>(btnFk), static_cast<QWidget*>(btnNext)})
        w->setEnabled(saved && m_mode == DocFormMode::New);
    picTop->setEnabled(!saved);
    picMx->setEnabled(!saved);
    if (picJs) picJs->setEnabled(!saved);
}

// ---------------------------------------------------------------- reset

void DocNewForm::ReadyForNew()
{
    setSaved(false);
    for (const DocHeaderField& f : m_row.header.fields) {
        if (f.kind != DocHeaderKind::Combo) continue;
        ComboBox* cbo = Combo(f.control);
        FillCboFromTable(*cbo, QString::fromLatin1(f.table), QString::fromLatin1(f.idColumn), QString::fromLatin1(f.textColumn),
                         QString::fromLatin1(f.order));
        cbo->SetEnabled(true);  // an empty list too: 补充数据 can still add its first record
    }
    for (const DocHeaderField& f : m_row.header.fields) {
        if (f.kind != DocHeaderKind::Combo) continue;
        ComboBox* cbo = Combo(f.control);
        // A remembered record that has since been deleted selects nothing.
        const double remembered = GetMrzszIndex(QString::fromLatin1(f.remembered));
        cbo->SetListIndex(remembered < 0 ? -1 : GetCboIndexByItemData(*cbo, int(remembered)));
        if (cbo->ListIndex() < 0 && cbo->isEditable()) cbo->setEditText(QString());
    }
    mdblId = 0;
    txtNum->SetText(GetNewBillNum(m_kind.Code()));
    txtNum->SetBackColor(QColor(255, 255, 255));
    txtNum->setToolTip(QString());
    const QDateTime now = QDateTime::currentDateTime();
    for (const DocHeaderField& f : m_row.header.fields) {
        if (f.kind == DocHeaderKind::Date) DateBox(f.control)->SetValue(now.addDays(f.daysAfter));
        if (f.kind == DocHeaderKind::Text || f.kind == DocHeaderKind::Remark) TextBoxOf(f.control)->SetText(QString());
    }
    lblCzy->setText(pstrCurrentCzyName);
    grdMx->SetRows(grdMx->FixedRows());
    m_row.lines.addBlankRow(*grdMx, 1);
    for (NumberBox* b : {txtJls, txtSlh, txtJeh, txtQtfy, txtZje, txtSd, txtZl, txtCbhj, txtLrhj, txtZlr})
        if (b) b->SetValue(0);
    grdMx->SetRow(FirstLineRow());
}

// ---------------------------------------------------------------- lines

void DocNewForm::RecalcLineAmount(int row)
{
    const double sl = grdMx->ValueMatrix(row, col(key("Sl")));
    const double je = RoundNum(sl * grdMx->ValueMatrix(row, col(key(m_kind.linePriceField))));
    setCell(row, key("Je"), conv::NumText(je));
    if (!m_kind.KeepsCost()) return;
    const double cb = RoundNum(sl * grdMx->ValueMatrix(row, col(key("Cbj"))));
    setCell(row, key("Cb"), conv::NumText(cb));
    setCell(row, key("Lr"), conv::NumText(RoundNum(je - cb)));
    // The line's colours follow the sign of its profit.
    if (signCol() >= 0) SetGrdRowColor(*grdMx, row, signCol());
}

void DocNewForm::RecalcLineTotals()
{
    double sl = 0, je = 0;
    long n = 0;
    const int cSl = col(key("Sl")), cJe = col(key("Je"));
    for (int r = FirstLineRow(); r < BlankRow(); ++r) {
        ++n;
        sl = RoundNum(sl + grdMx->ValueMatrix(r, cSl));
        je = RoundNum(je + grdMx->ValueMatrix(r, cJe));
    }
    txtJls->SetValue(double(n));
    txtSlh->SetValue(sl);
    txtJeh->SetValue(je);
    if (!m_kind.KeepsCost()) return;
    double cb = 0, lr = 0;
    const int cCb = col(key("Cb")), cLr = col(key("Lr"));
    for (int r = FirstLineRow(); r < BlankRow(); ++r) {
        cb = RoundNum(cb + grdMx->ValueMatrix(r, cCb));
        lr = RoundNum(lr + grdMx->ValueMatrix(r, cLr));
    }
    if (txtCbhj) txtCbhj->SetValue(cb);
    if (txtLrhj) txtLrhj->SetValue(lr);
}

void DocNewForm::RecalcGrandTotal()
{
    txtZje->SetValue(RoundNum(txtJeh->Value() + txtQtfy->Value()));
    // The change is not limited: less received than receivable gives a negative change.
    if (m_row.counter) txtZl->SetValue(RoundNum(txtSd->Value() - txtYs->Value()));
    // The total profit counts the other fees too.
    if (txtZlr && txtCbhj) txtZlr->SetValue(RoundNum(txtZje->Value() - txtCbhj->Value()));
}

bool DocNewForm::isCostCol(const QString& k) const
{
    return m_kind.KeepsCost() && k.compare(key("Cbj"), Qt::CaseInsensitive) == 0;
}

void DocNewForm::ShowLr(bool blnShow)
{
    if (!m_row.KeepsCost()) return;
    if (BandTool* t = mnuMain->Bands(QStringLiteral("popMxBtn"))->FindTool(QStringLiteral("tolMxBtnShowLr"))) t->setChecked(blnShow);
    for (QWidget* w : std::initializer_list<QWidget*>{lblCaptionCbhj, lblCaptionLrhj, lblCaptionZlr, txtCbhj, txtLrhj, txtZlr})
        if (w) w->setVisible(blnShow);
    for (const DocLineColumn& c : m_lines)
        if (c.cost) {
            const int i = col(QString::fromLatin1(c.key));
            if (i >= 0) grdMx->SetColHidden(i, !blnShow);
        }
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
        const bool may = CanUseFunction(QString::fromLatin1(m_row.costRight));
        if (m_row.quirks.costToolDisabledOnNew && m_mode == DocFormMode::New) {
            t->SetVisible(true);
            t->SetEnabled(may);
        } else {
            t->SetVisible(may);
        }
    }
}

int DocNewForm::signCol() const
{
    if (!m_kind.KeepsCost() || (m_mode == DocFormMode::Edit && m_row.quirks.editRowsUncoloured)) return -1;
    return col(key("Lr"));
}

int DocNewForm::FindSameSpPriceRow(long lngSpId, double dblPrice, int lngSkipRow) const
{
    const int cSp = col(QStringLiteral("SpId")), cPrice = col(key(m_kind.linePriceField));
    for (int r = FirstLineRow(); r < BlankRow(); ++r)
        if (r != lngSkipRow && long(grdMx->ValueMatrix(r, cSp)) == lngSpId && grdMx->ValueMatrix(r, cPrice) == dblPrice) return r;
    return -1;
}

void DocNewForm::setPackageTexts(int row, long spId, double sl)
{
    const SlPackageTexts p = GetSlPackage(spId, sl, cell(row, QStringLiteral("SpJldw")), penmSetting_PackageNoteType);
    setCell(row, key("Package"), p.Package);
    setCell(row, key("PackageNote"), p.PackageNote);
    setCell(row, key("PackageLeftNote"), p.PackageLeftNote);
    setCell(row, key("PackageRightNote"), p.PackageRightNote);
}

// The goods columns and the stock figures of a goods row, worked out before any cell
// changes, so a read that fails leaves the row as it was.
namespace {
struct DocGoodsCells {
    std::vector<std::pair<QString, QString>> cells;
};
DocGoodsCells docGoodsCells(const DocKind& kind, Recordset& rs, long spId)
{
    DocGoodsCells g;
    for (const char* k : {"SpId", "SpCode", "SpTm", "SpNum", "SpName", "SpJldw", "SpGgxh"})
        g.cells.emplace_back(QString::fromLatin1(k), conv::ToText(rs.Value(QString::fromLatin1(k))));
    if (kind.KeepsCost())
        g.cells.emplace_back(kind.LineStem() + QStringLiteral("Cbj"), conv::NumText(rs.Value(QString::fromLatin1(kind.costPriceColumn))));
    const double kc = GetSpKc(spId);
    g.cells.emplace_back(QStringLiteral("Kc"), conv::NumText(kc));
    g.cells.emplace_back(QStringLiteral("KcNote"),
                         GetSlPackageNote(spId, kc, conv::ToText(rs.Value(QStringLiteral("SpJldw"))), penmSetting_PackageNoteType));
    g.cells.emplace_back(QStringLiteral("CgddWillIn"), conv::NumText(GetCgddWillInSl(spId)));
    g.cells.emplace_back(QStringLiteral("XsddWillOut"), conv::NumText(GetXsddWillOutSl(spId)));
    return g;
}
} // namespace

void DocNewForm::afterRowFilled(int row, long spId, double carry)
{
    RecalcLineAmount(row);
    if (cell(row, QStringLiteral("RowState")) == rowstate::kBlank) {
        setCell(row, QStringLiteral("RowState"), rowstate::kNew);
        m_row.lines.addBlankRow(*grdMx, carry);
    }
    RecalcLineTotals();
    RecalcGrandTotal();
    ShowSpPicInGrdCell(*grdMx, row, col(QStringLiteral("SpPicture")), spId);
    grdMx->SetRow(row);
    grdMx->ShowCell(row, grdMx->Col() < 0 ? 0 : grdMx->Col());
    ShowRowIcons(*grdMx);
}

bool DocNewForm::InitRowById(long lngSpId, long lngRow)
{
    const int row = int(lngRow);
    if (row < FirstLineRow() || row >= grdMx->Rows()) return false;
    if (long(grdMx->ValueMatrix(row, col(QStringLiteral("SpId")))) == lngSpId) return false;
    try {
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TSp where SpId=") + conv::NumText(double(lngSpId)));
        if (!rs) return false;  // the failed query has been reported
        if (rs->RecordCount() == 0) {
            docFormTell(QStringLiteral("找不到该商品,请检查,重新输入!"));
            return false;
        }
        rs->MoveFirst();
        const DocGoodsCells g = docGoodsCells(m_kind, *rs, lngSpId);
        double price = conv::ToDouble(rs->Value(QString::fromLatin1(m_kind.priceColumn)));
        const long partner = PartnerId();
        if (partner >= 0 && m_kind.priceRule == DocPriceRule::SupplierDefault) price = GetDefJhjByGys(lngSpId, partner);
        if (partner >= 0 && m_kind.priceRule == DocPriceRule::CustomerCategory)
            price = GetDefDjByKh(lngSpId, partner, QString::fromLatin1(m_kind.priceColumn));
        const double sl = grdMx->ValueMatrix(row, col(key("Sl")));
        const SlPackageTexts p = GetSlPackage(lngSpId, sl, conv::ToText(rs->Value(QStringLiteral("SpJldw"))), penmSetting_PackageNoteType);
        GoodsReplacing(row);
        const bool noKc = m_mode == DocFormMode::Edit && m_row.quirks.editKcFromOrderOnly;
        for (const auto& [k, v] : g.cells)
            if (!noKc || k != QLatin1String("Kc")) setCell(row, k, v);
        setCell(row, key(m_kind.linePriceField), conv::NumText(price));
        setCell(row, key("Package"), p.Package);
        setCell(row, key("PackageNote"), p.PackageNote);
        setCell(row, key("PackageLeftNote"), p.PackageLeftNote);
        setCell(row, key("PackageRightNote"), p.PackageRightNote);
        afterRowFilled(row, lngSpId, sl);
        return true;
    } catch (...) {
        reportDocFormFailure(QStringLiteral("InitRowById"));
        return false;
    }
}

bool DocNewForm::InitRowByOrderLine(const DocKind& order, double dblMxId, long lngRow)
{
    const int row = int(lngRow);
    if (row < FirstLineRow() || row >= grdMx->Rows()) return false;
    // A kind takes the lines of its own orders only.
    if (!order.PushesInto(m_kind)) return false;
    try {
        const QString t = QString::fromLatin1(order.lineTable), st = order.LineStem();
        RecordsetPtr rs = GetRecordSetFromMainDBBound(
            QStringLiteral("select * from (%1 inner join TSp on %1.%2SpId=TSp.SpId) where %1.%2Id=?").arg(t, st), {dblMxId});
        if (!rs) return false;
        if (rs->RecordCount() == 0) {
            docFormTell(QStringLiteral("找不到该订单明细，请刷新订单列表后重试。"));
            return false;
        }
        rs->MoveFirst();
        const long spId = long(conv::ToLong(rs->Value(st + QStringLiteral("SpId"))));
        std::vector<std::pair<QString, QString>> cells;
        const bool otherGoods = spId != long(grdMx->ValueMatrix(row, col(QStringLiteral("SpId"))));
        if (otherGoods) cells = docGoodsCells(m_kind, *rs, spId).cells;
        const double sl = conv::ToDouble(rs->Value(st + QStringLiteral("Sl")));
        // The blank row's quantity before the order line's is written over it.
        const double blankSl = grdMx->ValueMatrix(row, col(key("Sl")));
        cells.emplace_back(key(m_kind.linePriceField), conv::NumText(rs->Value(st + QStringLiteral("Dj"))));
        cells.emplace_back(key("Sl"), conv::NumText(sl));
        for (const char* p : {"Package", "PackageNote", "PackageLeftNote", "PackageRightNote"})
            cells.emplace_back(key(p), conv::ToText(rs->Value(st + QString::fromLatin1(p))));
        if (otherGoods) GoodsReplacing(row);
        else LineChanged(row);
        for (const auto& [k, v] : cells) setCell(row, k, v);
        const bool keep = m_mode == DocFormMode::Edit && m_row.quirks.editOrderKeepsBlankSl;
        afterRowFilled(row, spId, keep ? blankSl : sl);
        return true;
    } catch (...) {
        reportDocFormFailure(QStringLiteral("InitRowByOrderLine"));
        return false;
    }
}

void DocNewForm::MergeSlOfSamePriceSp()
{
    if (MsgBox(QStringLiteral("程序将把相同单价同一商品的数量合并在一起，确认合并？"), vb::vbYesNo,
               QStringLiteral("确认合并？")) != vb::vbYes)
        return;
    try {
        const int cSp = col(QStringLiteral("SpId")), cPrice = col(key(m_kind.linePriceField)), cSl = col(key("Sl"));
        for (int r = BlankRow() - 1; r >= FirstLineRow(); --r) {
            const long sp = long(grdMx->ValueMatrix(r, cSp));
            const int t = FindSameSpPriceRow(sp, grdMx->ValueMatrix(r, cPrice), r);
            if (t < 0) continue;
            const double sl = RoundNum(grdMx->ValueMatrix(r, cSl) + grdMx->ValueMatrix(t, cSl));
            setCell(t, key("Sl"), conv::NumText(sl));
            setPackageTexts(t, sp, sl);
            RecalcLineAmount(t);
            grdMx->RemoveItem(r);
            if (t > r) --r;
        }
    } catch (...) {
        reportDocFormFailure(QStringLiteral("MergeSlOfSamePriceSp"));
    }
    RecalcLineTotals();
    RecalcGrandTotal();
    if (grdMx->Row() < FirstLineRow()) grdMx->SetRow(FirstLineRow());
    ShowRowIcons(*grdMx);
}

void DocNewForm::btnDel_Click()
{
    const int row = grdMx->Row();
    if (!IsLineRow(row)) return;
    LineLeaving(row);
    grdMx->RemoveItem(row);
    SetGrdRowsColor(*grdMx, signCol());
    ShowRowIcons(*grdMx);
    RecalcLineTotals();
    RecalcGrandTotal();
}

// ---------------------------------------------------------------- grid events

void DocNewForm::grdMx_BeforeEdit(int row, int c, bool& cancel)
{
    if (c < 0 || c >= grdMx->Cols()) return;
    const QString k = grdMx->ColKey(c);
    if (grdMx->ColIndent(c) == colclass::kInput) {
        if (row == BlankRow() && (k.compare(key(m_kind.linePriceField), Qt::CaseInsensitive) == 0 || isCostCol(k))) cancel = true;
        return;
    }
    // The operator may have moved the columns: the row's column is found by its key.
    for (const DocLineColumn& lc : m_lines)
        if (k.compare(QLatin1String(lc.key), Qt::CaseInsensitive) == 0) {
            cancel = lc.entry != DocCellEntry::Button;
            return;
        }
    cancel = true;
}

void DocNewForm::lookupTyped(int row, int c, bool byBarcode, bool& cancel)
{
    const QString text = grdMx->EditText().trimmed();
    if (text == grdMx->TextMatrix(row, c)) {
        grdMx->SetEditText(text);
        return;
    }
    long id = -1;
    try {
        id = byBarcode ? GetSpIdBySpTm(text, m_kind.exactBarcode) : GetSpIdBySpNum(text);
    } catch (...) {
        reportDocFormFailure(QStringLiteral("grdMx_ValidateEdit"));
        cancel = true;
        return;
    }
    const bool moveOn = byBarcode || !keepsCell();
    if (id > 0) {
        InitRowById(id, row);
        grdMx->SetEditText(grdMx->TextMatrix(row, c));
        if (moveOn) MoveToNextFocusCol(*grdMx);
        return;
    }
    cancel = true;
    if (id == -2) {
        long chosen = 0;
        if (RunSpPicker(byBarcode ? QStringLiteral("frmpop_FindSpByTm") : QStringLiteral("frmpop_FindSpByNum"), grdMx, text, chosen)) {
            InitRowById(chosen, row);
            if (moveOn) MoveToNextFocusCol(*grdMx);
        }
        return;
    }
    docFormTell((byBarcode ? QStringLiteral("找不到条码为“") : QStringLiteral("找不到自编号为“")) + text +
         QStringLiteral("”的商品，请检查后重试。"));
}

void DocNewForm::grdMx_ValidateEdit(int row, int c, bool& cancel)
{
    const QString k = grdMx->ColKey(c);
    const QString text = grdMx->EditText().trimmed();
    if (k.compare(QStringLiteral("SpTm"), Qt::CaseInsensitive) == 0) return lookupTyped(row, c, true, cancel);
    if (k.compare(QStringLiteral("SpNum"), Qt::CaseInsensitive) == 0) return lookupTyped(row, c, false, cancel);
    // The quantity, price or cost as typed, with the line's other two and the other
    // lines' totals, must stay in the range the totals hold.
    const auto inRange = [&](double v) {
        const auto at = [&](const QString& kk) { return kk.compare(k, Qt::CaseInsensitive) == 0 ? v : grdMx->ValueMatrix(row, col(kk)); };
        double je = 0, cb = 0;
        for (int r = FirstLineRow(); r < BlankRow(); ++r)
            if (r != row) {
                je += grdMx->ValueMatrix(r, col(key("Je")));
                if (m_kind.KeepsCost()) cb += grdMx->ValueMatrix(r, col(key("Cb")));
            }
        if (LineInRange(at(key("Sl")), at(key(m_kind.linePriceField)), m_kind.KeepsCost() ? at(key("Cbj")) : 0, je, cb)) return true;
        cancel = true;
        docFormTell(kAmountRangeFault);
        return false;
    };
    if (k.compare(key("Sl"), Qt::CaseInsensitive) == 0) {
        const double v = conv::Val(text);
        if (v > 0) {
            if (inRange(v)) grdMx->SetEditText(conv::NumText(v));
        } else {
            cancel = true;
            docFormTell(kDocFormSlError);
        }
        return;
    }
    if (k.compare(key(m_kind.linePriceField), Qt::CaseInsensitive) == 0 || isCostCol(k)) {
        if (inRange(conv::Val(text))) grdMx->SetEditText(conv::NumText(conv::Val(text)));
        return;
    }
    if (grdMx->ColIndent(c) != colclass::kInput) {
        cancel = true;  // the button columns take no typing
        return;
    }
    grdMx->SetEditText(text);
}

void DocNewForm::grdMx_AfterEdit(int row, int c)
{
    const QString k = grdMx->ColKey(c);
    const bool isSl = k.compare(key("Sl"), Qt::CaseInsensitive) == 0;
    const bool isPrice = k.compare(key(m_kind.linePriceField), Qt::CaseInsensitive) == 0 || isCostCol(k);
    if (!isSl && !isPrice) {
        grdMx->setFocus();
        return;
    }
    if (isSl) {
        if (IsLineRow(row)) {
            try {
                setPackageTexts(row, long(grdMx->ValueMatrix(row, col(QStringLiteral("SpId")))), grdMx->ValueMatrix(row, c));
            } catch (...) {
                reportDocFormFailure(QStringLiteral("grdMx_AfterEdit"));
            }
        } else {
            for (const char* p : {"Package", "PackageNote", "PackageLeftNote", "PackageRightNote"}) setCell(row, key(p), QString());
        }
    }
    RecalcLineAmount(row);
    RecalcLineTotals();
    RecalcGrandTotal();
    if (IsLineRow(row)) LineChanged(row);
    MoveToNextFocusCol(*grdMx);
    grdMx->setFocus();
}

void DocNewForm::fillFromPicker(int row, long spId, bool moveOn)
{
    InitRowById(spId, row);
    if (moveOn) MoveToNextFocusCol(*grdMx);
}

bool DocNewForm::keepsCell() const { return m_mode == DocFormMode::Edit && m_row.quirks.editPickersKeepCell; }

void DocNewForm::grdMx_CellButtonClick(int row, int c)
{
    const QString k = grdMx->ColKey(c);
    auto is = [&](const QString& name) { return k.compare(name, Qt::CaseInsensitive) == 0; };
    const bool line = IsLineRow(row);
    const long spId = line ? long(grdMx->ValueMatrix(row, col(QStringLiteral("SpId")))) : 0;
    const QString form = objectName();
    if (is(QStringLiteral("SpCode"))) {
        long chosen = spId;
        if (RunFindSpByCode(grdMx, chosen, m_mode == DocFormMode::New)) fillFromPicker(row, chosen, !keepsCell());
    } else if (is(QStringLiteral("SpTm")) || is(QStringLiteral("SpNum")) || is(QStringLiteral("SpName"))) {
        const QString picker = QStringLiteral("frmpop_FindSpBy") + (is(QStringLiteral("SpTm"))    ? QStringLiteral("Tm")
                                                                   : is(QStringLiteral("SpNum")) ? QStringLiteral("Num")
                                                                                                  : QStringLiteral("Name"));
        long chosen = 0;
        // Only the barcode picker moves on wherever the cell stays put.
        if (RunSpPicker(picker, grdMx, line ? grdMx->TextMatrix(row, c) : QString(), chosen))
            fillFromPicker(row, chosen, is(QStringLiteral("SpTm")) || !keepsCell());
    } else if (!line) {
        // The price, quantity and view buttons serve lines only.
    } else if (is(key(m_kind.linePriceField))) {
        double price = 0;
        const bool kh = m_kind.partner == DocPartner::Customer;
        if (RunPriceSelecter(grdMx, spId, kh ? PartnerId() : -1, kh ? -1 : PartnerId(), form, price)) {
            setCell(row, key(m_kind.linePriceField), conv::NumText(price));
            RecalcLineAmount(row);
            RecalcLineTotals();
            RecalcGrandTotal();
            LineChanged(row);
            MoveToNextFocusCol(*grdMx);
        }
    } else if (is(key("Sl"))) {
        SlCalcLine l;
        l.lngSpId = spId;
        l.dblSl = grdMx->ValueMatrix(row, c);
        l.strUnit = cell(row, QStringLiteral("SpJldw"));
        l.strPackage = cell(row, key("Package"));
        // A stored line may hold a package since hidden: the Edit form offers them all.
        l.blnOnlyVisible = m_mode == DocFormMode::New;
        if (RunSlCalc(grdMx, l)) {
            if (!(l.dblSl > 0)) {
                docFormTell(kDocFormSlError);
            } else {
                setCell(row, key("Sl"), conv::NumText(l.dblSl));
                setCell(row, key("Package"), l.strPackage);
                setCell(row, key("PackageNote"), l.strPackageNote);
                setCell(row, key("PackageLeftNote"), l.strPackageLeftNote);
                setCell(row, key("PackageRightNote"), l.strPackageRightNote);
                RecalcLineAmount(row);
                RecalcLineTotals();
                RecalcGrandTotal();
                LineChanged(row);
                if (!keepsCell()) MoveToNextFocusCol(*grdMx);
            }
        }
    } else if (is(QStringLiteral("Kc"))) {
        ShowSpKc(grdMx, spId, form);
        MoveToNextFocusCol(*grdMx);
    } else if (is(QStringLiteral("XsddWillOut")) || is(QStringLiteral("CgddWillIn"))) {
        // The open-order lists come with the order windows; until then they say so.
        FormIsAvailable(is(QStringLiteral("CgddWillIn")) ? QStringLiteral("frmpop_CgddWillIn") : QStringLiteral("frmpop_XsddWillOut"));
    } else if (is(QStringLiteral("SpPicture"))) {
        ShowSpPicList(spId, false, grdMx);
        MoveToNextFocusCol(*grdMx);
    }
    grdMx->setFocus();
}

void DocNewForm::grdMx_AfterSort()
{
    RestoreBlankRowAfterSort(*grdMx, key("Sl"), m_row.lines.addBlankRow);
}

// ---------------------------------------------------------------- header

void DocNewForm::CheckNum()
{
    const QString num = txtNum->Text().trimmed();
    const QString numCol = QString::fromLatin1(m_kind.headStem) + QStringLiteral("Num");
    // The stored document's own number never counts as taken.
    const bool taken = !num.isEmpty() && (m_mode == DocFormMode::Edit
                                              ? ValueIsExistInMainDB4Edit(m_kind.HeadTable(), numCol, num,
                                                                          QString::fromLatin1(m_kind.headStem) + QStringLiteral("Id"), mdblId)
                                              : ValueIsExistInMainDB(m_kind.HeadTable(), numCol, num));
    txtNum->SetBackColor(taken ? QColor(255, 0, 0) : QColor(255, 255, 255));
    txtNum->setToolTip(taken ? QStringLiteral("“单号”已经被占用；") : QString());
}

void DocNewForm::btnRefreshNum_Click()
{
    txtNum->SetText(GetNewBillNum(m_kind.Code()));
    CheckNum();
}

void DocNewForm::btnFindPartner_Click()
{
    ComboBox* cbo = Combo(m_partnerCombo.toLatin1().constData());
    const long id = PartnerId();
    const QString typed = id < 0 ? cbo->currentText() : QString();
    long chosen = -1;
    bool ok = false;
    if (m_kind.partner == DocPartner::Customer)
        ok = RunModalPopup<KhPickerPopup>(
            QStringLiteral("frmpop_KhViewer"), [&](KhPickerPopup& p) { p.mlngKhId = id; p.mstrKhName = typed; },
            [&](KhPickerPopup& p) { chosen = p.mlngKhId; });
    else
        ok = RunModalPopup<GysPickerPopup>(
            QStringLiteral("frmpop_GysViewer"), [&](GysPickerPopup& p) { p.mlngGysId = id; p.mstrGysName = typed; },
            [&](GysPickerPopup& p) { chosen = p.mlngGysId; });
    if (ok) cbo->SetListIndex(GetCboIndexByItemData(*cbo, int(chosen)));
}

bool DocNewForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers shift = k->modifiers() & ~Qt::KeypadModifier;
        if (m_row.counter && enter && (o == txtQtfy || o == txtSd || o == grdMx)) {
            if (o == grdMx) {
                // Ctrl alone with Enter; any other Enter is the grid's own.
                if (shift != Qt::ControlModifier) return QWidget::eventFilter(o, e);
                txtSd->setFocus();
            } else if (shift == Qt::NoModifier) {
                // Enter moves on without saving: the operator saves with the button.
                (o == txtQtfy ? static_cast<QWidget*>(txtSd) : static_cast<QWidget*>(btnSave))->setFocus();
            } else {
                return QWidget::eventFilter(o, e);
            }
            return true;
        }
        if (enter && PartnerId() < 0) btnFindPartner_Click();
    }
    return QWidget::eventFilter(o, e);  // the key goes on to the combo unchanged
}

void DocNewForm::btnEditBz_Click()
{
    if (TextBox* bz = TextBoxOf("txtBz")) EditBillBz(objectName(), txtNum->Text(), *bz);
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
    if (!CanUseFunctionOrTell(QString::fromLatin1(m_row.payRight))) return;
    if (!IsSaved() || !m_row.payNow) return;
    auto dlg = CreatePopup<DocPayNowDialog>(QString::fromLatin1(m_row.payForm));
    if (!dlg) return;
    ComboBox* partner = Combo(m_partnerCombo.toLatin1().constData());
    dlg->mdblDocId = mdblId;
    dlg->mstrDocNum = txtNum->Text();
    dlg->mdblYf = txtZje->Value();
    dlg->mlngPartnerId = PartnerId();
    dlg->mstrPartnerName = partner ? partner->currentText() : QString();
    ShowPopup(*dlg);
    // A document is paid at most once from its New form.
    if (dlg->mblnSaveSuccess) btnFk->setEnabled(false);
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
    if (ShowPopup(*dlg)) btnTj->setEnabled(false);
}

void DocNewForm::ToolClick(const QString& strTool)
{
    auto is = [&](const char* name) { return strTool.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    auto cbo = [&](const char* name) -> ComboBox* { return Combo(name); };
    if (is("tolAddGys") && cbo("cboGys")) AddGysToCbo(*cbo("cboGys"));
    else if (is("tolAddKh") && cbo("cboKh")) AddKhToCbo(*cbo("cboKh"));
    else if (is("tolAddSp")) AddSpByDialog();
    else if (is("tolAddCk") && cbo("cboCk")) AddCkToCbo(*cbo("cboCk"));
    else if (is("tolAddJsfs") && cbo("cboJsfs")) AddJsfsToCbo(*cbo("cboJsfs"));
    else if (is("tolAddYhfs") && cbo("cboYhfs")) AddYhfsToCbo(*cbo("cboYhfs"));
    else if (is("tolAddYwy") && cbo("cboYwy")) AddYwyToCbo(*cbo("cboYwy"));
    else if (is("tolEditGys") && cbo("cboGys")) EditGysOfCbo(*cbo("cboGys"));
    else if (is("tolEditKh") && cbo("cboKh")) EditKhOfCbo(*cbo("cboKh"));
    else if (is("tolEditSp")) EditSpOfGrdRow(*grdMx, QStringLiteral("请先在商品明细列表中选择要修改的商品。"));
    else if (is("tolEditCk") && cbo("cboCk")) EditCkOfCbo(*cbo("cboCk"), QStringLiteral("请先选择仓库。"));
    else if (is("tolEditJsfs") && cbo("cboJsfs")) EditJsfsOfCbo(*cbo("cboJsfs"));
    else if (is("tolEditYhfs") && cbo("cboYhfs")) EditYhfsOfCbo(*cbo("cboYhfs"));
    else if (is("tolEditYwy") && cbo("cboYwy")) EditYwyOfCbo(*cbo("cboYwy"));
    else if (is("tolQuickPriceViewer")) ShowPriceViewer();
    else if (is("tolSettingComboDef")) ShowComboDefSetting(objectName());
    else if (is("tolSettingOpAuto")) {
        // The settings dialog is the administration's: opened by its name.
        if (auto dlg = CreatePopup<QDialog>(QStringLiteral("frmsys_OperateSetting"))) {
            dlg->setParent(this, dlg->windowFlags());
            ShowModal(*dlg);
        }
    } else if (is("tolSettingNumFormat")) EditBillNumFormat(m_kind.CnName(), m_kind.Code(), *txtNum);
    else if (is("tolSettingAutoSort") && m_row.lines.autoSort && m_mode == DocFormMode::New)
        ShowAutoSortSetting(objectName(), *grdMx, mblnAutoSort, mstrSortColName, mstrSortOrder);
    else if (is("tolHelpHelp")) ShowHelpDoc(objectName());
    else if (is("tolQuickKhQs") && *m_row.partnerDebtForm) showPartnerDebt();
    else if (is("tolMxBtnShowLr") && m_row.KeepsCost()) {
        // Shown only to holders of the cost right, also when the tool is reached otherwise.
        if (IsLrShown() || CanUseFunctionOrTell(QString::fromLatin1(m_row.costRight))) SwitchShowLr();
    }
    else if (is("tolMxBtnMergeSl")) MergeSlOfSamePriceSp();
    else
        for (const DocOtherTool& t : m_row.lines.otherTools)
            if (is(t.tool)) openOtherTool(t);
}

void DocNewForm::openOtherTool(const DocOtherTool& t)
{
    // The order browsers and the stock lists push into this form like the goods
    // browser; they come with the order and stock lists.
    if (t.needsLine && !IsLineRow(grdMx->Row())) {
        docFormTell(QStringLiteral("请先在商品明细列表中选择一个商品。"));
        return;
    }
    const QString name = QString::fromLatin1(t.form);
    if (FormIsAvailable(name)) ShowPushBrowser(name, this, grdMx, {}, false);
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
    for (const DocHeaderField& f : m_row.header.fields) {
        const QString column = QString::fromLatin1(f.column);
        switch (f.kind) {
        case DocHeaderKind::Number: d.header.insert(column, txtNum->Text()); break;
        case DocHeaderKind::Combo: {
            const ComboBox* c = Combo(f.control);
            d.header.insert(column, qlonglong(c->ListIndex() >= 0 ? c->ItemData(c->ListIndex()) : -1));
            break;
        }
        case DocHeaderKind::Date: {
            // Stored to the second, and so compared with the opening date.
            QDateTime v = DateBox(f.control)->Value();
            v.setTime(QTime(v.time().hour(), v.time().minute(), v.time().second()));
            d.header.insert(column, v);
            break;
        }
        case DocHeaderKind::Text:
        case DocHeaderKind::Remark: d.header.insert(column, TextBoxOf(f.control)->Text()); break;
        }
    }
    d.header.insert(QStringLiteral("Jls"), qlonglong(txtJls->Value()));
    d.header.insert(QStringLiteral("Slh"), txtSlh->Value());
    d.header.insert(QStringLiteral("Jeh"), txtJeh->Value());
    d.header.insert(QStringLiteral("Qtfy"), txtQtfy->Value());
    d.header.insert(m_row.TotalColumn(), txtZje->Value());
    if (m_row.counter) {
        d.header.insert(QStringLiteral("Sd"), txtSd->Value());
        d.header.insert(QStringLiteral("Zl"), txtZl->Value());
    }
    if (m_kind.KeepsCost()) {
        d.header.insert(QStringLiteral("Cbhj"), txtCbhj->Value());
        d.header.insert(QStringLiteral("Lrhj"), txtLrhj->Value());
        d.header.insert(QStringLiteral("Zlr"), txtZlr->Value());
    }
    for (int r = FirstLineRow(); r < BlankRow(); ++r) {
        DocDraftLine l;
        for (int c = 0; c < grdMx->Cols(); ++c) l.cells.insert(grdMx->ColKey(c), grdMx->TextMatrix(r, c));
        l.rowState = int(conv::Val(l.Text(QStringLiteral("RowState"))));
        d.lines.push_back(std::move(l));
    }
    return d;
}

void DocNewForm::btnSave_Click()
{
    if (IsSaved()) return;
    if (m_mode == DocFormMode::Edit) return SaveEdited();
    DocDraft d = Draft();
    const QDateTime opening = OpeningDate();
    const QStringList faults = GatherDocFaults(m_row, d, opening);
    if (!faults.isEmpty()) return ShowRefusal(DocFaultsRefusal(faults));
    bool post = true;
    if (DocDatedBeforeOpening(d, opening)) {
        if (MsgBox(QString::fromUtf8(m_row.header.faults.beforeOpeningQuestion), vb::vbYesNo | vb::vbInformation, kDocFormTitle) != vb::vbYes) return;
        post = false;
    }
    if (m_row.lines.autoSort && mblnAutoSort) {
        // The lines are stored in the sorted order; the blank row goes back to the foot
        // and the current row number stays.
        const int current = grdMx->Row();
        SortGrdByColKey(*grdMx, mstrSortColName, mstrSortOrder);
        RestoreBlankRowAfterSort(*grdMx, key("Sl"), m_row.lines.addBlankRow);
        if (current >= 0 && current < grdMx->Rows()) grdMx->SetRow(current);
        d = Draft();
    }
    const DocSaveOutcome out = SaveNewDocument(m_row, d, post);
    if (!out.saved) return ShowRefusal(out.refusal);
    mdblId = out.id;
    MsgBox(QStringLiteral("成功保存！"), vb::vbOKOnly | vb::vbInformation, kDocFormTitle);
    setSaved(true);
    if (m_row.counter) btnPrint->setFocus();
    AfterSave(out);
}
