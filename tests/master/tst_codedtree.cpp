// The coded category trees without a window (goods): category codes up to a hundredth
// child, goods added at a place, swapped, deleted and moved with every code gap-free,
// the 999 limit, category deletes that renumber later siblings through their parent
// links, the rows that go with a deleted goods item or category, and a failure in the
// middle of each change leaving the database as it was.
#include "masterfixture.h"
#include "master/engine/codedtree.h"
#include "records/master_writers.h"
#include "platform/err.h"

using namespace masterfx;
using namespace codedtree;

// "<code>-nnn" as the tests expect it, written out here on purpose.
QString GetCodeText(const QString& lbCode, int n) { return lbCode + QStringLiteral("-%1").arg(n, 3, 10, QChar('0')); }

namespace {
void lb(long id, long parent, const QString& code, const QString& name = QString())
{
    testsupport::Exec(QStringLiteral("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (?,?,?,?)"),
                      {qlonglong(id), qlonglong(parent), code, name.isEmpty() ? QStringLiteral("类") + code : name});
}
void sp(long id, long lbId, const QString& code, const QString& name)
{
    testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpName, SpJldw, SpSplbId, SpVisible, SpMainGysId) "
                                     "values (?,?,?,?,'件',?,1,0)"),
                      {qlonglong(id), code, QStringLiteral("69") + QString::number(id), name, qlonglong(lbId)});
}
// Many goods at once (fixtures of a full category).
void manySp(long firstId, long lbId, const QString& lbCode, int count)
{
    QString sql;
    for (int i = 0; i < count; ++i) {
        sql += sql.isEmpty() ? QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpName, SpJldw, SpSplbId, SpVisible) values ")
                             : QStringLiteral(",");
        sql += QStringLiteral("(%1,'%2','T%1','G%1','件',%3,1)").arg(firstId + i).arg(GetCodeText(lbCode, i + 1)).arg(lbId);
        if ((i + 1) % 400 == 0 || i + 1 == count) {
            testsupport::Exec(sql);
            sql.clear();
        }
    }
}
// name -> code of the category's goods, in code order.
QStringList listOf(long lbId)
{
    QStringList l;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select SpName, SpCode from TSp where SpSplbId=") +
                                             QString::number(lbId) + QStringLiteral(" order by SpCode"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        l << rs->Fields("SpName").Str() + u'=' + rs->Fields("SpCode").Str();
    return l;
}
QString lbCodeOf(long id) { return testsupport::Value(QStringLiteral("select SplbCode from TSplb where SplbId=") + QString::number(id)).toString(); }
QString spCodeOf(long id) { return testsupport::Value(QStringLiteral("select SpCode from TSp where SpId=") + QString::number(id)).toString(); }
// Everything a change may touch, as text, to compare before and after.
QString snapshot()
{
    QString s;
    for (const char* sql : {"select SplbId, SplbCode, SplbParentId from TSplb order by SplbId",
                            "select SpId, SpCode, SpSplbId from TSp order by SpId",
                            "select SplbKeyId from TSplbKey order by SplbKeyId",
                            "select YwySpBonusRateId from TYwySpBonusRate order by YwySpBonusRateId",
                            "select SpKcId from TSpKc order by SpKcId"}) {
        RecordsetPtr rs = GetRecordSetFromMainDB(QString::fromLatin1(sql));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            for (int f = 0; f < rs->FieldCount(); ++f) s += conv::ToText(rs->Fields(f).Value()) + u',';
            s += u';';
        }
        s += u'|';
    }
    return s;
}
long addSp(long lbId, long after, const QString& name, QString& refusal)
{
    return AddRecordAt(SpTree(), lbId, after,
                       [&](const QString& code) {
                           return TSp_Addnew(code, QStringLiteral("T") + name, QString(), name, QString(), QString(),
                                             QStringLiteral("件"), lbId, 0, 0, 0, 0, 0, 0, 0, 0, QString(), 0, true);
                       },
                       refusal);
}
} // namespace

class TestCodedTree : public QObject {
    Q_OBJECT
private slots:
    void init() { SetStepHookForTests({}); }
    void cleanup() { SetStepHookForTests({}); }

    void categoryCodes_data() { testsupport::AddEngineRows(); }
    void categoryCodes()
    {
        MasterDb db(testsupport::CurrentEngine());
        QString code;
        const auto add = [&](long parent) {
            return AddCategory(SpTree(), parent, [&](const QString& c) { return TSplb_Addnew(parent, c, QStringLiteral("新类")); }, code);
        };
        const long first = add(0);
        QCOMPARE(code, QStringLiteral("01"));
        QCOMPARE(lbCodeOf(first), QStringLiteral("01"));
        lb(3, 0, QStringLiteral("03"));
        for (int i = 1; i <= 9; ++i) lb(300 + i, 3, QStringLiteral("03%1").arg(i, 2, 10, QChar('0')));
        add(3);
        QCOMPARE(code, QStringLiteral("0310"));
        for (int i = 11; i <= 99; ++i) lb(300 + i, 3, QStringLiteral("03%1").arg(i, 2, 10, QChar('0')));
        const long hundredth = add(3);
        QCOMPARE(code, QStringLiteral("03100"));
        QCOMPARE(lbCodeOf(hundredth), QStringLiteral("03100"));
        RenameCategory(SpTree(), hundredth, QStringLiteral("  O'Neil 饮料 "));
        QCOMPARE(testsupport::Value("select SplbName from TSplb where SplbCode='03100'").toString(), QStringLiteral("O'Neil 饮料"));
    }

    // Places in one category: added below a record or at the end, swapped, deleted;
    // every code follows its place; the limit of 999.
    void recordPlaces_data() { testsupport::AddEngineRows(); }
    void recordPlaces()
    {
        MasterDb db(testsupport::CurrentEngine());
        lb(1, 0, QStringLiteral("01"));
        QString refusal;
        const long a = addSp(1, 0, "A", refusal);
        QCOMPARE(spCodeOf(a), QStringLiteral("01-001"));
        const long b = addSp(1, a, "B", refusal);
        QCOMPARE(spCodeOf(b), QStringLiteral("01-002"));
        for (const char* n : {"C", "D", "E"}) addSp(1, 0, QString::fromLatin1(n), refusal);
        addSp(1, b, "N", refusal);  // below the second of five
        QCOMPARE(listOf(1), QStringList({"A=01-001", "B=01-002", "N=01-003", "C=01-004", "D=01-005", "E=01-006"}));
        // An id that is not in the category appends.
        addSp(1, 99999, "Z", refusal);
        QCOMPARE(listOf(1).last(), QStringLiteral("Z=01-007"));

        SwapRecords(SpTree(), b, a);
        QCOMPARE(listOf(1).mid(0, 2), QStringList({"B=01-001", "A=01-002"}));

        // The third goes with its detail rows, commission rates included.
        const long n = long(testsupport::Num("select SpId from TSp where SpName='N'"));
        testsupport::Exec(QStringLiteral("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateSpId, YwySpBonusRateYwyId, "
                                         "YwySpBonusRateBonusRate) values (1, ?, 5, 0.05)"),
                          {qlonglong(n)});
        testsupport::Exec(QStringLiteral("insert into TSpKc (SpKcId, SpKcSpId, SpKcCkId, SpKcSl) values (1, ?, 1, 3)"), {qlonglong(n)});
        QVERIFY(DeleteRecord(SpTree(), n, refusal));
        QCOMPARE(listOf(1), QStringList({"B=01-001", "A=01-002", "C=01-003", "D=01-004", "E=01-005", "Z=01-006"}));
        QCOMPARE(count("select * from TYwySpBonusRate"), 0);
        QCOMPARE(count("select * from TSpKc"), 0);
        const long z = long(testsupport::Num("select SpId from TSp where SpName='Z'"));
        QVERIFY(DeleteRecord(SpTree(), z, refusal));  // the last: nothing else changes
        QCOMPARE(listOf(1).size(), 5);

        // 998 goods take a 999th, which gets -999; a 1000th is refused.
        lb(2, 0, QStringLiteral("02"));
        manySp(1000, 2, "02", 998);
        const long last = addSp(2, 0, "L", refusal);
        QCOMPARE(spCodeOf(last), QStringLiteral("02-999"));
        refusal.clear();
        QCOMPARE(addSp(2, 0, "X", refusal), 0L);
        QCOMPARE(refusal, QStringLiteral("由于以下原因，不能增加商品\r\n    同一个分类下不允许存在999个以上的商品；"));
        QCOMPARE(RecordCountOfLb(SpTree(), 2), 999L);
    }

    void moves_data() { testsupport::AddEngineRows(); }
    void moves()
    {
        MasterDb db(testsupport::CurrentEngine());
        lb(1, 0, QStringLiteral("01"));
        lb(2, 0, QStringLiteral("02"));
        for (int i = 1; i <= 5; ++i) sp(10 + i, 1, GetCodeText("01", i), QStringLiteral("a%1").arg(i));
        for (int i = 1; i <= 5; ++i) sp(20 + i, 2, GetCodeText("02", i), QStringLiteral("b%1").arg(i));
        QString refusal;
        // Selection order decides the new places.
        QVERIFY(MoveRecordsToLb(SpTree(), {14, 11, 12}, 2, refusal));
        QCOMPARE(listOf(2).mid(5), QStringList({"a4=02-006", "a1=02-007", "a2=02-008"}));
        QCOMPARE(listOf(1), QStringList({"a3=01-001", "a5=01-002"}));
        QVERIFY(MoveRecordsToLb(SpTree(), {13, 15}, 2, refusal));
        QVERIFY(listOf(1).isEmpty());

        // Past 999 the move is refused and nothing moves.
        lb(3, 0, QStringLiteral("03"));
        manySp(1000, 3, "03", 998);
        const QString before = snapshot();
        QVERIFY(!MoveRecordsToLb(SpTree(), {21, 22}, 3, refusal));
        QCOMPARE(refusal, QStringLiteral("由于以下原因，不能迁移商品\r\n    同一个分类下不允许存在999个以上的商品；"));
        QCOMPARE(snapshot(), before);
        QVERIFY(MoveRecordsToLb(SpTree(), {21}, 3, refusal));
        QCOMPARE(spCodeOf(21), QStringLiteral("03-999"));
    }

    // Deleting 0102 of 0101..0104: the later siblings move up with their sub-trees and
    // goods; a hundredth child is renumbered through its parent links, never through a
    // code prefix it shares with another sibling; keywords go with the category.
    void categoryDelete_data() { testsupport::AddEngineRows(); }
    void categoryDelete()
    {
        MasterDb db(testsupport::CurrentEngine());
        lb(1, 0, QStringLiteral("01"));
        for (int i = 1; i <= 4; ++i) lb(10 + i, 1, QStringLiteral("010%1").arg(i));
        lb(131, 13, QStringLiteral("010301"));
        sp(1, 13, QStringLiteral("0103-005"), QStringLiteral("g1"));
        sp(2, 131, QStringLiteral("010301-001"), QStringLiteral("g2"));
        sp(3, 14, QStringLiteral("0104-001"), QStringLiteral("g3"));
        testsupport::Exec("insert into TSplbKey (SplbKeyId, SplbKeySplbId, SplbKeyName) values (1, 12, '可乐')");
        QString refusal;
        std::vector<CodedRow> changed;
        // A category with goods or sub-categories stays, with the reasons.
        QVERIFY(!DeleteCategory(SpTree(), 13, refusal, changed));
        QVERIFY2(refusal.contains(QStringLiteral("存在 1 种商品属于该类别。")), qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral("该类别存在下级类别。")), qPrintable(refusal));
        QVERIFY(DeleteCategory(SpTree(), 12, refusal, changed));
        QCOMPARE(lbCodeOf(13), QStringLiteral("0102"));
        QCOMPARE(lbCodeOf(131), QStringLiteral("010201"));
        QCOMPARE(lbCodeOf(14), QStringLiteral("0103"));
        QCOMPARE(spCodeOf(1), QStringLiteral("0102-005"));
        QCOMPARE(spCodeOf(2), QStringLiteral("010201-001"));
        QCOMPARE(spCodeOf(3), QStringLiteral("0103-001"));
        QCOMPARE(count("select * from TSplbKey"), 0);
        QCOMPARE(int(changed.size()), 3);
        // The last sibling renumbers nothing.
        lb(15, 1, QStringLiteral("0104"));
        QVERIFY(DeleteCategory(SpTree(), 15, refusal, changed));
        QVERIFY(changed.empty());

        // 0309, 0310 and the hundredth child 03100: the prefix "0310" is shared.
        lb(3, 0, QStringLiteral("03"));
        lb(39, 3, QStringLiteral("0309"));
        lb(310, 3, QStringLiteral("0310"));
        lb(3100, 3, QStringLiteral("03100"));
        lb(31001, 3100, QStringLiteral("0310001"));
        sp(5, 310, QStringLiteral("0310-001"), QStringLiteral("g5"));
        sp(6, 3100, QStringLiteral("03100-001"), QStringLiteral("g6"));
        sp(7, 31001, QStringLiteral("0310001-002"), QStringLiteral("g7"));
        QVERIFY(DeleteCategory(SpTree(), 39, refusal, changed));
        QCOMPARE(lbCodeOf(310), QStringLiteral("0309"));
        QCOMPARE(spCodeOf(5), QStringLiteral("0309-001"));
        QCOMPARE(lbCodeOf(3100), QStringLiteral("0310"));
        QCOMPARE(lbCodeOf(31001), QStringLiteral("031001"));
        QCOMPARE(spCodeOf(6), QStringLiteral("0310-001"));
        QCOMPARE(spCodeOf(7), QStringLiteral("031001-002"));
    }

    // Another workstation deleted the category since this one read its tree: a record
    // added or moved under it, or a child category, is refused in words inside the
    // transaction and nothing is stored.  A category renumbered there (a sibling's
    // delete) takes its records and children under the code it has now.
    void categoryGoneElsewhere_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("doing");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + u' ';
            QTest::newRow(qPrintable(en + "add record")) << int(e) << "record" << QStringLiteral("在其下增加商品");
            QTest::newRow(qPrintable(en + "add category")) << int(e) << "category" << QStringLiteral("在其下增加类别");
            QTest::newRow(qPrintable(en + "move")) << int(e) << "move" << QStringLiteral("把商品迁移到该类别下");
            QTest::newRow(qPrintable(en + "rename")) << int(e) << "rename" << QStringLiteral("修改该类别");
        }
    }
    void categoryGoneElsewhere()
    {
        QFETCH(QString, op);
        QFETCH(QString, doing);
        MasterDb db(testsupport::CurrentEngine());
        lb(1, 0, QStringLiteral("01"));
        lb(2, 0, QStringLiteral("02"));
        lb(3, 0, QStringLiteral("03"));
        sp(11, 1, QStringLiteral("01-001"), QStringLiteral("a"));
        QString refusal, code;
        std::vector<CodedRow> changed;
        QVERIFY(DeleteCategory(SpTree(), 2, refusal, changed));  // the other workstation
        QCOMPARE(lbCodeOf(3), QStringLiteral("02"));
        const QString before = snapshot();
        const auto run = [&](long lbId) {
            if (op == QLatin1String("record")) return addSp(lbId, 0, QStringLiteral("x"), refusal);
            if (op == QLatin1String("category"))
                return AddCategory(SpTree(), lbId, [&](const QString& c) { return TSplb_Addnew(lbId, c, QStringLiteral("新类")); }, code);
            if (op == QLatin1String("rename")) {
                RenameCategory(SpTree(), lbId, QStringLiteral("新名"));
                return lbId;
            }
            return MoveRecordsToLb(SpTree(), {11}, lbId, refusal) ? 1L : 0L;
        };
        try {
            run(2);
            QFAIL("the add under a deleted category was not refused");
        } catch (const VbError& e) {
            QCOMPARE(e.Number(), errnum::kRefusal);
            QCOMPARE(e.Description(), QStringLiteral("该商品类别已经被删除（可能是在另一台电脑上），不能") + doing +
                                          QStringLiteral("，没有保存任何数据。类别目录已重新读取。"));
        }
        QCOMPARE(snapshot(), before);

        // 03, now 02, as the window that still shows "03" uses it.
        const long id = run(3);
        QVERIFY(id > 0);
        if (op == QLatin1String("record")) QCOMPARE(spCodeOf(id), QStringLiteral("02-001"));
        else if (op == QLatin1String("category")) QCOMPARE(lbCodeOf(id), QStringLiteral("0201"));
        else if (op == QLatin1String("rename")) QCOMPARE(testsupport::Value("select SplbName from TSplb where SplbId=3").toString(), QStringLiteral("新名"));
        else QCOMPARE(listOf(3), QStringList({"a=02-001"}));
    }

    // Records filed under no stored category (an older file, an import): moved into a
    // category after its last record and deleted, with no category code to renumber.
    void unfiledRecords_data() { testsupport::AddEngineRows(); }
    void unfiledRecords()
    {
        MasterDb db(testsupport::CurrentEngine());
        lb(1, 0, QStringLiteral("01"));
        sp(11, 1, QStringLiteral("01-001"), QStringLiteral("a"));
        sp(21, 77, QStringLiteral("07-003"), QStringLiteral("lost"));
        sp(22, 0, QStringLiteral("-001"), QStringLiteral("none"));
        sp(23, 77, QStringLiteral("07-004"), QStringLiteral("lost2"));
        QString refusal;
        QVERIFY(MoveRecordsToLb(SpTree(), {21, 22}, 1, refusal));
        QCOMPARE(listOf(1), QStringList({"a=01-001", "lost=01-002", "none=01-003"}));
        QVERIFY(DeleteRecord(SpTree(), 23, refusal));
        QCOMPARE(count("select * from TSp where SpId=23"), 0);
        QCOMPARE(spCodeOf(11), QStringLiteral("01-001"));
    }

    // A step that fails midway leaves every table as it was.
    void failureMidway_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("step");
        for (DbEngine e : testsupport::Engines())
            for (const char* s : {"MoveRecord", "MoveRecordsToLb", "RenumberRecords", "RenumberCategories", "DeleteRecordDetails",
                                  "DeleteRecord"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + u' ' + QString::fromLatin1(s))) << int(e) << QString::fromLatin1(s);
    }
    void failureMidway()
    {
        QFETCH(QString, step);
        MasterDb db(testsupport::CurrentEngine());
        lb(1, 0, QStringLiteral("01"));
        lb(2, 0, QStringLiteral("02"));
        lb(3, 0, QStringLiteral("03"));
        lb(31, 3, QStringLiteral("0301"));
        for (int i = 1; i <= 4; ++i) sp(10 + i, 2, GetCodeText("02", i), QStringLiteral("b%1").arg(i));
        sp(30, 31, QStringLiteral("0301-001"), QStringLiteral("c"));
        testsupport::Exec("insert into TSpKc (SpKcId, SpKcSpId, SpKcCkId, SpKcSl) values (1, 11, 1, 3)");
        const QString before = snapshot();
        int seen = 0;
        SetStepHookForTests([&](const char* s) {
            if (step == QLatin1String(s) && ++seen == 1) throw VbError(errnum::kInvalidUse, QStringLiteral("injected"));
        });
        QString refusal;
        std::vector<CodedRow> changed;
        bool raised = false;
        try {
            if (step.startsWith(QStringLiteral("Move"))) MoveRecordsToLb(SpTree(), {11, 12}, 1, refusal);
            else if (step.startsWith(QStringLiteral("Renumber"))) DeleteCategory(SpTree(), 1, refusal, changed);
            else DeleteRecord(SpTree(), 11, refusal);
        } catch (const VbError&) {
            raised = true;
        }
        QVERIFY(seen > 0);
        QVERIFY(raised);
        QCOMPARE(snapshot(), before);
    }
};

TVRN_TEST_MAIN(TestCodedTree)
#include "tst_codedtree.moc"
