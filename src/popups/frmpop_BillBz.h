#pragma once
// The remark editor of the documents (frmpop_BillBz_Edit) with the remark templates kept
// per document kind, its template editor (frmpop_BillBzDemo) and the remark reader
// (frmpop_BillBz_Read).  EditBillBz and ShowBillBz (grids/popupforms.h) open the editor
// and the reader by name through their interfaces.
//
// A template is a row of TPara named "<bill key>_BzDemo_<name>", its name in
// ParaCaption (at most 50 characters) and its text in ParaValue.
#include "grids/popupforms.h"
#include <QString>

class MultiLineTextBox;
class QLabel;
class QPushButton;
class TextBox;
class VSFlexGrid;

// The document kind of a calling form (without regard to case): its bill key and its
// Chinese name, or false when the form is not one that edits a remark.  The pay-now
// forms (frmyw_<Kind>_Js) share the kind of the settlement they create.
bool BillBzKindOfForm(const QString& strFormName, QString& strBillKey, QString& strBillCnName);
// The forms that open the remark editor, one list per kind: new, edit and the others.
QStringList BillBzFormsOfKind(const QString& strBillKey);
// The prefix of the templates of a kind: "<bill key>_BzDemo_".
QString BzDemoPrefix(const QString& strBillKey);

class frmpop_BillBz_Edit : public BillBzEditPopup {
    Q_OBJECT
public:
    explicit frmpop_BillBz_Edit(QWidget* parent = nullptr);

    void Init() override;
    // Reads the kind's templates into grdDemo; false when the read failed.
    bool LoadBzDemo();
    void UseDemo();
    void AddnewDemo();
    void EditDemo();
    void DeleteDemo();
    QString BillKey() const { return m_billKey; }

    QLabel* lblCaption;
    MultiLineTextBox* txtBz;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    VSFlexGrid* grdDemo;
    MultiLineTextBox* txtDemo;
    QPushButton* btnUseDemo;
    QPushButton* btnAddnewDemo;
    QPushButton* btnEditDemo;
    QPushButton* btnDeleteDemo;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_billKey;
    QString m_billCnName;
    bool hasCurrentDemo() const;
    void showPreview();
};

class frmpop_BillBzDemo : public PopupDialog {
    Q_OBJECT
public:
    explicit frmpop_BillBzDemo(QWidget* parent = nullptr);

    bool mblnIsAddnew = true;
    QString mstrBillNameEn;
    long mlngParaId = -1;
    QString mstrName;
    QString mstrCaption;
    QString mstrBz;

    void Init() override;
    // Checks and stores the template in one transaction; stays open on a fault.
    void Save();

    QLabel* lblCaption;
    TextBox* txtName;
    MultiLineTextBox* txtBz;
    QPushButton* btnSave;
    QPushButton* btnExit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class frmpop_BillBz_Read : public BillBzReadPopup {
    Q_OBJECT
public:
    explicit frmpop_BillBz_Read(QWidget* parent = nullptr);
    void Init() override;

    MultiLineTextBox* txtBz;
    QPushButton* btnOk;
};
