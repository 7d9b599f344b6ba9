#include "codedtree.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "records/writer.h"
#include "rules/codes.h"
#include "rules/lookups.h"
#include "rules/refcheck.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace codedtree {

namespace {

std::function<void(const char*)>& stepHook()
{
    static std::function<void(const char*)> h;
    return h;
}
void step(const char* name)
{
    if (stepHook()) stepHook()(name);
}

RecordsetPtr requireRs(const QString& sql)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法读取数据。"));
    return rs;
}

void exec(const QString& sql, const QVariantList& params, const char* what)
{
    RequireStep(params.isEmpty() ? ExecSql4MainDB(sql) : ExecSql4MainDBBound(sql, params), QString::fromLatin1(what));
}

// One transaction for one operation: begun here, committed by Commit, rolled back on
// every other way out.
class Xact {
public:
    Xact()
    {
        if (!m_t.Active()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法开始事务。"));
    }
    // A COMMIT whose answer is lost is looked up as `describe` tells, and told.
    void Commit(const std::function<WriteLookUp()>& describe)
    {
        CommitOutcomeWatch watch(describe);
        if (!m_t.Commit()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法提交事务。"));
    }

private:
    MainTransaction m_t;
};

QString recId(const TreeKind& k) { return k.recStem + QStringLiteral("Id"); }
QString recCode(const TreeKind& k) { return k.recStem + QStringLiteral("Code"); }
QString lbId(const TreeKind& k) { return k.lbStem + QStringLiteral("Id"); }
QString lbCode(const TreeKind& k) { return k.lbStem + QStringLiteral("Code"); }
QString lbParent(const TreeKind& k) { return k.lbStem + QStringLiteral("ParentId"); }

// The words of a look-up after a lost COMMIT answer.
QString lbWhat(const TreeKind& k, const QString& name)
{
    return name.isEmpty() ? QStringLiteral("该") + k.recWord + QStringLiteral("类别")
                          : k.recWord + QStringLiteral("类别“") + name + QStringLiteral("”");
}
QString recWhat(const TreeKind& k, const QString& name)
{
    return name.isEmpty() ? QStringLiteral("该") + k.recWord : k.recWord + QStringLiteral("“") + name + QStringLiteral("”");
}
QString treeWindow(const TreeKind& k) { return k.recWord + QStringLiteral("管理窗口"); }
// Stored: the row under `id` is there (a new or changed one), or gone (a delete).
QString countOf(const QString& table, const QString& idColumn, bool gone)
{
    return QStringLiteral("select %1count(*) from %2 where %3=?").arg(gone ? QStringLiteral("1 - ") : QString(), table, idColumn);
}

// The category code as stored; none when the category is gone.
std::optional<QString> storedLbCode(const TreeKind& k, long id)
{
    RecordsetPtr rs = requireRs(QStringLiteral("select %1 from %2 where %3=").arg(lbCode(k), k.lbTable, lbId(k)) +
                                QString::number(id));
    if (rs->RecordCount() == 0) return std::nullopt;
    rs->MoveFirst();
    return rs->Fields(lbCode(k)).Str();
}

// Writes the code of each place 1, 2, ... to the rows whose stored code differs, all
// in one statement however many records move.
void renumber(const TreeKind& k, const std::vector<CodedRow>& rows, const QString& strLbCode, const char* what)
{
    QString cases;
    QString ids;
    QVariantList whenThen, in;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString code = GetCodeByLbCode(strLbCode, long(i + 1));
        if (code == rows[i].code) continue;
        cases += QStringLiteral(" when ? then ?");
        whenThen << qlonglong(rows[i].id) << code;
        ids += ids.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        in << qlonglong(rows[i].id);
    }
    if (in.isEmpty()) return;
    exec(QStringLiteral("update %1 set %2=case %3%4 end where %3 in (%5)").arg(k.recTable, recCode(k), recId(k), cases, ids),
         whenThen + in, what);
    step(what);
}

// Closes the gaps of a category's records; a category that is gone has no places.
void renumberStored(const TreeKind& k, long lb, const char* what)
{
    if (const std::optional<QString> code = storedLbCode(k, lb)) renumber(k, RecordsOfLb(k, lb), *code, what);
}

long lbOfRecord(const TreeKind& k, long id)
{
    RecordsetPtr rs = requireRs(QStringLiteral("select %1 from %2 where %3=").arg(k.recLbColumn, k.recTable, recId(k)) +
                                QString::number(id));
    if (rs->RecordCount() == 0) return -1;
    rs->MoveFirst();
    return long(rs->Fields(k.recLbColumn).Lng());
}

} // namespace

void SetStepHookForTests(std::function<void(const char*)> hook) { stepHook() = std::move(hook); }

const TreeKind& SpTree()
{
    static const TreeKind k{
        QStringLiteral("TSplb"), QStringLiteral("Splb"), QStringLiteral("TSp"), QStringLiteral("Sp"),
        QStringLiteral("SpSplbId"), QStringLiteral("商品"),
        {QStringLiteral("delete from TSpKc where SpKcSpId="), QStringLiteral("delete from TGysSp where GysSpSpId="),
         QStringLiteral("delete from TKhSp where KhSpSpId="),
         QStringLiteral("delete from TSpComponent where SpComponentZjspId="),
         QStringLiteral("delete from TSpKcLimit where SpKcLimitSpId="),
         QStringLiteral("delete from TSpPackage where SpPackageSpId="),
         QStringLiteral("delete from TSpPic where SpPicSpId="),
         // A new goods item that gets this id again must not inherit the rates.
         QStringLiteral("delete from TYwySpBonusRate where YwySpBonusRateSpId=")},
        // Likewise the keywords of a category.
        {QStringLiteral("delete from TSplbKey where SplbKeySplbId=")}};
    return k;
}

const TreeKind& KhTree()
{
    static const TreeKind k{QStringLiteral("TKhlb"), QStringLiteral("Khlb"), QStringLiteral("TKh"), QStringLiteral("Kh"),
                            QStringLiteral("KhKhlbId"), QStringLiteral("客户"), {}, {}};
    return k;
}

const TreeKind& GysTree()
{
    static const TreeKind k{QStringLiteral("TGyslb"), QStringLiteral("Gyslb"), QStringLiteral("TGys"), QStringLiteral("Gys"),
                            QStringLiteral("GysGyslbId"), QStringLiteral("供应商"), {}, {}};
    return k;
}

QString LimitRefusal(const QString& strHead, const QString& strRecWord)
{
    return strHead + QStringLiteral("\r\n    同一个分类下不允许存在999个以上的") + strRecWord + QStringLiteral("；");
}

QString LbGoneRefusal(const TreeKind& kind, const QString& strDoing)
{
    return QStringLiteral("该") + kind.recWord + QStringLiteral("类别已经被删除（可能是在另一台电脑上），不能") + strDoing +
           QStringLiteral("，没有保存任何数据。类别目录已重新读取。");
}

QString RequireStoredLb(const TreeKind& kind, long lngLbId, const QString& strDoing)
{
    const std::optional<QString> code = storedLbCode(kind, lngLbId);
    if (!code) throw VbError(errnum::kRefusal, LbGoneRefusal(kind, strDoing));
    return *code;
}

bool LbIsStored(const TreeKind& kind, long lngLbId) { return storedLbCode(kind, lngLbId).has_value(); }

QString UnfiledCondition(const TreeKind& kind)
{
    // The root is clicked often, and a condition over every record would read the
    // whole table each time (100,000 goods: a scan where a category's list is an
    // index look-up).  So the category ids that records use are walked through the
    // record table's index on its category column, one step per id in use, and the
    // few of them that no category holds are named.  Normally there are none, and
    // the list is the records without a category id: an index look-up too.
    const QString col = kind.recLbColumn, rec = kind.recTable;
    RecordsetPtr rs = requireRs(
        QStringLiteral("with recursive used(id) as ("
                       "select (select %1 from %2 where %1 is not null order by %1 limit 1) "
                       "union all "
                       "select (select %1 from %2 where %1 > used.id order by %1 limit 1) from used where used.id is not null) "
                       "select id from used where id is not null and not exists (select 1 from %3 where %3.%4 = used.id)")
            .arg(col, rec, kind.lbTable, lbId(kind)));
    QStringList gone;
    if (rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) gone << QString::number(rs->Fields(QStringLiteral("id")).Lng());
    if (gone.isEmpty()) return col + QStringLiteral(" is null");
    return QStringLiteral("(%1 is null or %1 in (%2))").arg(col, gone.join(u','));
}

// ---------------------------------------------------------------- categories

long AddCategory(const TreeKind& kind, long lngParentId, const std::function<long(const QString&)>& insert, QString& strCode,
                 const QString& strName)
{
    Xact x;
    // Under the lock a category delete takes too: the parent either is still stored
    // here, or its delete has committed and is seen.
    LockCodesOfTable(kind.lbTable);
    const QString parentCode =
        lngParentId == 0 ? QString() : RequireStoredLb(kind, lngParentId, QStringLiteral("在其下增加类别"));
    // GetNewLbCode counts the stored children.
    const QString code = GetNewLbCode(kind.lbTable, lngParentId, parentCode);
    step("AddCategory");
    const long id = insert(code);
    x.Commit([&] {
        return WriteLookUp{countOf(kind.lbTable, lbId(kind), false), {qlonglong(id)}, lbWhat(kind, strName), QStringLiteral("保存"),
                           treeWindow(kind) + QStringLiteral("的类别目录")};
    });
    strCode = code;
    return id;
}

void UpdateCategory(const TreeKind& kind, long lngLbId, const QStringList& columns, const QVariantList& values)
{
    Xact x;
    // Under the lock a category delete takes: the category is either still stored
    // here, or its delete has committed and is seen, and an update of no row is
    // never taken for a change made.
    LockCodesOfTable(kind.lbTable);
    RequireStoredLb(kind, lngLbId, QStringLiteral("修改该类别"));
    QStringList sets;
    for (const QString& c : columns) sets << c + QStringLiteral("=?");
    exec(QStringLiteral("update %1 set %2 where %3=?").arg(kind.lbTable, sets.join(u','), lbId(kind)),
         QVariantList(values) << qlonglong(lngLbId), "UpdateCategory");
    x.Commit([&] {
        // Changed when the row holds every value set.
        const int name = columns.indexOf(kind.lbStem + QStringLiteral("Name"));
        return WriteLookUp{countOf(kind.lbTable, lbId(kind), false) + QStringLiteral(" and ") + sets.join(QStringLiteral(" and ")),
                           QVariantList{qlonglong(lngLbId)} + values, lbWhat(kind, name >= 0 ? values.value(name).toString() : QString()),
                           QStringLiteral("修改"), treeWindow(kind) + QStringLiteral("的类别目录")};
    });
}

void RenameCategory(const TreeKind& kind, long lngLbId, const QString& strName)
{
    UpdateCategory(kind, lngLbId, {kind.lbStem + QStringLiteral("Name")}, {TrimBlanks(strName)});
}

bool DeleteCategory(const TreeKind& kind, long lngLbId, QString& strRefusal, std::vector<CodedRow>& changed, const QString& strName)
{
    changed.clear();
    Xact x;
    LockCodesOfTable(kind.lbTable);
    LockCodesOfTable(kind.recTable);
    QString reasons;
    if (!LockAndCheckBeforeDel(double(lngLbId), kind.lbTable, lbId(kind), reasons)) {
        strRefusal = reasons;
        return false;
    }
    RecordsetPtr me = requireRs(QStringLiteral("select %1, %2 from %3 where %4=")
                                    .arg(lbParent(kind), lbCode(kind), kind.lbTable, lbId(kind)) +
                                QString::number(lngLbId));
    if (me->RecordCount() == 0) return true;  // gone already: nothing left to renumber
    me->MoveFirst();
    const long parentId = long(me->Fields(lbParent(kind)).Lng());
    QString freed = me->Fields(lbCode(kind)).Str();

    const QString id = QString::number(lngLbId);
    for (const QString& d : kind.lbDetailDeletes) {
        exec(d + id, {}, "DeleteCategory");
        step("DeleteCategoryDetails");
    }
    exec(QStringLiteral("delete from %1 where %2=").arg(kind.lbTable, lbId(kind)) + id, {}, "DeleteCategory");
    step("DeleteCategory");

    // The later siblings in child-number order: a hundredth child's three digits come
    // after the two-digit ones.
    RecordsetPtr sibs = requireRs(QStringLiteral("select %1, %2 from %3 where %4=")
                                      .arg(lbId(kind), lbCode(kind), kind.lbTable, lbParent(kind)) +
                                  QString::number(parentId));
    std::vector<CodedRow> later;
    const auto childOrder = [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    };
    for (sibs->MoveFirst(); !sibs->IsEOF(); sibs->MoveNext()) {
        CodedRow r{long(sibs->Fields(lbId(kind)).Lng()), sibs->Fields(lbCode(kind)).Str()};
        if (childOrder(freed, r.code)) later.push_back(r);
    }
    std::sort(later.begin(), later.end(), [&](const CodedRow& a, const CodedRow& b) { return childOrder(a.code, b.code); });

    // Each later sibling takes the code freed before it, with its whole sub-tree found
    // through the parent links (a code prefix could reach another category whose code
    // begins with the same digits) and every record filed there: the categories of the
    // table are read once, and records and categories are each moved in one statement.
    QHash<long, std::vector<long>> children;
    RecordsetPtr all = requireRs(QStringLiteral("select %1, %2 from %3").arg(lbId(kind), lbParent(kind), kind.lbTable));
    for (all->MoveFirst(); !all->IsEOF(); all->MoveNext())
        children[long(all->Fields(lbParent(kind)).Lng())].push_back(long(all->Fields(lbId(kind)).Lng()));
    QString recCases, lbCases;
    QVariantList prefixes;
    QStringList movedIds;
    for (const CodedRow& sib : later) {
        const QString from = QString::number(sib.code.size() + 1);
        std::vector<long> tree{sib.id};
        QSet<long> seen{sib.id};  // a damaged parent link never loops
        for (size_t i = 0; i < tree.size(); ++i)
            for (long c : children.value(tree[i]))
                if (!seen.contains(c)) {
                    seen.insert(c);
                    tree.push_back(c);
                }
        for (long lb : tree) {
            const QString n = QString::number(lb);
            recCases += QStringLiteral(" when ") + n + QStringLiteral(" then ? || substr(") + recCode(kind) + u',' + from + u')';
            lbCases += QStringLiteral(" when ") + n + QStringLiteral(" then ? || substr(") + lbCode(kind) + u',' + from + u')';
            prefixes << freed;
            movedIds << n;
        }
        freed = sib.code;
    }
    if (!later.empty()) {
        const QString ids = movedIds.join(u',');
        exec(QStringLiteral("update %1 set %2=case %3%4 end where %3 in (%5)").arg(kind.recTable, recCode(kind), kind.recLbColumn, recCases, ids),
             prefixes, "DeleteCategory");
        step("RenumberRecords");
        exec(QStringLiteral("update %1 set %2=case %3%4 end where %3 in (%5)").arg(kind.lbTable, lbCode(kind), lbId(kind), lbCases, ids),
             prefixes, "DeleteCategory");
        step("RenumberCategories");
    }
    // What the tree shows next: every category whose code changed.
    if (!later.empty()) {
        RecordsetPtr rs = requireRs(QStringLiteral("select %1, %2 from %3 where %1 in (%4)")
                                        .arg(lbId(kind), lbCode(kind), kind.lbTable, movedIds.join(u',')));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            changed.push_back({long(rs->Fields(lbId(kind)).Lng()), rs->Fields(lbCode(kind)).Str()});
    }
    x.Commit([&] {
        return WriteLookUp{countOf(kind.lbTable, lbId(kind), true), {qlonglong(lngLbId)}, lbWhat(kind, strName), QStringLiteral("删除"),
                           treeWindow(kind) + QStringLiteral("的类别目录")};
    });
    return true;
}

// ---------------------------------------------------------------- records

std::vector<CodedRow> RecordsOfLb(const TreeKind& kind, long lngLbId)
{
    RecordsetPtr rs = requireRs(QStringLiteral("select %1, %2 from %3 where %4=")
                                    .arg(recId(kind), recCode(kind), kind.recTable, kind.recLbColumn) +
                                QString::number(lngLbId) + QStringLiteral(" order by ") + recCode(kind));
    std::vector<CodedRow> rows;
    rows.reserve(size_t(rs->RecordCount()));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        rows.push_back({long(rs->Fields(recId(kind)).Lng()), rs->Fields(recCode(kind)).Str()});
    return rows;
}

long RecordCountOfLb(const TreeKind& kind, long lngLbId)
{
    RecordsetPtr rs = requireRs(QStringLiteral("select count(*) as N from %1 where %2=").arg(kind.recTable, kind.recLbColumn) +
                                QString::number(lngLbId));
    rs->MoveFirst();
    return long(rs->Fields(QStringLiteral("N")).Lng());
}

long AddRecordAt(const TreeKind& kind, long lngLbId, long lngAfterId, const std::function<long(const QString&)>& insert,
                 QString& strRefusal, const QString& strName)
{
    Xact x;
    // A category delete holds this lock from its check of the category's records to
    // its commit: the category is either still stored here or seen gone.
    LockCodesOfTable(kind.recTable);
    const QString strLbCode = RequireStoredLb(kind, lngLbId, QStringLiteral("在其下增加") + kind.recWord);
    std::vector<CodedRow> rows = RecordsOfLb(kind, lngLbId);
    if (rows.size() >= size_t(kMaxRecordsInLb)) {
        strRefusal = LimitRefusal(QStringLiteral("由于以下原因，不能增加") + kind.recWord, kind.recWord);
        return 0;
    }
    size_t place = rows.size();  // 0-based place of the new record
    if (lngAfterId != 0)
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == lngAfterId) place = i + 1;
    const long id = insert(GetCodeByLbCode(strLbCode, long(place + 1)));
    step("AddRecord");
    rows.insert(rows.begin() + std::ptrdiff_t(place), CodedRow{id, GetCodeByLbCode(strLbCode, long(place + 1))});
    renumber(kind, rows, strLbCode, "AddRecordAt");
    x.Commit([&] {
        return WriteLookUp{countOf(kind.recTable, recId(kind), false), {qlonglong(id)}, recWhat(kind, strName), QStringLiteral("保存"),
                           treeWindow(kind)};
    });
    return id;
}

QString NewCodeAtEndOfLb(const TreeKind& kind, long lngLbId, const QString& strProposed)
{
    LockCodesOfTable(kind.recTable);
    const QString lbCodeNow = RequireStoredLb(kind, lngLbId, QStringLiteral("在其下增加") + kind.recWord);
    // A code proposed from a category code that has changed since belongs elsewhere.
    const QString proposed =
        strProposed.startsWith(lbCodeNow + u'-') ? strProposed : GetNewCodeInLb(kind.recTable, lngLbId, lbCodeNow);
    return RecheckNewCodeInLb(kind.recTable, lngLbId, lbCodeNow, proposed);
}

void SwapRecords(const TreeKind& kind, long lngIdA, long lngIdB)
{
    Xact x;
    LockCodesOfTable(kind.recTable);
    RecordsetPtr rs = requireRs(QStringLiteral("select %1, %2 from %3 where %1 in (%4,%5)")
                                    .arg(recId(kind), recCode(kind), kind.recTable)
                                    .arg(lngIdA)
                                    .arg(lngIdB));
    QHash<long, QString> codes;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) codes.insert(long(rs->Fields(recId(kind)).Lng()), rs->Fields(recCode(kind)).Str());
    if (codes.size() != 2) throw VbError(errnum::kRefusal, RowGoneRefusal(kind.recWord));
    const QString sql = QStringLiteral("update %1 set %2=? where %3=?").arg(kind.recTable, recCode(kind), recId(kind));
    exec(sql, {codes.value(lngIdB), qlonglong(lngIdA)}, "SwapRecords");
    step("SwapRecords");
    exec(sql, {codes.value(lngIdA), qlonglong(lngIdB)}, "SwapRecords");
    x.Commit([&] {
        return WriteLookUp{countOf(kind.recTable, recId(kind), false) + QStringLiteral(" and ") + recCode(kind) + QStringLiteral("=?"),
                           {qlonglong(lngIdA), codes.value(lngIdB)}, QStringLiteral("这两个") + kind.recWord + QStringLiteral("的位置"),
                           QStringLiteral("调整"), treeWindow(kind)};
    });
}

bool DeleteRecord(const TreeKind& kind, long lngRecId, QString& strRefusal, const QString& strName)
{
    Xact x;
    LockCodesOfTable(kind.recTable);
    // Checked again where the delete happens, under the row's lock: a document may
    // have named the record since the operator was asked.
    QString reasons;
    if (!LockAndCheckBeforeDel(double(lngRecId), kind.recTable, recId(kind), reasons)) {
        strRefusal = reasons;
        return false;
    }
    const long lb = lbOfRecord(kind, lngRecId);
    const QString id = QString::number(lngRecId);
    for (const QString& d : kind.recDetailDeletes) {
        exec(d + id, {}, "DeleteRecord");
        step("DeleteRecordDetails");
    }
    exec(QStringLiteral("delete from %1 where %2=").arg(kind.recTable, recId(kind)) + id, {}, "DeleteRecord");
    step("DeleteRecord");
    if (lb > 0) renumberStored(kind, lb, "DeleteRecord");
    x.Commit([&] {
        return WriteLookUp{countOf(kind.recTable, recId(kind), true), {qlonglong(lngRecId)}, recWhat(kind, strName), QStringLiteral("删除"),
                           treeWindow(kind)};
    });
    return true;
}

bool MoveRecordsToLb(const TreeKind& kind, const std::vector<long>& ids, long lngLbIdNew, QString& strRefusal)
{
    Xact x;
    LockCodesOfTable(kind.recTable);
    const QString strLbCodeNew = RequireStoredLb(kind, lngLbIdNew, QStringLiteral("把") + kind.recWord + QStringLiteral("迁移到该类别下"));
    std::vector<CodedRow> target = RecordsOfLb(kind, lngLbIdNew);
    QSet<long> moving;
    std::vector<long> order;
    QSet<long> oldLbs;
    for (long id : ids) {
        if (moving.contains(id)) continue;
        const long lb = lbOfRecord(kind, id);
        if (lb < 0 || lb == lngLbIdNew) continue;  // gone, or there already
        moving.insert(id);
        order.push_back(id);
        oldLbs.insert(lb);
    }
    if (target.size() + order.size() > size_t(kMaxRecordsInLb)) {
        // Four-digit places would sort out of order and later renumbering scramble them.
        strRefusal = LimitRefusal(QStringLiteral("由于以下原因，不能迁移") + kind.recWord, kind.recWord);
        return false;
    }
    const QString sql = QStringLiteral("update %1 set %2=?, %3=? where %4=?").arg(kind.recTable, kind.recLbColumn, recCode(kind), recId(kind));
    long n = long(target.size());
    for (long id : order) {
        exec(sql, {qlonglong(lngLbIdNew), GetCodeByLbCode(strLbCodeNew, ++n), qlonglong(id)}, "MoveRecordsToLb");
        step("MoveRecord");
    }
    // The target's own records keep their places, its new ones follow them; a target
    // with a gap (left by another program) closes it too.
    renumber(kind, RecordsOfLb(kind, lngLbIdNew), strLbCodeNew, "MoveRecordsToLb");
    for (long lb : oldLbs) renumberStored(kind, lb, "MoveRecordsToLb");
    x.Commit([&] {
        WriteLookUp w{QString(), {}, QStringLiteral("所选的") + kind.recWord, QStringLiteral("迁移"), treeWindow(kind)};
        if (!order.empty()) {
            w.countSql = countOf(kind.recTable, recId(kind), false) + QStringLiteral(" and ") + kind.recLbColumn + QStringLiteral("=?");
            w.params = {qlonglong(order.front()), qlonglong(lngLbIdNew)};
        }
        return w;
    });
    return true;
}

} // namespace codedtree
