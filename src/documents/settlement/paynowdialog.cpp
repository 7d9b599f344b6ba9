/*
 * Settles one document on the spot, in a two-page dialog that takes the amount paid now and stores
 * a settlement for it. The document's pay-now row supplies labels and names the settlement kind,
 * which decides between receiving and paying. The constructor builds the controls and ends in
 * ReadyForNew, which clears the state; Init then shows the document's number, partner and amount
 * due from the members, which must be set by then. btnSave_Click checks and stores a draft made
 * from the controls, after which setSaved locks the entry pages and opens printing. m_settlementId
 * and mblnSaveSuccess carry the result on to CheckNum, printing and the exit.
 */
#include "paynowdialog.h"
#include "forms/handlerguard.h"
#include "forms/formfocus.h"
#include "settlementkind.h"
#include "settlementsave.h"
#include "documents/engine/doclinegrid.h"
#include "documents/engine/docrefusal.h"
#include "documents/engine/docsave.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "grids/combos.h"
#include "grids/popupforms.h"
#include "grids/scannedfigure.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/registryfaults.h"
#include "platform/widgets.h"
#include "printing/billprint.h"
#include "rules/amountrange.h"
#include "rules/billnum.h"
#include "rules/textlimit.h"
#include "rules/codes.h"
#include "rules/mrzsz.h"
#include "rules/permissions.h"
#include "platform/shopclock.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace paynowdialog {
namespace {
const QString kPayNowTitle = QStringLiteral("提示信息");

QLabel* payNowValueLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(160);
    return l;
}

// A pay-now row naming a settlement kind none declares would leave its dialog without
// a kind to save: the program's start, the build's folder maker and every test program
// stop on it, naming the kind's row and the code.
[[maybe_unused]] const bool kPayNowKindsChecked = registryfaults::AddCheck(registryfaults::Cause::PayNow, [] {
    // The check is handed over as a function because this constant is initialised at program load,
    // when settlement kinds declared in other source files may not be registered yet. Form rows
    // without a pay-now row are skipped.
    QStringList faults;
    for (const DocFormRow* row : DocFormRows())
        if (row->payNow && !FindSettlementKind(QString::fromLatin1(row->payNow->settlementCode)))
            faults << QStringLiteral("the pay-now row of the document kind \"") + QString::fromLatin1(row->code) +
                          QStringLiteral("\" at ") + registryfaults::Place(row->where) + QStringLiteral(" names the settlement kind \"") + QString::fromLatin1(row->payNow->settlementCode) +
                          QStringLiteral("\", which no settlement row declares (DeclareSettlementKind, "
                                         "src/documents/<kind>/<kind>_row.cpp): name a declared settlement kind.");
    return faults;
});

// The settlement kind the dialog saves; every pay-now row's is declared (checked above
// before anything runs).
const SettlementKind& payNowKind(const DocPayNowRow& pay)
{
    // Q_ASSERT does nothing in a release build, so there the check above is what keeps this
    // pointer from being null.
    const SettlementKind* k = FindSettlementKind(QString::fromLatin1(pay.settlementCode));
    Q_ASSERT(k);
    return *k;
}
} // namespace
} // namespace paynowdialog
using namespace paynowdialog;

// The row must have a payNow, which is dereferenced at once. Each of m_pay, m_kind and
// m_settlement is made from the one before, and C++ initialises members in the order the class
// declares them, so that order must be kept there.
DocPayNowDialog::DocPayNowDialog(const DocFormRow& row, QWidget* parent)
    : DocPayNowPopup(parent), m_row(row), m_pay(*row.payNow), m_kind(payNowKind(m_pay)), m_settlement(m_kind.Kind())
{
    setObjectName(QString::fromLatin1(m_pay.form));
    m_caption = m_kind.Caption("新增");
    setWindowTitle(m_caption);
    auto* root = new QVBoxLayout(this);
    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    picTop = new QWidget(tabMain);
    picTop->setObjectName(QStringLiteral("picTop"));
    picMx = new QWidget(tabMain);
    picMx->setObjectName(QStringLiteral("picMx"));
    tabMain->addTab(picTop, QStringLiteral("相关信息(&4)"));
    // Chooses texts and object names only. The member for the amount due is txtYf either way, but
    // its object name is txtYs when money is received, which matters to whatever finds the box by
    // name.
    const bool received = SettlementPaysOf(m_settlement) == SettlementPays::Receive;
    tabMain->addTab(picMx, received ? QStringLiteral("结算收款(&5)") : QStringLiteral("结算付款(&5)"));

    auto* top = new QFormLayout(picTop);
    txtNum = new TextBox(picTop, QStringLiteral("txtNum"));
    txtNum->SetMaxLength(kIndexedTextMaxLength);
    btnRefreshNum = new QToolButton(picTop);
    btnRefreshNum->setObjectName(QStringLiteral("btnRefreshNum"));
    btnRefreshNum->setText(QStringLiteral("↻"));
    btnRefreshNum->setToolTip(QStringLiteral("自动获取单号"));
    auto* num = new QHBoxLayout;
    num->addWidget(txtNum, 1);
    num->addWidget(btnRefreshNum);
    top->addRow(QStringLiteral("单号(&B)"), num);
    dtpDate = new DatePicker(picTop, QStringLiteral("dtpDate"), true);
    top->addRow(QStringLiteral("日期(&R)"), dtpDate);
    cboZffs = new ComboBox(picTop, QStringLiteral("cboZffs"));
    top->addRow(QString::fromUtf8(m_pay.wayLabel), cboZffs);
    cboYwy = new ComboBox(picTop, QStringLiteral("cboYwy"));
    top->addRow(QString::fromUtf8(m_pay.ywyLabel), cboYwy);
    txtBz = new TextBox(picTop, QStringLiteral("txtBz"));
    btnEditBz = new QToolButton(picTop);
    btnEditBz->setObjectName(QStringLiteral("btnEditBz"));
    btnEditBz->setText(QStringLiteral("…"));
    btnEditBz->setToolTip(QStringLiteral("备注编辑器"));
    auto* bz = new QHBoxLayout;
    bz->addWidget(txtBz, 1);
    bz->addWidget(btnEditBz);
    top->addRow(QStringLiteral("备注(&3)"), bz);

    auto* mx = new QFormLayout(picMx);
    lblDocNum = payNowValueLabel(picMx, QStringLiteral("lbl") + row.Kind().Code() + QStringLiteral("Num"));
    lblPartner = payNowValueLabel(picMx, QStringLiteral("lbl") + m_kind.PartnerStem());
    lblCzy = payNowValueLabel(picMx, QStringLiteral("lblCzy"));
    mx->addRow(m_kind.Settled().CnName() + QStringLiteral("号"), lblDocNum);
    mx->addRow(m_kind.PartnerLabel(), lblPartner);
    mx->addRow(QStringLiteral("操作员"), lblCzy);
    txtYf = DocAmountBox(picMx, received ? QStringLiteral("txtYs") : QStringLiteral("txtYf"), true);
    txtXj = DocAmountBox(picMx, QStringLiteral("txtXj"), false);
    txtSq = DocAmountBox(picMx, QStringLiteral("txtSq"), true);
    mx->addRow(received ? QStringLiteral("应收(&Z)") : QStringLiteral("应付(&Z)"), txtYf);
    mx->addRow(QString::fromUtf8(m_pay.nowLabel), txtXj);
    // What is paid now feeds 尚欠 (and 找零 beside 收款); neither may leave the range.
    RefuseScansIn(*txtXj, QString::fromUtf8(m_pay.nowLabel), [this](double v) {
        // txtSk is read when a figure is checked, not when this is set up: the box is made further
        // down, and only with cashAndChange, hence the null test. With 100 due, 100 received and
        // 80 tried, both 100 - 80 = 20 owed and 100 - 80 = 20 change must be in range.
        return AmountInRange(RoundNum(txtYf->Value() - v)) && (!txtSk || AmountInRange(RoundNum(txtSk->Value() - v)));
    });
    mx->addRow(QString::fromUtf8(m_pay.owedLabel), txtSq);
    // These two boxes exist only in this case, so code outside the block tests them for null
    // before use.
    if (m_pay.cashAndChange) {
        txtSk = DocAmountBox(picMx, QStringLiteral("txtSk"), false);
        txtZl = DocAmountBox(picMx, QStringLiteral("txtZl"), true);
        mx->addRow(QStringLiteral("收款(&K)"), txtSk);
        RefuseScansIn(*txtSk, QStringLiteral("收款(&K)"), [this](double v) { return AmountInRange(RoundNum(v - txtXj->Value())); });
        mx->addRow(QStringLiteral("找零(&L)"), txtZl);
        connect(txtSk, &QDoubleSpinBox::valueChanged, this, [this] { CalcJs(); });
    }
    root->addWidget(tabMain, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // An auto-default button would be pressed by Enter in an entry box, and Enter after typing
        // the number could then save the settlement.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    btnSave = button("btnSave", "保存(&S)");
    btnPrint = button("btnPrint", "打印(&P)");
    btnPreview = button("btnPreview", "预览(&V)");
    btnExit = button("btnExit", "退出(&U)");
    root->addLayout(bar);
    connect(btnSave, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnSave_Click", [this] { btnSave_Click(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreview_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    connect(btnRefreshNum, &QToolButton::clicked, this, [this] { btnRefreshNum_Click(); });
    connect(btnEditBz, &QToolButton::clicked, this, [this] { btnEditBz_Click(); });
    // editingFinished comes on Enter as well as on loss of focus, but not when the program sets
    // the text.
    connect(txtNum, &QLineEdit::editingFinished, this, [this] { WhenConnectionFree(this, GetMainConn(), [this] { CheckNum(); }); });
    connect(txtXj, &QDoubleSpinBox::valueChanged, this, [this] { CalcJs(); });
    resize(460, 330);
    // Comes last because it fills and enables controls made throughout the constructor.
    ReadyForNew();
}

// Switches between two states: entry, with both pages and Save enabled, and saved, with only Print
// and Preview beside Exit.
void DocPayNowDialog::setSaved(bool saved)
{
    // Made before the first setEnabled, since Qt moves the focus away as soon as the widget
    // holding it is disabled.
    FocusAcrossLock focus(*this);
    btnSave->setEnabled(!saved);
    btnPrint->setEnabled(saved);
    btnPreview->setEnabled(saved);
    picTop->setEnabled(!saved);
    picMx->setEnabled(!saved);
    // Save has just been disabled, so the focus goes to Print, which was enabled above and can
    // take it.
    if (saved) focus.Keep(btnPrint);
}

// Brings the dialog back to entry: no stored id, no save of unknown outcome, a proposed number and
// the current time. The amounts are left to Init.
void DocPayNowDialog::ReadyForNew()
{
    mblnSaveSuccess = false;
    m_settlementId = 0;
    m_unknown.Forget();
    tabMain->setCurrentIndex(1);
    setSaved(false);
    // Pairs each combo with the key of its remembered choice. Both are filled before the loop,
    // because the lookup by item data needs the items in place.
    const std::pair<ComboBox*, QString> combos[] = {{cboZffs, m_kind.Remembered("Zffs")}, {cboYwy, m_kind.Remembered("Ywy")}};
    FillCboFromTable(*cboZffs, QStringLiteral("TZffs"), QStringLiteral("ZffsId"), QStringLiteral("ZffsName"), QStringLiteral("Order by ZffsName"));
    FillCboFromTable(*cboYwy, QStringLiteral("TYwy"), QStringLiteral("YwyId"), QStringLiteral("YwyName"), QStringLiteral("Order by YwyName"));
    for (const auto& [cbo, key] : combos) {
        const double remembered = GetMrzszIndex(key);
        // A negative remembered value means no choice, and the combo stays at -1, which
        // btnSave_Click refuses until the user picks an entry.
        cbo->SetListIndex(remembered < 0 ? -1 : GetCboIndexByItemData(*cbo, int(remembered)));
    }
    txtNum->SetText(ProposedPayNowNum(m_pay, plngPcNum));
    dtpDate->SetValue(ShopNow());
    lblCzy->setText(pstrCurrentCzyName);
    txtBz->SetText(QString());
}

// The amount paid, and the cash received where that box exists, start at the full amount due, so
// owed and change both open at 0.
void DocPayNowDialog::Init()
{
    setWindowTitle(m_caption + QStringLiteral("   ") + mstrDocNum);
    lblDocNum->setText(mstrDocNum);
    lblPartner->setText(mstrPartnerName);
    txtYf->SetValue(mdblYf);
    txtXj->SetValue(mdblYf);
    if (txtSk) txtSk->SetValue(mdblYf);
    // A spin box sends no valueChanged when the new value equals the old, as with an amount due of
    // 0 in a fresh dialog, so the results are worked out once without relying on the signal.
    CalcJs();
}

// With 100 due and 80 paid now, 20 stays owed; paying 120 gives -20. Rounding removes the binary
// remainder that subtracting two doubles can leave.
void DocPayNowDialog::RecalcSq() { txtSq->SetValue(RoundNum(txtYf->Value() - txtXj->Value())); }

void DocPayNowDialog::CalcJs()
{
    RecalcSq();
    // Change is counted against what is paid now, not against what is due: 100 received with 80
    // paid gives 20 back, even if 150 was due.
    if (txtSk && txtZl) txtZl->SetValue(RoundNum(txtSk->Value() - txtXj->Value()));
}

// Marks a number in use with a red box and a tool tip, and clears both otherwise. It blocks
// nothing: btnSave_Click looks the number up again before storing.
void DocPayNowDialog::CheckNum()
{
    // As the focus leaves the box: a failed read is logged, and the next command reports it.
    QuietReports quiet;
    GuardedHandler(*this, "CheckNum", [this] {
        const QString n = txtNum->Text().trimmed();
        // The column names are the settlement's head stem plus Num and Id. An empty number is
        // never looked up and counts as not taken; an id above 0 means this dialog has already
        // stored its settlement.
        const QString stem = QString::fromLatin1(m_settlement.headStem);
        // The settlement saved just now (its box takes the focus from the number) keeps
        // its own number.
        const bool taken = !n.isEmpty() && (m_settlementId > 0 ? ValueIsExistInMainDB4Edit(m_settlement.HeadTable(), stem + QStringLiteral("Num"), n,
                                                                                           stem + QStringLiteral("Id"), m_settlementId)
                                                               : ValueIsExistInMainDB(m_settlement.HeadTable(), stem + QStringLiteral("Num"), n));
        txtNum->SetBackColor(taken ? QColor(255, 0, 0) : QColor(255, 255, 255));
        txtNum->setToolTip(taken ? QStringLiteral("“单号”已经被占用；") : QString());
    });
}

void DocPayNowDialog::btnRefreshNum_Click()
{
    // Setting the text from code does not raise editingFinished, so the check has to be called by
    // hand; without it a red mark from the old number would stay.
    txtNum->SetText(GetNewBillNum(m_kind.Code()));
    CheckNum();
}

void DocPayNowDialog::btnEditBz_Click() { EditBillBz(objectName(), txtNum->Text(), *txtBz); }

// Reads the controls as they stand without checking them; a combo with nothing chosen gives the id
// -1. The amount is what is paid now, not the cash received: 100 received with 80 paid settles 80.
DocPayNowDraft DocPayNowDialog::draft() const
{
    DocPayNowDraft d;
    d.num = txtNum->Text();
    d.wayId = cboZffs->ListIndex() >= 0 ? cboZffs->ItemData(cboZffs->ListIndex()) : -1;
    d.ywyId = cboYwy->ListIndex() >= 0 ? cboYwy->ItemData(cboYwy->ListIndex()) : -1;
    const QDateTime v = dtpDate->Value();
    // Rebuilt from hour, minute and second to drop the milliseconds: 14:05:09.731 becomes
    // 14:05:09.
    d.date = QDateTime(v.date(), QTime(v.time().hour(), v.time().minute(), v.time().second()));
    d.bz = txtBz->Text();
    d.docId = mdblDocId;
    d.partnerId = mlngPartnerId;
    d.amount = txtXj->Value();
    return d;
}

// The order matters: a finished save ends it first, then typed figures are read, then an earlier
// save of unknown outcome is cleared up, and only after that are the fields checked and the
// settlement stored.
void DocPayNowDialog::btnSave_Click()
{
    if (mblnSaveSuccess) return;
    // Must come before draft(), which takes the amount from txtXj's value.
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    // A save of this dialog whose outcome stayed unknown may have stored it, under
    // whatever number it shows now: this very settlement must not be stored twice.
    if (m_unknown.Any()) {
        // The fingerprint comes from the same function as the one noted after the failed save, so
        // the two can be compared. A negative result stops here, a positive one is the id of the
        // settlement already stored and is taken over as a success, and 0 goes on to a normal
        // save.
        const double id = m_unknown.TakeStored(m_settlement, SettlementDraftFingerprint(OneLineSettlement(draft())), kPayNowTitle);
        if (id < 0) return;  // still unknown: told so
        if (id > 0) {
            m_settlementId = id;
            mblnSaveSuccess = true;
            setSaved(true);
            return;
        }
    }
    QStringList faults;
    if (txtNum->Text().trimmed().isEmpty()) faults << QStringLiteral("“单号”不能空；");
    if (const QString n = BillNumLengthFault(txtNum->Text()); !n.isEmpty()) faults << n;
    if (cboZffs->ListIndex() < 0) faults << QStringLiteral("请选择“支付方式”；");
    if (cboYwy->ListIndex() < 0) faults << QStringLiteral("请选择“业务员”；");
    // The database is asked only when the cheaper checks have passed, so a blank number is not
    // also looked up.
    if (faults.isEmpty() &&
        ValueIsExistInMainDB(m_settlement.HeadTable(), QString::fromLatin1(m_settlement.headStem) + QStringLiteral("Num"), txtNum->Text().trimmed()))
        faults << QStringLiteral("“单号”已经被占用；");
    if (!faults.isEmpty()) {
        // All the faults above concern fields of the first page, so it is brought to the front
        // before the box opens.
        tabMain->setCurrentIndex(0);
        MsgBox(DocFaultMessage(faults), vb::vbOKOnly | vb::vbCritical, kPayNowTitle);
        return;
    }
    const SettlementDraft d = OneLineSettlement(draft());
    const DocSaveOutcome out = SaveSettlement(m_settlement, d);
    if (!out.saved) {
        // Remembers the attempt so that the next click goes through the branch above instead of
        // storing again. After a refusal setSaved is not called, so the entries stay open for
        // another try.
        if (DocUnknownSaves::LeftUnknown(out)) m_unknown.Note(m_settlement, out, SettlementDraftFingerprint(d));
        return ShowRefusal(out.refusal);
    }
    // Id and flag are set before the box opens, because the box takes the focus from the number
    // and so can set off CheckNum. With the id still 0, the number just stored would be found in
    // the table and marked as taken.
    m_settlementId = out.id;
    mblnSaveSuccess = true;
    MsgBox(QStringLiteral("成功保存！"), vb::vbOKOnly | vb::vbInformation, kPayNowTitle);
    setSaved(true);
}

// The button is enabled only after a save, so m_settlementId holds a stored id here. The right is
// asked for at each click, and preview has its own.
void DocPayNowDialog::btnPrint_Click()
{
    if (!CanUseFunctionOrTell(m_kind.Right("Print"))) return;
    PrintBill(QString::fromLatin1(m_settlement.reportName), false, qint64(m_settlementId));
}

void DocPayNowDialog::btnPreview_Click()
{
    if (!CanUseFunctionOrTell(m_kind.Right("Preview"))) return;
    // The same bill as in btnPrint_Click; true in the second place asks for the preview instead of
    // the printout.
    PrintBill(QString::fromLatin1(m_settlement.reportName), true, qint64(m_settlementId));
}

void DocPayNowDialog::btnExit_Click()
{
    // The caller reads mblnSaveSuccess; a saved settlement counts as confirmed.
    if (mblnSaveSuccess) Confirm();
    else reject();
}
