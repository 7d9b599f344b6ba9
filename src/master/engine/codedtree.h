#pragma once
// The coded category trees of master data and the records filed in them (goods in
// TSplb/TSp, customers in TKhlb/TKh, suppliers in TGyslb/TGys), without a window.
//
// Codes: a category's code is its parent's code and its number among the parent's
// children, two digits (three from the hundredth on); a record's code is its
// category's code, "-" and its place in the category with three digits.  Places run
// 1, 2, ... without gaps in code order; a category holds at most 999 records.
//
// Every operation commits under a look-up of its own (CommitOutcomeWatch): when the
// COMMIT's answer is lost, the category or record is looked up after reconnecting and
// the outcome told in its words; `strName`, where an operation takes one, names the
// thing in them.
//
// Every operation that changes codes runs in one main-database transaction under the
// code locks of the tables it touches (LockCodesOfTable), computes places and counts
// from the codes as stored inside that transaction, and raises after a rollback when
// a step fails (errnum::kAlreadyReported when the step was reported where it failed).
// A window calls an operation and then brings its tree and list up to date, so two
// workstations never give two records one code.
//
// A category is taken as stored inside the transaction, never as the window showed
// it: an add or move under a category that another workstation deleted meanwhile is
// refused (errnum::kRefusal, see LbGoneRefusal), and the codes come from the stored
// category code (a sibling's delete elsewhere may have renumbered it).  Records filed
// under no stored category (from an older file, an import) are what the root lists,
// so that they can still be moved or deleted.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace codedtree {

// One kind of coded tree.
struct TreeKind {
    QString lbTable;          // "TSplb"
    QString lbStem;           // "Splb": <stem>Id, <stem>ParentId, <stem>Code, <stem>Name
    QString recTable;         // "TSp"
    QString recStem;          // "Sp": <stem>Id, <stem>Code
    QString recLbColumn;      // "SpSplbId"
    QString recWord;          // "商品": the word of the refusals
    // Statements (each followed by the record's id) that delete the rows going with a
    // record, run before the record itself is deleted.
    QStringList recDetailDeletes;
    // The same for a category.
    QStringList lbDetailDeletes;
};

const TreeKind& SpTree();
const TreeKind& KhTree();
const TreeKind& GysTree();

// The most records one category may hold.
constexpr int kMaxRecordsInLb = 999;

// A record's id and its code as stored.
struct CodedRow {
    long id = 0;
    QString code;
};

// ---- categories ----
// The code of category `lngLbId` as stored, read inside the caller's transaction after
// the code locks it needs.  A category no longer stored raises errnum::kRefusal with
// LbGoneRefusal(kind, strDoing): the whole change is then rolled back and the text
// shown as it is.
QString RequireStoredLb(const TreeKind& kind, long lngLbId, const QString& strDoing);
// "该<word>类别已经被删除（可能是在另一台电脑上），不能<doing>，没有保存任何数据。类别目录已重新读取。"
QString LbGoneRefusal(const TreeKind& kind, const QString& strDoing);
// Whether the category is stored now (a window asks after a refused step, to bring its
// tree up to date).
bool LbIsStored(const TreeKind& kind, long lngLbId);
// The condition (on the unaliased record table) of the records filed under no stored
// category: a category id of 0, none, or one whose category is gone.
QString UnfiledCondition(const TreeKind& kind);

// Adds a child category under `lngParentId` (0: top level; else refused as above when
// it is gone): the code comes from the parent's stored code and the children stored
// now; `insert` writes the row with that code and returns its id.  Gives the id and
// sets `strCode`.
long AddCategory(const TreeKind& kind, long lngParentId, const std::function<long(const QString& strCode)>& insert,
                 QString& strCode, const QString& strName = QString());
// Sets `columns` of category `lngLbId` to `values` in one transaction, under the lock
// a category's delete takes; refused as above (doing "修改该类别") when the category is
// no longer stored.
void UpdateCategory(const TreeKind& kind, long lngLbId, const QStringList& columns, const QVariantList& values);
// Renames a category (name trimmed), as UpdateCategory.
void RenameCategory(const TreeKind& kind, long lngLbId, const QString& strName);

// The delete of a category: refused (false, `strRefusal` holding the reasons of the
// delete-check rules, read again inside the transaction) or done (true).  Each later
// sibling, in child-number order, takes the code of the one before it with its whole
// sub-tree (found through the parent links, not by a code prefix) and every record
// filed there.  `changed` gets each category whose code changed, with its new code.
bool DeleteCategory(const TreeKind& kind, long lngLbId, QString& strRefusal, std::vector<CodedRow>& changed,
                    const QString& strName = QString());

// ---- records of one category ----
// The records of the category in code order, as stored.
std::vector<CodedRow> RecordsOfLb(const TreeKind& kind, long lngLbId);
long RecordCountOfLb(const TreeKind& kind, long lngLbId);

// Adds a record directly after record `lngAfterId` (0, or an id not in the category:
// at the end): refused (0, `strRefusal` set) when the category holds 999 already, and
// by a raise when it is gone (RequireStoredLb); otherwise `insert` writes the row with
// the code of its place, the records after it move down one place, and the new id is
// given.
long AddRecordAt(const TreeKind& kind, long lngLbId, long lngAfterId, const std::function<long(const QString& strCode)>& insert,
                 QString& strRefusal, const QString& strName = QString());
// The code of a new record at the end of category `lngLbId`, for a save that writes
// the row itself inside its transaction (the quick adds): under the record table's
// code lock, from the category's stored code (refused by a raise when it is gone),
// `strProposed` while it is still free and of that category, else the next free one.
QString NewCodeAtEndOfLb(const TreeKind& kind, long lngLbId, const QString& strProposed);
// Exchanges the places of two records of one category.
void SwapRecords(const TreeKind& kind, long lngIdA, long lngIdB);
// Deletes a record with its detail rows; the records after it move up one place.
// Refused (false, `strRefusal` holding the reasons, nothing deleted) when the record's
// delete-check rules, run again inside the transaction under the row's lock
// (LockAndCheckBeforeDel), find a use.
bool DeleteRecord(const TreeKind& kind, long lngRecId, QString& strRefusal, const QString& strName = QString());
// Moves records (in this order) into another category, after its last record;
// refused (false, `strRefusal` set) when the target would hold more than 999, and by a
// raise when it is gone (RequireStoredLb).  The records left in their old categories
// close their gaps (records that were filed under no stored category have none).
bool MoveRecordsToLb(const TreeKind& kind, const std::vector<long>& ids, long lngLbIdNew, QString& strRefusal);

// The text of a refusal: strHead, CR LF, four blanks and the limit line
// ("同一个分类下不允许存在999个以上的<records>；").
QString LimitRefusal(const QString& strHead, const QString& strRecWord);

// Tests only: called with a step's name between the statements of an operation, so
// that a test can make a step fail midway.  Empty: nothing.
void SetStepHookForTests(std::function<void(const char* step)> hook);

} // namespace codedtree
