// The pop-ups that the common routines open by name: members set and read through
// their C++ interfaces, Init after the members, the cancel flag deciding, and a
// missing form or one of another kind refused and never taken as a confirmation.
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridlayout.h"
#include "grids/popupforms.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include <functional>

namespace {
// What the fakes saw at Init, as "member=value" texts in the order they were set.
QStringList g_seen;

class FakeBzEdit : public BillBzEditPopup {
public:
    void Init() override { g_seen << "Init " + mstrBz + u'|' + mstrTargetFormName + u'|' + mstrBillNum; }
};
class FakeBzRead : public BillBzReadPopup {
public:
    void Init() override { g_seen << "Init " + mstrBz; }
};
class FakeNumFormat : public NumFormatPopup {
public:
    void Init() override { g_seen << "Init " + mstrBillCnName + u'|' + mstrBillEnName; }
};
class FakeGridSetting : public GridSettingPopup {
public:
    void Init() override
    {
        g_seen << "Init " + QString(grdTarget ? grdTarget->objectName() : QStringLiteral("(none)")) + u'|' + strSkipColKeyList;
    }
};

// The operator's part while a dialog is shown; counts the dialogs shown.
struct Operator {
    int shown = 0;
    std::function<void(QDialog&)> act;
    Operator()
    {
        SetModalRunner([this](QDialog& d) {
            ++shown;
            if (act) act(d);
            return d.result();
        });
    }
    ~Operator() { SetModalRunner({}); }
};

void confirm(QDialog& d) { static_cast<PopupDialog&>(d).Confirm(); }
void cancel(QDialog& d) { d.reject(); }
// Closes with Accepted without confirming: the flag, not the dialog result, decides.
void acceptOnly(QDialog& d) { d.accept(); }

// A dialog of another kind that carries the old members by name, confirmed.
QWidget* impostor()
{
    auto* d = new QDialog;
    d->setProperty("mblnIsCancel", false);
    d->setProperty("blnIsCancel", false);
    d->setProperty("mstrBz", QStringLiteral("不该出现"));
    return d;
}

enum Caller { BzEdit, BzRead, NumFormat, GridSetting };
// Runs one caller on the box; its result.
bool run(Caller c, TextBox& box, VSFlexGrid& grd)
{
    switch (c) {
    case BzEdit: return EditBillBz("frmyw_Pfxsd_New", "PFXSD-1-1", box);
    case BzRead: return ShowBillBz(box.Text());
    case NumFormat: return EditBillNumFormat("批发销售单", "Pfxsd", box);
    case GridSetting: return ShowGrdSetting(grd, "[SpId]");
    }
    return false;
}
const char* const kFormOf[] = {"frmpop_BillBz_Edit", "frmpop_BillBz_Read", "frmsys_NumFormat", "frmsys_GridSetting"};

void registerFakes()
{
    formregistry::Replace("frmpop_BillBz_Edit", [] { return static_cast<QWidget*>(new FakeBzEdit); });
    formregistry::Replace("frmpop_BillBz_Read", [] { return static_cast<QWidget*>(new FakeBzRead); });
    formregistry::Replace("frmsys_NumFormat", [] { return static_cast<QWidget*>(new FakeNumFormat); });
    formregistry::Replace("frmsys_GridSetting", [] { return static_cast<QWidget*>(new FakeGridSetting); });
}
} // namespace

class TestPopupForms : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        MsgBoxResponder::Clear();
        g_seen.clear();
        registerFakes();
    }

    void remarkEditor_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("changed");
        QTest::newRow("confirmed") << 0 << true;
        QTest::newRow("cancelled") << 1 << false;
        QTest::newRow("closed as accepted without confirming") << 2 << false;
    }
    void remarkEditor()
    {
        QFETCH(int, how);
        QFETCH(bool, changed);
        Operator op;
        op.act = [how](QDialog& d) {
            static_cast<BillBzEditPopup&>(d).mstrBz = QStringLiteral("改过的备注");
            void (*const acts[])(QDialog&) = {confirm, cancel, acceptOnly};
            acts[how](d);
        };
        TextBox txtBz;
        txtBz.SetText("原备注");
        QCOMPARE(EditBillBz("frmyw_Pfxsd_New", "PFXSD-1-1", txtBz), changed);
        QCOMPARE(op.shown, 1);
        QCOMPARE(g_seen, QStringList{"Init 原备注|frmyw_Pfxsd_New|PFXSD-1-1"});
        QCOMPARE(txtBz.Text(), changed ? QStringLiteral("改过的备注") : QStringLiteral("原备注"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void remarkReaderAndGridSetting()
    {
        Operator op;
        op.act = cancel;
        QVERIFY(ShowBillBz("只读的备注"));
        VSFlexGrid grd;
        grd.setObjectName("grdMx");
        QVERIFY(!ShowGrdSetting(grd, "[SpId][RowState]"));
        op.act = confirm;
        QVERIFY(ShowGrdSetting(grd, ""));
        QCOMPARE(g_seen, (QStringList{"Init 只读的备注", "Init grdMx|[SpId][RowState]", "Init grdMx|"}));
    }

    // The cancel flag is raised again for every showing, under both of its names.
    void cancelFlagPerShowing()
    {
        Operator op;
        FakeNumFormat dlg;
        QVERIFY(&dlg.blnIsCancel == &dlg.mblnIsCancel);
        op.act = confirm;
        QVERIFY(ShowPopup(dlg));
        QVERIFY(!dlg.blnIsCancel);
        op.act = cancel;
        QVERIFY(!ShowPopup(dlg));
        QVERIFY(dlg.mblnIsCancel);
    }

    void numberRule_data() { testsupport::AddEngineRows(); }
    void numberRule()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        plngPcNum = 2;
        Operator op;
        TextBox txtNum;
        txtNum.SetText("typed");
        // The operator edits the rule but cancels: the number box keeps its text.
        op.act = [](QDialog& d) {
            SaveCfgParaValue("BillNumFormat_" + static_cast<NumFormatPopup&>(d).mstrBillEnName, "NEW-[机号]-[流水号]");
            d.reject();
        };
        QVERIFY(!EditBillNumFormat("批发销售单", "Pfxsd", txtNum));
        QCOMPARE(g_seen, QStringList{"Init 批发销售单|Pfxsd"});
        QCOMPARE(txtNum.Text(), QString("typed"));
        // Confirmed: a fresh number by the rule just stored.
        op.act = confirm;
        QVERIFY(EditBillNumFormat("批发销售单", "Pfxsd", txtNum));
        QCOMPARE(txtNum.Text(), QString("NEW-2-1"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void refusals_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<bool>("registered");
        for (int c : {BzEdit, BzRead, NumFormat, GridSetting}) {
            QTest::newRow(qPrintable(QString(kFormOf[c]) + " missing")) << c << false;
            QTest::newRow(qPrintable(QString(kFormOf[c]) + " of another kind")) << c << true;
        }
    }
    void refusals()
    {
        QFETCH(int, caller);
        QFETCH(bool, registered);
        const QString form = QString::fromLatin1(kFormOf[caller]);
        formregistry::Replace(form, registered ? FormFactory(impostor) : FormFactory());
        Operator op;
        op.act = acceptOnly;
        TextBox box;
        box.SetText("原来的");
        VSFlexGrid grd;
        QVERIFY(!run(Caller(caller), box, grd));
        QCOMPARE(op.shown, 0);
        QCOMPARE(box.Text(), QStringLiteral("原来的"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, "窗口“" + form + "”不可用。");
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QVERIFY(!formregistry::FindLoaded(form));  // the refused dialog is not left behind
    }
};

TVRN_TEST_MAIN(TestPopupForms)
#include "tst_popupforms.moc"
