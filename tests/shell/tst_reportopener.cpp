// The report opener and the samples: the right check before the selection check, the
// form found by name and readied for the node's context, the message for a report not
// in the program yet, sample names and their fall-backs, and the sample viewer.
#include "testsupport.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "records/progfolder.h"
#include "forms/rptform.h"
#include "shell/favourites.h"
#include "shell/frmtj_DemoViewer.h"
#include "shell/frmxt_MDI.h"
#include "shell/reportcatalogue.h"
#include "shell/reportopener.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>

namespace {
// A report form as the report issues register them: records each Ready with the
// context it saw and whether it was still hidden.
class FakeRpt : public QWidget, public RptForm {
public:
    static inline QList<FakeRpt*> made;
    QList<long> readies;
    bool hiddenAtReady = true;
    FakeRpt() { made << this; }
    ~FakeRpt() override { made.removeAll(this); }
    void Ready() override
    {
        readies << menmTjZdxx;
        hiddenAtReady = hiddenAtReady && !isVisible();
    }
    void btnQry_Click() override {}
};

const char* const kChosen = "frmtj_Pfxsd_ZdsdZdxxAkhHz";  // under five chosen-master folders
const char* const kPlain = "frmtj_Kcbb_Kctj";

struct Scene {
    testsupport::ProgramFolder pf;
    std::unique_ptr<frmxt_MDI> frame;
    TreeView tree;
    Scene()
    {
        testsupport::CreateCfgStore();
        pdblCurrentCzyId = 1;
        frame = std::make_unique<frmxt_MDI>();
        frame->show();
        LoadRptTree(tree);
        MsgBoxResponder::Clear();
    }
    void select(const QString& key) { tree.SetSelectedItem(tree.Nodes().Item(key)); }
    QList<QWidget*> children() const
    {
        QList<QWidget*> out;
        for (QMdiSubWindow* s : frame->MdiArea()->subWindowList()) out << s->widget();
        return out;
    }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void writePicture(const QString& path, const QColor& c, int w = 40)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage img(w, 30, QImage::Format_RGB32);
    img.fill(c);
    QVERIFY(img.save(path, "BMP"));
}
} // namespace

class TestReportOpener : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These tests follow the frame's own child windows: the frame opens here
        // without a main window.
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
        formregistry::Replace(kChosen, [] { return static_cast<QWidget*>(new FakeRpt); });
        formregistry::Replace(kPlain, [] { return static_cast<QWidget*>(new FakeRpt); });
        formregistry::Replace("frmtj_Kcbb_Hglskc", [] { return new QWidget; });  // not a report form
    }
    void init() { MsgBoxResponder::Clear(); }

    void rightBeforeSelection_data() { testsupport::AddEngineRows(); }
    void rightBeforeSelection()
    {
        Scene s;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        pdblCurrentCzyId = 2;  // an operator without roles
        s.select("Knd_Xsbb");
        OpenSelectedRpt(s.tree);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("你没有使用该功能的权限；"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        s.select(QString(kChosen) + "-enmTjZdxx_Zdck");
        OpenSelectedRpt(s.tree);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("你没有使用该功能的权限；"));
        QVERIFY(s.children().isEmpty());
        pdblCurrentCzyId = 1;
    }

    void selectionRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("nothing selected") << QString();
        QTest::newRow("folder") << "Knd_Xsbb_Pfxsdtj_ZdsdZdck";
        QTest::newRow("root") << "Root";
        QTest::newRow("favourites folder") << "FavoriteRpt";
    }
    void selectionRefused()
    {
        QFETCH(QString, key);
        Scene s;
        if (!key.isEmpty()) s.select(key);
        OpenSelectedRpt(s.tree);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请先选择一个统计报表。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QVERIFY(s.children().isEmpty());
    }

    void opensWithContext()
    {
        Scene s;
        FakeRpt::made.clear();
        s.select(QString(kChosen) + "-enmTjZdxx_Zdywy");
        OpenSelectedRpt(s.tree);
        QCOMPARE(FakeRpt::made.size(), 1);
        FakeRpt* form = FakeRpt::made.first();
        QCOMPARE(form->readies, QList<long>{enmTjZdxx_Zdywy});
        QVERIFY(form->hiddenAtReady);  // readied before it is shown
        QVERIFY(form->isVisible());
        QCOMPARE(s.children(), QList<QWidget*>{form});

        // The warehouse variant of the same form: the open window, reset for it.
        s.select(QString(kChosen) + "-enmTjZdxx_Zdck");
        OpenSelectedRpt(s.tree);
        QCOMPARE(FakeRpt::made.size(), 1);
        QCOMPARE(form->readies, (QList<long>{4, 2}));
        QCOMPARE(s.children().size(), 1);

        // A favourite opens its node's form and context.
        AddFavoritRpt(QString(kChosen) + "-enmTjZdxx_Zdyhfs", s.tree);
        s.select(QString("MyRpt_") + kChosen + "-enmTjZdxx_Zdyhfs");
        OpenSelectedRpt(s.tree);
        QCOMPARE(form->readies.last(), long(enmTjZdxx_Zdyhfs));

        // A report without context leaves the form's own value.
        s.select(QString(kPlain) + "-enmTjZdxx_Null");
        OpenSelectedRpt(s.tree);
        QCOMPARE(FakeRpt::made.size(), 2);
        FakeRpt* plain = FakeRpt::made.last();
        plain->menmTjZdxx = 7;
        OpenSelectedRpt(s.tree);
        QCOMPARE(plain->readies, (QList<long>{0, 7}));
        QCOMPARE(s.frame->MdiArea()->currentSubWindow()->widget(), plain);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void notAvailable()
    {
        Scene s;
        // Every node of the tree has its form by now: one is taken away for this case.
        formregistry::Unregister(QStringLiteral("frmtj_Cwbb_Zczb"));
        s.select("frmtj_Cwbb_Zczb-enmTjZdxx_Null");
        OpenSelectedRpt(s.tree);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("该报表尚未提供，暂时不能使用。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QVERIFY(s.children().isEmpty());

        // A form of that name that is no report form is refused, and not shown.
        MsgBoxResponder::Clear();
        s.select("frmtj_Kcbb_Hglskc-enmTjZdxx_Null");
        OpenSelectedRpt(s.tree);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("窗口“frmtj_Kcbb_Hglskc”不可用。"));
        QVERIFY(s.children().isEmpty());
    }

    void sampleNames_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("sample");
        QTest::newRow("customer") << "frmtj_Pfxsd_ZdsdZdxxAspHz" << "enmTjZdxx_Zdkh" << "frmtj_Pfxsd_ZdsdZdkhAspHz";
        QTest::newRow("warehouse, any case") << "frmtj_Pfxsd_ZdsdZdxxAspHz" << "ENMTJZDXX_ZDCK" << "frmtj_Pfxsd_ZdsdZDCKAspHz";
        QTest::newRow("supplier") << "frmtj_Lssx_ZdsdZdxxAspHz" << "enmTjZdxx_Zdgys" << "frmtj_Lssx_ZdsdZdgysAspHz";
        QTest::newRow("no context") << "frmtj_Pfxsd_ZdsdZdspAkhHz" << "enmTjZdxx_Null" << "frmtj_Pfxsd_ZdsdZdspAkhHz";
        QTest::newRow("exact case only") << "frmtj_X_zdxxZdxx" << "enmTjZdxx_Zdywy" << "frmtj_X_zdxxZdywy";
    }
    void sampleNames()
    {
        QFETCH(QString, form);
        QFETCH(QString, context);
        QFETCH(QString, sample);
        QCOMPARE(RptSampleName(form, context), sample);
    }

    void samples()
    {
        Scene s;
        const QString app = pstrAppPath;
        const QString own = app + "Rpt/frmtj_Pfxsd_ZdsdZdkhAkhHz/frmtj_Pfxsd_ZdsdZdkhAkhHz";
        QLabel pic;
        QTextBrowser note;
        TreeNode* zdkh = s.tree.Nodes().Item("frmtj_Pfxsd_ZdsdZdxxAspHz-enmTjZdxx_Zdkh");
        TreeNode* zdck = s.tree.Nodes().Item(QString(kChosen) + "-enmTjZdxx_Zdck");

        // Nothing there: the boxes are emptied.
        pic.setPixmap(QPixmap(5, 5));
        note.setPlainText("old");
        ShowRptDemo(zdkh, pic, note);
        QVERIFY(pic.pixmap().isNull());
        QVERIFY(note.toPlainText().isEmpty());

        // The program folder's own files: NoDemo for a report, Null for a folder.
        MakeRptSampleFiles(app);
        ShowRptDemo(zdkh, pic, note);
        QVERIFY(!pic.pixmap().isNull());
        QCOMPARE(GetRptSampleFiles(*zdkh).note, app + "SYS/Rpt_Stat_Null/NoDemo.html");
        QVERIFY(note.toPlainText().contains(QStringLiteral("暂时没有格式样本")));
        ShowRptDemo(s.tree.Nodes().Item("Knd_Cgbb"), pic, note);
        QCOMPARE(GetRptSampleFiles(*s.tree.Nodes().Item("Knd_Cgbb")).picture, app + "SYS/Rpt_Stat_Null/Null.bmp");
        QVERIFY(note.toPlainText().contains(QStringLiteral("报表格式样本")));

        // A report's own picture and note; each missing one replaced by itself.
        s.tree.Nodes().Add(QString(), tvw::Last, "Odd", "奇怪的节点")->SetTag("Xyz");
        writePicture(app + "Rpt/frmtj_Pfxsd_ZdsdZdckAkhHz/frmtj_Pfxsd_ZdsdZdckAkhHz_Demo.bmp", Qt::red, 41);
        ShowRptDemo(zdck, pic, note);
        QCOMPARE(pic.pixmap().width(), 41);
        QCOMPARE(GetRptSampleFiles(*zdck).note, app + "SYS/Rpt_Stat_Null/NoDemo.html");
        writeFile(own + "_Note.html", "<html><body><b>按客户</b>汇总</body></html>");
        writeFile(own + "_Demo.bmp", "not a picture");
        // The customer folder never holds the customer summary: a node made for it here.
        QVERIFY(!s.tree.Nodes().Exists(QString(kChosen) + "-enmTjZdxx_Zdkh"));
        TreeNode* fake = s.tree.Nodes().Add("Odd", tvw::Child, QString(kChosen) + "-enmTjZdxx_Zdkh", "按客户");
        fake->SetTag("Rpt_enmTjZdxx_Zdkh");
        ShowRptDemo(fake, pic, note);
        QVERIFY(pic.pixmap().isNull());  // the file is no picture
        QCOMPARE(note.toPlainText(), QStringLiteral("按客户汇总"));
        writeFile(own + "_Note.html", "a < b, plain text");
        ShowRptDemo(fake, pic, note);
        QCOMPARE(note.toPlainText(), QStringLiteral("a < b, plain text"));

        // A favourite entry shows its report's sample.
        AddFavoritRpt(zdck->Key(), s.tree);
        const TreeNode* fav = s.tree.Nodes().Item("MyRpt_" + zdck->Key());
        QCOMPARE(GetRptSampleFiles(*fav).picture, GetRptSampleFiles(*zdck).picture);
        const RptNodeInfo info = GetRptNodeInfo(*fav);
        QCOMPARE(info.formName, QString(kChosen));
        QCOMPARE(info.contextName, QStringLiteral("enmTjZdxx_Zdck"));

        // A node that is neither folder nor report clears both boxes.
        ShowRptDemo(s.tree.Nodes().Item("Odd"), pic, note);
        QVERIFY(pic.pixmap().isNull());
        QVERIFY(note.toPlainText().isEmpty());
    }

    void programFolderCarriesTheSampleFiles()
    {
        testsupport::ProgramFolder pf;
        const QString app = pf.Path() + "app/";
        MakeProgramFolder(app);
        for (const char* f : {"Null", "NoDemo"}) {
            QVERIFY(!QImage(app + "SYS/Rpt_Stat_Null/" + f + ".bmp").isNull());
            QFile note(app + "SYS/Rpt_Stat_Null/" + f + ".html");
            QVERIFY(note.open(QIODevice::ReadOnly));
            QVERIFY(Qt::mightBeRichText(QString::fromUtf8(note.readAll())));
        }
    }

    void viewerIsReused()
    {
        Scene s;
        QPixmap red(30, 20), blue(50, 20);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        frmtj_DemoViewer* v = ShowRptDemoViewer(red);
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("报表样本浏览器"));
        QCOMPARE(v->PicRptDemo->pixmap().width(), 30);
        QVERIFY(qobject_cast<QMdiSubWindow*>(v->parentWidget())->isMaximized());
        QCOMPARE(ShowRptDemoViewer(blue), v);
        QCOMPARE(v->PicRptDemo->pixmap().width(), 50);
        QCOMPARE(s.children().size(), 1);
        QCOMPARE(v->btnExit->text(), QStringLiteral("退出&U"));
        v->btnExit->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(s.children().isEmpty());
    }
};

TVRN_TEST_MAIN(TestReportOpener)
#include "tst_reportopener.moc"
