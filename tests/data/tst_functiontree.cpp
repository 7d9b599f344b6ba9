#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "records/dockinds.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include <QSet>

namespace {
struct Row {
    qint64 id, parent, index;
    QString name, caption;
    bool flag;
    bool operator==(const Row& o) const
    {
        return id == o.id && parent == o.parent && index == o.index && name == o.name && caption == o.caption &&
               flag == o.flag;
    }
};

// The table as the role editor reads it: by FunctionId.
QList<Row> readTree()
{
    QList<Row> out;
    auto rs = GetRecordSetFromMainDB("select * from TFunction order by FunctionId");
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        out << Row{rs->Fields("FunctionId").Lng(),       rs->Fields("FunctionParentId").Lng(),
                   rs->Fields("FunctionIndex").Lng(),    rs->Fields("FunctionName").Str(),
                   rs->Fields("FunctionCaption").Str(), rs->Fields("FunctionIsFunction").Lng() == 1};
    return out;
}

QList<qint64> grants()
{
    QList<qint64> out;
    auto rs = GetRecordSetFromMainDB("select JsqxFunctionId from TJsqx order by JsqxJsId, JsqxFunctionId");
    for (; rs && !rs->IsEOF(); rs->MoveNext()) out << rs->Fields(0).Lng();
    return out;
}

void grant(long jsId, long functionId)
{
    testsupport::Exec(QStringLiteral("insert into TJsqx (JsqxJsId, JsqxFunctionId) values (%1,%2)").arg(jsId).arg(functionId));
}

void node(long id, const QString& name, const QString& caption)
{
    testsupport::Exec(QStringLiteral("insert into TFunction (FunctionId, FunctionParentId, FunctionName, FunctionCaption, "
                                          "FunctionIndex, FunctionIsFunction) values (%1, 0, '%2', '%3', 0, 0)")
                               .arg(id)
                               .arg(name, caption));
}

const Row* byName(const QList<Row>& rows, const QString& name)
{
    for (const Row& r : rows)
        if (r.name == name) return &r;
    return nullptr;
}
} // namespace

// The function tree re-seed: the exact list, idempotence, folding and clean-up, and
// that a failed re-seed can never take the rights of the roles with it.
class TestFunctionTree : public QObject {
    Q_OBJECT
private slots:
    // The list itself: ids follow from parents and positions, so the role editor
    // reading by id meets every parent before its children.
    void listIsConsistent()
    {
        const auto& nodes = FunctionTreeNodes();
        // The one place the list's size is written, against a node lost: a new document
        // kind adds its node and rights to both counts (src/documents/engine/README.md).
        QCOMPARE(nodes.size(), size_t(241));
        QSet<long> ids;
        QSet<QString> names;
        int rights = 0;
        for (const FunctionNode& n : nodes) {
            if (n.parentId == 0) QCOMPARE(n.id, 9 + n.index);
            else {
                QCOMPARE(n.id, n.parentId * 100 + 10 + n.index);
                QVERIFY2(ids.contains(n.parentId), n.name);  // tree order: the parent came first
            }
            ids.insert(n.id);
            names.insert(QString::fromUtf8(n.name).toLower());
            rights += n.isFunction;
        }
        QCOMPARE(size_t(ids.size()), nodes.size());
        QCOMPARE(size_t(names.size()), nodes.size());
        QCOMPARE(rights, 192);
    }

    // Every document kind has its node, named by its code, and under it its rights in
    // their order, each captioned with the kind's name; a kind may go without 删除.
    void everyKindHasItsRights()
    {
        const auto& nodes = FunctionTreeNodes();
        auto find = [&](const QString& name) -> const FunctionNode* {
            for (const FunctionNode& n : nodes)
                if (QString::fromUtf8(n.name) == name) return &n;
            return nullptr;
        };
        const char* const rights[][2] = {{"New", "新增"},   {"View", "浏览"}, {"Print", "打印"},  {"Preview", "预览"},
                                         {"Read", "回顾"},  {"Edit", "修改"}, {"Delete", "删除"}};
        for (const DocKind& k : DocKinds()) {
            const FunctionNode* node = find(k.Code());
            QVERIFY2(node && !node->isFunction, qPrintable(k.Code() + QStringLiteral(": no node in the function tree")));
            QCOMPARE(QString::fromUtf8(node->caption), k.CnName());
            for (int i = 0; i < 7; ++i) {
                const QString name = k.Code() + u'_' + QLatin1String(rights[i][0]);
                const FunctionNode* r = find(name);
                if (!r && i == 6) continue;
                QVERIFY2(r, qPrintable(name + QStringLiteral(": not in the function tree")));
                QCOMPARE(r->parentId, node->id);
                QCOMPARE(r->id, node->id * 100 + 10 + i);
                QVERIFY(r->isFunction);
                QCOMPARE(QString::fromUtf8(r->caption), QString::fromUtf8(rights[i][1]) + u' ' + k.CnName());
            }
        }
    }

    void emptyTableGetsTheWholeTree_data() { testsupport::AddEngineRows(); }
    void emptyTableGetsTheWholeTree()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        QVERIFY(RefreshTFunction());
        const QList<Row> rows = readTree();
        QCOMPARE(rows.size(), qsizetype(FunctionTreeNodes().size()));
        QList<Row> expected;
        for (const FunctionNode& n : FunctionTreeNodes())
            expected << Row{n.id, n.parentId, n.index, QString::fromUtf8(n.name), QString::fromUtf8(n.caption), n.isFunction};
        std::sort(expected.begin(), expected.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
        QVERIFY(rows == expected);

        const Row* r = byName(rows, "Cgdd_New");
        QVERIFY(r);
        QCOMPARE(r->id, 101010);
        QCOMPARE(r->parent, 1010);
        QCOMPARE(r->caption, QStringLiteral("新增 采购订单"));
        QCOMPARE(r->index, 0);
        QVERIFY(r->flag);
        r = byName(rows, "Tjfx");
        QVERIFY(r && r->id == 14 && r->parent == 0 && r->flag && r->caption == QStringLiteral("统计分析"));
        r = byName(rows, "Ck_Zlgl");
        QVERIFY(r && r->id == 151310 && r->caption == QStringLiteral("仓库资料管理"));
        r = byName(rows, "Pdhzd_Edit");
        QVERIFY(r && r->id == 12121115 && r->parent == 121211);
        r = byName(rows, "Pdd");
        QVERIFY(r && r->id == 1212 && !r->flag);
        QVERIFY(!byName(rows, "Tjd_Delete"));
        QVERIFY(!byName(rows, "Pdhzd_Delete"));
        QVERIFY(!byName(rows, "Pdd_New"));
        QCOMPARE(rows.first().name, QStringLiteral("Cggl"));
        QCOMPARE(rows[8].name, QStringLiteral("Cgdd"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));

        // A second start changes nothing.
        QVERIFY(RefreshTFunction());
        QVERIFY(readTree() == rows);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // Duplicates fold into one row, old keys disappear with the rights on them, an
    // edited caption is restored, rights on nodes of the list survive.
    void foldsDuplicatesAndDropsStaleNodes_data() { testsupport::AddEngineRows(); }
    void foldsDuplicatesAndDropsStaleNodes()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        node(101010, "Cgdd_New", "新增 采购订单");
        node(5, "Cgdd_New", "duplicate");
        node(6, " Cgdd_New ", "blanks");  // not the same key: stale, removed
        node(7, "Cgdd_View", "edited caption");
        node(999, "OldRight", "an old right");
        grant(2, 101010);  // a right on a node of the list: kept
        grant(2, 999);     // on a vanished node: removed
        grant(2, 7);       // the old id of a node that now has its own: removed
        grant(3, 151310);  // a node that is still to be written: kept
        grant(3, 14);

        QVERIFY(RefreshTFunction());
        const QList<Row> rows = readTree();
        QCOMPARE(rows.size(), qsizetype(FunctionTreeNodes().size()));
        QCOMPARE(byName(rows, "Cgdd_View")->caption, QStringLiteral("浏览 采购订单"));
        QCOMPARE(byName(rows, "Cgdd_View")->id, 101011);
        QVERIFY(!byName(rows, "OldRight"));
        QCOMPARE(GetRecordSetFromMainDB("select * from TFunction where FunctionName='Cgdd_New'")->RecordCount(), 1);
        QCOMPARE(GetRecordSetFromMainDB("select * from TFunction where FunctionId<0")->RecordCount(), 0);
        QCOMPARE(grants(), (QList<qint64>{101010, 14, 151310}));
    }

    // The last node cannot be written: nothing of the re-seed stays, the old tree and
    // every granted right are still there.
    void failedReseedKeepsTreeAndGrants_data() { testsupport::AddEngineRows(); }
    void failedReseedKeepsTreeAndGrants()
    {
        testsupport::ProgramFolder pf;
        const DbEngine e = testsupport::CurrentEngine();
        testsupport::UseMainDatabase(e);
        testsupport::Exec("drop table TFunction");
        const QString text = ColumnTypeSql(ColType::Text, e);
        testsupport::Exec("create table TFunction (FunctionId INTEGER PRIMARY KEY, FunctionParentId INTEGER, "
                               "FunctionName " + text + " CHECK (FunctionName <> 'SpkcLsz'), FunctionCaption " + text +
                               ", FunctionIndex INTEGER, FunctionIsFunction SMALLINT)");
        node(101010, "Cgdd_New", "old caption");
        node(999, "OldRight", "an old right");
        grant(2, 101010);
        grant(2, 999);
        const QList<Row> before = readTree();

        QVERIFY(!RefreshTFunction());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // the failure is reported once
        QVERIFY(MsgBoxResponder::Last().text.contains("RefreshTFunction"));
        QVERIFY(readTree() == before);
        QCOMPARE(grants(), (QList<qint64>{999, 101010}));
        // The connection is usable afterwards (no transaction left open).
        testsupport::Exec("delete from TJsqx where JsqxFunctionId=999");
        QCOMPARE(grants(), (QList<qint64>{101010}));
    }
};

TVRN_TEST_MAIN(TestFunctionTree)
#include "tst_functiontree.moc"
