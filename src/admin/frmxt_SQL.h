#pragma once
// The SQL tool "数据库查询分析器": runs a statement, exactly as typed, on the main
// database of the current mode and shows the affected count or the returned rows.
// A child window of the frame, opened by name for the operator with the right.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class VSFlexGrid;

class frmxt_SQL : public QWidget {
    Q_OBJECT
public:
    explicit frmxt_SQL(QWidget* parent = nullptr);

    void btnExecute_Click();
    void btnExit_Click();

    QPlainTextEdit* txtSQL;
    QPlainTextEdit* txtResult;
    QTabWidget* tabResult;
    VSFlexGrid* grdResult;

private:
    void RunSqlText();
    // Back to the two designed columns and the header row.
    void cutBackGrid();
};
