#pragma once
// The New-document openers: one routine for every document kind, after the kind's
// right "<Kind>_New", opens the kind's New window as a child of the frame (the one
// open instance is brought to the front unchanged).  The Open<Kind>New names are the
// routine bound to one kind.
#include <QString>
#include <QStringList>

// The heading of the refusal; each reason follows on a line of its own after four blanks.
inline const QString kNewRefusalHeading = QStringLiteral("由于以下原因，不能新增");

// The 23 kinds that have a New tool, in the order of the menus' document kinds.
const QStringList& NewDocumentKinds();
// True for one of those kinds (compared without regard to case).
bool IsNewDocumentKind(const QString& strKind);
// "frmyw_<Kind>_New" and "<Kind>_New" of a kind, in the kind's own spelling.
QString NewDocumentForm(const QString& strKind);
QString NewDocumentRight(const QString& strKind);
// The list window and right of the kind's View tool ("frmyw_<Kind>_View", "<Kind>_View");
// the ordinary stock-take has none of its own and uses the stock-take summary's.
QString ViewDocumentForm(const QString& strKind);
QString ViewDocumentRight(const QString& strKind);

// Checks the right and opens the kind's New window; refused: "由于以下原因，不能新增"
// and the reason, titled "提示信息"; a window not in the program yet: the
// not-available message.  A kind that is not one of the 23 does nothing.
void OpenNewDocument(const QString& strKind);

// The routine bound to each kind, Open<Kind>New(), in the order of NewDocumentKinds():
// the kind it opens is its own name's, so that a routine added after the one above
// cannot open that one's kind.
#define TVRN_NEW_DOCUMENT_OPENERS(X)                                                                                \
    X(Cgdd) X(Cgjhd) X(Cgthd) X(Cgjhjsd) X(Cgthjsd) X(Xsbjd) X(Xsdd) X(Pfxsd) X(Pfthd) X(Pfxsjsd) X(Pfthjsd) X(Lsxsd) \
        X(Lsthd) X(Fqpdd) X(Pdhzd) X(Ptpdd) X(Dkd) X(Qtjcd) X(Qtccd) X(Spzzd) X(Spcld) X(Tjd) X(Qtszd)
#define TVRN_DECLARE_NEW_DOCUMENT_OPENER(Kind) void Open##Kind##New();
TVRN_NEW_DOCUMENT_OPENERS(TVRN_DECLARE_NEW_DOCUMENT_OPENER)
#undef TVRN_DECLARE_NEW_DOCUMENT_OPENER
