/*
 * Builds two dialogs over category trees and hands the user's choice back through public members,
 * without changing the database itself. The category move dialog starts out empty: the caller
 * fills its inputs, Init builds the texts and the tree from them, and Save checks the selected
 * node before it sets the out fields and confirms. The price copy dialog loads its tree of
 * categories and customers in the constructor, and Ok turns the ticks into a recordset of ids.
 * Both rely on the node keys, a number followed by "K" for a category or "C" for a customer, with
 * "0K" as the root.
 */
#include "lbdialogs.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/widgets.h"
#include "popups/pricekindpics.h"
#include "popups/splist.h"
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The registration runs as a side effect of initialising these constants at program start. Nothing
// reads the values afterwards, hence maybe_unused.
[[maybe_unused]] const bool kChange2LbRegistered = TVRN_REGISTER_FORM(frmpop_Change2Lb);
[[maybe_unused]] const bool kSellInfoCopyToRegistered = TVRN_REGISTER_FORM(frmpop_SellInfo_CopyTo);

QPushButton* lbButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt makes buttons in a dialog auto-default, and a focused one would then be clicked by Enter.
    // These dialogs ignore Enter, so it is switched off.
    b->setAutoDefault(false);
    return b;
}

MultiLineTextBox* lbPathBox(QWidget* parent, const char* name)
{
    auto* t = new MultiLineTextBox(parent, QString::fromLatin1(name));
    // Locked, because the path is only shown here; the category is chosen in the tree.
    t->SetLocked(true);
    t->setMaximumHeight(48);
    return t;
}

// The three kinds of records whose categories can take a move; anything else names
// no table.
QString lbKindStem(const QString& eName)
{
    // Returns the spelling of this list, not the caller's: " kh " comes back as "Kh". Init depends
    // on that, since it compares the stem case-sensitively.
    for (const char* k : {"Gys", "Kh", "Sp"})
        if (eName.trimmed().compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return QLatin1String(k);
    // Init tests this with isEmpty and then shows a bare root instead of loading a tree.
    return QString();
}

// Draws a small figure, a circle over a rounded body, in blue, or in grey when other is true.
QPixmap customerPicture(bool other)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before anything is painted on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = other ? QColor(120, 120, 120) : QColor(40, 120, 200);
    p.setPen(c.darker(140));
    p.setBrush(c);
    p.drawEllipse(QRectF(5, 1, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8, 11, 7), 3, 3);
    return pm;
}
} // namespace

// ---------------------------------------------------------------- category move

frmpop_Change2Lb::frmpop_Change2Lb(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmpop_Change2Lb"));
    // The customised hints ask for a title bar without a close button, which leaves the two
    // buttons as the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblCaption1 = new QLabel(this);
    lblCaption1->setObjectName(QStringLiteral("lblCaption1"));
    QFont f = lblCaption1->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblCaption1->setFont(f);
    lblCaption2 = new QLabel(this);
    lblCaption2->setObjectName(QStringLiteral("lblCaption2"));
    rtbLbPathOld = lbPathBox(this, "rtbLbPathOld");
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    tvwSyb = new TreeView(this, QStringLiteral("tvwSyb"));
    // The prompt set in Init ends in "(&T)". With the tree as its buddy, Alt+T moves the focus
    // there.
    lblPrompt->setBuddy(tvwSyb);
    rtbLbPathNew = lbPathBox(this, "rtbLbPathNew");
    btnSave = lbButton(this, "btnSave", QStringLiteral("确定(&E)"));
    btnExit = lbButton(this, "btnExit", QStringLiteral("取消(&C)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblCaption1);
    lay->addWidget(lblCaption2);
    lay->addWidget(rtbLbPathOld);
    lay->addWidget(lblPrompt);
    lay->addWidget(tvwSyb, 1);
    lay->addWidget(rtbLbPathNew);
    lay->addLayout(buttons);
    resize(420, 480);
    // This only previews the path of the clicked node. Save reads the tree's selected item, never
    // this box.
    connect(tvwSyb, &TreeView::NodeClick, this, [this](TreeNode* n) {
        if (n) rtbLbPathNew->SetText(n->FullPath());
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnExit, &QPushButton::clicked, this, [this] {
        // Set before reject, so that whatever reacts to the closing already finds the flag up.
        mblnIsCancel = true;
        reject();
    });
}

// Needs mstrDataEName, mstrDataCName and mstrLbPathOld to be set beforehand, as the texts and the
// tree are built from them. With "客户" the title becomes "客户所属分类迁移". mlngLbIdOld is read only
// later, by Save.
void frmpop_Change2Lb::Init()
{
    const QString title = mstrDataCName + QStringLiteral("所属分类迁移");
    setWindowTitle(title);
    lblCaption1->setText(title);
    lblCaption2->setText(QStringLiteral("所选的") + mstrDataCName + QStringLiteral("资料目前属于分类："));
    rtbLbPathOld->SetText(mstrLbPathOld);
    lblPrompt->setText(QStringLiteral("您想把这些") + mstrDataCName +
                       QStringLiteral("资料迁移到哪个分类下？请在下方选中迁移的目标分类节点。(&T)"));
    const QString stem = lbKindStem(mstrDataEName);
    const QString rootText = mstrDataCName + QStringLiteral("分类");
    // Customer trees get an image list of their own, because KhLbPictureOfRow picks a picture for
    // each row in the load below.
    if (stem == QLatin1String("Kh")) tvwSyb->SetImageList(MakeKhLbTreeImages(tvwSyb));
    else tvwSyb->SetImageList(MakeLbTreeImages(tvwSyb));
    // An unknown kind gets the root alone. Save refuses the root, so such a dialog can only be
    // cancelled.
    if (stem.isEmpty()) {
        tvwSyb->Nodes().Clear();
        TreeNode* root = tvwSyb->Nodes().Add(QString(), tvw::Child, QStringLiteral("0K"), rootText, 9, 9);
        root->SetExpanded(true);
        return;
    }
    // A customer category shows its sale price kind.
    if (stem == QLatin1String("Kh")) LoadLbTree(*tvwSyb, stem, rootText, KhLbPictureOfRow);
    else LoadLbTree(*tvwSyb, stem, rootText);
}

// Collects the faults into one message. A missing selection is reported on its own, while the root
// test and the same-category test are independent: with mlngLbIdOld still at its default 0,
// choosing the root adds both lines.
void frmpop_Change2Lb::Save()
{
    QString msg = QStringLiteral("存在以下错误，请修正后重试：");
    bool fault = false;
    TreeNode* node = tvwSyb->SelectedItem();
    long id = 0;
    if (!node) {
        msg += QStringLiteral("\n    请选择一个有效的分类节点作为前往的分类节点；");
        fault = true;
    } else {
        // The root's key "0K" gives 0, which is why 0 stands for "not a category" below.
        id = NodeKeyId(node->Key());
        if (id == 0) {
            msg += QStringLiteral("\n    根目录“") + mstrDataCName + QStringLiteral("分类”不是一个有效的分类节点；");
            fault = true;
        }
        if (id == mlngLbIdOld) {
            msg += QStringLiteral("\n    迁往的分类节点和原分类节点是相同的；");
            fault = true;
        }
    }
    if (fault) {
        MsgBox(msg, vb::vbOKOnly, QStringLiteral("进销存管理系统 提示信息"));
        return;
    }
    // The out fields change only once all checks have passed, and before Confirm, so a refused
    // attempt leaves them as they were.
    mlngLbIdNew = id;
    mstrPreKindCodeNew = node->Tag();
    Confirm();
}

void frmpop_Change2Lb::keyPressEvent(QKeyEvent* e)
{
    // Only the two buttons close the dialog; any other close is a cancel (QDialog's).
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    PopupDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- price copy targets

frmpop_SellInfo_CopyTo::frmpop_SellInfo_CopyTo(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmpop_SellInfo_CopyTo"));
    setWindowTitle(QStringLiteral("售价同步到......"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblTitle = new QLabel(QStringLiteral("售价同步到......"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblTitle->setFont(f);
    auto* lblTree = new QLabel(QStringLiteral("选择售价同步的目标客户："), this);
    tvwKhTree = new TreeView(this, QStringLiteral("tvwKhTree"));
    tvwKhTree->SetCheckboxes(true);
    // The nodes of this tree name their pictures by key, so the folder and root pictures are taken
    // from the common category images by position and stored again under names.
    auto* images = new ImageList(tvwKhTree, QStringLiteral("imlIcons"));
    ImageList* lb = MakeLbTreeImages(images);
    images->Add(QStringLiteral("ClosedFolder"), lb->Picture(7));
    images->Add(QStringLiteral("OpenedFolder"), lb->Picture(8));
    images->Add(QStringLiteral("Root"), lb->Picture(9));
    images->Add(QStringLiteral("Kh"), customerPicture(false));
    images->Add(QStringLiteral("Kh2"), customerPicture(true));
    images->Add(QStringLiteral("lt"), QPixmap());
    tvwKhTree->SetImageList(images);
    btnOk = lbButton(this, "btnOk", QStringLiteral("确定&S"));
    btnExit = lbButton(this, "btnExit", QStringLiteral("取消&U"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblTitle);
    lay->addWidget(lblTree);
    lay->addWidget(tvwKhTree, 1);
    lay->addLayout(buttons);
    resize(400, 480);
    // A tick on a category spreads to its whole branch, so ticking the root ticks all the
    // customers in the tree.
    connect(tvwKhTree, &TreeView::NodeCheck, this, [](TreeNode* n) { CascadeCheck(n); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btnExit, &QPushButton::clicked, this, [this] {
        mblnIsCancel = true;
        reject();
    });

    // The load step: an empty result, the cancel flag up, the tree.
    mrecKhIdReturn = Recordset::CreateDisconnected({QStringLiteral("KhId")});
    // Starts as cancelled, so a close that goes through neither button still leaves the flag set.
    mblnIsCancel = true;
    loadTree();
}

// Builds the tree from two queries, adding each category and then its customers. m_keysInOrder
// records the keys in the same order, and Ok walks that list, so the returned ids follow the order
// of the tree's loading.
void frmpop_SellInfo_CopyTo::loadTree()
{
    TreeNodes& nodes = tvwKhTree->Nodes();
    nodes.Clear();
    m_keysInOrder.clear();
    TreeNode* root = nodes.Add(QString(), tvw::Child, QStringLiteral("0K"), QStringLiteral("客户分类"),
                               QStringLiteral("Root"), QStringLiteral("Root"));
    root->SetTag(QString());
    m_keysInOrder << root->Key();
    RecordsetPtr lbs = GetRecordSetFromMainDB(QStringLiteral("select * from TKhlb  order by KhlbCode"));
    // Without categories the root stays alone and the customers are not read, since they would
    // have no node to hang under.
    if (!lbs || lbs->RecordCount() == 0) return;
    // The customers of all categories in one read, kept per category in code order, instead of one read per category.
    QHash<QString, std::vector<std::pair<QString, QString>>> byLb;  // category -> (key, code name)
    QHash<QString, QString> codes;
    // KhId breaks ties between equal codes, so the order is the same on each load. The lists per
    // category keep it because rows are appended as they are read.
    RecordsetPtr khs = GetRecordSetFromMainDB(QStringLiteral("select KhId, KhCode, KhName, KhKhlbId from TKh order by ") +
                                              SqlOrderText(QStringLiteral("KhCode")) + QStringLiteral(", KhId"));
    if (khs && khs->RecordCount() > 0) {
        for (khs->MoveFirst(); !khs->IsEOF(); khs->MoveNext()) {
            // The suffix keeps the two id ranges apart in one tree: customer 12 is "12C" and
            // category 12 is "12K".
            const QString key = conv::NumText(khs->Fields("KhId").Value()) + u'C';
            const QString code = conv::ToText(khs->Fields("KhCode").Value());
            byLb[conv::NumText(khs->Fields("KhKhlbId").Value())].emplace_back(
                key, code + u' ' + conv::ToText(khs->Fields("KhName").Value()));
            codes.insert(key, code);
        }
    }
    // A parent has to be in the tree before its children. The rows come in KhlbCode order, so a
    // category whose parent has a later code is also put under the root.
    for (lbs->MoveFirst(); !lbs->IsEOF(); lbs->MoveNext()) {
        const QString id = conv::NumText(lbs->Fields("KhlbId").Value());
        const QString key = id + u'K';
        // A repeated id is skipped along with its customers, which were added with the first one.
        if (nodes.Exists(key)) continue;
        QString parent = conv::NumText(lbs->Fields("KhlbParentId").Value()) + u'K';
        if (!nodes.Exists(parent)) parent = QStringLiteral("0K");  // a lost parent: under the root
        const QString code = conv::ToText(lbs->Fields("KhlbCode").Value());
        TreeNode* n = nodes.Add(parent, tvw::Child, key, code + u' ' + conv::ToText(lbs->Fields("KhlbName").Value()),
                                QStringLiteral("ClosedFolder"), QStringLiteral("OpenedFolder"));
        n->SetTag(code);
        m_keysInOrder << key;
        // Customers are reached only through their category, so one whose KhKhlbId matches no
        // category read here does not appear.
        for (const auto& [khKey, text] : byLb.value(id)) {
            if (nodes.Exists(khKey)) continue;
            TreeNode* k = nodes.Add(key, tvw::Child, khKey, text, QStringLiteral("Kh"), QStringLiteral("Kh"));
            k->SetTag(codes.value(khKey));
            m_keysInOrder << khKey;
        }
    }
}

void frmpop_SellInfo_CopyTo::CascadeCheck(TreeNode* node)
{
    if (!node) return;
    const bool on = node->Checked();
    // Ticks travel downwards only. Unticking one customer leaves its category ticked, which does
    // no harm because Ok takes customer keys alone.
    for (int i = 0; i < node->Children(); ++i) {
        TreeNode* c = node->Child(i);
        c->SetChecked(on);
        CascadeCheck(c);
    }
}

void frmpop_SellInfo_CopyTo::Ok()
{
    if (MsgBox(QStringLiteral("确认把售价同步到选中的客户售价目录中吗？"), vb::vbYesNo, QStringLiteral("请再次确认")) !=
        vb::vbYes)
        return;
    // A fresh recordset is made for each confirmation, so no ids are carried over. With nothing
    // ticked the dialog confirms with an empty one.
    mrecKhIdReturn = Recordset::CreateDisconnected({QStringLiteral("KhId")});
    for (const QString& key : m_keysInOrder) {
        TreeNode* n = tvwKhTree->Nodes().Find(key);
        // Ticked categories are passed over: "12K" adds nothing, while "12C" adds a record with
        // KhId 12.
        if (!n || !n->Checked() || !key.endsWith(u'C', Qt::CaseInsensitive)) continue;
        mrecKhIdReturn->AddNew();
        mrecKhIdReturn->Fields("KhId") = qlonglong(NodeKeyId(key));
        mrecKhIdReturn->Update();
    }
    Confirm();
}

void frmpop_SellInfo_CopyTo::keyPressEvent(QKeyEvent* e)
{
    // QDialog would reject on Escape and could press a button on Enter, so these keys stop here.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    PopupDialog::keyPressEvent(e);
}
