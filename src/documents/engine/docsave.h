#pragma once
// The saves of a document over its draft (records/docdraft.h), callable without a
// window: the forms, the tests and the benchmark all go through them.  A save shows no
// box: it returns why it refused, and the form shows that (ShowRefusal,
// documents/engine/docrefusal.h).  Only a failure nobody expects is reported where it
// happens, logged and shown by the error reporter (ErrHandle).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>
#include "data/errlog.h"
#include "platform/recordset.h"
#include "records/docdraft.h"

struct DocFormRow;
struct DocHeaderField;
class MainTransaction;

// The input faults of a draft, in the order the save reports them: the header's (by
// their order in the row), the kind's own (DocSaveSteps::extraFaults), no lines, each
// line whose posted quantity is not above 0 (top down, counted from 1), the date on
// the opening date; each as the row's DocSaveSteps say.  Only when there is none so
// far: the number already taken.
// `dblSelfId` is the document being edited: its own number is never taken.
QStringList GatherDocFaults(const DocFormRow& row, const DocDraft& draft, const QDateTime& datOpening, double dblSelfId = 0);
// "由于以下原因，未能成功保存，请修正后重试：" and each fault on its own line after four blanks.
QString DocFaultMessage(const QStringList& faults);

// Whether the draft's date lies before the opening date (its save posts no stock).
bool DocDatedBeforeOpening(const DocDraft& draft, const QDateTime& datOpening);

// The fault of a date against the opening date by the row's opening rule (the opening
// date itself for the crossing rule; on or before it where only a date after it is
// taken); empty when the date is taken.  The form gathers it with the opening it knows,
// the save again with the one stored under the gate.
QString DocOpeningDateFault(const DocFormRow& row, const QDateTime& datDate, const QDateTime& datOpening);

// The refusal of a date on or before the opening (DocFaults::notAfterOpening and the
// settlements' own): `text` with the date and the opening's moment.
QString DocNotAfterOpeningFault(const char* text, const QDateTime& datDate, const QDateTime& datOpening);

// Money the opening froze: a document of a kind whose header holds cash (DocKind::cash)
// dated at or before the opening has its cash in the opening's 现金 (资产总表), taken
// before it, not in any period after it.  So it stays as the opening counted it: its
// delete is refused (DocFrozenDeleteRefusal) and an edit that changes its date, its cash
// or its partner (a settlement's amounts) too (DocFrozenEditFault); any other edit is
// taken.  `opening` is the one stored, read under the gate (DocStoredOpening).
bool DocMoneyFrozen(const DocKind& kind, const QDateTime& datDate, const QDateTime& datOpening);
QString DocFrozenEditFault(const QDateTime& datDate, const QDateTime& datOpening);
struct DocRefusal;
DocRefusal DocFrozenDeleteRefusal(const QDateTime& datDate, const QDateTime& datOpening);

// The opening as a save's transaction read it under the gate (MainTransaction::Work::
// Document); the one this workstation goes by when none is stored (1900-01-01).
QDateTime DocStoredOpening(const MainTransaction& t);

// A date as the tables keep it: to the second, the milliseconds cut off.  Every save
// cuts what it is handed, whichever window or program made it.
QDateTime DocDateToSecond(const QDateTime& datDate);

// Why a save, an edit, a delete or a pay-now wrote nothing.
enum class DocRefusalKind {
    None,              // not refused
    Faults,            // input faults (DocFaultMessage)
    ChangedElsewhere,  // another workstation changed or deleted the document since it was loaded
    Gone,              // the document no longer exists
    Crossing,          // the edit carries the document across the opening date, which the kind refuses
    Settled,           // settlement lines name the document: its partner and settled total stay
    NumberTaken,       // another document took the number meanwhile
    Referenced,        // a delete of a document that other records refer to
    Failed,            // an unexpected failure, already logged and shown by the error reporter
    StepRefused,       // the kind's own step inside the save refused (DocSaveSteps::beforeWrite, inTransaction)
    Closed,            // the document is closed by its state (DocStateGuard): it keeps its content
    Lost,              // the connection broke under the commit: looked up, nothing was stored, or
                       // the lookup could not be made and the outcome is unknown (the text says which)
    OpeningMoved,      // another workstation made a new period opening since this one read its
                       // own, and the document falls on the other side of it: nothing stored
    Frozen,            // the delete of a document whose cash the opening holds (DocMoneyFrozen)
    NoRight,           // the operator no longer holds the kind's right the window checked when it
                       // opened (taken from his roles meanwhile): nothing stored
};
struct DocRefusal {
    DocRefusalKind kind = DocRefusalKind::None;
    QString text;   // the box's text; empty for Failed
    int icon = 0;   // vb::vbCritical, vbExclamation, vbInformation or 0
    QString title = QStringLiteral("提示信息");
    explicit operator bool() const { return kind != DocRefusalKind::None; }
};
// The refusal of input faults: DocFaultMessage(faults), critical.
DocRefusal DocFaultsRefusal(const QStringList& faults);

// Inside a save's transaction (MainTransaction::Work::Document): the opening current in
// the database (`current`) against the one the window worked with (`known`, this
// workstation's pdatSzqcDate).  Another workstation's opening made while the window was
// open moves where the documents' stock and money begin: a document dated at or before
// the new opening, or one whose stock the window would post otherwise than the new
// opening says, is refused (nothing stored, the window keeps it), and this workstation
// takes the new opening date from then on, so that the next save is checked against it.
// Each `dates` is a date of the document as the save takes it (the new one, and for an
// edit or a delete the stored one), with whether the kind posts stock by the opening
// rule.  `deleting` words the refusal for a delete.  No refusal while the opening is
// the one known.
DocRefusal DocOpeningMovedRefusal(const QDateTime& known, const QDateTime& current, std::initializer_list<QDateTime> dates,
                                  bool stockByOpening, bool deleting = false);

// Called in a catch block of a save: an error a step has already reported
// (errnum::kAlreadyReported) is not reported again; any other is logged and shown once,
// under `module` and `routine`, with the kind's code.
void ReportCaughtSaveFailure(const QString& module, const char* routine, const char* billCode);

struct DocSaveOutcome {
    bool saved = false;
    double id = 0;             // the new document's id once saved (the edited one's, the settlement's);
                               // with a Lost refusal whose outcome stayed unknown, the id the
                               // document is stored under if the commit stored it
    int lostSession = 0;       // with that Lost refusal: the server process whose COMMIT was lost (0: not known)
    bool postedStock = false;  // the save changed stock
    DocRefusal refusal;        // why nothing was written
    // The draft as the save wrote it: the given one, as the kind's step before the
    // header left it (DocSaveSteps::beforeWrite); the form shows what was stored.
    DocDraft written;
};

// The pieces every save of this floor is made of (the engine's and the settlement's),
// so that a refusal and a failure read the same in each: an outcome refused with a
// kind, text and icon; a failure the error reporter has logged and shown; a number
// another document took (a failure of that check itself already reported); and a
// read or a write inside a transaction that raises on a failure (already reported),
// so the save rolls back.
namespace docsaves {
DocSaveOutcome refused(DocRefusalKind kind, const QString& text, int icon);
DocSaveOutcome failed();
DocSaveOutcome numberRefused(const QString& taken);
// A save or a delete whose right the operator held when the window opened and has lost
// since (NoRight): read as the transaction began (ReadAtBegin, RightHeldRead).
DocSaveOutcome rightLost(const DocKind& kind, bool deleting);
RecordsetPtr mustRead(const QString& sql, const QVariantList& params, const char* routine);
void mustExec(const QString& sql, const QVariantList& params, const char* routine);
// Commits `t`.  When the connection broke after the COMMIT left, the session that sent
// it is ended on the server and the document looked up on a new session by `countSql`
// (a count of the rows that show it stored): found, the outcome is saved as `id`; not
// found, a Lost refusal says nothing was saved; unreachable, or the old session not
// confirmed ended (its COMMIT might still arrive), a Lost refusal says the outcome is
// unknown and the list must be checked before saving again; its outcome keeps `id`, under
// which the document is stored if it was.  An empty `countSql` cannot look anything up:
// the outcome is unknown.  Any other failure: failed().
// `work` is what the commit ends (StoreWork::Save or Delete): the Lost refusals of a
// delete speak of a deletion.
DocSaveOutcome commitOrLookUp(MainTransaction& t, double id, const QString& countSql, const QVariantList& params,
                              StoreWork work = StoreWork::Save);
// The same for a new document `id` of `kind` (a settlement's too): stored when its header
// is there under that id.  Left unknown, the window keeping the draft keeps the id
// (DocUnknownSaves): the workstation gives it to no other document, so that the look-up
// before the window saves again (DocStoredAfterUnknown) finds this draft or nothing.
DocSaveOutcome commitNewOrLookUp(MainTransaction& t, const DocKind& kind, double id);
// The same for an edit of the stored document `id` of `kind` (its header, its lines, a
// settlement's amounts), loaded at change counter `loadedVersion`: stored when the
// counter stands one above it (every edit moves it by one) and this workstation moved
// it there, as the look-up before the window saves again counts it.
DocSaveOutcome commitEditOrLookUp(MainTransaction& t, const DocKind& kind, double id, qint64 loadedVersion);
// The same for a delete of the stored document `id` of `kind`: done when its header is
// gone.
DocSaveOutcome commitDeleteOrLookUp(MainTransaction& t, const DocKind& kind, double id);
// `out` as a save whose commit did not store it ends: nothing saved and no stock
// changed, with `committed`'s refusal and, where its outcome stayed unknown, the id and
// the lost session the look-up before the next save needs.  The draft `out` wrote stays.
DocSaveOutcome uncommitted(DocSaveOutcome out, const DocSaveOutcome& committed);
} // namespace docsaves

// Saves a new document in one main-database transaction, in this order: the number
// check (another workstation may have taken it since the form checked: NumberTaken),
// the kind's step before the writes (DocSaveSteps::beforeWrite, on the draft the
// outcome keeps as `written`: its refusal is StepRefused), the header writer, the line
// writer for each line to insert, the stock the draft posts by its kind's legs
// (DraftStockLines; none when `blnPostStock` is false: the operator agreed to save a
// document dated before the opening date without stock), and the partner's
// remembered prices when the partner asks for it (a customer's then spread to its
// category when the category shares prices), then the kind's own step
// (DocSaveSteps::inTransaction: its refusal is StepRefused).  Any failure rolls the
// whole transaction back; nothing is then written.
// The draft is taken by value: a caller that needs it no more hands it over
// (std::move) and its lines are not copied.
DocSaveOutcome SaveNewDocument(const DocFormRow& row, DocDraft draft, bool blnPostStock);

// A save whose commit outcome stayed unknown (a Lost refusal with an id), as its
// window keeps it until it saves again: the document's id, the server process whose
// COMMIT was lost, and for an edit the change counter the document was loaded at (-1
// for a new document).
struct DocUnknownSave {
    double id = 0;
    int lostSession = 0;
    qint64 loadedVersion = -1;
};
// What the look-up before a window saves again found: stored (the document's id and
// stored number), not stored, or still unknown (the server not reached, the lost
// session not confirmed ended; nothing shown).
struct DocStoredLookUp {
    enum Found { Stored, NotStored, Unknown } found = Unknown;
    double id = 0;
    QString num;
};
// Whether one of `saves` (of new documents of `kind`) stored its document: by the id
// alone, which no other document of this workstation gets (commitNewOrLookUp), whatever
// number the window shows now.
DocStoredLookUp DocStoredAfterUnknown(const DocKind& kind, const std::vector<DocUnknownSave>& saves);
// Whether the edit `save` of a stored document of `kind` is stored: its change counter
// stands one above the one it was loaded at, moved by this workstation (the look-up of
// commitEditOrLookUp).
DocStoredLookUp DocEditStoredAfterUnknown(const DocKind& kind, const DocUnknownSave& save);

// The faults of a save whose goods or header master was deleted after the form chose
// it: the save and the edit gather one per such line and per such master (supplier,
// customer, warehouse, the header's own goods) under the goods rows' locks, refuse
// with them (DocRefusalKind::Faults) and write nothing.
QString DocLineGoodsGoneFault(int line);               // "第1行的商品已经被删除，请删除该行后重试；"
QString DocMasterGoneFault(const QString& label);      // "“供应商”已经被删除，请重新选择；"

// ---------------------------------------------------------------- stored documents

// The box of an edit whose document another workstation has changed or deleted since
// it was loaded: nothing is written.
inline const QString kDocChangedElsewhere = QStringLiteral("该单据已经被其他用户修改或删除，请关闭后重新打开再修改。");
// The box of an Edit or Read form whose document no longer exists.
inline const QString kDocGone = QStringLiteral("该单据已经不存在，可能已被其他用户删除。");
// The pay-now amount outside (0, what the document still owes] (the settlement saves give it).
inline const QString kPayNowAmountFault = QStringLiteral("“现结”必须大于0，并且不能超过本单尚欠的金额；");

// The statement that joins a document's header with the names of its master records
// (each header combo's table) and its last editing operator, every column named once;
// `tail` follows (" where …").
// A combo whose column is not its table's own id ("OutCkId" of TCk) joins the table
// under the alias <table><prefix> ("TCkOut") and gives its name as <prefix><textColumn>.
// The header's own goods (DocEntrySpec::goodsColumn) joins TSp and gives its goods
// columns; `outer` joins every master outer (the header-only edit of a document whose
// warehouse has gone).
QString DocHeaderJoinSql(const DocFormRow& row, bool outer = false);
// The name column a header combo's record gives in that statement ("CkName", "OutCkName").
QString DocComboNameColumn(const DocHeaderField& f);
// The header of one document, joined as above; empty when it does not exist (or its
// master rows are gone); nullptr after a reported failure.
RecordsetPtr ReadDocHeader(const DocFormRow& row, double dblId);
// The statements of ReadDocHeader (`outer`: ReadDocHeaderKept) and ReadDocLines, for a
// window that reads them together with its other reads (GetRecordSetsFromMainDBBound):
// their rows are the ones those give.
Connection::Query DocHeaderQuery(const DocFormRow& row, double dblId, bool outer = false);
Connection::Query DocLinesQuery(const DocFormRow& row, double dblId, const QString& extraColumns = {});
// The same with every master joined outer: a master row that has gone gives an empty
// name and the document is still read (the header-only edit, which leaves it alone).
RecordsetPtr ReadDocHeaderKept(const DocFormRow& row, double dblId);
// Its lines in line order, each with its goods row (or what else its lines name,
// DocGridSpec::lineJoin: a settlement's settled documents) and the loaded quantity and
// amount as <lineStem>SlOld / JeOld; every column named once on either engine.
// `extraColumns`: more columns of the select over the line and its joined row (a form's
// first pictures, SpFirstPicColumns).
RecordsetPtr ReadDocLines(const DocFormRow& row, double dblId, const QString& extraColumns = {});
// The columns that bring the first picture of each line's goods with the lines
// (SpFirstPicColumns); empty for lines that name no goods.
QString DocLinePictureColumns(const DocFormRow& row);

// What an Edit form loaded and what it changed, apart from the draft: the stored lines
// to delete (each once), the date and change stamp as loaded, and every stored line's
// id and quantity as loaded (the changed-elsewhere check compares them).
struct DocEditBasis {
    double id = 0;
    std::vector<double> delMxIds;
    QDateTime oldDate;
    QDateTime stampDate;
    long stampPcNum = 0;
    long oldPartnerId = -1;
    double oldCash = 0;   // the stored cash of a kind holding cash (DocKind::cash)
    qint64 version = -1;  // the header's change counter as loaded (<headStem>Ver)
    // (line id, the quantity its line legs post: Sl, a summary's Yksl; 0 for lines without a quantity)
    std::vector<std::pair<double, double>> loadedLines;
};
// The basis of a loaded header and lines (ReadDocHeader, ReadDocLines); delMxIds empty.
DocEditBasis DocEditBasisOf(const DocFormRow& row, Recordset& header, Recordset& lines);

// Whether a stored document posted stock: dated strictly after the opening date (the
// New form refuses the opening date itself).
bool DocPostsStock(const QDateTime& datDate, const QDateTime& datOpening);

// The faults of an edit: those of a new document (the document's own number never
// counts as taken) and, when settlement lines name the document, a changed partner and
// a total below the settled amount.
QStringList GatherEditFaults(const DocFormRow& row, const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening);
// The box of an edit that would carry the document across the opening date, a crossing
// the kind refuses; empty when it stays on its side, or when the kind asks instead
// (DocFormRow::editLeavesStockQuestion, see DocEditLeavesStock).
QString DocEditCrossingFault(const DocFormRow& row, const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening);
// Whether an edit moves a document that posted stock to before the opening date: its
// save then gives back the stock the document took and posts nothing new.
bool DocEditLeavesStock(const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening);

// Saves an edited document in one transaction: the header's change counter must still
// be the one loaded, and the header is rewritten "... where <Stem>Id=? and <Stem>Ver=?"
// needing one row (else ChangedElsewhere and nothing is written), the number free, the settled rules still kept (Settled), the crossing of
// the opening date one the kind allows (Crossing); where the kind asks about an edit
// that moves a document that posted stock to before the opening date
// (DocFormRow::editLeavesStockQuestion), it needs `blnGiveBackStock`, the operator's
// Yes, else it is refused with that question.  Then, before any write, the stock the stored document posted
// is read by its legs (StoredDocStockLines); the header, the deleted lines and the
// lines by state (2 inserted, 1 updated, 0 renumbered, all numbered 1, 2 … in grid
// order) are written; and the difference is posted in one batch: what the stored
// document posted goes back when its stored date posted stock, what the draft posts
// (DraftStockLines) is taken when its new date does.  Any failure rolls back whole.
DocSaveOutcome SaveEditedDocument(const DocFormRow& row, DocDraft draft, const DocEditBasis& basis, const QDateTime& datOpening,
                                  bool blnGiveBackStock);

// The reference check of a delete: true when nothing refers to the document, else the
// kind's refusal followed by the check's reasons in `strMsg`; `strMsg` empty when the
// check could not run because the server is out of reach and the operation has told
// so already (ServerLossTold): the caller refuses without a box.
bool DocMayBeDeleted(const DocFormRow& row, double dblId, QString& strMsg);
// Deletes a document in one transaction: the check above (Referenced) and the stored
// date are read again inside it (Gone when the document has gone); `seenVersion`, the
// change counter of the row the operator chose (-1: none seen), must still be the
// stored one, else ChangedElsewhere; what the document posted by its legs is given
// back when its stored date posted stock; then the lines and the header go.  Refused
// or failed, nothing is changed.  A kind with its own delete (DocSaveSteps::deleteStored:
// a settlement) is deleted by that alone.
DocSaveOutcome DeleteStoredDocument(const DocFormRow& row, double dblId, const QDateTime& datOpening, qint64 seenVersion = -1);

// ---------------------------------------------------------------- closed documents

// Whether the stored document is open by its kind's state guard (DocStateGuard; a kind
// without one: always); also true after a reported failure or when it has gone, which
// the caller's next step (the form's load, the delete) tells.  The
// list's 修改 opens the Edit form for an open one, the header-only edit for a closed one.
bool DocIsOpenByState(const DocFormRow& row, double dblId);
// The form the list's 修改 opens for the document: the kind's Edit form, or its
// header-only edit (DocFormRow::headerEdit) when the document is closed by its state as
// stored now (a list shown earlier may show an older state).
QString DocEditFormName(const DocFormRow& row, double dblId);

// The order of one line list of a document as the header-only edit writes it: each
// line id gets its place (1 first) in `table`'s `indexColumn`, only among the lines of
// the document (`docColumn` = the document's id).
struct DocLineOrder {
    QString table;        // "TFqpddMx"
    QString idColumn;     // "FqpddMxId"
    QString indexColumn;  // "FqpddMxIndex"
    QString docColumn;    // "FqpddMxFqpddId"
    std::vector<double> ids;  // in the order shown
};
// The order of the kind's own lines.
DocLineOrder DocMainLineOrder(const DocKind& kind, std::vector<double> ids);

// The faults of a header-only edit: the open fields' own (by their Edit order, else
// their order), then, when none, the number taken by another document.
QStringList GatherHeaderEditFaults(const DocFormRow& row, const DocDraft& draft, double dblId);
// Saves a header-only edit in one transaction under the document's lock: the counter
// still `version` (else ChangedElsewhere, Gone when deleted), the number free
// (NumberTaken), then only the open columns (DocHeaderEditSpec::columns) rewritten at
// that version and each list's order, every line needing its one row.  Nothing else of
// the document is read or written, so a closed document or one whose master rows have
// gone saves alike.  Refused or failed, nothing is written.
DocSaveOutcome SaveDocHeaderEdit(const DocFormRow& row, const DocDraft& draft, double dblId, qint64 version,
                                 const std::vector<DocLineOrder>& orders);
