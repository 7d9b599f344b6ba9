/*
 * Builds the one-row goods grid and keeps its cells in step with one item of TSp. Typed text
 * arrives through grdSp_ValidateEdit and lookupTyped, a button click through grdSp_CellButtonClick
 * and a picker, and both paths load the item by its id in InitRowById_grdSp. The grid itself is
 * the only store of the choice: Chosen, SpId, SpTm and SpName read row 1 back, and RowState tells
 * an empty row from a loaded one. Columns are found by key, since a saved layout may reorder them.
 */
#include "reports/engine/rptgoodsrow.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "popups/frmpop_FindSp.h"
#include "popups/frmpop_FindSpByCode.h"
#include "popups/frmpop_SpPic.h"
#include "popups/gridmenus.h"
#include "rules/lookups.h"
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>

namespace {

// Back colour of the cells filled only by loading an item; the two cells that take typing are
// painted white instead.
const QColor kGoodsRowBack(217, 208, 200);
const QColor kGoodsRowTyping(255, 255, 255);

// The design of grdSp: key, header, width (twips), cell button, column class.  The
// class (ColIndent) decides what may be edited; a saved layout never changes it.
struct GoodsRowColumn {
    const char* key;
    const char* header;
    int width;
    const char* button;  // "..." a button only, "|..." typing and a button
    int indent;
    bool hidden;
};
// The constructor and applyDesignClasses both read this table, so a class or button changed here
// also overrides layouts already stored. SpTm and SpNum are the only input columns.
const GoodsRowColumn kGoodsRowColumns[] = {
    {"SpCode", "类别码", 1545, "...", colclass::kReadOnly, false},
    {"SpPicture", "图片", 960, "...", colclass::kReadOnly, false},
    {"SpTm", "条形码", 1935, "|...", colclass::kInput, false},
    {"SpNum", "自编号", 1050, "|...", colclass::kInput, false},
    {"SpName", "名称", 4485, "...", colclass::kReadOnly, false},
    {"SpGgxh", "规格型号", 960, "", colclass::kReadOnly, false},
    {"SpJldw", "单位", 585, "", colclass::kReadOnly, false},
    {"SpId", "SpId", 555, "", colclass::kSystem, true},
    {"RowState", "RowState", 960, "", colclass::kSystem, true},
};

void tellGoodsRow(const QString& text) { MsgBox(text, vb::vbCritical, QStringLiteral("提示信息")); }

// A failed goods query has been reported by the data access (or is reported here);
// the row keeps what it held.
void reportGoodsRowFailure(const QString& proc)
{
    // Rethrows the exception being handled to sort it by type, so this may be called only from
    // inside a catch block; without an active exception the throw would end the program.
    try {
        throw;
    } catch (const VbError& e) {
        if (e.Number() == errnum::kAlreadyReported) return;
        CaptureCurrentError();
        ErrHandle(QStringLiteral("RptGoodsRow"), proc, QString(), QString());
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("RptGoodsRow"), proc, QString(), QString());
    }
}

bool goodsRowKeyIs(const QString& k, const char* key) { return k.compare(QLatin1String(key), Qt::CaseInsensitive) == 0; }

} // namespace

RptGoodsRow::RptGoodsRow(QWidget* panel, QGridLayout* grid, int row, RptGoodsRowPolicy policy, const QString& strLabel)
    : QObject(panel), m_policy(policy)
{
    lblSp = new QLabel(strLabel, panel);
    lblSp->setObjectName(QStringLiteral("lblSp"));
    grdSp = new VSFlexGrid(panel, QStringLiteral("grdSp"));
    // Through the buddy link the label's mnemonic, &1 in the default text, moves the focus to the
    // grid.
    lblSp->setBuddy(grdSp);
    std::vector<VSFlexGrid::ColumnSpec> specs;
    for (const GoodsRowColumn& c : kGoodsRowColumns)
        specs.push_back({QString::fromLatin1(c.key), QString::fromUtf8(c.header), c.width, c.indent, c.hidden,
                         c.hidden ? flex::flexDTEmpty : flex::flexDTString});
    // The columns must be defined before the code below looks them up by key.
    grdSp->DefineColumns(specs);
    grdSp->SetFixedCols(0);
    // Row 0 is the header and row 1 the goods row, which cell and ClearGrdSp address as a fixed 1.
    grdSp->SetRows(2);
    grdSp->SetEditable(flex::flexEDKbdMouse);
    grdSp->SetSelectionMode(flex::flexSelectionFree);
    grdSp->SetRowHeightMin(350);
    grdSp->ColWidthMin = 300;
    for (const GoodsRowColumn& c : kGoodsRowColumns) {
        const int i = grdSp->ColIndex(QString::fromLatin1(c.key));
        grdSp->SetColComboList(i, QString::fromLatin1(c.button));
        const int align = c.hidden || goodsRowKeyIs(QString::fromLatin1(c.key), "SpPicture") ? flex::flexAlignGeneral : flex::flexAlignLeftCenter;
        grdSp->SetColAlignment(i, align);
        grdSp->SetColFixedAlignment(i, align);
    }
    grdSp->SetRow(1);
    grdSp->SetCol(col("SpTm"));
    // The last shown column reaches the grid's right edge; the grid is as high as its
    // header and its one row.
    grdSp->horizontalHeader()->setStretchLastSection(true);
    // RowHeight is in twips and the widget is sized in pixels, hence the division; the frame
    // counts twice, for top and bottom.
    grdSp->setFixedHeight(grdSp->horizontalHeader()->sizeHint().height() + grdSp->RowHeight(1) / flex::kTwipsPerPixel +
                          2 * grdSp->frameWidth() + 2);
    grdSp->setMinimumWidth(400);
    grid->addWidget(lblSp, row, 0);
    grid->addWidget(grdSp, row, 1, 1, -1);
    // Paints the whole row first, because ClearGrdSp then turns the barcode and number cells
    // white; in the reverse order they would lose their white.
    for (int c = 0; c < grdSp->Cols(); ++c) grdSp->SetCellBackColor(1, c, kGoodsRowBack);
    ClearGrdSp();

    // The cancel flag is a reference into the emitting grid, so these handlers must run directly
    // during the signal and not through a queued connection.
    connect(grdSp, &VSFlexGrid::BeforeEdit, this, [this](int r, int c, bool& cancel) { grdSp_BeforeEdit(r, c, cancel); });
    connect(grdSp, &VSFlexGrid::ValidateEdit, this, [this](int r, int c, bool& cancel) { grdSp_ValidateEdit(r, c, cancel); });
    connect(grdSp, &VSFlexGrid::CellButtonClick, this, [this](int r, int c) { grdSp_CellButtonClick(r, c); });
}

int RptGoodsRow::col(const char* key) const { return grdSp->ColIndex(QString::fromLatin1(key)); }

QString RptGoodsRow::cell(const char* key) const { return grdSp->TextMatrix(1, col(key)); }

void RptGoodsRow::Ready() { ClearGrdSp(); }

void RptGoodsRow::Reset()
{
    if (m_policy.resetClears) ClearGrdSp();
}

void RptGoodsRow::ClearGrdSp()
{
    // This class writes only the blank state; Chosen turns true once loading an item has put
    // another value into RowState.
    grdSp->SetTextMatrix(1, col("RowState"), rowstate::kBlank);
    grdSp->SetTextMatrix(1, col("SpId"), QStringLiteral("-1"));
    grdSp->SetCellBackColor(1, col("SpTm"), kGoodsRowTyping);
    grdSp->SetCellBackColor(1, col("SpNum"), kGoodsRowTyping);
    for (const char* k : {"SpCode", "SpTm", "SpName", "SpNum", "SpGgxh", "SpJldw"}) grdSp->SetTextMatrix(1, col(k), QString());
    grdSp->SetCellPicture(1, col("SpPicture"), QPixmap());
    grdSp->SetTextMatrix(1, col("SpPicture"), QStringLiteral("无图片"));
}

bool RptGoodsRow::InitRowById_grdSp(long lngSpId, long lngRow)
{
    const int row = int(lngRow);
    if (row < grdSp->FixedRows() || row >= grdSp->Rows()) return false;
    // Loading the same item again is skipped, so false does not by itself mean a failure: with 57
    // in the row, a call for 57 leaves the cells as they are. A cleared row holds -1 and so lets
    // every positive id through.
    if (long(conv::Val(grdSp->TextMatrix(row, col("SpId")))) == lngSpId) return false;
    try {
        RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select * from TSp where SpId=?"), {qlonglong(lngSpId)});
        if (!rs) return false;  // the failed query has been reported
        if (rs->RecordCount() == 0) {
            tellGoodsRow(QStringLiteral("找不到该商品,请检查,重新输入!"));
            return false;
        }
        rs->MoveFirst();
        // The cells change only after the record has been found, so a missing item or a failed
        // query leaves the previous one in place.
        FillGrdRowFromRs(*rs, *grdSp, row);
        ShowSpPicInGrdCell(*grdSp, row, col("SpPicture"), lngSpId);
        return true;
    } catch (...) {
        reportGoodsRowFailure(QStringLiteral("InitRowById_grdSp"));
        return false;
    }
}

void RptGoodsRow::grdSp_BeforeEdit(int Row, int Col, bool& Cancel)
{
    (void)Row;
    if (Col < 0 || Col >= grdSp->Cols()) return;
    if (grdSp->ColIndent(Col) == colclass::kInput) return;
    const QString k = grdSp->ColKey(Col);
    // The button-only cells open to offer their buttons; the rest never open.
    if (goodsRowKeyIs(k, "SpCode") || goodsRowKeyIs(k, "SpName") || goodsRowKeyIs(k, "SpPicture")) return;
    // Reached by the model, the unit and the two hidden columns.
    Cancel = true;
}

// Turns the typed text into an id and sorts the answer: -2 opens a picker, -1 is refused with a
// message, another id is loaded. On each path the editor text is set as well as the cells, so that
// closing the editor does not write the raw typing over the item's own text.
void RptGoodsRow::lookupTyped(int row, int c, bool byBarcode, bool& cancel)
{
    const QString typed = grdSp->EditText().trimmed();
    const QString old = grdSp->TextMatrix(row, c);
    // Unchanged text needs no query; the trimmed form goes back so that added blanks do not reach
    // the cell.
    if (typed == old) {
        grdSp->SetEditText(typed);
        return;
    }
    long id = -1;
    try {
        // With exactFirst, typing 690 loads the item whose barcode is 690 even if another has
        // 6901; containment alone would match both.
        if (byBarcode && m_policy.exactFirst) id = GetSpIdBySpTm(typed, true);
        // Runs when the exact pass was skipped or gave no single item, which includes its own -2.
        if (id <= 0) id = byBarcode ? GetSpIdBySpTm(typed, false) : GetSpIdBySpNum(typed);
    } catch (...) {
        reportGoodsRowFailure(QStringLiteral("grdSp_ValidateEdit"));
        cancel = true;
        grdSp->SetEditText(old);
        return;
    }
    if (id == -2) {
        // Several items hold the text: the operator chooses among them; the edit
        // itself is refused either way, the loaded item shows in the cells.
        cancel = true;
        grdSp->SetEditText(old);
        long chosen = 0;
        if (runPicker(byBarcode ? QStringLiteral("frmpop_FindSpByTm") : QStringLiteral("frmpop_FindSpByNum"), typed, chosen)) {
            InitRowById_grdSp(chosen, row);
            // The row now holds the chosen item, so the old text put into the editor above is
            // replaced by the new cell text.
            grdSp->SetEditText(grdSp->TextMatrix(row, c));
        }
        return;
    }
    if (id == -1) {
        cancel = true;
        grdSp->SetEditText(old);
        tellGoodsRow((byBarcode ? QStringLiteral("找不到条码为“") : QStringLiteral("找不到自编号为“")) + typed +
                     QStringLiteral("”的商品，请检查后重试。"));
        return;
    }
    // The result may be ignored: if the row already holds this item, nothing is reloaded and the
    // line below still completes the text. With barcode 6901234 loaded, typing 1234 finds the same
    // id and the editor returns to 6901234.
    InitRowById_grdSp(id, row);
    // The cell keeps the item's own barcode (number), not the part typed.
    grdSp->SetEditText(grdSp->TextMatrix(row, c));
}

void RptGoodsRow::grdSp_ValidateEdit(int Row, int Col, bool& Cancel)
{
    if (Col >= 0 && Col < grdSp->Cols()) {
        const QString k = grdSp->ColKey(Col);
        if (goodsRowKeyIs(k, "SpTm")) lookupTyped(Row, Col, true, Cancel);
        else if (goodsRowKeyIs(k, "SpNum")) lookupTyped(Row, Col, false, Cancel);
        // The button cells open only for their buttons: what is typed there is dropped,
        // so that no shown text differs from the item the row holds.
        else if (grdSp->ColIndent(Col) != colclass::kInput) Cancel = true;
    }
    // The focus returns to the grid when its editor closes.
}

bool RptGoodsRow::runPicker(const QString& strFormName, const QString& strText, long& spId)
{
    return RunSpPicker(strFormName, grdSp, strText, spId);
}

void RptGoodsRow::grdSp_CellButtonClick(int Row, int Col)
{
    if (Row >= grdSp->FixedRows() && Row < grdSp->Rows() && Col >= 0 && Col < grdSp->Cols()) {
        const QString k = grdSp->ColKey(Col);
        const bool chosen = grdSp->TextMatrix(Row, col("RowState")) != rowstate::kBlank;
        const long rowSpId = long(conv::Val(grdSp->TextMatrix(Row, col("SpId"))));
        grdSp->SetRow(Row);
        grdSp->SetCol(Col);
        // Passes the current id into the picker, or 0 for an empty row, and takes the picked id
        // back in the same variable.
        long picked = chosen ? rowSpId : 0;
        bool ok = false;
        if (goodsRowKeyIs(k, "SpCode")) {
            ok = RunFindSpByCode(grdSp, picked);
        } else if ((goodsRowKeyIs(k, "SpTm") && m_policy.barcodeButton) || goodsRowKeyIs(k, "SpNum") || goodsRowKeyIs(k, "SpName")) {
            const QString form = goodsRowKeyIs(k, "SpTm")    ? QStringLiteral("frmpop_FindSpByTm")
                                 : goodsRowKeyIs(k, "SpNum") ? QStringLiteral("frmpop_FindSpByNum")
                                                     : QStringLiteral("frmpop_FindSpByName");
            // An empty row passes no search text, otherwise the clicked cell's own text goes
            // along.
            ok = runPicker(form, chosen ? grdSp->TextMatrix(Row, Col) : QString(), picked);
        } else if (goodsRowKeyIs(k, "SpPicture") && chosen) {
            // Only shows pictures; ok stays false, so the row is not reloaded.
            ShowSpPicList(rowSpId, false, grdSp);
        }
        // A cancelled picker leaves the row untouched.
        if (ok) InitRowById_grdSp(picked, Row);
    }
    grdSp->setFocus();
}

bool RptGoodsRow::Chosen() const { return cell("RowState") != rowstate::kBlank; }

long RptGoodsRow::SpId() const { return Chosen() ? long(conv::Val(cell("SpId"))) : -1; }

long RptGoodsRow::ChosenId() const
{
    const long id = SpId();
    // Maps the -1 of an empty row to 0, while an id such as 57 passes unchanged.
    return id > 0 ? id : 0;
}

QString RptGoodsRow::SpTm() const { return cell("SpTm"); }

QString RptGoodsRow::SpName() const { return cell("SpName"); }

QString RptGoodsRow::Fault() const { return Chosen() ? QString() : QStringLiteral("请选择“商品”；"); }

void RptGoodsRow::AttachMenu(ActiveBar& abrPopMenu)
{
    AttachGridMenu(abrPopMenu, *grdSp, QStringLiteral("popSp"), QStringLiteral("Sp"));
}

void RptGoodsRow::LoadLayout(const QString& strFormName)
{
    // The layout is loaded first and the design applied over it; the other way round, stored
    // classes could replace the designed ones.
    LoadGrdSetting(strFormName, *grdSp);
    applyDesignClasses();
}

void RptGoodsRow::SaveLayout(const QString& strFormName) { SaveGrdSetting(strFormName, *grdSp); }

void RptGoodsRow::applyDesignClasses()
{
    // A stored layout may have moved the columns: the classes and buttons follow the
    // keys, as designed.
    for (const GoodsRowColumn& c : kGoodsRowColumns) {
        const int i = grdSp->ColIndex(QString::fromLatin1(c.key));
        // A key the grid does not know is skipped, so no setting is written to column -1.
        if (i < 0) continue;
        grdSp->SetColIndent(i, c.indent);
        grdSp->SetColComboList(i, QString::fromLatin1(c.button));
    }
}
