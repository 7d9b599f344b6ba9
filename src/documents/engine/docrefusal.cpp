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
