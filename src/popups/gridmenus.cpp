#include "gridmenus.h"
#include "grids/gridexcel.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/vsgrid.h"

void AttachGridMenu(ActiveBar& abr, VSFlexGrid& grd, const QString& strBand, const QString& strStem, const QString& strSkipColKeyList)
{
    Band* pop = abr.AddBand(strBand, Band::PopUp);
    pop->AddTool(QStringLiteral("mnu") + strStem + QStringLiteral("GridSetting"), QStringLiteral("表格设置"));
    pop->AddTool(QStringLiteral("mnu") + strStem + QStringLiteral("ExportExcel"), QStringLiteral("导出为Excel文件"));
    QObject::connect(&grd, &VSFlexGrid::MouseUp, &abr, [&abr, strBand](int button, int, int, int) {
        if (button == 2) abr.Bands(strBand)->PopupMenu();
    });
    QObject::connect(&abr, &ActiveBar::ToolClick, &grd,
                     [&grd, strStem, strSkipColKeyList](const QString& tool) { RunGridMenuTool(grd, strStem, tool, strSkipColKeyList); });
}

bool RunGridMenuTool(VSFlexGrid& grd, const QString& strStem, const QString& strTool, const QString& strSkipColKeyList)
{
    if (strTool.compare(QStringLiteral("mnu") + strStem + QStringLiteral("GridSetting"), Qt::CaseInsensitive) == 0) {
        ShowGrdSetting(grd, strSkipColKeyList);
        return true;
    }
    if (strTool.compare(QStringLiteral("mnu") + strStem + QStringLiteral("ExportExcel"), Qt::CaseInsensitive) == 0) {
        ExportGrdToExcel(grd, QStringLiteral("请键入文件名.xls"));
        return true;
    }
    return false;
}
