#pragma once
// The report opener and the report samples of the report page of both main windows.
//
// A report node (or a favourite entry, which stands for its report node) names its form
// and context: the report key is the node key without a leading "MyRpt_", the form
// name the report key less "-" and the context name, the context name the tag after
// "Rpt_".  Sample files lie under the program folder:
//   "Rpt/<sample>/<sample>_Demo.bmp" and "_Note.html"  a report's picture and note
//   "SYS/Rpt_Stat_Null/NoDemo.bmp" and "NoDemo.html"   a report without its own file
//   "SYS/Rpt_Stat_Null/Null.bmp" and "Null.html"       a folder
// The sample name is the form name with every "Zdxx" put as the context's stem.
#include <QString>

class QLabel;
class QTextBrowser;
class TreeNode;
class TreeView;

// What a tree node stands for.  `report` is false for folders and other nodes.
struct RptNodeInfo {
    bool report = false;
    QString rptKey;       // "<form>-<context>"
    QString formName;
    QString contextName;  // "enmTjZdxx_Null", "enmTjZdxx_Zdkh" ...
};
RptNodeInfo GetRptNodeInfo(const TreeNode& node);

// The stem put for "Zdxx" in sample names ("Zdkh" for "enmTjZdxx_Zdkh"); empty for
// "enmTjZdxx_Null" and any other name.
QString RptContextStem(const QString& strContextName);
// The sample name of a report: the form name with every "Zdxx" replaced by the stem.
QString RptSampleName(const QString& strFormName, const QString& strContextName);

// The picture and note file a node shows: the report's own, each replaced by its
// "NoDemo" file when missing; a folder's "Null" files; empty for any other node.
struct RptSampleFiles {
    QString picture;
    QString note;
};
RptSampleFiles GetRptSampleFiles(const TreeNode& node);

// "显示报表": checks the right "Tjfx", then that a report is selected, then opens its
// form (the open one, or a new one by name) with the node's context, calls Ready and
// shows it.  A report whose form is not part of the program yet:
// "该报表尚未提供，暂时不能使用。".
void OpenSelectedRpt(TreeView& tvwList);

// Shows the sample of the node: the picture (cleared when the file is missing or no
// picture) and the note (an HTML file shown as rich text, any other text plain; empty
// when missing).
void ShowRptDemo(const TreeNode* node, QLabel& PicRptDemo, QTextBrowser& rtbRptNote);

// The texts of the report page's messages.
inline const QString kSelectRptFirst = QStringLiteral("请先选择一个统计报表。");
inline const QString kRptNotAvailable = QStringLiteral("该报表尚未提供，暂时不能使用。");
