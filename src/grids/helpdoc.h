#pragma once
// The help window of the forms: caption "帮助", one rich-text view rtbDoc filling it,
// showing the form's help file.
#include "platform/popupdialog.h"
#include <QString>

class QTextBrowser;

class frmsys_Help : public PopupDialog {
    Q_OBJECT
public:
    explicit frmsys_Help(QWidget* parent = nullptr);
    QTextBrowser* rtbDoc;
};
// The help file for a form: "Doc/<key>.html" of the program folder when it exists,
// else "Doc/NoDoc.html".
QString GetHelpDocFile(const QString& strKey);
// Shows the help file of the form in frmsys_Help, modally (ShowPopup).
void ShowHelpDoc(const QString& strKey);
