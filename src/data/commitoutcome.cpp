/*
 * Settles what became of a write whose COMMIT got no answer, and keeps the ids of unsettled
 * documents from being handed out again. Watches form a chain through one global pointer; the
 * commit reports to the innermost, and a watch that holds a description at once runs its count and
 * shows the result in a box. A count above 0 means stored, 0 means not stored, and an empty
 * optional means nobody can tell. Reserved ids live apart from this, in a process-wide table of
 * sequences that ReserveId fills and ReleaseId empties.
 */
#include "commitoutcome.h"
#include "dal.h"
#include "errlog.h"
#include "globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "serverloss.h"
#include <QHash>
#include <algorithm>

std::optional<bool> CountShowsStored(Connection& c, const QString& countSql, const QVariantList& params)
{
    // No row is kept apart from a count of 0: it proves nothing, so it must not read as "not
    // stored".
    RecordsetPtr rs = c.OpenRecordset(countSql, params);
    if (!rs || rs->RecordCount() == 0) return std::nullopt;
    rs->MoveFirst();
    return conv::ToLong(rs->Fields(0).Value()) > 0;
}

std::optional<bool> StoredAfterUnknownCommit(int lostSession, const QString& countSql, const QVariantList& params)
{
    if (MainEngine() == DbEngine::PostgreSQL && lostSession > 0) return StoredAfterLostCommit(lostSession, countSql, params);
    try {
        Connection* c = GetMainConn();
        if (!c) return std::nullopt;
        return CountShowsStored(*c, countSql, params);
    } catch (...) {
        CaptureCurrentError();
        WriteLog(QStringLiteral("mdlFunction"), QStringLiteral("ErrHandle"),
                 ErrMessageText(Err().Number, Err().Description, QStringLiteral("mdlDAL"), QStringLiteral("StoredAfterUnknownCommit"),
                                QStringLiteral("strSQL"), countSql));
        // Cleared only after the log text has been built from it.
        Err().Clear();
        return std::nullopt;
    }
}

QString WriteOutcomeText(const WriteLookUp& write, std::optional<bool> stored)
{
    const QString lost = write.done + QStringLiteral("时与服务器“") + pstrServer + QStringLiteral("”的连接断开了。");
    if (stored && *stored)
        return lost + QStringLiteral("重新连接后查明") + write.what + QStringLiteral("已经") + write.done + QStringLiteral("，不必重新") +
               write.done + u'。';
    // Reached only with a false answer; an empty optional falls through to the last text.
    if (stored)
        return lost + QStringLiteral("重新连接后查明") + write.what + QStringLiteral("没有") + write.done +
               QStringLiteral("，没有保存任何数据。请检查网络和服务器，然后重新") + write.done + u'。';
    return write.done + QStringLiteral("时与服务器“") + pstrServer + QStringLiteral("”的连接断开了，无法确定") + write.what +
           QStringLiteral("是否已经") + write.done + QStringLiteral("。请在") + write.whereToLook + QStringLiteral("中查看") + write.what +
           QStringLiteral("，然后再决定是否重新") + write.done + u'。';
}

namespace {
CommitOutcomeWatch* g_commitWatch = nullptr;

// The look-up of a described write, and its one box.
void tellWriteOutcome(const std::function<WriteLookUp()>& describe, int lostSession)
{
    // If describe throws, countSql stays empty, so the look-up is skipped and the outcome is told
    // as unknown.
    WriteLookUp write;
    try {
        write = describe();
    } catch (...) {
        Err().Clear();
    }
    const std::optional<bool> stored =
        write.countSql.isEmpty() ? std::nullopt : StoredAfterUnknownCommit(lostSession, write.countSql, write.params);
    MsgBox(WriteOutcomeText(write, stored), vb::vbCritical | vb::vbOKOnly, QStringLiteral("提示信息"));
    NoteServerLossTold();
}
} // namespace

CommitOutcomeWatch::CommitOutcomeWatch() : m_outer(g_commitWatch) { g_commitWatch = this; }
CommitOutcomeWatch::CommitOutcomeWatch(std::function<WriteLookUp()> describe)
    : m_outer(g_commitWatch), m_describe(std::move(describe))
{
    g_commitWatch = this;
}
// Watches must end in reverse order of their making, as locals do, or the pointer would name a
// dead one.
CommitOutcomeWatch::~CommitOutcomeWatch() { g_commitWatch = m_outer; }
bool CommitWatched() { return g_commitWatch != nullptr; }
void NoteUnknownCommit(int lostSession)
{
    // Only the innermost watch is marked; an outer one still answers false from Unknown().
    if (!g_commitWatch) return;
    g_commitWatch->m_unknown = true;
    g_commitWatch->m_lostSession = lostSession;
    if (g_commitWatch->m_describe) tellWriteOutcome(g_commitWatch->m_describe, lostSession);
}

namespace {
// (main database, workstation, table in capitals) -> the sequences kept, one entry per
// reservation.
QHash<QString, QList<double>>& reserved()
{
    static QHash<QString, QList<double>> kept;
    return kept;
}
QString reservedKey(long pcNum, const QString& table)
{
    const QString database = plngArchitecture == 1 ? pstrServer + u'/' + pstrSqlDbName : pstrMainMdbFilePath;
    return database + u'|' + QString::number(pcNum) + u'/' + table.toUpper();
}

// The sequence folded into `id` by GetNewShortId / GetNewLongId for workstation
// `pcNum`: a long id has 13 digits, a short one at most 10.
double geneOf(long pcNum, double id)
{
    // For workstation 12, short id 120000345 less 12 * 1e7 gives 345, and long id 1200000000345
    // less 12 * 1e11 gives 345 too. A number outside 1 to 999 gives 0.
    const bool longId = id >= 1e12;
    double factor = 0;
    if (pcNum >= 1 && pcNum <= 9) factor = longId ? 1e12 : 1e8;
    else if (pcNum >= 10 && pcNum <= 99) factor = longId ? 1e11 : 1e7;
    else if (pcNum >= 100 && pcNum <= 999) factor = longId ? 1e10 : 1e6;
    return factor > 0 ? id - double(pcNum) * factor : 0;
}
} // namespace

void ReserveId(const QString& table, double id)
{
    const double gene = geneOf(plngPcNum, id);
    // A sequence below 1 is not kept, since 0 stands for none.
    if (gene >= 1) reserved()[reservedKey(plngPcNum, table)].append(gene);
}

void ReleaseId(const QString& table, double id)
{
    const QString key = reservedKey(plngPcNum, table);
    auto it = reserved().find(key);
    if (it == reserved().end()) return;
    // Takes out one entry, so an id reserved twice needs two releases. Workstation and database
    // must be those of the reservation, or the key differs.
    it->removeOne(geneOf(plngPcNum, id));
    if (it->isEmpty()) reserved().erase(it);
}

double ReservedIdGene(long pcNum, const QString& table)
{
    const QList<double> kept = reserved().value(reservedKey(pcNum, table));
    // With 345 and 350 kept this gives 350, and 345 once 350 is released.
    return kept.isEmpty() ? 0.0 : *std::max_element(kept.cbegin(), kept.cend());
}
