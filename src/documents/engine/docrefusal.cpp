#include "docrefusal.h"
#include "data/commitoutcome.h"
#include "records/dockinds.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "forms/framehost.h"
#include "platform/msgbox.h"

void ShowRefusal(const DocRefusal& refusal)
{
    if (!refusal || refusal.kind == DocRefusalKind::Failed || refusal.text.isEmpty()) return;
    // A refusal because a step could not read (a check that could not run, a fault
    // gathered from a read that failed) after the operation told the server lost: the
    // one box has been shown.
    if (ServerLossTold()) return;
    // The save has taken the new opening date: the status bar says it before the box.
    if (refusal.kind == DocRefusalKind::OpeningMoved) ShowOpeningDateOnFrame();
    MsgBox(refusal.text, vb::vbOKOnly | refusal.icon, refusal.title);
}

void DocUnknownSaves::Note(const DocKind& kind, const DocSaveOutcome& out, const QString& draftNow, qint64 loadedVersion)
{
    m_table = kind.HeadTable();
    m_saves.push_back({out.id, out.lostSession, loadedVersion});
    if (loadedVersion < 0) ReserveId(m_table, out.id);
    m_draft = draftNow;
}

void DocUnknownSaves::Forget() { clear(false); }

void DocUnknownSaves::clear(bool known)
{
    for (const DocUnknownSave& s : m_saves)
        if (known && s.loadedVersion < 0) ReleaseId(m_table, s.id);
    m_saves.clear();
    m_draft.clear();
}

double DocUnknownSaves::TakeStored(const DocKind& kind, const QString& draftNow, const QString& title)
{
    MainDbOperation operation;  // a server out of reach is told once
    return take(DocStoredAfterUnknown(kind, m_saves), false, draftNow, title);
}

double DocUnknownSaves::TakeStoredEdit(const DocKind& kind, const QString& draftNow, const QString& title)
{
    MainDbOperation operation;
    if (m_saves.empty()) return 0;
    return take(DocEditStoredAfterUnknown(kind, m_saves.back()), true, draftNow, title);
}

double DocUnknownSaves::take(const DocStoredLookUp& found, bool edit, const QString& draftNow, const QString& title)
{
    switch (found.found) {
    case DocStoredLookUp::NotStored:
        clear(true);
        return 0;
    case DocStoredLookUp::Unknown:
        if (!ServerLossTold())
            MsgBox(QStringLiteral("上次保存时与服务器“") + pstrServer +
                       QStringLiteral("”的连接断开了，现在仍然无法查明那次保存是否已经完成，所以这次没有保存（单据仍在窗口中）。"
                                      "请检查网络和服务器，然后重新保存：那时会先查明上次的结果，不会保存两次。"),
                   vb::vbOKOnly | vb::vbCritical, title);
        return -1;
    case DocStoredLookUp::Stored: break;
    }
    QString text = QStringLiteral("单据“") + found.num + (edit ? QStringLiteral("”的修改在上次保存时已经保存了") : QStringLiteral("”在上次保存时已经保存了")) +
                   QStringLiteral("（当时与服务器的连接断开，没能确认保存的结果），这次不再重复保存。");
    if (draftNow != m_draft)
        text += edit ? QStringLiteral("上次保存以后在窗口中所做的修改没有保存；如需修改，请关闭后重新打开该单据修改。")
                     : QStringLiteral("上次保存以后在窗口中所做的修改没有保存；如需修改，请在单据列表中打开该单据修改。");
    MsgBox(text, vb::vbOKOnly | vb::vbInformation, title);
    clear(true);
    return found.id;
}
