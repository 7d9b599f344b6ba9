#pragma once
// The print form's template file commands and viewer exports.  They are reached by
// the names of the tree menu's items and the tool bars' buttons; the tree look-ups are
// here for the commands that add nodes.
#include <QString>

class TreeView;
class frmyw_Bill_Print;

// The next free node key: the largest leading number of any key plus one, then "k".
QString GetMaxRptNodeKey(const TreeView& tree);
// A template node with this text exists (letter case ignored).
bool RptNodeExists(const TreeView& tree, const QString& strFileName);

void RenameRpt(frmyw_Bill_Print& f);
void SaveRptAs(frmyw_Bill_Print& f);
void DeleteRpt(frmyw_Bill_Print& f);
void EditRpt(frmyw_Bill_Print& f);
void MarkUserDefRpt(frmyw_Bill_Print& f);
void MarkSysRpt(frmyw_Bill_Print& f);
void ExportRptFile(frmyw_Bill_Print& f);
void ImportRptFile(frmyw_Bill_Print& f);
void ExportVsRptAsHtml(frmyw_Bill_Print& f);
void ExportVsRptAsRtf(frmyw_Bill_Print& f);
void ExportVsRptAsPic(frmyw_Bill_Print& f);
void ExportAcRpt(frmyw_Bill_Print& f);
