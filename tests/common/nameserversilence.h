#pragma once
// The one check of a name server that never answers, wherever the look-up is made (the
// system's resolver in a network of the test's own, or the look-up handed to the
// program by the test): under the attempt's short deadline the login, a save and the
// settings' test each end in time with the one box that says so.
#include "toldwithin.h"
#include "admin/frmsys_NetDbSetting.h"
#include "data/dal.h"
#include "data/serverloss.h"

namespace testsupport {

inline void CheckNameServerSilenceTold(const QString& server)
{
    ::SetConnectDeadlineForTests(300);
    const QString words = QStringLiteral("没能查到服务器“%1”的地址：网络上的名称服务器（DNS）没有应答。"
                                         "请检查本机的网络是否通畅；服务器名称也可以改填服务器的IP地址。")
                              .arg(server);
    const auto within = [&](const char* how, const std::function<void()>& run) { CheckToldWithinDeadline(how, words, run); };
    within("the login", [] { QVERIFY(!Connect2MainSqldb(true)); });
    within("a save", [] {
        MainDbOperation save;
        QVERIFY(!GetRecordSetFromMainDB("select 1"));
    });
    within("the settings' test", [] {
        const long code = TestConnect2MainDB(pstrServer, pstrSaPwd, pstrSqlDbName, penmSqlLoginMode);
        QCOMPARE(code, kConnectServerNotFound);
        ShowConnectTestMessage(code, pstrServer, pstrSqlDbName);
    });
}

} // namespace testsupport
