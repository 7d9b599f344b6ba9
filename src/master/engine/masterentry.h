#pragma once
// The entry-dialog engine of master data: one modal dialog built from a list of field
// bindings, used by every dialog that adds or changes one master row (operators,
// roles, salesmen, the eight dictionaries, and the quick-add, goods and partner
// dialogs that reuse it).
//
// A binding (EntryField) ties one input box to one column of the dialog's table:
//   control      the box's object name ("txtNum"); the label is "lbl" + the rest
//                ("lblNum"), so tests and callers find both by name
//   label        its caption ("*编号(&B)"); the "&" letter moves the focus to the box
//   column       the table column the box shows and the uniqueness test reads
//                ("JsfsNum"); empty for a box that is not a column (a password)
//   kind         a text box, a password box (typed characters shown as "*", never
//                filled from the row) or a number box (NumberBox, minValue..maxValue)
//   maxLength    characters a text box takes (0: no limit of its own)
//   emptyLine    the fault line when the trimmed text is empty ("编号不能为空；");
//                empty: the box is optional.  emptyLineEdit overrides it in the Edit
//                dialog (the operators say "用户名" in one and "账号" in the other)
//   duplicateLine the fault line when another row holds the same trimmed text
//                ("数据库中已存在一条相同编号的记录!"); empty: not unique.  The tests run
//                only when no required box is empty, and then all of them run
//   leaveTip     the tool tip of the field-leave mark (red when the text is stored
//                already, white otherwise); empty: no mark on leaving the box
//   row, col, colSpan  where the label and box stand in the dialog's panel (row -1:
//                the next row, one field a row)
// Every fault line is shown after a line break and four spaces, all in one box that
// begins with EntryDef::faultHeader.
//
// The save itself is the definition's `write`: it gets the trimmed values and the id
// to change (0 for a new row), runs inside one main-database transaction (with the
// dialog's SaveExtra, for rows of other tables that go with it, in the same one) and
// returns the row's id; a raise or a false update rolls everything back, keeps the
// dialog open with what was typed and leaves blnIsCancel true.
//
// The checks and the write are callable without a window (CheckEntryFaults,
// SaveEntry), so rules and tests reach them directly.
#include "grids/popupforms.h"
#include "platform/registryfaults.h"
#include <QHash>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class NumberBox;
class TextBox;

namespace masterentry {

enum class FieldKind { Text, Password, Number };

struct EntryField {
    QString control;
    QString label;
    QString column;
    FieldKind kind = FieldKind::Text;
    int maxLength = 50;
    QString emptyLine{};
    QString emptyLineEdit{};
    QString duplicateLine{};
    QString leaveTip{};
    int row = -1;
    int col = 0;
    int colSpan = 1;
    double minValue = -999999999999999.0;
    double maxValue = 999999999999999.0;
    // The line of the table row the field is made from, which a check of what its label
    // says against the column it writes names.
    registryfaults::Where where{};
};

// What a save gets: the trimmed text of every text and password box, and the value of
// every number box, by control name.
class EntryValues {
public:
    QString Text(const QString& control) const { return m_texts.value(control); }
    double Number(const QString& control) const { return m_numbers.value(control); }
    void SetText(const QString& control, const QString& v) { m_texts.insert(control, v); }
    void SetNumber(const QString& control, double v) { m_numbers.insert(control, v); }

private:
    QHash<QString, QString> m_texts;
    QHash<QString, double> m_numbers;
};

enum class EntryMode { New, Edit };

// One dialog kind.  The look settings are the dialog's own; their defaults are the
// common design of the dictionary dialogs.
struct EntryDef {
    QString table;          // "TJsfs"
    QString idColumn;       // "JsfsId"
    QString caption;        // window caption, repeated by the title label
    std::vector<EntryField> fields;
    QString faultTitle = QStringLiteral("进销存管理系统 提示信息");
    QString faultHeader = QStringLiteral("由于以下原因，保存中止，请修正后重试：");
    // Inserts (id 0) or rewrites (id of the row) from the trimmed values; returns the
    // row's id.  Runs inside the save's transaction; raises on a failure.
    std::function<long(const EntryValues&, long id)> write;
    // The dialog only gathers the values for its caller, which writes them (the
    // category name, the new goods): a fault-free save confirms without writing.
    bool collectOnly = false;

    // ---- look ----
    QSize clientTwips;      // initial client size in twips; empty: as the layout needs
    bool centred = true;    // opens in the middle of the screen, else where the system puts it
    bool closeBox = false;  // a close button (closing counts as 退出); no minimise or maximise
    // Object names in tab order (boxes and the buttons "btnSave", "btnExit"); empty:
    // the boxes in field order, then 保存, 退出.  The first is focused on opening.
    QStringList tabOrder;
    int boxWidthPixels = 220;
    // Buttons beside the title (the dictionary design) or under the panel.
    bool buttonsAtTop = true;
    QString saveCaption = QStringLiteral("保存&S");
    QString exitCaption = QStringLiteral("退出&U");
    // Edit: what Init tells when row mlngId no longer exists.  Empty: the common
    // notice, and the dialog stays with its save disabled; else this text, and the
    // dialog ends cancelled as soon as it is shown.
    QString missingRowText;
};

// The fault lines of a save (without the header), in the order the checks run: the
// empty required boxes; when none, every uniqueness test (the Edit dialog not counting
// row `editId`).  Raises VbError when a uniqueness query fails.
// `extra`, when given, adds a kind's own lines: stage 0 after the empty boxes (and, like
// them, stopping the uniqueness tests), stage 1 before the uniqueness tests.
QStringList CheckEntryFaults(const EntryDef& def, EntryMode mode, const EntryValues& values, long editId,
                             const std::function<QStringList(int stage)>& extra = {});
// The text of the fault box: the header and each line after CR LF and four spaces.
QString FaultText(const EntryDef& def, const QStringList& lines);
// Whether another row holds the trimmed text in the column (mode Edit: not counting
// row editId).  Raises VbError when the query fails.
bool EntryValueIsTaken(const EntryDef& def, EntryMode mode, const QString& column, const QString& value, long editId);

// Runs the write (and `extra`, with the row's id) inside one main-database
// transaction; returns the id, or raises after the transaction was rolled back.
long SaveEntry(const EntryDef& def, const EntryValues& values, long editId,
               const std::function<void(long id)>& extra = {});

// Shows a failure of a save or check to the operator once: one that was reported
// where it happened (errnum::kAlreadyReported, or the missing recordset of a query the
// data routines reported) is not told again; any other goes to the error reporter
// under the module and procedure.
void ReportEntryFailure(const QString& strModule, const QString& strProc);
// After a refused change of row `id` of `table` (its id column `idColumn`, one of the
// program's own names): whether the row is no longer stored (deleted at another
// workstation meanwhile).  A read that fails (reported where it failed) gives false.
bool RecordGone(const QString& table, const QString& idColumn, long id);

// The dialog.  A per-kind class derives from it, names itself through the definition
// and copies the saved values into its own members in AfterSave.
class EntryDialog : public MasterEntryPopup {
    Q_OBJECT
public:
    EntryDialog(EntryDef def, EntryMode mode, QWidget* parent = nullptr);

    const EntryDef& Def() const { return m_def; }
    EntryMode Mode() const { return m_mode; }

    // Edit: loads row mlngId into the boxes (a row that no longer exists is told and
    // the save is disabled).  New: nothing but InitExtra.
    void Init() override;

    // 保存 and 退出, also public for the callers that drive the dialog.
    void btnSave_Click();
    void btnExit_Click();
    // The field-leave mark of a box (also run when the box loses the focus).
    void FieldLeave(const QString& control);

    TextBox* Box(const QString& control) const;
    NumberBox* NumBox(const QString& control) const;
    // The trimmed values as they stand in the boxes.
    EntryValues Values() const;

    void reject() override;

    // Edit: whether the last save was refused because row mlngId is no longer stored
    // (deleted at another workstation meanwhile), so that the caller's list lets it go.
    bool RowGoneAtSave() const { return m_rowGoneAtSave; }

protected:
    // The area under the fields for what a kind adds (the rights tree of the roles).
    QVBoxLayout* ExtraArea() const { return m_extra; }
    virtual void InitExtra() {}
    // A kind's own fault lines (see CheckEntryFaults) and values of its own controls.
    virtual QStringList ExtraFaults(const EntryValues& /*values*/, int /*stage*/) { return {}; }
    virtual void ExtraValues(EntryValues& /*values*/) const {}
    // Inside the save's transaction, after the row is written.
    virtual void SaveExtra(long /*id*/) {}
    // After a save that failed (rolled back and told), the dialog staying open.
    virtual void SaveFailed() {}
    // After a successful save, before the dialog closes: the output members.
    virtual void AfterSave(const EntryValues& values);
    // Whether the row read by Init exists (false after Init found none).
    bool RowFound() const { return m_rowFound; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    EntryDef m_def;
    EntryMode m_mode;
    bool m_rowFound = true;
    bool m_saving = false;
    bool m_rowGoneAtSave = false;
    QHash<QString, QWidget*> m_boxes;
    QLabel* m_title = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnExit = nullptr;
    QVBoxLayout* m_extra = nullptr;
    bool m_positioned = false;
    bool m_endWhenShown = false;
    void build();
    const EntryField* field(const QString& control) const;
};

} // namespace masterentry
