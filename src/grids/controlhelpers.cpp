/*
 * Small stateless routines over text boxes, tab strips, menus and forms; the menu's position is
 * worked out in one function and shown by another.
 */
#include "controlhelpers.h"
#include "platform/commondialog.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"

void SelectAllText(TextBox& txt)
{
    txt.SetSelStart(0);
    txt.SetSelLength(int(txt.Text().size()));
}

int GetTabIndexByKey(const TabStrip& tab, const QString& strKey)
{
    for (int i = 0; i < tab.TabCount(); ++i)
        if (tab.TabKey(i) == strKey) return i;
    return -1;
}

QPoint PopupMenuAbovePoint(long lngHeight, long lngWidth, const QWidget& btn)
{
    constexpr int tpp = flex::kTwipsPerPixel;
    const QPoint topLeft = btn.mapToGlobal(QPoint(0, 0));
    // Twips throughout, as the menu's size comes in twips; pixels return only at the end. A button
    // at 100 px, 50 px wide, with a menu worth 80 px, gives x = 70 px.
    const long x = topLeft.x() * tpp + btn.width() * tpp - lngWidth;
    const long y = topLeft.y() * tpp - lngHeight;
    return QPoint(int(x / tpp), int(y / tpp));
}

void PopupMenuAboveButton(QMenu* bnd, long lngHeight, long lngWidth, QWidget* btn)
{
    if (!bnd || !btn) return;
    bnd->popup(PopupMenuAbovePoint(lngHeight, lngWidth, *btn));
}

QWidget* GetFormByName(const QString& strFormName)
{
    if (QWidget* w = formregistry::FindLoaded(strFormName)) return w;
    return formregistry::Create(strFormName);
}

QString BrowseForFolder(QWidget* hwndOwner, const QString& strTitle)
{
    return BrowseForFolderDialog(hwndOwner, strTitle.isEmpty() ? QStringLiteral("选择目录") : strTitle);
}
