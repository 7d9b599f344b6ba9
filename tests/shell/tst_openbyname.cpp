// Every registered form opened by its name, as the dispatcher, a report tree or a typed
// name could: alone in the frame, and again while a document form that could have
// called it is the active window.  None ends the program; a browser that only works
// for its caller refuses with "窗口“<name>”不可用。" and shows nothing.
#include "../reports/rebuildfixture.h"
#include "dbfixture.h"
#include "testsupport.h"
#include "data/globals.h"
#include "forms/openform.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// The frame, its main windows and the log-in forms are not children of the frame.
bool isFrameForm(const QString& name)
{
    static const QStringList frame{"frmxt_MDI", "frmxt_Main", "frmxt_Main_Vanta"};
    return frame.contains(name, Qt::CaseInsensitive) || name.startsWith(QStringLiteral("frmsys_Login"), Qt::CaseInsensitive);
}

// The browsers that push into the form that opened them.
const QStringList kCallerBrowsers{"frmpop_CgddViewer",  "frmpop_KcOverList",   "frmpop_KcShortList", "frmpop_SpListMiss",
                                  "frmpop_SpListNeedTj", "frmpop_SpListSellTogether", "frmpop_SpViewer", "frmpop_XsddViewer",
                                  "frmpop_YwyViewer",    "frmpop_ViewFqpdd"};

void closeAll(frmxt_MDI& f)
{
    for (QMdiSubWindow* s : f.MdiArea()->subWindowList()) s->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &f && w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
} // namespace

class TestOpenByName : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void everyRegisteredForm_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("withCaller");
        for (DbEngine e : testsupport::Engines())
            for (bool caller : {false, true})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + (caller ? QStringLiteral(":with caller") : QStringLiteral(":alone"))))
                    << int(e) << caller;
    }
    void everyRegisteredForm()
    {
        QFETCH(bool, withCaller);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        rebuildfx::Master();
        frmxt_MDI f;
        f.show();
        QStringList names = formregistry::RegisteredNames();
        names.sort(Qt::CaseInsensitive);
        int opened = 0;
        for (const QString& name : names) {
            if (isFrameForm(name)) continue;
            if (withCaller) QVERIFY2(OpenForm(QStringLiteral("frmyw_Cgjhd_New")), "the caller");
            MsgBoxResponder::Clear();
            QWidget* form = OpenForm(name);
            if (kCallerBrowsers.contains(name, Qt::CaseInsensitive)) {
                QVERIFY2(!form, qPrintable(name));
                QVERIFY2(!MsgBoxResponder::Records().empty(), qPrintable(name));
                QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("窗口“") + name + QStringLiteral("”不可用。"));
            } else if (form) {
                ++opened;
            }
            QCoreApplication::processEvents();
            closeAll(f);
        }
        QVERIFY(opened > 50);
    }
};

TVRN_TEST_MAIN(TestOpenByName)
#include "tst_openbyname.moc"
