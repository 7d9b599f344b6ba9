#pragma once
// Small helpers of almost every form: text selection, tabs by key, a pop-up menu
// placed above a button, forms by name and the folder picker.
#include "platform/widgets.h"
#include <QMenu>
#include <QPoint>
#include <QString>

void SelectAllText(TextBox& txt);
int GetTabIndexByKey(const TabStrip& tab, const QString& strKey);

// Where the menu's upper left corner goes (screen pixels) so that its lower right
// corner meets the button's upper right corner; height and width in twips.
QPoint PopupMenuAbovePoint(long lngHeight, long lngWidth, const QWidget& btn);
void PopupMenuAboveButton(QMenu* bnd, long lngHeight, long lngWidth, QWidget* btn);

// The first loaded form of that name (without regard to case), else a new one.
QWidget* GetFormByName(const QString& strFormName);
QString BrowseForFolder(QWidget* hwndOwner, const QString& strTitle);
