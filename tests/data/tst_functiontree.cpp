#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "records/dockinds.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include <QFile>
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
    // reading by id meets every parent before its children; the rows' agreement is
    // checked at the build (FunctionTreeFaults, DocKindFaults), and a row copied from
    // its neighbour with a field left is told there at its own line.
    void listIsConsistent()
    {
        QCOMPARE(FunctionTreeFaults(FunctionTreeNodes()), QStringList());
        QCOMPARE(DocKindFaults(DocKinds()), QStringList());
        const auto& nodes = FunctionTreeNodes();
        int rights = 0;
        for (const FunctionNode& n : nodes) rights += n.isFunction;
        // The one place the list's size is written, against a node lost: a new document
        // kind adds its node and rights to both counts (src/documents/engine/README.md).
        QVERIFY2(nodes.size() == 241 && rights == 192,
                 qPrintable(QStringLiteral("the function tree has %1 rows, %2 of them rights: a row was lost, or rows were added "
                                           "(then write the new sizes here)")
                                .arg(nodes.size())
                                .arg(rights)));
    }

    // A row written after "ClearOldBill" (the last right of 设置期初) as copied from it,
    // and after "Szqc_New", its group's first, among rows that keep their places: the
    // rows after it are not told to take other ids or indexes, which stored rights hold.
    void copiedRowIsTold_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<long>("id");
        QTest::addColumn<long>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<long>("index");
        QTest::addColumn<QString>("told");
        QTest::newRow("name left") << "ClearOldBill" << 161214L << 1612L << "ClearOldBill" << "打印期初" << 4L
                                   << "its name is the row's at src/data/functiontree.cpp:";
        QTest::newRow("index and id left") << "ClearOldBill" << 161213L << 1612L << "Szqc_Print" << "打印期初" << 3L
                                           << "its index 3 is not its place 4 among the rows of its group; give it 4";
        QTest::newRow("id left") << "ClearOldBill" << 161213L << 1612L << "Szqc_Print" << "打印期初" << 4L
                                 << "its id 161213 is not its group's id × 100 + 10 + its place (161214); give it 161214";
        QTest::newRow("another group's parent") << "ClearOldBill" << 161014L << 1610L << "Szqc_Print" << "打印期初" << 4L
                                                << "its parentId 1610 is the group \"Czy\" at src/data/functiontree.cpp:";
        QTest::newRow("caption left") << "ClearOldBill" << 161214L << 1612L << "Szqc_Print" << "清理 旧帐" << 4L
                                      << "its caption \"清理 旧帐\" is the right's \"ClearOldBill\" at src/data/functiontree.cpp:";
        const char* among = "it is written among the rows of its group, which keep their places (ids and indexes, which the roles' "
                            "rights hold); a new row goes at its group's end: move it there and give it index 4 and id 161214";
        const char* beside = "one of the two was added among rows that keep their places (ids and indexes, which the roles' "
                             "rights hold): the one added goes at its group's end with index 4 and id 161214, and the other "
                             "keeps its index and id";
        QTest::newRow("among, index and id left") << "Szqc_New" << 161210L << 1612L << "Szqc_Print" << "打印期初" << 0L << beside;
        QTest::newRow("among, another index") << "Szqc_New" << 161217L << 1612L << "Szqc_Print" << "打印期初" << 7L << among;
        QTest::newRow("among, name left") << "Szqc_New" << 161210L << 1612L << "Szqc_New" << "打印期初" << 0L
                                          << "its name is the row's at src/data/functiontree.cpp:";
    }
    void copiedRowIsTold()
    {
        QFETCH(QString, after);
        QFETCH(long, id);
        QFETCH(long, parent);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(long, index);
        QFETCH(QString, told);
        std::vector<FunctionNode> nodes = FunctionTreeNodes();
        const QByteArray a = after.toLatin1();
        const auto at = std::find_if(nodes.begin(), nodes.end(), [&](const FunctionNode& n) { return qstrcmp(n.name, a.constData()) == 0; });
        QVERIFY(at != nodes.end());
        const QByteArray n = name.toUtf8(), c = caption.toUtf8();
        FunctionNode slip{id, parent, n.constData(), c.constData(), index, true};
        slip.where = {"/tree/src/data/functiontree.cpp", 4242};
        nodes.insert(at + 1, slip);
        const QStringList faults = FunctionTreeFaults(nodes);
        // Told first, and every fault at the planted row's line (an id left with its
        // index is told after it, with its own mend).
        QVERIFY2(!faults.isEmpty() && faults[0].contains(told), qPrintable(faults.join(u'\n')));
        for (const QString& f : faults)
            QVERIFY2(f.startsWith(QStringLiteral("the function tree's row \"") + name + QStringLiteral("\" at src/data/functiontree.cpp:4242: ")),
                     qPrintable(f));
    }

    // A row lost from between others (its right taken out): told once, at the row
    // after it, and the rows keep their ids and indexes; none is told to take another.
    void lostRowIsTold()
    {
        std::vector<FunctionNode> nodes = FunctionTreeNodes();
        const auto lost = std::find_if(nodes.begin(), nodes.end(), [](const FunctionNode& n) { return qstrcmp(n.name, "Szqc_View") == 0; });
        QVERIFY(lost != nodes.end());
        nodes.erase(lost);
        const QStringList faults = FunctionTreeFaults(nodes);
        QCOMPARE(faults.size(), qsizetype(1));
        QVERIFY2(faults[0].startsWith(QStringLiteral("the function tree's row \"Szqc_Cw\" at src/data/functiontree.cpp:")) &&
                     faults[0].contains(QStringLiteral("the row of index 1 (id 161211) written before it is gone")) &&
                     !faults[0].contains(QStringLiteral("give it")),
                 qPrintable(faults.join(u'\n')));
    }

    // A row whose line took its neighbour's index while keeping its own id (the copy
    // slip most made): its id says where it belongs, so the index goes back; no row is
    // told to take an id another row keeps, which the stored rights hold.  And two rows
    // whose ids are swapped: which of them slipped is not told by the places, so no id
    // is proposed.
    void slippedIndexGoesBackToItsId_data()
    {
        QTest::addColumn<long>("index");
        QTest::addColumn<long>("id");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("never");
        QTest::newRow("neighbour's index, own id") << 2L << 131113L << "its index 2 is not the one its id 131113 says (3), and no "
                                                                        "other row of its group has index 3"
                                                   << "give it 131112";
        QTest::newRow("index from two below, own id") << 1L << 131113L << "give it index 3 back, keeping its id" << "give it 131111";
        QTest::newRow("ids of two rows swapped") << 3L << 131112L << "is the id of the row \"Cgthjsd_Preview\" at "
                                                 << "; give it 1311";
    }
    void slippedIndexGoesBackToItsId()
    {
        QFETCH(long, index);
        QFETCH(long, id);
        QFETCH(QString, first);
        QFETCH(QString, never);
        std::vector<FunctionNode> nodes = FunctionTreeNodes();
        const auto at = std::find_if(nodes.begin(), nodes.end(), [](const FunctionNode& n) { return qstrcmp(n.name, "Cgthjsd_Preview") == 0; });
        QVERIFY(at != nodes.end());
        at->index = index;
        at->id = id;
        if (id == 131112) {
            // The neighbour takes the row's id: the two are swapped.
            const auto n = std::find_if(nodes.begin(), nodes.end(), [](const FunctionNode& r) { return qstrcmp(r.name, "Cgthjsd_Print") == 0; });
            QVERIFY(n != nodes.end());
            n->id = 131113;
        }
        const QStringList faults = FunctionTreeFaults(nodes);
        QVERIFY2(!faults.isEmpty() && faults[0].contains(first), qPrintable(faults.join(u'\n')));
        for (const QString& f : faults) QVERIFY2(!f.contains(never), qPrintable(f));
        if (faults.size() > 1) QVERIFY2(!faults[1].contains(QStringLiteral("give it 1311")), qPrintable(faults[1]));
    }

    // Rows that keep their ids and indexes written in another order or among another
    // group's rows: told once, as a disorder, with the mend that keeps every id and
    // index (the roles' stored rights hold them); no row is told to take another.
    void disorderIsTold_data()
    {
        QTest::addColumn<QStringList>("moves");  // "row>after": the row's line moved below the other's; "row>": taken out
        QTest::addColumn<QString>("first");      // the row the first fault names
        QTest::addColumn<QString>("told");
        QTest::newRow("two rows swapped") << QStringList{"Cgdd_Print>Cgdd_Preview"} << "Cgdd_Preview"
                                          << "it and the rows of its group after it are written out of the order of their indexes; "
                                             "every row keeps its index and id, which the roles' rights hold: put the lines back in "
                                             "the order of their indexes, \"Cgdd_Print\" (index 2, at src/data/functiontree.cpp:";
        QTest::newRow("three rows rotated") << QStringList{"Cgdd_Print>Cgdd_Read"} << "Cgdd_Preview"
                                            << "\"Cgdd_Print\" (index 2, at src/data/functiontree.cpp:";
        QTest::newRow("three rows rotated back") << QStringList{"Cgdd_Read>Cgdd_View"} << "Cgdd_Read"
                                                 << "\"Cgdd_Print\" (index 2, at src/data/functiontree.cpp:";
        QTest::newRow("a group's rows swapped") << QStringList{"Czy>Gszl"} << "Gszl" << "put the lines back in the order of their indexes";
        QTest::newRow("into the group above") << QStringList{"Szqc_Cw>Czy_Zlgl"} << "Szqc_Cw"
                                              << "its parentId 1612 is the group \"Szqc\" at src/data/functiontree.cpp:";
        QTest::newRow("into the group below") << QStringList{"Czy_Zlgl>Szqc_View"} << "Czy_Zlgl"
                                              << "and its index and id are a place of that group's (which the roles' rights hold): "
                                                 "if the line was moved, move it back among that group's rows, keeping its id and index";
        QTest::newRow("swapped and one lost") << QStringList{"Cgdd_Print>Cgdd_Preview", "Cgdd_Read>"} << "Cgdd_Preview"
                                              << "its index 3 is not its place 2 among the rows of its group, and no one slip";
    }
    void disorderIsTold()
    {
        QFETCH(QStringList, moves);
        QFETCH(QString, first);
        QFETCH(QString, told);
        std::vector<FunctionNode> nodes = FunctionTreeNodes();
        const auto find = [&](const QString& name) {
            const QByteArray a = name.toLatin1();
            return std::find_if(nodes.begin(), nodes.end(), [&](const FunctionNode& n) { return qstrcmp(n.name, a.constData()) == 0; });
        };
        // A group's line moves with the rows below it, as an editor moves a block: its
        // descendants, whose ids begin with its own.
        const auto block = [&](std::vector<FunctionNode>::iterator at) {
            const auto below = [&](long id) {
                while (id > at->id) id /= 100;
                return id == at->id;
            };
            auto end = at + 1;
            while (end != nodes.end() && !at->isFunction && below(end->id)) ++end;
            return end;
        };
        for (const QString& move : moves) {
            const QStringList parts = move.split(u'>');
            const auto row = find(parts[0]);
            QVERIFY2(row != nodes.end(), qPrintable(parts[0]));
            const std::vector<FunctionNode> lines(row, block(row));
            nodes.erase(row, block(row));
            if (parts[1].isEmpty()) continue;
            const auto after = find(parts[1]);
            QVERIFY2(after != nodes.end(), qPrintable(parts[1]));
            nodes.insert(block(after), lines.begin(), lines.end());
        }
        const QStringList faults = FunctionTreeFaults(nodes);
        QVERIFY2(!faults.isEmpty() && faults[0].startsWith(QStringLiteral("the function tree's row \"") + first + u'"') &&
                     faults[0].contains(told),
                 qPrintable(faults.join(u'\n')));
        // Told once, and nothing asks a row to take another index or id.
        QVERIFY2(faults.size() == 1 && !faults[0].contains(QStringLiteral("give it")), qPrintable(faults.join(u'\n')));
    }

    // A message names a row by the line its place holds: the row's own under every
    // compiler (the suite runs built by clang and by gcc), given by its builder; a row
    // written without it, or on another row's line, is told at the build by its name.
    void everyRowIsToldAtItsOwnLine()
    {
        QFile source(QStringLiteral(TVRN_SOURCE_TOP "/src/data/functiontree.cpp"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n');
        for (const FunctionNode& n : FunctionTreeNodes()) {
            const QString place = registryfaults::Place(n.where);
            QVERIFY2(place.startsWith(QStringLiteral("src/data/functiontree.cpp:")) &&
                         lines.value(n.where.line - 1).contains(u'"' + QString::fromUtf8(n.name) + u'"'),
                     qPrintable(QString::fromUtf8(n.name) + QStringLiteral(" at ") + place + QStringLiteral(": ") +
                                lines.value(n.where.line - 1)));
        }

        std::vector<FunctionNode> nodes = FunctionTreeNodes();
        nodes.push_back({161214, 1612, "Szqc_Bare", "裸行", 4, true});  // no builder: no place
        FunctionNode beside = nodes.back();
        beside.id = 161215, beside.name = "Szqc_Beside", beside.caption = "同行", beside.index = 5;
        beside.where = nodes[0].where;
        nodes.push_back(beside);
        const QStringList faults = FunctionTreeFaults(nodes);
        QVERIFY2(faults.size() >= 2 &&
                     faults[0] == QStringLiteral("the function tree (FunctionTreeNodes(), src/data/functiontree.cpp): the row \"Szqc_Bare\" "
                                                 "has no line of its own, written without its builder; write it as TreeRow(…), "
                                                 "which holds the line of its call.") &&
                     faults[1].startsWith(QStringLiteral("the function tree (FunctionTreeNodes(), src/data/functiontree.cpp): the row "
                                                         "\"Szqc_Beside\" at ") + registryfaults::Place(nodes[0].where) +
                                          QStringLiteral(" is written on the line of the row \"Cggl\"")),
                 qPrintable(faults.join(u'\n')));
    }

    // A new kind's row without its rights is told at the build at the kind's line, with
    // the mend in the tree and nothing else.
    void kindsRightsTold_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("told");
        QTest::newRow("no group") << "Xyzd"
                                  << "the function tree (src/data/functiontree.cpp) has no group \"Xyzd\" for it; add its node and its "
                                     "rights Xyzd_New, _View, _Print, _Preview, _Read, _Edit, _Delete under its group.";
        // 盘点单's node is a group of two kinds' groups, with no rights of its own.
        QTest::newRow("no right") << "Pdd"
                                  << "the function tree (src/data/functiontree.cpp) has no right \"Pdd_New\" under its group \"Pdd\" "
                                     "at src/data/functiontree.cpp:";
    }
    void kindsRightsTold()
    {
        QFETCH(QString, code);
        QFETCH(QString, told);
        std::vector<DocKind> kinds(DocKinds().begin(), DocKinds().end());
        DocKind copied = kinds.front();
        const QByteArray c = code.toLatin1();
        copied.code = c.constData();
        copied.where = {"/tree/src/records/dockinds.cpp", 4242};
        const QStringList faults = DocKindFaults(std::vector<DocKind>{copied}).filter(QStringLiteral("function tree (src"));
        QVERIFY2(!faults.isEmpty() && faults[0].startsWith(QStringLiteral("the document kind \"") + code +
                                                           QStringLiteral("\" at src/records/dockinds.cpp:4242: ") + told),
                 qPrintable(faults.join(u'\n')));
        // A right the tree lacks is added there: the words end with that mend.
        for (const QString& f : faults)
            QVERIFY2(f.endsWith(QStringLiteral("; add it.")) || f.endsWith(QStringLiteral(" under its group.")), qPrintable(f));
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
