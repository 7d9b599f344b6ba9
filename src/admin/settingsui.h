#pragma once
// What the small settings windows share: the title banner across their top (the
// dialog kit's), sizes given in twips as their layouts are written, and the company
// line of the main desktop that the company-data window keeps up to date.
#include "forms/dialogkit.h"
#include <QString>

class QWidget;
// Pixels of a length in twips (15 to the pixel).
constexpr int TwipsToPx(int twips) { return twips / 15; }

// The main desktop window implements this so that a change of the company's short
// name reaches the company line it shows.
class CompanyLineHolder {
public:
    virtual ~CompanyLineHolder();
    virtual void SetCompanyLine(const QString& text) = 0;
};

// "公司名称:" + the short name on the main desktop frmxt_Main when it is loaded and
// is the main window in use (not the picture desktop frmxt_Main_Vanta).  A desktop
// that does not implement CompanyLineHolder gets the text in its control txtGsName,
// as the frame writes it when it opens the desktop.
void RefreshCompanyLine(const QString& strGsName);
