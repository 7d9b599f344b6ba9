// The bulk SMS sender driven offscreen against the simulated modem on a
// pseudo-terminal: a run with its states, counters and log; the checks before a run;
// the duplicate test; re-send, removal, stop and a close during a run; the queue
// surviving a crash, also a real SIGKILL of a sending process.
#include "fakemodem.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/bands.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "sms/frmtol_TC35SendSM.h"
#include "sms/smsqueue.h"
#include "testsupport.h"
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>

namespace {
// The program folder with its configuration store, the port and the centre saved.
struct SenderFixture {
    testsupport::ProgramFolder pf;
    PtyPair pty;
    std::unique_ptr<FakeModem> modem;
    SenderFixture()
    {
        testsupport::CreateCfgStore();
        if (!pty.Open()) QTest::qFail("no pseudo-terminal", __FILE__, __LINE__);
        modem = std::make_unique<FakeModem>(pty.master);
        SaveCfgParaValue(QStringLiteral("SmComPortDevice"), pty.slavePath);
        SaveCfgParaValue(QStringLiteral("SmCenterNo"), QStringLiteral("13800000000"));
    }
};

// A clock that moves 100 ms on every look, so the modem's time limits pass at once.
void fastClock(frmtol_TC35SendSM& f)
{
    auto ms = std::make_shared<qint64>(0);
    f.mobjTC35->SetClock({[ms] { return *ms += 100; }, [] { return QTime::currentTime(); }});
}

QStringList logLines(const frmtol_TC35SendSM& f)
{
    QStringList out;
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\]"));
    for (int i = 0; i < f.lstLog->count(); ++i) {
        QString t = f.lstLog->item(i)->text();
        if (!stamp.match(t).hasMatch()) return {QStringLiteral("no time stamp: ") + t};
        out << t.mid(10);
    }
    return out;
}

QStringList column(const frmtol_TC35SendSM& f, const char* key)
{
    QStringList out;
    const int c = f.grdMobile->ColIndex(QLatin1String(key));
    for (int r = f.grdMobile->FixedRows(); r < f.grdMobile->Rows(); ++r) out << f.grdMobile->TextMatrix(r, c);
    return out;
}

QString counters(const frmtol_TC35SendSM& f)
{
    return f.txtJls->Text() + u'/' + f.txtSendSuccessCount->Text() + u'/' + f.txtSendFaildCount->Text() + u'/' +
           f.txtNotSendCount->Text();
}

QStringList queueStates()
{
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select MobileState from TMobileWillSendSm order by ID"));
    for (rs->MoveFirst(); rs && !rs->IsEOF(); rs->MoveNext()) out << rs->Fields(0).Value().toString();
    return out;
}

void renderPng(QWidget& w, const QString& name)
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    w.show();
    QCoreApplication::processEvents();
    QVERIFY(w.grab().toImage().save(d + name));
}

const QString kMobileText = QStringLiteral("接收短信的手机/市话通(当前为手机)号码[1391234567]必须由11位数字组成.");
} // namespace

class TestSendSm : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void threeRecipientRun()
    {
        SenderFixture fx;
        frmtol_TC35SendSM f;
        QCOMPARE(f.windowTitle(), QStringLiteral("批量发送短信"));
        QCOMPARE(f.cboComPort->currentText(), fx.pty.slavePath);
        QCOMPARE(f.txtCenterNo->Text(), QStringLiteral("13800000000"));
        QVERIFY(!f.btnStop->isEnabled());
        f.txtMsg->SetText(QStringLiteral("你好"));
        QCOMPARE(f.lblMsgLen->text(), QStringLiteral("2"));
        f.AddNewRowToGridMobile(QStringLiteral("13912345678"), QStringLiteral("甲商行"), QStringLiteral("TKh"), 7);
        f.AddNewRowToGridMobile(QStringLiteral("1391234567"), QStringLiteral("乙公司"), QStringLiteral("TGys"), 3);
        f.AddNewRowToGridMobile(QStringLiteral(" 15912345678 "), QStringLiteral("王五"), QStringLiteral("TYwy"), 1);
        QCOMPARE(counters(f), QStringLiteral("3/0/0/3"));
        QCOMPARE(column(f, "MobileFrom"), (QStringList{"客户", "供应商", "业务员"}));
        QCOMPARE(queueStates(), (QStringList{"1", "1", "1"}));
        bool lockedDuringRun = false;
        connect(fx.modem.get(), &FakeModem::MessageReceived, this, [&] {
            lockedDuringRun = !f.fraMobile->isEnabled() && !f.fraMsg->isEnabled() && !f.fraSetting->isEnabled() &&
                              !f.btnSend->isEnabled() && !f.btnExit->isEnabled() && f.btnStop->isEnabled() &&
                              frmtol_TC35SendSM::RunInProgress();
        });
        f.btnSend->click();
        QVERIFY(lockedDuringRun);
        QVERIFY(!frmtol_TC35SendSM::RunInProgress());
        QCOMPARE(column(f, "SendState"), (QStringList{"2", "3", "2"}));
        QCOMPARE(column(f, "SendStateCaption"), (QStringList{"发送成功", "发送失败", "发送成功"}));
        QCOMPARE(counters(f), QStringLiteral("3/2/1/0"));
        QCOMPARE(logLines(f), (QStringList{QStringLiteral("开始初始化端口[") + fx.pty.slavePath + QStringLiteral("]..."),
                                           "初始化成功,准备发送...", "发送到[13912345678]成功。",
                                           QStringLiteral("发给[1391234567]失败，错误 = ") + kMobileText,
                                           "发送到[15912345678]成功。", "发送完毕！", "关闭通讯端口。"}));
        QCOMPARE(f.lstLog->toolTip(), f.lstLog->item(f.lstLog->count() - 1)->text());
        QCOMPARE(queueStates(), (QStringList{"2", "3", "2"}));
        QCOMPARE(fx.modem->MessagesReceived(), 2);
        QVERIFY(!f.MSComm.PortOpen());
        QVERIFY(f.btnSend->isEnabled() && f.btnExit->isEnabled() && !f.btnStop->isEnabled());
        // The number cell of a sent or failed row takes its state cell's colour.
        const int n = f.grdMobile->ColIndex("MobileNum"), s = f.grdMobile->ColIndex("SendStateCaption");
        QCOMPARE(f.grdMobile->CellBackColor(1, n), f.grdMobile->CellBackColor(1, s));
        renderPng(f, QStringLiteral("frmtol_TC35SendSM.png"));
        // Every log line shows whole, the long failure with the modem's answer too.
        for (int i = 0; i < f.lstLog->count(); ++i) {
            const QString cut = testsupport::CellTextCut(*f.lstLog, f.lstLog->model()->index(i, 0));
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }

        // A run sends only waiting rows: "重新发送" puts the failed row back, once mended.
        f.grdMobile->SetRow(2);
        f.PrepareMobileMenu();
        QVERIFY(f.abrPopMenu->Bands("popMobile")->Tools("tolMobileReSend")->isEnabled());
        f.grdMobile->SetTextMatrix(2, n, QStringLiteral("13912345670"));
        f.ExecPopTool(QStringLiteral("TOLMOBILERESEND"));
        QCOMPARE(column(f, "SendState"), (QStringList{"2", "1", "2"}));
        QCOMPARE(counters(f), QStringLiteral("3/2/0/1"));
        QCOMPARE(f.grdMobile->CellBackColor(2, n), QColor(0xFFFFFF));
        f.PrepareMobileMenu();
        QVERIFY(!f.abrPopMenu->Bands("popMobile")->Tools("tolMobileReSend")->isEnabled());
        f.ExecPopTool(QStringLiteral("tolMobileReSend"));  // on a waiting row: nothing
        QCOMPARE(column(f, "SendState"), (QStringList{"2", "1", "2"}));
        f.btnSend->click();
        QCOMPARE(column(f, "SendState"), (QStringList{"2", "2", "2"}));
        QCOMPARE(fx.modem->MessagesReceived(), 3);
        QVERIFY(fx.modem->Commands().last().contains(QStringLiteral("683119325476F0")));

        // Removal of every row leaves the counters at 0 and the queue empty.
        for (int r = 1; r < f.grdMobile->Rows(); ++r) f.grdMobile->SetIsSelected(r, true);
        f.btnRemoveMobile->click();
        QCOMPARE(f.grdMobile->Rows(), f.grdMobile->FixedRows());
        QCOMPARE(counters(f), QStringLiteral("0/0/0/0"));
        QVERIFY(queueStates().isEmpty());
        f.PrepareMobileMenu();
        QVERIFY(!f.abrPopMenu->Bands("popMobile")->Tools("tolMobileReSend")->isEnabled());
    }

    void checks_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("centre") << 1 << "短信中心号码不能为空值！" << "txtCenterNo";
        QTest::newRow("port") << 2 << "请指定电脑通讯端口！" << "cboComPort";
        QTest::newRow("empty text") << 3 << "发送的短信内容不能为空值！" << "txtMsg";
        QTest::newRow("long text") << 4 << "发送的短信内容超长！" << "txtMsg";
        QTest::newRow("empty number") << 5 << "准备发送短信的手机号码不能为空值！" << "grdMobile";
        QTest::newRow("no waiting row") << 6 << "至少要指定一个需要发送短信的手机号码！" << "grdMobile";
    }
    void checks()
    {
        QFETCH(int, fault);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        SenderFixture fx;
        frmtol_TC35SendSM f;
        f.show();
        f.txtMsg->SetText(QStringLiteral("到货通知"));
        f.AddNewRowToGridMobile(QStringLiteral("13912345678"), QStringLiteral("甲"), QStringLiteral("TKh"), 1);
        switch (fault) {
        case 1: f.txtCenterNo->SetText(QString()); break;
        case 2: f.cboComPort->setEditText(QStringLiteral("  ")); break;
        case 3: f.txtMsg->SetText(QStringLiteral("   ")); break;
        case 4: f.txtMsg->SetText(QString(68, u'货') + QStringLiteral("  !")); break;  // 71 as typed
        case 5:
            f.AddNewRowToGridMobile(QStringLiteral("  "), QStringLiteral("[直接输入]"), QStringLiteral("InputByHand"), 0);
            f.grdMobile->SetRow(1);
            break;
        case 6: {
            f.grdMobile->SetRow(1);
            f.grdMobile->SetTextMatrix(1, f.grdMobile->ColIndex("MobileNum"), "13912345678");
            f.btnSend->click();  // sends it: no waiting row is left
            MsgBoxResponder::Clear();
            break;
        }
        }
        const int messages = fx.modem->MessagesReceived();
        f.btnSend->click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, text);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请修正错误"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QVERIFY(f.focusWidget());
        QCOMPARE(f.focusWidget()->objectName(), focus);
        QCOMPARE(fx.modem->MessagesReceived(), messages);
        if (fault == 5) QCOMPARE(f.grdMobile->Row(), 2);
        // The text of 70 characters as typed passes.
        if (fault == 4) {
            MsgBoxResponder::Clear();
            f.txtMsg->SetText(QString(70, u'货'));
            QCOMPARE(f.lblMsgLen->text(), QStringLiteral("70"));
            f.btnSend->click();
            QVERIFY(MsgBoxResponder::Records().empty());
            QCOMPARE(column(f, "SendState"), QStringList{"2"});
            QVERIFY(fx.modem->Commands().contains(QStringLiteral("AT+CMGS=155")));
        }
    }

    void duplicates()
    {
        SenderFixture fx;
        frmtol_TC35SendSM f;
        f.AddNewRowToGridMobile(QStringLiteral("13911111111"), QStringLiteral("甲商行"), QStringLiteral("TKh"), 7);
        f.AddNewRowToGridMobile(QStringLiteral("13922222222"), QStringLiteral("甲商行"), QStringLiteral("tkh"), 7);
        QCOMPARE(column(f, "MobileNum"), QStringList{"13911111111"});
        // The contact of the same id is another source; the same number does not count.
        f.AddNewRowToGridMobile(QStringLiteral("13911111111"), QStringLiteral("[甲商行].王五"), QStringLiteral("TKhlxr"), 7);
        f.AddNewRowToGridMobile(QString(), QStringLiteral("[直接输入]"), QStringLiteral("InputByHand"), 0);
        f.AddNewRowToGridMobile(QString(), QStringLiteral("[直接输入]"), QStringLiteral("InputByHand"), 0);
        f.AddNewRowToGridMobile(QStringLiteral("1"), QStringLiteral("某"), QStringLiteral("TOther"), 2);
        QCOMPARE(column(f, "MobileOwner"), (QStringList{"甲商行", "[甲商行].王五", "[直接输入]", "[直接输入]", "某"}));
        QCOMPARE(column(f, "MobileFrom"), (QStringList{"客户", "客户.其他联系人", "[直接输入]", "[直接输入]", "未知"}));
        QCOMPARE(column(f, "MobileFromTable"), (QStringList{"TKh", "TKhlxr", "InputByHand", "InputByHand", "TOther"}));
        QCOMPARE(column(f, "MobileFromTableId"), (QStringList{"7", "7", "0", "0", "2"}));
        QCOMPARE(f.grdMobile->Row(), 5);  // the new row is current
        QCOMPARE(counters(f), QStringLiteral("5/0/0/5"));
        // Many at once: one queue write, duplicates among them and against the list dropped.
        f.AddNewRowsToGridMobile({{"13933333333", "乙", "TGys", 3}, {"13933333333", "乙", "TGys", 3}, {"x", "甲商行", "TKh", 7},
                                  {"13944444444", "丙", "TGysLxr", 3}});
        QCOMPARE(column(f, "MobileOwner").mid(5), (QStringList{"乙", "丙"}));
        QCOMPARE(queueStates().size(), 7);
        // After a removal the removed source may come again.
        for (int r = 1; r < f.grdMobile->Rows(); ++r) f.grdMobile->SetIsSelected(r, r == 1);
        f.btnRemoveMobile->click();
        f.AddNewRowToGridMobile(QStringLiteral("13911111111"), QStringLiteral("甲商行"), QStringLiteral("TKh"), 7);
        QCOMPARE(column(f, "MobileOwner").last(), QStringLiteral("甲商行"));
        // A long list goes to the queue in several statements: every row still names its
        // own queue row.
        std::vector<SmsRecipient> many;
        for (int i = 0; i < 150; ++i)
            many.push_back({QStringLiteral("137%1").arg(i, 8, 10, QChar('0')), QStringLiteral("客户%1").arg(i),
                            QStringLiteral("TKh"), double(100 + i)});
        f.AddNewRowsToGridMobile(many);
        RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select ID, MobileNo, MobileFromTableId from TMobileWillSendSm"));
        QVERIFY(rs);
        QHash<QString, QString> numberOf;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            numberOf.insert(rs->Fields(0).Str(), rs->Fields(1).Str() + u'/' + rs->Fields(2).Str());
        const QStringList ids = column(f, "ID"), nums = column(f, "MobileNum"), src = column(f, "MobileFromTableId");
        QCOMPARE(ids.size(), numberOf.size());
        for (int i = 0; i < ids.size(); ++i) QCOMPARE(numberOf.value(ids[i]), nums[i] + u'/' + src[i]);
    }

    // "添加" pressed from the keyboard opens its menu under the button, where the clerk
    // looks, wherever the pointer was left; the lit item runs with Return.
    void addMenuUnderItsButton()
    {
        SenderFixture fx;
        frmtol_TC35SendSM f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.btnAddMobile->setFocus();
        QTest::keyClick(f.btnAddMobile, Qt::Key_Space);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->geometry().topLeft(), f.btnAddMobile->mapToGlobal(QPoint(0, f.btnAddMobile->height())));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(column(f, "MobileOwner"), QStringList{"[直接输入]"});
    }

    void typedNumber()
    {
        SenderFixture fx;
        frmtol_TC35SendSM f;
        f.show();
        f.ExecPopTool(QStringLiteral("tolAddMobileInputByHand"));
        QCOMPARE(column(f, "MobileOwner"), QStringList{"[直接输入]"});
        const int n = f.grdMobile->ColIndex("MobileNum");
        auto type = [&](const QString& text) {
            f.grdMobile->Select(1, n);
            if (!f.grdMobile->IsEditing()) f.grdMobile->EditCell();
            auto* ed = qobject_cast<QLineEdit*>(f.grdMobile->indexWidget(f.grdMobile->model()->index(0, n)));
            if (!ed) return false;
            ed->setText(text);
            QTest::keyClick(ed, Qt::Key_Return);
            QCoreApplication::processEvents();
            return true;
        };
        QVERIFY(type(QStringLiteral("1391234567")));
        QCOMPARE(MsgBoxResponder::Last().text, kMobileText);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请修正错误"));
        // The editor comes back through a queued call, not a timer: events alone bring it.
        for (int i = 0; i < 3 && !f.grdMobile->IsEditing(); ++i) QCoreApplication::processEvents();
        QVERIFY(f.grdMobile->IsEditing());  // the editor stays, on the typed text
        auto* ed = qobject_cast<QLineEdit*>(f.grdMobile->indexWidget(f.grdMobile->model()->index(0, n)));
        QVERIFY(ed);
        QCOMPARE(ed->text(), QStringLiteral("1391234567"));
        QVERIFY(f.grdMobile->TextMatrix(1, n).isEmpty());
        QVERIFY(type(QStringLiteral(" 13912345678 ")));
        QVERIFY(!f.grdMobile->IsEditing());
        QCOMPARE(f.grdMobile->TextMatrix(1, n), QStringLiteral("13912345678"));
        RecordsetPtr rs = GetRecordSetFromCfgDB("select MobileNo from TMobileWillSendSm");
        QCOMPARE(rs->Fields(0).Value().toString(), QStringLiteral("13912345678"));
        // Only the number of a waiting row is edited.
        f.txtMsg->SetText(QStringLiteral("hi"));
        f.btnSend->click();
        f.grdMobile->Select(1, n);
        f.grdMobile->EditCell();
        QVERIFY(!f.grdMobile->IsEditing());
    }

    void stopAndCloseDuringRun()
    {
        SenderFixture fx;
        auto f = std::make_unique<frmtol_TC35SendSM>();
        fastClock(*f);
        f->show();
        f->txtMsg->SetText(QStringLiteral("你好"));
        f->AddNewRowsToGridMobile({{"13911111111", "甲", "TKh", 1}, {"13922222222", "乙", "TKh", 2}});
        fx.modem->HoldBackMessage(1);  // the first answer never comes: the 10 s limit, on the fast clock
        bool closeRefused = false, escRefused = false, addRefused = false;
        connect(fx.modem.get(), &FakeModem::MessageReceived, this, [&] {
            f->close();
            closeRefused = f->isVisible();
            f->reject();
            escRefused = f->isVisible();
            f->AddNewRowToGridMobile("13933333333", "丙", "TKh", 3);
            addRefused = f->grdMobile->Rows() == 3;
            f->btnStop->click();
        });
        f->btnSend->click();
        QVERIFY(closeRefused && escRefused && addRefused);
        QCOMPARE(column(*f, "SendState"), (QStringList{"3", "1"}));
        QStringList log = logLines(*f);
        QCOMPARE(log.mid(2), (QStringList{"发给[13911111111]失败，错误 = 发送超时", "发送被用户中断！", "关闭通讯端口。"}));
        QCOMPARE(queueStates(), (QStringList{"3", "1"}));  // the close did not empty the queue
        QVERIFY(f->isVisible());
        // After the run the window closes normally, which empties the queue.
        f->btnExit->click();
        QVERIFY(!f->isVisible());
        QVERIFY(queueStates().isEmpty());
    }

    void portFailures()
    {
        SenderFixture fx;
        {
            frmtol_TC35SendSM f;
            f.txtMsg->SetText(QStringLiteral("你好"));
            f.txtCenterNo->SetText(QStringLiteral("0"));
            f.AddNewRowToGridMobile("13911111111", "甲", "TKh", 1);
            f.btnSend->click();
            QCOMPARE(logLines(f).mid(1),
                     (QStringList{QStringLiteral("通讯端口[") + fx.pty.slavePath +
                                      QStringLiteral("]初始化失败,错误信息为[发送短信服务中心号码长度必须大于或等于7。]"),
                                  "关闭通讯端口。"}));
            QCOMPARE(column(f, "SendState"), QStringList{"1"});
        }
        {
            // The far end hangs up while the modem waits: the run ends through its error
            // path, the row is marked failed (the text may be out), the port closed.
            frmtol_TC35SendSM f;
            f.txtMsg->SetText(QStringLiteral("你好"));
            connect(fx.modem.get(), &FakeModem::MessageReceived, this, [&] { fx.pty.CloseMaster(); });
            fx.modem->HoldBackMessage(1);
            f.btnSend->click();
            const QStringList log = logLines(f);
            QVERIFY2(log.size() == 4, qPrintable(log.join('|')));
            QCOMPARE(log[2], QStringLiteral("发送意外出错，错误信息 = 调制解调器的连接已断开"));
            QCOMPARE(log.last(), QStringLiteral("关闭通讯端口。"));
            QCOMPARE(column(f, "SendState"), QStringList{"3"});
            QCOMPARE(queueStates(), QStringList{"3"});
            QVERIFY(!f.MSComm.PortOpen());
            QVERIFY(f.btnSend->isEnabled());
        }
    }

    void queueSurvivesCrash()
    {
        SenderFixture fx;
        {
            auto f = std::make_unique<frmtol_TC35SendSM>();
            f->AddNewRowsToGridMobile({{"13911111111", "甲", "TKh", 1}, {"13922222222", "乙", "TGys", 2}});
            // Destroyed without a normal close: the program has died.
        }
        // Rows written from outside: state 0 and a row cut off mid-send.
        QVERIFY(ExecSql4CfgDB("insert into TMobileWillSendSm (MobileFrom, MobileFromTable, MobileFromTableId, MobileNo, "
                              "MobileOwner, MobileState) values ('客户', 'TKh', 5, '13955555555', '戊', 0)"));
        QVERIFY(ExecSql4CfgDB("insert into TMobileWillSendSm (MobileFrom, MobileFromTable, MobileFromTableId, MobileNo, "
                              "MobileOwner, MobileState) values ('客户', 'TKh', 6, '13966666666', '己', 4)"));
        frmtol_TC35SendSM f;
        QCOMPARE(column(f, "MobileNum"), (QStringList{"13911111111", "13922222222", "13955555555", "13966666666"}));
        QCOMPARE(column(f, "SendState"), (QStringList{"1", "1", "1", "3"}));
        QCOMPARE(column(f, "SendStateCaption"), (QStringList{"等待发送", "等待发送", "等待发送", "发送失败"}));
        QCOMPARE(queueStates(), (QStringList{"1", "1", "1", "3"}));
        QCOMPARE(counters(f), QStringLiteral("4/0/1/3"));
        // The duplicate test knows the loaded rows.
        f.AddNewRowToGridMobile("x", "甲", "TKh", 1);
        QCOMPARE(f.grdMobile->Rows(), 5);
    }

    // A sending process killed while the modem holds back the second answer: the rows
    // read sent, failed (in flight) and waiting, and none is lost.
    void killedMidSend()
    {
        SenderFixture fx;
        QVERIFY(smsqueue::EnsureTable());
        std::vector<smsqueue::Row> rows(3);
        const char* numbers[] = {"13911111111", "13922222222", "13933333333"};
        for (int i = 0; i < 3; ++i) {
            rows[size_t(i)].mobileNo = QLatin1String(numbers[i]);
            rows[size_t(i)].mobileOwner = QStringLiteral("客户%1").arg(i + 1);
            rows[size_t(i)].mobileFromTable = QStringLiteral("TKh");
            rows[size_t(i)].mobileFromTableId = i + 1;
        }
        QVERIFY(smsqueue::Add(rows));
        fx.modem->HoldBackMessage(2);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TVRN_SMS_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("TVRN_HOME"), fx.pf.Path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted(-1));
        // No time limit of our own: a child that stops early ends the wait, and ctest's
        // limit on the program is the guard against a hang.
        while (fx.modem->MessagesReceived() < 2 && child.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCOMPARE(fx.modem->MessagesReceived(), 2);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(-1));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        frmtol_TC35SendSM f;
        QCOMPARE(column(f, "MobileNum"), (QStringList{"13911111111", "13922222222", "13933333333"}));
        QCOMPARE(column(f, "SendState"), (QStringList{"2", "3", "1"}));
    }
};

// The child of killedMidSend: it sends the queue of the program folder it is given.
int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitGlobals(qEnvironmentVariable("TVRN_HOME"));
    MsgBoxResponder::Activate();
    frmtol_TC35SendSM f;
    f.txtMsg->SetText(QStringLiteral("你好"));
    f.btnSend_Click();
    return 0;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("TVRN_SMS_CHILD")) return runChild(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSendSm tc;
    return testsupport::RunTests(&tc, argc, argv);
}
#include "tst_sendsm.moc"
