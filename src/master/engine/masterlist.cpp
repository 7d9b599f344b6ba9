/*
 * Builds a list window from a ListDef row and runs its commands, from the first read of the rows
 * to the delete of one of them. The engine puts a menu bar, a hidden pop-up bar and a grid into a
 * host window, and both bars send their tool names to ExecTool, which picks the command or passes
 * the name on as a signal. After a dialog has saved, the row is read again from the database by
 * its id instead of being copied from the dialog. DeleteMasterRow needs no grid or window;
 * DeleteRecord wraps it with the question and the grid update. The constructors read no rows: Load
 * has to be called, while the hosts' destructors call Unload to keep the grid's layout.
 */
#include "masterlist.h"
#include "categorylist.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/serverloss.h"
#include "data/errlog.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "masterentry.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include "platform/vsgrid.h"
#include "popups/popupprotocol.h"
#include "rules/refcheck.h"
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace masterlist {

namespace {
const QString kListModule = QStringLiteral("mdlMasterList");
const QString kListExportName = QStringLiteral("请键入文件名.xls");

// Table and column names come from the definition and the id is turned into number text, so table
// TJsfs, column JsfsId and id 7 give "delete from TJsfs where JsfsId=7". The result is that of the
// execution; the caller owns the transaction.
bool defaultDeleteRow(const ListDef& def, double id)
{
    return ExecSql4MainDB(QStringLiteral("delete from ") + def.table + QStringLiteral(" where ") + def.idColumn +
                          QStringLiteral("=") + conv::NumText(id));
}
} // namespace

QString RefusalText(const QString& kindWord, const QString& reasons)
{
    return QStringLiteral("不能删除该") + kindWord + QStringLiteral("，详细原因如下：") + reasons;
}

// Checks, asks, then checks again and deletes inside a transaction. The question comes before the
// transaction opens, so none stays open while the operator thinks. strRefusal is written only when
// the outcome is Refused. A return before Commit leaves the rollback to the destructor of the
// transaction guard.
DeleteOutcome DeleteMasterRow(const ListDef& def, double id, QString& strRefusal, const std::function<bool()>& confirm,
                              const QString& strName)
{
    MainDbOperation operation;  // a lost server told once
    StoreWorkScope deleting(StoreWork::Delete);  // its failures are told as a delete's
    QString reasons;
    if (!CheckBeforeDel(id, def.table, def.idColumn, reasons)) {
        // The check also gives false when the server was lost halfway. That is no proof of
        // references, so it ends as Failed and no refusal text is made.
        if (ServerLossTold()) return DeleteOutcome::Failed;
        strRefusal = RefusalText(def.kindWord, reasons);
        return DeleteOutcome::Refused;
    }
    // An empty confirm means that no question is asked and the delete goes ahead.
    if (confirm && !confirm()) return DeleteOutcome::Declined;
    try {
        MainTransaction t;
        if (!t.Active()) return DeleteOutcome::Failed;
        // Read again where the delete happens: another workstation may have used the
        // row since the operator was asked.
        reasons.clear();
        if (!LockAndCheckBeforeDel(id, def.table, def.idColumn, reasons)) {
            strRefusal = RefusalText(def.kindWord, reasons);
            return DeleteOutcome::Refused;
        }
        const bool done = def.deleteRow ? def.deleteRow(id) : defaultDeleteRow(def, id);
        if (!done) return DeleteOutcome::Failed;  // reported; rolled back by the guard
        // Set up before Commit, because it covers the case where the COMMIT answer never arrives.
        // The look-up yields 1 when the delete took (1 - 0 rows) and 0 when the row is still
        // stored (1 - 1). The lambda captures by reference, so def, id and strName must outlive
        // the watch.
        CommitOutcomeWatch watch([&] {
            return WriteLookUp{QStringLiteral("select 1 - count(*) from ") + def.table + QStringLiteral(" where ") + def.idColumn +
                                   QStringLiteral("=?"),
                               {id},
                               strName.isEmpty() ? QStringLiteral("该") + def.kindWord
                                                 : def.kindWord + QStringLiteral("“") + strName + QStringLiteral("”"),
                               QStringLiteral("删除"), def.lookWhere.isEmpty() ? def.kindWord + QStringLiteral("的列表") : def.lookWhere};
        });
        if (!t.Commit()) return DeleteOutcome::Failed;
        return DeleteOutcome::Deleted;
    } catch (...) {
        // Unwinding has already destroyed the transaction guard when this handler runs, so the
        // message is not shown with the transaction still open.
        masterentry::ReportEntryFailure(kListModule, QStringLiteral("DeleteRecord"));
        return DeleteOutcome::Failed;
    }
}

// ---------------------------------------------------------------- the engine

MasterListEngine::MasterListEngine(ListDef def, QWidget* host, bool placeGridItself)
    : QObject(host), m_def(std::move(def)), m_host(host)
{
    // The host is the QObject parent and so deletes the engine; nobody else should.
    build(placeGridItself);
}

void MasterListEngine::SetupListGrid(VSFlexGrid& grd, const std::vector<ListColumn>& columns)
{
    std::vector<VSFlexGrid::ColumnSpec> specs;
    for (const ListColumn& c : columns)
        specs.push_back({c.key, c.caption, c.widthTwips, c.indent, c.hidden, c.dataType});
    grd.SetFixedRows(1);
    grd.SetFixedCols(1);
    // The columns must be defined before the loop below, which sets alignments by column index in
    // the same order as the definition.
    grd.DefineColumns(specs);
    for (int i = 0; i < int(columns.size()); ++i) {
        grd.SetColAlignment(i, columns[size_t(i)].alignment);
        grd.SetColFixedAlignment(i, flex::flexAlignLeftCenter);
    }
    // Leaves just the header row; data rows are added by the fills.
    grd.SetRows(1);
    grd.SetSelectionMode(flex::flexSelectionByRow);
    grd.SetExplorerBar(flex::flexExSortShowAndMove);
    grd.SetEditable(flex::flexEDNone);
    grd.Ellipsis = 1;
    grd.AllowUserResizing = 1;
    grd.SetRowHeightMin(280);
    grd.ColWidthMin = 300;
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(9.75);
    grd.setFont(f);
}

void MasterListEngine::FitTextColumns(VSFlexGrid& grd, const std::vector<ListColumn>& columns)
{
    for (const ListColumn& c : columns)
        if (c.fitsText) FitGrdColToText(grd, c.key);
}

// The grid itself is the context object of these connections, so they end with it. The function is
// static and knows no engine, which lets a window with several grids wire each of them.
void MasterListEngine::WireListGrid(VSFlexGrid& grd)
{
    VSFlexGrid* g = &grd;
    QObject::connect(g, &VSFlexGrid::AfterRowColChange, g, [g](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*g);
    });
    // The selected row travels with its data: it is tagged before the sort and found after it.
    struct SortMark {
        int row = -1;
        QVariant saved;
    };
    // Shared by the two sort handlers and kept alive by them after this function has returned.
    auto mark = std::make_shared<SortMark>();
    const QVariant tag(QStringLiteral("\x01selected-before-sort"));
    QObject::connect(g, &VSFlexGrid::BeforeSort, g, [g, mark, tag](int, int&) {
        mark->row = -1;
        const int r = g->SelectedRows() > 0 ? g->SelectedRow(0) : g->Row();
        // With no data row to follow, mark->row stays -1 and the handler after the sort skips its
        // search.
        if (r < g->FixedRows() || r >= g->Rows()) return;
        mark->row = r;
        mark->saved = g->RowData(r);
        g->SetRowData(r, tag);
    });
    // Finds the tagged row wherever the sort put it, gives it back its own data and makes it
    // current. If row 3 was tagged and now stands at 8, the loop stops at 8, restores the saved
    // data there and selects it.
    QObject::connect(g, &VSFlexGrid::AfterSort, g, [g, mark, tag](int, int) {
        if (mark->row >= 0) {
            for (int r = g->FixedRows(); r < g->Rows(); ++r) {
                if (g->RowData(r) != tag) continue;
                g->SetRowData(r, mark->saved);
                g->SetRow(r);
                break;
            }
            // Cleared so that a later AfterSort without a matching BeforeSort does not search with
            // old data.
            mark->row = -1;
        }
        if (g->Row() >= g->FixedRows()) g->ShowCell(g->Row(), std::max(g->Col(), 0));
        SetGrdRowsColor(*g, -1);
        ShowRowIcons(*g);
    });
}

void MasterListEngine::build(bool placeGridItself)
{
    m_mnuMain = new ActiveBar(m_host, QStringLiteral("mnuMain"));
    Band* menu = m_mnuMain->AddBand(QStringLiteral("bndMenu"), Band::ToolBand);
    menu->AddTool(QStringLiteral("tolNew"), QStringLiteral("添加(&A)"));
    menu->AddTool(QStringLiteral("tolEdit"), QStringLiteral("修改(&E)"));
    menu->AddTool(QStringLiteral("tolDel"), QStringLiteral("删除(&D)"));
    menu->AddTool(QStringLiteral("tolExit"), QStringLiteral("退出(&U)"));
    m_abrPopMenu = new ActiveBar(m_host, QStringLiteral("abrPopMenu"));
    m_abrPopMenu->hide();
    Band* pop = m_abrPopMenu->AddBand(QStringLiteral("popView"), Band::PopUp);
    pop->AddTool(QStringLiteral("mnuViewGridSetting"), QStringLiteral("表格设置"));
    pop->AddTool(QStringLiteral("mnuViewExportExcel"), QStringLiteral("导出为Excel文件"));
    connect(m_mnuMain, &ActiveBar::ToolClick, this, &MasterListEngine::ExecTool);
    connect(m_abrPopMenu, &ActiveBar::ToolClick, this, &MasterListEngine::ExecTool);

    m_grid = new VSFlexGrid(m_host, QStringLiteral("grdView"));
    SetupListGrid(*m_grid, m_def.columns);
    WireListGrid(*m_grid);
    // A second handler on the same signal: WireListGrid moves the marker, this one tells the
    // engine's listeners. Moves between columns of one row are not passed on.
    connect(m_grid, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) emit CurrentRowChanged(newRow);
    });
    connect(m_grid, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) m_abrPopMenu->Bands(QStringLiteral("popView"))->PopupMenu();
    });

    // When the host places the grid itself, no layout is made here and the menu bar is left to the
    // host as well.
    if (!placeGridItself) {
        auto* lay = new QVBoxLayout(m_host);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        if (QToolBar* bar = menu->ToolBar()) lay->addWidget(bar);
        lay->addWidget(m_grid, 1);
    }
    m_host->setWindowTitle(m_def.caption);
    // Twips become pixels at 15 to one, with integer division: 9000 x 6000 gives 600 x 400. A size
    // with a zero or negative side counts as empty and leaves the host's size alone.
    if (!m_def.clientTwips.isEmpty()) m_host->resize(m_def.clientTwips.width() / 15, m_def.clientTwips.height() / 15);
}

// The stored layout is applied first and the text columns are fitted last, after the fill, because
// the fit depends on the rows' text and should have the final say over a stored width.
void MasterListEngine::Load()
{
    LoadGrdSetting(m_def.formName, *m_grid);
    // Drops old data rows, so a repeated Load starts from the header; with an empty listSql the
    // grid stays that way.
    m_grid->SetRows(m_grid->FixedRows());
    if (!m_def.listSql.isEmpty()) {
        // A failed read has been reported by the data routine: the grid keeps its header.
        FillGrdFromRs(GetRecordSetFromMainDB(m_def.listSql), *m_grid, true);
    }
    FitTextColumns(*m_grid, m_def.columns);
    SetGrdRowsColor(*m_grid, -1);
    ShowRowIcons(*m_grid);
}

void MasterListEngine::Unload()
{
    // The layout is saved once, so an explicit Unload followed by the host's destructor does not
    // write it twice.
    if (m_unloaded) return;
    m_unloaded = true;
    SaveGrdSetting(m_def.formName, *m_grid);
}

// The row must lie in FixedRows..Rows-1. With one header row and no data, both numbers are 1 and
// no row qualifies.
bool MasterListEngine::HasCurrentDataRow() const
{
    return m_grid->Row() >= m_grid->FixedRows() && m_grid->Row() < m_grid->Rows();
}

// Gives 0 without a data row. The id is read from the grid's text, so the definition needs a
// column, hidden or not, whose key equals idColumn.
double MasterListEngine::CurrentId() const
{
    if (!HasCurrentDataRow()) return 0;
    return conv::Val(m_grid->TextMatrix(m_grid->Row(), m_grid->ColIndex(m_def.idColumn)));
}

void MasterListEngine::ExecTool(const QString& toolName)
{
    // The name is lowered once, so the literals compared below must be in lower case.
    const QString t = toolName.toLower();
    if (t == QLatin1String("tolnew")) AddnewRecord();
    else if (t == QLatin1String("toledit")) EditRecord();
    else if (t == QLatin1String("toldel")) DeleteRecord();
    else if (t == QLatin1String("tolexit")) {
        // Sent before the window closes, while listeners can still use its controls. A dialog is
        // then accepted, an MDI child closes through its frame, and another host closes itself.
        emit Closing();
        if (auto* dlg = qobject_cast<QDialog*>(m_host)) dlg->accept();
        else if (auto* sub = qobject_cast<QMdiSubWindow*>(m_host->parentWidget())) sub->close();
        else m_host->close();
    } else if (t == QLatin1String("mnuviewgridsetting")) ShowGrdSetting(*m_grid, QString());
    else if (t == QLatin1String("mnuviewexportexcel")) ExportGrdToExcel(*m_grid, kListExportName);
    else emit ToolClicked(toolName);
}

// rowSql must end where the id follows. The new row is added at the end and filled there: with a
// header and 4 rows, AddItem makes 6 and index 5 is filled.
void MasterListEngine::appendRowById(double id)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(m_def.rowSql + conv::NumText(id));
    if (!rs || rs->RecordCount() == 0) return;  // a failed read was reported; the grid stays
    rs->MoveFirst();
    m_grid->AddItem(QString());
    FillGrdRowFromRs(*rs, *m_grid, m_grid->Rows() - 1);
    FitTextColumns(*m_grid, m_def.columns);
    SetGrdRowsColor(*m_grid, -1);
    ShowRowIcons(*m_grid);
}

// Writes into the current row, so the caller must not move the selection first. If the read fails
// or finds nothing, the old text stays.
void MasterListEngine::refillCurrentRowById(double id)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(m_def.rowSql + conv::NumText(id));
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    FillGrdRowFromRs(*rs, *m_grid, m_grid->Row());
    FitTextColumns(*m_grid, m_def.columns);
}

void MasterListEngine::AddnewRecord()
{
    if (!m_def.makeNew) return;
    std::unique_ptr<MasterEntryPopup> dlg = m_def.makeNew();
    if (!dlg) return;
    // The flags are passed along because setParent without them would clear the window flags and
    // turn the dialog into an embedded child widget.
    dlg->setParent(m_host, dlg->windowFlags());
    if (!ShowPopup(*dlg) || dlg->blnIsCancel) return;
    MainDbOperation operation;  // the row read after the dialog's save: a lost server told once
    appendRowById(double(dlg->mlngId));
}

void MasterListEngine::EditRecord()
{
    if (!HasCurrentDataRow() || !m_def.makeEdit) return;
    std::unique_ptr<MasterEntryPopup> dlg = m_def.makeEdit();
    if (!dlg) return;
    dlg->setParent(m_host, dlg->windowFlags());
    // Must be set before the dialog is shown, since the dialog loads its boxes from the row with
    // this id.
    dlg->mlngId = long(CurrentId());
    const int row = m_grid->Row();
    if (!ShowPopup(*dlg) || dlg->blnIsCancel) {
        // Deleted at another workstation: refused, and the list shows what is stored.
        const auto* entry = dynamic_cast<const masterentry::EntryDialog*>(dlg.get());
        // Only an EntryDialog can tell that its row is gone; for another popup class the cast
        // gives null and a cancel leaves the list as it is.
        if (entry && entry->RowGoneAtSave()) {
            MainDbOperation operation;
            reloadList(row);
        }
        return;
    }
    MainDbOperation operation;  // the row read after the dialog's save: a lost server told once
    refillCurrentRowById(double(dlg->mlngId));
}

// The edited row no longer exists, so its former position, not its id, guides which row becomes
// current.
void MasterListEngine::reloadList(int fallbackRow)
{
    categorylist::ReloadList(*m_grid, m_def.listSql, m_def.idColumn, 0, fallbackRow, [](int, int) {});
    FitTextColumns(*m_grid, m_def.columns);
}

void MasterListEngine::DeleteRecord()
{
    if (!HasCurrentDataRow()) return;
    // Row, id and name are taken before the question, so the text shown, the record deleted and
    // the grid line removed all belong to the same row.
    const int row = m_grid->Row();
    const double id = CurrentId();
    const QString name = m_grid->TextMatrix(row, m_grid->ColIndex(m_def.nameColumn));
    QString refusal;
    const DeleteOutcome outcome = DeleteMasterRow(
        m_def, id, refusal,
        [&] {
            return MsgBox(QStringLiteral("确认删除") + m_def.kindWord + QStringLiteral("“") + name + QStringLiteral("”吗？"),
                          vb::vbYesNo + vb::vbInformation + vb::vbDefaultButton2, QStringLiteral("请确认")) == vb::vbYes;
        },
        name);
    // Declined and Failed change nothing in the grid; a failure has been reported by then.
    if (outcome == DeleteOutcome::Refused) {
        MsgBox(refusal, vb::vbOKOnly, QStringLiteral("TVRN"));
    } else if (outcome == DeleteOutcome::Deleted) {
        m_grid->RemoveItem(row);
        SetGrdRowsColor(*m_grid, -1);
        ShowRowIcons(*m_grid);
        emit RowDeleted();
    }
}

// ---------------------------------------------------------------- hosts

MasterListDialog::MasterListDialog(ListDef def, QWidget* parent, bool placeGridItself) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint);
    m_engine = new MasterListEngine(std::move(def), this, placeGridItself);
}

// The destructor body runs before Qt deletes the child widgets, so the grid still exists when its
// layout is saved.
MasterListDialog::~MasterListDialog() { m_engine->Unload(); }

void MasterListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the first show only; a window hidden and shown again stays where the operator
    // moved it.
    if (m_positioned) return;
    m_positioned = true;
    if (m_engine->Def().centred) CentreOnScreen(*this);
}

MasterListWidget::MasterListWidget(ListDef def, QWidget* parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    m_engine = new MasterListEngine(std::move(def), this, false);
}

MasterListWidget::~MasterListWidget() { m_engine->Unload(); }

void MasterListWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window of its own: placed where a list dialog of the same kind would be.
    if (m_positioned) return;
    // Set even when the widget is embedded, so only the first show decides on centring.
    m_positioned = true;
    if (m_engine->Def().centred && isWindow()) CentreOnScreen(*this);
}

} // namespace masterlist
