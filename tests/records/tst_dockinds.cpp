/*
 * Checks the table of document kinds in two ways: that the real rows agree with the table
 * definitions, and that DocKindFaults notices when they do not. The first test walks DocKinds()
 * and follows each name to the table, column, form or other kind it stands for. The two
 * data-driven tests first require that the real rows give no fault, then spoil one field in a
 * private copy of the rows and compare the resulting message. The real rows are never written to,
 * so the tests do not depend on their order. The expected messages quote real codes, stems and
 * columns, so renaming one of those means changing the data rows too.
 */
#include "testsupport.h"
#include "found.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include <QSet>
#include <vector>

// The document kinds name tables and columns that exist, and each code once: the
// other layers find a kind's tables, partner and money pair through these rows.
class TestDocKinds : public QObject {
    Q_OBJECT
private slots:
    // Goes through the rows one by one, then compares the whole set with the header tables. A
    // failure inside the loop mostly prints the kind's code, since the same checks run for every
    // row.
    void rowsNameWhatExists()
    {
        // Codes are kept in lower case, so two codes that differ only in case count as duplicates.
        QSet<QString> codes;
        for (const DocKind& k : DocKinds()) {
            const QString code = k.Code();
            QVERIFY2(!codes.contains(code.toLower()), qPrintable(code));
            codes.insert(code.toLower());
            // The lookup must ignore case and surrounding blanks, and must give the address of the
            // row itself rather than an equal copy: " PFXSD " has to lead to the very row whose
            // code is Pfxsd.
            QCOMPARE(FindDocKind(QStringLiteral(" ") + code.toUpper() + QStringLiteral(" ")), &k);

            const TableDef* head = FindMainTable(k.HeadTable());
            QVERIFY2(head, qPrintable(code));
            QCOMPARE(head->Stem(), QString::fromLatin1(k.headStem));
            // A kind without lines has an empty lineTable, not a null one: the test reads the
            // first character, so a null pointer here would crash.
            if (*k.lineTable) {
                const TableDef* line = FindMainTable(QString::fromLatin1(k.lineTable));
                QVERIFY2(line, qPrintable(code));
                QCOMPARE(line->Stem(), k.LineStem());
            }
            const QString stem = QString::fromLatin1(k.headStem);
            // Both comparisons work in both directions. A customer kind must have the KhId column
            // and must not have GysId, a supplier kind the reverse, and a kind with neither
            // partner must have neither column. For Pfthd that means PfthdKhId exists and
            // PfthdGysId does not.
            QCOMPARE(head->Column(stem + QStringLiteral("KhId")) != nullptr, k.partner == DocPartner::Customer);
            QCOMPARE(head->Column(stem + QStringLiteral("GysId")) != nullptr, k.partner == DocPartner::Supplier);
            // The paid and owed fields hold only the end of a column name, to be put after the
            // header's stem: "Yf" in the row of Pfthd means the column PfthdYf.
            if (k.HasMoneyPair()) {
                QVERIFY2(head->Column(stem + QString::fromLatin1(k.paid)), qPrintable(code));
                QVERIFY2(head->Column(stem + QString::fromLatin1(k.owed)), qPrintable(code));
                const DocKind* settlement = FindDocKind(QString::fromLatin1(k.settlement));
                QVERIFY2(settlement, qPrintable(code));
                // The settlement's lines name the settled document.
                const TableDef* lines = FindMainTable(QString::fromLatin1(settlement->lineTable));
                // The link column is built from three parts. For Pfthd, settled by Pfthjsd, the
                // line stem PfthjsdMx, the stem Pfthd and "Id" give PfthjsdMxPfthdId.
                QVERIFY2(lines && lines->Column(settlement->LineStem() + stem + QStringLiteral("Id")), qPrintable(code));
                // And the settlement settles this kind alone.
                QCOMPARE(SettledKindOf(*settlement), &k);
            }
            // The underscore after the code matters: without it, a form of a kind whose code
            // merely begins with this one would pass.
            for (const char* form : {k.formNew, k.formEdit, k.formView, k.formRead})
                QVERIFY2(QString::fromLatin1(form).startsWith(QStringLiteral("frmyw_") + code + u'_'), form);
        }
        // Each header table of the documents (one with a change counter) is one kind's,
        // so a row lost or a kind added without its row fails here.
        QStringList headers, kindHeads;
        for (const TableDef& t : DocumentTableDefs())
            if (!t.ChangeCounter().isEmpty()) headers << t.name.toLower();
        for (const DocKind& k : DocKinds()) kindHeads << k.HeadTable().toLower();
        // Both lists are sorted because neither the order of the kinds nor that of the table
        // definitions is part of the rule. Duplicates stay in the lists, so two kinds sharing one
        // header table fail as well.
        headers.sort();
        kindHeads.sort();
        QCOMPARE(kindHeads, headers);
        QCOMPARE(codes.size(), headers.size());
        // A kind that settles nothing gives null here, so callers have to test the result.
        QVERIFY(!SettledKindOf(testsupport::Found(FindDocKind(QStringLiteral("Cgjhd")), QStringLiteral("Cgjhd"))));
        // The lookup takes codes only: TPfxsd is the header table of the kind Pfxsd, and its name
        // must not find that kind.
        QVERIFY(!FindDocKind(QStringLiteral("TPfxsd")));
    }

    // A row copied from a neighbour with one field left from its source is told at the
    // build, naming the row's line and the field; the program's rows are told nothing.
    void copiedFieldIsTold_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("from");  // the kind whose value the field keeps
        // Told and mend are separate because they are matched differently: told may stand anywhere
        // in the fault, mend must come right before the closing place. Text between them, such as
        // another row's line number, can then change freely.
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("mend");  // the told fault's mend, which fits it
        QTest::newRow("headTable") << "Pfthd" << "headTable" << "Pfxsd" << "its stem \"Pfthd\" is not the stem \"Pfxsd\" of its headTable TPfxsd" << "; give the row its own";
        QTest::newRow("lineTable") << "Pfthd" << "lineTable" << "Pfxsd" << "its stem \"PfthdMx\" is not the stem \"PfxsdMx\" of its lineTable TPfxsdMx" << "; give the row its own";
        QTest::newRow("partner") << "Pfthd" << "partner" << "Cgthd" << "its partner is DocPartner::Supplier, and its header table TPfthd has a customer link (PfthdKhId)" << "; give the row its own";
        QTest::newRow("money pair") << "Pfthd" << "paid" << "Pfxsd" << "its paid \"Ys\" names PfthdYs, which TPfthd does not have" << "; give the row its own";
        // Only owed is copied, so the row keeps its own paid "Yf" beside the foreign "Qs". The
        // fault is about the mixture and does not say which half is wrong, hence the different
        // mend.
        QTest::newRow("money pair side") << "Pfthd" << "owed" << "Pfxsd" << "its paid \"Yf\" and owed \"Qs\" are not one side's pair" << "; name one of the two";
        QTest::newRow("settlement") << "Pfthd" << "settlement" << "Pfxsd" << "its settlement \"Pfxsjsd\" settles another kind: its lines (TPfxsjsdMx) link no TPfthd (PfxsjsdMxPfthdId)"
                                    << ", and the lines of \"Pfthjsd\" do: name it";
        QTest::newRow("form") << "Cgthd" << "formRead" << "Cgjhd" << "its formRead \"frmyw_Cgjhd_Read\" is not the kind's form \"frmyw_Cgthd_Read\"" << "; give the row its own";
        QTest::newRow("report") << "Cgthd" << "reportName" << "Cgjhd" << "its reportName \"Cgjhd\" is not its code \"Cgthd\"" << "; name its code";
        // Leg columns are also name endings. The legs of Dkd read OutCkId, which under the stem of
        // Spzzd becomes SpzzdOutCkId, a column that does not exist.
        QTest::newRow("stock legs") << "Spzzd" << "stockLegs" << "Dkd" << "its stock leg's ckColumn \"OutCkId\" names SpzzdOutCkId, which TSpzzd does not have" << "; give the row its own";
        QTest::newRow("line price") << "Lsthd" << "linePriceField" << "Pfthd" << "its linePriceField \"Pfj\" names LsthdMxPfj, which TLsthdMx does not have" << "; give the row its own";
        QTest::newRow("cost") << "Lsthd" << "costPriceColumn" << "Lsxsd" << "its cost (costPriceColumn) \"Cb\" names LsthdMxCb, which TLsthdMx does not have" << "; give the row its own";
        // The from column names the row that supplies the value, not the value: the lastPriceKind
        // held by Cgthd is "Cgjhd", and that is what the message quotes.
        QTest::newRow("last price kind") << "Lsthd" << "lastPriceKind" << "Cgthd" << "its lastPriceKind \"Cgjhd\" has another partner" << "; name a kind of its partner";
        // The expected text stops at the colon because the real line number of the Xsdd row
        // follows, and it moves with every edit of that source.
        QTest::newRow("order lines") << "Lsthd" << "orderLineTable" << "Lsxsd" << "its orderLineTable TXsddMx is the lines of the kind \"Xsdd\" at src/records/dockinds.cpp:" << "; give the row its own";
        QTest::newRow("pushes") << "Cgdd" << "pushesInto" << "Xsdd" << "its pushesInto names \"Pfxsd\", whose orderLineTable is not its lines TCgddMx" << "; name the kinds whose orders are its lines";
        QTest::newRow("figures") << "Dkd" << "figureRights" << "Pfxsd" << "its figureRights name \"Cb\", which neither DkdCb nor DkdMxCb has" << "; give the row its own";
        // The journal's key of a leg: a kind of one leg by its code, a kind of two by keys
        // no other kind's legs have.
        QTest::newRow("stock leg's key") << "Qtccd" << "stockLegs" << "Qtjcd"
                                         << "its stock leg's key \"Qtjc\" is not \"Qtcc\", its code without the final \"d\"" << "; key it \"Qtcc\"";
        QTest::newRow("two legs' keys") << "Spcld" << "stockLegs" << "Spzzd"
                                        << "its stock leg's key \"ZzXh\" is the key of a leg of the kind \"Spzzd\" at src/records/dockinds.cpp:" << "; give the leg its own key";
        // A figure behind a right the function tree lacks (the right's name misspelt).
        QTest::newRow("figure's right") << "Qtccd" << "figureRights' right" << "Qtccd"
                                        << "its figureRights put \"Cbj\" behind the right \"SpCbjGl\", which is no right of the function tree" << "; name one of the tree's rights";
    }
    void copiedFieldIsTold()
    {
        QFETCH(QString, code);
        QFETCH(QString, field);
        QFETCH(QString, from);
        QFETCH(QString, told);
        QFETCH(QString, mend);
        // With no fault before the change, whatever is reported later comes from the one spoiled
        // field.
        QCOMPARE(DocKindFaults(DocKinds()), QStringList());
        std::vector<DocKind> rows(DocKinds().begin(), DocKinds().end());
        // This refers to the program's own row, not to the copy. It therefore stays unspoiled even
        // when code and from are the same kind, as in the row for the figure's right.
        const DocKind& src = testsupport::Found(FindDocKind(from), from);
        DocKind* k = nullptr;
        for (DocKind& r : rows)
            if (r.Code() == code) k = &r;
        QVERIFY2(k, qPrintable(code));
        // The made-up line number proves that the message takes its place from the row. The path
        // starts above src because the message is expected to print it only from src on.
        k->where = {"/tree/src/records/dockinds.cpp", 4242};
        // Fields that belong together are copied together: the legs with their count, and the
        // order line table with its stem. A half-copied pair would be a different slip from the
        // one expected. A new field name in the data needs a branch here, otherwise the last
        // branch fails the test.
        if (field == QLatin1String("headTable")) k->headTable = src.headTable;
        else if (field == QLatin1String("lineTable")) k->lineTable = src.lineTable;
        else if (field == QLatin1String("partner")) k->partner = src.partner;
        else if (field == QLatin1String("paid")) k->paid = src.paid;
        else if (field == QLatin1String("owed")) k->owed = src.owed;
        else if (field == QLatin1String("settlement")) k->settlement = src.settlement;
        else if (field == QLatin1String("formRead")) k->formRead = src.formRead;
        else if (field == QLatin1String("reportName")) k->reportName = src.reportName;
        else if (field == QLatin1String("stockLegs")) k->stockLegs = src.stockLegs, k->stockLegCount = src.stockLegCount;
        else if (field == QLatin1String("linePriceField")) k->linePriceField = src.linePriceField;
        else if (field == QLatin1String("costPriceColumn")) k->costPriceColumn = src.costPriceColumn;
        else if (field == QLatin1String("lastPriceKind")) k->lastPriceKind = src.lastPriceKind;
        else if (field == QLatin1String("orderLineTable")) k->orderLineTable = src.orderLineTable, k->orderLineStem = src.orderLineStem;
        else if (field == QLatin1String("pushesInto")) k->pushesInto = src.pushesInto;
        else if (field == QLatin1String("figureRights")) k->figureRights = src.figureRights;
        else if (field == QLatin1String("figureRights' right")) {
            // Static, so that the list outlives this branch and is still there when DocKindFaults
            // reads the rows. It is a copy, which leaves the program's own rights as they are.
            static std::vector<DocFigureRight> figures;
            figures.assign(src.figureRights.begin(), src.figureRights.end());
            for (DocFigureRight& f : figures)
                if (qstrcmp(f.figure, "Cbj") == 0) f.right = "SpCbjGl";
            k->figureRights = figures;
        } else QFAIL(qPrintable(field));
        const QStringList faults = DocKindFaults(rows);
        const QString head = QStringLiteral("the document kind \"") + code + QStringLiteral("\" at src/records/dockinds.cpp:4242: ");
        // One slip may cause several faults, and only one of them has to match, but all of them
        // must belong to the spoiled row.
        bool found = false;
        for (const QString& f : faults) {
            // Each fault is of the slipped row, at its line, with the mend's place.
            QVERIFY2(f.startsWith(head), qPrintable(faults.join(u'\n')));
            QVERIFY2(f.endsWith(QStringLiteral(" (DocKinds(), src/records/dockinds.cpp).")), qPrintable(f));
            found = found || (f.contains(told) && f.endsWith(mend + QStringLiteral(" (DocKinds(), src/records/dockinds.cpp).")));
        }
        QVERIFY2(found, qPrintable(told + mend + QStringLiteral("\nnot in\n") + faults.join(u'\n')));
    }

    // A leg given a column its table has, but of another leg or another thing: every
    // column exists, so only what the column is tells the slip.  The first fault is the
    // slipped row's, at its line, with the one mend.
    void legColumnSlipIsTold_data()
    {
        QTest::addColumn<QString>("code");
        // Legs count from 0 here and from 1 in the messages, so leg 1 of Dkd is reported as "its
        // stock leg 2", and the other one is called "its leg 1".
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("toldLeg");  // the leg whose line the fault names
        QTest::addColumn<QString>("told");
        const QString own = QStringLiteral(" (DocKinds(), src/records/dockinds.cpp).");
        QTest::newRow("transfer's in-leg from the out-leg")
            << "Dkd" << 1 << "ckColumn" << "OutCkId" << 1
            << " (\"DkDr\") and its leg 1 (\"DkDc\") move the lines through the one warehouse column \"OutCkId\" (DkdOutCkId), "
               "so that the two cancel out and the document moves nothing; give it the warehouse column \"InCkId\" (DkdInCkId), "
               "which no leg reads" + own;
        QTest::newRow("transfer's out-leg from the in-leg")
            << "Dkd" << 0 << "ckColumn" << "InCkId" << 0
            << " (\"DkDc\") and its leg 2 (\"DkDr\") move the lines through the one warehouse column \"InCkId\" (DkdInCkId), "
               "so that the two cancel out and the document moves nothing; give it the warehouse column \"OutCkId\" (DkdOutCkId), "
               "which no leg reads" + own;
        QTest::newRow("warehouse that is no warehouse")
            << "Qtccd" << 0 << "ckColumn" << "QtccyyId" << 0
            << ": its ckColumn \"QtccyyId\" names QtccdQtccyyId, which is not a warehouse's id (…CkId); name the leg's own" + own;
        // The quantity is looked up among the line table's columns (CgjhdMxIndex), while the date
        // in the next row is looked up in the header (PfxsdNum).
        QTest::newRow("quantity that is no figure")
            << "Cgjhd" << 0 << "qtyColumn" << "Index" << 0
            << ": its qtyColumn \"Index\" names CgjhdMxIndex, which is not a figure; name the leg's own" + own;
        QTest::newRow("date that is no date")
            << "Pfxsd" << 0 << "dateColumn" << "Num" << 0 << ": its dateColumn \"Num\" names PfxsdNum, which is not a date; name the leg's own" + own;
        QTest::newRow("goods that are no goods")
            << "Spzzd" << 1 << "spColumn" << "CkId" << 1
            << ": its spColumn \"CkId\" names SpzzdCkId, which is not the goods' id (…SpId); name the leg's own" + own;
    }
    void legColumnSlipIsTold()
    {
        QFETCH(QString, code);
        QFETCH(int, leg);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, toldLeg);
        QFETCH(QString, told);
        QCOMPARE(DocKindFaults(DocKinds()), QStringList());
        std::vector<DocKind> rows(DocKinds().begin(), DocKinds().end());
        DocKind* k = nullptr;
        for (DocKind& r : rows)
            if (r.Code() == code) k = &r;
        QVERIFY2(k, qPrintable(code));
        k->where = {"/tree/src/records/dockinds.cpp", 4242};
        // Copying a row copies only the pointer to its legs, so they are duplicated here before
        // one is changed. Otherwise the slip would be written into the legs that the program's own
        // row uses.
        static std::vector<DocStockLeg> legs;
        legs.assign(k->StockLegs().begin(), k->StockLegs().end());
        QVERIFY(leg < int(legs.size()));
        static QByteArray kept;
        // The leg stores a bare character pointer, so the bytes need an owner that lives through
        // the check. They must not be reassigned after constData() is taken.
        kept = value.toLatin1();
        DocStockLeg& l = legs[size_t(leg)];
        if (field == QLatin1String("ckColumn")) l.ckColumn = kept.constData();
        else if (field == QLatin1String("qtyColumn")) l.qtyColumn = kept.constData();
        else if (field == QLatin1String("dateColumn")) l.dateColumn = kept.constData();
        else if (field == QLatin1String("spColumn")) l.spColumn = kept.constData();
        else QFAIL(qPrintable(field));
        // The leg count can stay, since the whole list was copied. The vector must not grow from
        // here on, or the row would point at freed memory.
        k->stockLegs = legs.data();
        const QStringList faults = DocKindFaults(rows);
        QVERIFY2(!faults.isEmpty(), "the slip is not told");
        // Each leg names its own line, the one to mend.
        const registryfaults::Where at = legs[size_t(toldLeg)].where;
        QVERIFY(at.line > 0);
        // With two legs, 1 - toldLeg is the other one. If both had the same line, the message
        // could not show which leg it means.
        if (legs.size() == 2) QVERIFY(at.line != legs[size_t(1 - toldLeg)].where.line);
        // The whole text is compared, and only with the first fault: later ones may follow from
        // the same slip and are not checked.
        QCOMPARE(faults.front(), QStringLiteral("the document kind \"") + code + QStringLiteral("\" at src/records/dockinds.cpp:4242: its stock leg ") +
                                     QString::number(toldLeg + 1) + QStringLiteral(" at ") + registryfaults::Place(at) + told);
    }
};

// The moc include has to follow the class, because the class with Q_OBJECT is defined in a source
// file and not in a header.
TVRN_TEST_MAIN(TestDocKinds)
#include "tst_dockinds.moc"
