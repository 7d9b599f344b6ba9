/*
 * Lets the operator pick goods by category: a tree of categories on the left drives a grid of the
 * goods on the right. Choosing a node passes through NodeClick to ListSpOfSplb, which queries that
 * category, and Ok hands back the id of the current row in mlngSpId. That field also carries the
 * starting goods in, from which ShowDefault selects the matching node and row. The key of the node
 * last listed is remembered, so clicking it again does not repeat the query. RunFindSpByCode sets
 * the inputs, runs the window and copies the choice out.
 */
#include "frmpop_FindSpByCode.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "forms/dialogkit.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "popups/frmpop_SpPic.h"
#include "popups/gridmenus.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kFindSpByCodeRegistered = TVRN_REGISTER_FORM(frmpop_FindSpByCode);
bool findByCodeIsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
} // namespace

frmpop_FindSpByCode::frmpop_FindSpByCode(QWidget* parent) : SpPopup(parent)
{
    // Key of the stored grid layout, used by LoadGrdSetting below and by the destructor, so it
    // must be set first and stay the same.
    setObjectName(QStringLiteral("frmpop_FindSpByCode"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* caption = new QLabel(QStringLiteral("分类查找："), this);
    chkOnlyVisible = new QCheckBox(QStringLiteral("仅显示在售中的(&V)"), this);
    chkOnlyVisible->setObjectName(QStringLiteral("chkOnlyVisible"));
    MakeIconOkCancel(this, btnOk, btnCancel);
    imlIcons = MakeLbTreeImages(this);
    tvwSyb = new TreeView(this, QStringLiteral("tvwSyb"));
    tvwSyb->SetImageList(imlIcons);
    tvwSyb->setFixedWidth(2865 / flex::kTwipsPerPixel);
    grdSp = new VSFlexGrid(this, QStringLiteral("grdSp"));
    // Columns can be moved by the operator, so they are looked up by key. SpId has no width but
    // supplies the id for Ok, the picture list and the preselection.
    grdSp->DefineColumns({{"Fix", "", 300, 30},
                          {"SpCode", "类别码", 1100, 15},
                          {"SpPicture", "图片", 900, 15},
                          {"SpTm", "条形码", 1300, 15},
                          {"SpNum", "自编号", 1000, 15},
                          {"SpName", "名称", 1800, 15},
                          {"SpGgxh", "规格型号", 1000, 15},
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
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdSp, QStringLiteral("popSp"), QStringLiteral("Sp"));

    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addStretch(1);
    top->addWidget(chkOnlyVisible);
    top->addWidget(btnOk);
    top->addWidget(btnCancel);
    auto* body = new QHBoxLayout;
    body->addWidget(tvwSyb);
    body->addWidget(grdSp, 1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addLayout(body, 1);
    resize(9120 / flex::kTwipsPerPixel, 3495 / flex::kTwipsPerPixel);

    connect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(tvwSyb, &TreeView::NodeClick, this, [this](TreeNode* n) { NodeClick(n); });
    // Lists directly, because NodeClick would return early for the node already listed although
    // the filter has changed. The clicked signal comes from the operator and not from setChecked,
    // so setting the default tick here or in ShowDefault starts no query.
    connect(chkOnlyVisible, &QCheckBox::clicked, this, [this] {
        if (TreeNode* n = tvwSyb->SelectedItem()) {
            m_listedKey = n->Key();
            ListSpOfSplb(NodeKeyId(n->Key()));
        }
    });
    connect(grdSp, &VSFlexGrid::DblClick, this, [this] {
        // The picture column is left to its own button, so a double click there does not confirm.
        if (!atPictureCol()) Ok();
    });
    connect(grdSp, &VSFlexGrid::CellButtonClick, this, [this](int row, int) {
        if (row >= grdSp->FixedRows() && row < grdSp->Rows())
            ShowSpPicList(long(grdSp->ValueMatrix(row, grdSp->ColIndex(QStringLiteral("SpId")))), true);
        grdSp->setFocus();
    });
    // After a sort the current index may point at other goods; the selection supplies the row
    // again.
    connect(grdSp, &VSFlexGrid::AfterSort, this, [this](int, int) {
        if (grdSp->SelectedRows() > 0) grdSp->SetRow(grdSp->SelectedRow(0));
        if (grdSp->Row() >= grdSp->FixedRows()) grdSp->ShowCell(grdSp->Row(), qMax(grdSp->Col(), 0));
    });
    tvwSyb->installEventFilter(this);
    grdSp->installEventFilter(this);

    // Loading: on-sale ticked by default, the saved layout, the tree; nothing listed.
    chkOnlyVisible->setChecked(mblnOnlyShowVisible);
    // Needs the columns defined above, since the layout is applied to them.
    LoadGrdSetting(objectName(), *grdSp);
    LoadLbTree(*tvwSyb, QStringLiteral("Sp"), QStringLiteral("商品分类"));
    // With no node selected, the on-sale box has nothing to relist until a category is chosen.
    tvwSyb->SetSelectedItem(nullptr);
}

// The child grid outlives this body, as QWidget deletes its children later, so its layout can
// still be read.
frmpop_FindSpByCode::~frmpop_FindSpByCode() { SaveGrdSetting(objectName(), *grdSp); }

// Replaces the grid's rows with the goods filed directly under one category; the condition is an
// equality, so goods of subcategories are not included. Id 0 just empties the list.
void frmpop_FindSpByCode::ListSpOfSplb(long lngSplbId)
{
    const GrdRedrawOff once(*grdSp);
    grdSp->SetRows(grdSp->FixedRows());
    if (lngSplbId == 0) return;
    QString sql = QStringLiteral("select * from TSp where SpSplbId=") + QString::number(lngSplbId);
    // Reads the box at the moment of listing, so it must have its final state before this method
    // is called.
    if (chkOnlyVisible->isChecked()) sql += QStringLiteral(" and SpVisible = ") + QString::number(GetBolAsInt(true));
    sql += QStringLiteral(" order by SpCode");
    FillSpListFromRs(GetRecordSetFromMainDB(sql), *grdSp, true, nullptr, -2);
    // Makes the first goods current, so Ok has a row to take unless the list is empty.
    if (grdSp->Rows() > grdSp->FixedRows()) grdSp->SetRow(grdSp->FixedRows());
}

// Lists a node's goods unless that node is the one already shown. A null node is ignored, and the
// node is scrolled into view even when no new query is needed.
void frmpop_FindSpByCode::NodeClick(TreeNode* node)
{
    if (!node) return;
    node->EnsureVisible();
    if (node->Key().compare(m_listedKey, Qt::CaseInsensitive) == 0) return;
    m_listedKey = node->Key();
    ListSpOfSplb(NodeKeyId(node->Key()));
}

// Applies the caller's inputs, so mlngSpId and mblnOnlyShowVisible must be assigned before the
// call. It gives up quietly, leaving the list empty on a fresh window, when there is no starting
// id or its goods are not found.
void frmpop_FindSpByCode::ShowDefault()
{
    // Comes before the NodeClick below, which lists according to this tick.
    chkOnlyVisible->setChecked(mblnOnlyShowVisible);
    if (mlngSpId <= 0) return;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TSp where SpId=") + QString::number(mlngSpId));
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    // Node keys are the category id followed by K: goods with SpSplbId 12 lead to the node "12K".
    TreeNode* node = tvwSyb->Nodes().Find(conv::NumText(rs->Value(QStringLiteral("SpSplbId"))) + QStringLiteral("K"));
    if (!node) return;  // a category without a node: nothing to preselect
    tvwSyb->SetSelectedItem(node);
    // Fills the grid so that the row can be searched. Had the selection already caused a
    // NodeClick, the remembered key would stop a second query.
    NodeClick(node);
    const long row = FindGrdRowByColText(*grdSp, QStringLiteral("SpId"), QString::number(mlngSpId));
    // Goods that are off sale are not in the list while the box is ticked; the first row, made
    // current by the listing, then stays so.
    if (row >= grdSp->FixedRows()) grdSp->SetRow(int(row));
}

void frmpop_FindSpByCode::Ok()
{
    const int row = grdSp->Row();
    if (row < grdSp->FixedRows() || row >= grdSp->Rows()) {
        MsgBox(QStringLiteral("请选择一个商品。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    // Overwrites the starting id, and must happen before Confirm because the caller reads the
    // field afterwards. Without a valid row the method has already returned and the starting id is
    // kept.
    mlngSpId = long(grdSp->ValueMatrix(row, grdSp->ColIndex(QStringLiteral("SpId"))));
    Confirm();
}

bool frmpop_FindSpByCode::atPictureCol() const
{
    return grdSp->Col() >= 0 && grdSp->ColKey(grdSp->Col()).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) == 0;
}

bool frmpop_FindSpByCode::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the tree moves the focus to the goods, and Enter there confirms, so two presses
    // take the current row. On the picture column the key is swallowed without effect. Other keys
    // go on to SpPopup.
    if (e->type() == QEvent::KeyPress && findByCodeIsEnter(static_cast<QKeyEvent*>(e)->key())) {
        if (o == tvwSyb) {
            grdSp->setFocus();
            return true;
        }
        if (o == grdSp) {
            if (!atPictureCol()) Ok();
            return true;
        }
    }
    return SpPopup::eventFilter(o, e);
}

bool RunFindSpByCode(VSFlexGrid* grdLine, long& lngSpId, bool blnOnlyShowVisible)
{
    return RunModalPopup<frmpop_FindSpByCode>(
        QStringLiteral("frmpop_FindSpByCode"),
        [&](frmpop_FindSpByCode& p) {
            // lngSpId works both ways: here it names the goods to preselect, and the second
            // callback stores the chosen id in it. Both fields are set before ShowDefault, which
            // reads them.
            p.mlngSpId = lngSpId;
            p.mblnOnlyShowVisible = blnOnlyShowVisible;
            p.ShowDefault();
        },
        [&](frmpop_FindSpByCode& p) { lngSpId = p.mlngSpId; }, grdLine ? PopupPlace::BelowCell : PopupPlace::OwnSettings,
        grdLine);
}
