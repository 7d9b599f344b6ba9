// Start-up preparation of the local main file, the empty-data guide, the first-use
// guides and the recordset copies.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "data/loginmode.h"
#include "data/mainmdbfile.h"
#include "platform/recordsetcopy.h"
#include "rules/guides.h"
#include "dbfixture.h"
#include "testsupport.h"

using namespace startfx;

namespace {
// The folder's main database on the engine: the local file made from the template, or
// a network database that holds the same tables.
void useMainDatabase(DbEngine e)
{
    // Reset before PrepareMainMdb so that the local file is prepared in the same mode for both
    // engines; the SQLite case then returns with that file as its main database.
    plngArchitecture = 0;  // the mode a row before may have left
    PrepareMainMdb();
    if (e != DbEngine::PostgreSQL) return;
    testsupport::UseMainDatabase(e);
    // Runs after the switch, so the tables are added through the connection that is now the main
    // one and not to the local file.
    AddMissingTables(*GetMainConn());
}
} // namespace

class TestStartPrep : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so the box counts below
    // start from zero.
    void init() { MsgBoxResponder::Clear(); }

    // Three states of the folder in turn: no main file (it becomes a byte-for-byte copy of the
    // template), a main file with data of its own (left as it is, still a success), and neither
    // file (failure, as there is nothing to copy).
    void prepareMainMdbNeverOverwrites()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        QVERIFY(PrepareMainMdb());
        QCOMPARE(FileBytes(pstrMainMdbFilePath), FileBytes(pstrDataTmpMdbFilePath));
        // The added row makes the file differ from the template, so a second copy over it would
        // show in the byte comparison below.
        ExecOnFile(pstrMainMdbFilePath, {QStringLiteral("insert into TCk (CkId, CkName) values (1, '主仓')")});
        const QByteArray changed = FileBytes(pstrMainMdbFilePath);
        QVERIFY(PrepareMainMdb());
        QCOMPARE(FileBytes(pstrMainMdbFilePath), changed);
        QFile::remove(pstrMainMdbFilePath);
        QFile::remove(pstrDataTmpMdbFilePath);
        QVERIFY(!PrepareMainMdb());
    }

    void emptyLists_data()
    {
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<int>("engine");
        for (DbEngine e : testsupport::Engines()) {
            // The engine's name goes into the row name to keep rows apart when the same case runs
            // on several engines.
            const QByteArray en = ' ' + testsupport::EngineName(e).toLatin1();
            const int ei = static_cast<int>(e);
            QTest::newRow("all empty" + en) << QStringList{}
                                       << "仓库资料；商品资料；客户资料；供应商资料；业务员资料；结算方式资料；支付方式资料；运货方式资料；调价原因资料；其它进仓原因资料；其它出仓原因资料；" << ei;
            // Three of the eleven tables hold a row, so their three labels drop out and the other
            // eight keep their order.
            QTest::newRow("some filled" + en) << QStringList{"TCk", "TKh", "TQtccyy"}
                                         << "商品资料；供应商资料；业务员资料；结算方式资料；支付方式资料；运货方式资料；调价原因资料；其它进仓原因资料；" << ei;
            QTest::newRow("all filled" + en) << QStringList{"TCk", "TSp", "TKh", "TGys", "TYwy", "TJsfs", "TZffs", "TYhfs", "TTjyy", "TQtjcyy", "TQtccyy"}
                                        << "" << ei;
        }
    }
    void emptyLists()
    {
        QFETCH(QStringList, filled);
        QFETCH(QString, labels);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        useMainDatabase(testsupport::CurrentEngine());
        // The column names are the table name without its leading T: "TCk" gives insert into TCk
        // (CkId, CkName). One row is enough for a table to count as filled.
        for (const QString& t : filled) testsupport::Exec(QStringLiteral("insert into %1 (%2Id, %2Name) values (1, 'x')").arg(t, t.mid(1)));
        CheckEmptyJczl();
        if (labels.isEmpty()) {
            QVERIFY(MsgBoxResponder::Records().empty());
            return;
        }
        // All empty tables share one box, however many there are.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const MsgBoxRecord r = MsgBoxResponder::Last();
        QCOMPARE(r.title, QStringLiteral("系统使用指引"));
        QCOMPARE(r.icon, vb::vbInformation);
        QCOMPARE(r.buttons, vb::vbOKOnly);
        QCOMPARE(r.text, QStringLiteral("    程序发现数据库中以下数据还是空的，这些数据资料都是日常业务开单的基础,请你先到“基础资料”那里录入这些资料：\r\n\r\n    ") + labels);
    }

    void guides_data() { testsupport::AddEngineRows(); }
    // The steps build on each other: the rows added along the way move the supplier guide from its
    // category-only state to silence.
    void guides()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        useMainDatabase(testsupport::CurrentEngine());
        ShowKhGuide();
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("客户分类目录目前是空的,你可以:\r\n\r\n    第一步、在“客户分类”那里使用鼠标右键菜单中的功能添加一些客户类别。\r\n"
                                "    第二步、在“客户分类”那里选择一个分类节点，然后在右上方的网格那里使用鼠标右键菜单中的功能添加一些客户资料。"));
        // With a category present but no supplier, the guide begins at choosing a category node.
        testsupport::Exec(QStringLiteral("insert into TGyslb (GyslbId, GyslbName) values (1, 'x')"));
        ShowGysGuide();
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("供应商管理操作入门指引"));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("供应商资料列表目前是空的,你可以:\r\n\r\n    第一步、在“供应商分类”那里选择一个分类节点。\r\n"
                                "    第二步、在右上方的网格那里使用鼠标右键菜单中的功能添加一些供应商资料。"));
        testsupport::Exec(QStringLiteral("insert into TGys (GysId, GysName) values (1, 'x')"));
        // The earlier guides are still recorded; without this the check for no box would fail.
        MsgBoxResponder::Clear();
        ShowGysGuide();
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void loginModeCaptions()
    {
        QCOMPARE(GetSqlLoginModeCaption(0), QStringLiteral("Windows身份验证"));
        QCOMPARE(GetSqlLoginModeCaption(1), QStringLiteral("SQL Server 和 Windows 混合身份验证"));
        QCOMPARE(GetSqlLoginModeCaption(2), QStringLiteral("SQL Server 验证方式"));
        // A mode outside 0 to 2 gives an empty caption. The comparison does not tell a null string
        // from an empty one.
        QCOMPARE(GetSqlLoginModeCaption(3), QString());
    }

    void copyRows()
    {
        RecordsetPtr src = Recordset::CreateDisconnected({QStringLiteral("A"), QStringLiteral("B")});
        for (int i = 1; i <= 3; ++i) {
            src->AddNew();
            src->SetValue(QStringLiteral("A"), i);
            src->SetValue(QStringLiteral("B"), QStringLiteral("r%1").arg(i));
            src->Update();
        }
        QStringList fields;
        CopyRsFields(*src, fields);
        // A field the source lacks: the copy must accept it and leave it null.
        fields << QStringLiteral("JsHistory");
        RecordsetPtr target = Recordset::CreateDisconnected(fields);
        target->AddNew();  // an open target with a row of its own
        target->SetValue(QStringLiteral("A"), 99);
        target->Update();
        CopyRsRows(*src, target);
        // Three and not four: the target's own row 99 is replaced, not kept beside the copies.
        QCOMPARE(target->RecordCount(), 3);
        QCOMPARE(target->AbsolutePosition(), 1);
        QCOMPARE(target->Value(QStringLiteral("B")).toString(), QStringLiteral("r1"));
        QVERIFY(target->Value(QStringLiteral("JsHistory")).isNull());
        // The copy reads the source to its end and leaves it there, while the target stands on its
        // first row.
        QVERIFY(src->IsEOF());
        // A source with no rows still clears the target, here from three rows to none.
        RecordsetPtr empty = Recordset::CreateDisconnected({QStringLiteral("A")});
        CopyRsRows(*empty, target);
        QCOMPARE(target->RecordCount(), 0);
    }
};

TVRN_TEST_MAIN(TestStartPrep)
#include "tst_startprep.moc"
