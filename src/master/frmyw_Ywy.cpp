/*
 * Lists salesmen and keeps, for a selected one, a commission factor per goods item. The functions
 * at the top write the rate rows in transactions, two builders describe the salesman dialog and
 * list to the shared engines, and the window joins the engine's salesman grid to a rate grid of
 * its own. A change of the current salesman refills the rate grid by the id held in the YwyId
 * cell. Adding, editing and deleting a rate write to the database first and touch the grid only
 * once that has succeeded. Failed adds and edits arrive as exceptions, which the window's handlers
 * report.
 */
#include "frmyw_Ywy.h"
#include "data/serverloss.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/scannedfigure.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/datetexts.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include "records/writer.h"
#include "rules/refcheck.h"
#include "popups/popupprotocol.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Names the list and also keys the saved layout of the rate grid, so loading and saving must both
// use it for a layout to be found again.
const QString kYwyForm = QStringLiteral("frmyw_Ywy_View");
// The inner join puts the goods' columns beside the rate's and leaves out a rate whose goods row
// does not exist. There is no where clause here: each user of the text appends its own.
const QString kYwyRateSql = QStringLiteral(
    "select * from TYwySpBonusRate inner join TSp on TYwySpBonusRate.YwySpBonusRateSpId=TSp.SpId ");

// True only when the current row lies below the header rows and before the end. In a grid with one
// fixed row and no data, Rows() and FixedRows() are both 1, so no row passes.
bool ywyIsDataRow(const VSFlexGrid& g) { return g.Row() >= g.FixedRows() && g.Row() < g.Rows(); }
double ywyCell(const VSFlexGrid& g, int row, const char* key)
{
    // An id or factor is read from the cell's text by its column key, so a renamed key in the grid
    // set-up has to be renamed in the calls too.
    return conv::Val(g.TextMatrix(row, g.ColIndex(QString::fromLatin1(key))));
}

void ywyBeginOrRaise(MainTransaction& t)
{
    // The transaction does not start by throwing but by saying it is inactive. Turning that into
    // an exception keeps the writes that follow from running outside a transaction.
    if (!t.Active()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法开始事务。"));
}
void ywyCommitOrRaise(MainTransaction& t)
{
    // A failed commit is only a false result. Raised here, it keeps AddYwySpBonusRate from
    // returning an id for a row that was not stored.
    if (!t.Commit()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法提交事务。"));
}
} // namespace

// ---------------------------------------------------------------- rate rows

double AddYwySpBonusRate(long lngYwyId, long lngSpId)
{
    // Each throw below leaves the function before the commit, so the insert counts only when every
    // check has passed.
    MainTransaction t;
    ywyBeginOrRaise(t);
    // One rate per salesman and goods item: a second row would count the goods' lines
    // twice in the commission reports.  Checked with the table held, so that two
    // workstations cannot add the same pair at once.
    const QString lock = SqlLockTablesForWrite({QStringLiteral("TYwySpBonusRate")});
    // The lock text may be empty, and then no statement is run. Otherwise the lock has to come
    // before the count below, which proves nothing if another workstation can still insert.
    if (!lock.isEmpty()) RequireStep(ExecSql4MainDB(lock), QStringLiteral("AddYwySpBonusRate"));
    // The salesman and the goods the rate names are held to the commit in the same read
    // (HoldNamedRows' reads): a rate stored for a row deleted meanwhile would pass to the
    // next salesman or goods item that takes its id.
    const WriterDef& w = *FindMasterWriter(QStringLiteral("TYwySpBonusRate_Addnew"));
    // The values are positional and follow the writer's columns: salesman, goods, factor. A new
    // rate starts at 0 until the operator types one.
    const QVariantList values{qlonglong(lngYwyId), qlonglong(lngSpId), 0.0};
    std::vector<NamedMaster> held;
    // This count must stay the first read. The reads for the held rows are appended behind it, and
    // their parameters behind these two, so that the placeholders and the values keep the same
    // order.
    QStringList reads{QStringLiteral("(select count(*) from TYwySpBonusRate where YwySpBonusRateYwyId=? and YwySpBonusRateSpId=?)")};
    QVariantList params{qlonglong(lngYwyId), qlonglong(lngSpId)};
    AddHeldMasterReads(NamedRowsOf(w.table, WriterColsOf(w, values)), held, reads, params);
    // All the counts come back as columns of one row. An empty result is therefore a failed read
    // and not a count of zero.
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select ") + reads.join(QStringLiteral(", ")), params);
    if (!rs || rs->RecordCount() == 0) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法读取业务员的提成比例。"));
    rs->MoveFirst();
    QVariantList counts;
    // Column 0 is the count of existing rates, so the held rows start at column 1: with two of
    // them, held[0] is read from field 1 and held[1] from field 2.
    for (int i = 1; i <= int(held.size()); ++i) counts << rs->Fields(i).Value();
    // A deleted salesman or goods item is told before a duplicate is, and when both are gone the
    // message names both, one to a line.
    if (const QStringList gone = GoneMasterFaultsOf(held, counts); !gone.isEmpty())
        throw VbError(errnum::kRefusal, gone.join(QStringLiteral("\r\n")));
    NoteHeldRows(w.table);
    if (rs->Fields(0).Lng() > 0) throw VbError(errnum::kInvalidUse, QStringLiteral("该业务员已有此商品的提成比例。"));
    const double id = InsertRecord(w, values);
    ywyCommitOrRaise(t);
    // The id is handed out only after the commit, so the caller can read the row back by it.
    return id;
}

// A percent sign does not scale the number: "5%" gives 5, while five per cent is typed as 0.05.
double BonusRateFromText(const QString& strText) { return conv::Val(strText); }

void UpdateYwySpBonusRate(double dblRateId, double dblRate, const QDateTime& datNow)
{
    // A factor that is infinite or not a number is turned away before a transaction is opened. The
    // grid's handler tests for this too, in order to show its own message; this check covers the
    // other callers.
    conv::RequireFinite(dblRate);
    MainTransaction t;
    ywyBeginOrRaise(t);
    // The bound values follow the question marks: factor, edit time, id. An exception raised here
    // skips the commit below.
    UpdateRowOrRefuse(QStringLiteral("update TYwySpBonusRate set YwySpBonusRateBonusRate=?, "
                                     "YwySpBonusRateEDate=? where YwySpBonusRateId=?"),
                      {dblRate, datNow, dblRateId}, QStringLiteral("UpdateYwySpBonusRate"), QStringLiteral("提成比例"));
    ywyCommitOrRaise(t);
}

bool DeleteYwyWithRates(double dblYwyId)
{
    // The rates go first, and && stops at a failure, so the salesman stays when his rates could
    // not be deleted. No transaction is begun here, unlike in the add and the update: if the
    // second delete fails, undoing the first rests with the caller's.
    const QString id = conv::NumText(dblYwyId);
    return ExecSql4MainDB(QStringLiteral("delete from TYwySpBonusRate where YwySpBonusRateYwyId=") + id) &&
           ExecSql4MainDB(QStringLiteral("delete from TYwy where YwyId=") + id);
}

// SpBonusRateTarget is not a widget type, so the cast goes across to the QWidget side of the
// object. It finds one when the target is also a window, as frmyw_Ywy_View is, and gives null
// otherwise.
void OpenGoodsBrowserForRates(SpBonusRateTarget& target, VSFlexGrid& grid)
{
    // The goods browser shows modally over this window with the target and grid set
    // (no customer, no supplier) and pushes its rows back before it closes.
    ShowSpViewer(dynamic_cast<QWidget*>(&target), &grid);
}

// ---------------------------------------------------------------- definitions

masterentry::EntryDef YwyEntryDef(masterentry::EntryMode mode)
{
    // New and edit share the same boxes, checks and write function; the mode changes only the
    // caption here.
    masterentry::EntryDef d;
    d.table = QStringLiteral("TYwy");
    d.idColumn = QStringLiteral("YwyId");
    d.caption = mode == masterentry::EntryMode::Edit ? QStringLiteral("修改业务员") : QStringLiteral("新增业务员");
    masterentry::EntryField num{QStringLiteral("txtNum"), QStringLiteral("*编号(&B)"), QStringLiteral("YwyNum")};
    // Only the number and the name, the two starred boxes, carry lines for an empty and for a
    // duplicate entry.
    num.emptyLine = QStringLiteral("编号不能为空；");
    num.duplicateLine = QStringLiteral("数据库中已存在一条相同编号的记录!");
    num.leaveTip = num.duplicateLine;
    masterentry::EntryField name{QStringLiteral("txtName"), QStringLiteral("*姓名(&N)"), QStringLiteral("YwyName")};
    name.emptyLine = QStringLiteral("名称不能为空；");
    name.duplicateLine = QStringLiteral("数据库中已存在一条相同名称的记录!");
    name.leaveTip = name.duplicateLine;
    masterentry::EntryField tel{QStringLiteral("txtTel"), QStringLiteral("电话(&T)"), QStringLiteral("YwyTel")};
    masterentry::EntryField adr{QStringLiteral("txtAdr"), QStringLiteral("地址(&A)"), QStringLiteral("YwyAdr")};
    masterentry::EntryField rate{QStringLiteral("txtBonusRate"), QStringLiteral("提成(&1)"), QStringLiteral("YwyBonusRate"), masterentry::FieldKind::Number};
    masterentry::EntryField bz{QStringLiteral("txtBz"), QStringLiteral("备注(&2)"), QStringLiteral("YwyBz")};
    bz.maxLength = 100;
    d.fields = {num, name, tel, adr, rate, bz};
    d.closeBox = true;
    d.buttonsAtTop = false;
    // The id tells the two cases apart: 0 stores a new salesman and returns the id he was given,
    // any other value updates that row and returns the same id.
    d.write = [](const masterentry::EntryValues& v, long id) -> long {
        const QString n = v.Text(QStringLiteral("txtNum")), m = v.Text(QStringLiteral("txtName")),
                      tel = v.Text(QStringLiteral("txtTel")), adr = v.Text(QStringLiteral("txtAdr")),
                      b = v.Text(QStringLiteral("txtBz"));
        const double r = v.Number(QStringLiteral("txtBonusRate"));
        if (id == 0) return TYwy_Addnew(n, m, tel, adr, b, r);
        // The argument order differs from the insert: there the factor follows the remark
        // directly, here the id stands between them.
        RequireStep(TYwy_Update(n, m, tel, adr, b, id, r), QStringLiteral("TYwy_Update"));
        return id;
    };
    return d;
}

masterlist::ListDef YwyListDef()
{
    using namespace masterlist;
    ListDef d;
    d.formName = kYwyForm;
    d.caption = QStringLiteral("业务员");
    d.table = QStringLiteral("TYwy");
    d.idColumn = QStringLiteral("YwyId");
    d.nameColumn = QStringLiteral("YwyName");
    d.kindWord = QStringLiteral("业务员");
    // YwyId settles the order of salesmen whose numbers are equal, so the list comes out the same
    // way each time.
    d.listSql = QStringLiteral("select * from TYwy order by ") + SqlOrderText(QStringLiteral("YwyNum")) + QStringLiteral(", YwyId");
    // Ends at the equals sign because the id is appended to it.
    d.rowSql = QStringLiteral("select * from TYwy where YwyId=");
    // YwyId has to remain among the columns: onRowChanged reads it from the grid to find the rates
    // of the selected salesman.
    d.columns = {
        {QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30},
        {QStringLiteral("YwyNum"), QStringLiteral("编号"), 800, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("YwyName"), QStringLiteral("名称"), 1100, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("YwyTel"), QStringLiteral("电话"), 1500, flex::flexAlignLeftCenter, flex::flexDTString, false, 15, true},
        {QStringLiteral("YwyAdr"), QStringLiteral("地址"), 1200, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("YwyBonusRate"), QStringLiteral("提成"), 700, flex::flexAlignRightCenter, flex::flexDTDouble, false, 15},
        {QStringLiteral("YwyBz"), QStringLiteral("备注"), 1200, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("YwyId"), QStringLiteral("YwyId"), 900, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
        {QStringLiteral("RowState"), QStringLiteral("RowState"), 900, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
    };
    // Each call builds a fresh dialog and passes its ownership to the caller.
    d.makeNew = [] { return std::make_unique<frmyw_Ywy_New>(); };
    d.makeEdit = [] { return std::make_unique<frmyw_Ywy_Edit>(); };
    // The rates go with the salesman (see DeleteYwyWithRates).
    d.deleteRow = [](double id) { return DeleteYwyWithRates(id); };
    // Twips are 1440 to the inch, so at 96 dots per inch 15 make a pixel and this is 1200 by 440
    // pixels.
    d.clientTwips = QSize(18000, 6600);
    return d;
}

// ---------------------------------------------------------------- dialogs

frmyw_Ywy_Dialog::frmyw_Ywy_Dialog(masterentry::EntryMode mode, QWidget* parent) : masterentry::EntryDialog(YwyEntryDef(mode), mode, parent) {}

// Runs the engine's own step first, then copies the saved phone, address and factor into public
// members, where the opener can read them without going through the boxes.
void frmyw_Ywy_Dialog::AfterSave(const masterentry::EntryValues& values)
{
    masterentry::EntryDialog::AfterSave(values);
    mstrTel = values.Text(QStringLiteral("txtTel"));
    mstrAdr = values.Text(QStringLiteral("txtAdr"));
    mdblBonusRate = values.Number(QStringLiteral("txtBonusRate"));
}

// The two dialogs differ only in the mode they pass on, so a change to the boxes belongs in
// YwyEntryDef.
frmyw_Ywy_New::frmyw_Ywy_New(QWidget* parent) : frmyw_Ywy_Dialog(masterentry::EntryMode::New, parent) {}
frmyw_Ywy_Edit::frmyw_Ywy_Edit(QWidget* parent) : frmyw_Ywy_Dialog(masterentry::EntryMode::Edit, parent) {}

// ---------------------------------------------------------------- list window

frmyw_Ywy_View::frmyw_Ywy_View(QWidget* parent) : MasterListDialog(YwyListDef(), parent, true)
{
    using masterlist::MasterListEngine;
    masterlist::MasterListEngine* e = Engine();
    // This grid comes from the engine, whereas the rate grid below is created here as a child of
    // the window.
    grdView = e->Grid();
    grdBonusRate = new VSFlexGrid(this, QStringLiteral("grdBonusRate"));
    // The YwySpBonusRateId and SpId columns are working data: the first names the row to update or
    // delete, the second shows whether a goods item is already listed.
    MasterListEngine::SetupListGrid(
        *grdBonusRate,
        {{QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30},
         {QStringLiteral("SpCode"), QStringLiteral("类别码"), 900, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
         {QStringLiteral("SpTm"), QStringLiteral("条码"), 1900, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
         {QStringLiteral("SpNum"), QStringLiteral("自编号"), 700, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
         {QStringLiteral("SpName"), QStringLiteral("名称"), 1200, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
         {QStringLiteral("SpGgxh"), QStringLiteral("规格型号"), 900, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
         {QStringLiteral("SpJldw"), QStringLiteral("单位"), 500, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
         {QStringLiteral("YwySpBonusRateBonusRate"), QStringLiteral("提成"), 600, flex::flexAlignRightCenter, flex::flexDTDouble, false, 0},
         {QStringLiteral("YwySpBonusRateEDate"), QStringLiteral("更新时间"), 3000, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
         {QStringLiteral("YwySpBonusRateId"), QStringLiteral("YwySpBonusRateId"), 900, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
         {QStringLiteral("SpId"), QStringLiteral("SpId"), 900, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30}});
    // Opens the whole grid to typing; it is the BeforeEdit handler that narrows this to the rate
    // column.
    grdBonusRate->SetEditable(flex::flexEDKbdMouse);
    MasterListEngine::WireListGrid(*grdBonusRate);

    // Only the rate column takes typed text; an accepted edit is stored at once.
    connect(grdBonusRate, &VSFlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) {
        // Refuses header rows, columns with an indent and every column other than the rate. Keys
        // are compared without regard to case.
        cancel = row < grdBonusRate->FixedRows() || grdBonusRate->ColIndent(col) != 0 ||
                 grdBonusRate->ColKey(col).compare(QStringLiteral("YwySpBonusRateBonusRate"), Qt::CaseInsensitive) != 0;
    });
    connect(grdBonusRate, &VSFlexGrid::ValidateEdit, this, [this](int row, int col, bool& cancel) {
        if (grdBonusRate->ColKey(col).compare(QStringLiteral("YwySpBonusRateBonusRate"), Qt::CaseInsensitive) != 0) return;
        // Comes before the text is read as a number, so a refused entry never reaches the
        // database.
        if (RefuseScannedCell(*grdBonusRate, col, QStringLiteral("frmyw_Ywy_View"))) {
            cancel = true;
            return;
        }
        const double rate = BonusRateFromText(grdBonusRate->EditText());
        if (!std::isfinite(rate)) {
            MsgBox(QStringLiteral("提成必须是有效的数字。"), vb::vbOKOnly + vb::vbInformation, QStringLiteral("提示信息"));
            cancel = true;
            return;
        }
        // One clock reading serves the stored row and the cell, so both show the same time without
        // reading the row back.
        const QDateTime now = WriterClock();
        try {
            UpdateYwySpBonusRate(ywyCell(*grdBonusRate, row, "YwySpBonusRateId"), rate, now);
        } catch (...) {
            // The failure is reported here and goes no further, because an exception must not pass
            // out through Qt's signal delivery.
            masterentry::ReportEntryFailure(QStringLiteral("frmyw_Ywy_View"), QStringLiteral("grdBonusRate_ValidateEdit"));
            cancel = true;  // the cell keeps the stored factor
            return;
        }
        // The cell takes the number as it was stored and not as it was typed: "0.050" is shown in
        // the plain form of 0.05.
        grdBonusRate->SetEditText(conv::NumText(rate));
        grdBonusRate->SetTextMatrix(row, grdBonusRate->ColIndex(QStringLiteral("YwySpBonusRateEDate")),
                                    GetChsDateTimeString(now));
    });

    ActiveBar* pop = e->PopBar();
    Band* b = pop->AddBand(QStringLiteral("popBonusRate"), Band::PopUp);
    b->AddTool(QStringLiteral("tolBonusRateNew"), QStringLiteral("添加"));
    b->AddTool(QStringLiteral("tolBonusRateDel"), QStringLiteral("删除"));
    b->AddTool(QStringLiteral("tolBonusRateGridSetting"), QStringLiteral("表格设置"));
    b->AddTool(QStringLiteral("mnuBonusRateExportExcel"), QStringLiteral("导出为Excel文件"));
    // The bar belongs to the engine and can open other bands as well, hence the test of the name.
    connect(pop, &ActiveBar::BandOpen, this, [this](const QString& band) {
        if (band.compare(QStringLiteral("popBonusRate"), Qt::CaseInsensitive) == 0) PreparePopBonusRate();
    });
    // Clicks on the engine's tools come through this signal too; ExecTool does nothing for a name
    // it does not know.
    connect(e, &masterlist::MasterListEngine::ToolClicked, this, &frmyw_Ywy_View::ExecTool);
    // Button 2 is the right mouse button in the Visual Basic numbering.
    connect(grdBonusRate, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) Engine()->PopBar()->Bands(QStringLiteral("popBonusRate"))->PopupMenu();
    });
    connect(e, &masterlist::MasterListEngine::CurrentRowChanged, this, [this](int) { onRowChanged(); });
    // After a deletion the same row index can stand for another salesman or for none, so the rates
    // are loaded anew here as well.
    connect(e, &masterlist::MasterListEngine::RowDeleted, this, [this] { onRowChanged(); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // The tool bar can be null, and then the window simply has none.
    if (QToolBar* bar = e->MenuBar()->Bands(QStringLiteral("bndMenu"))->ToolBar()) lay->addWidget(bar);
    auto* panels = new QHBoxLayout;
    panels->setContentsMargins(6, 0, 6, 6);
    auto* left = new QGroupBox(QStringLiteral("业务员列表(&L)"), this);
    left->setObjectName(QStringLiteral("fraYwy"));
    (new QVBoxLayout(left))->addWidget(grdView);
    auto* right = new QGroupBox(QStringLiteral("左方所选业务员的货物提成设置(&R)"), this);
    right->setObjectName(QStringLiteral("fraBonusRate"));
    (new QVBoxLayout(right))->addWidget(grdBonusRate);
    // The stretch factors share the width 2 to 3: of 1000 pixels the salesmen get about 400 and
    // the rates 600, margins and spacing aside.
    panels->addWidget(left, 2);
    panels->addWidget(right, 3);
    lay->addLayout(panels, 1);

    LoadGrdSetting(kYwyForm, *grdBonusRate);
    // The rows are loaded only now that the signals are connected and the rate grid has its
    // columns, since a row change leads straight into filling that grid.
    e->Load();
    // Selects the first salesman, so that his rates are on show from the start. With an empty list
    // nothing is selected.
    if (grdView->Rows() > grdView->FixedRows()) grdView->SetRow(grdView->FixedRows());
    ShowRowIcons(*grdView);
}

frmyw_Ywy_View::~frmyw_Ywy_View()
{
    // The grid can still be used here: Qt deletes child widgets in the base class destructor,
    // which runs after this body.
    if (!m_unloaded) SaveGrdSetting(kYwyForm, *grdBonusRate);
    m_unloaded = true;
}

void frmyw_Ywy_View::onRowChanged()
{
    // Without a salesman row the rate grid is cut back to its header, or the former salesman's
    // rates would stay on view.
    if (ywyIsDataRow(*grdView)) ShowBonusRateByYwyId(long(ywyCell(*grdView, grdView->Row(), "YwyId")));
    else grdBonusRate->SetRows(grdBonusRate->FixedRows());
}

void frmyw_Ywy_View::formatRateRow(int row)
{
    // Rewrites the cell from its own text, so it is meant for a row just filled from the database,
    // once per fill. A row without an edit time stays blank.
    const int c = grdBonusRate->ColIndex(QStringLiteral("YwySpBonusRateEDate"));
    const QString text = grdBonusRate->TextMatrix(row, c);
    if (!text.isEmpty()) grdBonusRate->SetTextMatrix(row, c, GetChsDateTimeString(conv::ToDate(text)));
}

void frmyw_Ywy_View::ShowBonusRateByYwyId(long lngYwyId)
{
    // Goods are ordered by code, with the rate id deciding between equal codes. The id joins the
    // statement as the digits of a long, so no quoting is needed.
    FillGrdFromRs(GetRecordSetFromMainDB(kYwyRateSql + QStringLiteral(" where TYwySpBonusRate.YwySpBonusRateYwyId=") +
                                         QString::number(lngYwyId) + QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("TSp.SpCode")) +
                                         QStringLiteral(", TYwySpBonusRate.YwySpBonusRateId")),
                  *grdBonusRate, true);
    // The fill has replaced the rows, so the edit times of all of them are in database form again
    // and need formatting.
    for (int r = grdBonusRate->FixedRows(); r < grdBonusRate->Rows(); ++r) formatRateRow(r);
    SetGrdRowsColor(*grdBonusRate, -1);
    ShowRowIcons(*grdBonusRate);
}

void frmyw_Ywy_View::InitBonusRateRowById(long lngSpId)
{
    if (!ywyIsDataRow(*grdView)) return;  // no salesman to give the rate to
    const long ywyId = long(ywyCell(*grdView, grdView->Row(), "YwyId"));
    // Goods already listed are passed over in silence, without a trip to the database. A rate that
    // another workstation added after this grid was filled is found by the count in
    // AddYwySpBonusRate instead.
    for (int r = grdBonusRate->FixedRows(); r < grdBonusRate->Rows(); ++r)
        if (long(ywyCell(*grdBonusRate, r, "SpId")) == lngSpId) return;
    double id = 0;
    MainDbOperation operation;  // a lost server told once, the row read after the write included
    try {
        id = AddYwySpBonusRate(ywyId, lngSpId);
    } catch (...) {
        masterentry::ReportEntryFailure(QStringLiteral("frmyw_Ywy_View"), QStringLiteral("InitBonusRateRowById"));
        return;  // the grid stays as it was
    }
    // Reads the new row through the same join as the full list, so its goods columns are filled
    // the same way. The rate is already stored by now: if this read fails, it is merely absent
    // from the grid until the salesman's rates are next loaded.
    RecordsetPtr rs = GetRecordSetFromMainDB(kYwyRateSql + QStringLiteral(" where TYwySpBonusRate.YwySpBonusRateId=") +
                                             conv::NumText(id));
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    // The row goes to the end whatever its goods code; the order by code returns with the next
    // full load.
    grdBonusRate->AddItem(QString());
    FillGrdRowFromRs(*rs, *grdBonusRate, grdBonusRate->Rows() - 1);
    formatRateRow(grdBonusRate->Rows() - 1);
    SetGrdRowsColor(*grdBonusRate, -1);
    ShowRowIcons(*grdBonusRate);
}

void frmyw_Ywy_View::ShowSpViewer4BonusRate()
{
    // The browser does not open without a salesman, since the goods it pushes back would have
    // nobody to belong to.
    if (!ywyIsDataRow(*grdView)) return;
    OpenGoodsBrowserForRates(*this, *grdBonusRate);
}

void frmyw_Ywy_View::DeleteBonusRate()
{
    if (!ywyIsDataRow(*grdBonusRate)) return;
    // Row, id and name are taken before the question is asked, so that the question, the delete
    // and the removal from the grid all speak of the same rate.
    const int row = grdBonusRate->Row();
    const double id = ywyCell(*grdBonusRate, row, "YwySpBonusRateId");
    const QString name = grdBonusRate->TextMatrix(row, grdBonusRate->ColIndex(QStringLiteral("SpName")));
    // The one delete of master rows: the check, the question, and the check again
    // under the row's lock inside the delete's transaction.
    masterlist::ListDef def;
    // Only what this delete needs is filled in: the table, its id column and the words for the
    // messages. This definition never drives a list.
    def.table = QStringLiteral("TYwySpBonusRate");
    def.idColumn = QStringLiteral("YwySpBonusRateId");
    def.kindWord = QStringLiteral("提成信息");
    def.lookWhere = QStringLiteral("业务员窗口中该业务员的货物提成设置");
    QString refusal;
    // The function asks the question through this callback and goes on only for Yes. Since the
    // second button is the default, pressing Enter alone declines.
    const masterlist::DeleteOutcome outcome = masterlist::DeleteMasterRow(def, id, refusal, [&] {
        return MsgBox(QStringLiteral("确认删除当前业务员对商品“") + name + QStringLiteral("”的提成信息吗？"),
                      vb::vbYesNo + vb::vbDefaultButton2 + vb::vbInformation, QStringLiteral("请确认")) == vb::vbYes;
    });
    if (outcome == masterlist::DeleteOutcome::Refused) MsgBox(refusal, vb::vbOKOnly, QStringLiteral("TVRN"));
    if (outcome != masterlist::DeleteOutcome::Deleted) return;  // refused, declined or reported; the row stays
    grdBonusRate->RemoveItem(row);
    SetGrdRowsColor(*grdBonusRate, -1);
    ShowRowIcons(*grdBonusRate);
}

void frmyw_Ywy_View::PreparePopBonusRate()
{
    Band* b = Engine()->PopBar()->Bands(QStringLiteral("popBonusRate"));
    // Adding needs a selected salesman, deleting a selected rate. The layout and export items are
    // left as they are.
    b->Tools(QStringLiteral("tolBonusRateNew"))->SetEnabled(ywyIsDataRow(*grdView));
    b->Tools(QStringLiteral("tolBonusRateDel"))
        ->SetEnabled(ywyIsDataRow(*grdBonusRate) && grdBonusRate->Rows() > grdBonusRate->FixedRows());
}

void frmyw_Ywy_View::ExecTool(const QString& toolName)
{
    // Names are compared in lower case, so the literals below must be written that way:
    // tolBonusRateNew arrives as tolbonusratenew.
    const QString t = toolName.toLower();
    if (t == QLatin1String("tolbonusratenew")) ShowSpViewer4BonusRate();
    else if (t == QLatin1String("tolbonusratedel")) DeleteBonusRate();
    else if (t == QLatin1String("tolbonusrategridsetting")) ShowGrdSetting(*grdBonusRate, QString());
    else if (t == QLatin1String("mnubonusrateexportexcel")) ExportGrdToExcel(*grdBonusRate, QStringLiteral("请键入文件名.xls"));
}

namespace {
// The lambda runs while the program's static objects are initialised, which registers the forms
// without a call from elsewhere. The value true only gives the constant something to hold.
const bool ywyFormsRegistered = [] {
    TVRN_REGISTER_FORM(frmyw_Ywy_New);
    TVRN_REGISTER_FORM(frmyw_Ywy_Edit);
    TVRN_REGISTER_FORM(frmyw_Ywy_View);
    return true;
}();
} // namespace
