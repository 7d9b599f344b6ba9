/*
 * Fills a read-only grid with the parameters and detail columns a print template can name, or with
 * the parameters' present values, and puts the chosen row's text on the clipboard. Two print-form
 * commands, registered during static initialization, open the dialogs through one template
 * function that hands them clones of the form's record sets. Those sets must be in place before
 * Init runs, since Init empties the grid and passes them to addRows. The hidden link between
 * filling and copying is the RowKind text, which addRows writes and CopyCurrent tests. The flag
 * given to the constructor decides the captions, the value column and what is copied.
 */
#include "printing/tplfiles/rptviewers.h"
#include "platform/registryfaults.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/vsgrid.h"
#include "printing/paramset.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kParaViewerKindRow = QStringLiteral("KindRow");
const QString kParaViewerParaRow = QStringLiteral("ParaRow");

// A set without the named column yields empty text, so the row is still listed with that cell
// blank.
QString paraviewer_fieldText(Recordset& rs, const char* name)
{
    const QString f = QString::fromLatin1(name);
    return rs.HasField(f) ? rs.Fields(f).Str() : QString();
}

// The dialog is a local object, so ShowPopup has to run it to its end before returning. addRows
// moves the cursor of the set it reads, which is why the viewer gets a clone and not the form's
// own set. A set the form lacks stays null, and addRows then adds nothing for it.
template <class Viewer>
void paraviewer_openViewer(frmyw_Bill_Print& f, bool fields)
{
    Viewer dlg(&f);
    if (f.mrecDt) dlg.mrecDt = f.mrecDt->Clone();
    // Only the field viewer has mrecMxFields; for the other viewer this branch is discarded at
    // compile time, which lets one template serve both.
    if constexpr (requires { dlg.mrecMxFields; })
        if (fields && f.mrecMxFields) dlg.mrecMxFields = f.mrecMxFields->Clone();
    ShowPopup(dlg);
}

const bool kViewersRegistered = [] {
    RegisterBillPrintCommand(QStringLiteral("btnShowRptFields"),
                             [](frmyw_Bill_Print& f) { paraviewer_openViewer<frmpop_RptFieldsViewer>(f, true); }, TVRN_HERE);
    RegisterBillPrintCommand(QStringLiteral("btnViewDataSource"),
                             [](frmyw_Bill_Print& f) { paraviewer_openViewer<frmpop_RptDataSourceViewer>(f, false); }, TVRN_HERE);
    return TVRN_REGISTER_FORM(frmpop_RptFieldsViewer) && TVRN_REGISTER_FORM(frmpop_RptDataSourceViewer);
}();

} // namespace

RptParaViewer::RptParaViewer(bool values, QWidget* parent) : PopupDialog(parent), m_values(values)
{
    (void)kViewersRegistered;
    const QString caption = values ? QStringLiteral("报表数据源浏览器") : QStringLiteral("报表可用参数浏览器");
    // The object name must be set before LoadGrdSetting below, which uses it as the key of the
    // grid's settings; the destructor saves under the same name.
    setObjectName(values ? QStringLiteral("frmpop_RptDataSourceViewer") : QStringLiteral("frmpop_RptFieldsViewer"));
    setWindowTitle(caption);
    resize(values ? 760 : 620, 480);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    title->setFont(big);
    btnCopy = new QPushButton(values ? QStringLiteral("复制参数值(&C)") : QStringLiteral("复制参数代号(&C)"), this);
    btnCopy->setObjectName(values ? QStringLiteral("btnCopyParaValue") : QStringLiteral("btnCopyParaName"));
    btnExit = new QPushButton(QStringLiteral("关闭(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton* b : {btnCopy, btnExit}) {
        // In a dialog an auto-default button can be pressed by Enter; this turns that off for
        // both.
        b->setAutoDefault(false);
        b->setMinimumWidth(b->sizeHint().width() + 12);
    }
    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    std::vector<VSFlexGrid::ColumnSpec> cols = {{"Fix", "", 300, colclass::kSystem},
                                                {"ParaCaption", "参数", 2160, colclass::kReadOnly},
                                                {"ParaName", "参数代号", 2100, colclass::kReadOnly},
                                                {"ParaDataTypeCaption", "数据类型", 1425, colclass::kReadOnly}};
    if (values) cols.push_back({"ParaValue", "参数值", 2145, colclass::kReadOnly});
    // Added after the optional value column, so its index varies: 5 with values, 4 without. The
    // other methods therefore look columns up by key.
    cols.push_back({"RowKind", "RowKind", 960, colclass::kSystem, true});
    grdView->DefineColumns(cols);
    grdView->SetRows(1);
    grdView->SetFixedCols(1);
    grdView->SetEditable(flex::flexEDNone);
    grdView->SetSelectionMode(flex::flexSelectionByRow);
    LoadGrdSetting(objectName(), *grdView);
    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(btnCopy);
    head->addWidget(btnExit);
    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addWidget(grdView, 1);
    connect(btnCopy, &QPushButton::clicked, this, &RptParaViewer::CopyCurrent);
    connect(btnExit, &QPushButton::clicked, this, [this] {
        mrecDt.reset();
        // The base class holds only mrecDt; the detail set belongs to one subclass, so the cast
        // decides whether there is one to release.
        if (auto* fv = qobject_cast<frmpop_RptFieldsViewer*>(this)) fv->mrecMxFields.reset();
        reject();
    });
}

// The grid is a child widget, deleted only later by the QWidget destructor, so it can still be
// read here.
RptParaViewer::~RptParaViewer() { SaveGrdSetting(objectName(), *grdView); }

// Each new row's index is the row count before the grid grows: with one header row, the first
// added row is 1. An empty or null set returns early, so no group heading appears without members.
void RptParaViewer::addRows(const RecordsetPtr& rs, const QString& strGroup, int level)
{
    if (!rs || rs->RecordCount() == 0) return;
    const int kind = grdView->ColIndex(QStringLiteral("RowKind"));
    if (!strGroup.isEmpty()) {
        const int r = grdView->Rows();
        grdView->SetRows(r + 1);
        grdView->SetTextMatrix(r, grdView->ColIndex(QStringLiteral("Fix")), QStringLiteral("−"));
        grdView->SetTextMatrix(r, grdView->ColIndex(QStringLiteral("ParaCaption")), strGroup);
        grdView->SetTextMatrix(r, kind, kParaViewerKindRow);
        // Row data carries the outline level. An ungrouped parameter also has level 0, so RowKind,
        // not the level, tells headings from parameters.
        grdView->SetRowData(r, 0);
        for (int c = 0; c < grdView->Cols(); ++c) grdView->SetCellBackColor(r, c, QColor(224, 232, 244));
    }
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const int r = grdView->Rows();
        grdView->SetRows(r + 1);
        // The outline: members stand indented under their group.
        grdView->SetTextMatrix(r, grdView->ColIndex(QStringLiteral("ParaCaption")),
                               QString(level * 4, u' ') + paraviewer_fieldText(*rs, "ParaCaption"));
        grdView->SetTextMatrix(r, grdView->ColIndex(QStringLiteral("ParaName")), paraviewer_fieldText(*rs, "ParaName"));
        grdView->SetTextMatrix(r, grdView->ColIndex(QStringLiteral("ParaDataTypeCaption")), paraviewer_fieldText(*rs, "ParaDataTypeCaption"));
        grdView->SetTextMatrix(r, kind, kParaViewerParaRow);
        grdView->SetRowData(r, level);
        // The type picks the one field that holds the value, for example ParaDoubleValue for
        // paratype::Double. Any type not listed, or a field the set lacks, leaves the cell empty.
        if (m_values) {
            const int type = rs->HasField(QStringLiteral("ParaDataType")) ? int(rs->Fields(QStringLiteral("ParaDataType")).Lng()) : 0;
            const char* field = type == paratype::Double     ? "ParaDoubleValue"
                                : type == paratype::BigInt   ? "ParaBigIntValue"
                                : type == paratype::DateTime ? "ParaDatetimeValue"
                                : type == paratype::String   ? "ParaStringValue"
                                                             : nullptr;
            QString text;
            if (field && rs->HasField(QString::fromLatin1(field))) text = PrintValueText(rs->Fields(QString::fromLatin1(field)).Value());
            grdView->SetTextMatrix(r, grdView->ColIndex(QStringLiteral("ParaValue")), text);
        }
    }
}

void RptParaViewer::CopyCurrent()
{
    const int r = grdView->Row();
    if (r < grdView->FixedRows() || r >= grdView->Rows()) return;
    if (grdView->TextMatrix(r, grdView->ColIndex(QStringLiteral("RowKind"))) != kParaViewerParaRow) return;
    // ParaName is stored without the indent that the caption gets, so the copied name can be
    // pasted as it is.
    const QString text = grdView->TextMatrix(r, grdView->ColIndex(m_values ? QStringLiteral("ParaValue") : QStringLiteral("ParaName")));
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();
    cb->setText(text);
}

void frmpop_RptFieldsViewer::Init()
{
    // Cutting back to the fixed rows keeps the header and stops a second Init from listing
    // everything twice.
    grdView->SetRows(grdView->FixedRows());
    addRows(mrecDt, QStringLiteral("主要数据"), 1);
    addRows(mrecMxFields, QStringLiteral("明细数据"), 1);
}

void frmpop_RptDataSourceViewer::Init()
{
    grdView->SetRows(grdView->FixedRows());
    // With no group title and level 0 the parameters form a flat list without indent.
    addRows(mrecDt, QString(), 0);
}
