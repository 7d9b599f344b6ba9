#pragma once
// The two commands every list of the goods pop-ups offers on its right-button menu:
// "表格设置" (the grid settings dialog, no column skipped) and "导出为Excel文件".
// One band per grid; the tool names are compared without regard to case.
#include <QString>

class ActiveBar;
class VSFlexGrid;

// Adds the band strBand with the tools mnu<stem>GridSetting and mnu<stem>ExportExcel to
// abr, pops it up when the right button is released over grd, and runs its commands on
// grd.  strSkipColKeyList ("[key][key]…") names the columns the grid settings dialog
// never offers (the cost columns of the sales documents).
void AttachGridMenu(ActiveBar& abr, VSFlexGrid& grd, const QString& strBand, const QString& strStem,
                    const QString& strSkipColKeyList = QString());
// The same with the two tools named as the caller names them.
void AttachGridMenuTools(ActiveBar& abr, VSFlexGrid& grd, const QString& strBand, const QString& strGridSettingTool,
                         const QString& strExportTool, const QString& strSkipColKeyList = QString());
// Runs one of those commands on grd; false when the tool is neither.
bool RunGridMenuTool(VSFlexGrid& grd, const QString& strStem, const QString& strTool, const QString& strSkipColKeyList = QString());
