#include "docrefusal.h"
#include "data/serverloss.h"
#include "platform/msgbox.h"

void ShowRefusal(const DocRefusal& refusal)
{
    if (!refusal || refusal.kind == DocRefusalKind::Failed || refusal.text.isEmpty()) return;
    // A refusal because a step could not read (a check that could not run, a fault
    // gathered from a read that failed) after the operation told the server lost: the
    // one box has been shown.
    if (ServerLossTold()) return;
    MsgBox(refusal.text, vb::vbOKOnly | refusal.icon, refusal.title);
}

void DocUnknownSaves::Note(double id, const QString& draftNow)
{
    m_ids.push_back(id);
    m_draft = draftNow;
}

void DocUnknownSaves::Forget()
{
    m_ids.clear();
    m_draft.clear();
}

double DocUnknownSaves::TakeStored(const DocKind& kind, const QString& num, const QString& draftNow, const QString& title)
{
    const double id = DocStoredUnder(kind, m_ids, num);
    if (id <= 0) return id;
    QString text = QStringLiteral("单据“") + num.trimmed() +
                   QStringLiteral("”在上次保存时已经保存了（当时与服务器的连接断开，没能确认保存的结果），这次不再重复保存。");
    if (draftNow != m_draft) text += QStringLiteral("上次保存以后在窗口中所做的修改没有保存；如需修改，请在单据列表中打开该单据修改。");
    MsgBox(text, vb::vbOKOnly | vb::vbInformation, title);
    Forget();
    return id;
}
