#include "openers.h"
#include "forms/notavailable.h"
#include "forms/openform.h"
#include "platform/msgbox.h"
#include "records/dockinds.h"
#include "rules/permissions.h"

namespace {
// The ordinary stock-take has no row among the stored document kinds: a small shop's
// stock-take is the summary wizard without zones, so its tools open the summary's New
// window and list under the summary's rights.
const QString kOpenersPtpdd = QStringLiteral("Ptpdd");

QString openersCanonical(const QString& kind)
{
    for (const QString& k : NewDocumentKinds())
        if (k.compare(kind, Qt::CaseInsensitive) == 0) return k;
    return {};
}
} // namespace

const QStringList& NewDocumentKinds()
{
    // Every stored kind, and the ordinary stock-take beside the summary it is made as.
    static const QStringList kinds = [] {
        QStringList out;
        for (const DocKind& k : DocKinds()) {
            out << k.Code();
            if (out.last() == QLatin1String("Pdhzd")) out << kOpenersPtpdd;
        }
        return out;
    }();
    return kinds;
}

bool IsNewDocumentKind(const QString& strKind) { return !openersCanonical(strKind).isEmpty(); }

QString NewDocumentForm(const QString& strKind)
{
    QString k = openersCanonical(strKind);
    if (k.isEmpty()) return {};
    if (k == kOpenersPtpdd) k = QStringLiteral("Pdhzd");
    if (const DocKind* d = FindDocKind(k)) return QString::fromLatin1(d->formNew);
    return QStringLiteral("frmyw_") + k + QStringLiteral("_New");
}

QString NewDocumentRight(const QString& strKind)
{
    QString k = openersCanonical(strKind);
    if (k == kOpenersPtpdd) k = QStringLiteral("Pdhzd");
    return k.isEmpty() ? QString() : k + QStringLiteral("_New");
}

QString ViewDocumentForm(const QString& strKind)
{
    QString k = openersCanonical(strKind);
    if (k == kOpenersPtpdd) k = QStringLiteral("Pdhzd");
    const DocKind* d = k.isEmpty() ? nullptr : FindDocKind(k);
    return d ? QString::fromLatin1(d->formView) : QString();
}

QString ViewDocumentRight(const QString& strKind)
{
    QString k = openersCanonical(strKind);
    if (k == kOpenersPtpdd) k = QStringLiteral("Pdhzd");
    return k.isEmpty() ? QString() : k + QStringLiteral("_View");
}

void OpenNewDocument(const QString& strKind)
{
    const QString kind = openersCanonical(strKind);
    if (kind.isEmpty()) return;
    QString strMsg = kNewRefusalHeading;
    bool blnAllowed = true;
    if (!CanUseFunction(NewDocumentRight(kind))) {
        strMsg += QStringLiteral("\r\n    ") + kNoRightMessage;
        blnAllowed = false;
    }
    if (!blnAllowed) {
        MsgBox(strMsg, vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    const QString form = NewDocumentForm(kind);
    if (!FormIsAvailable(form)) return;
    // Nothing is set on the window: an open one comes to the front as it is.
    OpenForm(form);
}

#define TVRN_DEFINE_NEW_DOCUMENT_OPENER(Kind) \
    void Open##Kind##New() { OpenNewDocument(QStringLiteral(#Kind)); }
TVRN_NEW_DOCUMENT_OPENERS(TVRN_DEFINE_NEW_DOCUMENT_OPENER)
#undef TVRN_DEFINE_NEW_DOCUMENT_OPENER
