/*
 * Turns the selected node of the report tree into an open report form or a sample display.
 * GetRptNodeInfo splits a node's key and tag into form name and context name; OpenSelectedRpt uses
 * them to open the form, and GetRptSampleFiles to find the picture and note that ShowRptDemo
 * shows.
 */
#include "reportopener.h"
#include "favourites.h"
#include "forms/openform.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "records/progfolder.h"
#include "forms/rptform.h"
#include "rules/permissions.h"
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTextBrowser>
#include <QTextDocument>

namespace {
// A directory with that name does not count as a file.
bool rptSampleFileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }
} // namespace

RptNodeInfo GetRptNodeInfo(const TreeNode& node)
{
    RptNodeInfo info;
    const QString tag = node.Tag();
    if (!tag.startsWith(QStringLiteral("Rpt"), Qt::CaseInsensitive)) return info;
    info.report = true;
    info.rptKey = node.Key();
    // A favourite's key is the report's key behind this prefix, so without it both kinds of node
    // give the same result.
    if (info.rptKey.startsWith(kMyRptPrefix, Qt::CaseInsensitive)) info.rptKey = info.rptKey.mid(kMyRptPrefix.size());
    // The tag is "Rpt_" + the context name; the key ends in "-" + the same name.
    const int tail = int(tag.size()) - 3;
    // With the context "enmTjZdxx_Null" the tag has 18 characters, so 15 are cut: the hyphen and
    // the 14 of the name. A key shorter than that gives an empty form name.
    info.formName = info.rptKey.left(std::max(0, int(info.rptKey.size()) - tail));
    info.contextName = tag.mid(4);
    return info;
}

QString RptContextStem(const QString& strContextName)
{
    // Value 0 stands for no chosen master, as with "enmTjZdxx_Null".
    if (TjZdxxValueOfContext(strContextName) == 0) return QString();
    return strContextName.mid(QStringLiteral("enmTjZdxx_").size());
}

QString RptSampleName(const QString& strFormName, const QString& strContextName)
{
    const QString stem = RptContextStem(strContextName);
    if (stem.isEmpty()) return strFormName;
    QString name = strFormName;
    // Replaces every "Zdxx" in the copy; a form name without it comes back unchanged.
    return name.replace(QStringLiteral("Zdxx"), stem, Qt::CaseSensitive);
}

RptSampleFiles GetRptSampleFiles(const TreeNode& node)
{
    RptSampleFiles f;
    const QString tag = node.Tag();
    if (tag.startsWith(QStringLiteral("Knd"), Qt::CaseInsensitive)) {
        f.picture = pstrAppPath + kRptStatNullFolder + QStringLiteral("Null.bmp");
        f.note = pstrAppPath + kRptStatNullFolder + QStringLiteral("Null.html");
        return f;
    }
    const RptNodeInfo info = GetRptNodeInfo(node);
    // Neither folder nor report: both paths stay empty, and ShowRptDemo clears its two views.
    if (!info.report) return f;
    const QString name = RptSampleName(info.formName, info.contextName);
    const QString folder = pstrAppPath + QStringLiteral("Rpt/") + name + u'/' + name;
    f.picture = folder + QStringLiteral("_Demo.bmp");
    f.note = folder + QStringLiteral("_Note.html");
    // Picture and note fall back separately, so a report with only one of them still shows that
    // one.
    if (!rptSampleFileExists(f.picture)) f.picture = pstrAppPath + kRptStatNullFolder + QStringLiteral("NoDemo.bmp");
    if (!rptSampleFileExists(f.note)) f.note = pstrAppPath + kRptStatNullFolder + QStringLiteral("NoDemo.html");
    return f;
}

void OpenSelectedRpt(TreeView& tvwList)
{
    if (!CanUseFunctionOrTell(QStringLiteral("Tjfx"))) return;
    const TreeNode* node = tvwList.SelectedItem();
    // No selection is treated like a folder: the empty info is not a report, and the user is asked
    // to select one.
    const RptNodeInfo info = node ? GetRptNodeInfo(*node) : RptNodeInfo();
    if (!info.report) {
        MsgBox(kSelectRptFirst, vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    if (!formregistry::IsRegistered(info.formName)) {
        MsgBox(kRptNotAvailable, vb::vbInformation, QStringLiteral("提示信息"));
        return;
    }
    const long context = TjZdxxValueOfContext(info.contextName);
    OpenForm(info.formName, [&](QWidget& form) {
        auto* rpt = dynamic_cast<RptForm*>(&form);
        if (!rpt) {
            TellFormUnavailable(info.formName);
            return false;
        }
        // Set before Ready is called, so the form already has its context then; with 0 the form
        // keeps its own value.
        if (context != 0) rpt->menmTjZdxx = context;
        rpt->Ready();
        return true;
    });
}

void ShowRptDemo(const TreeNode* node, QLabel& PicRptDemo, QTextBrowser& rtbRptNote)
{
    const RptSampleFiles f = node ? GetRptSampleFiles(*node) : RptSampleFiles();
    QPixmap picture;
    if (rptSampleFileExists(f.picture)) picture.load(f.picture);  // not a picture: stays null
    if (picture.isNull()) PicRptDemo.clear();
    else PicRptDemo.setPixmap(picture);

    QString text;
    QFile file(f.note);
    // A note that cannot be opened leaves the text empty, which clears the view instead of keeping
    // the previous report's note.
    if (rptSampleFileExists(f.note) && file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.readAll());
    if (text.isEmpty()) rtbRptNote.clear();
    else if (Qt::mightBeRichText(text)) rtbRptNote.setHtml(text);
    else rtbRptNote.setPlainText(text);
}
