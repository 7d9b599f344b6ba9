// The supplier and customer pickers (one table of the two kinds), the income and expense
// item picker and the salesman browser: locating, searching, choosing and cancelling as
// their callers use them, on both engines.
#include "popupfixture.h"
#include "listorder.h"
#include "platform/formregistry.h"
#include "platform/bands.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "popups/frmpop_YwyViewer.h"
#include "popups/masterpickers.h"
#include "popups/popupprotocol.h"
#include <QPushButton>
#include <QTest>

using namespace popfx;

namespace {
// Categories and records of one kind ("Gys" or "Kh"): 1 top, 2 below it, 3 with a
// parent that is no category; records 1 and 2 in category 2, 3 in category 1, 4 in none.
void partnerFixture(const QString& s, long base)
{
    // The base keeps the record ids of the two kinds apart: customers become 201 to 204 and
    // suppliers 301 to 304. Category ids stay 1 to 3 for both, so the tree keys are the same in
    // either case.
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    testsupport::CreateCfgStore();
    const bool kh = s == QLatin1String("Kh");
    if (kh)
        Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) values "
             "(1,0,'01','华东',0,0),(2,1,'0101','上海',2,0),(3,99,'02','无上级',0,1)");
    else
        Exec("insert into TGyslb (GyslbId, GyslbParentId, GyslbCode, GyslbName) values "
             "(1,0,'01','华东'),(2,1,'0101','上海'),(3,99,'02','无上级')");
    // One statement serves both tables because their columns follow one pattern. For "Kh",
    // %1%1lbId becomes KhKhlbId and the table TKh; for "Gys" it becomes GysGyslbId in TGys.
    const QString sql = QStringLiteral("insert into T%1 (%1Id, %1%1lbId, %1Code, %1Num, %1Name, %1Qc, %1Tel) values "
                                       "(?,?,?,?,?,?,?)")
                            .arg(s);
    // The cast is needed because QVariant has no constructor for long, and the call would be
    // ambiguous. The numbers G-1, G-2 and X_1 are picked so that an underscore or percent sign
    // treated as a wildcard would show up in search().
    Exec(sql, {qlonglong(base + 1), 2, "0101-001", "G-1", "甲伙伴", "上海甲有限公司", "021-1"});
    // The quote in the name is there for the search on 's. Here it travels as a bound parameter
    // and needs no doubling.
    Exec(sql, {qlonglong(base + 2), 2, "0101-002", "G-2", "乙's伙伴", "上海乙公司", "021-2"});
    Exec(sql, {qlonglong(base + 3), 1, "01-001", "X_1", "丙伙伴", "华东丙有限公司", "0571"});
    Exec(sql, {qlonglong(base + 4), 0, "9", "Z9", "无类伙伴", "无类", ""});
}

// Gives the tests one way to handle both dialog classes. dlg owns the window, while e, id and name
// point into it and are valid only as long as it lives. Writing through id or name sets the
// dialog's own input field, so it has to happen before Init().
struct Picker {
    std::unique_ptr<PopupDialog> dlg;
    PartnerPickerEngine* e = nullptr;
    long* id = nullptr;
    QString* name = nullptr;
    QString stem;
    VSFlexGrid* list1() const { return e->grdList1; }
    VSFlexGrid* list2() const { return e->grdList2; }
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() is good for the whole Column call.
    QStringList ids(VSFlexGrid* g) const { return Column(*g, (stem + "Id").toLatin1().constData()); }
};

Picker makePicker(const QString& stem)
{
    Picker p;
    p.stem = stem;
    // The form is made through the registry by its name, the same names chooseAndCancel() passes
    // to RunModalPopup. The casts below then find out which class came back; if neither fits, e
    // stays null, which loadedState() checks for.
    std::unique_ptr<QWidget> w(formregistry::Create(stem == "Kh" ? "frmpop_KhViewer" : "frmpop_GysViewer"));
    if (auto* k = qobject_cast<frmpop_KhViewer*>(w.get())) {
        p.e = &k->Engine();
        p.id = &k->mlngKhId;
        p.name = &k->mstrKhName;
    } else if (auto* g = qobject_cast<frmpop_GysViewer*>(w.get())) {
        p.e = &g->Engine();
        p.id = &g->mlngGysId;
        p.name = &g->mstrGysName;
    }
    // Ownership passes from the plain widget pointer to dlg, so the window is destroyed together
    // with the Picker.
    p.dlg.reset(qobject_cast<PopupDialog*>(w.release()));
    return p;
}

// Adds the columns only, despite its name. The callers add the rows, and their values must begin
// with engine and stem in this order, before any column of their own.
void addKindRows()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("stem");
}

// Expected ids are written in the tables as offsets from this base: offset 2 means 202 for a
// customer and 302 for a supplier.
long baseOf(const QString& stem) { return stem == "Kh" ? 200 : 300; }

void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
} // namespace

class TestMasterPickers : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

    // Must run before makePicker(): the form fills its category tree while it is created, so the
    // rows have to be in the database by then.
    void start(const QString& stem)
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        partnerFixture(stem, baseOf(stem));
    }

private slots:
    void init() { MsgBoxResponder::Clear(); }
    // Qt Test calls this after each row, also when a check failed and the test function returned
    // early. The local pickers are already destroyed at that point, so the folder outlives them.
    void cleanup() { m_pf.reset(); }

    // The plain table of engine times kind. Several tests below call this function for their own
    // rows, so a change here reaches them too.
    void loadedState_data()
    {
        addKindRows();
        for (DbEngine e : testsupport::Engines())
            for (const char* s : {"Gys", "Kh"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + ": " + s)) << int(e) << QString::fromLatin1(s);
    }
    void loadedState()
    {
        QFETCH(QString, stem);
        start(stem);
        // Init() is not called in this test. What is checked is the state right after creation,
        // including the filled tree.
        Picker p = makePicker(stem);
        QVERIFY(p.e);
        const bool kh = stem == "Kh";
        QCOMPARE(p.dlg->windowTitle(), kh ? QStringLiteral("客户浏览器") : QStringLiteral("供应商浏览器"));
        QCOMPARE(p.list1()->objectName(), "grd" + stem + "List1");
        QCOMPARE(p.list1()->Cols(), kh ? 23 : 21);
        QCOMPARE(p.list1()->ColKey(1), stem + "Code");
        QVERIFY(p.list1()->ColHidden(p.list1()->ColIndex(stem + "Id")));
        // The customer list has two columns more than the supplier list; KhXyd is checked to sit
        // directly behind KhSh.
        if (kh) QCOMPARE(p.list1()->ColIndex("KhXyd"), p.list1()->ColIndex("KhSh") + 1);
        TreeView* t = p.e->tvwSyb;
        QCOMPARE(t->Nodes().Item("0K")->Text(), kh ? QStringLiteral("客户分类") : QStringLiteral("供应商分类"));
        QCOMPARE(t->Nodes().Item("2K")->Parent()->Key(), QStringLiteral("1K"));
        QCOMPARE(t->Nodes().Item("2K")->Tag(), QStringLiteral("0101"));
        QCOMPARE(t->Nodes().Item("3K")->Parent()->Key(), QStringLiteral("0K"));  // lost parent: under the root
        QCOMPARE(p.e->cboSearchWhere->count(), 3);
        QCOMPARE(p.e->cboSearchWhere->List(1), QStringLiteral("自编号"));
        QCOMPARE(p.e->cboSearchWhere->ListIndex(), 0);
        QCOMPARE(p.e->txtSearchWhat->MaxLength(), 10);
        // The limit also holds for text set from code, not just for typing: of 14 characters the
        // first 10 remain.
        p.e->txtSearchWhat->SetText("12345678901234");
        QCOMPARE(p.e->txtSearchWhat->Text(), QStringLiteral("1234567890"));
        QCOMPARE(p.e->tabMain->SelectedIndex(), 0);
        // The flag is up from the start, so a dialog closed without a choice counts as cancelled.
        QVERIFY(p.dlg->mblnIsCancel);
        QVERIFY(p.e->abrPopMenu->Bands("pop" + stem + "List2"));
    }

    // Init with an id: the category is listed, ancestors expanded, the record current.
    void locate_data()
    {
        addKindRows();
        QTest::addColumn<int>("offset");  // id = base + offset; -1000 for the literal ids below
        QTest::addColumn<long>("literal");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("currentOffset");
        for (DbEngine e : testsupport::Engines())
            for (const char* s : {"Gys", "Kh"}) {
                const QString en = testsupport::EngineName(e) + ": " + s + ": ";
                // cur is the offset of the record that must be current, and 0 means that none is
                // checked.
                auto row = [&](const char* name, int off, long lit, const char* node, QStringList listed, int cur) {
                    QTest::newRow(qPrintable(en + name)) << int(e) << QString::fromLatin1(s) << off << lit
                                                         << QString::fromLatin1(node) << listed << cur;
                };
                // For a customer this is id 202: category 2 lists 201 and 202, and the cursor must
                // stand on 202 rather than on the first row.
                row("second of a sub-category", 2, 0, "2K", {"1", "2"}, 2);
                // Category 1 has category 2 below it, but records 1 and 2 must not appear: a
                // category lists what is filed directly under it.
                row("own records only", 3, 0, "1K", {"3"}, 3);
                row("no category: the root, empty", 4, 0, "0K", {}, 0);
                row("id 0", -1000, 0, "", {}, 0);
                row("negative id", -1000, -7, "", {}, 0);
                row("unknown id", -1000, 99999, "", {}, 0);
            }
    }
    void locate()
    {
        QFETCH(QString, stem);
        QFETCH(int, offset);
        QFETCH(long, literal);
        QFETCH(QString, node);
        QFETCH(QStringList, listed);
        QFETCH(int, currentOffset);
        start(stem);
        const long base = baseOf(stem);
        Picker p = makePicker(stem);
        *p.id = offset == -1000 ? literal : base + offset;
        // Init() reads the id set just above; setting it afterwards would locate nothing.
        p.dlg->Init();
        QCOMPARE(p.e->tabMain->SelectedIndex(), 0);
        QStringList want;
        for (const QString& o : listed) want << QString::number(base + o.toInt());
        QCOMPARE(p.ids(p.list1()), want);
        TreeNode* sel = p.e->tvwSyb->SelectedItem();
        // An empty node means the id leads to no record. The selection is then left open: no node,
        // the root, or a list holding just its heading row each pass.
        if (node.isEmpty()) {
            QVERIFY(!sel || sel->Key() == "0K" || p.list1()->Rows() == 1);
        } else {
            QVERIFY(sel);
            QCOMPARE(sel->Key(), node);
            // The walk starts at the parent, so the ancestors must be open while the located node
            // itself may be closed.
            for (TreeNode* n = sel->Parent(); n; n = n->Parent()) QVERIFY(n->Expanded());
        }
        if (currentOffset) QCOMPARE(PickerListCurrentId(*p.list1(), stem + "Id"), base + currentOffset);
    }

    void search_data()
    {
        addKindRows();
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        for (DbEngine e : testsupport::Engines())
            for (const char* s : {"Gys", "Kh"}) {
                const QString en = testsupport::EngineName(e) + ": " + s + ": ";
                // field is the index in the search box: 0 short name, 1 own number, 2 full name.
                // The listed offsets are turned into ids in search().
                auto row = [&](const char* name, int field, const QString& text, QStringList listed) {
                    QTest::newRow(qPrintable(en + name)) << int(e) << QString::fromLatin1(s) << field << text << listed;
                };
                row("short name", 0, "伙伴", {"3", "1", "4", "2"});  // ordered by name
                row("blanks around", 0, "  甲 ", {"1"});
                row("a quote", 0, "'s", {"2"});
                row("blank text: nothing", 0, "   ", {});
                row("empty text: nothing", 0, "", {});
                row("own number", 1, "G-", {"1", "2"});
                row("underscore is itself", 1, "_1", {"3"});    // no wildcard: not G-1
                row("percent is itself", 1, "G%2", {});         // no wildcard: not G-2
                // 有限 occurs in the full names of records 1 and 3 but in no short name, so these
                // hits can come from the third field alone.
                row("full name", 2, "有限", {"3", "1"});
            }
    }
    void search()
    {
        QFETCH(QString, stem);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        start(stem);
        const long base = baseOf(stem);
        Picker p = makePicker(stem);
        p.e->cboSearchWhere->SetListIndex(field);
        // Neither Init() nor a button is used: setting the text is enough to run the search. The
        // field is chosen first, while the text is still empty.
        p.e->txtSearchWhat->SetText(text);
        QStringList want;
        for (const QString& o : listed) want << QString::number(base + o.toInt());
        QStringList got = p.ids(p.list2());
        // Where the order depends on the server's collation, both lists are sorted and just the
        // set of records is compared. Own numbers are plain ASCII, so for them the order itself is
        // checked.
        if (field != 1 && listed.size() > 1) {  // Chinese texts sort by the engine's collation
            got.sort();
            want.sort();
        }
        QCOMPARE(got, want);
        QVariantList params;
        // Text that is blank after trimming must give an empty statement, so no query exists that
        // could list the whole table. The parameters are needed for the call but not compared.
        QCOMPARE(p.e->SearchSql(params).isEmpty(), text.trimmed().isEmpty());
        // Row 0 is the heading, so row 1 is the first hit; it has to be current at once for Enter
        // or OK to have something to choose.
        if (!want.isEmpty()) QCOMPARE(p.list2()->Row(), 1);
    }

    // Changing the field with text present searches again on the new column.
    void fieldChangeReruns_data() { loadedState_data(); }
    void fieldChangeReruns()
    {
        QFETCH(QString, stem);
        start(stem);
        Picker p = makePicker(stem);
        // No short name contains a G, which leaves the heading row alone. On the own number the
        // same text finds G-1 and G-2.
        p.e->txtSearchWhat->SetText("G");
        QCOMPARE(p.list2()->Rows(), 1);
        p.e->cboSearchWhere->SetListIndex(1);
        QCOMPARE(p.ids(p.list2()).size(), 2);
        // Init with -1 and a name: tab 1 with the matches; a name is never changed.
        Picker q = makePicker(stem);
        *q.id = -1;
        *q.name = QStringLiteral("丙");
        // Id -1 asks for a search by name instead of a location by id. The name 丙 matches record 3
        // alone.
        q.dlg->Init();
        QCOMPARE(q.e->tabMain->SelectedIndex(), 1);
        QCOMPARE(q.ids(q.list2()), QStringList{QString::number(baseOf(stem) + 3)});
        // Id -1 without a name still opens the search tab, but with an empty list.
        Picker r = makePicker(stem);
        *r.id = -1;
        r.dlg->Init();
        QCOMPARE(r.e->tabMain->SelectedIndex(), 1);
        QCOMPARE(r.list2()->Rows(), 1);
    }

    // A category is read once while it stays listed; the root lists nothing.
    void categoryReadOnce_data() { loadedState_data(); }
    void categoryReadOnce()
    {
        QFETCH(QString, stem);
        start(stem);
        Picker p = makePicker(stem);
        TreeNodes& nodes = p.e->tvwSyb->Nodes();
        // Two records plus the heading make 3 rows.
        p.e->ListCategory(nodes.Item("2K"));
        QCOMPARE(p.list1()->Rows(), 3);
        // The new record goes into category 2 behind the picker's back. Whether it shows up tells
        // if the list was read from the database again.
        Exec(QStringLiteral("insert into T%1 (%1Id, %1%1lbId, %1Code, %1Name) values (?, 2, '0101-003', '新')").arg(stem),
             {qlonglong(baseOf(stem) + 9)});
        p.e->ListCategory(nodes.Item("2K"));
        QCOMPARE(p.list1()->Rows(), 3);  // not read again
        // Listing the root clears the list, and category 2 no longer counts as listed. The next
        // call therefore reads it afresh and finds three records plus the heading.
        p.e->ListCategory(nodes.Item("0K"));
        QCOMPARE(p.list1()->Rows(), 1);
        p.e->ListCategory(nodes.Item("2K"));
        QCOMPARE(p.list1()->Rows(), 4);
    }

    // A telephone, fax or mobile number shows whole in both lists, the category's and
    // the search's, however long it is written.
    void numbersShowWhole_data() { loadedState_data(); }
    void numbersShowWhole()
    {
        QFETCH(QString, stem);
        start(stem);
        // Done before the picker is created, so both lists read the long numbers from the start.
        // Record 1 alone is changed, and it is found in category 2 as well as by the search for 甲.
        Exec(QStringLiteral("update T%1 set %1Tel='0755-12345678 转 8001', %1Fax='0755-87654321', %1Mobile='13800138000' "
                            "where %1Id=?").arg(stem),
             {qlonglong(baseOf(stem) + 1)});
        Picker p = makePicker(stem);
        // The form needs a real size and has to be shown, because whether a text fits depends on
        // the column widths as laid out.
        p.dlg->resize(900, 500);
        p.dlg->show();
        p.e->ListCategory(p.e->tvwSyb->Nodes().Item("2K"));
        p.e->txtSearchWhat->SetText(QStringLiteral("甲"));
        for (VSFlexGrid* g : {p.list1(), p.list2()}) {
            // The grid to be measured is brought to the front first, and pending events are
            // processed so that its layout is done before cells are examined.
            p.e->tabMain->SetSelectedIndex(g == p.list1() ? 0 : 1);
            QCoreApplication::processEvents();
            const int row = int(FindGrdRowByColText(*g, stem + "Id", QString::number(baseOf(stem) + 1)));
            // Rules out a record that was not found as well as the heading rows; the model index
            // below would otherwise be negative.
            QVERIFY(row >= g->FixedRows());
            for (const char* field : {"Tel", "Fax", "Mobile"}) {
                const int c = g->ColIndex(stem + QLatin1String(field));
                QVERIFY(!g->TextMatrix(row, c).isEmpty());
                // The model counts data rows without the fixed ones: grid row 1 is model row 0
                // when there is one heading row. An empty answer means the text is not cut;
                // otherwise it goes into the failure message.
                const QString cut = testsupport::CellTextCut(*g, g->Model()->index(row - g->FixedRows(), c));
                QVERIFY2(cut.isEmpty(), qPrintable(g->objectName() + ": " + cut));
            }
        }
    }

    // The protocol as a caller runs it: Enter and double click choose the current row of
    // the front tab; OK without one tells and stays; Escape anywhere and Cancel cancel.
    void chooseAndCancel_data() { loadedState_data(); }
    void chooseAndCancel()
    {
        QFETCH(QString, stem);
        start(stem);
        const long base = baseOf(stem);
        const bool kh = stem == "Kh";
        const QString form = kh ? "frmpop_KhViewer" : "frmpop_GysViewer";
        Operator op;
        // Hides the two dialog types behind one call. result is written in the last callback only,
        // which a cancelled run does not reach, and the same callback checks that the name comes
        // back as it was given.
        auto run = [&](long id, const QString& name, long& result) {
            return kh ? RunModalPopup<KhPickerPopup>(
                            form,
                            [&](KhPickerPopup& d) {
                                d.mlngKhId = id;
                                d.mstrKhName = name;
                            },
                            [&](KhPickerPopup& d) {
                                result = d.mlngKhId;
                                QCOMPARE(d.mstrKhName, name);
                            })
                      : RunModalPopup<GysPickerPopup>(
                            form,
                            [&](GysPickerPopup& d) {
                                d.mlngGysId = id;
                                d.mstrGysName = name;
                            },
                            [&](GysPickerPopup& d) {
                                result = d.mlngGysId;
                                QCOMPARE(d.mstrGysName, name);
                            });
        };
        auto engine = [](QDialog& d) -> PartnerPickerEngine& {
            if (auto* k = qobject_cast<frmpop_KhViewer*>(&d)) return k->Engine();
            return qobject_cast<frmpop_GysViewer*>(&d)->Engine();
        };
        long result = 0;
        // Enter in the category list chooses the located record.
        op.act = [&](QDialog& d) {
            d.show();
            // The key goes to the category list because a run with a positive id opens on that tab
            // with the record already current.
            key(engine(d).grdList1, Qt::Key_Return);
        };
        QVERIFY(run(base + 2, QString(), result));
        QCOMPARE(result, base + 2);
        // Double click in the result list chooses its current row.
        op.act = [&](QDialog& d) {
            d.show();
            PartnerPickerEngine& e = engine(d);
            // Row 2 is the second hit, so the choice has to follow the current row and not simply
            // take the first.
            e.grdList2->SetRow(2);
            emit e.grdList2->DblClick();
        };
        QVERIFY(run(-1, QStringLiteral("伙伴"), result));
        // Four names contain 伙伴, and the server's collation decides which comes second. The check
        // therefore accepts any id of the fixture, 201 to 204 for customers.
        QVERIFY(result > base && result <= base + 4);
        // OK with nothing listed tells and stays open; Escape in the text box then cancels.
        op.act = [&](QDialog& d) {
            d.show();
            PartnerPickerEngine& e = engine(d);
            e.btnOk->click();
            QVERIFY(d.isVisible());
            key(e.txtSearchWhat, Qt::Key_Return);  // Enter in the text box does nothing
            QVERIFY(d.isVisible());
            key(e.txtSearchWhat, Qt::Key_Escape);
        };
        // Set to 0 so that the comparison after the cancelled run proves nothing was written to
        // it.
        result = 0;
        QVERIFY(!run(-1, QString(), result));
        QCOMPARE(result, 0L);
        QCOMPARE(MsgBoxResponder::Last().text, kh ? QStringLiteral("请先选择一个客户。") : QStringLiteral("请先选择一个供应商。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        // Escape in the tree, the field list and the lists, and Cancel: all cancel.
        for (int where = 0; where < 5; ++where) {
            op.act = [&](QDialog& d) {
                d.show();
                PartnerPickerEngine& e = engine(d);
                switch (where) {
                case 0: key(e.tvwSyb, Qt::Key_Escape); break;
                case 1: key(e.cboSearchWhere, Qt::Key_Escape); break;
                case 2: key(e.grdList1, Qt::Key_Escape); break;
                case 3: key(e.grdList2, Qt::Key_Escape); break;
                default: e.btnCancel->click();
                }
                // Checked inside the callback, while the dialog object still exists: the key must
                // have hidden it and left the flag up before control returns to RunModalPopup.
                QVERIFY(static_cast<PopupDialog&>(d).mblnIsCancel);
                QVERIFY(!d.isVisible());
            };
            QVERIFY2(!run(base + 1, QString(), result), qPrintable(QString::number(where)));
        }
        // After all these runs no instance may remain registered under the form's name.
        QVERIFY(!formregistry::FindLoaded(form));
    }

    // ------------------------------------------------------------ item picker

    void items_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        // The item picker has a single table, so these rows carry no stem and the columns are
        // added here instead of through addKindRows().
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            auto row = [&](const char* name, int field, const QString& text, QStringList listed) {
                QTest::newRow(qPrintable(en + name)) << int(e) << field << text << listed;
            };
            row("name", 0, "费", {"2", "1"});
            row("blanks around", 0, " 房租 ", {"3"});
            row("a quote", 0, "'s", {"4"});
            row("blank: nothing", 0, "  ", {});
            row("number", 1, "Z-", {"1", "2"});
            row("underscore is itself", 1, "Z_", {});  // no wildcard: not Z-1, Z-2
        }
    }
    void items()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        testsupport::CreateCfgStore();
        // The doubled quote is SQL spelling; the stored name is Tom's 杂项, which the search for 's
        // must find.
        Exec("insert into TSzxm (SzxmId, SzxmNum, SzxmName, SzxmBz) values (1,'Z-1','运费','x'),(2,'Z-2','电费',''),"
             "(3,'F-1','房租',''),(4,'Q1','Tom''s 杂项','')");
        frmpop_SzxmViewer p;
        QCOMPARE(p.cboSearchWhere->count(), 2);
        QCOMPARE(p.txtSearchWhat->MaxLength(), 10);
        p.mlngSzxmId = 3;  // not read: the list comes from the text alone
        p.mstrSzxmName = text;
        // Moves the field off the name before Init(), so that the check after it shows a real
        // reset and not just the starting value.
        if (field == 1) p.cboSearchWhere->SetListIndex(1);
        p.Init();
        QCOMPARE(p.cboSearchWhere->ListIndex(), 0);  // Init starts on the name
        if (field == 1) p.cboSearchWhere->SetListIndex(1);  // and a new field searches again
        QStringList got = Column(*p.grdView, "SzxmId");
        // Both lists are sorted before comparing, so this test fixes which items are found but not
        // their order.
        got.sort();
        QStringList want = listed;
        want.sort();
        QCOMPARE(got, want);
        QVariantList params;
        QCOMPARE(p.SearchSql(params).isEmpty(), text.trimmed().isEmpty());
    }

    void itemChooseAndCancel_data() { testsupport::AddEngineRows(); }
    void itemChooseAndCancel()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        testsupport::CreateCfgStore();
        Exec("insert into TSzxm (SzxmId, SzxmNum, SzxmName, SzxmBz) values (7,'Z-7','运费','')");
        Operator op;
        long id = -1;
        auto run = [&](const QString& text) {
            // The caller hands over just the name and reads back just the id; the id is copied
            // solely when the dialog was confirmed.
            return RunModalPopup<frmpop_SzxmViewer>(
                "frmpop_SzxmViewer", [&](frmpop_SzxmViewer& d) { d.mstrSzxmName = text; },
                [&](frmpop_SzxmViewer& d) { id = d.mlngSzxmId; });
        };
        op.act = [](QDialog& d) {
            d.show();
            // Qt::Key_Enter is the key on the number pad; the partner pickers are tested with
            // Key_Return, the main one.
            key(d.findChild<VSFlexGrid*>("grdView"), Qt::Key_Enter);
        };
        QVERIFY(run("运"));
        QCOMPARE(id, 7L);
        op.act = [](QDialog& d) {
            d.show();
            // The text is empty, so nothing is listed: OK must show its message and leave the
            // dialog open. Escape then ends the run, without which it would not return.
            d.findChild<QPushButton*>("btnOk")->click();
            QVERIFY(d.isVisible());
            key(d.findChild<TextBox*>("txtSearchWhat"), Qt::Key_Escape);
        };
        // Still -1 afterwards means that the cancelled run did not hand back an id.
        id = -1;
        QVERIFY(!run(""));
        QCOMPARE(id, -1L);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请先选择一个收支项目。"));
        op.act = [](QDialog& d) {
            d.show();
            emit d.findChild<VSFlexGrid*>("grdView")->DblClick();
        };
        QVERIFY(run("费"));
        QCOMPARE(id, 7L);
        op.act = [](QDialog& d) { d.findChild<QPushButton*>("btnCancel")->click(); };
        QVERIFY(!run("费"));
    }

    // ------------------------------------------------------------ salesman browser

    void salesmen_data() { testsupport::AddEngineRows(); }
    void salesmen()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        testsupport::CreateCfgStore();
        Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (1,'01','张三'),(2,'02','李四'),(3,'03','王五')");
        // Stands in for the window that receives the salesmen. It is a widget, whose destruction
        // the browser can follow, and also the target interface; each id pushed to it is recorded
        // in calls.
        struct GoodsWindow : QWidget, YwyBonusRateTarget {
            QList<long> calls;
            VSFlexGrid* grd;
            GoodsWindow()
            {
                setObjectName("frmyw_Sp_Syb");
                grd = new VSFlexGrid(this, "grdYwyBonusRate");
            }
            void AddnewYwyBonusRateByYwyId(long id) override { calls << id; }
        };
        // Created on the heap because the test destroys it before its own end to see the browser
        // go too.
        auto* goods = new GoodsWindow;
        auto* b = qobject_cast<frmpop_YwyViewer*>(ShowYwyViewer(goods, goods->grd));
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QCOMPARE(b->windowTitle(), QStringLiteral("业务员浏览器"));
        VSFlexGrid* g = b->grdView;
        QCOMPARE(g->Rows(), 4);
        // Rows 3 and 1 selected: pushed in the order of the selection list.
        g->SetRow(3);
        // The selection is set row by row, on or off, so that it does not depend on what SetRow
        // marked. Row 0 is the heading and is left out.
        for (int r = 1; r < g->Rows(); ++r) g->SetIsSelected(r, r == 1 || r == 3);
        b->btnInsert->click();
        const int idCol = g->ColIndex("YwyId");
        // The expected order is taken from the grid's own selection list, so the test does not
        // claim whether row 1 or row 3 comes first. The size check after it excludes extra calls.
        QCOMPARE(goods->calls, (QList<long>{long(g->TextMatrix(g->SelectedRow(0), idCol).toInt()),
                                            long(g->TextMatrix(g->SelectedRow(1), idCol).toInt())}));
        QCOMPARE(goods->calls.size(), 2);
        // Enter and double click insert as the button does.
        goods->calls.clear();
        g->SetRow(2);
        for (int r = 1; r < g->Rows(); ++r) g->SetIsSelected(r, r == 2);
        // With one row selected each action pushes one id, so a double click and Enter together
        // make two calls.
        emit g->DblClick();
        key(g, Qt::Key_Return);
        QCOMPARE(goods->calls.size(), 2);
        // Escape hides; showing again keeps the list first read.
        key(g, Qt::Key_Escape);
        QVERIFY(!b->isVisible());
        Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (4,'04','赵六')");
        // The hidden browser is reused, not created again: the pointer is the same, and the
        // salesman added meanwhile is missing from its 4 rows.
        QCOMPARE(ShowYwyViewer(goods, goods->grd), b);
        QCOMPARE(g->Rows(), 4);
        // The target closes: the browser goes with it.
        delete goods;
        QVERIFY(!formregistry::FindLoaded("frmpop_YwyViewer"));
    }

    // The salesmen come by number (case ignored, then by character code, whatever the
    // server's locale), then by id, on both engines: saved in another order.
    void salesmenInStableOrder_data() { testsupport::AddEngineRows(); }
    void salesmenInStableOrder()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        testsupport::CreateCfgStore();
        const QStringList& codes = listorder::SavedCodes();
        // Ids run from 1 in the order of saving, which puts the two R-9 entries, at positions 2
        // and 4, on ids 3 and 5.
        for (int i = 0; i < codes.size(); ++i)
            Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (?,?,?)", {1 + i, codes[i], QStringLiteral("员%1").arg(i)});
        struct Target : QWidget, YwyBonusRateTarget {
            void AddnewYwyBonusRateByYwyId(long) override {}
        } target;
        // The browser also opens without a bonus grid; the target alone is enough here.
        auto* b = qobject_cast<frmpop_YwyViewer*>(ShowYwyViewer(&target, nullptr));
        QVERIFY(b);
        QCOMPARE(listorder::Column(*b->grdView, "YwyNum"), listorder::ListedCodes());
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(listorder::Column(*b->grdView, "YwyId").mid(tie, 2), (QStringList{"3", "5"}));
        // The target is a local object, so the browser is unloaded while it still exists.
        UnloadYwyViewer();
    }

    void salesmenNone_data() { testsupport::AddEngineRows(); }
    void salesmenNone()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        testsupport::CreateCfgStore();
        struct Target : QWidget, YwyBonusRateTarget {
            int calls = 0;
            void AddnewYwyBonusRateByYwyId(long) override { ++calls; }
        } target;
        auto* b = qobject_cast<frmpop_YwyViewer*>(ShowYwyViewer(&target, nullptr));
        QVERIFY(b);
        QCOMPARE(b->grdView->Rows(), 1);
        // The list holds just its heading, so there is nothing to insert: the button must show a
        // message and leave the target uncalled.
        b->btnInsert->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一个业务员。"));
        QCOMPARE(target.calls, 0);
        UnloadYwyViewer();
        // Unloading must also take the form out of the registry, so that a later test starts with
        // a new browser and reads its own salesmen.
        QVERIFY(!formregistry::FindLoaded("frmpop_YwyViewer"));
    }
};

// As this class is declared with Q_OBJECT in a .cpp file, its moc code has to be included after
// it.
TVRN_TEST_MAIN(TestMasterPickers)
#include "tst_masterpickers.moc"
