#include "testsupport.h"
#include "platform/registryfaults.h"
#include "forms/rptform.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/statbuild.h"
#include "platform/vsgrid.h"
#include "reports/engine/reportdef.h"
#include "reports/engine/rptcolumns.h"
#include "reports/goodssum/goodssumforms.h"
#include <QFile>
#include <algorithm>
#include <QRegularExpression>

// The report rows' table keeps one row a form name and holds every row to its print
// builder; a fault says what and where.
class TestReportDefs : public QObject {
    Q_OBJECT
    // The source line a place names ("… (src/x.cpp:12)") and the two after it.
    QHash<QString, QStringList> m_files;
    QString sourceAt(const QString& place)
    {
        static const QRegularExpression placeRe(QStringLiteral("\\((src/[^:]+):(\\d+)\\)$"));
        const QRegularExpressionMatch m = placeRe.match(place);
        if (!m.hasMatch()) return QStringLiteral("(no place of the source tree: ") + place + u')';
        const QString file = m.captured(1);
        if (!m_files.contains(file)) {
            QFile f(QStringLiteral(TVRN_SOURCE_TOP "/") + file);
            m_files.insert(file, f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n') : QStringList());
        }
        return m_files.value(file).mid(m.captured(2).toInt() - 1, 3).join(u'\n');
    }
private slots:
    void cleanup() { registryfaults::ForgetClashes(); }

    // A second row of a form name, letter case aside, is refused: the first stays, and
    // the clash names both rows' places.
    void secondRowOfANameRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the same name") << "frmtj_Pfthd_ZdsdAspHz";
        QTest::newRow("the name in other letters") << "frmtj_PfThd_ZdsdAspHz";
    }
    void secondRowOfANameRefused()
    {
        QFETCH(QString, name);
        static std::vector<std::unique_ptr<ReportDef>> kept;  // the table keeps addresses
        kept.push_back(std::make_unique<ReportDef>());
        kept.back()->formName = name;
        const ReportDef* first = FindReportDef(QStringLiteral("frmtj_Pfthd_ZdsdAspHz"));
        QVERIFY(first);
        const size_t rows = ReportDefs().size();
        QVERIFY(RegisterReportDef(kept.back().get(), QStringLiteral("row 14 of TestRows (tests/reports/tst_reportdefs.cpp:1)")));
        QCOMPARE(FindReportDef(name), first);
        QCOMPARE(ReportDefs().size(), rows);
        const QString f = registryfaults::Faults().value(0);
        for (const QString& part : {QStringLiteral("report rows (RegisterReportDef)"),
                                    "\"" + name + "\" at row 14 of TestRows (tests/reports/tst_reportdefs.cpp:1)",
                                    QStringLiteral("\"frmtj_Pfthd_ZdsdAspHz\" at row 2 of GoodsSumDefs (src/reports/goodssum/goodssumforms.cpp:")})
            QVERIFY2(f.contains(part), qPrintable(f));
        QCOMPARE(f.contains(QStringLiteral("without regard to case")), name != first->formName);
    }

    // Every row's place is the line it is written on: that line (or the next two, where
    // the call goes on) holds its form name, or for a period summary by master the
    // quoted stem of its grouping's line; every bill print row's line its quoted key.
    void everyRowNamesItsOwnLine()
    {
        int rows = 0;
        for (const ReportDef* d : ReportDefs()) {
            const QString stem = u'"' + d->formName.section(u'_', 1, 1) + u'"';
            const QString text = sourceAt(ReportDefPlace(*d));
            QVERIFY2(text.contains(d->formName) || text.contains(stem),
                     qPrintable(d->formName + QStringLiteral(" at ") + ReportDefPlace(*d) + QStringLiteral(": ") + text));
            ++rows;
        }
        QVERIFY(rows > 100);
        for (const BillPrintKind& k : BillPrintKinds()) {
            const QString text = sourceAt(QStringLiteral("(") + k.place + u')');
            QVERIFY2(text.contains(u'"' + k.key + u'"'), qPrintable(k.key + QStringLiteral(" at ") + k.place + QStringLiteral(": ") + text));
        }
    }

    // Every sort entry and total names its own line under every compiler (the suite runs
    // built by clang and by gcc): the line of its builder's call, which holds the entry's
    // words where they are written out there, and no other entry of its row's.
    void everyEntryNamesItsOwnLine()
    {
        static const QRegularExpression builderRe(QStringLiteral("\\b(RptSortItem|RptSortRow|RptTotalRow|finTotal|HistoryCol|gsWords)\\("));
        static const QRegularExpression quotedRe(QStringLiteral("\"([^\"]+)\""));
        int entries = 0;
        const auto told = [&](const ReportDef& d, const registryfaults::Where& where, const QStringList& texts) {
            const QString place = registryfaults::Place(where);
            const QString line = sourceAt(u'(' + place + u')').section(u'\n', 0, 0);
            bool named = !quotedRe.match(line).hasMatch();  // its words are all reckoned: the call itself
            for (auto m = quotedRe.globalMatch(line); m.hasNext();) {
                const QString quoted = m.next().captured(1);
                named = named || std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.endsWith(quoted); });
            }
            ++entries;
            return place.startsWith(QStringLiteral("src/reports/")) && builderRe.match(line).hasMatch() && named
                       ? QString()
                       : d.formName + QStringLiteral(": \"") + texts.join(QStringLiteral("\", \"")) + QStringLiteral("\" at ") + place +
                             QStringLiteral(": ") + line;
        };
        for (const ReportDef* d : ReportDefs()) {
            for (const RptSort& s : d->sorts) {
                const QString fault = told(*d, s.where, {s.caption, s.column});
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            for (const RptTotal& t : d->totals) {
                const QString fault = told(*d, t.where, {t.box, t.label, t.field});
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            QVERIFY2(ReportDefLineFaults(*d).isEmpty(), qPrintable(ReportDefLineFaults(*d).join(u'\n')));
        }
        QVERIFY(entries > 500);

        // An entry written without its builder has no place, and one on another's line
        // shares its place: the build tells both by their words.
        const ReportDef* from = FindReportDef(QStringLiteral("frmtj_Kcbb_Kctj"));
        QVERIFY(from);
        ReportDef row = *from;
        row.sorts.push_back({QStringLiteral("裸条目"), QStringLiteral("Bare"), {}});
        RptTotal beside = {QStringLiteral("txtBeside"), QStringLiteral("同行"), QStringLiteral("Kc"), QString()};
        beside.where = row.totals.front().where;
        row.totals.push_back(beside);
        // A row not registered is named by the place its family gave it.
        const QString at = QStringLiteral("report row \"frmtj_Kcbb_Kctj\" at ") + row.place;
        const QStringList faults = ReportDefLineFaults(row);
        QCOMPARE(faults.size(), 2);
        QCOMPARE(faults[0], at + QStringLiteral(", its sort list: the row \"裸条目\" has no line of its own, written without its builder; write "
                                                "it as RptSortItem(…) in a RptSorts list, or RptSortRow(…), which holds the line of its call."));
        QVERIFY2(faults[1].startsWith(at + QStringLiteral(", its totals: the row \"txtBeside\" at ") + registryfaults::Place(beside.where) +
                                      QStringLiteral(" is written on the line of the row \"txtSlhj\"")),
                 qPrintable(faults[1]));
    }

    // Every row that prints through a statistics builder is taken by it.
    void everyRowTakesItsBuilder()
    {
        int held = 0;
        for (const ReportDef* d : ReportDefs()) {
            if (d->builder.isEmpty()) continue;
            const QString fault = TjBuilderFault(d->builder, d->formName, d->tjBill, d->tjKind, d->zdxxs);
            QVERIFY2(fault.isEmpty(), qPrintable(d->formName + QStringLiteral(" at ") + ReportDefPlace(*d) + QStringLiteral(": ") + fault));
            QVERIFY2(!ReportDefPlace(*d).isEmpty(), qPrintable(d->formName + QStringLiteral(" was registered without its place")));
            ++held;
        }
        QVERIFY(held > 0);
    }

    // A right a row's column, sort entry, total or print parameter names that the
    // function tree lacks (its name misspelt, or a right of the neighbour's program) is
    // told at the line the piece is written on, with the row's place; the program's rows
    // name none.
    void rightsTheTreeLacksTold()
    {
        for (const ReportDef* d : ReportDefs()) QVERIFY2(ReportDefRightFaults(*d).isEmpty(), qPrintable(ReportDefRightFaults(*d).join(u'\n')));
        const ReportDef* from = FindReportDef(QStringLiteral("frmtj_Pfxsd_ZdsdZdspLlywls"));
        QVERIFY(from);
        ReportDef row = *from;
        row.formName = QStringLiteral("frmtj_Pfxsd_ZdsdZdspLlywlsCopy");
        row.columns.push_back(RptCol(QStringLiteral("PfxsdMxCb"), QStringLiteral("成本"), 1230, flex::flexAlignRightCenter,
                                     flex::flexDTDouble, QStringLiteral("SpCbjGl")));
        const int columnLine = __LINE__ - 2;
        row.sorts.push_back(RptSortRow({QStringLiteral("成本"), QStringLiteral("PfxsdMxCb"), QString(), QStringLiteral("SpCbj-Gl")}));
        const int sortLine = __LINE__ - 1;
        row.totals.push_back(RptTotalRow({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), QStringLiteral("PfxsdMxCb"), QStringLiteral("SpCb_Gl")}));
        const int totalLine = __LINE__ - 1;
        RptOwnPara para;
        para.name = QStringLiteral("Cbhj");
        para.right = QStringLiteral("Cbj_Gl");
        row.paras.push_back(para);
        // A row not registered is named by the place its family gave it.
        const QString rowPlace = row.place;
        QVERIFY(!rowPlace.isEmpty());
        const QString at = QStringLiteral("report row \"frmtj_Pfxsd_ZdsdZdspLlywlsCopy\" at ");
        const QString tree = QStringLiteral(", which is no right of the function tree (FunctionTreeNodes(), src/data/functiontree.cpp)");
        const QStringList want = {
            at + QStringLiteral("tests/reports/tst_reportdefs.cpp:%1 (the row at %2): its column \"PfxsdMxCb\" stands behind the right \"SpCbjGl\"")
                     .arg(columnLine)
                     .arg(rowPlace) + tree,
            at + QStringLiteral("tests/reports/tst_reportdefs.cpp:%1 (the row at %2): its sort entry \"成本\" stands behind the right \"SpCbj-Gl\"")
                     .arg(sortLine)
                     .arg(rowPlace) + tree,
            at + QStringLiteral("tests/reports/tst_reportdefs.cpp:%1 (the row at %2): its total \"成本合计\" (txtCbhj) stands behind the right \"SpCb_Gl\"")
                     .arg(totalLine)
                     .arg(rowPlace) + tree,
            at + rowPlace + QStringLiteral(": its print parameter \"Cbhj\" stands behind the right \"Cbj_Gl\"") + tree};
        const QStringList faults = ReportDefRightFaults(row);
        QCOMPARE(faults.size(), want.size());
        for (int i = 0; i < want.size(); ++i) QVERIFY2(faults[i].startsWith(want[i]), qPrintable(faults[i] + QStringLiteral("\nnot\n") + want[i]));
        // A right of the tree, in any letter case, is one.
        for (RptColumn& c : row.columns) c.right = c.right.isEmpty() ? c.right : QStringLiteral("spcbj_GL");
        row.sorts.clear();
        row.totals.clear();
        row.paras.clear();
        QCOMPARE(ReportDefRightFaults(row), QStringList());
    }

    // A row whose leaf names a folder the report tree lacks, or that accepts a context no
    // chosen record has, stops the start with the row and its place.  (Last: the row
    // stays in the table.)
    void unknownFolderAndContextNamed()
    {
        static ReportDef row;
        row.formName = QStringLiteral("frmtj_Test_ZdsdZdxxAckHz");
        row.zdxxs = {enmTjZdxx_Zdck, 8};
        row.tree = {{QStringLiteral("Knd_Xsbb_Nowhere"), enmTjZdxx_Zdck}};
        QVERIFY(RegisterReportDef(&row, QStringLiteral("row 1 of TestRows (tests/reports/tst_reportdefs.cpp:1)")));
        const QString all = registryfaults::Faults().join(u'\n');
        for (const QString& part :
             {QStringLiteral("report row \"frmtj_Test_ZdsdZdxxAckHz\" at row 1 of TestRows (tests/reports/tst_reportdefs.cpp:1): "
                             "the report tree has no folder \"Knd_Xsbb_Nowhere\""),
              QStringLiteral("report row \"frmtj_Test_ZdsdZdxxAckHz\" at row 1 of TestRows (tests/reports/tst_reportdefs.cpp:1): "
                             "no chosen-record context has the value 8")})
            QVERIFY2(all.contains(part), qPrintable(all));
    }
};

TVRN_TEST_MAIN(TestReportDefs)
#include "tst_reportdefs.moc"
