#pragma once
// The read-only views of one document, opened from the line menus of the settlement
// forms: after the read right ("Pfxsd_Read" ...) the read form (frmyw_Pfxsd_Read ...)
// opens through OpenForm with the document id, so an open view of the kind shows the
// new document.  Refused, the kind's own message titled "提示信息" and no form.
struct DocKind;
// The same for the documents of any kind with a read form.
void ShowDocRead(const DocKind& kind, double dblId);
void ShowPfxsdRead(double dblId);
void ShowPfthdRead(double dblId);
void ShowCgthdRead(double dblId);
void ShowCgjhdRead(double dblId);
