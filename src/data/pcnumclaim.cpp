/*
 * Finds the numbers whose ids collide with a given one, then asks the server's session list
 * whether an earlier session of another program runs under any of them.
 */
#include "pcnumclaim.h"
#include "dal.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include <QStringList>
#include <QVariantList>

std::vector<long> PcNumsSharingIds(long pcNum)
{
    std::vector<long> out;
    if (pcNum < 1 || pcNum > 999) return out;
    // For 5 the candidates are 0, 0, 50 and 500; the range test drops the zeros, and comparing the
    // ids made from sequence 1 decides the rest.
    for (long m : {pcNum / 100, pcNum / 10, pcNum * 10, pcNum * 100})
        if (m >= 1 && m <= 999 && m != pcNum && GetNewShortId(m, 1) == GetNewShortId(pcNum, 1)) out.push_back(m);
    return out;
}

QString PcNumHeldElsewhere(Connection& c, long pcNum)
{
    std::vector<long> nums = PcNumsSharingIds(pcNum);
    nums.insert(nums.begin(), pcNum);
    QStringList likes;
    QVariantList params;
    for (long n : nums) {
        // The dot before the wildcard keeps number 1 from matching a session of number 12.
        likes << QStringLiteral("application_name like ?");
        params << QStringLiteral("TVRN.") + QString::number(n) + QStringLiteral(".%");
    }
    // Added last, because its placeholder follows those of the `like` terms.
    const QString ownRun = WorkstationSessionName(0).mid(QStringLiteral("TVRN.0.").size());
    params << QStringLiteral("TVRN.%.") + ownRun;
    RecordsetPtr rs = c.OpenRecordset(
        QStringLiteral("select application_name from pg_stat_activity where datname=current_database() and "
                       "pid<>pg_backend_pid() and (") +
            likes.join(QStringLiteral(" or ")) +
            QStringLiteral(") and application_name not like ? and (backend_start is null or (backend_start, pid) < "
                           "(select backend_start, pid from pg_stat_activity where pid=pg_backend_pid())) limit 1"),
        params);
    if (!rs || rs->RecordCount() == 0) return QString();
    rs->MoveFirst();
    return conv::ToText(rs->Fields(0).Value()).section(u'.', 1, 1);
}
