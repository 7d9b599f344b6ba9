#include "reportpanel.h"
#include "favourites.h"
#include "frmtj_DemoViewer.h"
#include "reportcatalogue.h"
#include "reportopener.h"
#include "data/globals.h"
#include "platform/bands.h"
#include "platform/formkeys.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// The pictures of the report tree.
QPixmap rptPanelIcon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which).pixmap(16, 16);
}

QPixmap rptPanelStar(const QColor& colour)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 3.2 : 7.5, a = 3.14159265 / 5 * i - 3.14159265 / 2;
        star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
    }
    g.setPen(colour.darker(160));
    g.setBrush(colour);
    g.drawPolygon(star);
    return p;
}

void fillRptIcons(ImageList& iml)
{
    iml.Add(QStringLiteral("CrRpt"), rptPanelIcon(QStyle::SP_FileDialogDetailedView));
    iml.Add(QStringLiteral("Size"), rptPanelIcon(QStyle::SP_TitleBarMaxButton));
    iml.Add(QStringLiteral("FolderOpened"), rptPanelIcon(QStyle::SP_DirOpenIcon));
    iml.Add(QStringLiteral("FolderClosed"), rptPanelIcon(QStyle::SP_DirClosedIcon));
    iml.Add(QStringLiteral("Root"), rptPanelIcon(QStyle::SP_ComputerIcon));
    iml.Add(QStringLiteral("FavoriteRpt"), rptPanelStar(QColor(0xF0, 0xB0, 0x20)));
}
} // namespace

RptPanel::RptPanel(QWidget* parent, ActiveBar* popMenu) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlRpt"));
    imlIcons = new ImageList(this, QStringLiteral("imlIcons"));
    fillRptIcons(*imlIcons);
    abrPopMenu = popMenu ? popMenu : new ActiveBar(this, QStringLiteral("abrPopMenu"));
    Band* band = abrPopMenu->AddBand(QStringLiteral("popRptList"), Band::PopUp);
    band->AddTool(QStringLiteral("mnuRptListAddToFavorite"), QStringLiteral("添加到\"我常用的报表\"中"));
    band->AddTool(QStringLiteral("mnuRptListRemoveFromFavorite"), QStringLiteral("从\"我常用的报表\"中移除"));

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("splRpt"));
    auto* left = new QWidget(split);
    auto* leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    lblRptList = new QLabel(QStringLiteral("选择报表(&N)"), left);
    lblRptList->setObjectName(QStringLiteral("lblRptList"));
    tvwList = new TreeView(left, QStringLiteral("tvwList"));
    tvwList->SetImageList(imlIcons);
    tvwList->setHeaderHidden(true);
    // Report captions are long: the tree scrolls sideways rather than cutting them.
    tvwList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvwList->header()->setStretchLastSection(false);
    tvwList->setMinimumWidth(340);
    lblRptList->setBuddy(tvwList);
    // The window's menu 内部管理(&N) has the same letter: while this page is shown the
    // first press of Alt+N comes to the tree, the next opens the menu.
    formkeys::TakesKeyFirst(*lblRptList);
    tvwList->installEventFilter(this);
    btnShowReport = new QPushButton(QStringLiteral("显示报表"), left);
    btnShowReport->setObjectName(QStringLiteral("btnShowReport"));
    leftLay->addWidget(lblRptList);
    leftLay->addWidget(tvwList, 1);
    leftLay->addWidget(btnShowReport);

    auto* right = new QWidget(split);
    auto* rightLay = new QVBoxLayout(right);
    rightLay->setContentsMargins(0, 0, 0, 0);
    lblRptDemo = new QLabel(QStringLiteral("报表格式样本(双击下方样本即可以全屏方式观看)："), right);
    lblRptDemo->setObjectName(QStringLiteral("lblRptDemo"));
    auto* scroll = new QScrollArea(right);
    scroll->setObjectName(QStringLiteral("scrRptDemo"));
    scroll->setWidgetResizable(true);
    PicRptDemo = new QLabel(scroll);
    PicRptDemo->setObjectName(QStringLiteral("PicRptDemo"));
    PicRptDemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PicRptDemo->setAutoFillBackground(true);
    QPalette pp = PicRptDemo->palette();
    pp.setColor(QPalette::Window, Qt::white);
    PicRptDemo->setPalette(pp);
    PicRptDemo->installEventFilter(this);
    scroll->setWidget(PicRptDemo);
    rtbRptNote = new QTextBrowser(right);
    rtbRptNote->setObjectName(QStringLiteral("rtbRptNote"));
    rightLay->addWidget(lblRptDemo);
    rightLay->addWidget(scroll, 3);
    rightLay->addWidget(rtbRptNote, 1);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(split);

    connect(tvwList, &TreeView::NodeClick, this, &RptPanel::tvwList_NodeClick);
    connect(tvwList, &TreeView::MouseUp, this, &RptPanel::tvwList_MouseUp);
    connect(btnShowReport, &QPushButton::clicked, this, &RptPanel::btnShowReport_Click);
    connect(abrPopMenu, &ActiveBar::BandOpen, this, &RptPanel::abrPopMenu_BandOpen);
    connect(abrPopMenu, &ActiveBar::ToolClick, this, &RptPanel::abrPopMenu_ToolClick);
}

void RptPanel::LoadTree()
{
    LoadRptTree(*tvwList);
    // The empty sample: the files of a folder node.
    ShowRptDemo(tvwList->Nodes().Find(QStringLiteral("Root")), *PicRptDemo, *rtbRptNote);
}

void RptPanel::Unload() { tvwList->Nodes().Clear(); }

bool RptPanel::PointToNode(const QString& strNodeKey)
{
    TreeNode* node = tvwList->Nodes().Find(strNodeKey);
    if (!node) return false;
    ExpandNodePath(node);
    tvwList->SetSelectedItem(node);
    node->EnsureVisible();
    tvwList_NodeClick(node);
    return true;
}

void RptPanel::ExpandNodePath(TreeNode* node)
{
    for (TreeNode* n = node; n; n = n->Parent()) n->SetExpanded(true);
}

bool RptPanel::selectedIsReport() const
{
    const TreeNode* n = tvwList->SelectedItem();
    return n && n->Tag().startsWith(QStringLiteral("Rpt"), Qt::CaseInsensitive);
}

void RptPanel::tvwList_NodeClick(TreeNode* node) { ShowRptDemo(node, *PicRptDemo, *rtbRptNote); }

void RptPanel::tvwList_MouseUp(int button, int /*shift*/, int /*x*/, int /*y*/)
{
    if (button != 2 || !selectedIsReport()) return;
    abrPopMenu->Bands(QStringLiteral("popRptList"))->PopupMenu();
}

void RptPanel::btnShowReport_Click() { OpenSelectedRpt(*tvwList); }

void RptPanel::PicRptDemo_DblClick()
{
    if (!selectedIsReport()) {
        MsgBox(kSelectRptFirst, vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    ShowRptDemoViewer(PicRptDemo->pixmap());
}

void RptPanel::abrPopMenu_BandOpen(const QString& bandName)
{
    if (bandName.compare(QStringLiteral("popRptList"), Qt::CaseInsensitive) != 0) return;
    Band* band = abrPopMenu->Bands(QStringLiteral("popRptList"));
    BandTool* add = band->Tools(QStringLiteral("mnuRptListAddToFavorite"));
    BandTool* remove = band->Tools(QStringLiteral("mnuRptListRemoveFromFavorite"));
    add->SetVisible(false);
    remove->SetVisible(false);
    const TreeNode* n = tvwList->SelectedItem();
    if (!n || !n->Tag().startsWith(QStringLiteral("Rpt_"), Qt::CaseInsensitive)) return;
    const bool favourite = n->Key().startsWith(kMyRptPrefix, Qt::CaseInsensitive);
    remove->SetVisible(favourite);
    add->SetVisible(!favourite);
}

void RptPanel::abrPopMenu_ToolClick(const QString& toolName)
{
    // The tools act only on the nodes the band offers them for: a report node, a
    // favourite entry.  Reached another way (a folder selected), they do nothing, so no
    // folder is stored as a favourite and no catalogue node is removed.
    const TreeNode* n = tvwList->SelectedItem();
    const bool report = n && n->Tag().startsWith(QStringLiteral("Rpt_"), Qt::CaseInsensitive);
    const bool favourite = report && n->Key().startsWith(kMyRptPrefix, Qt::CaseInsensitive);
    if (toolName.compare(QStringLiteral("mnuRptListAddToFavorite"), Qt::CaseInsensitive) == 0) {
        if (report && !favourite) AddFavoritRpt(n->Key(), *tvwList);
    } else if (toolName.compare(QStringLiteral("mnuRptListRemoveFromFavorite"), Qt::CaseInsensitive) == 0) {
        if (!favourite) return;
        RemoveFavoritRpt(n->Key(), *tvwList);
        tvwList_NodeClick(tvwList->SelectedItem());
    }
}

bool RptPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PicRptDemo && event->type() == QEvent::MouseButtonDblClick) {
        PicRptDemo_DblClick();
        return true;
    }
    if (watched == tvwList && event->type() == QEvent::KeyPress) {
        // Enter on a report opens it, as 显示报表 does; on a folder the tree keeps the key.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && selectedIsReport()) {
            btnShowReport_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
