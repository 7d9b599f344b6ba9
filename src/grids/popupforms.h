#pragma once
// The pop-ups that the forms' common routines open by name: the grid settings, the
// bill remark editor and reader, and the bill-number rule editor.  Each registered form
// implements the interface below that carries its typed members (PopupDialog adds the
// cancel flag and Init); a caller gets it through CreatePopup, so a form that is missing
// or of another kind is refused ("窗口“<name>”不可用。") and never read as confirmed.
#include "platform/popupdialog.h"
#include <QString>

class TextBox;
class VSFlexGrid;

// frmsys_GridSetting: lists the columns of grdTarget (GetGrdSettingItems) but those
// whose key is in strSkipColKeyList, and applies the operator's choice on confirming
// (ApplyGrdSettingItems).
class GridSettingPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    VSFlexGrid* grdTarget = nullptr;
    QString strSkipColKeyList;
};

// frmpop_BillBz_Edit: edits mstrBz, the remark of the bill mstrBillNum of the form
// mstrTargetFormName; confirmed, mstrBz holds the edited remark.
class BillBzEditPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    QString mstrBz;
    QString mstrTargetFormName;
    QString mstrBillNum;
};

// frmpop_BillBz_Read: shows the remark mstrBz.
class BillBzReadPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    QString mstrBz;
};

// frmsys_NumFormat: edits the number rule of the bill kind mstrBillEnName (its
// Chinese name mstrBillCnName) and stores it on confirming.
class NumFormatPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    QString mstrBillCnName;
    QString mstrBillEnName;
};

// frmsys_AutoSortSetting: whether the lines of mgrdTarget, the line grid of the entry
// form mstrTargetFormName, are sorted when a document is saved, by which column key
// and in which order ("ASC" or "DESC").  The caller sets the members, the dialog shows
// them; confirmed, it has stored them and the members hold the new values.
class AutoSortSettingPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    QString mstrTargetFormName;
    VSFlexGrid* mgrdTarget = nullptr;
    bool mblnAutoSort = false;
    QString mstrSortColName;
    QString mstrSortOrder;
};

// frmsys_DefSetting: the header defaults of new documents of the kind whose entry or
// edit form is strUserFormName; confirmed, it has stored them.
class ComboDefSettingPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    QString strUserFormName;
};

// Lets the operator choose the header defaults of the kind of the calling form (its
// settings tool "初始默认"); true when he confirmed.
bool ShowComboDefSetting(const QString& strUserFormName);
// The administration's setting of how the package texts are made (the tool
// "包装说明构成设定" / "操作自动化"), modal over parent.
void ShowOperateSetting(QWidget* parent);

// Lets the operator edit the remark in txtBz; confirmed, txtBz gets the edited text
// and the result is true.  Cancelled or refused, txtBz keeps its text.
bool EditBillBz(const QString& strTargetFormName, const QString& strBillNum, TextBox& txtBz);
// Shows a remark; false when the reader is not available.
bool ShowBillBz(const QString& strBz);
// Lets the operator edit the number rule of a bill kind; confirmed, the number box
// gets a fresh GetNewBillNum by the new rule and the result is true.  Cancelled or
// refused, the number box keeps its text.
bool EditBillNumFormat(const QString& strBillCnName, const QString& strBillCode, TextBox& txtNum);

// The entry dialogs of the small master records (warehouses, the ways, the reasons,
// income and expense items, salesmen): frmyw_<Stem>_New inserts a row and frmyw_<Stem>_Edit
// changes row mlngId (set before Init).  Confirmed (blnIsCancel false), mlngId is the
// row's id and mstrNum, mstrName, mstrBz hold the trimmed values as saved.  The combo
// buttons of the document forms reach them by name through this interface.
class MasterEntryPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    long mlngId = 0;
    QString mstrNum;
    QString mstrName;
    QString mstrBz;
};
