/*
 * Splits a document line's quantity into counts per package and turns those counts back into one
 * quantity in base units. RunSlCalc copies the line's values into the form, Init builds the rows
 * from TSpPackage and the parsed expression, and SetCount refreshes a row's quantity and the total
 * after an edit. The grid holds the working state: the total and the package texts are both
 * computed from what Rows reads out of it. Ok stores the results in the public fields before
 * Confirm, and RunSlCalc's second lambda copies them into the line.
 */
#include "frmpop_SlCalc.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "forms/dialogkit.h"
#include "data/roundnum.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/scannedfigure.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "popups/gridmenus.h"
#include "popups/popupprotocol.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kSlCalcRegistered = TVRN_REGISTER_FORM(frmpop_SlCalc);
}

frmpop_SlCalc::frmpop_SlCalc(QWidget* parent) : SpPopup(parent)
{
    setObjectName(QStringLiteral("frmpop_SlCalc"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* caption = new QLabel(QStringLiteral("结果"), this);
    lblSl = new QLabel(this);
    lblSl->setObjectName(QStringLiteral("lblSl"));
    lblSl->setFrameShape(QFrame::Box);
    lblSl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeIconOkCancel(this, btnOk, btnCancel);
    grdPackage = new VSFlexGrid(this, QStringLiteral("grdPackage"));
    // Rate and SpPackageId have no heading and no width: they carry each row's factor and package
    // id for SetCount and Rows, so the calculation needs no list beside the grid.
    grdPackage->DefineColumns({{"PackageName", "包装", 1100, 15},
                               {"Bs", "包数", 900, 0, false, flex::flexDTDouble},
                               {"Sl", "实际数量", 1000, 15, false, flex::flexDTDouble},
                               {"RateNote", "换算关系", 1500, 15},
                               {"Rate", "", 0, 30, true},
                               {"SpPackageId", "", 0, 30, true}});
    grdPackage->SetFixedCols(0);
    grdPackage->SetSelectionMode(flex::flexSelectionByRow);
    grdPackage->SetEditable(flex::flexEDKbdMouse);
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdPackage, QStringLiteral("popPackage"), QStringLiteral("Package"));

    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(lblSl, 1);
    top->addWidget(btnOk);
    top->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addWidget(grdPackage, 1);
    resize(420, 220);

    connect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    // The grid as a whole is editable, so columns not classed as input have to be refused here one
    // by one.
    connect(grdPackage, &VSFlexGrid::BeforeEdit, this, [this](int, int col, bool& cancel) {
        if (grdPackage->ColIndent(col) != colclass::kInput) cancel = true;
    });
    connect(grdPackage, &VSFlexGrid::ValidateEdit, this, [this](int, int col, bool& cancel) {
        if (col != grdPackage->ColIndex(QStringLiteral("Bs"))) return;
        // A scan is refused, the count kept, and the calculator stays open.
        if (RefuseScannedCell(*grdPackage, col, objectName())) {
            // Ok does not learn from CommitEdit that the edit was cancelled; this flag tells it.
            m_countRefused = true;
            cancel = true;
            return;
        }
        // Leaves only the number in the cell, so AfterEdit hands SetCount a clean figure: "3x"
        // becomes 3.
        grdPackage->SetEditText(conv::NumText(conv::Val(grdPackage->EditText())));
    });
    connect(grdPackage, &VSFlexGrid::AfterEdit, this, [this](int row, int col) {
        if (col == grdPackage->ColIndex(QStringLiteral("Bs"))) SetCount(row, grdPackage->TextMatrix(row, col));
    });
    // Lets eventFilter see Enter before the grid handles the key itself.
    grdPackage->installEventFilter(this);
    // Needs the object name and the columns to be set already; the destructor saves under the same
    // name.
    LoadGrdSetting(objectName(), *grdPackage);
}

frmpop_SlCalc::~frmpop_SlCalc() { SaveGrdSetting(objectName(), *grdPackage); }

// The count comes from m_entries by package id, so the expression must be parsed before any row is
// added. With rate 12 and a count of 3 the row shows 36 base units.
void frmpop_SlCalc::addRow(double id, const QString& name, double rate, const QString& rateNote)
{
    const double bs = SlPackageCountOf(m_entries, id);
    grdPackage->SetRows(grdPackage->Rows() + 1);
    const int r = grdPackage->Rows() - 1;
    auto set = [&](const char* key, const QString& text) { grdPackage->SetTextMatrix(r, grdPackage->ColIndex(key), text); };
    set("PackageName", name);
    set("Bs", conv::NumText(bs));
    set("Sl", conv::NumText(RoundNum(rate * bs)));
    set("RateNote", rateNote);
    set("Rate", conv::NumText(rate));
    set("SpPackageId", conv::NumText(id));
}

// Called once for each side of the base unit row. With rates 24, 12 and 0.5 the grid reads 24, 12,
// base unit, 0.5; a package of rate exactly 1 falls in the upper group.
void frmpop_SlCalc::addPackageRows(bool blnAboveUnit)
{
    QString sql = QStringLiteral("select * from TSpPackage where SpPackageRate") +
                  (blnAboveUnit ? QStringLiteral(">=1") : QStringLiteral("<1")) +
                  QStringLiteral(" and SpPackageSpId=") + QString::number(mlngSpId);
    if (mblnOnlyLoadVisiblePackage) sql += QStringLiteral(" and SpPackageVisible=") + QString::number(GetBolAsInt(true));
    sql += QStringLiteral(" order by SpPackageRate Desc");
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs) return;  // reported by the data routine; the other rows still show
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString name = conv::ToText(rs->Value(QStringLiteral("SpPackageName")));
        const double rate = conv::ToDouble(rs->Value(QStringLiteral("SpPackageRate")));
        addRow(conv::ToDouble(rs->Value(QStringLiteral("SpPackageId"))), name, rate,
               SlPackageRateNote(name, rate, mstrUnit));
    }
}

// Shows the caller's quantity as it came in; the label changes to the total of the rows once a
// count is entered.
void frmpop_SlCalc::Init()
{
    lblSl->setText(conv::NumText(mdblSl));
    m_entries = ParseSlPackage(mstrPackage);
    // Drops rows left from an earlier fill, since addRow only appends.
    grdPackage->SetRows(grdPackage->FixedRows());
    addPackageRows(true);
    // The base unit is not read from the table: it gets id 0 and rate 1, so its quantity equals
    // its count.
    addRow(0, mstrUnit, 1, QStringLiteral("标准单位"));
    addPackageRows(false);
    grdPackage->SetCol(grdPackage->ColIndex(QStringLiteral("Bs")));
    if (grdPackage->Rows() > grdPackage->FixedRows()) grdPackage->SetRow(grdPackage->FixedRows());
    SetGrdRowsColor(*grdPackage, -1);
    // The count cell takes the operator's digits at once, without a click into it.
    grdPackage->setFocus(Qt::OtherFocusReason);
}

// Reads the cells rather than m_entries, which keeps the counts the form was opened with and does
// not follow the operator's edits.
std::vector<SlCalcRow> frmpop_SlCalc::Rows() const
{
    std::vector<SlCalcRow> rows;
    const VSFlexGrid& g = *grdPackage;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        SlCalcRow row;
        row.id = g.ValueMatrix(r, g.ColIndex(QStringLiteral("SpPackageId")));
        row.name = g.TextMatrix(r, g.ColIndex(QStringLiteral("PackageName")));
        row.rate = conv::Val(g.TextMatrix(r, g.ColIndex(QStringLiteral("Rate"))));
        row.bs = conv::Val(g.TextMatrix(r, g.ColIndex(QStringLiteral("Bs"))));
        row.sl = conv::Val(g.TextMatrix(r, g.ColIndex(QStringLiteral("Sl"))));
        rows.push_back(row);
    }
    return rows;
}

// Updates the field and the label together so that they do not drift apart.
void frmpop_SlCalc::showTotal()
{
    mdblSl = SlCalcTotal(Rows());
    lblSl->setText(conv::NumText(mdblSl));
}

// Rows outside the data area are ignored. Typing 5 in a row of rate 0.5 gives 2.5, passed through
// RoundNum, and then the total is taken again from all rows.
void frmpop_SlCalc::SetCount(int row, const QString& strTyped)
{
    VSFlexGrid& g = *grdPackage;
    if (row < g.FixedRows() || row >= g.Rows()) return;
    const double bs = conv::Val(strTyped);
    g.SetTextMatrix(row, g.ColIndex(QStringLiteral("Bs")), conv::NumText(bs));
    const double rate = conv::Val(g.TextMatrix(row, g.ColIndex(QStringLiteral("Rate"))));
    g.SetTextMatrix(row, g.ColIndex(QStringLiteral("Sl")), conv::NumText(RoundNum(bs * rate)));
    showTotal();
}

void frmpop_SlCalc::Ok()
{
    // An Enter that confirms also ends the count being typed: it counts.  A count refused
    // (a scan) confirms nothing: the calculator stays open with the counts it had.
    m_countRefused = false;
    // Ends an open edit through ValidateEdit and AfterEdit, so SetCount has run before Rows is
    // read.
    grdPackage->CommitEdit();
    if (m_countRefused) return;
    const std::vector<SlCalcRow> rows = Rows();
    mdblSl = SlCalcTotal(rows);
    // Built from the same rows as the total, so quantity, expression and notes describe the same
    // counts.
    const SlPackageTexts t = SlPackageOfRows(rows, mstrUnit);
    mstrPackage = t.Package;
    mstrPackageNote = t.PackageNote;
    mstrPackageLeftNote = t.PackageLeftNote;
    mstrPackageRightNote = t.PackageRightNote;
    Confirm();
}

bool frmpop_SlCalc::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdPackage && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Ok();
            // Swallows the key; otherwise the grid would act on the same Enter after Ok.
            return true;
        }
    }
    return SpPopup::eventFilter(o, e);
}

// The notes are output only and are not passed in. Without a grid there is no cell to open below,
// so the window takes its own stored placement.
bool RunSlCalc(VSFlexGrid* grdLine, SlCalcLine& line)
{
    return RunModalPopup<frmpop_SlCalc>(
        QStringLiteral("frmpop_SlCalc"),
        [&](frmpop_SlCalc& c) {
            c.mlngSpId = line.lngSpId;
            c.mdblSl = line.dblSl;
            c.mstrUnit = line.strUnit;
            c.mstrPackage = line.strPackage;
            c.mblnOnlyLoadVisiblePackage = line.blnOnlyVisible;
        },
        [&](frmpop_SlCalc& c) {
            line.dblSl = c.mdblSl;
            line.strPackage = c.mstrPackage;
            line.strPackageNote = c.mstrPackageNote;
            line.strPackageLeftNote = c.mstrPackageLeftNote;
            line.strPackageRightNote = c.mstrPackageRightNote;
        },
        grdLine ? PopupPlace::BelowCell : PopupPlace::OwnSettings, grdLine);
}
