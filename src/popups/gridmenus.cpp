/*
 * Gives a grid a right-button menu with a settings command and an Excel export. AttachGridMenu
 * builds the tool names from a stem and leaves the wiring to AttachGridMenuTools. Clicks end in
 * gmRunTool, which RunGridMenuTool also offers to callers that dispatch tools themselves.
 */
#include "gridmenus.h"
#include "grids/gridexcel.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/vsgrid.h"

namespace {
// The result tells whether the tool was one of the two, so a caller can go on to its own tools on
// false.
bool gmRunTool(VSFlexGrid& grd, const QString& strGridSettingTool, const QString& strExportTool, const QString& strTool,
               const QString& strSkipColKeyList)
{
    if (strTool.compare(strGridSettingTool, Qt::CaseInsensitive) == 0) {
        ShowGrdSetting(grd, strSkipColKeyList);
        return true;
    }
    if (strTool.compare(strExportTool, Qt::CaseInsensitive) == 0) {
        ExportGrdToExcel(grd, QStringLiteral("请键入文件名.xls"));
        return true;
    }
    return false;
}
// The stem "View" with "GridSetting" gives "mnuViewGridSetting".
QString gmTool(const QString& strStem, const char* what) { return QStringLiteral("mnu") + strStem + QLatin1String(what); }
} // namespace

void AttachGridMenuTools(ActiveBar& abr, VSFlexGrid& grd, const QString& strBand, const QString& strGridSettingTool,
                         const QString& strExportTool, const QString& strSkipColKeyList)
{
    Band* pop = abr.AddBand(strBand, Band::PopUp);  // the band the caller made already, if any
    pop->AddTool(strGridSettingTool, QStringLiteral("表格设置"));
    pop->AddTool(strExportTool, QStringLiteral("导出为Excel文件"));
    // The band is looked up by name at each click, so no Band pointer is kept.
    QObject::connect(&grd, &VSFlexGrid::MouseUp, &abr, [&abr, strBand](int button, int, int, int) {
        if (button != 2) return;
        if (Band* b = abr.FindBand(strBand)) b->PopupMenu();
    });
    // Every grid attached to this bar hears every tool click, so tool names must differ between
    // grids or one click would act on several.
    QObject::connect(&abr, &ActiveBar::ToolClick, &grd, [&grd, strGridSettingTool, strExportTool, strSkipColKeyList](const QString& tool) {
        gmRunTool(grd, strGridSettingTool, strExportTool, tool, strSkipColKeyList);
    });
}

void AttachGridMenu(ActiveBar& abr, VSFlexGrid& grd, const QString& strBand, const QString& strStem, const QString& strSkipColKeyList)
{
    AttachGridMenuTools(abr, grd, strBand, gmTool(strStem, "GridSetting"), gmTool(strStem, "ExportExcel"), strSkipColKeyList);
}

bool RunGridMenuTool(VSFlexGrid& grd, const QString& strStem, const QString& strTool, const QString& strSkipColKeyList)
{
    return gmRunTool(grd, gmTool(strStem, "GridSetting"), gmTool(strStem, "ExportExcel"), strTool, strSkipColKeyList);
}
