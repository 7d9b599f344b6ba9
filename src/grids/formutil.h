#pragma once
// Utilities of almost every form: combo fills and searches, text selection, tabs by
// key, a pop-up menu placed above a button, forms by name, the folder picker, the
// help window, the bill remark editor and the Excel export of any grid.
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QDialog>
#include <QMenu>
#include <QString>

class QTextBrowser;

void FillCboFromTable(ComboBox& cbo, const QString& strTableName, const QString& strIdField, const QString& strTextField,
                      const QString& strOtherSql);
int GetCboIndexByItemData(const ComboBox& cbo, int lngValue);
int FindItemDataInCbo(const ComboBox& cbo, int lngValue);
void SelectAllText(TextBox& txt);
int GetTabIndexByKey(const TabStrip& tab, const QString& strKey);

// Where the menu's upper left corner goes (screen pixels) so that its lower right
// corner meets the button's upper right corner; height and width in twips.
QPoint PopupMenuAbovePoint(long lngHeight, long lngWidth, const QWidget& btn);
void PopupMenuAboveButton(QMenu* bnd, long lngHeight, long lngWidth, QWidget* btn);

// The first loaded form of that name (without regard to case), else a new one.
QWidget* GetFormByName(const QString& strFormName);
QString BrowseForFolder(QWidget* hwndOwner, const QString& strTitle);

// Help window: caption "帮助", one rich-text view rtbDoc filling it.
class frmsys_Help : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_Help(QWidget* parent = nullptr);
    QTextBrowser* rtbDoc;
};
// The help file for a form: "Doc/<key>.html" of the program folder when it exists,
// else "Doc/NoDoc.html".
QString GetHelpDocFile(const QString& strKey);
void ShowHelpDoc(const QString& strKey);

void EditBillBz(const QString& strTargetFormName, const QString& strBillNum, TextBox& txtBz);
void ShowBillBz(const QString& strBz);

// The file name the export writes: the chosen name with the workbook extension
// ".xlsx" (".xls" is replaced, a name without it gets it appended).
QString ExcelFileName(const QString& strChosen);
// Writes the grid's visible columns, every row (header rows first), to an Excel
// workbook the operator names; true when written.  The message names the file when it
// cannot be written.
bool ExportGrdToExcel(VSFlexGrid& grd, const QString& strDefaultFileName);
