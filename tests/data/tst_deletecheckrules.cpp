#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/deletecheckrules.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "records/deleterulefaults.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
struct Rule {
    qint64 id;
    QString delTable, delCol, chkTable, chkCol, message;
    int dataType;
    QString key() const { return (delTable + u'|' + delCol + u'|' + chkTable + u'|' + chkCol).toLower(); }
};

QList<Rule> readRules()
{
    QList<Rule> out;
    auto rs = GetRecordSetFromMainDB("select * from TCheckBeforeDel order by CheckBeforeDelId");
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        out << Rule{rs->Fields("CheckBeforeDelId").Lng(),
                    rs->Fields("CheckBeforeDelDeleteTableName").Str(),
                    rs->Fields("CheckBeforeDelDeleteColName").Str(),
                    rs->Fields("CheckBeforeDelCheckTableName").Str(),
                    rs->Fields("CheckBeforeDelCheckColName").Str(),
                    rs->Fields("CheckBeforeDelMessage").Str(),
                    int(rs->Fields("CheckBeforeDelCheckColDataType").Lng())};
    return out;
}

const Rule* find(const QList<Rule>& rules, const QString& chkTable, const QString& chkCol)
{
    for (const Rule& r : rules)
        if (r.chkTable == chkTable && r.chkCol == chkCol) return &r;
    return nullptr;
}

void addRule(qint64 id, const QString& del, const QString& delCol, const QString& chk, const QString& chkCol,
             const QString& msg)
{
    testsupport::Exec(QStringLiteral("insert into TCheckBeforeDel (CheckBeforeDelId, CheckBeforeDelDeleteTableName, "
                                          "CheckBeforeDelDeleteColName, CheckBeforeDelCheckTableName, CheckBeforeDelCheckColName, "
                                          "CheckBeforeDelMessage, CheckBeforeDelCheckColDataType) values (%1,'%2','%3','%4','%5','%6',0)")
                               .arg(id)
                               .arg(del, delCol, chk, chkCol, msg));
}
} // namespace

// The delete-check rule re-seed: all rules with their messages and data types,
// ids by engine, restoring edits, folding duplicates, and all or nothing.
class TestDeleteCheckRules : public QObject {
    Q_OBJECT
private slots:
    // The rules agree with the tables and the kinds (checked at the build,
    // DeleteCheckRuleFaults); their ids run from 1 without a gap.
    void listIsConsistent()
    {
        const auto& rules = DeleteCheckRules();
        QCOMPARE(DeleteCheckRuleFaults(rules), QStringList());
        QSet<long> ids;
        for (const DeleteCheckRule& r : rules) ids.insert(r.id);
        QCOMPARE(*std::min_element(ids.begin(), ids.end()), 1L);
        QCOMPARE(size_t(*std::max_element(ids.begin(), ids.end())), rules.size());
    }

    // Every master a document names is guarded against it: each column of a kind's
    // header, lines and other child rows that holds the id of a table the rules guard
    // (the partner, the warehouse, the salesman, the ways, the goods, the settled
    // document; the operator who added and who changed it, on the header and on each
    // line, the other income and expense's too), and each
    // package text of its goods, has its rule.  A rule lost, or a new kind written
    // without its checks, is told here by its column.
    void everyMasterOfAKindGuarded()
    {
        const auto& rules = DeleteCheckRules();
        QHash<QString, QString> guardedBy;  // a guarded id column, lower case: its table
        QSet<QString> checked;              // "guarded|table|column", lower case
        for (const DeleteCheckRule& r : rules) {
            guardedBy.insert(QString::fromLatin1(r.deleteCol).toLower(), QString::fromLatin1(r.deleteTable));
            checked.insert(QStringLiteral("%1|%2|%3").arg(QLatin1String(r.deleteTable), QLatin1String(r.checkTable), QLatin1String(r.checkCol)).toLower());
        }
        QStringList missing;
        int columns = 0;
        for (const DocKind& k : DocKinds()) {
            const QString headStem = QString::fromLatin1(k.headStem);
            for (const TableDef& t : MainTableDefs()) {
                const QString stem = t.Stem();
                const bool header = t.name.compare(k.HeadTable(), Qt::CaseInsensitive) == 0;
                // A child row of the document links its header; it goes with the header.
                const QString up = stem + headStem + QStringLiteral("Id");
                if (!header && !t.Column(up)) continue;
                for (const ColumnDef& c : t.columns) {
                    if (c.name.compare(t.primaryKey, Qt::CaseInsensitive) == 0 || c.name.compare(up, Qt::CaseInsensitive) == 0) continue;
                    QString guarded, id;
                    if (c.name.compare(stem + QStringLiteral("Package"), Qt::CaseInsensitive) == 0) guarded = QStringLiteral("TSpPackage");
                    else
                        for (auto it = guardedBy.cbegin(); it != guardedBy.cend(); ++it)
                            if (c.name.endsWith(it.key(), Qt::CaseInsensitive) && it.key().size() > id.size()) id = it.key(), guarded = it.value();
                    if (guarded.isEmpty()) continue;
                    ++columns;
                    if (!checked.contains((guarded + u'|' + t.name + u'|' + c.name).toLower()))
                        missing << k.Code() + QStringLiteral(": ") + t.name + u'.' + c.name + QStringLiteral(" is not checked before a row of ") + guarded +
                                       QStringLiteral(" is deleted");
                }
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        QVERIFY(columns > 100);
    }

    // The rules' coverage of every id column of the schema: the program's lists leave
    // nothing open, and a rule lost, a column taken off the short list of those left
    // unguarded, an entry of that list that is stale or guarded after all, each is told
    // by its table and column.
    void coverageIsTold_data()
    {
        QTest::addColumn<QString>("dropRule");  // "table.column" of the rule taken out
        QTest::addColumn<QString>("dropLeft");  // "table.column" taken off the list
        QTest::addColumn<QStringList>("addLeft");  // table, column (and reason) added to the list
        QTest::addColumn<QStringList>("told");
        QTest::newRow("the program's lists") << QString() << QString() << QStringList() << QStringList();
        QTest::newRow("an income and expense's maker")
            << "TQtszd.QtszdNCzyId" << QString() << QStringList()
            << QStringList{"TQtszd.QtszdNCzyId names a row of TCzy by its id, and no delete-check rule of TCzy checks it"};
        QTest::newRow("a line's last editor")
            << "TCgjhdMx.CgjhdMxEczyId" << QString() << QStringList()
            << QStringList{"TCgjhdMx.CgjhdMxEczyId names a row of TCzy by its id, and no delete-check rule of TCzy checks it"};
        QTest::newRow("goods' main supplier")
            << "TSp.SpMainGysId" << QString() << QStringList()
            << QStringList{"TSp.SpMainGysId names a row of TGys by its id, and no delete-check rule of TGys checks it"};
        QTest::newRow("a category's keywords taken off the list")
            << QString() << "TSplbKey.SplbKeySplbId" << QStringList()
            << QStringList{"TSplbKey.SplbKeySplbId names a row of TSplb by its id, and no delete-check rule of TSplb checks it"};
        QTest::newRow("an opening's previous one taken off the list")
            << QString() << "TSzqc.SzqcPreId" << QStringList()
            << QStringList{"TSzqc.SzqcPreId names a row of TSzqc by its id"};
        QTest::newRow("a guarded column listed as left")
            << QString() << QString() << QStringList{"TQtszd", "QtszdECzyId", "planted", "TCzy"}
            << QStringList{"TQtszd.QtszdECzyId is guarded by a delete-check rule of TCzy and listed as left unguarded too"};
        QTest::newRow("a column left without its reason")
            << QString() << "TSplbKey.SplbKeySplbId" << QStringList{"TSplbKey", "SplbKeySplbId", "", "TSplb"}
            << QStringList{"TSplbKey.SplbKeySplbId is listed as left unguarded without its reason"};
        QTest::newRow("a column said to name another table's row")
            << QString() << "TSplbKey.SplbKeySplbId" << QStringList{"TSplbKey", "SplbKeySplbId", "planted", "TSp"}
            << QStringList{"TSplbKey.SplbKeySplbId names a row of TSplb, but UnguardedIdColumns() says it names one of TSp"};
        QTest::newRow("a column no table has")
            << QString() << QString() << QStringList{"TSp", "SpOldGysId"}
            << QStringList{"TSp.SpOldGysId is listed as left unguarded, but no table of the list"};
        QTest::newRow("a column naming nothing")
            << QString() << QString() << QStringList{"TSp", "SpName"}
            << QStringList{"TSp.SpName is listed as left unguarded, but no table of the list"};
    }
    void coverageIsTold()
    {
        QFETCH(QString, dropRule);
        QFETCH(QString, dropLeft);
        QFETCH(QStringList, addLeft);
        QFETCH(QStringList, told);
        std::vector<DeleteCheckRule> rules = DeleteCheckRules();
        std::vector<UnguardedColumn> left = UnguardedIdColumns();
        const auto at = [](const char* table, const char* column) { return QLatin1String(table) + u'.' + QLatin1String(column); };
        if (!dropRule.isEmpty()) {
            const auto r = std::find_if(rules.begin(), rules.end(), [&](const DeleteCheckRule& x) { return at(x.checkTable, x.checkCol) == dropRule; });
            QVERIFY2(r != rules.end(), qPrintable(dropRule));
            rules.erase(r);
        }
        if (!dropLeft.isEmpty()) {
            const auto l = std::find_if(left.begin(), left.end(), [&](const UnguardedColumn& x) { return at(x.table, x.column) == dropLeft; });
            QVERIFY2(l != left.end(), qPrintable(dropLeft));
            left.erase(l);
        }
        const QByteArray table = addLeft.value(0).toLatin1(), column = addLeft.value(1).toLatin1();
        const QByteArray reason = addLeft.size() > 2 ? addLeft[2].toUtf8() : QByteArray("planted");
        const QByteArray named = addLeft.value(3).toLatin1();
        if (!addLeft.isEmpty())
            left.push_back({table.constData(), column.constData(), named.constData(), UnguardedBecause::RowNotDeletedAlone, "",
                            reason.constData()});
        const QStringList faults = DeleteRuleCoverageFaults(rules, left);
        QVERIFY2(faults.size() == told.size(), qPrintable(faults.join(u'\n')));
        for (int i = 0; i < told.size(); ++i) {
            QVERIFY2(faults[i].startsWith(told[i]), qPrintable(faults[i]));
            // The mend is named by where it is made.
            QVERIFY2(faults[i].contains(QLatin1String("src/records/deleterulefaults.cpp")), qPrintable(faults[i]));
        }
    }

    // A rule copied from the one beside it for another table, with a field left: told
    // at the copy's own line, not at the rule it was copied from.  The warehouse's
    // rule in the other stock-outs (其他出仓单) is written again from the splitting's
    // (商品拆零单, id 53), and the package's in those stock-outs' lines from the other
    // stock-ins' (id 10).
    void copiedRuleIsTold_data()
    {
        QTest::addColumn<long>("from");
        QTest::addColumn<QString>("writtenAgain");  // the program's rule the copy is written to be
        QTest::addColumn<long>("id");
        QTest::addColumn<QString>("checkTable");
        QTest::addColumn<QString>("checkCol");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("told");
        const QString fits = QStringLiteral("该仓库在 [Recordcount] 张其他出仓单中用到。");
        const QString idClash = QStringLiteral("its id is the rule's at src/data/deletecheckrules.cpp:");
        QTest::newRow("id left") << 53L << "TQtccd.QtccdCkId" << 53L << "TQtccd" << "QtccdCkId" << fits << QStringList{idClash};
        QTest::newRow("id and another master's column left")
            << 53L << "TQtccd.QtccdCkId" << 53L << "TQtccd" << "QtccdYwyId" << fits
            << QStringList{"its checked column \"QtccdYwyId\" does not hold the CkId it guards, which a column ending in \"CkId\" holds; "
                           "name QtccdCkId",
                           idClash};
        QTest::newRow("bill left") << 53L << "TQtccd.QtccdCkId" << 4241L << "TQtccd" << "QtccdCkId" << "该仓库在 [Recordcount] 张商品拆零单中用到。"
                                   << QStringList{"does not name \"其他出仓单\", the bill of its checked table TQtccd"};
        QTest::newRow("column left") << 53L << "TQtccd.QtccdCkId" << 4241L << "TQtccd" << "SpcldCkId" << fits
                                     << QStringList{"its checked column \"SpcldCkId\" is no column of TQtccd"};
        QTest::newRow("pair left") << 53L << "TQtccd.QtccdCkId" << 4241L << "TSpcld" << "SpcldCkId" << "该仓库在 [Recordcount] 张商品拆零单中用到。"
                                   << QStringList{"it guards what the rule at src/data/deletecheckrules.cpp:"};
        QTest::newRow("count left out") << 53L << "TQtccd.QtccdCkId" << 4241L << "TQtccd" << "QtccdCkId" << "该仓库在其他出仓单中用到。"
                                        << QStringList{"its message holds no \"[Recordcount]\""};
        QTest::newRow("another master's word left")
            << 53L << "TQtccd.QtccdCkId" << 4241L << "TQtccd" << "QtccdCkId" << "该业务员在 [Recordcount] 张其他出仓单中用到。"
            << QStringList{"does not name the row it guards \"该仓库\", as the rows of its guarded table TCk are named"};
        QTest::newRow("the goods' column for the package's text")
            << 10L << "TQtccdMx.QtccdMxPackage" << 4241L << "TQtccdMx" << "QtccdMxSpId" << "该包装在其他出仓单的 [Recordcount] 处明细数据中用到。"
            << QStringList{"its checked column \"QtccdMxSpId\" does not hold the SpPackageId it guards, which a column ending in "
                           "\"Package\" holds; name QtccdMxPackage"};
    }
    void copiedRuleIsTold()
    {
        QFETCH(long, from);
        QFETCH(QString, writtenAgain);
        QFETCH(long, id);
        QFETCH(QString, checkTable);
        QFETCH(QString, checkCol);
        QFETCH(QString, message);
        QFETCH(QStringList, told);
        std::vector<DeleteCheckRule> rules = DeleteCheckRules();
        // The program's rule the copy is written to be is taken out of the list.
        const auto at0 = std::find_if(rules.begin(), rules.end(), [&](const DeleteCheckRule& r) { return r.id == from; });
        QVERIFY(at0 != rules.end());
        const QString guarded = QString::fromLatin1(at0->deleteTable);
        const auto again = std::find_if(rules.begin(), rules.end(), [&](const DeleteCheckRule& r) {
            return guarded == QLatin1String(r.deleteTable) && writtenAgain == QLatin1String(r.checkTable) + u'.' + QLatin1String(r.checkCol);
        });
        QVERIFY2(again != rules.end(), qPrintable(guarded + u' ' + writtenAgain));
        rules.erase(again);
        const auto at = std::find_if(rules.begin(), rules.end(), [&](const DeleteCheckRule& r) { return r.id == from; });
        QVERIFY(at != rules.end());
        const QByteArray t = checkTable.toLatin1(), c = checkCol.toLatin1(), m = message.toUtf8();
        DeleteCheckRule copy = *at;
        copy.id = id;
        copy.checkTable = t.constData();
        copy.checkCol = c.constData();
        copy.message = m.constData();
        copy.where = {"/tree/src/data/deletecheckrules.cpp", 4242};
        rules.insert(at + 1, copy);
        const QStringList faults = DeleteCheckRuleFaults(rules);
        QVERIFY2(faults.size() == told.size(), qPrintable(faults.join(u'\n')));
        for (int i = 0; i < told.size(); ++i) {
            QVERIFY2(faults[i].startsWith(QStringLiteral("the delete-check rule %1 at src/data/deletecheckrules.cpp:4242 ").arg(id)), qPrintable(faults[i]));
            QVERIFY2(faults[i].contains(told[i]), qPrintable(faults[i]));
        }
    }

    // A rule given the id of the rule above: its own id is the one missing from the run,
    // kept in every database's TCheckBeforeDel, and the one proposed; a rule added with
    // the id of the rule above leaves none missing and takes the next after the largest.
    // Where more than one is missing no id is proposed.
    void idOfTheRuleAboveIsTold_data()
    {
        QTest::addColumn<bool>("added");
        QTest::addColumn<int>("alsoLost");  // how many other rules are taken out besides
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("never");
        QTest::newRow("own id taken from the rule above") << false << 0 << "is missing from the ids" << "the next after the largest";
        QTest::newRow("a new rule with the id above") << true << 0 << "the next after the largest" << "is missing from the ids";
        QTest::newRow("two ids missing") << false << 1 << "so no id is proposed" << "give it";
    }
    void idOfTheRuleAboveIsTold()
    {
        QFETCH(bool, added);
        QFETCH(int, alsoLost);
        QFETCH(QString, told);
        QFETCH(QString, never);
        std::vector<DeleteCheckRule> rules = DeleteCheckRules();
        const size_t k = 40;
        QVERIFY(rules.size() > k + 10);
        const long own = rules[k].id, above = rules[k - 1].id;
        long largest = 0;
        for (const DeleteCheckRule& r : rules) largest = std::max(largest, r.id);
        if (added) {
            // Another guarded pair: a new rule, copied from the one above.
            DeleteCheckRule copy = rules[k - 1];
            copy.checkTable = "TQtccd";
            copy.checkCol = "QtccdYwyId";
            copy.where = {"/tree/src/data/deletecheckrules.cpp", 4242};
            rules.insert(rules.begin() + long(k), copy);
        } else {
            rules[k].id = above;
            rules[k].where = {"/tree/src/data/deletecheckrules.cpp", 4242};
        }
        for (int i = 0; i < alsoLost; ++i) rules.erase(rules.begin() + long(k) + 5);
        const QStringList faults = DeleteCheckRuleFaults(rules);
        const QStringList atSlip = faults.filter(QStringLiteral("deletecheckrules.cpp:4242 "));
        const QString clash = atSlip.filter(QStringLiteral("its id is the rule's at")).value(0);
        QVERIFY2(clash.contains(told), qPrintable(faults.join(u'\n')));
        QVERIFY2(!clash.contains(never), qPrintable(clash));
        if (!added && alsoLost == 0) QVERIFY2(clash.contains(QStringLiteral("give it %1 back").arg(own)), qPrintable(clash));
        if (added) QVERIFY2(clash.contains(QStringLiteral("give it %1,").arg(largest + 1)), qPrintable(clash));
    }

    void emptyTableGetsAllRules_data() { testsupport::AddEngineRows(); }
    void emptyTableGetsAllRules()
    {
        testsupport::ProgramFolder pf;
        const DbEngine e = testsupport::CurrentEngine();
        testsupport::UseMainDatabase(e);
        QVERIFY(RefreshTCheckBeforeDel());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        const QList<Rule> rows = readRules();
        const qsizetype all = qsizetype(DeleteCheckRules().size());
        QCOMPARE(rows.size(), all);
        QSet<qint64> ids;
        for (const Rule& r : rows) ids.insert(r.id);
        QCOMPARE(ids.size(), all);
        int packages = 0;
        for (const DeleteCheckRule& want : DeleteCheckRules()) {
            const QString key = QString::fromLatin1("%1|%2|%3|%4")
                                    .arg(want.deleteTable, want.deleteCol, want.checkTable, want.checkCol)
                                    .toLower();
            const Rule* got = nullptr;
            for (const Rule& r : rows)
                if (r.key() == key) got = &r;
            QVERIFY(got);
            QCOMPARE(got->delTable, QString::fromLatin1(want.deleteTable));  // letter case of the list
            QCOMPARE(got->chkCol, QString::fromLatin1(want.checkCol));
            QCOMPARE(got->message, "    " + QString::fromUtf8(want.message));
            QCOMPARE(got->dataType, want.dataType);
            if (e == DbEngine::PostgreSQL) QCOMPARE(got->id, qint64(want.id));  // network mode: the list's ids
            packages += got->dataType == 1;
        }
        QCOMPARE(packages, int(std::count_if(DeleteCheckRules().begin(), DeleteCheckRules().end(),
                                             [](const DeleteCheckRule& r) { return r.dataType == 1; })));
        QCOMPARE(find(rows, "TCgjhd", "CgjhdCkId")->message, QStringLiteral("    该仓库在 [Recordcount] 张采购进货单中用到。"));
        QCOMPARE(find(rows, "TCgddMx", "CgddMxSpId")->message, QStringLiteral("    该商品在采购订单的 [Recordcount] 处明细数据中用到。"));
        QCOMPARE(find(rows, "TJsCzy", "JsCzyCzyId")->delTable, QStringLiteral("Tczy"));
        QCOMPARE(find(rows, "TQtszd", "QtszdYwyId")->delTable, QStringLiteral("Tywy"));
        QCOMPARE(find(rows, "TCzy", "CzyEczyid")->message, QStringLiteral("    该操作员修改过 [Recordcount] 个操作员。"));
        QCOMPARE(find(rows, "TLsthd", "LsthdNCzyid")->message, QStringLiteral("    该操作员新增过 [Recordcount] 张零售退货单。"));
        QCOMPARE(find(rows, "TSzqc", "SzqcNCzyId")->message, QStringLiteral("    该操作员操作过 [Recordcount] 次期初设置。"));
        QCOMPARE(find(rows, "TQtszd", "QtszdNCzyId")->message, QStringLiteral("    该操作员新增过 [Recordcount] 张其他收支单。"));
        QCOMPARE(find(rows, "TSp", "SpMainGysId")->delTable, QStringLiteral("TGys"));
        QCOMPARE(find(rows, "TPdhzdFqpddList", "PdhzdFqpddListFqpddId")->message,
                 QStringLiteral("    该分区盘点单在 [Recordcount] 张盘点汇总单中用到。"));

        // A second start adds nothing and changes nothing.
        QVERIFY(RefreshTCheckBeforeDel());
        const QList<Rule> again = readRules();
        QCOMPARE(again.size(), all);
        for (int i = 0; i < again.size(); ++i) {
            QCOMPARE(again[i].id, rows[i].id);
            QCOMPARE(again[i].message, rows[i].message);
        }
    }

    // Edited messages and data types are restored, duplicates folded, rules of other
    // versions kept, ids of existing rules never changed.
    void reseedRestoresAndFolds_data() { testsupport::AddEngineRows(); }
    void reseedRestoresAndFolds()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        addRule(500, "TCk", "CkId", "TCgjhd", "CgjhdCkId", "edited");
        addRule(501, "TCk", "CkId", "TSpkc", "SpkcCkId", "first of two");
        addRule(502, "TCk", "CkId", "TSpkc", "SpkcCkId", "second of two");
        addRule(503, "TOld", "OldId", "TOther", "OtherOldId", "    an old rule");
        testsupport::Exec("update TCheckBeforeDel set CheckBeforeDelCheckColDataType=1 where CheckBeforeDelId=500");

        QVERIFY(RefreshTCheckBeforeDel());
        const QList<Rule> rows = readRules();
        QCOMPARE(rows.size(), qsizetype(DeleteCheckRules().size()) + 1);  // and the old rule
        const Rule* r = find(rows, "TCgjhd", "CgjhdCkId");
        QCOMPARE(r->id, 500);
        QCOMPARE(r->message, QStringLiteral("    该仓库在 [Recordcount] 张采购进货单中用到。"));
        QCOMPARE(r->dataType, 0);
        int spkc = 0;
        for (const Rule& x : rows)
            if (x.chkTable == "TSpkc" && x.chkCol == "SpkcCkId" && x.delTable == "TCk") ++spkc;
        QCOMPARE(spkc, 1);
        QVERIFY(find(rows, "TOther", "OtherOldId"));
        QCOMPARE(find(rows, "TOther", "OtherOldId")->message, QStringLiteral("    an old rule"));
        QSet<qint64> ids;
        for (const Rule& x : rows) ids.insert(x.id);
        QCOMPARE(ids.size(), rows.size());
    }

    // A rule of another version holding an id of the list does not stop the re-seed.
    void takenIdDoesNotBlock_data() { testsupport::AddEngineRows(); }
    void takenIdDoesNotBlock()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        addRule(60, "TOld", "OldId", "TOther", "OtherOldId", "    an old rule");
        QVERIFY(RefreshTCheckBeforeDel());
        const QList<Rule> rows = readRules();
        const qsizetype all = qsizetype(DeleteCheckRules().size()) + 1;  // and the old rule
        QCOMPARE(rows.size(), all);
        QCOMPARE(find(rows, "TOther", "OtherOldId")->id, 60);
        QSet<qint64> ids;
        for (const Rule& x : rows) ids.insert(x.id);
        QCOMPARE(ids.size(), all);
    }

    // The last rule cannot be written: no rule of this run stays, and the table is as
    // it was.
    void failedReseedWritesNothing_data() { testsupport::AddEngineRows(); }
    void failedReseedWritesNothing()
    {
        testsupport::ProgramFolder pf;
        const DbEngine e = testsupport::CurrentEngine();
        testsupport::UseMainDatabase(e);
        testsupport::Exec("drop table TCheckBeforeDel");
        const QString text = ColumnTypeSql(ColType::Text, e);
        testsupport::Exec("create table TCheckBeforeDel (CheckBeforeDelId INTEGER PRIMARY KEY, "
                               "CheckBeforeDelDeleteTableName " + text + ", CheckBeforeDelDeleteColName " + text +
                               ", CheckBeforeDelCheckTableName " + text + " CHECK (CheckBeforeDelCheckTableName <> 'TSpPic'), "
                               "CheckBeforeDelCheckColName " + text + ", CheckBeforeDelMessage " + text +
                               ", CheckBeforeDelCheckColDataType SMALLINT)");
        addRule(500, "TCk", "CkId", "TCgjhd", "CgjhdCkId", "edited");
        QVERIFY(!RefreshTCheckBeforeDel());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.contains("RefreshTCheckBeforeDel"));
        const QList<Rule> rows = readRules();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].message, QStringLiteral("edited"));
    }
};

TVRN_TEST_MAIN(TestDeleteCheckRules)
#include "tst_deletecheckrules.moc"
