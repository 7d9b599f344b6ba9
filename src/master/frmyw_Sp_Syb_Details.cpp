// The detail pages of the goods window: loading them for the current goods item,
// their in-cell edits, their add and delete commands, and the call-backs of the goods
// and salesman browsers.  Every change is one main-database transaction; a failure is
// reported and leaves grid, goods list and database as they were.
#include "frmyw_Sp_Details_Dlg.h"
#include "frmyw_Sp_Syb.h"
#include "frmyw_Ywy.h"
#include "spdetailpages.h"
#include "data/serverloss.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "engine/masterentry.h"
#include "grids/controlhelpers.h"
#include "grids/gridfw.h"
#include "grids/scannedfigure.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_SpPic.h"
#include "popups/frmpop_YwyViewer.h"
#include "popups/popupprotocol.h"
#include "records/master_writers.h"
#include "records/writer.h"
#include "rules/agreedprices.h"
#include "rules/permissions.h"
#include "rules/pictures.h"
#include "rules/refcheck.h"
#include <QPixmap>
#include <functional>
#include <optional>
#include <set>
#include <type_traits>

namespace {
// Goes with the procedure name into the failure reports below, and into the scan check of the cell
// edits, so both are filed under this window.
const QString kDetModule = QStringLiteral("frmyw_Sp_Syb");
const QString kDetInfoTitle = QStringLiteral("提示信息");

// True when the current row is a data row. With one heading row and three goods (Rows 4), rows 1
// to 3 pass; row 0, row -1 and a grid holding headings alone fail. The delete and move commands
// depend on it before they read the current row.
bool detIsDataRow(const VSFlexGrid& g) { return g.Rows() > g.FixedRows() && g.Row() >= g.FixedRows() && g.Row() < g.Rows(); }
// Columns are found by key, not by position, because the user can move them. A negative result
// means that the grid has no such column; detCell and detSetCell test for it, while callers that
// use the number directly need the column to exist.
int detCol(const VSFlexGrid& g, const char* key) { return g.ColIndex(QString::fromLatin1(key)); }
QString detCell(const VSFlexGrid& g, int row, const char* key)
{
    // A column the grid lacks reads as empty text, so the callers need no test of their own.
    const int c = detCol(g, key);
    return c < 0 ? QString() : g.TextMatrix(row, c);
}
// Ids are kept as cell text and come back as double; callers that need a goods, customer or
// salesman id cast the result to long.
double detNum(const VSFlexGrid& g, int row, const char* key) { return conv::Val(detCell(g, row, key)); }
void detSetCell(VSFlexGrid& g, int row, const char* key, const QString& text)
{
    // Writing to a column the grid lacks does nothing. That lets the edit code refresh a companion
    // cell, such as an edit date, without first asking whether the grid shows it.
    const int c = detCol(g, key);
    if (c >= 0) g.SetTextMatrix(row, c, text);
}
// Column keys, page keys and tool names are compared without regard to case. The second argument
// is read as Latin-1, so it must be a plain ASCII name.
bool detIs(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Runs `body` as one transaction; a failure is told once and gives false.  A body
// that answers false (a refusal it tells itself) rolls back and gives false.
template <class F>
bool detStep(const char* proc, F&& body, const std::function<WriteLookUp()>& describe = {})
{
    // The try spans opening the transaction, the body and the commit, so nothing thrown in them
    // leaves this function. Callers must test the bool and change grid cells that show stored data
    // only after a true. Leaving the block before the commit lets the transaction object go out of
    // scope uncommitted.
    try {
        MainTransaction t;
        RequireStep(t.Active(), QString::fromLatin1(proc));
        // The body's return type is settled at compile time. A bool body can refuse by answering
        // false, as the package edit does when documents use the package; any other body runs to
        // its end or throws, and a value it returned would be dropped.
        if constexpr (std::is_same_v<decltype(body()), bool>) {
            if (!body()) return false;
        } else {
            body();
        }
        // A described edit is looked up when the COMMIT's answer is lost.
        std::optional<CommitOutcomeWatch> watch;
        // The watch is set up after the body has run and before the commit, and lives in the
        // enclosing scope so that it is still there while the commit is answered. Callers that
        // pass no description, such as the inserts and the renumbering, run without one.
        if (describe) watch.emplace(describe);
        // The commit's result is checked like any other step, so true is returned only once the
        // commit has reported success.
        RequireStep(t.Commit(), QString::fromLatin1(proc));
        return true;
    } catch (...) {
        masterentry::ReportEntryFailure(kDetModule, QString::fromLatin1(proc));
        return false;
    }
}

void detExec(const QString& sql, const QVariantList& params, const char* proc)
{
    // Meant for statements where a missing row needs no words for the user, such as deletes and
    // renumbering. An edit of a row goes through detUpdate, which refuses when the row is gone.
    RequireStep(ExecSql4MainDBBound(sql, params), QString::fromLatin1(proc));
}

// The look-up of an edit of one row of a page: the row `id` holding `value` in `column`.
std::function<WriteLookUp()> detLookUp(const QString& table, double id, const QString& column, const QVariant& value, const QString& word)
{
    // Everything is captured by value: the closure is called at commit time, long after the
    // reference parameters of this function have gone out of use.
    return [=] {
        // The id column is derived from the table name by dropping its leading T and adding Id:
        // TSpPackage gives SpPackageId, TSpPic gives SpPicId. A table that does not follow this
        // pattern can't be used here. The count is 1 when the edit was stored and 0 when the row
        // does not hold the new value.
        return WriteLookUp{QStringLiteral("select count(*) from %1 where %2Id=? and %3=?").arg(table, table.mid(1), column), {id, value},
                           QStringLiteral("该") + word, QStringLiteral("修改"), QStringLiteral("商品管理窗口中该商品的明细页")};
    };
}

// An edit of one row of a page: refused in words when the row is gone.
void detUpdate(const QString& sql, const QVariantList& params, const char* proc, const QString& word)
{
    // The word is the noun for the row in the refusal, for example 包装 or 图片.
    UpdateRowOrRefuse(sql, params, QString::fromLatin1(proc), word);
}

// The goods item's overall limits are the sums of all its per-warehouse limits as
// stored, counted in the statement that writes them, so limits that another
// workstation added count too.
void detWriteKcLimitSums(long lngSpId, bool blnMax, bool blnMin, const char* proc)
{
    // Must run in the same transaction as the change to the limits and after it, so that the sums
    // see the new rows. At least one of the two flags must be true, otherwise the set list would
    // be empty; the callers ask for both sums or for exactly one.
    QStringList sets;
    QVariantList params;
    // Adds one assignment and its one bound value together, which keeps placeholders and
    // parameters in step. Limits of 10 and 25 give 35; when the last limit has been deleted the
    // sum is null and coalesce turns it into 0.
    const auto sum = [&](const char* spCol, const char* limitCol) {
        sets << QString::fromLatin1(spCol) + QStringLiteral("=(select coalesce(sum(") + QString::fromLatin1(limitCol) +
                    QStringLiteral("),0) from TSpKcLimit where SpKcLimitSpId=?)");
        params << qlonglong(lngSpId);
    };
    if (blnMax) sum("SpKcMax", "SpKcLimitKcMax");
    if (blnMin) sum("SpKcMin", "SpKcLimitKcMin");
    // The id for the closing where comes last, after the ids of the subselects. With both sums
    // asked for, the same id is therefore bound three times.
    params << qlonglong(lngSpId);
    detUpdate(QStringLiteral("update TSp set ") + sets.join(u',') + QStringLiteral(" where SpId=?"), params, proc, QStringLiteral("商品"));
}

// The set has already sorted the ids and dropped duplicates: 7, 3 and 7 give "3,7". An empty set
// gives an empty string.
QString detJoinIds(const std::set<long>& ids)
{
    QStringList l;
    for (long id : ids) l << QString::number(id);
    return l.join(u',');
}

// Holds the hook in a function-local static, built on first use, and returns a reference so that
// the setter can replace it. It starts empty, and calling an empty std::function throws, which is
// why the picture commands test it before each call.
std::function<void(int)>& detPictureStepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// Draws the small file of the picture into the cell; "无图片" when it has none.
void detShowPicFile(VSFlexGrid& g, int row, double dblPicId)
{
    // The call fills three file names, of which the first is the one drawn. Both branches set
    // picture and text together, so whatever the cell showed before is fully replaced.
    QString s, m, l;
    const int c = detCol(g, "SpPicture");
    if (GetSpPicFiles(dblPicId, s, m, l)) {
        g.SetCellPicture(row, c, QPixmap(s));
        g.SetTextMatrix(row, c, QString());
    } else {
        // An empty pixmap removes a picture left in the cell, which would otherwise stand beside
        // the text.
        g.SetCellPicture(row, c, QPixmap());
        g.SetTextMatrix(row, c, QStringLiteral("无图片"));
    }
}
} // namespace

// Passing an empty function switches the hook off again. It stays set across commands until it is
// replaced.
void SetPictureStepHookForTests(std::function<void(int)> hook) { detPictureStepHook() = std::move(hook); }

// ---------------------------------------------------------------- set-up

void frmyw_Sp_Syb::buildDetailPages()
{
    // The "..." list gives the cell a button, whose click arrives at the CellButtonClick handlers
    // below. The columns must already exist with their keys, since they are looked up here.
    for (VSFlexGrid* g : {grdComponent, grdPictures}) g->SetColComboList(detCol(*g, "SpPicture"), QStringLiteral("..."));
    // The pictures keep their place order: columns move, rows never sort.
    grdPictures->SetExplorerBar(flex::flexExMove);
    grdPictures->SetRowHeightMin(350);
    grdComponent->SetRowHeightMin(350);
    // Seven grids share one handler, and the captured g tells it which one is being edited. grdKc
    // is not among them, so no edit of that page is written from here.
    for (VSFlexGrid* g : {grdPackage, grdKcLimit, grdSellInfo, grdBuyInfo, grdComponent, grdYwyBonusRate, grdPictures})
        connect(g, &VSFlexGrid::ValidateEdit, this, [this, g](int row, int col, bool& cancel) { onDetailValidate(g, row, col, cancel); });
    // The id passed on is that of the part (SpComponentLjspId), not of the recipe row or of the
    // goods item that owns the recipe. Clicks outside the data rows open nothing, but the focus
    // returns to the grid either way.
    connect(grdComponent, &VSFlexGrid::CellButtonClick, this, [this](int row, int) {
        if (row >= grdComponent->FixedRows() && row < grdComponent->Rows())
            ShowSpPicList(long(detNum(*grdComponent, row, "SpComponentLjspId")), false, grdComponent);
        grdComponent->setFocus();
    });
    // The viewer gets its values from the cells of the clicked row before it opens and hands
    // nothing back, hence the empty second callback. An edit date that does not match the format
    // gives an invalid QDateTime rather than an error.
    connect(grdPictures, &VSFlexGrid::CellButtonClick, this, [this](int row, int) {
        if (row < grdPictures->FixedRows() || row >= grdPictures->Rows()) return;
        RunModalPopup<frmpop_SpPicViewer>(
            QStringLiteral("frmpop_SpPicViewer"),
            [&](frmpop_SpPicViewer& v) {
                v.mdblId = detNum(*grdPictures, row, "SpPicId");
                v.mstrNum = detCell(*grdPictures, row, "SpPicNum");
                v.mstrName = detCell(*grdPictures, row, "SpPicName");
                v.mdatEditDate = QDateTime::fromString(detCell(*grdPictures, row, "SpPicEDate"), conv::kDateTimeFormat);
            },
            {});
    });
}

bool frmyw_Sp_Syb::showDetailPage(const QString& strKey, VSFlexGrid* grd)
{
    // A negative index means that the strip has no tab with this key. The grid is given the focus
    // all the same, and the return value tells the caller which of the two happened.
    const int i = GetTabIndexByKey(*tabSpProperty, strKey);
    if (i >= 0) tabSpProperty->setCurrentIndex(i);
    grd->setFocus();
    return i >= 0;
}

// ---------------------------------------------------------------- loaders

void frmyw_Sp_Syb::loadDetailPage(const QString& strKey, long lngSpId)
{
    // strKey must be a key of the page table, and the page's grid name must be the object name of
    // a grid in this window; both results are used without a test. A new page therefore needs its
    // table entry and its grid before a loader may call this.
    const SpDetailPage* p = SpDetailPageByKey(strKey);
    auto* g = findChild<VSFlexGrid*>(p->grid);
    RecordsetPtr rs = GetRecordSetFromMainDB(p->loadHead + QString::number(lngSpId) + p->loadTail);
    // When no recordset comes back, the grid is cut down to its heading rows. Otherwise the rows
    // of the previous goods item would stay on view under the new one, and their ids could be
    // edited or deleted by mistake.
    if (rs) FillGrdFromRs(rs, *g, true);
    else g->SetRows(g->FixedRows());
    // Colours depend on the row positions, so they are set again for the whole grid after rows are
    // loaded, added, removed or moved.
    SetGrdRowsColor(*g, -1);
}

bool frmyw_Sp_Syb::appendDetailRow(const QString& strKey, double dblId)
{
    // Reads the new row back from the database instead of filling it from the dialog's values, so
    // the grid shows what was stored. The row must be committed before this is called.
    const SpDetailPage* p = SpDetailPageByKey(strKey);
    auto* g = findChild<VSFlexGrid*>(p->grid);
    RecordsetPtr rs = GetRecordSetFromMainDB(p->rowHead + conv::NumText(dblId));
    // Tested before AddItem, so a failed read leaves no blank row behind. False tells that the row
    // could not be shown; it does not undo the insert that came before.
    if (!rs || rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    g->AddItem(QString());
    FillGrdRowFromRs(*rs, *g, g->Rows() - 1);
    SetGrdRowsColor(*g, -1);
    return true;
}

// The simple pages differ in nothing but their key; queries, grid and delete rules come from the
// page table. Components and pictures have loaders of their own because their cells also need
// drawing.
void frmyw_Sp_Syb::ShowPackageBySpId(long lngSpId) { loadDetailPage(QStringLiteral("Package"), lngSpId); }
void frmyw_Sp_Syb::ShowKcLimitBySpId(long lngSpId) { loadDetailPage(QStringLiteral("KcLimit"), lngSpId); }
void frmyw_Sp_Syb::ShowSellInfoBySpId(long lngSpId) { loadDetailPage(QStringLiteral("SellInfo"), lngSpId); }
void frmyw_Sp_Syb::ShowBuyInfoBySpId(long lngSpId) { loadDetailPage(QStringLiteral("BuyInfo"), lngSpId); }
void frmyw_Sp_Syb::ShowKcBySpId(long lngSpId) { loadDetailPage(QStringLiteral("Kc"), lngSpId); }
void frmyw_Sp_Syb::ShowYwyBonusRateBySpId(long lngSpId) { loadDetailPage(QStringLiteral("YwyBonusRate"), lngSpId); }

void frmyw_Sp_Syb::ShowComponentBySpId(long lngSpId)
{
    loadDetailPage(QStringLiteral("Component"), lngSpId);
    // The pictures are drawn in a second pass, because loading replaces the rows. They are looked
    // up by the part's goods id, whereas the picture page looks them up by the picture's own id.
    const int c = detCol(*grdComponent, "SpPicture");
    for (int r = grdComponent->FixedRows(); r < grdComponent->Rows(); ++r)
        ShowSpPicInGrdCell(*grdComponent, r, c, long(detNum(*grdComponent, r, "SpComponentLjspId")));
}

void frmyw_Sp_Syb::ShowPicturesBySpId(long lngSpId)
{
    loadDetailPage(QStringLiteral("Pictures"), lngSpId);
    for (int r = grdPictures->FixedRows(); r < grdPictures->Rows(); ++r) detShowPicFile(*grdPictures, r, detNum(*grdPictures, r, "SpPicId"));
}

// ---------------------------------------------------------------- delete pattern

bool frmyw_Sp_Syb::deleteDetailRow(const QString& strKey)
{
    // Row, id, name and goods item are read up front, before the question opens, and used
    // unchanged to the end. The shared delete routine decides the outcome, and the grid follows
    // only when the row is really gone.
    const SpDetailPage* p = SpDetailPageByKey(strKey);
    auto* g = findChild<VSFlexGrid*>(p->grid);
    if (!detIsDataRow(*g)) return false;
    const int row = g->Row();
    const double id = conv::Val(g->TextMatrix(row, g->ColIndex(p->idColumn)));
    const QString name = g->TextMatrix(row, g->ColIndex(p->nameColumn));
    const long spId = CurrentSpId();
    // A warehouse limit is the one kind of row here whose delete also changes figures of the goods
    // item itself.
    const bool limits = detIs(strKey, "KcLimit");
    // The one delete of master rows: the check, the question, and inside the
    // transaction the row locked and checked again, so that a document another
    // workstation saved naming the row while the question was open refuses the delete
    // in the rule's words instead of losing what it names.
    masterlist::ListDef def;
    def.table = p->deleteTable;
    def.idColumn = p->idColumn;
    def.kindWord = p->kindWord;
    def.lookWhere = QStringLiteral("商品管理窗口中该商品的明细页");
    // Called back by the delete routine inside its transaction, so it opens none of its own. It
    // may capture by reference because the routine runs and returns within this function. A failed
    // statement leaves by exception, not by a false answer.
    def.deleteRow = [&](double rowId) {
        detExec(QStringLiteral("delete from ") + p->deleteTable + QStringLiteral(" where ") + p->idColumn + QStringLiteral("=?"), {rowId},
                "DeleteDetailRow");
        // The sums are written after the delete, so the removed row no longer counts: with limits
        // of 10 and 25, deleting the second leaves 10. Both changes are committed together or not
        // at all.
        if (limits && spId) detWriteKcLimitSums(spId, true, true, "DeleteKcLimit");
        return true;
    };
    QString refusal;
    const masterlist::DeleteOutcome outcome = masterlist::DeleteMasterRow(
        def, id, refusal,
        [&] {
            return MsgBox(p->questionHead + name + p->questionTail, vb::vbYesNo + vb::vbDefaultButton2 + vb::vbInformation,
                          QStringLiteral("请确认")) == vb::vbYes;
        },
        name);
    // A refusal brings its reasons in words and is shown here. Any other outcome short of a
    // delete, such as No to the question, ends without a further message from this function.
    if (outcome == masterlist::DeleteOutcome::Refused) MsgBox(refusal, vb::vbOKOnly);
    if (outcome != masterlist::DeleteOutcome::Deleted) return false;
    g->RemoveItem(row);
    SetGrdRowsColor(*g, -1);
    return true;
}

void frmyw_Sp_Syb::DelPackage() { deleteDetailRow(QStringLiteral("Package")); }
void frmyw_Sp_Syb::DeleteSellInfo()
{
    // The page flag is tested first: for a withheld page the command ends before the rights check,
    // which could otherwise put up a message.
    if (m_sellInfoOffered && CanUseFunctionOrTell(QStringLiteral("SpXlxx_Gl"))) deleteDetailRow(QStringLiteral("SellInfo"));
}
void frmyw_Sp_Syb::DeleteBuyInfo()
{
    if (m_buyInfoOffered && CanUseFunctionOrTell(QStringLiteral("SpHyxx_Gl"))) deleteDetailRow(QStringLiteral("BuyInfo"));
}
void frmyw_Sp_Syb::DeleteComponent() { deleteDetailRow(QStringLiteral("Component")); }
void frmyw_Sp_Syb::DeleteYwyBonusRate() { deleteDetailRow(QStringLiteral("YwyBonusRate")); }

void frmyw_Sp_Syb::DeleteKcLimit()
{
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    // The delete has already stored the new sums with the row. This call only brings the two
    // figures in the goods list up to date, so it must come after the commit.
    if (deleteDetailRow(QStringLiteral("KcLimit"))) writeKcLimitSums(true, true);
}

// ---------------------------------------------------------------- packages

bool frmyw_Sp_Syb::AddnewPackage()
{
    // The page is brought forward before the goods row is tested, so the command still opens the
    // page when no goods item is selected. The other add commands keep the same order.
    showDetailPage(QStringLiteral("Package"), grdPackage);
    if (!HasSpRow()) return false;
    const long spId = CurrentSpId();
    double id = 0;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    // No dialog here: the package is stored at once under a stock name, and the user then changes
    // name and rate in the cells, where onPackageValidate checks them.
    if (!detStep("AddnewPackage", [&] { id = TSpPackage_Addnew(spId, QStringLiteral("包装名称"), 1); })) return false;
    const bool shown = appendDetailRow(QStringLiteral("Package"), id);
    grdPackage->setFocus();
    return shown;
}

// Each editable column first becomes a column name, a value and the text the cell will show; one
// update then stores it together with the edit date. Any refusal puts the old text back and sets
// cancel, so cell and database stay the same.
void frmyw_Sp_Syb::onPackageValidate(int row, int col, bool& cancel)
{
    VSFlexGrid* g = grdPackage;
    const QString key = g->ColKey(col);
    const double id = detNum(*g, row, "SpPackageId");
    const QString before = g->TextMatrix(row, col);
    // Restores the text and sets cancel before the message opens, so the cell is already back in
    // order while the user reads it.
    const auto refuse = [&](const QString& msg, const QString& title) {
        g->SetEditText(before);
        cancel = true;
        MsgBox(msg, vb::vbOKOnly, title);
    };
    const bool name = detIs(key, "SpPackageName"), rate = detIs(key, "SpPackageRate");
    MainDbOperation operation;  // the check and the write: a lost server told once
    // Runs before the text is turned into a number, so that a scanned code can't be stored as a
    // rate. No message is added here.
    if (rate && RefuseScannedCell(*g, col, kDetModule)) {
        g->SetEditText(before);
        cancel = true;
        return;
    }
    // Taken once, so that the date stored and the date shown in the row's cell are the same.
    const QDateTime now = WriterClock();
    QString column;
    QVariant value;
    // The column name is put into the SQL text, since a name can't be bound. It is taken over only
    // after the key has matched one of the names compared here.
    if (name || detIs(key, "SpPackageNote")) {
        column = key;
        value = TrimBlanks(g->EditText());
        g->SetEditText(value.toString());
    } else if (rate) {
        // A rate of 0 or below would make a count of the package add nothing, or take
        // stock away, in every later document line.
        const double r = conv::Val(g->EditText());
        // Written as a negated comparison so that a value that is not a number is refused too. 0
        // and -2 are refused, 0.5 is accepted.
        if (!(r > 0)) return refuse(QStringLiteral("包装的数量必须大于0。"), kDetInfoTitle);
        column = key;
        value = r;
        g->SetEditText(conv::NumText(r));
    } else if (detIs(key, "SpPackageVisible")) {
        // The cell still holds the old state at this point, so the new one is its opposite: an
        // unticked cell stores ticked and gets the edit text 1.
        const bool ticked = !g->CellChecked(row, col);
        column = key;
        value = int(GetBolAsInt(ticked));
        g->SetEditText(ticked ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        // Other columns are left alone: nothing is written and cancel keeps its value.
        return;
    }
    // A package that documents count in keeps its name and its rate: counted inside the
    // update's transaction under the package's lock, so that a document another
    // workstation is saving with the package either is counted (it committed first) or
    // waits for the edit.
    QString refusal;
    if (!detStep("grdPackage_ValidateEdit", [&] {
            // Note and visibility skip this check and can be changed even when documents use the
            // package. For name and rate the reasons are kept in refusal, and the false answer
            // rolls the transaction back, which also ends the lock.
            if (name || rate) {
                QString reasons;
                if (!LockAndCheckBeforeDel(id, QStringLiteral("TSpPackage"), QStringLiteral("SpPackageId"), reasons)) {
                    refusal = (name ? QStringLiteral("不能修改该包装的名称，详细原因如下：") : QStringLiteral("不能修改该包装的数量，详细原因如下：")) +
                              reasons;
                    return false;
                }
            }
            detUpdate(QStringLiteral("update TSpPackage set ") + column + QStringLiteral("=?, SpPackageEDate=? where SpPackageId=?"),
                      {value, now, id}, "grdPackage_ValidateEdit", QStringLiteral("包装"));
            return true;
        }, detLookUp(QStringLiteral("TSpPackage"), id, column, value, QStringLiteral("包装")))) {
        // A check that a lost server cut short has told it already.
        if (!refusal.isEmpty() && !ServerLossTold()) return refuse(refusal, QString());
        g->SetEditText(before);
        cancel = true;
        return;
    }
    detSetCell(*g, row, "SpPackageEDate", conv::DateTimeText(now));
}

// ---------------------------------------------------------------- stock limits

QString frmyw_Sp_Syb::GetCkIdListOfKcLimit() const
{
    // The warehouses that already have a limit, in row order. The dialog for a new limit receives
    // the list as the ids it is not to offer. An empty grid gives an empty string.
    QStringList l;
    for (int r = grdKcLimit->FixedRows(); r < grdKcLimit->Rows(); ++r) l << detCell(*grdKcLimit, r, "SpKcLimitCkId");
    return l.join(u',');
}

// The goods list's overall limits as stored.
void frmyw_Sp_Syb::writeKcLimitSums(bool blnMax, bool blnMin)
{
    // Reads the stored sums instead of adding up the rows on view, because the grid may lack
    // limits entered at another workstation. Without a goods row, or when the read fails, the list
    // keeps its old figures.
    if (!HasSpRow()) return;
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select SpKcMax, SpKcMin from TSp where SpId=?"), {qlonglong(CurrentSpId())});
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    const int row = grdSpList->Row();
    // Just the figure asked for is replaced: an edit of a maximum leaves the minimum's cell
    // untouched. The sum is rounded before it becomes text, as adding fractions can leave stray
    // digits.
    if (blnMax) detSetCell(*grdSpList, row, "SpKcMax", conv::NumText(RoundNum(conv::ToDouble(rs->Fields(QStringLiteral("SpKcMax")).Value()))));
    if (blnMin) detSetCell(*grdSpList, row, "SpKcMin", conv::NumText(RoundNum(conv::ToDouble(rs->Fields(QStringLiteral("SpKcMin")).Value()))));
}

bool frmyw_Sp_Syb::AddnewKcLimit()
{
    showDetailPage(QStringLiteral("KcLimit"), grdKcLimit);
    if (!HasSpRow()) return false;
    const long spId = CurrentSpId();
    long ck = 0;
    double mx = 0, mn = 0;
    // The dialog's values are copied into locals by the second callback, as the dialog itself is
    // out of reach once the call has returned. They have a meaning only when confirmed is true.
    const bool confirmed = RunModalPopup<frmyw_Sp_KcLimit>(
        QStringLiteral("frmyw_Sp_KcLimit"), [&](frmyw_Sp_KcLimit& d) { d.strNotInIdList = GetCkIdListOfKcLimit(); },
        [&](frmyw_Sp_KcLimit& d) {
            ck = d.lngCkId;
            mx = d.dblMax;
            mn = d.dblMin;
        });
    grdKcLimit->setFocus();
    if (!confirmed) return false;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    double id = 0;
    // Insert and sums share one transaction, and the insert comes first so that the new limit is
    // counted. The goods item is thus never stored with totals that leave the new row out.
    if (!detStep("AddnewKcLimit", [&] {
            id = TSpKcLimit_Addnew(spId, ck, mx, mn);
            detWriteKcLimitSums(spId, true, true, "AddnewKcLimit");
        }))
        return false;
    // The result is ignored and true returned, because the limit is stored even if its row could
    // not be read back.
    appendDetailRow(QStringLiteral("KcLimit"), id);
    writeKcLimitSums(true, true);
    return true;
}

// ---------------------------------------------------------------- sales and purchase information

QString frmyw_Sp_Syb::GetKhIdListOfSellInfo() const
{
    // Joins the customers shown with those that have an agreed price in the database, so a price
    // entered elsewhere since the page was loaded is counted too. If that query fails, the error
    // is reported and the list holds the customers on view. The set removes those found in both.
    std::set<long> ids;
    for (int r = grdSellInfo->FixedRows(); r < grdSellInfo->Rows(); ++r) ids.insert(long(detNum(*grdSellInfo, r, "KhId")));
    if (HasSpRow())
        try {
            for (long id : agreedprices::PartnersWithAgreedPrice(agreedprices::Side::Kh, CurrentSpId())) ids.insert(id);
        } catch (...) {
            masterentry::ReportEntryFailure(kDetModule, QStringLiteral("GetKhIdListOfSellInfo"));
        }
    return detJoinIds(ids);
}

QString frmyw_Sp_Syb::GetGysIdListOfBuyInfo() const
{
    // The supplier side of GetKhIdListOfSellInfo, with the same union and the same fallback to the
    // rows on view.
    std::set<long> ids;
    for (int r = grdBuyInfo->FixedRows(); r < grdBuyInfo->Rows(); ++r) ids.insert(long(detNum(*grdBuyInfo, r, "GysId")));
    if (HasSpRow())
        try {
            for (long id : agreedprices::PartnersWithAgreedPrice(agreedprices::Side::Gys, CurrentSpId())) ids.insert(id);
        } catch (...) {
            masterentry::ReportEntryFailure(kDetModule, QStringLiteral("GetGysIdListOfBuyInfo"));
        }
    return detJoinIds(ids);
}

bool frmyw_Sp_Syb::AddnewSellInfo()
{
    // Page flag, right, page, goods row: in this order a withheld page stays silent, and a missing
    // right is told before any page is brought forward or dialog opened.
    if (!m_sellInfoOffered || !CanUseFunctionOrTell(QStringLiteral("SpXlxx_Gl"))) return false;
    showDetailPage(QStringLiteral("SellInfo"), grdSellInfo);
    if (!HasSpRow()) return false;
    const long spId = CurrentSpId();
    long kh = 0;
    double dj = 0;
    QString bz, dfhh;
    const bool confirmed = RunModalPopup<frmyw_Sp_PartnerInfo>(
        QStringLiteral("frmyw_Sp_SellInfo"), [&](frmyw_Sp_PartnerInfo& d) { d.strNotInIdList = GetKhIdListOfSellInfo(); },
        [&](frmyw_Sp_PartnerInfo& d) {
            kh = d.lngPartnerId;
            dj = d.dblDj;
            bz = d.strBz;
            dfhh = d.strDfhh;
        });
    grdSellInfo->setFocus();
    if (!confirmed) return false;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    try {
        // Not wrapped in detStep: failures of the price rules arrive as exceptions and are
        // reported by the catch. The returned id is not needed, since the whole page is read again
        // afterwards.
        agreedprices::AddAgreedPrice(agreedprices::Side::Kh, spId, kh, dj, bz, dfhh);
    } catch (...) {
        masterentry::ReportEntryFailure(kDetModule, QStringLiteral("AddnewSellInfo"));
        return false;
    }
    // The category may have given the price to other customers too.
    ShowSellInfoBySpId(spId);
    return true;
}

bool frmyw_Sp_Syb::AddnewBuyInfo()
{
    if (!m_buyInfoOffered || !CanUseFunctionOrTell(QStringLiteral("SpHyxx_Gl"))) return false;
    showDetailPage(QStringLiteral("BuyInfo"), grdBuyInfo);
    if (!HasSpRow()) return false;
    const long spId = CurrentSpId();
    long gys = 0;
    double dj = 0;
    QString bz, dfhh;
    const bool confirmed = RunModalPopup<frmyw_Sp_PartnerInfo>(
        QStringLiteral("frmyw_Sp_BuyInfo"), [&](frmyw_Sp_PartnerInfo& d) { d.strNotInIdList = GetGysIdListOfBuyInfo(); },
        [&](frmyw_Sp_PartnerInfo& d) {
            gys = d.lngPartnerId;
            dj = d.dblDj;
            bz = d.strBz;
            dfhh = d.strDfhh;
        });
    grdBuyInfo->setFocus();
    if (!confirmed) return false;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    double id = 0;
    try {
        // Here the new id is kept, because one row is appended, while the sales page is reloaded
        // as a whole.
        id = agreedprices::AddAgreedPrice(agreedprices::Side::Gys, spId, gys, dj, bz, dfhh);
    } catch (...) {
        masterentry::ReportEntryFailure(kDetModule, QStringLiteral("AddnewBuyInfo"));
        return false;
    }
    return appendDetailRow(QStringLiteral("BuyInfo"), id);
}

void frmyw_Sp_Syb::onSellInfoValidate(int row, int col, bool& cancel)
{
    // The price rules do the writing, and the edit text is changed to the stored form afterwards.
    // Columns other than the two texts and the price fall through with nothing written.
    VSFlexGrid* g = grdSellInfo;
    const QString key = g->ColKey(col);
    const double id = detNum(*g, row, "KhSpId");
    const long kh = long(detNum(*g, row, "KhId"));
    const QString before = g->TextMatrix(row, col);
    MainDbOperation operation;  // the write and what it reads with it: a lost server told once
    try {
        if (detIs(key, "KhSpDfhh") || detIs(key, "KhSpBz")) {
            // The field name is the key without its first four letters: KhSpDfhh gives Dfhh,
            // KhSpBz gives Bz. The supplier side drops five, as its keys begin with GysSp.
            agreedprices::SetAgreedPriceText(agreedprices::Side::Kh, id, key.mid(4), g->EditText());
            g->SetEditText(TrimBlanks(g->EditText()));
        } else if (detIs(key, "KhSpDj")) {
            if (RefuseScannedCell(*g, col, kDetModule)) {
                g->SetEditText(before);
                cancel = true;
                return;
            }
            // The cell gets the number as it was understood, not as it was typed, so the user sees
            // what was stored.
            const double dj = conv::Val(g->EditText());
            agreedprices::SetAgreedPrice(agreedprices::Side::Kh, id, kh, CurrentSpId(), dj);
            g->SetEditText(conv::NumText(dj));
            // The rows of the category's other customers already shown follow at once.
            const std::vector<long> others = agreedprices::CustomersSharingPrice(kh);
            // If customers 3, 5 and 8 share a price and the row of 3 is set to 12.5, the rows of 5
            // and 8 show 12.5 as well. The edited row is left out because its new text is still in
            // the editor. This changes cells alone; the database was written by the call above.
            const std::set<long> follow(others.begin(), others.end());
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (r != row && follow.count(long(detNum(*g, r, "KhId")))) detSetCell(*g, r, "KhSpDj", conv::NumText(dj));
        }
    } catch (...) {
        // Covers the look-up of the sharing customers too, so a failure there also puts the old
        // text back and cancels the edit.
        masterentry::ReportEntryFailure(kDetModule, QStringLiteral("grdSellInfo_ValidateEdit"));
        g->SetEditText(before);
        cancel = true;
    }
}

// ---------------------------------------------------------------- in-cell edits of the other pages

void frmyw_Sp_Syb::onDetailValidate(VSFlexGrid* g, int row, int col, bool& cancel)
{
    // Sends an edit to the code of its grid. Packages and sales information have handlers of their
    // own; the others are told apart below by grid and column key. Heading rows are ignored.
    if (row < g->FixedRows() || row >= g->Rows()) return;
    if (g == grdPackage) return onPackageValidate(row, col, cancel);
    if (g == grdSellInfo) return onSellInfoValidate(row, col, cancel);
    MainDbOperation operation;  // the write and what it reads with it: a lost server told once
    const QString key = g->ColKey(col);
    const QString before = g->TextMatrix(row, col);
    // Reads the number and writes it back into the editor in one step, so the cell can't show
    // something other than what is stored. If the write then fails, the old text is restored at
    // the end.
    const auto leadingNumber = [&] {
        const double v = conv::Val(g->EditText().trimmed());
        g->SetEditText(conv::NumText(v));
        return v;
    };
    // A scan into one of these figures (a limit, a price, a component's quantity, a
    // rate) is refused before anything is stored; the cell keeps its figure.
    const bool figure = (g == grdKcLimit && (detIs(key, "SpKcLimitKcMax") || detIs(key, "SpKcLimitKcMin"))) ||
                        (g == grdBuyInfo && detIs(key, "GysSpDj")) || (g == grdComponent && detIs(key, "SpComponentSl")) ||
                        (g == grdYwyBonusRate && detIs(key, "YwySpBonusRateBonusRate"));
    if (figure && RefuseScannedCell(*g, col, kDetModule)) {
        g->SetEditText(before);
        cancel = true;
        return;
    }
    // Stays true unless a branch reports a failure; the restoring of the cell for all branches
    // below hangs on it.
    bool ok = true;
    if (g == grdKcLimit && (detIs(key, "SpKcLimitKcMax") || detIs(key, "SpKcLimitKcMin"))) {
        // One flag serves for both columns: passed as mx and its opposite, it asks for exactly one
        // of the two sums.
        const bool mx = detIs(key, "SpKcLimitKcMax");
        const double v = leadingNumber();
        const long spId = CurrentSpId();
        const double id = detNum(*g, row, "SpKcLimitId");
        ok = detStep("grdKcLimit_ValidateEdit", [&] {
            detUpdate(QStringLiteral("update TSpKcLimit set ") + key + QStringLiteral("=?, SpKcLimitEDate=? where SpKcLimitId=?"),
                      {v, WriterClock(), id}, "grdKcLimit_ValidateEdit", QStringLiteral("库存上下限"));
            // Follows the update inside the same transaction. Limits of 10 and 25 with the second
            // changed to 30 give an overall maximum of 40. Without a current goods item the limit
            // is stored and the sum is left out.
            if (spId) detWriteKcLimitSums(spId, mx, !mx, "grdKcLimit_AfterEdit");
        }, detLookUp(QStringLiteral("TSpKcLimit"), id, key, v, QStringLiteral("库存上下限")));
        // The goods list is refreshed after the commit, as writeKcLimitSums reads the stored
        // figures.
        if (ok) writeKcLimitSums(mx, !mx);
    } else if (g == grdBuyInfo && (detIs(key, "GysSpDfhh") || detIs(key, "GysSpBz") || detIs(key, "GysSpDj"))) {
        const double id = detNum(*g, row, "GysSpId");
        try {
            if (detIs(key, "GysSpDj")) {
                agreedprices::SetAgreedPrice(agreedprices::Side::Gys, id, long(detNum(*g, row, "GysId")), CurrentSpId(), leadingNumber());
            } else {
                // Dropping the five letters of GysSp leaves the field name: GysSpBz gives Bz. The
                // text is handed over as typed, and the cell is trimmed once the call has
                // succeeded.
                agreedprices::SetAgreedPriceText(agreedprices::Side::Gys, id, key.mid(5), g->EditText());
                g->SetEditText(TrimBlanks(g->EditText()));
            }
        } catch (...) {
            masterentry::ReportEntryFailure(kDetModule, QStringLiteral("grdBuyInfo_ValidateEdit"));
            ok = false;
        }
    } else if (g == grdComponent && detIs(key, "SpComponentSl")) {
        const double v = leadingNumber();
        const double id = detNum(*g, row, "SpComponentId");
        ok = detStep("grdComponent_ValidateEdit", [&] {
            detUpdate(QStringLiteral("update TSpComponent set SpComponentSl=? where SpComponentId=?"), {v, id}, "grdComponent_ValidateEdit",
                      QStringLiteral("组成商品"));
        }, detLookUp(QStringLiteral("TSpComponent"), id, QStringLiteral("SpComponentSl"), v, QStringLiteral("组成商品")));
    } else if (g == grdYwyBonusRate && detIs(key, "YwySpBonusRateBonusRate")) {
        // The rate has its own conversion from text, so the shared number helper is not used here.
        // The editor gets the converted value before it is stored.
        const double v = BonusRateFromText(g->EditText());
        g->SetEditText(conv::NumText(v));
        try {
            UpdateYwySpBonusRate(detNum(*g, row, "YwySpBonusRateId"), v, WriterClock());
        } catch (...) {
            masterentry::ReportEntryFailure(kDetModule, QStringLiteral("grdYwyBonusRate_ValidateEdit"));
            ok = false;
        }
    } else if (g == grdPictures && (detIs(key, "SpPicNum") || detIs(key, "SpPicName") || detIs(key, "SpPicBz"))) {
        // Number, name and note of a picture are plain texts. Its place, SpPicIndex, is not
        // accepted as an edit; it changes through the add, move and delete commands, which keep
        // the places without gaps.
        const QString text = TrimBlanks(g->EditText());
        const double id = detNum(*g, row, "SpPicId");
        ok = detStep("grdPictures_ValidateEdit", [&] {
            detUpdate(QStringLiteral("update TSpPic set ") + key + QStringLiteral("=? where SpPicId=?"), {text, id}, "grdPictures_ValidateEdit",
                      QStringLiteral("图片"));
        }, detLookUp(QStringLiteral("TSpPic"), id, key, text, QStringLiteral("图片")));
        if (ok) g->SetEditText(text);
    } else {
        return;
    }
    // The common end of the failing branches. They have reported the error already, so the cell
    // gets its old text and the edit is cancelled without another message.
    if (!ok) {
        g->SetEditText(before);
        cancel = true;
    }
}

// ---------------------------------------------------------------- recipe

void frmyw_Sp_Syb::ShowSpViewer4Component()
{
    // Adds nothing itself. The goods browser opened here passes its choice back through
    // InitRowById.
    showDetailPage(QStringLiteral("Component"), grdComponent);
    ShowSpViewer(this, grdComponent, -1, -1);
}

bool frmyw_Sp_Syb::InitRowById(long lngSpId, long lngRow)
{
    // A push that finds no current goods item (or a closed window) adds nothing.
    if (m_unloaded || !HasSpRow()) return false;
    // Collects the reasons against the part in one message, so a user who breaks both rules reads
    // both at once. Nothing is written until the list of reasons is empty.
    const long current = CurrentSpId();
    QString msg = QStringLiteral("由于一下原因，增加失败：");
    bool refused = false;
    if (lngSpId == current) {
        msg += QStringLiteral("\r\n    改商品和商品列表中的当前商品相同，不能增加到自己的零件清单中；");
        refused = true;
    }
    // The goods id of the part is compared, not the id of the recipe row. One hit is enough, hence
    // the break, which keeps the reason from being listed twice.
    for (int r = grdComponent->FixedRows(); r < grdComponent->Rows(); ++r)
        if (long(detNum(*grdComponent, r, "SpComponentLjspId")) == lngSpId) {
            msg += QStringLiteral("\r\n    改商品已经包含在零件清单中；");
            refused = true;
            break;
        }
    if (refused) {
        MsgBox(msg, vb::vbOKOnly + vb::vbCritical, kDetInfoTitle);
        return false;
    }
    double id = 0;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    if (!detStep("InitRowById", [&] { id = TSpComponent_Addnew(current, lngSpId, 1); })) return false;
    // Reads the stored row back as appendDetailRow does, but not through it, because the new part
    // may have to go in the middle of the grid.
    const SpDetailPage* p = SpDetailPageByKey(QStringLiteral("Component"));
    RecordsetPtr rs = GetRecordSetFromMainDB(p->rowHead + conv::NumText(id));
    if (!rs || rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    // The part goes below lngRow. With one heading row and four parts (Rows 5), lngRow 2 inserts
    // at row 3. lngRow 4 gives 5, which is past the end, and lngRow -1 gives 0, a heading row;
    // both are appended, and row is then set to the real position.
    int row = int(lngRow) + 1;
    if (row < grdComponent->FixedRows() || row >= grdComponent->Rows()) {
        grdComponent->AddItem(QString());
        row = grdComponent->Rows() - 1;
    } else {
        grdComponent->AddItem(QString(), row);
    }
    FillGrdRowFromRs(*rs, *grdComponent, row);
    SetGrdRowsColor(*grdComponent, -1);
    ShowSpPicInGrdCell(*grdComponent, row, detCol(*grdComponent, "SpPicture"), lngSpId);
    grdComponent->SetRow(row);
    // The column is kept at or after the first data column, so that the scroll has a data cell to
    // bring into view.
    grdComponent->ShowCell(row, std::max(grdComponent->Col(), grdComponent->FixedCols()));
    return true;
}

// ---------------------------------------------------------------- commission rates

void frmyw_Sp_Syb::ShowYwyViewer4BonusRate() { ShowYwyViewer(this, grdYwyBonusRate); }

void frmyw_Sp_Syb::AddnewYwyBonusRateByYwyId(long lngYwyId)
{
    // A call that comes back after the window was closed, or without a current goods item, is
    // ignored, as in InitRowById.
    if (m_unloaded || !HasSpRow()) return;
    showDetailPage(QStringLiteral("YwyBonusRate"), grdYwyBonusRate);
    const long spId = CurrentSpId();
    // A salesman who already has a row is passed over without a message, unlike a duplicate part
    // in the recipe. The page has been brought forward by then, so the user sees the existing row.
    for (int r = grdYwyBonusRate->FixedRows(); r < grdYwyBonusRate->Rows(); ++r)
        if (long(detNum(*grdYwyBonusRate, r, "YwyId")) == lngYwyId) return;
    double id = 0;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    try {
        id = AddYwySpBonusRate(lngYwyId, spId);
    } catch (...) {
        masterentry::ReportEntryFailure(kDetModule, QStringLiteral("AddnewYwyBonusRateByYwyId"));
        return;
    }
    // The result is not used: the rate is stored, whether or not its row could be read back.
    appendDetailRow(QStringLiteral("YwyBonusRate"), id);
    grdYwyBonusRate->setFocus();
}

// ---------------------------------------------------------------- pictures

bool frmyw_Sp_Syb::AddnewPicture()
{
    showDetailPage(QStringLiteral("Pictures"), grdPictures);
    if (!HasSpRow()) return false;
    double id = 0;
    const bool saved = RunModalPopup<frmyw_Sp_Pic_New>(
        QStringLiteral("frmyw_Sp_Pic_New"),
        [&](frmyw_Sp_Pic_New& d) {
            // The place handed to the dialog is the number of pictures on view, as places count
            // from 0: with pictures at 0, 1 and 2 the new one gets 3.
            d.mlngSpId = CurrentSpId();
            d.mlngPicIndex = grdPictures->Rows() - grdPictures->FixedRows();
        },
        [&](frmyw_Sp_Pic_New& d) { id = d.mdblId; });
    grdPictures->setFocus();
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    // The dialog does the storing, so what is left here is to read the row by the id it returned.
    // Without a save the id is still 0 and is not looked up.
    if (!saved || !appendDetailRow(QStringLiteral("Pictures"), id)) return false;
    const int row = grdPictures->Rows() - 1;
    // The row read back does not bring the drawing with it, so the picture is put into the cell
    // separately.
    detShowPicFile(*grdPictures, row, id);
    grdPictures->SetRow(row);
    grdPictures->ShowCell(row, std::max(grdPictures->Col(), grdPictures->FixedCols()));
    return true;
}

bool frmyw_Sp_Syb::DeletePicture()
{
    if (!detIsDataRow(*grdPictures)) return false;
    const int row = grdPictures->Row();
    if (MsgBox(QStringLiteral("确认删除序号为“") + detCell(*grdPictures, row, "SpPicIndex") + QStringLiteral("”的图片吗？"),
               vb::vbYesNo + vb::vbDefaultButton2 + vb::vbInformation, QStringLiteral("请确认")) != vb::vbYes)
        return false;
    const int first = grdPictures->FixedRows();
    // The places after the deleted picture close up in the same transaction as the
    // delete: a failure midway leaves every place as it was.
    const bool done = detStep("DeletePicture", [&] {
        // Takes the new place from the row position. With one heading row and pictures in rows 1
        // to 4 at places 0 to 3, deleting row 2 gives row 3 the place 1 (3 - 1 - 1) and row 4 the
        // place 2.
        for (int r = row + 1; r < grdPictures->Rows(); ++r) {
            if (detPictureStepHook()) detPictureStepHook()(r);
            detExec(QStringLiteral(" Update TSpPic set SpPicIndex=? where SpPicId=?"), {r - first - 1, detNum(*grdPictures, r, "SpPicId")},
                    "DeletePicture");
        }
        detExec(QStringLiteral("delete from TSpPic where SpPicId=?"), {detNum(*grdPictures, row, "SpPicId")}, "DeletePicture");
    });
    if (!done) return false;
    // Uses the same formula as the updates and must run before RemoveItem, while the row numbers
    // are still the old ones. The grid changes after the commit, so a failure leaves it as it was.
    for (int r = row + 1; r < grdPictures->Rows(); ++r) detSetCell(*grdPictures, r, "SpPicIndex", QString::number(r - first - 1));
    grdPictures->RemoveItem(row);
    SetGrdRowsColor(*grdPictures, -1);
    return true;
}

// Both rows must be data rows; the two move commands see to that. The database exchanges the two
// places first, and the grid then exchanges the rows.
bool frmyw_Sp_Syb::swapPictures(int row, int other)
{
    VSFlexGrid* g = grdPictures;
    // Both places are read before anything is written, as the statements and cells below overwrite
    // them crosswise.
    const QString idxRow = detCell(*g, row, "SpPicIndex"), idxOther = detCell(*g, other, "SpPicIndex");
    const bool done = detStep("MovePicture", [&] {
        if (detPictureStepHook()) detPictureStepHook()(row);
        detExec(QStringLiteral(" Update TSpPic set SpPicIndex=? where SpPicId=?"), {conv::Val(idxOther), detNum(*g, row, "SpPicId")}, "MovePicture");
        if (detPictureStepHook()) detPictureStepHook()(other);
        detExec(QStringLiteral(" Update TSpPic set SpPicIndex=? where SpPicId=?"), {conv::Val(idxRow), detNum(*g, other, "SpPicId")}, "MovePicture");
    });
    if (!done) return false;
    // The loop below swaps this column as well, so the new places are set first. Say picture A has
    // place 1 in row 2 and B place 2 in row 3: after this step they hold 2 and 1, and after the
    // swap row 2 shows B with 1 and row 3 shows A with 2.
    detSetCell(*g, row, "SpPicIndex", idxOther);
    detSetCell(*g, other, "SpPicIndex", idxRow);
    // The two rows change places with every cell, the picture drawn included.
    for (int c = 0; c < g->Cols(); ++c) {
        const QString t = g->TextMatrix(row, c);
        const QPixmap p = g->CellPicture(row, c);
        g->SetTextMatrix(row, c, g->TextMatrix(other, c));
        g->SetCellPicture(row, c, g->CellPicture(other, c));
        g->SetTextMatrix(other, c, t);
        g->SetCellPicture(other, c, p);
    }
    // The selection follows the moved picture, so repeating the command carries the same picture
    // on.
    g->SetRow(other);
    g->ShowCell(other, std::max(g->Col(), g->FixedCols()));
    SetGrdRowsColor(*g, -1);
    ShowRowIcons(*g);
    return true;
}

bool frmyw_Sp_Syb::MovePictureUp()
{
    // The first data row has nothing above it but headings, so it is refused before swapPictures
    // could touch a heading row.
    if (!detIsDataRow(*grdPictures) || grdPictures->Row() <= grdPictures->FixedRows()) return false;
    return swapPictures(grdPictures->Row(), grdPictures->Row() - 1);
}

bool frmyw_Sp_Syb::MovePictureDown()
{
    // The last data row is Rows - 1; from there the row below would not exist.
    if (!detIsDataRow(*grdPictures) || grdPictures->Row() >= grdPictures->Rows() - 1) return false;
    return swapPictures(grdPictures->Row(), grdPictures->Row() + 1);
}

// ---------------------------------------------------------------- tools

bool frmyw_Sp_Syb::ExecDetailTool(const QString& t)
{
    // The tools of a page withheld by a missing right do nothing at all.
    const bool sell = t.contains(QStringLiteral("SellInfo"), Qt::CaseInsensitive);
    // Matching part of the name catches both the New and the Del tool of a page with one test.
    const bool buy = t.contains(QStringLiteral("BuyInfo"), Qt::CaseInsensitive);
    // True marks the tool as one of this function's own, so the caller does not take it for an
    // unknown name.
    if ((sell && !m_sellInfoOffered) || (buy && !m_buyInfoOffered)) return true;
    // The answer tells whether the name was recognised, not whether the command succeeded; what
    // the commands return is dropped here. A new detail tool must be added to this chain, or the
    // function reports it as not its own.
    if (detIs(t, "tolPackageNew")) AddnewPackage();
    else if (detIs(t, "tolPackageDel")) DelPackage();
    else if (detIs(t, "tolKcLimitNew")) AddnewKcLimit();
    else if (detIs(t, "tolKcLimitDel")) DeleteKcLimit();
    else if (detIs(t, "tolSellInfoNew")) AddnewSellInfo();
    else if (detIs(t, "tolSellInfoDel")) DeleteSellInfo();
    else if (detIs(t, "tolBuyInfoNew")) AddnewBuyInfo();
    else if (detIs(t, "tolBuyInfoDel")) DeleteBuyInfo();
    else if (detIs(t, "tolComponentNew")) ShowSpViewer4Component();
    else if (detIs(t, "tolComponentDel")) DeleteComponent();
    else if (detIs(t, "tolYwyBonusRateNew")) ShowYwyViewer4BonusRate();
    else if (detIs(t, "tolYwyBonusRateDel")) DeleteYwyBonusRate();
    else if (detIs(t, "tolPicturesNew")) AddnewPicture();
    else if (detIs(t, "tolPicturesDel")) DeletePicture();
    else if (detIs(t, "tolPicturesMoveUp")) MovePictureUp();
    else if (detIs(t, "tolPicturesMoveDown")) MovePictureDown();
    else return false;
    return true;
}
