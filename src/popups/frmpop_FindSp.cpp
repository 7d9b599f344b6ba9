/*
 * Runs one frameless search window over the goods table, and three thin subclasses fix which
 * column is searched. Text from the search box goes through SearchSql into a statement, ShowSpList
 * fills the grid from its result, and Ok copies the id of the current row into mlngSpId before
 * confirming. An event filter lets the operator search, walk the list and confirm without leaving
 * the search box. The object name doubles as the key of the stored grid layout, which the
 * constructor loads and the destructor saves. RunSpPicker wraps a whole pick for callers.
 */
#include "frmpop_FindSp.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "forms/dialogkit.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_SpPic.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// These constants exist for their initialisers, which run the registration during static
// initialisation; nothing reads them, hence maybe_unused.
[[maybe_unused]] const bool kFindSpByTmRegistered = TVRN_REGISTER_FORM(frmpop_FindSpByTm);
[[maybe_unused]] const bool kFindSpByNumRegistered = TVRN_REGISTER_FORM(frmpop_FindSpByNum);
[[maybe_unused]] const bool kFindSpByNameRegistered = TVRN_REGISTER_FORM(frmpop_FindSpByName);

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
} // namespace

FindSpPicker::FindSpPicker(const QString& strFormName, const QString& strColumn, const QString& strCaption,
                           bool blnScrollOnUpDown, QWidget* parent)
    : SpPopup(parent), m_column(strColumn), m_scroll(blnScrollOnUpDown)
{
    // Set before LoadGrdSetting below and left unchanged afterwards, because the destructor saves
    // the layout under the same name.
    setObjectName(strFormName);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* caption = new QLabel(strCaption, this);
    txtWhere = new TextBox(this, QStringLiteral("txtWhere"));
    caption->setBuddy(txtWhere);
    chkOnlyVisible = new QCheckBox(QStringLiteral("仅显示在售中的(&V)"), this);
    chkOnlyVisible->setObjectName(QStringLiteral("chkOnlyVisible"));
    chkOnlyVisible->setChecked(true);
    MakeIconOkCancel(this, btnOk, btnCancel);

    grdSp = new VSFlexGrid(this, QStringLiteral("grdSp"));
    // The operator can move columns, so the code finds them by key through ColIndex and not by
    // position. SpId has no width, yet Ok and ShowPictures depend on it.
    grdSp->DefineColumns({{"Fix", "", 300, 30},
                          {"SpTm", "条形码", 1500, 15},
                          {"SpPicture", "图片", 900, 15},
                          {"SpNum", "自编号", 1200, 15},
                          {"SpName", "名称", 2100, 15},
                          {"SpGgxh", "规格型号", 1100, 15},
                          {"SpJldw", "单位", 600, 15},
                          {"SpKc", "总库存", 900, 15, false, flex::flexDTDouble},
                          {"KcNote", "库存说明", 1500, 15},
                          {"SpId", "", 0, 30, true},
                          {"RowState", "", 0, 30, true}});
    grdSp->SetFixedCols(1);
    AlignTextColsLeft(*grdSp);
    grdSp->SetColComboList(grdSp->ColIndex(QStringLiteral("SpPicture")), QStringLiteral("..."));
    grdSp->SetEditable(flex::flexEDNone);
    grdSp->SetSelectionMode(flex::flexSelectionByRow);
    grdSp->SetExplorerBar(flex::flexExSortShowAndMove);
    grdSp->SetRowHeightMin(350);
    grdSp->AllowUserResizing = 1;

    lblHint = new QLabel(QStringLiteral("左移:←，右移:→，上一行:↑，下一行:↓，检索:Enter，选中:Shift + Enter。"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    Band* pop = abrPopMenu->AddBand(QStringLiteral("popSp"), Band::PopUp);
    pop->AddTool(QStringLiteral("mnuSpGridSetting"), QStringLiteral("表格设置"));
    pop->AddTool(QStringLiteral("mnuSpExportExcel"), QStringLiteral("导出为Excel文件"));

    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(txtWhere, 1);
    top->addWidget(chkOnlyVisible);
    top->addWidget(btnOk);
    top->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addWidget(grdSp, 1);
    lay->addWidget(lblHint);
    resize(8160 / flex::kTwipsPerPixel, 3780 / flex::kTwipsPerPixel);

    connect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(chkOnlyVisible, &QCheckBox::clicked, this, [this] { ShowSpList(txtWhere->Text()); });
    // A double click on the picture column does not confirm, since that column has its own button,
    // handled by CellButtonClick.
    connect(grdSp, &VSFlexGrid::DblClick, this, [this] {
        if (!atPictureCol()) Ok();
    });
    connect(grdSp, &VSFlexGrid::CellButtonClick, this, [this](int row, int) { ShowPictures(row); });
    connect(grdSp, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) abrPopMenu->Bands(QStringLiteral("popSp"))->PopupMenu();
    });
    // Sorting can put other goods at the current row index, so the current row is taken again from
    // the selection and then scrolled into view.
    connect(grdSp, &VSFlexGrid::AfterSort, this, [this](int, int) {
        if (grdSp->SelectedRows() > 0) grdSp->SetRow(grdSp->SelectedRow(0));
        if (grdSp->Row() >= grdSp->FixedRows()) grdSp->ShowCell(grdSp->Row(), qMax(grdSp->Col(), 0));
    });
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& t) { onToolClick(t); });
    txtWhere->installEventFilter(this);
    grdSp->installEventFilter(this);
    // The columns must be defined by now, as the stored layout is applied to them.
    LoadGrdSetting(objectName(), *grdSp);
}

// The grid is a child widget, deleted later by the QWidget base destructor, so it is still valid
// here.
FindSpPicker::~FindSpPicker() { SaveGrdSetting(objectName(), *grdSp); }

frmpop_FindSpByTm::frmpop_FindSpByTm(QWidget* parent)
    : FindSpPicker(QStringLiteral("frmpop_FindSpByTm"), QStringLiteral("SpTm"), QStringLiteral("条形码查找(&1)："), true,
                   parent)
{
}
frmpop_FindSpByNum::frmpop_FindSpByNum(QWidget* parent)
    : FindSpPicker(QStringLiteral("frmpop_FindSpByNum"), QStringLiteral("SpNum"), QStringLiteral("自编号查找(&1)："), true,
                   parent)
{
}
// Passes false for scrolling: Up and Down still move the current row, but the event filter makes
// no ShowCell call after it.
frmpop_FindSpByName::frmpop_FindSpByName(QWidget* parent)
    : FindSpPicker(QStringLiteral("frmpop_FindSpByName"), QStringLiteral("SpName"), QStringLiteral("名称查找(&1)："), false,
                   parent)
{
}

// Builds one condition per comma-separated term, joined with And. For SpNum, "12, ,ab" gives two
// conditions, one for 12 and one for ab, because the blank piece is skipped. A text of commas
// alone is not blank: it adds no term, which leaves just the on-sale condition, or no condition
// when the box is unticked.
QString FindSpPicker::SearchSql(const QString& strLike) const
{
    if (strLike.trimmed().isEmpty()) return QString();
    QString where;
    // Tells whether "where" has been written, so the next condition knows if it must open the
    // clause or extend it.
    bool any = false;
    for (const QString& piece : strLike.split(u',')) {
        const QString term = piece.trimmed();
        if (term.isEmpty()) continue;
        where += (any ? QStringLiteral(" And ") : QStringLiteral("where ")) + SqlLike(m_column, SqlText(LikeContains(term)));
        any = true;
    }
    if (chkOnlyVisible->isChecked())
        where += (any ? QStringLiteral(" and SpVisible = ") : QStringLiteral(" where SpVisible = ")) +
                 QString::number(GetBolAsInt(true));
    // SpId settles the order among goods with equal values in the searched column.
    return QStringLiteral("select * from TSp ") + where + QStringLiteral(" order by ") + SqlOrderText(m_column) + QStringLiteral(", SpId");
}

void FindSpPicker::ShowSpList(const QString& strLike)
{
    // A named local, so it lasts until the function returns, by the early return as well.
    const GrdRedrawOff once(*grdSp);
    // The old rows go before the text is examined, so a blank text leaves an empty list and not
    // the previous result.
    grdSp->SetRows(grdSp->FixedRows());
    const QString sql = SearchSql(strLike);
    if (sql.isEmpty()) return;
    FillSpListFromRs(GetRecordSetFromMainDB(sql), *grdSp, true, nullptr, -2);
    // Makes the first hit current, so Shift+Enter in the search box can confirm it straight away.
    if (grdSp->Rows() > grdSp->FixedRows()) grdSp->SetRow(grdSp->FixedRows());
}

void FindSpPicker::Init() { ShowSpList(txtWhere->Text()); }

void FindSpPicker::Ok()
{
    // The row can lie outside the data when the list is empty, so both bounds are checked before
    // the id is read.
    const int row = grdSp->Row();
    if (row < grdSp->FixedRows() || row >= grdSp->Rows()) {
        MsgBox(QStringLiteral("请选择一个商品。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    // Must precede Confirm, because the caller picks up mlngSpId once the pop-up is confirmed.
    mlngSpId = long(grdSp->ValueMatrix(row, grdSp->ColIndex(QStringLiteral("SpId"))));
    Confirm();
}

void FindSpPicker::ShowPictures(int row)
{
    if (row >= grdSp->FixedRows() && row < grdSp->Rows())
        ShowSpPicList(long(grdSp->ValueMatrix(row, grdSp->ColIndex(QStringLiteral("SpId")))), true);
    // Focus goes back to the grid even when the row was out of range and no pictures were shown.
    grdSp->setFocus();
}

// The column is tested first, as ColKey must not be asked about a negative index.
bool FindSpPicker::atPictureCol() const
{
    return grdSp->Col() >= 0 && grdSp->ColKey(grdSp->Col()).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) == 0;
}

// The names compared here must match those given to AddTool in the constructor.
void FindSpPicker::onToolClick(const QString& tool)
{
    if (tool.compare(QStringLiteral("mnuSpGridSetting"), Qt::CaseInsensitive) == 0) ShowGrdSetting(*grdSp, QString());
    else if (tool.compare(QStringLiteral("mnuSpExportExcel"), Qt::CaseInsensitive) == 0)
        ExportGrdToExcel(*grdSp, QStringLiteral("请键入文件名.xls"));
}

// Handles key presses before the widgets see them; returning true swallows the key. Arrow keys in
// the search box move the grid's row while the focus stays in the text.
bool FindSpPicker::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return SpPopup::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    if (o == txtWhere) {
        if (key == Qt::Key_Up) {
            // Stops at the first data row. With one fixed row and four rows in all, Up halts at
            // row 1 and Down at row 3.
            if (grdSp->Row() > grdSp->FixedRows()) {
                grdSp->SetRow(grdSp->Row() - 1);
                if (m_scroll) grdSp->ShowCell(grdSp->Row(), qMax(grdSp->Col(), 0));
            }
            return true;
        }
        if (key == Qt::Key_Down) {
            if (grdSp->Row() < grdSp->Rows() - 1) {
                grdSp->SetRow(grdSp->Row() + 1);
                if (m_scroll) grdSp->ShowCell(grdSp->Row(), qMax(grdSp->Col(), 0));
            }
            return true;
        }
        if (isEnter(key)) {
            // Masking drops other flags, such as the one Qt sets for the keypad, so Shift with the
            // keypad's Enter also confirms. Ctrl+Shift+Enter is not plain Shift and therefore
            // searches.
            const auto mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (mods == Qt::ShiftModifier) Ok();
            else ShowSpList(txtWhere->Text());
            return true;
        }
    } else if (o == grdSp && isEnter(key)) {
        // On the picture column Enter is swallowed without confirming, in line with the double
        // click.
        if (!atPictureCol()) Ok();
        return true;
    }
    return SpPopup::eventFilter(o, e);
}

bool RunSpPicker(const QString& strFormName, VSFlexGrid* grdLine, const QString& strText, long& lngSpId)
{
    // The text is set in the preparing callback, ahead of Init, which searches with it. Without a
    // grid there is no cell to sit below, so the placement falls back to OwnSettings.
    return RunModalPopup<FindSpPicker>(
        strFormName, [&strText](FindSpPicker& p) { p.txtWhere->SetText(strText); },
        [&lngSpId](FindSpPicker& p) { lngSpId = p.mlngSpId; }, grdLine ? PopupPlace::BelowCell : PopupPlace::OwnSettings,
        grdLine);
}
