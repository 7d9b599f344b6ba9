#pragma once
// Who plays which role: frmyw_Js_Czy lists the roles (grdJs), the members of the
// current role (grdJsCzy) and every operator but the administrator (grdAllCzy); its
// two buttons add the selected operators to the role and take the selected members
// out.  The rights check reads the memberships afresh, so a change counts at the next
// command.  frmyw_Czy_Js is the least window of the opposite view: an empty one.
#include <QDialog>
#include <vector>

class ActiveBar;
class QPushButton;
class VSFlexGrid;

// Adds the operators to the role (a pair that exists is left as it is) in one
// transaction; raises on a failure.
void AddJsCzyRows(long lngJsId, const std::vector<long>& czyIds);
// Removes the memberships by their JsCzyId in one transaction; raises on a failure.
void DeleteJsCzyRows(const std::vector<double>& jsCzyIds);

class frmyw_Js_Czy : public QDialog {
    Q_OBJECT
public:
    explicit frmyw_Js_Czy(QWidget* parent = nullptr);
    ~frmyw_Js_Czy() override;

    VSFlexGrid* grdJs = nullptr;
    VSFlexGrid* grdJsCzy = nullptr;
    VSFlexGrid* grdAllCzy = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    ActiveBar* abrPopMenu = nullptr;

    void btnAdd_Click();
    void btnDel_Click();
    // Refills grdJsCzy for the current role row.
    void ShowJsCzy();
    void ExecPopTool(const QString& toolName);

private:
    bool m_busy = false;
    bool m_unloaded = false;
    void unload();
};

// "Form1": an empty window with its close box.
class frmyw_Czy_Js : public QDialog {
    Q_OBJECT
public:
    explicit frmyw_Czy_Js(QWidget* parent = nullptr);
};
