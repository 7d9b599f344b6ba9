#pragma once
// The template designer: the page's sections and controls drawn as they print, where
// controls are selected, moved and resized with the mouse; a tree of the sections and
// controls beside a property sheet; adding and deleting controls and setting section
// heights; saved back to the template file in our layout format.
#include "printing/layout/layout.h"
#include <QDialog>

class ActiveBar;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class RpxCanvas;

class frmsys_RpxDesigner : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_RpxDesigner(QWidget* parent = nullptr);
    QString mstrRpxFile;         // the template to edit; set before Init
    bool mblnIsChanged = false;  // true once the layout was written back
    void Init();

    // What the operator does, callable from the tools and from tests.
    bool IsLayoutChanged() const { return m_dirty; }
    const layout::Report& Layout() const { return m_report; }
    void Select(int section, int control);  // control -1: the section itself
    int SelectedSection() const { return m_section; }
    int SelectedControl() const { return m_control; }
    void AddControl(layout::ControlKind kind);
    // Deletes the selected control; refused (with the message) for the data control.
    bool DeleteSelected();
    void SetSectionHeight(int section, int twips);
    void MoveSelected(int dx, int dy);
    void ResizeSelected(int dw, int dh);
    // Sets a property of the selection by its name in the sheet; false when refused.
    bool SetProperty(const QString& name, const QString& value);
    void mnuFileSave_Click();
    void btnExit_Click();
    void reject() override;
    void Command1_Click();

    QLineEdit* txtRpxFile = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* Command1 = nullptr;
    ActiveBar* abrToolBar = nullptr;
    RpxCanvas* ardRpxDesigner = nullptr;
    QTreeWidget* tvwLayout = nullptr;
    QTableWidget* PropList1 = nullptr;

private:
    layout::Report m_report;
    bool m_loaded = false;
    bool m_dirty = false;
    int m_section = -1, m_control = -1;
    bool m_filling = false;
    void changed();
    void fillTree();
    void fillProps();
    void onPropEdited(int row, int col);
    void onTool(const QString& name);
    friend class RpxCanvas;
};
