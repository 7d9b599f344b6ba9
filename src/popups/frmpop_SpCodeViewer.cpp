/*
 * Shows the goods category tree modally and hands back the chosen category's text and id.
 * RunSpCodeViewer passes in the current id, Init loads the tree and selects the matching node, and
 * Ok checks the selection and stores it before Confirm. Node keys link these steps: a key is the
 * category id followed by "K", which Init builds and Ok turns back into a number.
 */
#include "frmpop_SpCodeViewer.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kSpCodeViewerRegistered = TVRN_REGISTER_FORM(frmpop_SpCodeViewer);
}

frmpop_SpCodeViewer::frmpop_SpCodeViewer(QWidget* parent) : SpPopup(parent)
{
    setObjectName(QStringLiteral("frmpop_SpCodeViewer"));
    setWindowTitle(QStringLiteral("商品类别浏览器"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("picTop"));
    // Without this a plain child widget would not paint its background, and the white palette
    // colour would not show.
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, Qt::white);
    band->setPalette(pal);
    auto* icon = new QLabel(band);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    auto* heading = new QLabel(QStringLiteral("商品类别浏览器"), band);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    heading->setFont(f);
    btnInsert = new QPushButton(QStringLiteral("确定(&Y)"), band);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; both buttons
    // switch that off.
    btnInsert->setAutoDefault(false);
    btnExit = new QPushButton(QStringLiteral("关闭(&U)"), band);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);
    auto* bl = new QHBoxLayout(band);
    bl->addWidget(icon);
    bl->addWidget(heading, 1);
    bl->addWidget(btnInsert);
    bl->addWidget(btnExit);
    imlIcons = MakeLbTreeImages(this);
    tvwSyb = new TreeView(this, QStringLiteral("tvwSyb"));
    tvwSyb->SetImageList(imlIcons);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(band);
    lay->addWidget(tvwSyb, 1);
    resize(7050 / flex::kTwipsPerPixel, 6420 / flex::kTwipsPerPixel);
    connect(btnInsert, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { Cancel(); });
}

// Goes straight to QDialog and so bypasses any key handling in SpPopup.
void frmpop_SpCodeViewer::keyPressEvent(QKeyEvent* e) { QDialog::keyPressEvent(e); }

void frmpop_SpCodeViewer::Init()
{
    LoadLbTree(*tvwSyb, QStringLiteral("Sp"), QStringLiteral("商品分类"));
    // Cleared first, so when the id has no node nothing stays selected and Ok asks for a choice.
    tvwSyb->SetSelectedItem(nullptr);
    // Id 7 is looked up as "7K".
    if (TreeNode* n = tvwSyb->Nodes().Find(QString::number(mlngSplbId) + QStringLiteral("K"))) {
        tvwSyb->SetSelectedItem(n);
        n->SetExpanded(true);
        n->EnsureVisible();
    }
    CentreOnScreen(*this);
}

// Both refusals return before Confirm, so the window stays open and the fields keep their values.
void frmpop_SpCodeViewer::Ok()
{
    TreeNode* n = tvwSyb->SelectedItem();
    if (!n) {
        MsgBox(QStringLiteral("请选择一个分类节点。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    // "0K" stands for id 0, which is not a category that can be picked, although Init may have
    // selected that node for an id of 0.
    if (n->Key().compare(QStringLiteral("0K"), Qt::CaseInsensitive) == 0) {
        MsgBox(QStringLiteral("当前选中的节点不是一个有效的分类节点,请选择一个分类节点。"), vb::vbOKOnly,
               QStringLiteral("提示信息"));
        return;
    }
    mstrCode = n->Text();
    mlngSplbId = NodeKeyId(n->Key());
    Confirm();
}

// Both references serve as input and output. Only the id decides which node is selected at the
// start; Init does not look at the text.
bool RunSpCodeViewer(QString& strCode, long& lngSplbId)
{
    return RunModalPopup<frmpop_SpCodeViewer>(
        QStringLiteral("frmpop_SpCodeViewer"),
        [&](frmpop_SpCodeViewer& p) {
            p.mstrCode = strCode.trimmed();
            p.mlngSplbId = lngSplbId;
        },
        [&](frmpop_SpCodeViewer& p) {
            strCode = p.mstrCode;
            lngSplbId = p.mlngSplbId;
        },
        PopupPlace::ScreenCentre);
}
