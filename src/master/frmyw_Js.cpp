#include "frmyw_Js.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include "records/writer.h"
#include "rules/permissions.h"
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The four pictures of the rights tree.
QPixmap jsTreeKeyPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 110, 0), 1.5));
    p.setBrush(QColor(240, 200, 40));
    p.drawEllipse(QRectF(1.5, 4.5, 7, 7));
    p.drawLine(QPointF(8.5, 8), QPointF(15, 8));
    p.drawLine(QPointF(12.5, 8), QPointF(12.5, 11));
    p.drawLine(QPointF(14.5, 8), QPointF(14.5, 10.5));
    return pm;
}

ImageList* makeJsTreeImages(QObject* parent)
{
    auto* iml = new ImageList(parent, QStringLiteral("imlIcons"));
    QStyle* st = QApplication::style();
    iml->Add(QStringLiteral("Root"), st->standardIcon(QStyle::SP_DriveHDIcon).pixmap(16, 16));
    iml->Add(QStringLiteral("Key"), jsTreeKeyPicture());
    iml->Add(QStringLiteral("ClosedFolder"), st->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16, 16));
    iml->Add(QStringLiteral("OpenedFolder"), st->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16));
    return iml;
}

} // namespace

// ---------------------------------------------------------------- rights rows

void SaveJsqxNodes(long lngJsId, const std::vector<JsqxNode>& nodes, const std::function<void()>& yield)
{
    for (const JsqxNode& n : nodes) {
        RequireStep(SetJsqx(lngJsId, n.functionId, n.ticked), QStringLiteral("SetJsqx"));
        if (yield) yield();
    }
}

std::vector<long> ReadJsqxFunctionIds(long lngJsId)
{
    std::vector<long> ids;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TJsqx where JsqxJsId=") + QString::number(lngJsId));
    if (!rs) return ids;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) ids.push_back(long(rs->Fields(QStringLiteral("JsqxFunctionId")).Lng()));
    return ids;
}

// ---------------------------------------------------------------- definitions

masterentry::EntryDef JsEntryDef(masterentry::EntryMode mode)
{
    masterentry::EntryDef d;
    d.table = QStringLiteral("TJs");
    d.idColumn = QStringLiteral("JsId");
    d.caption = mode == masterentry::EntryMode::Edit ? QStringLiteral("修改《角色》") : QStringLiteral("新增《角色》");
    masterentry::EntryField num{QStringLiteral("txtNum"), QStringLiteral("*编号(&B)"), QStringLiteral("JsNum")};
    num.emptyLine = QStringLiteral("编号不能为空；");
    num.duplicateLine = QStringLiteral("数据库中已存在一条相同编号的记录!");
    num.leaveTip = num.duplicateLine;
    num.row = 0;
    masterentry::EntryField name{QStringLiteral("txtName"), QStringLiteral("*名称(&N)"), QStringLiteral("JsName")};
    name.emptyLine = QStringLiteral("名称不能为空；");
    name.duplicateLine = QStringLiteral("数据库中已存在一条相同名称的记录!");
    name.leaveTip = name.duplicateLine;
    name.row = 0;
    name.col = 1;
    masterentry::EntryField bz{QStringLiteral("txtBz"), QStringLiteral("备注(&1)"), QStringLiteral("JsBz")};
    bz.maxLength = 250;
    bz.row = 1;
    bz.colSpan = 2;
    d.fields = {num, name, bz};
    d.closeBox = true;
    d.buttonsAtTop = false;
    d.boxWidthPixels = 160;
    d.write = [](const masterentry::EntryValues& v, long id) -> long {
        const QString n = v.Text(QStringLiteral("txtNum")), m = v.Text(QStringLiteral("txtName")),
                      b = v.Text(QStringLiteral("txtBz"));
        if (id == 0) return TJs_Addnew(n, m, b);
        RequireStep(TJs_Update(n, m, b, id), QStringLiteral("TJs_Update"));
        return id;
    };
    return d;
}

masterlist::ListDef JsListDef()
{
    using namespace masterlist;
    ListDef d;
    d.formName = QStringLiteral("frmyw_Js_View");
    d.caption = QStringLiteral("浏览《角色》");
    d.table = QStringLiteral("TJs");
    d.idColumn = QStringLiteral("JsId");
    d.nameColumn = QStringLiteral("JsName");
    d.kindWord = QStringLiteral("角色");
    d.listSql = QStringLiteral("select * from TJs order by ") + SqlOrderText(QStringLiteral("JsNum")) + QStringLiteral(", JsId");
    d.rowSql = QStringLiteral("select * from TJs where JsId=");
    d.columns = {
        {QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30},
        {QStringLiteral("JsNum"), QStringLiteral("编号"), 900, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("JsName"), QStringLiteral("名称"), 1800, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("JsBz"), QStringLiteral("备注"), 3000, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("JsId"), QStringLiteral("JsId"), 1305, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
        {QStringLiteral("RowState"), QStringLiteral("RowState"), 960, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
    };
    d.makeNew = [] { return std::make_unique<frmyw_Js_New>(); };
    d.makeEdit = [] { return std::make_unique<frmyw_Js_Edit>(); };
    d.clientTwips = QSize(6600, 4500);
    return d;
}

// ---------------------------------------------------------------- dialogs

frmyw_Js_Dialog::frmyw_Js_Dialog(masterentry::EntryMode mode, QWidget* parent) : masterentry::EntryDialog(JsEntryDef(mode), mode, parent)
{
    imlIcons = makeJsTreeImages(this);
    auto* lbl = new QLabel(QStringLiteral("选择权限："), this);
    lbl->setObjectName(QStringLiteral("lblFunc"));
    tvwFunc = new TreeView(this, QStringLiteral("tvwFunc"));
    tvwFunc->SetImageList(imlIcons);
    tvwFunc->SetCheckboxes(true);
    tvwFunc->setHeaderHidden(true);
    tvwFunc->setMinimumHeight(300);
    ExtraArea()->addWidget(lbl);
    ExtraArea()->addWidget(tvwFunc, 1);
    connect(tvwFunc, &TreeView::NodeCheck, this, [this](TreeNode* node) { CheckChildNodes(node, node->Checked()); });
    if (mode == masterentry::EntryMode::New) LoadFunctionTree();
}

void frmyw_Js_Dialog::LoadFunctionTree()
{
    m_order.clear();
    tvwFunc->Nodes().Clear();
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TFunction order by FunctionId"));
    TreeNode* root = tvwFunc->Nodes().Add(QString(), tvw::Child, QStringLiteral("0K"), QStringLiteral("请勾选角色所拥有的权限"),
                                          QStringLiteral("Root"), QStringLiteral("Root"));
    m_order.push_back(root);
    if (rs) {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const QString parentKey = conv::NumText(rs->Fields(QStringLiteral("FunctionParentId")).Dbl()) + u'K';
            const QString key = conv::NumText(rs->Fields(QStringLiteral("FunctionId")).Dbl()) + u'K';
            const bool isRight = rs->Fields(QStringLiteral("FunctionIsFunction")).Bool();
            // A node whose parent is missing (a tree changed behind the program) hangs from the root.
            const QString under = tvwFunc->Nodes().Exists(parentKey) ? parentKey : QStringLiteral("0K");
            if (tvwFunc->Nodes().Exists(key)) continue;
            TreeNode* n = tvwFunc->Nodes().Add(under, tvw::Child, key, rs->Fields(QStringLiteral("FunctionCaption")).Str(),
                                               isRight ? QStringLiteral("Key") : QStringLiteral("ClosedFolder"),
                                               isRight ? QStringLiteral("Key") : QStringLiteral("OpenedFolder"));
            if (!isRight) n->SetExpandedImage(QStringLiteral("OpenedFolder"));
            n->SetExpanded(false);
            m_order.push_back(n);
        }
    }
    root->SetExpanded(true);
    m_treeLoaded = true;
}

void frmyw_Js_Dialog::LoadJsqx(long lngJsId)
{
    for (long id : ReadJsqxFunctionIds(lngJsId)) {
        if (TreeNode* n = tvwFunc->Nodes().Find(QString::number(id) + u'K')) n->SetChecked(true);
    }
}

void frmyw_Js_Dialog::CheckChildNodes(TreeNode* node, bool state)
{
    if (!node) return;
    for (int i = 0; i < node->Children(); ++i) {
        TreeNode* c = node->Child(i);
        c->SetChecked(state);
        CheckChildNodes(c, state);
    }
}

std::vector<JsqxNode> frmyw_Js_Dialog::TreeTicks() const
{
    std::vector<JsqxNode> v;
    v.reserve(m_order.size());
    for (TreeNode* n : m_order) v.push_back({long(conv::Val(n->Key())), n->Checked()});
    return v;
}

void frmyw_Js_Dialog::InitExtra()
{
    if (Mode() != masterentry::EntryMode::Edit) return;
    LoadFunctionTree();
    if (RowFound()) LoadJsqx(mlngId);
}

void frmyw_Js_Dialog::SaveExtra(long id)
{
    // The window is kept painted while the rows are written; the operator's input waits.
    SaveJsqxNodes(id, TreeTicks(), [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

frmyw_Js_New::frmyw_Js_New(QWidget* parent) : frmyw_Js_Dialog(masterentry::EntryMode::New, parent) {}
frmyw_Js_Edit::frmyw_Js_Edit(QWidget* parent) : frmyw_Js_Dialog(masterentry::EntryMode::Edit, parent) {}

frmyw_Js_View::frmyw_Js_View(QWidget* parent) : MasterListDialog(JsListDef(), parent) { Engine()->Load(); }

namespace {
const bool jsFormsRegistered = [] {
    TVRN_REGISTER_FORM(frmyw_Js_New);
    TVRN_REGISTER_FORM(frmyw_Js_Edit);
    TVRN_REGISTER_FORM(frmyw_Js_View);
    return true;
}();
} // namespace
