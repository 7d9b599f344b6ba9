#include "docrefusal.h"
#include "platform/msgbox.h"

void ShowRefusal(const DocRefusal& refusal)
{
    if (!refusal || refusal.kind == DocRefusalKind::Failed || refusal.text.isEmpty()) return;
    MsgBox(refusal.text, vb::vbOKOnly | refusal.icon, refusal.title);
}
