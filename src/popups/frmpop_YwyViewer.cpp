/*
 * Builds a tool window that lists the rows of TYwy and hands the ids of the selected rows to the
 * window that opened it. The constructor creates the widgets, restores the column layout and runs
 * the query; the destructor saves that layout under the same object name. An insertion goes
 * through btnInsert_Click, which calls the target by its YwyBonusRateTarget interface. The close
 * button hides the window without destroying it, so the filled list stays in memory.
 */
#include "frmpop_YwyViewer.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "popups/masterpickers.h"
#include "popups/pushtargets.h"
#include "forms/framehost.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Present for the side effect of its initialiser, hence maybe_unused; ShowYwyViewer passes on just
// the name below, not the class.
[[maybe_unused]] const bool kYwyViewerRegistered = TVRN_REGISTER_FORM(frmpop_YwyViewer);
const QString kYwyViewerName = QStringLiteral("frmpop_YwyViewer");

// Ties the cursor to a scope, so each early return in btnInsert_Click restores it. Qt stacks
// override cursors, so every set needs its own restore.
struct YwyWaitCursor {
    YwyWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~YwyWaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

frmpop_YwyViewer::frmpop_YwyViewer(QWidget* parent) : PushBrowser(parent)
{
    setObjectName(kYwyViewerName);
    setWindowTitle(QStringLiteral("业务员浏览器"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Measures are written in twips: at 15 to the pixel, 6765 by 4470 becomes 451 by 298.
    resize(6765 / flex::kTwipsPerPixel, 4470 / flex::kTwipsPerPixel);
    lblBanner = new QLabel(QStringLiteral("业务员浏览器"), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    QFont f = lblBanner->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblBanner->setFont(f);
    btnInsert = new QPushButton(QStringLiteral("插入(&I)"), this);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnInsert->setAutoDefault(false);
    btnExit = new QPushButton(QStringLiteral("关闭(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);
    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    // Code finds columns by key, not position; btnInsert_Click depends on the key YwyId.
    grdView->DefineColumns({{"Fix", "", 300, colclass::kSystem},
                            {"YwyNum", "编号", 720, colclass::kReadOnly},
                            {"YwyName", "名称", 1395, colclass::kReadOnly},
                            {"YwyTel", "电话", 2355, colclass::kReadOnly},
                            {"YwyAdr", "地址", 2550, colclass::kReadOnly},
                            {"YwyBz", "备注", 2010, colclass::kReadOnly},
                            {"YwyId", "YwyId", 1305, colclass::kSystem, true},
                            {"RowState", "RowState", 960, colclass::kSystem, true}});
    grdView->SetRows(1);
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    Band* pop = abrPopMenu->AddBand(QStringLiteral("popView"), Band::PopUp);
    pop->AddTool(QStringLiteral("mnuViewGridSetting"), QStringLiteral("表格设置"));
    pop->AddTool(QStringLiteral("mnuViewExportExcel"), QStringLiteral("导出为Excel文件"));
    // The list gets the same insertion routine as the button, so both pass the same checks.
    SetupPickerList(*grdView, abrPopMenu, QStringLiteral("popView"), [this] { btnInsert_Click(); });

    auto* top = new QHBoxLayout;
    top->addWidget(lblBanner);
    top->addStretch(1);
    top->addWidget(btnInsert);
    top->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addWidget(grdView, 1);

    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsert_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { hide(); });
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& t) {
        if (t.compare(QStringLiteral("mnuViewGridSetting"), Qt::CaseInsensitive) == 0) ShowGrdSetting(*grdView, QString());
        else if (t.compare(QStringLiteral("mnuViewExportExcel"), Qt::CaseInsensitive) == 0)
            ExportGrdToExcel(*grdView, QStringLiteral("请键入文件名.xls"));
    });

    // The load: the layout, then every salesman, read once for the browser's life.
    LoadGrdSetting(objectName(), *grdView);
    // Leaves just the heading rows before the list is filled.
    grdView->SetRows(grdView->FixedRows());
    // YwyId breaks ties, so rows with an equal YwyNum keep a stable order.
    FillPickerList(GetRecordSetFromMainDB(QStringLiteral("select * from TYwy order by ") + SqlOrderText(QStringLiteral("YwyNum")) +
                                          QStringLiteral(", YwyId")), *grdView, nullptr);
}

// The grid is a child widget and is deleted only after this body, so it can still be read here.
frmpop_YwyViewer::~frmpop_YwyViewer() { SaveGrdSetting(objectName(), *grdView); }

// With the main frame at x 0 and 1000 wide, a 451 wide browser and 15 twips to the pixel, x is
// 1000 - 451 - 20 = 529. The qMax keeps the title bar from rising above the frame's top: a height
// of 350 less 298 less 100 gives -48, so y becomes 0. Without a main frame the window is centred.
void frmpop_YwyViewer::LoadForFirstCaller()
{
    if (QWidget* frame = MainFrameWidget()) {
        const QRect m = frame->geometry();
        move(m.x() + m.width() - width() - 300 / flex::kTwipsPerPixel,
             qMax(m.y(), m.y() + m.height() - height() - 1500 / flex::kTwipsPerPixel));
    } else {
        CentreOnScreen(*this);
    }
}

void frmpop_YwyViewer::btnInsert_Click()
{
    YwyWaitCursor wait;
    // A heading row does not count as a choice, and an empty list fails this test too.
    if (grdView->Row() < grdView->FixedRows() || grdView->Row() >= grdView->Rows()) {
        MsgBox(QStringLiteral("请选择一个业务员。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    QPointer<QWidget> target = frmTarget.data();
    // A cross-cast to the interface; it yields null both for a target that is gone and for one of
    // another kind, so one message serves both.
    auto* calls = dynamic_cast<YwyBonusRateTarget*>(target.data());
    if (!calls) {
        MsgBox(QStringLiteral("当前目标窗口不能接收选中的业务员。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    const int idCol = grdView->ColIndex(QStringLiteral("YwyId"));
    // The ids are copied out before the first call, so the loop below does not depend on the grid
    // or its selection while the target works.
    std::vector<long> ids;
    for (int i = 0; i < grdView->SelectedRows(); ++i)
        ids.push_back(long(conv::Val(grdView->TextMatrix(grdView->SelectedRow(i), idCol))));
    QPointer<frmpop_YwyViewer> self(this);
    SetPushing(true);
    for (long id : ids) {
        // calls is a plain pointer into the target, so the QPointer has to be tested before each
        // use. A call may also destroy this browser, which self detects.
        if (!target || !self) break;  // the target went while it took the salesmen
        calls->AddnewYwyBonusRateByYwyId(id);
    }
    // Touches a member, so it runs only if the browser still exists.
    if (self) SetPushing(false);
}

PushBrowser* ShowYwyViewer(QWidget* frmTarget, VSFlexGrid* grdTarget)
{
    return ShowPushBrowser(kYwyViewerName, frmTarget, grdTarget, {}, false);
}

// Uses the same name as ShowYwyViewer, so both address the same browser.
void UnloadYwyViewer() { UnloadPushBrowser(kYwyViewerName); }
