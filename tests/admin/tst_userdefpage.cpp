// Custom paper sizes against a printer service of the test: the ready sizes lock the
// boxes, the custom entry unlocks them with the last values; a paper of the same size
// is named, a taken name refused, a success stored per printer; no printer told.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "printing/paper.h"
#include "records/tabledef.h"
#include "admin/frmxt_UserDefPage.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QPushButton>

namespace {
class FakePrinters : public PrinterService {
public:
    QString name = QStringLiteral("办公室打印机");
    std::vector<PaperForm> own{{QStringLiteral("A4"), 210000, 297000}, {QStringLiteral("Letter"), 215900, 279400}};
    QString DefaultPrinterName() const override { return name; }
    std::vector<PaperForm> OwnForms(const QString& printer) const override
    {
        return printer == name ? own : std::vector<PaperForm>{};
    }
};

struct Store {
    testsupport::ProgramFolder pf;
    FakePrinters printers;
    Store()
    {
        testsupport::CreateCfgStore();
        Connect2CfgDB();
        SetPrinterService(&printers);
    }
    ~Store() { SetPrinterService(nullptr); }
};

QString lastText() { return MsgBoxResponder::Last().text; }
} // namespace

class TestUserDefPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::SqliteOnly("the paper sizes live in the configuration store, a SQLite file"); }
    void init() { MsgBoxResponder::Clear(); }

    void entriesLockAndUnlock()
    {
        Store s;
        frmxt_UserDefPage dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("自定义纸张"));
        auto* cbo = dlg.findChild<ComboBox*>("cboPageList");
        auto* name = dlg.findChild<TextBox*>("txtPageName");
        auto* width = dlg.findChild<NumberBox*>("txtPageWidth");
        auto* height = dlg.findChild<NumberBox*>("txtPageHeight");
        QCOMPARE(cbo->ListCount(), 5);
        QCOMPARE(cbo->List(4), QStringLiteral("自定义大小"));
        QCOMPARE(cbo->ListIndex(), 0);
        QCOMPARE(name->Text(), QStringLiteral("宽80列高整页(宽21厘米,高28厘米)"));
        QCOMPARE(width->Value(), 21.0);
        QCOMPARE(height->Value(), 28.0);
        QVERIFY(!name->isEnabled() && !width->isEnabled() && !height->isEnabled());
        {
            const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
            QDir().mkpath(d);
            dlg.show();
            QVERIFY(dlg.grab().toImage().save(d + QStringLiteral("frmxt_UserDefPage.png")));
        }
        // The four ready pages as designed, each with its height (all 21 cm wide).
        const struct {
            const char* name;
            double height;
        } ready[] = {{"宽80列高整页(宽21厘米,高28厘米)", 28},
                     {"宽80列高一开二(宽21厘米,高14厘米)", 14},
                     {"宽80列高一开三(宽21厘米,高9.33厘米)", 9.33},
                     {"宽80列高一开四(宽21厘米,高7厘米)", 7}};
        for (int i = 3; i >= 0; --i) {
            cbo->SetListIndex(i);
            QCOMPARE(cbo->List(i), QString::fromUtf8(ready[i].name));
            QCOMPARE(name->Text(), QString::fromUtf8(ready[i].name));
            QCOMPARE(width->Value(), 21.0);
            QCOMPARE(height->Value(), ready[i].height);
        }
        cbo->SetListIndex(2);
        QCOMPARE(name->Text(), QStringLiteral("宽80列高一开三(宽21厘米,高9.33厘米)"));
        QCOMPARE(height->Value(), 9.33);
        cbo->SetListIndex(4);
        QVERIFY(name->isEnabled() && width->isEnabled() && height->isEnabled());
        QCOMPARE(width->Value(), 21.0);
        QCOMPARE(height->Value(), 9.33);
        QCOMPARE(name->Text(), QStringLiteral("宽80列高一开三(宽21厘米,高9.33厘米)"));
        // The height box keeps to 0 .. 100 cm; the width has no such bound.
        height->SetValue(150);
        QCOMPARE(height->Value(), 100.0);
        height->SetValue(-3);
        QCOMPARE(height->Value(), 0.0);
        width->SetValue(150);
        QCOMPARE(width->Value(), 150.0);
        dlg.SetPageFieldsLocked(true);
        QVERIFY(!name->isEnabled() && !width->isEnabled() && !height->isEnabled());
    }

    void adding()
    {
        Store s;
        frmxt_UserDefPage dlg;
        auto* add = dlg.findChild<QPushButton*>("btnAdd");
        add->click();
        QCOMPARE(lastText(), QStringLiteral("添加纸张类型成功。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        std::vector<PaperForm> stored = GetUserDefPages(s.printers.name);
        QCOMPARE(stored.size(), size_t(1));
        QCOMPARE(stored[0].name, QStringLiteral("宽80列高整页(宽21厘米,高28厘米)"));
        QCOMPARE(stored[0].width, 210000L);
        QCOMPARE(stored[0].height, 280000L);

        // The same size again: the paper that has it is named, nothing added.
        add->click();
        QCOMPARE(lastText(), QStringLiteral("默认打印机存在相同大小的纸张类型，该纸张类型名称为“宽80列高整页(宽21厘米,高28厘米)”，请先选用该纸张类型。"));
        QCOMPARE(GetUserDefPages(s.printers.name).size(), size_t(1));
        // The printer's own sizes count as well.
        QVERIFY(!AddPage4CurrentPrinter(QStringLiteral("我的A4"), 21, 29.7));
        QVERIFY(lastText().contains(QStringLiteral("“A4”")));

        // A custom size under a taken name (any case) is refused.
        auto* cbo = dlg.findChild<ComboBox*>("cboPageList");
        cbo->SetListIndex(4);
        dlg.findChild<TextBox*>("txtPageName")->SetText(QStringLiteral("  letter "));
        dlg.findChild<NumberBox*>("txtPageWidth")->SetValue(10);
        add->click();
        QCOMPARE(lastText(), QStringLiteral("纸张类型名称已经被占用，请指定另外的该纸张类型名称，然后重试。"));
        // Under a new name it is added; the name without its end blanks.
        dlg.findChild<TextBox*>("txtPageName")->SetText(QStringLiteral("  标签纸 "));
        add->click();
        QCOMPARE(lastText(), QStringLiteral("添加纸张类型成功。"));
        stored = GetUserDefPages(s.printers.name);
        QCOMPARE(stored.size(), size_t(2));
        QCOMPARE(stored[1].name, QStringLiteral("标签纸"));
        QCOMPARE(stored[1].width, 100000L);
        QCOMPARE(stored[1].height, 280000L);
        // An empty name or an empty sheet is not a paper.
        QVERIFY(!AddPage4CurrentPrinter(QString(), 5, 5));
        QCOMPARE(lastText(), QStringLiteral("添加纸张类型失败。"));
        QVERIFY(!AddPage4CurrentPrinter(QStringLiteral("空"), 0, 0));
        QCOMPARE(lastText(), QStringLiteral("添加纸张类型失败。"));
        QCOMPARE(GetUserDefPages(s.printers.name).size(), size_t(2));
        // Another printer has sizes of its own.
        QCOMPARE(GetUserDefPages(QStringLiteral("仓库打印机")).size(), size_t(0));
        QCOMPARE(GetPrinterForms(s.printers.name).size(), size_t(4));

        // No printer: told, nothing stored.
        s.printers.name.clear();
        add->click();
        QCOMPARE(lastText(), QStringLiteral("未安装打印机，添加纸张类型失败，请先安装打印机驱动程序，然后重试。"));
        QCOMPARE(PaperCmToForm(9.33), 93300L);
        dlg.findChild<QPushButton*>("btnExit")->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    void earlierStoreGetsTable()
    {
        // A configuration store of an earlier build, without the paper table: it is
        // added, and the rest of the store is as it was.
        testsupport::ProgramFolder pf;
        testsupport::CreateStoreFile(pstrCfgDBFilePath, CfgStoreBaseTableDefs());
        QVERIFY(Connect2CfgDB());
        QVERIFY(!TableIsExistInCfgDb(QStringLiteral("TUserDefPage")));
        CreateMissingStoreTables(*pcnnCfgDB, CfgStoreAddedTableDefs());
        QVERIFY(TableIsExistInCfgDb(QStringLiteral("TUserDefPage")));
        CreateMissingStoreTables(*pcnnCfgDB, CfgStoreAddedTableDefs());  // a second time does nothing
        QVERIFY(TableIsExistInCfgDb(QStringLiteral("tblPara")));
    }

    void startUpAddsTable()
    {
        // The program starts on such a store and adds the table.
        testsupport::ProgramFolder pf;
        startfx::MakeFolder(pf.Path(), 1);
        {
            Connection c;
            startfx::OpenFile(c, pf.Path() + QStringLiteral("SYS/Config.sys"));
            c.Execute(QStringLiteral("drop table TUserDefPage"));
        }
        ProgramStart start;
        QVERIFY(start.PrepareSettings());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        QVERIFY(TableIsExistInCfgDb(QStringLiteral("TUserDefPage")));
    }
};

TVRN_TEST_MAIN(TestUserDefPage)
#include "tst_userdefpage.moc"
