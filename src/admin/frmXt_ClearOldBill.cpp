/*
 * Dialog that deletes the documents from before the current opening date, after a note, a check
 * and a question. The Go button starts a run: CheckBeforeClear looks for documents that forbid it,
 * the user confirms, and DeleteOldBills does the work, with the rules themselves in the opening
 * namespace. Both phases report through stepProgress. The flag m_working is up during a run and
 * blocks a second start and the ways of closing the window.
 */
#include "frmXt_ClearOldBill.h"

#include "data/globals.h"
#include "forms/dialogkit.h"
#include "forms/modal.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "rules/opening.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Registration happens while the static variables are initialised; the constructor names the
// variable so that it counts as used.
const bool kClearOldBillRegistered = TVRN_REGISTER_FORM(frmXt_ClearOldBill);
const QString kClearProgress = QStringLiteral("处理进度：");
} // namespace

QString frmXt_ClearOldBill::NoteText()
{
    QStringList names;
    // The kinds named in the note come from the opening rules, so a kind added there appears in
    // the text without a change here.
    for (const opening::OldBillKind& k : opening::OldBillKinds()) names << QStringLiteral("“") + k.name + QStringLiteral("”");
    return QStringLiteral(
               "一、为什么要清理旧帐：系统使用时间长了以后，数据库中会积累大量的单据，使数据库越来越大，"
               "检索和统计越来越慢。这些旧单据可以通过一个简单的结转过程清理掉，本窗口就是这个过程的最后一步。\n\n"
               "二、清理旧帐的过程：1、把现在设为期初（通过“系统维护->设置期初->将现在设为期初”），"
               "使所有的单据都成为旧单据，同时把现在的库存作为起始库存；2、备份数据库，因为在期初之前没有完全结算的单据，"
               "以后需要到这个备份中查询；3、执行本清理。\n\n"
               "三、清理的结果：1、最后一期之前的各期期初的库存表和资产表都会被删除，只保留最后一期；"
               "2、最后期初日期之前的所有业务单据都会被删除，包括：") +
           names.join(QStringLiteral("、")) +
           QStringLiteral(
               "。\n\n"
               "四、清理的后果：1、各种单据的编号会从头开始，可能出现编号重复的单据，建议把单据编号规则设为“日期加当日流水号”；"
               "2、最后期初之前尚未结算的金额，以后需要以“其他收支单”的形式录入，使现金数据得以延续。");
}

frmXt_ClearOldBill::frmXt_ClearOldBill(QWidget* parent) : QDialog(parent)
{
    (void)kClearOldBillRegistered;
    setObjectName(QStringLiteral("frmXt_ClearOldBill"));
    setWindowTitle(QStringLiteral("清理旧帐"));
    MakeFixedDialog(this);
    auto* v = new QVBoxLayout(this);

    rtbNote = AddNoteHead(*v, this, QStringLiteral("《清理旧帐》"), QStringLiteral("重要说明，请务必认真阅读："), 580, 340);
    rtbNote->setPlainText(NoteText());

    auto* progressRow = new QHBoxLayout;
    lblProgress = new QLabel(kClearProgress, this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    progressRow->addWidget(lblProgress);
    pgbJindu = new QProgressBar(this);
    pgbJindu->setObjectName(QStringLiteral("pgbJindu"));
    // A starting range; CheckBeforeClear and DeleteOldBills each set their own before counting.
    pgbJindu->setRange(0, 22);
    pgbJindu->setValue(0);
    progressRow->addWidget(pgbJindu, 1);
    v->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnGo = new QPushButton(QStringLiteral("执行清理&S"), this);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    // In a dialog Qt makes push buttons react to Enter by default. Switched off here, so Enter
    // does not start the deletion.
    btnGo->setAutoDefault(false);
    btnExit = new QPushButton(QStringLiteral("取消&U"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);
    buttons->addWidget(btnGo);
    buttons->addWidget(btnExit);
    v->addLayout(buttons);

    connect(btnGo, &QPushButton::clicked, this, &frmXt_ClearOldBill::btnGo_Click);
    connect(btnExit, &QPushButton::clicked, this, &frmXt_ClearOldBill::btnExit_Click);
}

// Handed to the opening routines as their progress callback. Calls beyond the maximum leave the
// bar full.
void frmXt_ClearOldBill::stepProgress()
{
    // Painted at once, without the event loop: nothing reaches the window meanwhile.
    if (pgbJindu->value() < pgbJindu->maximum()) pgbJindu->setValue(pgbJindu->value() + 1);
    pgbJindu->repaint();
}

// Returns the window to its idle state after a refusal, a failed check or a No, so the user can
// try again. The bar's range is left alone, since the next check sets it.
void frmXt_ClearOldBill::setReady()
{
    m_working = false;
    btnGo->setEnabled(true);
    btnExit->setEnabled(true);
    lblProgress->setText(kClearProgress);
    pgbJindu->setValue(0);
}

void frmXt_ClearOldBill::btnGo_Click()
{
    if (m_working) return;
    // Raised before the check and the question, so the window cannot be closed or started again
    // while either is under way.
    m_working = true;
    btnGo->setEnabled(false);
    btnExit->setEnabled(false);
    if (!CheckBeforeClear()) return setReady();
    if (MsgBox(QStringLiteral("你点击了“执行清理”按钮，请问你是否已经认真阅读“重要说明”中的内容，并且确认要进行旧账删除？"),
               vb::vbYesNo | vb::vbDefaultButton2 | vb::vbInformation, QStringLiteral("请确认")) != vb::vbYes)
        return setReady();
    // Tells two failures apart. A refusal keeps the window open for another try; any other failure
    // has had its message, if there was one, and falls through to close the window.
    bool refused = false;
    if (DeleteOldBills(&refused))
        MsgBox(QStringLiteral("已经成功删除旧账，当前窗口将自动关闭。"), vb::vbOKOnly, QStringLiteral("提示信息"));
    // A document saved after the check refuses the clean-up as the check does.
    else if (refused) return setReady();
    // Dropped before the window closes, because closeEvent and btnExit_Click turn closing away
    // while it is set.
    m_working = false;
    accept();
}

// True means that no kind of document was counted after the opening date. Otherwise the counts are
// put into the refusal text and the run stops.
bool frmXt_ClearOldBill::CheckBeforeClear()
{
    lblProgress->setText(QStringLiteral("处理进度：（正在进行清理前检查......）"));
    pgbJindu->setRange(0, 22);
    pgbJindu->setValue(0);
    // The work below runs in this thread without returning to the event loop, so the new text must
    // be painted now to be seen.
    lblProgress->repaint();
    std::vector<opening::OldBillCount> counts;
    try {
        counts = opening::CountBillsAfter(pdatSzqcDate, [this] { stepProgress(); });
    } catch (...) {
        Err().Clear();  // reported by the data access; an unfinished check lets nothing run
        return false;
    }
    if (counts.empty()) return true;
    MsgBox(opening::OldBillRefusalText(counts), vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
    return false;
}

// Writes to refused when the clean-up did not go through and leaves it untouched on success, so
// the caller must start it at false.
bool frmXt_ClearOldBill::DeleteOldBills(bool* refused)
{
    lblProgress->setText(QStringLiteral("处理进度：（正在删除旧账......）"));
    pgbJindu->setRange(0, 23);
    pgbJindu->setValue(0);
    lblProgress->repaint();
    QString message;
    // Uses the same opening date as the check, and the outcome can still be a refusal.
    const opening::ClearOutcome outcome = opening::ClearOldBills(pdatSzqcDate, [this] { stepProgress(); }, &message);
    if (outcome == opening::ClearOutcome::Cleared) return true;
    *refused = outcome == opening::ClearOutcome::Refused;
    if (!message.isEmpty()) MsgBox(message, vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
    return false;
}

void frmXt_ClearOldBill::btnExit_Click()
{
    if (m_working) return;
    // The base class is named on purpose: the reject of this class calls btnExit_Click, and a
    // plain call would recurse without end.
    QDialog::reject();
}

// Escape arrives here in a Qt dialog, so it obeys the same m_working test as the cancel button.
void frmXt_ClearOldBill::reject() { btnExit_Click(); }

void frmXt_ClearOldBill::closeEvent(QCloseEvent* event)
{
    // The title bar's close button is ignored during a run. When idle, QDialog::closeEvent calls
    // reject, which leads back to btnExit_Click.
    if (m_working) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
