#pragma once
// The viewers of the names a template can use (parameters and detail columns, with
// their captions and types) and of the parameters' present values.  Each copies the
// chosen row's name or value to the clipboard for pasting into a template.
#include "platform/popupdialog.h"
#include "platform/recordset.h"

class QPushButton;
class VSFlexGrid;

class RptParaViewer : public PopupDialog {
    Q_OBJECT
public:
    RptParaViewer(bool values, QWidget* parent);
    ~RptParaViewer() override;
    RecordsetPtr mrecDt;
    // Copies the current row's name (field viewer) or value (data-source viewer);
    // nothing on a group row or without a current data row.
    void CopyCurrent();
    VSFlexGrid* grdView = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnExit = nullptr;

protected:
    // Appends the rows of one set; group title empty: no group row.
    void addRows(const RecordsetPtr& rs, const QString& strGroup, int level);

private:
    bool m_values;
};

class frmpop_RptFieldsViewer : public RptParaViewer {
    Q_OBJECT
public:
    explicit frmpop_RptFieldsViewer(QWidget* parent = nullptr) : RptParaViewer(false, parent) {}
    RecordsetPtr mrecMxFields;
    void Init() override;
};

class frmpop_RptDataSourceViewer : public RptParaViewer {
    Q_OBJECT
public:
    explicit frmpop_RptDataSourceViewer(QWidget* parent = nullptr) : RptParaViewer(true, parent) {}
    void Init() override;
};
