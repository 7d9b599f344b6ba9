#include "readopeners.h"
#include "forms/openform.h"
#include "records/dockinds.h"
#include "rules/permissions.h"

// The kind's row names the right ("<Kind>_Read"), the read form and the bill name of
// the refusal, so the openers cannot drift apart from the document kinds.
void ShowDocRead(const DocKind& kind, double dblId)
{
    const QString refusal = QStringLiteral("你没有回顾") + kind.CnName() + QStringLiteral("的权限；");
    if (!CanUseFunctionOrTell(kind.Code() + QStringLiteral("_Read"), refusal)) return;
    OpenForm(QString::fromLatin1(kind.formRead), dblId);
}

namespace {
void showRead(const char* code, double id)
{
    if (const DocKind* kind = FindDocKind(QString::fromLatin1(code))) ShowDocRead(*kind, id);
}
} // namespace

void ShowPfxsdRead(double dblId) { showRead("Pfxsd", dblId); }
void ShowPfthdRead(double dblId) { showRead("Pfthd", dblId); }
void ShowCgthdRead(double dblId) { showRead("Cgthd", dblId); }
void ShowCgjhdRead(double dblId) { showRead("Cgjhd", dblId); }
