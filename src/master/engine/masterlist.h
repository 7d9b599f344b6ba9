#pragma once
// The list-window engine of master data: the operator, role, dictionary and salesman
// lists are one window described by a ListDef row.
//
// The window: the menu bar `mnuMain` with the tool band `bndMenu` ("添加(&A)" tolNew,
// "修改(&E)" tolEdit, "删除(&D)" tolDel, "退出(&U)" tolExit), the read-only grid
// `grdView` (one whole row selected, sortable and movable columns, the marker column
// `Fix`), and the pop-up holder `abrPopMenu` with the band `popView` ("表格设置"
// mnuViewGridSetting, "导出为Excel文件" mnuViewExportExcel) that a right click over the
// grid pops up.  The grid's layout is kept under "<window>.grdView", loaded when the
// window is made and saved when it goes.
//
// Commands: tolNew shows the kind's New dialog and appends the saved row, read again
// by its id; tolEdit shows the Edit dialog for the current row and refills that row;
// tolDel runs the delete check (CheckBeforeDel) and refuses with
// "不能删除该<kind>，详细原因如下：" and the reasons (titled "TVRN"), or asks
// "确认删除<kind>“<name>”吗？" (titled "请确认") and deletes in one transaction: a failed
// delete keeps its row.  Edit and delete do nothing without a current data row.
//
// The engine is a QObject that builds its controls into a host window: MasterListDialog
// for the lists the program shows modally, MasterListWidget for one shown beside the
// others.  A kind with more than one grid (the salesmen) places the grid itself.
#include "grids/popupforms.h"
#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ActiveBar;
class Band;
class VSFlexGrid;

namespace masterlist {

struct ListColumn {
    QString key;
    QString caption;
    int widthTwips = 1200;
    int alignment = 9;      // flex::flexAlignGeneral
    int dataType = 0;       // flex::flexDTEmpty
    bool hidden = false;
    int indent = 15;        // colclass: 15 data, 30 marker or hidden key
    // A value of no fixed length (a telephone number): the column widens to show the
    // widest one whole each time rows are filled, as the pickers' lists do.
    bool fitsText = false;
};

struct ListDef {
    QString formName;       // "frmyw_Jsfs_View": the layout key and the window's name
    QString caption;
    QString table;          // "TJsfs"
    QString idColumn;       // "JsfsId"
    QString nameColumn;     // "JsfsName": the name the confirmation quotes
    QString kindWord;       // "结算方式": the word of the delete messages
    QString listSql;        // "select * from TJsfs"
    QString rowSql;         // "select * from TJsfs where JsfsId=" (the id follows)
    std::vector<ListColumn> columns;
    // The kind's dialogs, a fresh one per command.
    std::function<std::unique_ptr<MasterEntryPopup>()> makeNew;
    std::function<std::unique_ptr<MasterEntryPopup>()> makeEdit;
    // The delete of one row, inside the delete's transaction; raises or returns false
    // on a failure.  Default: "delete from <table> where <idColumn>=<id>".
    std::function<bool(double id)> deleteRow;
    // Where a clerk looks to see whether a delete whose COMMIT answer was lost took;
    // empty: "<kindWord>的列表".
    QString lookWhere;
    QSize clientTwips;      // initial client size; empty: the host's own
    bool centred = true;
};

// The delete of one master row without a window: the delete check, then (when
// `confirm` agrees) the deletion inside one transaction, the check read again there.
// `strRefusal` gets the refusal text when the check finds references.  One operation:
// a check cut short by a lost server, which it has told, fails without a refusal.
enum class DeleteOutcome { Deleted, Refused, Declined, Failed };
// A COMMIT whose answer is lost is looked up and told, naming the row `strName`.
DeleteOutcome DeleteMasterRow(const ListDef& def, double id, QString& strRefusal,
                              const std::function<bool()>& confirm, const QString& strName = QString());
// The refusal box text: "不能删除该<kind>，详细原因如下：" followed by the reasons.
QString RefusalText(const QString& kindWord, const QString& reasons);

class MasterListEngine : public QObject {
    Q_OBJECT
public:
    // Builds the controls as children of `host`; the host lays out Grid() itself when
    // `placeGridItself` is true, else the engine puts the menu bar and the grid into a
    // layout of the host.
    MasterListEngine(ListDef def, QWidget* host, bool placeGridItself = false);

    const ListDef& Def() const { return m_def; }
    VSFlexGrid* Grid() const { return m_grid; }
    ActiveBar* MenuBar() const { return m_mnuMain; }
    ActiveBar* PopBar() const { return m_abrPopMenu; }

    // The window load: the layout and the rows.
    void Load();
    // The window unload: the layout saved.  Once.
    void Unload();

    // A tool or pop-up item by name, without regard to case; an unknown one does nothing.
    void ExecTool(const QString& toolName);
    void AddnewRecord();
    void EditRecord();
    void DeleteRecord();

    // Whether the current row is a data row.
    bool HasCurrentDataRow() const;
    double CurrentId() const;

    // The shared behaviour of every grid of such a window: the marker follows the
    // current row, a sort keeps the selected row current, recoloured and marked.
    static void WireListGrid(VSFlexGrid& grd);
    // The read-only list look: one whole row selected, sortable and movable columns.
    static void SetupListGrid(VSFlexGrid& grd, const std::vector<ListColumn>& columns);
    // Widens the columns marked fitsText to their widest text (FitGrdColToText): after
    // every fill of the grid's rows.
    static void FitTextColumns(VSFlexGrid& grd, const std::vector<ListColumn>& columns);

signals:
    void ToolClicked(const QString& toolName);  // a tool the engine does not know
    void CurrentRowChanged(int row);            // the current row moved to another row
    void Closing();                             // tolExit
    void RowDeleted();                          // a row was deleted and left the grid

private:
    ListDef m_def;
    QWidget* m_host;
    ActiveBar* m_mnuMain = nullptr;
    ActiveBar* m_abrPopMenu = nullptr;
    VSFlexGrid* m_grid = nullptr;
    bool m_unloaded = false;
    void build(bool placeGridItself);
    void appendRowById(double id);
    void refillCurrentRowById(double id);
    // The list read again, the row at `fallbackRow` (or the last) current.
    void reloadList(int fallbackRow);
};

// Hosts of the engine.  The per-kind window classes derive from one of them.
class MasterListDialog : public QDialog {
    Q_OBJECT
public:
    explicit MasterListDialog(ListDef def, QWidget* parent = nullptr, bool placeGridItself = false);
    ~MasterListDialog() override;
    MasterListEngine* Engine() const { return m_engine; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    MasterListEngine* m_engine;
    bool m_positioned = false;
};

class MasterListWidget : public QWidget {
    Q_OBJECT
public:
    explicit MasterListWidget(ListDef def, QWidget* parent = nullptr);
    ~MasterListWidget() override;
    MasterListEngine* Engine() const { return m_engine; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    MasterListEngine* m_engine;
    bool m_positioned = false;
};

} // namespace masterlist
