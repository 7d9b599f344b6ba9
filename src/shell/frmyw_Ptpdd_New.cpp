/*
 * Builds the entry window of an ordinary stock-take in code and fits it to the frame's sub-window.
 * The constructor stacks three parts in one vertical layout: the header fields, the goods grid
 * with its buttons and totals, and a bottom bar with the title and document buttons. Only the exit
 * button is connected to a handler here. Once the window is first shown inside an MDI sub-window,
 * showEvent changes that sub-window's frame and maximises it, and btnExit_Click later closes the
 * same sub-window.
 */
#include "frmyw_Ptpdd_New.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Read nowhere in this file: the constant exists so that its initialiser runs during static
// initialisation, and the attribute silences the unused warning.
[[maybe_unused]] const bool kPtpddNewRegistered = TVRN_REGISTER_FORM(frmyw_Ptpdd_New);

// The object name is what findChild and style sheets go by, so it is set apart from the visible
// caption. The parent owns the button.
QPushButton* ptpddButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The buddy makes the caption's & letter work: Alt with that letter moves the focus to the buddy.
// Null suits a caption without a mnemonic, such as the operator's.
QLabel* ptpddLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}
} // namespace

frmyw_Ptpdd_New::frmyw_Ptpdd_New(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmyw_Ptpdd_New"));
    setWindowTitle(QStringLiteral("新增《普通盘点单》"));
    auto* root = new QVBoxLayout(this);

    // Header: warehouse and number; salesman and operator; date; remark.
    auto* picTop = new QFrame(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    picTop->setFrameStyle(QFrame::StyledPanel);
    auto* top = new QGridLayout(picTop);
    // Qt's default Tab order follows the order of creation, not the cells of the grid, so moving
    // these lines changes how the keyboard walks through the header.
    auto* cboCk = new ComboBox(picTop, QStringLiteral("cboCk"));
    auto* txtNum = new TextBox(picTop, QStringLiteral("txtNum"));
    // The operator's name is copied when the window is made; a later change of the global does not
    // reach this label.
    auto* lblCzy = new QLabel(pstrCurrentCzyName, picTop);
    lblCzy->setObjectName(QStringLiteral("lblCzy"));
    lblCzy->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* cboYwy = new ComboBox(picTop, QStringLiteral("cboYwy"));
    auto* dtpDate = new DatePicker(picTop, QStringLiteral("dtpDate"));
    dtpDate->SetValue(QDateTime::currentDateTime());
    auto* txtBz = new TextBox(picTop, QStringLiteral("txtBz"));
    auto* btnEditBz = new QToolButton(picTop);
    btnEditBz->setObjectName(QStringLiteral("btnEditBz"));
    btnEditBz->setText(QStringLiteral("…"));
    btnEditBz->setToolTip(QStringLiteral("备注编辑器"));
    top->addWidget(ptpddLabel(picTop, QStringLiteral("仓库(&G)"), cboCk), 0, 0);
    top->addWidget(cboCk, 0, 1);
    top->addWidget(ptpddLabel(picTop, QStringLiteral("单号(&B)"), txtNum), 0, 2);
    top->addWidget(txtNum, 0, 3);
    top->addWidget(ptpddLabel(picTop, QStringLiteral("操作员"), nullptr), 1, 0);
    top->addWidget(lblCzy, 1, 1);
    top->addWidget(ptpddLabel(picTop, QStringLiteral("业务员(&5)"), cboYwy), 1, 2);
    top->addWidget(cboYwy, 1, 3);
    top->addWidget(ptpddLabel(picTop, QStringLiteral("盘点日期(&R)"), dtpDate), 2, 0);
    top->addWidget(dtpDate, 2, 1);
    top->addWidget(ptpddLabel(picTop, QStringLiteral("备注(&4)"), txtBz), 3, 0);
    auto* bzRow = new QHBoxLayout;
    bzRow->addWidget(txtBz, 1);
    bzRow->addWidget(btnEditBz);
    // Row 3, from column 1, one row high and three columns wide: the remark and its button run
    // under both field columns.
    top->addLayout(bzRow, 3, 1, 1, 3);
    // Columns 1 and 3 hold the fields and share the spare width equally; the caption columns 0 and
    // 2 get none.
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    root->addWidget(picTop);

    // Lines: the goods grid with its buttons and the totals.
    auto* picMx = new QFrame(this);
    picMx->setFrameStyle(QFrame::StyledPanel);
    picMx->setObjectName(QStringLiteral("picMx"));
    auto* mx = new QVBoxLayout(picMx);
    auto* grdMx = new VSFlexGrid(picMx, QStringLiteral("grdMx"));
    grdMx->DefineColumns({{QStringLiteral("Xh"), QStringLiteral("序号"), 600},
                          {QStringLiteral("SpCode"), QStringLiteral("商品编号"), 1400},
                          {QStringLiteral("SpName"), QStringLiteral("商品名称"), 2400},
                          {QStringLiteral("SpGgxh"), QStringLiteral("规格型号"), 1400},
                          {QStringLiteral("Package"), QStringLiteral("单位"), 900},
                          {QStringLiteral("Zmsl"), QStringLiteral("账面数量"), 1200},
                          {QStringLiteral("Pdsl"), QStringLiteral("盘点数量"), 1200},
                          {QStringLiteral("Yksl"), QStringLiteral("盈亏数量"), 1200},
                          {QStringLiteral("Dj"), QStringLiteral("单价"), 1100},
                          {QStringLiteral("Zmje"), QStringLiteral("账面金额"), 1200},
                          {QStringLiteral("Pdje"), QStringLiteral("盘点金额"), 1200},
                          {QStringLiteral("Ykje"), QStringLiteral("盈亏金额"), 1200}});
    grdMx->SetRows(2);
    // No click or key opens a cell editor by itself; only an explicit call from code could.
    grdMx->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mx->addWidget(grdMx, 1);
    auto* mxButtons = new QHBoxLayout;
    mxButtons->addWidget(ptpddButton(picMx, "btnDel", QStringLiteral("删除(&D)")));
    mxButtons->addWidget(ptpddButton(picMx, "btnSpViewer", QStringLiteral("查找(&F)")));
    mxButtons->addWidget(ptpddButton(picMx, "btnSpList", QStringLiteral("货物明细列表(&L)")));
    mxButtons->addStretch(1);
    mx->addLayout(mxButtons);
    auto* totals = new QGridLayout;
    const std::pair<const char*, QString> sums[] = {{"txtJls", QStringLiteral("记录数")},        {"txtZmjeh", QStringLiteral("账面金额和")},
                                                    {"txtPdjeh", QStringLiteral("盘点金额和")},  {"txtYkjeh", QStringLiteral("盈亏金额和")},
                                                    {"txtZmslh", QStringLiteral("账面数量和")},  {"txtPdslh", QStringLiteral("盘点数量和")},
                                                    {"txtYkslh", QStringLiteral("盈亏数量和")}};
    int i = 0;
    for (const auto& [name, caption] : sums) {
        auto* box = new NumberBox(picMx, QString::fromLatin1(name));
        box->SetReadOnly(true);
        box->SetSpinButtons(false);
        // Four totals to a row, each taking two columns, caption then box. Index 3 gives row 0,
        // column 6; index 5 gives row 1, column (5 - 4) * 2 = 2, with its box in column 3.
        const int row = i < 4 ? 0 : 1, col = (i < 4 ? i : i - 4) * 2;
        totals->addWidget(new QLabel(caption, picMx), row, col);
        totals->addWidget(box, row, col + 1);
        ++i;
    }
    mx->addLayout(totals);
    // The stretch of 1 gives the lines part the window's spare height; the header and bottom bar
    // keep theirs.
    root->addWidget(picMx, 1);

    // Bottom bar: the title and the document buttons.
    auto* bottom = new QHBoxLayout;
    auto* lblTitle = new QLabel(QStringLiteral("新增《普通盘点单》"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f;
    // Tried in order: the first family installed on the machine is used, so the title keeps a
    // brush or serif look where the earlier fonts are absent.
    f.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")});
    f.setPointSize(16);
    f.setBold(true);
    lblTitle->setFont(f);
    bottom->addWidget(lblTitle);
    bottom->addStretch(1);
    QPushButton* btnExit = nullptr;
    // The first entry spells out the pair type because bare braces give the compiler nothing to
    // deduce from; the entries after it take that type.
    for (const auto& [name, caption] : {std::pair<const char*, QString>{"btnSave", QStringLiteral("保存(&S)")},
                                        {"btnNext", QStringLiteral("下一单(&N)")},
                                        {"btnExit", QStringLiteral("退出(&U)")},
                                        {"btnPrint", QStringLiteral("打印(&P)")},
                                        {"btnPreview", QStringLiteral("预览(&V)")}}) {
        QPushButton* b = ptpddButton(this, name, caption);
        bottom->addWidget(b);
        // qstrcmp compares the characters, not the pointers. The name must match the table entry
        // exactly: otherwise btnExit stays null and the connect below has no sender.
        if (qstrcmp(name, "btnExit") == 0) btnExit = b;
    }
    root->addLayout(bottom);
    // Without a close box the exit button is the way out.
    connect(btnExit, &QPushButton::clicked, this, &frmyw_Ptpdd_New::btnExit_Click);
}

// Inside the frame the parent is the sub-window, and closing that takes the form with it; its
// close also asks the form, which can refuse. With another parent or none, the form closes itself.
void frmyw_Ptpdd_New::btnExit_Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// The sub-window is not yet the parent while the constructor runs, so the framing waits for a
// show. It happens once: later shows return early and leave a size the user has chosen. A show
// outside a sub-window does not use up that one time.
void frmyw_Ptpdd_New::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || m_framed) return;
    // Set before the sub-window is touched, because showing it maximised can bring another show
    // event here, which must find the work already done.
    m_framed = true;
    // Maximised in the frame, with title and size buttons but no close box.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    sub->showMaximized();
}
