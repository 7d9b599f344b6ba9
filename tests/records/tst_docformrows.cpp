#include "testsupport.h"
#include "found.h"
#include "data/dal.h"
#include "documents/engine/docrow.h"
#include "documents/engine/docrowfaults.h"
#include "documents/settlement/settlementblocks.h"
#include "documents/engine/docsave.h"
#include "platform/registryfaults.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include <QSet>

// Every form row names columns that exist: each header field, line column, list
// criterion and list column of every kind on the document engine is looked up in the
// database on both engines, so a misspelt or shifted column fails here instead of on
// a clerk's screen.  Beside them the DocKind price and cost columns the rows build on.
namespace {

struct Named {
    QString table;
    QString column;
    QString where;  // which part of which row names it
};

// The keys a form fills itself, not from a table: the row marker, the row state, the
// stock figures and open order quantities beside a line, and the goods picture.
const QSet<QString> kFormKeys = {"Fix", "RowState", "Kc", "KcNote", "CgddWillIn", "XsddWillOut", "SpPicture"};

// "TSp.SpTm" names its table; a bare column is the header's.
Named qualified(const QString& column, const QString& headTable, const QString& where)
{
    const int dot = int(column.indexOf(u'.'));
    if (dot < 0) return {headTable, column, where};
    return {column.left(dot), column.mid(dot + 1), where};
}

std::vector<Named> namedBy(const DocFormRow& row)
{
    const DocKind& k = row.Kind();
    const QString code = k.Code(), head = k.HeadTable(), line = QString::fromLatin1(k.lineTable), stem = k.LineStem();
    std::vector<Named> out;
    // A list column from the header's joins: the name it arrives under -> its table and
    // column (a second combo of one table names its column under an alias, "OutCkName").
    QHash<QString, std::pair<QString, QString>> joined;
    joined.insert(QStringLiteral("CzyName"), {QStringLiteral("TCzy"), QStringLiteral("CzyName")});
    // The header's own goods joins TSp under the goods' own column names.
    if (*row.header.goodsColumn) {
        out.push_back({head, QString::fromLatin1(k.headStem) + QString::fromLatin1(row.header.goodsColumn), code + QStringLiteral(" header goods")});
        for (const char* c : {"SpId", "SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw"})
            joined.insert(QString::fromLatin1(c), {QStringLiteral("TSp"), QString::fromLatin1(c)});
    }
    for (const DocHeaderField& f : row.header.fields) {
        const QString where = code + QStringLiteral(" header ") + QString::fromLatin1(f.control);
        out.push_back({head, QString::fromLatin1(k.headStem) + QString::fromLatin1(f.column), where});
        if (f.kind != DocHeaderKind::Combo) continue;
        out.push_back({QString::fromLatin1(f.table), QString::fromLatin1(f.idColumn), where});
        out.push_back({QString::fromLatin1(f.table), QString::fromLatin1(f.textColumn), where});
        joined.insert(DocComboNameColumn(f), {QString::fromLatin1(f.table), QString::fromLatin1(f.textColumn)});
    }
    // A line column is the line's own or of what the line names (its goods, a
    // settlement's settled document), which the line must name by an existing column.
    const DocLineJoin& join = row.lines.lineJoin;
    const QString named = QString::fromLatin1(join.table);
    if (row.save.hasLines) {
        out.push_back({line, stem + QString::fromLatin1(join.lineColumn), code + QStringLiteral(" line join")});
        out.push_back({named, QString::fromLatin1(join.idColumn), code + QStringLiteral(" line join")});
    }
    for (const DocLineColumn& c : row.lines.columns) {
        const QString key = QString::fromLatin1(c.key), where = code + QStringLiteral(" line ") + key;
        if (kFormKeys.contains(key) || key == stem + QStringLiteral("SlOld") || key == stem + QStringLiteral("JeOld")) continue;
        out.push_back({key.startsWith(stem) ? line : named, key, where});
    }
    // A total the Read form sums over the lines shown is a line column.
    for (const DocTotal& t : row.lines.totals)
        if (*t.shownSum) {
            const QString key = QString::fromLatin1(t.shownSum);
            out.push_back({key.startsWith(stem) ? line : named, key, code + QStringLiteral(" shown total ") + key});
        }
    for (const DocListCriterion& c : row.list.criteria) {
        const QString where = code + QStringLiteral(" criterion ") + QString::fromLatin1(c.control);
        out.push_back(qualified(QString::fromLatin1(c.column), head, where));
        if (c.kind != DocCriterionKind::MasterId) continue;
        out.push_back({QString::fromLatin1(c.table), QString::fromLatin1(c.idColumn), where});
        out.push_back({QString::fromLatin1(c.table), QString::fromLatin1(c.textColumn), where});
    }
    for (const DocLineColumn& c : row.list.columns) {
        const QString key = QString::fromLatin1(c.key), where = code + QStringLiteral(" list ") + key;
        if (kFormKeys.contains(key) || c.unstored) continue;
        const auto j = joined.value(key, {head, key});
        out.push_back({j.first, j.second, where});
    }
    return out;
}

// Whether the main database has `table`.`column` (a query naming it runs).
bool exists(const QString& table, const QString& column)
{
    try {
        GetMainConn()->OpenRecordset(QStringLiteral("select ") + column + QStringLiteral(" from ") + table + QStringLiteral(" where 1=0"));
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

class TestDocFormRows : public QObject {
    Q_OBJECT
private slots:
    void everyRowIsRegistered()
    {
        QSet<QString> codes;
        for (const DocFormRow* r : DocFormRows()) {
            QVERIFY2(FindDocKind(QString::fromLatin1(r->code)), r->code);
            QVERIFY2(!codes.contains(QString::fromLatin1(r->code)), r->code);
            codes.insert(QString::fromLatin1(r->code));
            QCOMPARE(FindDocFormRow(QString::fromLatin1(r->code)), r);
        }
        QVERIFY(codes.contains("Cgjhd") && codes.contains("Pfxsd") && codes.contains("Lsxsd"));
    }

    // A second row of a code, letter case aside, is refused: the first stays, and the
    // clash names both rows' places.
    void secondRowOfACodeRefused()
    {
        static const DocFormRow twin{"CGJHD"};
        const DocFormRow* first = FindDocFormRow("Cgjhd");
        QVERIFY(first);
        const size_t rows = DocFormRows().size();
        QVERIFY(RegisterDocFormRow(&twin, TVRN_HERE));
        QCOMPARE(FindDocFormRow("Cgjhd"), first);
        QCOMPARE(DocFormRows().size(), rows);
        const QStringList faults = registryfaults::Faults();
        QVERIFY(!faults.isEmpty());
        const QString f = faults.last();
        for (const char* part : {"document rows (RegisterDocFormRow)", "\"CGJHD\" at tests/records/tst_docformrows.cpp:",
                                 "\"Cgjhd\" at src/documents/cgjhd/cgjhd_row.cpp:", "without regard to case"})
            QVERIFY2(f.contains(QString::fromUtf8(part)), qPrintable(f));
        registryfaults::ForgetClashes();
    }

    // A row written for a kind code no kind has is a registration fault naming the code
    // and the line; the row gets a kind of empty texts instead of crashing the start,
    // and a row read again says its fault once.
    void unknownKindOfARowNamed()
    {
        const size_t before = registryfaults::Faults().size();
        const int line = __LINE__; const DocKind& k = RowDocKind("Pfhtd");
        QCOMPARE(QString::fromLatin1(k.code), QString());
        QCOMPARE(k.HeadTable(), QString());
        QVERIFY(!k.PostsStock() && !k.HasMoneyPair() && !k.KeepsCost());
        (void)RowDocKind("Pfhtd", {"tests/records/tst_docformrows.cpp", line});
        const QStringList faults = registryfaults::Faults();
        registryfaults::ForgetClashes();
        QCOMPARE(faults.size(), qsizetype(before + 1));
        const QString f = faults.last();
        for (const QString& part : {QStringLiteral("the row at tests/records/tst_docformrows.cpp:%1 ").arg(line),
                                    QStringLiteral("the document kind \"Pfhtd\""), QStringLiteral("src/records/dockinds.cpp")})
            QVERIFY2(f.contains(part), qPrintable(f));
        QCOMPARE(&RowDocKind("Pfthd"), FindDocKind(QStringLiteral("Pfthd")));
    }

    void rowsNameColumnsThatExist_data() { testsupport::AddEngineRows(); }
    void rowsNameColumnsThatExist()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        QStringList missing;
        for (const DocFormRow* r : DocFormRows()) {
            for (const Named& n : namedBy(*r))
                if (!exists(n.table, n.column)) missing << n.where + QStringLiteral(": ") + n.table + u'.' + n.column;
            // A column shown empty because nothing stores it really is missing.
            for (const DocLineColumn& c : r->list.columns)
                if (c.unstored && exists(r->Kind().HeadTable(), QString::fromLatin1(c.key)))
                    missing << QString::fromLatin1(r->code) + QStringLiteral(" list ") + c.key + QStringLiteral(" is stored after all");
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    // A row copied from a neighbour with one field left from its source is told at the
    // build, naming the row's line and the mend; the program's rows are told nothing.
    void copiedFieldIsTold_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("from");  // the row whose value the field keeps
        QTest::addColumn<QString>("told");
        QTest::newRow("remembered choice") << "Lsthd" << "header" << "Lsxsd" << "remembers its choice under \"cboLsxsd";
        QTest::newRow("figure shown as text") << "Lsthd" << "numeric" << "Lsthd" << "shows the figure LsthdQtfy as a text";
        QTest::newRow("line columns") << "Lsthd" << "lines" << "Lsxsd" << "names \"LsxsdMxLsj\", which TSp does not have";
        QTest::newRow("cost column") << "Lsthd" << "list" << "Lsxsd" << "is marked cost, and the kind keeps no cost (DocKind::costPriceColumn); take the column out";
        QTest::newRow("blank row") << "Lsthd" << "addBlankRow" << "Lsxsd"
                                   << "its lines' addBlankRow is the blank entry row of \"Lsxsd\", not of its own kind; give it AddNewRow4Lsthd (grids/newrow.h).";
        QTest::newRow("pay-now of another kind") << "Cgjhd" << "payNow" << "Pfxsd" << "its payNow's settlementCode \"Pfxsjsd\" is not the kind's settlement \"Cgjhjsd\"";
        QTest::newRow("captions") << "Lsthd" << "captions" << "Lsxsd" << "its captions.newForm \"新增《零售销售单》\" names the bill of the kind \"Lsxsd\", not its own \"零售退货单\"";
        QTest::newRow("delete words") << "Pfxsd" << "faults" << "Cgjhd" << "its faults.settledPartner \"该单据已经发生结算业务，不能更换“供应商”；\" does not name the kind's partner \"“客户”\"";
        QTest::newRow("partner statement") << "Cgjhd" << "partnerDebtForm" << "Pfxsd" << "is not a statement of the kind's partner";
        QTest::newRow("other tools") << "Dkd" << "otherTools" << "Cgjhd" << "hands over the header's partner, and the kind has none";
    }
    void copiedFieldIsTold()
    {
        QFETCH(QString, code);
        QFETCH(QString, field);
        QFETCH(QString, from);
        QFETCH(QString, told);
        QCOMPARE(DocFormRowFaults(DocFormRows()), QStringList());
        DocFormRow row = testsupport::Found(FindDocFormRow(code), code);
        const DocFormRow& src = testsupport::Found(FindDocFormRow(from), from);
        row.where = {"/tree/src/documents/x/x_row.cpp", 4242};
        if (field == QLatin1String("header")) row.header.fields = src.header.fields;
        else if (field == QLatin1String("captions")) row.header.captions = src.header.captions;
        else if (field == QLatin1String("faults")) row.header.faults = src.header.faults;
        else if (field == QLatin1String("numeric")) {
            for (DocLineColumn& c : row.list.columns)
                if (QByteArray(c.key).endsWith("Qtfy")) c.numeric = false;
        } else if (field == QLatin1String("lines")) row.lines.columns = src.lines.columns;
        else if (field == QLatin1String("list")) row.list.columns = src.list.columns;
        else if (field == QLatin1String("addBlankRow")) row.lines.addBlankRow = src.lines.addBlankRow;
        else if (field == QLatin1String("payNow")) row.payNow = src.payNow;
        else if (field == QLatin1String("partnerDebtForm")) row.partnerDebtForm = src.partnerDebtForm;
        else if (field == QLatin1String("otherTools")) row.lines.otherTools = src.lines.otherTools;
        else QFAIL(qPrintable(field));
        const DocFormRow* rows[] = {&row};
        const QStringList faults = DocFormRowFaults(rows);
        const QString head = QStringLiteral("the document form row \"") + code + QStringLiteral("\" at src/documents/x/x_row.cpp:4242: ");
        for (const QString& f : faults) QVERIFY2(f.startsWith(head), qPrintable(faults.join(u'\n')));
        QVERIFY2(!faults.filter(told).isEmpty(), qPrintable(told + QStringLiteral("\nnot in\n") + faults.join(u'\n')));
    }

    // A settlement row's grids built of another kind, or given a width for a column of
    // another kind's grid, are told with the row's line (the call's, for a width).
    void settlementRowOfAnotherKindTold()
    {
        const SettlementKind& own = testsupport::Found(FindSettlementKind(QStringLiteral("Cgthjsd")), QStringLiteral("Cgthjsd"));
        QCOMPARE(SettlementKindFaults(own), QStringList());
        SettlementKind row = own;
        row.where = {"/tree/src/documents/cgthjsd/cgthjsd_row.cpp", 4242};
        row.newLines = SettlementLineColumns(RowDocKind("Cgjhjsd"), DocFormMode::New);
        const QStringList faults = SettlementKindFaults(row);
        QCOMPARE(faults.size(), qsizetype(1));
        for (const char* part : {"the settlement row \"Cgthjsd\" at src/documents/cgthjsd/cgthjsd_row.cpp:4242: ", "its newLines column \"CgjhdNum\"",
                                 "build it of RowDocKind(\"Cgthjsd\")"})
            QVERIFY2(faults[0].contains(QString::fromUtf8(part)), qPrintable(faults[0]));

        const int line = __LINE__; (void)SettlementCandidateColumns(RowDocKind("Pfxsjsd"), DocFormMode::Edit, {{"CgjhdQf", 1305}});
        const QStringList noted = registryfaults::Faults();
        registryfaults::ForgetClashes();
        QVERIFY(!noted.isEmpty());
        for (const QString& part : {QStringLiteral("the settlement row at tests/records/tst_docformrows.cpp:%1 (Pfxsjsd)").arg(line),
                                    QStringLiteral("a width for \"CgjhdQf\", which is no column of that grid")})
            QVERIFY2(noted.last().contains(part), qPrintable(noted.last()));
    }

    // A settlement row's Read-grid heading of the settled amounts copied from another
    // kind's row: of the other side, or the quirk of a kind before it.  The first fault is
    // the row's, at its line, with the one mend.
    void settlementReadHeaderOfAnotherKindTold_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("told");
        QTest::newRow("of the other side") << "Pfxsjsd" << "应付"
                                           << "its list's docTotalHeader \"应付\" speaks of the other side (付), and the kind receives (收); "
                                              "leave it out, so that the Read grid heads the amounts \"单据总应收\" by the row's own totals.";
        QTest::newRow("of the other side, paying") << "Pfthjsd" << "单据总应收"
                                                   << "its list's docTotalHeader \"单据总应收\" speaks of the other side (收), and the kind pays (付); "
                                                      "leave it out, so that the Read grid heads the amounts \"单据总应付\" by the row's own totals.";
        const SettlementKind& cg = testsupport::Found(FindSettlementKind(QStringLiteral("Cgjhjsd")), QStringLiteral("Cgjhjsd"));
        QTest::newRow("another kind's quirk") << "Pfthjsd" << "应付"
                                              << "its list's docTotalHeader \"应付\" is the heading of the settlement row \"Cgjhjsd\" at " +
                                                     registryfaults::Place(cg.where) +
                                                     " too, that kind's own; leave it out, so that the Read grid heads the amounts "
                                                     "\"单据总应付\" by the row's own totals.";
    }
    void settlementReadHeaderOfAnotherKindTold()
    {
        QFETCH(QString, code);
        QFETCH(QString, header);
        QFETCH(QString, told);
        const SettlementKind& own = testsupport::Found(FindSettlementKind(code), code);
        QCOMPARE(SettlementKindFaults(own), QStringList());
        SettlementKind row = own;
        row.where = {"/tree/src/documents/x/x_row.cpp", 4242};
        const QByteArray kept = header.toUtf8();
        row.list.docTotalHeader = kept.constData();
        const QStringList faults = SettlementKindFaults(row);
        QVERIFY2(!faults.isEmpty(), "the slip is not told");
        QCOMPARE(faults.front(), QStringLiteral("the settlement row \"") + code + QStringLiteral("\" at src/documents/x/x_row.cpp:4242: ") + told);
    }

    // The saves write a line's cells by the line table's own spelling: a line column
    // of the kind's table must be spelt as the table spells it.
    void lineKeysAreSpeltAsTheirTable()
    {
        for (const DocFormRow* r : DocFormRows()) {
            const DocKind& k = r->Kind();
            const TableDef* line = FindMainTable(QString::fromLatin1(k.lineTable));
            if (!r->save.hasLines) continue;  // a kind without lines has no line table
            QVERIFY(line);
            for (const DocLineColumn& c : r->lines.columns) {
                const ColumnDef* col = line->Column(QString::fromLatin1(c.key));
                if (col) QVERIFY2(col->name == QString::fromLatin1(c.key), c.key);
            }
        }
    }

    // The kinds' price and cost columns, which the blank rows and the rows' builders
    // take from DocKind.
    void kindsNamePriceAndCostColumns()
    {
        for (const DocKind& k : DocKinds()) {
            const QString code = k.Code();
            if (*k.linePriceField) {
                const TableDef* line = FindMainTable(QString::fromLatin1(k.lineTable));
                QVERIFY2(line && line->Column(k.LineStem() + QString::fromLatin1(k.linePriceField)), qPrintable(code));
            }
            if (!k.KeepsCost()) continue;
            const TableDef* head = FindMainTable(k.HeadTable());
            const TableDef* line = FindMainTable(QString::fromLatin1(k.lineTable));
            for (const char* s : {"Cbj", "Cb", "Lr"}) QVERIFY2(line->Column(k.LineStem() + QString::fromLatin1(s)), qPrintable(code + s));
            for (const char* s : {"Cbhj", "Lrhj", "Zlr"})
                QVERIFY2(head->Column(QString::fromLatin1(k.headStem) + QString::fromLatin1(s)), qPrintable(code + s));
            QVERIFY2(testsupport::Found(FindMainTable("TSp"), "TSp").Column(QString::fromLatin1(k.costPriceColumn)), qPrintable(code));
        }
    }
};

TVRN_TEST_MAIN(TestDocFormRows)
#include "tst_docformrows.moc"
