// The goods library search (by name and by barcode) and the stock pop-up of one goods
// item: terms, exact and contained search, commas only; the three-day boundary, the
// caller's name in any case, the closing keys.
#include "goods2fixture.h"
#include "listorder.h"
#include "typing.h"
#include "data/globals.h"
#include "records/tabledef.h"
#include "popups/frmpop_FindSpk.h"
#include "popups/frmpop_SpKc.h"
#include <QPushButton>

using namespace popfx;

namespace {
// The library's own rows, in a library file of the test's program folder.
void fillLibrary(const QString& folder)
{
    // The folder name must end with a separator, as SYS is appended directly. The store file is
    // created before Connect2Spk(), and pcnnSpk is used only after that. A failing QVERIFY leaves
    // just this helper, not the test that called it.
    QDir().mkpath(folder + "SYS");
    testsupport::CreateStoreFile(folder + "SYS/Env.sys", SpkStoreTableDefs());
    QVERIFY(Connect2Spk());
    // Three barcodes share 690 and three names contain 可乐, but only 6903 is named exactly that,
    // which separates exact from contained search. The name with a quote goes in as a bound value
    // and needs no escaping here.
    for (const auto& r : std::vector<QStringList>{{"6901", "可口可乐", "500ml", "瓶", "上海", "甲"},
                                                  {"6902", "百事可乐", "330ml", "罐", "广州", ""},
                                                  {"6903", "可乐", "2L", "瓶", "", "乙"},
                                                  {"7701", "O'Neil 果汁", "1L", "盒", "", ""}})
        pcnnSpk->Execute("insert into TSp (SpTm, SpName, SpGgxh, SpJldw, SpCd, SpBz) values (?,?,?,?,?,?)",
                         {r[0], r[1], r[2], r[3], r[4], r[5]});
}
// Works on its own copy, for comparisons where the order of the hits does not matter.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}
} // namespace

// The library tests fill the store file and search it through the two picker forms; the stock
// tests use the fixture of the main database instead. Each test or data row makes its own folder
// in m_pf, and cleanup() drops it. Tests that set plngArchitecture put the old value back
// themselves, since it is global and would carry over into the next one.
class TestSpkLibSpKc : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void init() { MsgBoxResponder::Clear(); }
    void cleanup() { m_pf.reset(); }

    // What is typed into the search box is looked for as typed, in either mode of the
    // main database (the library is SQLite in both): "%", "_" and a backslash are no
    // wildcards or escape.
    void typedTextIsLookedForItself()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::SqliteOnly("the goods library is a SQLite store of the program folder");
        testsupport::CreateCfgStore();  // the list keeps its layout there
        fillLibrary(m_pf->Path());
        // Each of these names holds exactly one of the special characters, so a literal search for
        // it has one hit.
        for (const auto& r : std::vector<QStringList>{{"6904", "50%果汁"}, {"6905", "A_B 饮料"}, {"6906", "C\\D 饼干"}})
            pcnnSpk->Execute("insert into TSp (SpTm, SpName) values (?,?)", {r[0], r[1]});
        // Kept to be put back after both modes have run.
        const long was = plngArchitecture;
        for (long mode : {0L, 1L}) {
            plngArchitecture = mode;
            frmpop_FindSpkByName p;
            // As a wildcard, "%" or "_" would return all seven rows. "可%乐" would then find 可口可乐,
            // but taken literally it finds nothing. "a_b" finding "A_B" shows that case is
            // ignored.
            const std::pair<QString, QStringList> cases[] = {
                {"%", {"6904"}}, {"_", {"6905"}}, {"0%果", {"6904"}}, {"a_b", {"6905"}}, {"\\", {"6906"}}, {"可%乐", {}},
            };
            for (const auto& [typed, barcodes] : cases) {
                // The box is emptied first, so that the typed keys make up the whole text; the
                // check after typing confirms it.
                p.txtWhere->SetText(QString());
                testsupport::TypeText(p.txtWhere, typed);
                QCOMPARE(p.txtWhere->Text(), typed);
                QVERIFY2(sorted(Column(*p.grdSp, "SpTm")) == barcodes,
                         qPrintable(QStringLiteral("%1 (mode %2): %3").arg(typed).arg(mode).arg(Column(*p.grdSp, "SpTm").join(u','))));
            }
        }
        plngArchitecture = was;
        // Any message box shown during the searches fails the test, with its text in the output.
        QStringList texts;
        for (const auto& b : MsgBoxResponder::Records()) texts << b.text;
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(u'\n')));
    }

    void library_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("barcodes");
        QTest::newRow("name contained") << "frmpop_FindSpkByName" << false << "可乐" << QStringList{"6901", "6902", "6903"};
        QTest::newRow("name exact") << "frmpop_FindSpkByName" << true << "可乐" << QStringList{"6903"};
        // Terms are parted by commas, trimmed, and must all match the same row: only 可口可乐 contains
        // both 可口 and 乐.
        QTest::newRow("two terms") << "frmpop_FindSpkByName" << false << "可口, 乐" << QStringList{"6901"};
        // No single name can equal two different terms, so exact search finds nothing.
        QTest::newRow("two different exact terms") << "frmpop_FindSpkByName" << true << "可乐,百事可乐" << QStringList{};
        QTest::newRow("a quote") << "frmpop_FindSpkByName" << false << "O'N" << QStringList{"7701"};
        QTest::newRow("barcode contained") << "frmpop_FindSpkByTm" << false << "690" << QStringList{"6901", "6902", "6903"};
        QTest::newRow("barcode exact") << "frmpop_FindSpkByTm" << true << "6902" << QStringList{"6902"};
        // Blanks between commas make no term, so no search runs and the new form's list stays
        // empty.
        QTest::newRow("commas only: nothing searched") << "frmpop_FindSpkByTm" << false << " , ," << QStringList{};
    }
    void library()
    {
        QFETCH(QString, form);
        QFETCH(bool, exact);
        QFETCH(QString, text);
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::SqliteOnly("the goods library is a SQLite store of the program folder");
        fillLibrary(m_pf->Path());
        // The form is made by its registered name and used through the base class that both
        // searches share. The unique_ptr owns it, and p only points into it.
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        auto* p = qobject_cast<FindSpkPicker*>(w.get());
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("查找条码库"));
        // The search starts when the text changes, so the exact flag has to be set before the
        // text.
        p->mblnIsJqcz = exact;
        p->txtWhere->SetText(text);
        QTEST(sorted(Column(*p->grdSp, "SpTm")), "barcodes");
    }

    // The library's hits come by the column searched (case ignored, then by character
    // code), then in the order they were stored, in either mode of the main database:
    // the library is SQLite in both.
    void libraryInStableOrder_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("architecture");
        // Both modes run against the same kind of library, and the expected order is the same for
        // each.
        for (int a : {0, 1}) {
            const QString mode = a == 0 ? QStringLiteral("单机模式") : QStringLiteral("网络模式");
            QTest::newRow(qPrintable(mode + QStringLiteral(": barcode"))) << "frmpop_FindSpkByTm" << "SpTm" << a;
            QTest::newRow(qPrintable(mode + QStringLiteral(": name"))) << "frmpop_FindSpkByName" << "SpName" << a;
        }
    }
    void libraryInStableOrder()
    {
        QFETCH(QString, form);
        QFETCH(QString, column);
        QFETCH(int, architecture);
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::SqliteOnly("the goods library is a SQLite store of the program folder");
        QDir().mkpath(m_pf->Path() + "SYS");
        testsupport::CreateStoreFile(m_pf->Path() + "SYS/Env.sys", SpkStoreTableDefs());
        QVERIFY(Connect2Spk());
        const QStringList& codes = listorder::SavedCodes();
        // Barcode and name get the same code, so one expected list serves both forms. SpCd holds
        // the position at which the row was stored, which tells rows with equal codes apart.
        for (int i = 0; i < codes.size(); ++i)
            pcnnSpk->Execute("insert into TSp (SpTm, SpName, SpGgxh, SpJldw, SpCd, SpBz) values (?,?,'','',?,'')",
                             {codes[i], codes[i], QString::number(i)});
        const long before = plngArchitecture;
        // Set before the form is created and searched, and put back before the order is compared,
        // so that a failed comparison cannot leave the mode changed for the next data row.
        plngArchitecture = architecture;
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        auto* p = qobject_cast<FindSpkPicker*>(w.get());
        QVERIFY(p);
        // A lower-case letter has to find the codes written with a capital R.
        p->txtWhere->SetText(QStringLiteral("r"));
        plngArchitecture = before;
        QCOMPARE(Column(*p->grdSp, qPrintable(column)), listorder::ListedCodes());
        // From the first R-9 on, the two rows must be those stored at positions 2 and 4, in that
        // order. The codes alone could not show whether the two had been swapped.
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(Column(*p->grdSp, "SpCd").mid(tie, 2), (QStringList{"2", "4"}));
    }

    void commasKeepRows()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::SqliteOnly("the goods library is a SQLite store of the program folder");
        fillLibrary(m_pf->Path());
        frmpop_FindSpkByName p;
        p.txtWhere->SetText("可乐");
        // One row is the heading, so Rows() is one more than the number of hits.
        QCOMPARE(p.grdSp->Rows() - 1, 3);
        p.txtWhere->SetText(", ,");
        QCOMPARE(p.grdSp->Rows() - 1, 3);  // no term: the previous rows stay
        // Without a term the condition is empty, not a where clause that matches everything.
        QCOMPARE(p.SearchCondition(", ,"), QString());
        // The library is SQLite in either mode; each term is looked for as typed.
        const long was = plngArchitecture;
        for (long mode : {0L, 1L}) {
            plngArchitecture = mode;
            // The blanks around the terms go. In b'c the quote is doubled to stay inside the SQL
            // literal. 5% becomes %5\%%, where the backslash makes the first following percent
            // sign literal and the last one is the wildcard of the contained search.
            QCOMPARE(p.SearchCondition("a, b'c, 5%"),
                     QStringLiteral("where SpName LIKE '%a%' ESCAPE '\\' And SpName LIKE '%b''c%' ESCAPE '\\' And SpName LIKE '%5\\%%' ESCAPE '\\'"));
        }
        plngArchitecture = was;
        p.mblnIsJqcz = true;
        // Exact search compares with an equals sign, so it needs neither wildcards nor an ESCAPE
        // clause.
        QCOMPARE(p.SearchCondition("a,b"), QStringLiteral("where SpName = 'a' And SpName = 'b'"));
        p.txtWhere->SetText("没有");
        QCOMPARE(p.grdSp->Rows(), 1);  // nothing found empties the list
        // With only the heading left there is nothing to pick: OK shows a message and the form
        // still counts as cancelled.
        p.btnOk->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一个商品。"));
        QVERIFY(p.mblnIsCancel);
    }

    void pickAndKeys_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("down twice, up, enter in box") << "keys" << true;
        QTest::newRow("double click") << "dbl" << true;
        QTest::newRow("enter in grid") << "grid" << true;
        QTest::newRow("escape in box") << "esc" << false;
        QTest::newRow("escape on cancel button") << "escbtn" << false;
    }
    void pickAndKeys()
    {
        QFETCH(QString, action);
        QFETCH(bool, confirmed);
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::SqliteOnly("the goods library is a SQLite store of the program folder");
        fillLibrary(m_pf->Path());
        Operator op;
        int rowAtEnd = -1;
        op.act = [&](QDialog& d) {
            auto& p = *qobject_cast<FindSpkPicker*>(&d);
            // The search for 690 has three hits and the first is current. Up on the first row
            // stays there.
            QCOMPARE(p.grdSp->Row(), 1);
            QTest::keyClick(p.txtWhere, Qt::Key_Up);
            QCOMPARE(p.grdSp->Row(), 1);
            if (action == "keys") {
                QTest::keyClick(p.txtWhere, Qt::Key_Down);
                QTest::keyClick(p.txtWhere, Qt::Key_Down);
                // The row goes 1, 2, 3 and stays at 3, then Up leads to 2. Had Down wrapped round
                // to row 1, Up could not end on 2.
                QTest::keyClick(p.txtWhere, Qt::Key_Down);  // stays on the last
                QTest::keyClick(p.txtWhere, Qt::Key_Up);
                // Read before Enter, which confirms and ends the dialog.
                rowAtEnd = p.grdSp->Row();
                QTest::keyClick(p.txtWhere, Qt::Key_Return);
            } else if (action == "dbl") {
                p.grdSp->SetRow(2);
                // The signal is emitted directly in place of a real double click, so no mouse
                // position is involved.
                emit p.grdSp->DblClick();
            } else if (action == "grid") {
                p.grdSp->SetRow(2);
                QTest::keyClick(p.grdSp, Qt::Key_Return);
            } else if (action == "esc") QTest::keyClick(p.txtWhere, Qt::Key_Escape);
            else QTest::keyClick(p.btnCancel, Qt::Key_Escape);
        };
        SpkRecord rec;
        // The record is filled only on a confirmed pick; after Escape it must still be empty.
        QCOMPARE(RunFindSpk("frmpop_FindSpkByTm", false, "690", rec), confirmed);
        QCOMPARE(op.shown, QStringList{"frmpop_FindSpkByTm"});
        if (action == "keys") QCOMPARE(rowAtEnd, 2);
        if (confirmed) {
            QVERIFY(rec.SpTm.startsWith("690"));
            // These three fields are filled in every 690 row. Origin and remark are not checked,
            // as some of those rows leave them empty.
            QVERIFY(!rec.SpName.isEmpty() && !rec.SpJldw.isEmpty() && !rec.SpGgxh.isEmpty());
        } else {
            QVERIFY(rec.SpTm.isEmpty());
        }
    }

    void stock_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("sales");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            QTest::newRow(qPrintable(en + "new wholesale sale")) << int(e) << "frmyw_Pfxsd_New" << true;
            // The caller's name is compared without regard to case. The edit form of the same sale
            // and the purchase form must not bring up the sales page.
            QTest::newRow(qPrintable(en + "in capitals")) << int(e) << "FRMYW_PFXSD_NEW" << true;
            QTest::newRow(qPrintable(en + "wholesale sale edit")) << int(e) << "frmyw_Pfxsd_Edit" << false;
            QTest::newRow(qPrintable(en + "purchase")) << int(e) << "frmyw_Cgjhd_New" << false;
        }
    }
    void stock()
    {
        QFETCH(QString, caller);
        QFETCH(bool, sales);
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        Trade();
        frmpop_SpKc p;
        p.mlngSpId = 11;
        // The caller's name and the goods id are set before Init(), which loads the stock and
        // decides on the sales page.
        p.mstrCustomerFormName = caller;
        p.Init();
        QCOMPARE(p.Unit(), QStringLiteral("瓶"));
        // Full boxes are split off first: 2 * 12 + 2 makes 26 瓶. A stock of 4 fills no box, so its
        // note needs no rate in brackets.
        QCOMPARE(Column(*p.grdSpKc, "KcNote"), (QStringList{"2箱+2瓶(1箱=12瓶)", "4瓶"}));
        QCOMPARE(p.grdSpKc->Row(), 1);
        QCOMPARE(p.SalesPageShown(), sales);
        // Three days back from midnight on: PF-3 (three days ago, 00:01) in, PF-4 (four
        // days ago, 23:59) out.
        QCOMPARE(sorted(Column(*p.grdSellHistory, "PfxsdNum")), sales ? QStringList{"PF-3"} : QStringList{});
        if (sales) QCOMPARE(Column(*p.grdSellHistory, "PfxsdDate").first(), daysAgo(3, 0, 1).toString("yyyy-MM-dd HH:mm:ss"));
    }

    void stockEmptyAndMissing_data() { testsupport::AddEngineRows(); }
    void stockEmptyAndMissing()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        frmpop_SpKc p;
        // No goods item has this id: Init() must still get through, with an empty unit and only
        // the heading row in the grid.
        p.mlngSpId = 999;
        p.Init();
        QCOMPARE(p.Unit(), QString());
        QCOMPARE(p.grdSpKc->Rows(), 1);
    }

    void closingKeys_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("where");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            QTest::newRow(qPrintable(en + "space in stock grid")) << int(e) << int(Qt::Key_Space) << "grdSpKc";
            QTest::newRow(qPrintable(en + "enter in sales grid")) << int(e) << int(Qt::Key_Return) << "grdSellHistory";
            QTest::newRow(qPrintable(en + "escape on tabs")) << int(e) << int(Qt::Key_Escape) << "tabs";
            QTest::newRow(qPrintable(en + "space on tabs")) << int(e) << int(Qt::Key_Space) << "tabs";
            // The key 0 is a placeholder, since this case clicks the button and sends no key.
            QTest::newRow(qPrintable(en + "cancel button")) << int(e) << 0 << "button";
        }
    }
    void closingKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, where);
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        LineForm line;
        line.grdMx->SetRow(1);
        Operator op;
        bool hidden = false;
        op.act = [&](QDialog& d) {
            auto& p = *qobject_cast<frmpop_SpKc*>(&d);
            // Every way out, Enter and Space included, has to end in rejected(), as the pop-up
            // only shows and confirms nothing.
            QObject::connect(&p, &QDialog::rejected, [&] { hidden = true; });
            if (where == "button") p.btnCancel->click();
            else if (where == "tabs") QTest::keyClick(p.tabKc->tabBar(), Qt::Key(key));
            else QTest::keyClick(p.findChild<VSFlexGrid*>(where), Qt::Key(key));
        };
        // Opened under the new wholesale sale's name, for which the sales page is shown, as one
        // case sends its key to the sales grid.
        ShowSpKc(line.grdMx, 11, "frmyw_Pfxsd_New");
        QCOMPARE(op.shown, QStringList{"frmpop_SpKc"});
        QVERIFY(hidden);
        // Once the call has returned, the form must no longer be registered as loaded.
        QVERIFY(!formregistry::FindLoaded("frmpop_SpKc"));
    }
};

TVRN_TEST_MAIN(TestSpkLibSpKc)
#include "tst_spklib_spkc.moc"
