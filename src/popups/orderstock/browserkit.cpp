/*
 * Builds the window, list grids and small helpers shared by the order and stock browsers. A
 * derived browser makes its grids and defines their columns, passes them to SetUpList and, for
 * goods, to SetUpGoodsList, then names them in KeepLayouts so that their layouts are loaded for
 * the first caller and saved on destruction. Fills go through ShowGoods, which ends in FinishList;
 * a chosen row travels from the grid's signals or key filter to the push callback and on to
 * PushChosenGoods. The helper filters and connections belong to their grid and end with it.
 */
#include "browserkit.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "popups/frmpop_SpPic.h"
#include "popups/gridmenus.h"
#include "popups/pushtargets.h"
#include "popups/splist.h"
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace orderstock {

ListBrowser::ListBrowser(const QString& strName, const QString& strCaption, QWidget* parent) : PushBrowser(parent)
{
    setObjectName(strName);
    setWindowTitle(strCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
}

ListBrowser::~ListBrowser()
{
    // Stored layouts are read in LoadForFirstCaller, so a browser destroyed before that still has
    // its built-in columns; saving those would overwrite the layout the user had kept.
    if (!IsLoadedForCaller()) return;
    for (VSFlexGrid* g : m_layouts) SaveGrdSetting(objectName(), *g);
}

void ListBrowser::LoadForFirstCaller()
{
    for (VSFlexGrid* g : m_layouts) LoadGrdSetting(objectName(), *g);
}

void ListBrowser::KeepLayouts(std::initializer_list<VSFlexGrid*> lists)
{
    for (VSFlexGrid* g : lists)
        if (g) m_layouts.push_back(g);
}

QPushButton* ListBrowser::ExitButton()
{
    btnExit = Button(this, QStringLiteral("btnExit"), QStringLiteral("关闭(&U)"));
    connect(btnExit, &QPushButton::clicked, this, [this] { hide(); });
    return btnExit;
}

void ListBrowser::PushChosenGoods(const VSFlexGrid& list)
{
    // Without this test a header row, or no row at all, could be taken for a choice; the user gets
    // a message and nothing is pushed.
    if (!HasCurrentRow(list)) {
        Tell(QStringLiteral("请选择一个商品。"));
        return;
    }
    const int idCol = list.ColIndex(QStringLiteral("SpId"));
    PushGoodsRows(SelectedListRows(list), QStringLiteral("当前目标窗口不能接收选中的商品。"),
                  [&](int row) { return long(conv::Val(list.TextMatrix(row, idCol))); });
}

bool ListBrowser::eventFilter(QObject* o, QEvent* e)
{
    // Acts for the controls on which the derived browser has installed it as event filter.
    // Returning true keeps Esc from the control itself, so a grid cannot use it for something of
    // its own.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    return PushBrowser::eventFilter(o, e);
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Qt makes push buttons in a dialog auto-default, so Enter pressed in a list could click one
    // of them; switching that off leaves Enter to the list's own key filter.
    b->setAutoDefault(false);
    return b;
}

namespace {
// Enter and double click in a goods list push unless the picture column is current;
// getting the focus makes the first data row current when none is.
class GoodsListKeys : public QObject {
public:
    GoodsListKeys(VSFlexGrid& grd, std::function<void()> push) : QObject(&grd), m_grd(grd), m_push(std::move(push)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != &m_grd) return false;
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter is swallowed even on the picture column, where nothing is pushed, so it
                // goes no further to the grid or the dialog.
                if (!AtPictureCol(m_grd)) m_push();
                return true;
            }
        }
        return false;
    }

private:
    VSFlexGrid& m_grd;
    std::function<void()> m_push;
};

class FocusFirstRow : public QObject {
public:
    explicit FocusFirstRow(VSFlexGrid& grd) : QObject(&grd), m_grd(grd) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &m_grd && e->type() == QEvent::FocusIn) FirstRowIfNone(m_grd);
        // The focus event is only observed; returning true here would keep the grid from handling
        // its own focus change.
        return false;
    }

private:
    VSFlexGrid& m_grd;
};
} // namespace

void SetUpList(VSFlexGrid& grd, ActiveBar& abrPopMenu, const QString& band, const QString& gridSettingTool,
               const QString& exportTool, bool multiSelect)
{
    grd.SetFixedCols(1);
    AlignTextColsLeft(grd);
    grd.SetEditable(flex::flexEDNone);
    grd.SetSelectionMode(multiSelect ? flex::flexSelectionListBox : flex::flexSelectionByRow);
    grd.SetExplorerBar(flex::flexExSortShowAndMove);
    grd.SetRowHeightMin(280);
    AttachGridMenuTools(abrPopMenu, grd, band, gridSettingTool, exportTool);
    VSFlexGrid* g = &grd;
    QObject::connect(g, &VSFlexGrid::RowColChange, g, [g] { ShowRowIcons(*g); });
    QObject::connect(g, &VSFlexGrid::AfterSort, g, [g](int, int) {
        // Sorting moves rows under the selection, so the first selected row is made current again
        // and scrolled into view. The column may be -1 when none is current, hence the floor of 0.
        if (g->SelectedRows() > 0) {
            g->SetRow(g->SelectedRow(0));
            g->ShowCell(g->Row(), qMax(g->Col(), 0));
        }
        // Colours and markers go by row position and are redone after each sort, also when nothing
        // is selected.
        SetGrdRowsColor(*g, -1);
        ShowRowIcons(*g);
    });
    g->installEventFilter(new FocusFirstRow(grd));
}

void SetUpGoodsList(VSFlexGrid& grd, const std::function<void()>& push)
{
    VSFlexGrid* g = &grd;
    // Looks the picture column up by key, so DefineColumns must have run before this function is
    // called.
    grd.SetColComboList(grd.ColIndex(QStringLiteral("SpPicture")), QStringLiteral("..."));
    QObject::connect(g, &VSFlexGrid::DblClick, g, [g, push] {
        if (!AtPictureCol(*g)) push();
    });
    QObject::connect(g, &VSFlexGrid::CellButtonClick, g, [g](int row, int) {
        const int state = g->ColIndex(QStringLiteral("RowState"));
        // The row is checked against the data range before its cells are read, and a blank entry
        // row is passed over because it names no goods whose pictures could be shown.
        if (row >= g->FixedRows() && row < g->Rows() && g->TextMatrix(row, state) != rowstate::kBlank)
            ShowSpPicList(long(g->ValueMatrix(row, g->ColIndex(QStringLiteral("SpId")))), true);
        g->setFocus();
    });
    // Qt runs the filter installed last first, so a browser that installs its own filter after
    // this call sees keys before GoodsListKeys does.
    g->installEventFilter(new GoodsListKeys(grd, push));
}

bool AtPictureCol(const VSFlexGrid& grd)
{
    return grd.Col() >= 0 && grd.ColKey(grd.Col()).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) == 0;
}

// With one fixed row and four rows in all, rows 1 to 3 count as current data rows; 0 (the header),
// -1 and 4 do not.
bool HasCurrentRow(const VSFlexGrid& grd) { return grd.Row() >= grd.FixedRows() && grd.Row() < grd.Rows(); }

void FirstRowIfNone(VSFlexGrid& grd)
{
    if (!HasCurrentRow(grd) && grd.Rows() > grd.FixedRows()) grd.SetRow(grd.FixedRows());
}

void FinishList(VSFlexGrid& grd)
{
    // Unlike FirstRowIfNone, this goes back to the first data row even when another is current,
    // since the old position means nothing after a refill.
    if (grd.Rows() > grd.FixedRows()) grd.SetRow(grd.FixedRows());
    SetGrdRowsColor(grd, -1);
    ShowRowIcons(grd);
}

void FormatDateCol(VSFlexGrid& grd, const QString& key, const QString& format)
{
    const int c = grd.ColIndex(key);
    if (c < 0) return;
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        const QString t = grd.TextMatrix(r, c);
        // Empty cells and texts that do not parse as a date keep what they show; an unknown column
        // key ends the routine before the loop.
        if (t.isEmpty()) continue;
        const QDateTime d = conv::ToDate(QVariant(t));
        if (d.isValid()) grd.SetTextMatrix(r, c, d.toString(format));
    }
}

void EmptyList(VSFlexGrid& grd) { grd.SetRows(grd.FixedRows()); }

void ShowGoods(VSFlexGrid& grd, const RecordsetPtr& rs)
{
    // Returns before the grid is touched, which is what keeps the earlier rows when a read fails.
    if (!rs) return;
    GrdRedrawOff off(grd);
    FillSpListFromRs(rs, grd, true);
    FinishList(grd);
}

QLabel* Heading(QWidget* parent, const QString& text)
{
    auto* title = new QLabel(text, parent);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    return title;
}

void AddButtonRow(QBoxLayout& lay, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    lay.addLayout(row);
}

void Tell(const QString& text) { MsgBox(text, vb::vbOKOnly, QStringLiteral("提示信息")); }

// Qt keeps override cursors on a stack, so nested objects unwind correctly as long as each
// constructor is matched by one destructor; a copy would restore once too often, which is why
// copying is deleted.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace orderstock
