#pragma once
// Operators: the list window frmyw_Czy_View (the administrator, id 1, is not listed)
// and the dialogs frmyw_Czy_New and frmyw_Czy_Edit.  Passwords are stored only as
// salted hashes (HashCzyPassword); the Edit dialog never shows the stored one, and an
// empty password box there keeps it.
#include "engine/masterentry.h"
#include "engine/masterlist.h"

masterentry::EntryDef CzyEntryDef(masterentry::EntryMode mode);
masterlist::ListDef CzyListDef();

class frmyw_Czy_Dialog : public masterentry::EntryDialog {
    Q_OBJECT
public:
    frmyw_Czy_Dialog(masterentry::EntryMode mode, QWidget* parent);
    QString mstrYhm;  // the login name as saved

protected:
    void AfterSave(const masterentry::EntryValues& values) override;
};

class frmyw_Czy_New : public frmyw_Czy_Dialog {
    Q_OBJECT
public:
    explicit frmyw_Czy_New(QWidget* parent = nullptr);
};

class frmyw_Czy_Edit : public frmyw_Czy_Dialog {
    Q_OBJECT
public:
    explicit frmyw_Czy_Edit(QWidget* parent = nullptr);
};

class frmyw_Czy_View : public masterlist::MasterListDialog {
    Q_OBJECT
public:
    explicit frmyw_Czy_View(QWidget* parent = nullptr);
};
