// The header-choice keys of the document forms, with stand-in dialogs under the real
// names: a fresh dialog per call, the id set before Init, the combo box changed only
// after a save (new item's data on the index the combo box reports, selection kept),
// the messages when nothing is chosen, the goods edit reaching every line of the goods
// and refusing the blank entry row, and the rights asked before any dialog loads.
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridlayout.h"
#include "grids/headerchoices.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/permissions.h"
#include <functional>

namespace {
QStringList g_hcSeen;      // "<form> Init <id>" per Init, in order
QStringList g_hcCreated;   // every dialog made by name
long g_hcNextId = 501;     // the id the next saved dialog reports

// One class plays every add and edit dialog except the goods edit. Only the object name tells them
// apart, and HcOperator reads it to decide whether a save hands out an id.
class FakeEntryDialog : public MasterEntryPopup {
public:
    explicit FakeEntryDialog(const QString& name) { setObjectName(name); }
    // Records mlngId as it stands at this moment, so a caller that sets the id only after Init
    // shows up as a wrong number in g_hcSeen.
    void Init() override { g_hcSeen << objectName() + QStringLiteral(" Init ") + QString::number(mlngId); }
};
// moc reads this source alone, without the header that declares the interface.
#ifdef Q_MOC_RUN
Q_DECLARE_INTERFACE(SpEditPopup, "tvrn.SpEditPopup")
#endif
class FakeSpEdit : public PopupDialog, public SpEditPopup {
    Q_OBJECT
    Q_INTERFACES(SpEditPopup)
public:
    FakeSpEdit() { setObjectName(QStringLiteral("frmpop_EditSp")); }
    // Gives the dialog side of the object, so code holding only the SpEditPopup interface can
    // still confirm or reject it.
    PopupDialog& Popup() override { return *this; }
    void Init() override { g_hcSeen << QStringLiteral("frmpop_EditSp Init ") + QString::number(mlngSpId); }
};

// Each stem gives a "_New" and an "_Edit" form name: "Ck" becomes frmyw_Ck_New and frmyw_Ck_Edit.
const char* const kStems[] = {"Ck", "Yhfs", "Jsfs", "Qtccyy", "Qtjcyy", "Zffs", "Tjyy", "Ywy"};

void registerHeaderChoiceFakes()
{
    QStringList names = {"frmpop_AddGys", "frmpop_AddKh", "frmpop_EditGys", "frmpop_EditKh", "frmpop_AddSp"};
    for (const char* s : kStems) {
        names << QStringLiteral("frmyw_%1_New").arg(QLatin1String(s)) << QStringLiteral("frmyw_%1_Edit").arg(QLatin1String(s));
    }
    for (const QString& n : names) {
        // The name is captured by value because the factory runs long after this loop has ended.
        formregistry::Replace(n, [n] {
            // Noted on creation, not on showing, so a dialog that is loaded but never shown still
            // counts.
            g_hcCreated << n;
            return static_cast<QWidget*>(new FakeEntryDialog(n));
        });
    }
    formregistry::Replace(QStringLiteral("frmpop_EditSp"), [] {
        g_hcCreated << QStringLiteral("frmpop_EditSp");
        return static_cast<QWidget*>(new FakeSpEdit);
    });
}

// The operator's part while a dialog shows: save with a name (and the next id), or cancel.
struct HcOperator {
    int shown = 0;
    bool save = true;
    QString name = QStringLiteral("新名称");
    HcOperator()
    {
        // The runner captures this, so the HcOperator has to stay in place while dialogs can run;
        // the destructor takes the runner away again.
        SetModalRunner([this](QDialog& d) {
            ++shown;
            if (auto* e = qobject_cast<MasterEntryPopup*>(&d)) {
                if (save) {
                    e->mstrName = name;
                    // Only add dialogs get a new id: frmyw_Ck_New matches by its ending,
                    // frmpop_AddGys by its start. An edit dialog keeps the id its caller set.
                    if (e->objectName().endsWith(QStringLiteral("New")) || e->objectName().startsWith(QStringLiteral("frmpop_Add")))
                        e->mlngId = g_hcNextId;
                    e->Confirm();
                } else {
                    // A name is left behind on cancel too, so a caller that copies it without
                    // looking at the outcome would put this text into the list and fail the test.
                    e->mstrName = QStringLiteral("不该出现");
                    e->reject();
                }
            } else if (auto* s = qobject_cast<SpEditPopup*>(&d)) {
                // The goods fields are filled whether or not the dialog is saved, so the cancelled
                // case also proves that the caller ignores them.
                s->mstrSpTm = QStringLiteral("6900000000001");
                s->mstrSpNum = QStringLiteral("SP-9");
                s->mstrSpName = QStringLiteral("改名的商品");
                s->mstrSpGgxh = QStringLiteral("500ml");
                if (save) s->Popup().Confirm(); else s->Popup().reject();
            }
            // A dialog that matches neither cast comes through here with its result untouched.
            return d.result();
        });
    }
    ~HcOperator() { SetModalRunner({}); }
};

// Item data runs from 10, so it never equals the list index: index 1 carries 11 and index 2
// carries 12. The tests expect these numbers as the ids passed to Init.
void fill(ComboBox& cbo, const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i) {
        cbo.AddItem(names[i]);
        cbo.SetItemData(cbo.NewIndex(), 10 + i);
    }
}

using AddFn = void (*)(ComboBox&);
using EditFn = void (*)(ComboBox&);
// EditCkOfCbo takes its message from the caller, unlike the other combo edits in the table, so
// this wrapper gives it the EditFn shape.
void editCk(ComboBox& c) { EditCkOfCbo(c, QStringLiteral("请先选择仓库。")); }

struct AddCase { AddFn fn; const char* form; const char* right; };
struct EditCase { EditFn fn; const char* form; const char* right; const char* message; };

const AddCase kAddCases[] = {
    {AddCkToCbo, "frmyw_Ck_New", "Ck_Zlgl"},         {AddGysToCbo, "frmpop_AddGys", "Gys_Zlgl"},
    {AddKhToCbo, "frmpop_AddKh", "Kh_Zlgl"},         {AddYhfsToCbo, "frmyw_Yhfs_New", "Yhfs_Zlgl"},
    {AddJsfsToCbo, "frmyw_Jsfs_New", "Jsfs_Zlgl"},   {AddQtccyyToCbo, "frmyw_Qtccyy_New", "Qtccyy_Zlgl"},
    {AddQtjcyyToCbo, "frmyw_Qtjcyy_New", "Qtjcyy_Zlgl"}, {AddZffsToCbo, "frmyw_Zffs_New", "Zffs_Zlgl"},
    {AddTjyyToCbo, "frmyw_Tjyy_New", "Tjyy_Zlgl"},   {AddYwyToCbo, "frmyw_Ywy_New", "Ywy_Zlgl"},
};
// The message is the exact text expected when nothing is selected. It is read back with fromUtf8,
// so this source must stay in UTF-8.
const EditCase kEditCases[] = {
    {editCk, "frmyw_Ck_Edit", "Ck_Zlgl", "请先选择仓库。"},
    {EditGysOfCbo, "frmpop_EditGys", "Gys_Zlgl", "请先选择供应商。"},
    {EditKhOfCbo, "frmpop_EditKh", "Kh_Zlgl", "请先选择客户。"},
    {EditYhfsOfCbo, "frmyw_Yhfs_Edit", "Yhfs_Zlgl", "请先选择运货方式。"},
    {EditJsfsOfCbo, "frmyw_Jsfs_Edit", "Jsfs_Zlgl", "请先选择结算方式。"},
    {EditQtccyyOfCbo, "frmyw_Qtccyy_Edit", "Qtccyy_Zlgl", "请先选择其他出仓原因。"},
    {EditQtjcyyOfCbo, "frmyw_Qtjcyy_Edit", "Qtjcyy_Zlgl", "请先选择其他进仓原因。"},
    {EditZffsOfCbo, "frmyw_Zffs_Edit", "Zffs_Zlgl", "请先选择支付方式。"},
    {EditTjyyOfCbo, "frmyw_Tjyy_Edit", "Tjyy_Zlgl", "请先选择调价原因。"},
    {EditYwyOfCbo, "frmyw_Ywy_Edit", "Ywy_Zlgl", "请先选择业务员。"},
};

// A goods grid: SpId 7 on rows 1, 3 and 4, SpId 8 on row 2, the blank entry row 5.
void goodsGrid(VSFlexGrid& grd)
{
    // The order matters: the fill below writes by number, with 0 for RowState, 1 for SpId, 4 for
    // SpName and 6 for Sl.
    const QStringList keys = {"RowState", "SpId", "SpTm", "SpNum", "SpName", "SpGgxh", "Sl"};
    grd.SetCols(int(keys.size()));
    grd.SetRows(6);
    for (int c = 0; c < keys.size(); ++c) grd.SetColKey(c, keys[c]);
    // Both lists are read at r - 1, row 0 being left for the headings. Row 5 therefore has the
    // state "4" but an empty SpId.
    const QStringList states = {"0", "1", "2", "3", "4"}, ids = {"7", "8", "7", "7", ""};
    for (int r = 1; r <= 5; ++r) {
        grd.SetTextMatrix(r, 0, states[r - 1]);
        grd.SetTextMatrix(r, 1, ids[r - 1]);
        // Each goods line gets its own old name and quantity, such as 旧名2 and 20 on row 2, so a
        // write to the wrong line or column is noticed.
        if (r < 5) {
            grd.SetTextMatrix(r, 4, QStringLiteral("旧名%1").arg(r));
            grd.SetTextMatrix(r, 6, QString::number(r * 10));
        }
    }
}
} // namespace

class TestHeaderChoices : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so the globals never carry
    // over from one case to the next.
    void init()
    {
        MsgBoxResponder::Clear();
        g_hcSeen.clear();
        g_hcCreated.clear();
        g_hcNextId = 501;
        // Also puts the user back if rightsRefused stops at a failed check before its own last
        // line.
        pdblCurrentCzyId = 1;
        registerHeaderChoiceFakes();
    }

    void addSelectsTheNewRecord_data()
    {
        QTest::addColumn<int>("which");
        // The row carries only an index into the table; the form name serves as the row's tag in
        // the test output.
        for (int i = 0; i < int(std::size(kAddCases)); ++i) QTest::newRow(kAddCases[i].form) << i;
    }
    void addSelectsTheNewRecord()
    {
        QFETCH(int, which);
        const AddCase& k = kAddCases[which];
        ComboBox cbo;
        fill(cbo, {"甲", "乙", "丙"});
        // Another item is selected first, so the check on ListIndex proves that the selection
        // moved to the new one.
        cbo.SetListIndex(1);
        HcOperator op;
        k.fn(cbo);
        QCOMPARE(op.shown, 1);
        QCOMPARE(g_hcCreated, QStringList{k.form});
        QCOMPARE(cbo.ListCount(), 4);
        QCOMPARE(cbo.List(cbo.NewIndex()), QStringLiteral("新名称"));
        QCOMPARE(cbo.ItemData(cbo.NewIndex()), 501);
        QCOMPARE(cbo.ListIndex(), cbo.NewIndex());
        QCOMPARE(cbo.Text(), QStringLiteral("新名称"));
        // An empty list, greyed as the fill leaves it, takes its first record and can be chosen.
        ComboBox empty;
        empty.SetEnabled(false);
        k.fn(empty);
        QCOMPARE(empty.ListCount(), 1);
        QCOMPARE(empty.ListIndex(), 0);
        QVERIFY(empty.Enabled());
        // Cancelled: a fresh dialog, nothing added though the earlier one was saved.
        op.save = false;
        k.fn(cbo);
        // One dialog each for the first add, the empty list and the cancelled add; a reused dialog
        // would leave this count lower.
        QCOMPARE(g_hcCreated.size(), 3);
        QCOMPARE(cbo.ListCount(), 4);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // One dialog serves both lists, and each keeps its own selection, where an add to a single
    // combo selects the new record.
    void addWarehouseToBothTransferCombos()
    {
        ComboBox in, out;
        fill(in, {"一号仓", "二号仓"});
        fill(out, {"一号仓", "二号仓"});
        in.SetListIndex(0);
        out.SetListIndex(1);
        HcOperator op;
        op.name = QStringLiteral("三号仓");
        AddCkToTwoCbo(in, out);
        QCOMPARE(op.shown, 1);
        for (ComboBox* c : {&in, &out}) {
            QCOMPARE(c->ListCount(), 3);
            QCOMPARE(c->List(2), QStringLiteral("三号仓"));
            QCOMPARE(c->ItemData(2), 501);
        }
        QCOMPARE(in.ListIndex(), 0);
        QCOMPARE(out.ListIndex(), 1);
        // Editing in one combo renames only there.
        EditCkOfCbo(out, QStringLiteral("请先选择调出仓。"));
        // The operator still answers 三号仓, so this list now holds that name at index 1 as well as
        // at index 2.
        QCOMPARE(out.List(1), QStringLiteral("三号仓"));
        QCOMPARE(in.List(1), QStringLiteral("二号仓"));
        // An add starts with id 0; the edit gets 11, the data that fill put on index 1.
        QCOMPARE(g_hcSeen, (QStringList{"frmyw_Ck_New Init 0", "frmyw_Ck_Edit Init 11"}));
    }

    void editRenamesSelected_data()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < int(std::size(kEditCases)); ++i) QTest::newRow(kEditCases[i].form) << i;
    }
    void editRenamesSelected()
    {
        QFETCH(int, which);
        const EditCase& k = kEditCases[which];
        ComboBox cbo;
        fill(cbo, {"甲", "乙", "丙"});
        HcOperator op;
        // Nothing selected: the message, no dialog.
        cbo.SetListIndex(-1);
        k.fn(cbo);
        QCOMPARE(op.shown, 0);
        QVERIFY(g_hcCreated.isEmpty());
        QCOMPARE(int(MsgBoxResponder::Records().size()), 1);
        QCOMPARE(MsgBoxResponder::Last().text, QString::fromUtf8(k.message));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbCritical));
        QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbOKOnly));
        // Cancelled: unchanged.
        cbo.SetListIndex(2);
        op.save = false;
        k.fn(cbo);
        QCOMPARE(cbo.List(2), QStringLiteral("丙"));
        // Saved: the selected item renamed, its data and the selection kept.
        op.save = true;
        k.fn(cbo);
        // One Init for the cancelled round and one for the saved round, both with 12, the data on
        // index 2.
        QCOMPARE(g_hcSeen, (QStringList{QString::fromLatin1(k.form) + " Init 12", QString::fromLatin1(k.form) + " Init 12"}));
        QCOMPARE(cbo.List(2), QStringLiteral("新名称"));
        QCOMPARE(cbo.ItemData(2), 12);
        QCOMPARE(cbo.ListIndex(), 2);
        QCOMPARE(cbo.List(1), QStringLiteral("乙"));
        // Still the single message from the start: neither cancelling nor saving adds one.
        QCOMPARE(int(MsgBoxResponder::Records().size()), 1);
    }

    // The documents' "tolAddSp": the new goods' id once saved, 0 when left.
    void addGoodsGivesTheNewId()
    {
        HcOperator op;
        QCOMPARE(AddSpByDialog(), 501L);
        QCOMPARE(g_hcCreated, QStringList{"frmpop_AddSp"});
        op.save = false;
        QCOMPARE(AddSpByDialog(), 0L);
        QCOMPARE(op.shown, 2);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void editGoodsUpdatesEveryLine()
    {
        QWidget host;
        VSFlexGrid grd(&host);
        goodsGrid(grd);
        host.show();
        HcOperator op;
        // Row 3 is the middle line of goods 7, so the update has to reach both a line above it and
        // one below it.
        grd.SetRow(3);
        EditSpOfGrdRow(grd, QStringLiteral("请先在商品明细列表中选择要修改的商品。"));
        QCOMPARE(g_hcSeen, QStringList{"frmpop_EditSp Init 7"});
        for (int r : {1, 3, 4}) {
            QCOMPARE(grd.TextMatrix(r, grd.ColIndex("SpName")), QStringLiteral("改名的商品"));
            QCOMPARE(grd.TextMatrix(r, grd.ColIndex("SpTm")), QStringLiteral("6900000000001"));
            QCOMPARE(grd.TextMatrix(r, grd.ColIndex("SpNum")), QStringLiteral("SP-9"));
            QCOMPARE(grd.TextMatrix(r, grd.ColIndex("SpGgxh")), QStringLiteral("500ml"));
            // The quantity belongs to the line and not to the goods, so 10, 30 and 40 must survive
            // the edit.
            QCOMPARE(grd.TextMatrix(r, grd.ColIndex("Sl")), QString::number(r * 10));
        }
        QCOMPARE(grd.TextMatrix(2, grd.ColIndex("SpName")), QStringLiteral("旧名2"));
        // Cancelled: nothing written.
        op.save = false;
        grd.SetRow(2);
        EditSpOfGrdRow(grd, QStringLiteral("x"));
        QCOMPARE(grd.TextMatrix(2, grd.ColIndex("SpName")), QStringLiteral("旧名2"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void editGoodsRefusesBlankRow()
    {
        QWidget host;
        VSFlexGrid grd(&host);
        goodsGrid(grd);
        host.show();
        HcOperator op;
        grd.SetRow(5);
        EditSpOfGrdRow(grd, QStringLiteral("请先在组装商品那里指定一个商品。"));
        QCOMPARE(op.shown, 0);
        // The goods edit loads its dialog before it looks at the row, so one is created though
        // none is shown. The combo edits refuse without creating any.
        QCOMPARE(g_hcCreated, QStringList{"frmpop_EditSp"});
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请先在组装商品那里指定一个商品。"));
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbCritical));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        // hasFocus is true only in an active window; the second test covers a run where the host
        // never becomes active.
        QVERIFY(grd.hasFocus() || host.focusWidget() == &grd);
        // A row without a state is no goods line either.
        grd.SetTextMatrix(2, 0, QString());
        grd.SetRow(2);
        EditSpOfGrdRow(grd, QStringLiteral("m"));
        QCOMPARE(op.shown, 0);
        QCOMPARE(int(MsgBoxResponder::Records().size()), 2);
    }

    // A clerk without the record's right is refused before any dialog loads; the
    // auto-sort setting (the settings window's own routine) asks no right.
    void rightsRefused_data() { testsupport::AddEngineRows(); }
    void rightsRefused()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        registerHeaderChoiceFakes();
        ForgetCachedRights();
        pdblCurrentCzyId = 100000005;
        HcOperator op;
        ComboBox cbo;
        fill(cbo, {"甲"});
        // With an item selected, the edits cannot stop at their "choose first" message, so what
        // refuses them is the missing right.
        cbo.SetListIndex(0);
        for (const AddCase& k : kAddCases) k.fn(cbo);
        for (const EditCase& k : kEditCases) k.fn(cbo);
        VSFlexGrid grd;
        goodsGrid(grd);
        // Row 1 is a proper goods line, which rules out a refusal on account of the row.
        grd.SetRow(1);
        EditSpOfGrdRow(grd, QStringLiteral("m"));
        QCOMPARE(AddSpByDialog(), 0L);
        QCOMPARE(op.shown, 0);
        QVERIFY(g_hcCreated.isEmpty());
        // Ten adds, ten edits, the goods edit and the goods add: 22 messages, one for each call.
        QCOMPARE(int(MsgBoxResponder::Records().size()), int(std::size(kAddCases) + std::size(kEditCases)) + 2);
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) QCOMPARE(r.text, QStringLiteral("你没有使用该功能的权限；"));
        QCOMPARE(cbo.ListCount(), 1);
        QCOMPARE(cbo.List(0), QStringLiteral("甲"));

        // Drops the refusals, so the empty check below speaks for the auto-sort call alone, made
        // under the same user.
        MsgBoxResponder::Clear();
        bool autoSort = false;
        QString col = QStringLiteral("SpNum"), order = QStringLiteral("ASC");
        formregistry::Replace(QStringLiteral("frmsys_AutoSortSetting"), [] {
            g_hcCreated << QStringLiteral("frmsys_AutoSortSetting");
            return static_cast<QWidget*>(new AutoSortSettingPopup);
        });
        ShowAutoSortSetting(QStringLiteral("frmyw_Pfxsd_New"), grd, autoSort, col, order);
        QCOMPARE(g_hcCreated, QStringList{"frmsys_AutoSortSetting"});
        QVERIFY(MsgBoxResponder::Records().empty());
        pdblCurrentCzyId = 1;
    }
};

// The classes with Q_OBJECT live in this source file, so the moc output has to be included here,
// after their definitions.
TVRN_TEST_MAIN(TestHeaderChoices)
#include "tst_headerchoices.moc"
