#include "masterentry.h"
#include "rules/textlimit.h"
#include <QRegularExpression>
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "data/serverloss.h"
#include "grids/combos.h"
#include "grids/scannedfigure.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "records/master_writers.h"
#include "rules/codes.h"
#include <algorithm>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace masterentry {

namespace {
const QString kEntryModule = QStringLiteral("mdlMasterEntry");
const QColor kEntryWindowBack(168, 152, 144);
const QColor kEntryPanelBack(217, 208, 200);
const QColor kEntryMarkRed(255, 0, 0);
const QColor kEntryMarkWhite(255, 255, 255);

// "lbl" + the box name without its three-letter prefix: txtNum -> lblNum.
QString entryLabelName(const QString& control) { return QStringLiteral("lbl") + control.mid(3); }

QString entryLine(const EntryField& f, EntryMode mode)
{
    return (mode == EntryMode::Edit && !f.emptyLineEdit.isEmpty()) ? f.emptyLineEdit : f.emptyLine;
}

void paintBack(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
} // namespace

// ---------------------------------------------------------------- without a window

bool EntryValueIsTaken(const EntryDef& def, EntryMode mode, const QString& column, const QString& value, long editId)
{
    if (mode == EntryMode::Edit) return ValueIsExistInMainDB4Edit(def.table, column, value, def.idColumn, double(editId));
    return ValueIsExistInMainDB(def.table, column, value);
}

namespace {
// The word of a box for its faults: its label without the required mark and the
// access key ("*编号(&B)" -> "编号").
QString fieldWord(const EntryField& f)
{
    QString w = f.label;
    w.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    w.remove(u'&').remove(u'*');
    return w.trimmed();
}
} // namespace

QStringList CheckEntryFaults(const EntryDef& def, EntryMode mode, const EntryValues& values, long editId,
                             const std::function<QStringList(int)>& extra)
{
    QStringList lines;
    for (const EntryField& f : def.fields) {
        const QString line = entryLine(f, mode);
        if (line.isEmpty() || f.kind == FieldKind::Number) continue;
        if (values.Text(f.control).trimmed().isEmpty()) lines << line;
    }
    // What a box takes is what a save stores, whoever made the values.
    for (const EntryField& f : def.fields)
        if (f.kind != FieldKind::Number)
            if (const QString l = TextLengthFault(fieldWord(f), values.Text(f.control), f.maxLength); !l.isEmpty()) lines << l;
    if (extra) lines << extra(0);
    if (!lines.isEmpty()) return lines;
    if (extra) lines << extra(1);
    for (const EntryField& f : def.fields) {
        if (f.duplicateLine.isEmpty() || f.column.isEmpty()) continue;
        if (EntryValueIsTaken(def, mode, f.column, values.Text(f.control), editId)) lines << f.duplicateLine;
    }
    return lines;
}

QString FaultText(const EntryDef& def, const QStringList& lines)
{
    QString text = def.faultHeader;
    for (const QString& l : lines) text += QStringLiteral("\r\n    ") + l;
    return text;
}

namespace {
// The word of a table's thing ("仓库"), as its update writer refuses an edit in it.
QString wordOfTable(const QString& table)
{
    const WriterDef* w = FindMasterWriter(table + QStringLiteral("_Update"));
    return w && !w->goneWord.isEmpty() ? w->goneWord : QStringLiteral("记录");
}

// A saved entry as its look-up after a lost COMMIT answer sees it: a new row by its
// id; an edit by its id and every text it wrote.
WriteLookUp entryLookUp(const EntryDef& def, const EntryValues& values, long editId, long id)
{
    WriteLookUp w;
    const QString word = wordOfTable(def.table);
    QString name;
    w.countSql = QStringLiteral("select count(*) from ") + def.table + QStringLiteral(" where ") + def.idColumn + QStringLiteral("=?");
    w.params = {qlonglong(id)};
    for (const EntryField& f : def.fields) {
        if (f.column.isEmpty() || f.kind != FieldKind::Text) continue;
        if (f.column.endsWith(QStringLiteral("Name"), Qt::CaseInsensitive)) name = values.Text(f.control);
        if (editId == 0) continue;
        w.countSql += QStringLiteral(" and ") + f.column + QStringLiteral("=?");
        w.params << values.Text(f.control);
    }
    w.what = name.isEmpty() ? QStringLiteral("该") + word : word + QStringLiteral("“") + name + QStringLiteral("”");
    w.done = editId == 0 ? QStringLiteral("保存") : QStringLiteral("修改");
    w.whereToLook = word + QStringLiteral("的列表");
    return w;
}
} // namespace

long SaveEntry(const EntryDef& def, const EntryValues& values, long editId, const std::function<void(long)>& extra)
{
    if (!def.write) throw VbError(errnum::kInvalidUse, QStringLiteral("没有为“") + def.table + QStringLiteral("”指定保存方法。"));
    MainTransaction t;
    if (!t.Active()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法开始事务。"));
    const long id = def.write(values, editId);
    if (id <= 0) throw VbError(errnum::kBadId, QStringLiteral("保存后没有得到有效的记录编号。"));
    if (extra) extra(id);
    CommitOutcomeWatch watch([&] { return entryLookUp(def, values, editId, id); });
    if (!t.Commit()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法提交事务。"));
    return id;
}

void ReportEntryFailure(const QString& strModule, const QString& strProc)
{
    try {
        throw;
    } catch (const VbError& e) {
        // The missing recordset of a query that the data routine has reported.
        if (e.Number() == errnum::kAlreadyReported || e.Number() == errnum::kObjectNotSet) return;
        CaptureCurrentError();
        ErrHandle(strModule, strProc, QString(), QString());
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(strModule, strProc, QString(), QString());
    }
}

// ---------------------------------------------------------------- the dialog

bool RecordGone(const QString& table, const QString& idColumn, long id)
{
    try {
        RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") +
                                                          idColumn + QStringLiteral("=?"),
                                                      {qlonglong(id)});
        if (!rs || rs->RecordCount() == 0) return false;
        rs->MoveFirst();
        return conv::ToLong(rs->Fields(0).Value()) == 0;
    } catch (...) {
        ReportEntryFailure(kEntryModule, QStringLiteral("rowGone"));
        return false;
    }
}

namespace {
// After a refused edit: whether the row is no longer stored.
bool rowGone(const EntryDef& def, long id) { return RecordGone(def.table, def.idColumn, id); }
} // namespace

EntryDialog::EntryDialog(EntryDef def, EntryMode mode, QWidget* parent)
    : MasterEntryPopup(parent), m_def(std::move(def)), m_mode(mode)
{
    blnIsCancel = true;
    build();
}

const EntryField* EntryDialog::field(const QString& control) const
{
    for (const EntryField& f : m_def.fields)
        if (f.control.compare(control, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

TextBox* EntryDialog::Box(const QString& control) const { return qobject_cast<TextBox*>(m_boxes.value(control.toLower())); }

NumberBox* EntryDialog::NumBox(const QString& control) const
{
    return qobject_cast<NumberBox*>(m_boxes.value(control.toLower()));
}

void EntryDialog::build()
{
    setWindowTitle(m_def.caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_def.closeBox) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
    paintBack(this, kEntryWindowBack);

    QFont labelFont(QStringLiteral("宋体"));
    labelFont.setPointSizeF(9.75);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_title = new QLabel(m_def.caption, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("楷体_GB2312"));
    titleFont.setBold(true);
    titleFont.setPointSize(14);
    m_title->setFont(titleFont);
    top->addWidget(m_title);
    top->addStretch();
    m_btnSave = new QPushButton(m_def.saveCaption, this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnExit = new QPushButton(m_def.exitCaption, this);
    m_btnExit->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton* b : {m_btnSave, m_btnExit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        paintBack(b, kEntryPanelBack);
    }
    // With one box to fill there is nothing to move on to: Enter there saves.
    if (m_def.fields.size() == 1) m_btnSave->setDefault(true);
    connect(m_btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(m_btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnExit);
    if (m_def.buttonsAtTop) top->addLayout(buttons);
    outer->addLayout(top);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("fraPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    paintBack(panel, kEntryPanelBack);
    auto* grid = new QGridLayout(panel);
    int next = 0;
    for (const EntryField& f : m_def.fields) {
        const int row = f.row >= 0 ? f.row : next;
        next = row + 1;
        auto* lbl = new QLabel(f.label, panel);
        lbl->setObjectName(entryLabelName(f.control));
        lbl->setFont(labelFont);
        QWidget* box = nullptr;
        if (f.kind == FieldKind::Number) {
            auto* nb = new NumberBox(panel, f.control);
            nb->SetSpinButtons(false);
            nb->SetFormat(QStringLiteral("0.#########"));
            nb->SetMinValue(f.minValue);
            nb->SetMaxValue(f.maxValue);
            nb->SetValue(0);
            RefuseScansIn(*nb, f.label);
            box = nb;
        } else {
            auto* tb = new TextBox(panel, f.control);
            tb->SetMaxLength(f.maxLength);
            if (f.kind == FieldKind::Password) tb->SetPasswordChar(QStringLiteral("*"));
            tb->installEventFilter(this);
            box = tb;
        }
        box->setFont(labelFont);
        box->setMinimumWidth(m_def.boxWidthPixels);
        lbl->setBuddy(box);
        grid->addWidget(lbl, row, f.col * 2);
        grid->addWidget(box, row, f.col * 2 + 1, 1, f.colSpan * 2 - 1);
        m_boxes.insert(f.control.toLower(), box);
    }
    outer->addWidget(panel);
    m_extra = new QVBoxLayout;
    outer->addLayout(m_extra);
    if (!m_def.buttonsAtTop) {
        buttons->insertStretch(0);
        outer->addLayout(buttons);
    }

    // Tab order: as the definition says, else the boxes and then the two buttons.
    QStringList order = m_def.tabOrder;
    if (order.isEmpty()) {
        for (const EntryField& f : m_def.fields) order << f.control;
        order << QStringLiteral("btnSave") << QStringLiteral("btnExit");
    }
    QList<QWidget*> chain;
    for (const QString& name : order)
        if (auto* w = findChild<QWidget*>(name)) chain << w;
    for (int i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
    if (!chain.isEmpty()) chain.first()->setFocus();

    if (!m_def.clientTwips.isEmpty())
        resize(m_def.clientTwips.width() / 15, m_def.clientTwips.height() / 15);
}

void EntryDialog::showEvent(QShowEvent* event)
{
    MasterEntryPopup::showEvent(event);
    if (m_endWhenShown) {
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    if (m_positioned) return;
    m_positioned = true;
    const QStringList& order = m_def.tabOrder;
    QString first = order.isEmpty() ? (m_def.fields.empty() ? QString() : m_def.fields.front().control) : order.first();
    // A new entry starts in its first box to type into, even where the tab order
    // starts on a button: typing would otherwise go nowhere, and Enter would save.
    if (m_mode == EntryMode::New)
        for (const QString& name : order)
            if (std::any_of(m_def.fields.begin(), m_def.fields.end(), [&](const EntryField& f) { return f.control == name; })) {
                first = name;
                break;
            }
    if (auto* w = findChild<QWidget*>(first)) w->setFocus();
    if (m_def.centred) {
        if (QScreen* s = screen()) {
            const QRect r = s->availableGeometry();
            move(r.center() - QPoint(width() / 2, height() / 2));
        }
    }
}

void EntryDialog::Init()
{
    // A dialog whose reads failed (the row's, or a kind's own in InitExtra) would open
    // with empty boxes: it is not shown.
    const unsigned failedBefore = MainDbReadsFailed();
    if (m_mode == EntryMode::Edit) {
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + m_def.table + QStringLiteral(" where ") +
                                                 m_def.idColumn + QStringLiteral("=") + QString::number(mlngId));
        m_rowFound = rs && rs->RecordCount() > 0;
        if (m_rowFound) {
            rs->MoveFirst();
            for (const EntryField& f : m_def.fields) {
                if (f.column.isEmpty() || f.kind == FieldKind::Password || !rs->HasField(f.column)) continue;
                const QVariant v = rs->Fields(f.column).Value();
                if (f.kind == FieldKind::Number) {
                    if (NumberBox* nb = NumBox(f.control)) nb->SetValue(conv::ToDouble(v));
                } else if (TextBox* tb = Box(f.control)) {
                    tb->SetText(conv::ToText(v));
                }
            }
        } else if (rs && !m_def.missingRowText.isEmpty()) {
            MsgBox(m_def.missingRowText, vb::vbOKOnly + vb::vbInformation, QStringLiteral("提示信息"));
            m_btnSave->setEnabled(false);
            m_endWhenShown = true;
        } else {
            if (rs) MsgBox(QStringLiteral("要修改的记录已经不存在，可能已被删除。"), vb::vbOKOnly + vb::vbInformation,
                           QStringLiteral("提示信息"));
            m_btnSave->setEnabled(false);
        }
    }
    if (MainDbReadsFailed() != failedBefore) {
        NoteUnread();
        return;
    }
    InitExtra();
    if (MainDbReadsFailed() != failedBefore) NoteUnread();
}

EntryValues EntryDialog::Values() const
{
    EntryValues v;
    for (const EntryField& f : m_def.fields) {
        if (f.kind == FieldKind::Number) {
            if (NumberBox* nb = NumBox(f.control)) v.SetNumber(f.control, nb->Value());
        } else if (TextBox* tb = Box(f.control)) {
            // Passwords are trimmed by the hash itself (HashCzyPassword).
            v.SetText(f.control, f.kind == FieldKind::Password ? tb->Text() : tb->Text().trimmed());
        }
    }
    ExtraValues(v);
    return v;
}

void EntryDialog::btnSave_Click()
{
    if (m_saving || !m_rowFound) return;
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    // The checks, the write and what a failed save reads after it are one operation: a
    // server lost on the way is told once.
    MainDbOperation operation;
    m_rowGoneAtSave = false;
    const EntryValues values = Values();
    QStringList lines;
    try {
        lines = CheckEntryFaults(m_def, m_mode, values, mlngId, [&](int stage) { return ExtraFaults(values, stage); });
    } catch (...) {
        ReportEntryFailure(kEntryModule, QStringLiteral("CheckEntryFaults"));
        return;  // the dialog stays open with what was typed
    }
    if (!lines.isEmpty()) {
        MsgBox(FaultText(m_def, lines), vb::vbOKOnly, m_def.faultTitle);
        return;
    }
    if (m_def.collectOnly) {
        AfterSave(values);
        Confirm();
        return;
    }
    // While the rows are written nothing else may start a save or leave the dialog.
    m_saving = true;
    m_btnSave->setEnabled(false);
    m_btnExit->setEnabled(false);
    long id = 0;
    bool saved = false;
    try {
        id = SaveEntry(m_def, values, m_mode == EntryMode::Edit ? mlngId : 0, [this](long rowId) { SaveExtra(rowId); });
        saved = true;
    } catch (...) {
        ReportEntryFailure(kEntryModule, m_def.table + (m_mode == EntryMode::Edit ? QStringLiteral("_Update")
                                                                                   : QStringLiteral("_Addnew")));
    }
    m_saving = false;
    m_btnSave->setEnabled(true);
    m_btnExit->setEnabled(true);
    if (!saved) {
        blnIsCancel = true;
        if (m_mode == EntryMode::Edit) m_rowGoneAtSave = rowGone(m_def, mlngId);
        SaveFailed();
        return;
    }
    mlngId = id;
    AfterSave(values);
    // The open document forms offer the new record in their combos of its table.
    if (m_mode == EntryMode::New) TellMasterRecordAdded(m_def.table, mlngId, mstrName);
    Confirm();
}

void EntryDialog::AfterSave(const EntryValues& values)
{
    // The members every master dialog offers; a kind with other members adds its own.
    for (const EntryField& f : m_def.fields) {
        if (f.column.endsWith(QStringLiteral("Num"), Qt::CaseInsensitive)) mstrNum = values.Text(f.control);
        else if (f.column.endsWith(QStringLiteral("Name"), Qt::CaseInsensitive)) mstrName = values.Text(f.control);
        else if (f.column.endsWith(QStringLiteral("Bz"), Qt::CaseInsensitive)) mstrBz = values.Text(f.control);
    }
}

void EntryDialog::btnExit_Click()
{
    if (m_saving) return;
    blnIsCancel = true;
    MasterEntryPopup::reject();
}

void EntryDialog::reject()
{
    // The close box (where a kind has one) counts as 退出; nothing leaves while saving.
    if (m_saving) return;
    blnIsCancel = true;
    MasterEntryPopup::reject();
}

void EntryDialog::keyPressEvent(QKeyEvent* event)
{
    // Neither button is the cancel button: Esc does nothing.  Enter saves a dialog of
    // one box (its save button is then the default) and does nothing in the others.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_btnSave->isDefault()) {
        if (m_btnSave->isEnabled()) m_btnSave->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape || enter) {
        event->accept();
        return;
    }
    MasterEntryPopup::keyPressEvent(event);
}

void EntryDialog::FieldLeave(const QString& control)
{
    const EntryField* f = field(control);
    TextBox* tb = Box(control);
    if (!f || !tb || f->leaveTip.isEmpty()) return;
    // An edit whose row could not be read saves nothing: no mark to give.
    if (m_mode == EntryMode::Edit && !m_rowFound) return;
    const QString text = tb->Text().trimmed();
    bool taken = false;
    if (!text.isEmpty() && !f->column.isEmpty()) {
        try {
            taken = EntryValueIsTaken(m_def, m_mode, f->column, text, mlngId);
        } catch (...) {
            ReportEntryFailure(kEntryModule, QStringLiteral("FieldLeave"));
            return;  // the mark stays as it was; the save checks again
        }
    }
    tb->SetBackColor(taken ? kEntryMarkRed : kEntryMarkWhite);
    tb->setToolTip(taken ? f->leaveTip : QString());
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // The mark is for the clerk moving on in the dialog: not when a box or another
        // window takes the focus, nor when he leaves with 退出.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        const bool movingOn = why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && QApplication::focusWidget() != m_btnExit;
        if (auto* tb = qobject_cast<TextBox*>(watched); tb && movingOn) FieldLeave(tb->objectName());
    }
    return MasterEntryPopup::eventFilter(watched, event);
}

} // namespace masterentry
