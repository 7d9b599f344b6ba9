// Opening forms as MDI children: one instance per form, activated when open; document
// windows handed their id through one call that reloads; the read openers check the
// right first and open through the same way.
#include "dbfixture.h"
#include "loggedin.h"
#include "testsupport.h"
#include "data/dal.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "forms/docroles.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "rules/permissions.h"
#include "shell/frmxt_MDI.h"
#include "forms/openform.h"
#include "forms/readopeners.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>

namespace {
// A read form: records every document it is handed and whether it was still hidden
// then; `keep` makes it refuse to change its document.
class FakeRead : public QWidget, public DocumentWindow {
public:
    static inline bool keepNext = false;
    double mdblId = 0;
    QList<double> loaded;
    bool loadedHidden = true;
    bool keep = keepNext;
    bool unsaved = false;
    double DocumentId() const override { return mdblId; }
    bool HasUnsavedChanges() const override { return unsaved; }
    bool SetDocumentId(double dblId) override
    {
        if (keep) return false;
        mdblId = dblId;
        loaded << dblId;
        loadedHidden = loadedHidden && !isVisible();
        return true;
    }
};

QMdiSubWindow* subOf(QWidget* form) { return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr; }

QList<QWidget*> mdiChildren(frmxt_MDI& f)
{
    QList<QWidget*> out;
    for (QMdiSubWindow* s : f.MdiArea()->subWindowList()) out << s->widget();
    return out;
}

void closeChild(QWidget* form)
{
    subOf(form)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A frame with the desktop stand-in shown maximised, as the program shows its desktop.
struct DeskFrame {
    testsupport::ProgramFolder pf;
    bool store = (testsupport::CreateCfgStore(), true);
    frmxt_MDI f;
    QWidget* desk = nullptr;
    DeskFrame()
    {
        f.show();
        desk = OpenForm("frmtj_Fake_A");
        subOf(desk)->showMaximized();
    }
};

// The control shown whole in the visible part of the frame's work area.
bool inSight(frmxt_MDI& f, const QWidget& w)
{
    QWidget* view = f.MdiArea()->viewport();
    return w.isVisible() && view->rect().contains(QRect(w.mapTo(view, QPoint(0, 0)), w.size()));
}

// Moves the work area's scroll bars as a clerk drags them, to either end.
void dragBars(frmxt_MDI& f, bool right, bool down)
{
    f.MdiArea()->horizontalScrollBar()->triggerAction(right ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
    f.MdiArea()->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
    QCoreApplication::processEvents();
}

// Whether the control comes into sight with the scroll bars the frame shows: each bar
// that must move to reach it is on the screen.
bool reachableByBars(frmxt_MDI& f, const QWidget& w)
{
    for (bool right : {false, true})
        for (bool down : {false, true}) {
            if ((right && !f.MdiArea()->horizontalScrollBar()->isVisible()) || (down && !f.MdiArea()->verticalScrollBar()->isVisible())) continue;
            dragBars(f, right, down);
            if (inSight(f, w)) return true;
        }
    return false;
}

void checkUnavailable(const QString& name)
{
    QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("窗口“") + name + QStringLiteral("”不可用。"));
    QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
}
} // namespace

class TestOpenForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These tests follow the frame's own child windows: the frame opens here
        // without a main window.
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
        formregistry::Replace("frmtj_Fake_A", [] { return new QWidget; });
        formregistry::Replace("frmtj_Fake_B", [] { return new QWidget; });
        formregistry::Replace("frmtj_Fake_List", [] { return new QWidget; });
        formregistry::Replace("frmyw_Fake_Read", [] { return static_cast<QWidget*>(new FakeRead); });
    }
    void init()
    {
        MsgBoxResponder::Clear();
        FakeRead::keepNext = false;
    }

    void opensOnceThenActivates()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        frmxt_MDI f;
        f.show();
        QWidget* a = OpenForm("frmtj_Fake_A");
        QVERIFY(a);
        QCOMPARE(a->objectName(), QStringLiteral("frmtj_Fake_A"));
        QCOMPARE(mdiChildren(f), QList<QWidget*>{a});
        QVERIFY(a->isVisible());
        QWidget* b = OpenForm("frmtj_Fake_B");
        QCOMPARE(f.MdiArea()->currentSubWindow(), subOf(b));

        // The second opening, by any case of the name, brings the same window up.
        QCOMPARE(OpenForm("FRMTJ_FAKE_A"), a);
        QCOMPARE(mdiChildren(f).size(), 2);
        QCOMPARE(f.MdiArea()->currentSubWindow(), subOf(a));

        // A minimised window comes back in its normal size.
        subOf(b)->showMinimized();
        QCOMPARE(OpenForm("frmtj_Fake_B"), b);
        QVERIFY(!subOf(b)->isMinimized());
        QCOMPARE(f.MdiArea()->currentSubWindow(), subOf(b));

        // Closed, the form is gone; the next opening makes a new one.
        QPointer<QWidget> gone(a);
        closeChild(a);
        QVERIFY(gone.isNull());
        QCOMPARE(mdiChildren(f).size(), 1);
        QWidget* again = OpenForm("frmtj_Fake_A");
        QVERIFY(again);
        QCOMPARE(mdiChildren(f).size(), 2);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A window closed in the frame gives the activation back to the window that opened
    // it (a list after its document), while that one is still open.
    void closedChildReturnsToItsOpener()
    {
        DeskFrame d;
        frmxt_MDI& f = d.f;
        QWidget* desk = d.desk;
        QWidget* list = OpenForm("frmtj_Fake_List");
        QWidget* other = OpenForm("frmtj_Fake_B");
        QCOMPARE(OpenForm("frmtj_Fake_List"), list);
        QWidget* doc = OpenForm("frmyw_Fake_Read", 7);
        QVERIFY(doc);
        QCOMPARE(f.MdiArea()->activeSubWindow(), subOf(doc));
        closeChild(doc);
        QCoreApplication::processEvents();
        QCOMPARE(f.MdiArea()->activeSubWindow(), subOf(list));

        // The opener gone first: the frame's own choice stands.
        doc = OpenForm("frmyw_Fake_Read", 8);
        closeChild(list);
        QCOMPARE(f.MdiArea()->activeSubWindow(), subOf(doc));
        closeChild(doc);
        QCoreApplication::processEvents();
        QVERIFY(f.MdiArea()->activeSubWindow() == subOf(desk) || f.MdiArea()->activeSubWindow() == subOf(other));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The first run: the start-up guide's box comes before the frame was ever active,
    // and the window system gives the activation to no one when a box closes.  Boxes
    // still belong to the frame, a window opened then takes the activation with the
    // frame, and after a dialog the frame is active again with that window in front,
    // not the desktop.
    void firstRunActivation()
    {
        DeskFrame d;
        frmxt_MDI& f = d.f;
        QApplication::setActiveWindow(nullptr);  // the guide's box has closed
        QCOMPARE(ModalOwner(), static_cast<QWidget*>(&f));
        QWidget* form = OpenForm("frmtj_Fake_B");
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&f));
        QCOMPARE(f.MdiArea()->activeSubWindow(), subOf(form));

        // "成功保存！": a dialog over the form; when it closes the activation went nowhere.
        SetModalRunner([](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            d.hide();
            QApplication::setActiveWindow(nullptr);
            return int(QDialog::Accepted);
        });
        QDialog box(ModalOwner());
        ShowModal(box);
        SetModalRunner({});
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&f));
        QCOMPARE(f.MdiArea()->activeSubWindow(), subOf(form));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("frame");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withId");
        QTest::newRow("no such form") << true << "frmtj_NoSuchForm" << false;
        QTest::newRow("no such document form") << true << "frmyw_NoSuch_Read" << true;
        QTest::newRow("id for a form without documents") << true << "frmtj_Fake_A" << true;
        QTest::newRow("no frame") << false << "frmtj_Fake_A" << false;
    }
    void refusals()
    {
        QFETCH(bool, frame);
        QFETCH(QString, name);
        QFETCH(bool, withId);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        std::unique_ptr<frmxt_MDI> f(frame ? new frmxt_MDI : nullptr);
        QVERIFY(!(withId ? OpenForm(name, 7) : OpenForm(name)));
        checkUnavailable(name);
        if (f) QVERIFY(f->MdiArea()->subWindowList().isEmpty());
    }

    // An open window with unsaved changes handed another document asks first: No keeps
    // the window and its changes (brought up), Yes loads the other document.
    void unsavedChangesAreNotDropped()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        frmxt_MDI f;
        f.show();
        auto* r = dynamic_cast<FakeRead*>(OpenForm("frmyw_Fake_Read", 1.0));
        QVERIFY(r);
        r->unsaved = true;
        OpenForm("frmtj_Fake_A");
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        QCOMPARE(OpenForm("frmyw_Fake_Read", 2.0), r);
        QCOMPARE(r->mdblId, 1.0);
        QCOMPARE(f.MdiArea()->currentSubWindow(), subOf(r));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("当前窗口中的单据已经修改但还没有保存，打开另一张单据将放弃这些修改，确认要继续吗？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        // Its own document again: nothing to drop, no question.
        MsgBoxResponder::Clear();
        QCOMPARE(OpenForm("frmyw_Fake_Read", 1.0), r);
        QVERIFY(MsgBoxResponder::Records().empty());
        MsgBoxResponder::PushAnswer(vb::vbYes);
        QCOMPARE(OpenForm("frmyw_Fake_Read", 2.0), r);
        QCOMPARE(r->mdblId, 2.0);
        // Without changes the window simply shows the other document.
        r->unsaved = false;
        MsgBoxResponder::Clear();
        QCOMPARE(OpenForm("frmyw_Fake_Read", 3.0), r);
        QCOMPARE(r->mdblId, 3.0);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void documentWindowReloads()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        frmxt_MDI f;
        f.show();
        auto* r = dynamic_cast<FakeRead*>(OpenForm("frmyw_Fake_Read", 1234567890123.0));
        QVERIFY(r);
        QCOMPARE(r->loaded, QList<double>{1234567890123.0});
        QVERIFY(r->loadedHidden);  // loaded before it was shown
        QVERIFY(r->isVisible());

        // One document per window: handed another id, the open window shows that one.
        OpenForm("frmtj_Fake_A");
        QCOMPARE(OpenForm("frmyw_Fake_Read", 5.0), r);
        QCOMPARE(r->mdblId, 5.0);
        QCOMPARE((r->loaded), (QList<double>{1234567890123.0, 5.0}));
        QCOMPARE(f.MdiArea()->currentSubWindow(), subOf(r));

        // A window that keeps its document is still brought up, holding it.
        r->keep = true;
        OpenForm("frmtj_Fake_A");
        QCOMPARE(OpenForm("frmyw_Fake_Read", 6.0), r);
        QCOMPARE(r->mdblId, 5.0);
        QCOMPARE(f.MdiArea()->currentSubWindow(), subOf(r));

        // A new window that cannot load its document is not shown.
        closeChild(r);
        FakeRead::keepNext = true;
        QVERIFY(!OpenForm("frmyw_Fake_Read", 7.0));
        QCOMPARE(mdiChildren(f).size(), 1);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A window larger than the work area at the frame's first size, shown maximised as
    // every window after the desktop is: each of its controls can be brought into
    // sight, by the work area's scroll bars and by moving the focus onto it (Tab, an
    // access key), which scrolls the area to it and its caption.  The desktop alone shows no scroll bar.
    void largeWindowsWithinReach_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        // The controls to reach; those after `focusable` are disabled on an empty form
        // and are reached by the scroll bars alone.
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<int>("focusable");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + u' ';
            const int eng = static_cast<int>(e);
            QTest::newRow(qPrintable(en + "purchase receipt, new")) << eng << "frmyw_Cgjhd_New" << QStringList{"btnExit", "cboCk", "txtNum", "btnSave", "btnTj"} << 4;
            QTest::newRow(qPrintable(en + "purchase receipt, edit")) << eng << "frmyw_Cgjhd_Edit" << QStringList{"btnExit", "cboCk", "txtNum"} << 3;
            QTest::newRow(qPrintable(en + "sales summary by goods")) << eng << "frmtj_Pfsx_AspHz" << QStringList{"btnExit", "btnQry"} << 2;
        }
    }
    void largeWindowsWithinReach()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, controls);
        QFETCH(int, focusable);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        frmxt_MDI f;
        f.show();
        QCOMPARE(f.size(), QSize(1024, 700));
        QWidget* desk = OpenForm("frmtj_Fake_A");
        subOf(desk)->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(!f.MdiArea()->horizontalScrollBar()->isVisible());
        QVERIFY(!f.MdiArea()->verticalScrollBar()->isVisible());

        QWidget* w = OpenForm(form);
        QVERIFY(w);
        QCoreApplication::processEvents();
        QVERIFY(subOf(w)->isMaximized());
        const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
        QDir().mkpath(shot);
        QVERIFY(f.grab().save(shot + QStringLiteral("frame_1024x700_") + form + QStringLiteral(".png")));
        bool outOfSight = false;
        for (int i = 0; i < controls.size(); ++i) {
            auto* c = w->findChild<QWidget*>(controls[i]);
            QVERIFY2(c && c->isVisible(), qPrintable(controls[i]));
            dragBars(f, false, false);
            outOfSight = outOfSight || !inSight(f, *c);
            QVERIFY2(reachableByBars(f, *c), qPrintable(controls[i]));
            if (i >= focusable) continue;
            // From the far end of the area the focus brings it back, from the start to it.
            for (bool far : {false, true}) {
                c->clearFocus();
                dragBars(f, far, far);
                c->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                QVERIFY2(c->hasFocus(), qPrintable(controls[i]));
                const QString from = controls[i] + (far ? QStringLiteral(" from the far end") : QStringLiteral(" from the start"));
                QVERIFY2(inSight(f, *c), qPrintable(from));
                // Its caption with it, the clerk reads what the box is for.
                for (const QLabel* caption : w->findChildren<QLabel*>())
                    if (caption->buddy() == c) QVERIFY2(inSight(f, *caption), qPrintable(from + QStringLiteral(": ") + caption->text()));
            }
        }
        // The case shows something: the window is larger than the area it gets.
        QVERIFY(outOfSight);
        dragBars(f, true, true);
        QVERIFY(f.grab().save(shot + QStringLiteral("frame_1024x700_") + form + QStringLiteral("_scrolled.png")));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // After the read right, the kind's read form through OpenForm with the document;
    // refused, the kind's own message and no form.
    void readOpeners_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("refusal");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + u' ';
            const int eng = static_cast<int>(e);
            QTest::newRow(qPrintable(en + "Pfxsd")) << eng << 0 << "Pfxsd_Read" << "frmyw_Pfxsd_Read" << QStringLiteral("你没有回顾批发销售单的权限；");
            QTest::newRow(qPrintable(en + "Pfthd")) << eng << 1 << "Pfthd_Read" << "frmyw_Pfthd_Read" << QStringLiteral("你没有回顾批发退货单的权限；");
            QTest::newRow(qPrintable(en + "Cgthd")) << eng << 2 << "Cgthd_Read" << "frmyw_Cgthd_Read" << QStringLiteral("你没有回顾采购退货单的权限；");
            QTest::newRow(qPrintable(en + "Cgjhd")) << eng << 3 << "Cgjhd_Read" << "frmyw_Cgjhd_Read" << QStringLiteral("你没有回顾采购进货单的权限；");
        }
    }
    void readOpeners()
    {
        QFETCH(int, kind);
        QFETCH(QString, right);
        QFETCH(QString, form);
        QFETCH(QString, refusal);
        void (*const openers[])(double) = {ShowPfxsdRead, ShowPfthdRead, ShowCgthdRead, ShowCgjhdRead};
        const auto open = openers[kind];
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        QVERIFY(RefreshTFunction());
        // The operator and his role, which his member row is held to.
        testsupport::Exec("insert into TJs (JsId, JsNum, JsName) values (100000002, '02', '查阅员')");
        testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (100000005, '005', '查阅员甲')");
        int made = 0;
        formregistry::Replace(form, [&made] {
            ++made;
            return static_cast<QWidget*>(new FakeRead);
        });
        frmxt_MDI f;
        f.show();

        testsupport::LogInAs(100000005);
        open(1234567890123.0);
        QCOMPARE(made, 0);  // the right is checked before any form is made
        QVERIFY(f.MdiArea()->subWindowList().isEmpty());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, refusal);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbOKOnly));

        auto rs = GetRecordSetFromMainDB("select FunctionId from TFunction where FunctionName='" + right + "'");
        QVERIFY(rs && rs->RecordCount() == 1);
        testsupport::Saved([&] {
            QVERIFY(AddJsCzy(100000002, 100000005));
            QVERIFY(SetJsqx(100000002, long(rs->Fields(0).Lng()), true));
        });
        open(1234567890123.0);
        open(1234567890124.0);
        QCOMPARE(made, 1);
        const QList<QWidget*> open_ = mdiChildren(f);
        QCOMPARE(open_.size(), 1);
        auto* r = dynamic_cast<FakeRead*>(open_[0]);
        QVERIFY(r);
        QCOMPARE(r->objectName(), form);
        QCOMPARE((r->loaded), (QList<double>{1234567890123.0, 1234567890124.0}));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    }
};

TVRN_TEST_MAIN(TestOpenForm)
#include "tst_openform.moc"
