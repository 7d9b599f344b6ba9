/*
 * Carries out the print form's commands on the template selected in its tree and exports the pages
 * its viewers show. A static initializer registers each command under the name of a menu item or
 * button; a command then gets the form and reads the selected node, the template folder and the
 * viewer from it. The file is changed first and the tree node after it, so a failed change leaves
 * the tree as it was. Exporting and importing a template share one remembered folder per report.
 */
#include "printing/tplfiles/rptcommands.h"
#include "platform/registryfaults.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/mainmdbfile.h"
#include "platform/commondialog.h"
#include "platform/err.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "printing/designer/frmsys_RpxDesigner.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "printing/printform/rptpreview.h"
#include "printing/rptexport.h"
#include "printing/rptfiles.h"
#include "printing/tplfiles/rptfiledialogs.h"
#include "grids/gridexcel.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace {

const QString kCmdTip = QStringLiteral("提示信息");
// tplcmd_kindNodeKey picks from this array by index (0 for ".rpx", 1 for ".xml", 2 for ".rpt"), so
// the order must stay; the tree look-ups below go through all three.
const QString kTplCmdKindKeys[] = {QStringLiteral("AcReports"), QStringLiteral("VsReports"), QStringLiteral("CrReports")};

QString tplcmd_kindNodeKey(const QString& fileName)
{
    const QString kind = RptKindOf(fileName);
    if (kind == QStringLiteral(".rpx")) return kTplCmdKindKeys[0];
    if (kind == QStringLiteral(".xml")) return kTplCmdKindKeys[1];
    if (kind == QStringLiteral(".rpt")) return kTplCmdKindKeys[2];
    return QString();
}

// Adds no node when the file is of no template kind or the tree has no group for its kind; the
// file in the folder is not touched either way. The new key comes from GetMaxRptNodeKey, so that
// it does not collide with one already under the groups.
void tplcmd_addTemplateNode(frmyw_Bill_Print& f, const QString& fileName)
{
    const QString parent = tplcmd_kindNodeKey(fileName);
    if (parent.isEmpty() || !f.tvwList->Nodes().Find(parent)) return;
    const QString pic = f.RptNodeImage(fileName);
    f.tvwList->Nodes().Add(parent, tvw::Child, GetMaxRptNodeKey(*f.tvwList), fileName, pic, pic)->SetTag(QStringLiteral("RPT"));
}

// Both pictures are set, otherwise the node would go back to its old look when it is selected or
// left.
void tplcmd_setNodePicture(TreeNode* n, const QString& pic)
{
    n->SetImage(pic);
    n->SetSelectedImage(pic);
}

QString tplcmd_exchangeKey(const frmyw_Bill_Print& f) { return QStringLiteral("RptLastSaveToPath_") + f.mstrReportName; }

// The remembered folder may be gone since the last export, so anything that is no folder now is
// replaced by the program folder. The closing "/" is needed because the callers append a file name
// directly.
QString tplcmd_exchangeFolder(const frmyw_Bill_Print& f)
{
    QString start = GetCfgParaValue(tplcmd_exchangeKey(f));
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = pstrAppPath;
    if (!start.endsWith(u'/')) start += u'/';
    return start;
}

void tplcmd_rememberFolder(const frmyw_Bill_Print& f, const QString& file)
{
    QString folder = QFileInfo(file).absolutePath();
    if (!folder.endsWith(u'/')) folder += u'/';
    // The limit of 190 counts the closing "/". With a longer path the earlier setting stays, and
    // the copy that was just made is kept.
    if (folder.size() <= 190) SaveCfgParaValue(tplcmd_exchangeKey(f), folder);
    else MsgBox(QStringLiteral("由于路径太长，程序无法更新默认的备份路径。"), vb::vbOKOnly, kCmdTip);
}

// canonicalFilePath resolves links and is empty for a file that does not exist. One file reached
// by two paths therefore counts as the same, while a target still to be created never equals its
// source.
bool tplcmd_sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// Copies a template with its pictures; false (the operator told which file failed).
bool tplcmd_copyTemplate(const QString& from, const QString& to)
{
    try {
        CopyXmlRptWithPics(from, to);
        return true;
    } catch (const VbError& e) {
        MsgBox(e.Description(), vb::vbExclamation, kCmdTip);
        return false;
    }
}

// The file dialog of an export; empty text when the operator cancelled.
QString tplcmd_askSaveFile(frmyw_Bill_Print& f, const QString& filter)
{
    CommonDialog dlg(&f);
    dlg.Filter = filter;
    dlg.FileName = tplcmd_exchangeFolder(f);
    // CancelError is not set here, so a cancel is read from the result of ShowSave; ExportRptFile
    // and ImportRptFile set it and catch the error instead.
    if (!dlg.ShowSave(&f)) return QString();
    return dlg.FileName;
}

void tplcmd_cannotWriteExport(const QString& file)
{
    MsgBox(QStringLiteral("无法写入文件“") + file + QStringLiteral("”，请确认该文件没有被其他程序打开，并且所在的文件夹可以写入。"),
           vb::vbExclamation, kCmdTip);
}

// Without a viewer or pages it returns before any dialog is shown. Kind 2 is settled by the name
// the operator gave: "list.RTF" turns it into kind 1, while "list.xls" stays kind 2, goes through
// ExcelFileName and is written by WriteFlowXlsx.
void tplcmd_exportFlow(frmyw_Bill_Print& f, RptPreview* viewer, const QString& filter, int kind /*0 html 1 rtf 2 by name*/)
{
    if (!viewer || viewer->PageCount() == 0) return;
    QString file = tplcmd_askSaveFile(f, filter);
    if (file.isEmpty()) return;
    const auto flow = f.ViewerFlow(viewer);
    if (kind == 2) {
        if (file.right(4).compare(QStringLiteral(".rtf"), Qt::CaseInsensitive) == 0) kind = 1;
        else file = ExcelFileName(file);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = kind == 0   ? WriteFlowHtml(file, flow, f.mstrCaption)
                    : kind == 1 ? WriteFlowRtf(file, flow)
                                : WriteFlowXlsx(file, flow);
    // The wait cursor is taken back before a message can open, or it would still show over the
    // message box.
    QApplication::restoreOverrideCursor();
    if (!ok) tplcmd_cannotWriteExport(file);
}

// Shared by rename and save as; Dlg is the dialog class, and both classes offer the same fields.
// The node text is cut by fixed lengths, so it must end in a dot and three letters: "Sales.xml"
// gives the extension "xml" and the name "Sales", and the new name is joined again with the dot.
template <class Dlg>
void tplcmd_runNameDialog(frmyw_Bill_Print& f, bool rename)
{
    TreeNode* n = f.tvwList->SelectedItem();
    if (!n) return;
    const QString text = n->Text();
    Dlg dlg(&f);
    dlg.mstrExtName = text.right(3);
    dlg.mstrRptNameOld = text.left(text.size() - 4);
    dlg.mstrRptFilePath = f.RptFolder();
    if (!ShowPopup(dlg)) return;
    const QString newName = dlg.mstrRptNameNew + u'.' + dlg.mstrExtName;
    if (rename) {
        ClearFileAttr(f.RptFolder() + text);
        // QFile::rename does not overwrite an existing file but returns false. The node gets its
        // new text after the file has its new name, so tree and folder stay in step.
        if (!QFile::rename(f.RptFolder() + text, f.RptFolder() + newName)) {
            MsgBox(QStringLiteral("无法把报表格式文件“") + text + QStringLiteral("”重命名为“") + newName + QStringLiteral("”。"),
                   vb::vbExclamation, kCmdTip);
            return;
        }
        n->SetText(newName);
        return;
    }
    if (!tplcmd_copyTemplate(f.RptFolder() + text, f.RptFolder() + newName)) return;
    tplcmd_addTemplateNode(f, newName);
}

// The lambda runs during static initialization, which is what enters the commands; the constant
// itself carries no information. The names must equal those of the menu items and buttons that
// reach the commands.
const bool kRptCommandsRegistered = [] {
    RegisterBillPrintCommand(QStringLiteral("mnuRptListRename"), RenameRpt, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("mnuRptListSaveAs"), SaveRptAs, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("mnuRptListDelete"), DeleteRpt, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("mnuRptListEdit"), EditRpt, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("mnuRptListIsUserDefReport"), MarkUserDefRpt, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("mnuRptListNotUserDefReport"), MarkSysRpt, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("mnuRptListExport"), ExportRptFile, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("mnuRptListImport"), ImportRptFile, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("btnExportHtml"), ExportVsRptAsHtml, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("btnExportRtf"), ExportVsRptAsRtf, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("btnExportPic"), ExportVsRptAsPic, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("btnExport"), ExportAcRpt, TVRN_HERE);
    return true;
}();

} // namespace

QString GetMaxRptNodeKey(const TreeView& tree)
{
    long max = 0;
    // The walk is held in a std::function so that it can call itself, and it goes down to all
    // levels. Keys "3k", "12k" and "AcReports" give the maximum 12 and the new key "13k"; a key
    // without leading digits does not count, and with no numbered key the result is "1k".
    std::function<void(const TreeNode*)> walk = [&](const TreeNode* n) {
        const QString key = n->Key();
        int i = 0;
        while (i < key.size() && key.at(i).isDigit()) ++i;
        if (i > 0) max = std::max(max, key.left(i).toLong());
        for (int c = 0; c < n->Children(); ++c) walk(n->Child(c));
    };
    for (const QString& k : kTplCmdKindKeys)
        if (const TreeNode* n = tree.Nodes().Find(k)) walk(n);
    return QString::number(max + 1) + u'k';
}

bool RptNodeExists(const TreeView& tree, const QString& strFileName)
{
    // Looks at the direct children of each group and not deeper, which is where
    // tplcmd_addTemplateNode puts the templates.
    for (const QString& k : kTplCmdKindKeys)
        if (const TreeNode* kind = tree.Nodes().Find(k))
            for (int i = 0; i < kind->Children(); ++i)
                if (kind->Child(i)->Text().compare(strFileName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void RenameRpt(frmyw_Bill_Print& f) { tplcmd_runNameDialog<frmxt_RptFile_Rename>(f, true); }
void SaveRptAs(frmyw_Bill_Print& f) { tplcmd_runNameDialog<frmxt_RptFile_SaveAs>(f, false); }

void DeleteRpt(frmyw_Bill_Print& f)
{
    TreeNode* n = f.tvwList->SelectedItem();
    if (!n) return;
    // The second button is the default, so pressing Enter at once answers No and deletes nothing.
    if (MsgBox(QStringLiteral("是否确认删除选中的报表格式“") + n->Text() + QStringLiteral("”？"), vb::vbYesNo + vb::vbDefaultButton2 + vb::vbQuestion,
               QStringLiteral("请确认")) != vb::vbYes)
        return;
    const QString path = f.RptFolder() + n->Text();
    ClearFileAttr(path);
    // A file that is already gone counts as deleted, so that its leftover node can still be
    // removed.
    if (QFile::exists(path) && !QFile::remove(path)) {
        MsgBox(QStringLiteral("无法删除报表格式文件“") + n->Text() + QStringLiteral("”。"), vb::vbExclamation, kCmdTip);
        return;
    }
    f.tvwList->Nodes().Remove(n->Key());
}

void EditRpt(frmyw_Bill_Print& f)
{
    TreeNode* n = f.tvwList->SelectedItem();
    if (!n) return;
    const QString kind = RptKindOf(n->Text()), path = f.RptFolder() + n->Text();
    // Files of kind ".rpt" and of no known kind are not opened in the designer; the command ends
    // silently.
    if (kind == QStringLiteral(".rpt") || kind.isEmpty()) return;
    if (kind == QStringLiteral(".xml")) FixXmlRptEncoding(path);
    else ClearFileAttr(path);
    frmsys_RpxDesigner dlg(&f);
    dlg.mstrRpxFile = path;
    dlg.Init();
    ShowModal(dlg);
    // The node's click handler runs again for a changed template, as if the operator had picked it
    // anew.
    if (dlg.mblnIsChanged) f.tvwList_NodeClick(n);
}

void MarkUserDefRpt(frmyw_Bill_Print& f)
{
    TreeNode* n = f.tvwList->SelectedItem();
    if (!n) return;
    const bool own = SetUserDefXmlRpt(f.RptFolder() + n->Text());
    const bool def = n->Text() == f.DefRptFile();
    // The picture follows what SetUserDefXmlRpt returned, not what was asked for: on false the
    // node gets the plain picture. Together with the question whether it is the default template
    // this gives four pictures; a default template now marked as user defined shows
    // "VsRptSelected_UsrDef".
    tplcmd_setNodePicture(n, own ? (def ? QStringLiteral("VsRptSelected_UsrDef") : QStringLiteral("VsRpt_UsrDef"))
                          : (def ? QStringLiteral("VsRptSelected") : QStringLiteral("VsRpt")));
}

void MarkSysRpt(frmyw_Bill_Print& f)
{
    TreeNode* n = f.tvwList->SelectedItem();
    if (!n) return;
    const bool cleared = ClearUserDefXmlRpt(f.RptFolder() + n->Text());
    const bool def = n->Text() == f.DefRptFile();
    // The reverse of MarkUserDefRpt: when the mark could not be cleared the node keeps a "_UsrDef"
    // picture.
    tplcmd_setNodePicture(n, cleared ? (def ? QStringLiteral("VsRptSelected") : QStringLiteral("VsRpt"))
                              : (def ? QStringLiteral("VsRptSelected_UsrDef") : QStringLiteral("VsRpt_UsrDef")));
}

void ExportRptFile(frmyw_Bill_Print& f)
{
    TreeNode* n = f.tvwList->SelectedItem();
    if (!n) return;
    const QString text = n->Text(), source = f.RptFolder() + text, ext = text.right(3).toUpper();
    CommonDialog dlg(&f);
    // Makes a cancel arrive as a VbError, which the catch below turns into a silent return.
    dlg.CancelError = true;
    dlg.Filter = ext + QStringLiteral("文件|*.") + ext;
    dlg.FileName = tplcmd_exchangeFolder(f) + text;
    try {
        dlg.ShowSave(&f);
    } catch (const VbError&) {
        return;  // cancelled
    }
    const QString target = dlg.FileName;
    if (target.isEmpty() || tplcmd_sameFile(source, target)) return;  // a template is never copied onto itself
    if (QFileInfo::exists(target)) {
        if (MsgBox(QStringLiteral("文件“") + target + QStringLiteral("”已经存在，是否覆盖它？"), vb::vbYesNo + vb::vbQuestion,
                   QStringLiteral("是否覆盖")) != vb::vbYes)
            return;
        ClearFileAttr(target);
    }
    if (!tplcmd_copyTemplate(source, target)) return;
    // Remembered after the copy succeeded, so a folder that could not be written does not become
    // the next start folder.
    tplcmd_rememberFolder(f, target);
}

void ImportRptFile(frmyw_Bill_Print& f)
{
    CommonDialog dlg(&f);
    dlg.CancelError = true;
    dlg.Filter = QStringLiteral("RPX文件|*.RPX|RPT文件|*.RPT|XML文件|*.XML");
    dlg.FileName = tplcmd_exchangeFolder(f) + QStringLiteral("请选择要导入的报表格式文件");
    try {
        dlg.ShowOpen(&f);
    } catch (const VbError&) {
        return;
    }
    const QString source = dlg.FileName;
    if (source.isEmpty()) return;
    if (!QFileInfo(source).isFile()) {
        MsgBox(QStringLiteral("文件“") + source + QStringLiteral("”不存在，请检查。"), vb::vbOKOnly, QStringLiteral("请检查"));
        return;
    }
    QString name = QFileInfo(source).fileName();
    if (RptKindOf(name).isEmpty()) return;  // no template of any kind
    // A template of the same name in another letter case is the one replaced.
    for (const QString& existing : QDir(f.RptFolder()).entryList(QDir::Files))
        if (existing.compare(name, Qt::CaseInsensitive) == 0) name = existing;
    const QString target = f.RptFolder() + name;
    if (tplcmd_sameFile(source, target)) return;  // already in the store
    if (QFileInfo::exists(target) &&
        MsgBox(QStringLiteral("文件“") + target + QStringLiteral("”将会被覆盖，确认继续导入报表格式文件？"),
               vb::vbYesNo + vb::vbQuestion, QStringLiteral("请确认")) != vb::vbYes)
        return;
    if (!tplcmd_copyTemplate(source, target)) return;
    // A replaced template already has its node, and a second one would show the same file twice.
    if (!RptNodeExists(*f.tvwList, name)) tplcmd_addTemplateNode(f, name);
    // Import remembers the folder of the source under the same key as export, so the next dialog
    // of either command starts there.
    tplcmd_rememberFolder(f, source);
}

void ExportVsRptAsHtml(frmyw_Bill_Print& f) { tplcmd_exportFlow(f, f.vspVSPrinter, QStringLiteral("网页(*.htm)|*.htm"), 0); }
void ExportVsRptAsRtf(frmyw_Bill_Print& f) { tplcmd_exportFlow(f, f.vspVSPrinter, QStringLiteral("RTF文件(*.rtf)|*.rtf"), 1); }
void ExportAcRpt(frmyw_Bill_Print& f)
{
    tplcmd_exportFlow(f, f.arvActiveReportViewer, QStringLiteral("Excel文件(*.xls)|*.xls|RTF文件(*.rtf)|*.rtf"), 2);
}

void ExportVsRptAsPic(frmyw_Bill_Print& f)
{
    RptPreview* viewer = f.vspVSPrinter;
    if (!viewer || viewer->PageCount() == 0) return;
    frmpop_Bill_ExportAsPic dlg(&f);
    if (!ShowPopup(dlg)) return;
    const QString folder = dlg.mstrFolderPath, format = dlg.mstrFormat;
    // The progress callback below turns the viewer to each page it reports, so the page the
    // operator was on is kept and restored afterwards.
    const int before = viewer->CurrentPage();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f.pgbGoing->setRange(0, viewer->PageCount());
    f.pgbGoing->setValue(0);
    f.pgbGoing->show();
    f.lblGoing->show();
    const QStringList failed = SavePagePictures(*viewer->Document(), folder + u'/', format, plngJpgOptions, [&](int page, int) {
        f.pgbGoing->setValue(page);
        viewer->SetCurrentPage(page);
        // The loop over the pages blocks the event loop; without this call neither the bar nor the
        // page shown would be repainted before the end.
        QCoreApplication::processEvents();
    });
    viewer->SetCurrentPage(before);
    f.pgbGoing->hide();
    f.lblGoing->hide();
    QCoreApplication::processEvents();
    QApplication::restoreOverrideCursor();
    // SavePagePictures returns the files that failed, so an empty list means that all pages were
    // saved.
    if (failed.isEmpty())
        MsgBox(QStringLiteral("报表已经保存到“") + folder + QStringLiteral("”。"), vb::vbOKOnly, kCmdTip);
    else
        MsgBox(QStringLiteral("以下图片文件保存失败：\n") + failed.join(u'\n'), vb::vbExclamation, kCmdTip);
}
