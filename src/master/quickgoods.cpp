#include "quickgoods.h"
#include "engine/categorylist.h"
#include "engine/codedtree.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/combos.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/widgets.h"
#include "popups/frmpop_FindSpk.h"
#include "popups/partnerpickers.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include "records/master_writers.h"
#include "rules/chinese.h"
#include "rules/codes.h"
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

using namespace masterentry;

namespace {

const QString kSpNameTaken = QStringLiteral("数据库中已存在一条相同品名的记录!");
const QString kSpTmTaken = QStringLiteral("数据库中已存在一条相同条码的记录!");
const QString kSpRoot = QStringLiteral("商品分类");
const QColor kSpLockedBack(217, 208, 200);
const QColor kSpOpenBack(255, 255, 255);

// One box of the goods dialogs: its word, its access key in each dialog (none: not in
// that dialog) and where it stands.  The column is "Sp" + the name without "txt".
struct QuickGoodsField {
    const char* control;
    const char* word;
    char addKey;
    char editKey;
    int maxLength;
    bool number;
    int addRow, addCol, editRow, editCol;
    registryfaults::Where where = {};  // given by its builder
};
// A box with the line it is written on, which the dialogs' checks name.
constexpr QuickGoodsField GoodsFieldRow(QuickGoodsField r, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(r, where);
}
// The add dialog keeps its columns 0 and 1 for the category tree.
const QuickGoodsField kGoodsFields[] = {
    GoodsFieldRow({"txtTm", "条形码", '3', '1', 16, false, 0, 1, 0, 0}),
    GoodsFieldRow({"txtNum", "自编号", '4', '2', 50, false, 0, 2, 0, 1}),
    GoodsFieldRow({"txtName", "品名", '8', '3', 50, false, 1, 1, 1, 0}),
    GoodsFieldRow({"txtGgxh", "规格型号", '9', '4', 50, false, 1, 2, 1, 1}),
    GoodsFieldRow({"txtCd", "产地", 'A', '6', 50, false, 2, 1, 2, 1}),
    GoodsFieldRow({"txtJldw", "计量单位", 'C', '5', 50, false, 3, 1, 2, 0}),
    GoodsFieldRow({"txtJhj", "进货价", 'D', 0, 0, true, 3, 2, 0, 0}),
    GoodsFieldRow({"txtCbj", "成本价", 'E', 0, 0, true, 4, 1, 0, 0}),
    GoodsFieldRow({"txtLsj", "零售价", 'F', 0, 0, true, 4, 2, 0, 0}),
    GoodsFieldRow({"txtPfj", "批发价1", 'G', 0, 0, true, 5, 1, 0, 0}),
    GoodsFieldRow({"txtPfj2", "批发价2", 'H', 0, 0, true, 5, 2, 0, 0}),
    GoodsFieldRow({"txtPfj3", "批发价3", 'I', 0, 0, true, 6, 1, 0, 0}),
    GoodsFieldRow({"txtPfj4", "批发价4", 'J', 0, 0, true, 6, 2, 0, 0}),
    GoodsFieldRow({"txtPfj5", "批发价5", 'K', 0, 0, true, 7, 1, 0, 0}),
    GoodsFieldRow({"txtBz", "备注", 'L', '8', 100, false, 8, 1, 4, 0}),
};
[[maybe_unused]] const bool kGoodsFieldLines = registryfaults::AddCheck(registryfaults::Cause::Masters, [] {
    return registryfaults::RowLineFaults(QStringLiteral("the goods dialogs' boxes (kGoodsFields, src/master/quickgoods.cpp)"), QStringLiteral("GoodsFieldRow"), kGoodsFields, [](const QuickGoodsField& r) { return QString::fromLatin1(r.control); });
});
// Where the main supplier stands (row, field column) and its access key.
struct GysPlace {
    int row, col;
    char key;
};
const GysPlace kAddGys{2, 2, 'B'};
const GysPlace kEditGys{3, 0, '7'};

// The option controls: name, caption, access key in each dialog, whether it is an
// option button, whether the configuration store remembers it, in the add dialog and
// in the edit dialog.
struct QuickGoodsOption {
    const char* control;
    const char* caption;
    char addKey;
    char editKey;
    bool option;
    bool remembered;
};
const QuickGoodsOption kGoodsOptions[] = {
    {"chkBuildNumByPY", "自编号由品名拼音首字母构成。", '5', 0, false, true},
    {"chkKeepNumChar", "保留品名中的阿拉伯数字。", '6', 0, false, true},
    {"chkKeepEnChar", "保留品名中的英文字母。", '7', 0, false, true},
    {"chkFindSpk", "使用条码库，以便快速录入商品资料。", 'M', '9', false, true},
    {"optJqcz", "精确查找", 'N', 'A', true, true},
    {"optMhcz", "模糊查找", 'P', 'B', true, true},
    {"chkTmCantDouble", "条形码不能重复。", 'Q', 'C', false, false},
    {"chkNameCantDouble", "品名不能重复。", 'R', 'D', false, false},
    {"chkVisible", "商品在售中。", 'V', 'V', false, false},
};

QString withKey(const char* word, char key)
{
    return QString::fromUtf8(word) + QStringLiteral("(&") + QChar(QLatin1Char(key)) + u')';
}

QString quickGoodsText(const EntryValues& v, const char* control) { return v.Text(QString::fromLatin1(control)); }
double quickGoodsNumber(const EntryValues& v, const char* control) { return v.Number(QString::fromLatin1(control)); }

// The row written by a save: the new goods (id 0) with the code confirmed under the
// table's lock, or the descriptive columns of goods `id`.  A raise rolls it all back.
long quickGoodsWrite(const EntryValues& v, long id)
{
    auto t = [&](const char* c) { return quickGoodsText(v, c); };
    auto n = [&](const char* c) { return quickGoodsNumber(v, c); };
    const long gysId = long(n("cboGys"));
    const bool visible = n("chkVisible") != 0;
    if (id == 0) {
        const long lbId = long(n("tvwSyb"));
        // Confirmed under the table's lock against the category as stored (one deleted
        // elsewhere meanwhile refuses).
        const QString code = codedtree::NewCodeAtEndOfLb(codedtree::SpTree(), lbId, t("proposedCode"));
        return TSp_Addnew(code, t("txtTm"), t("txtNum"), t("txtName"), t("txtGgxh"), t("txtCd"), t("txtJldw"), lbId,
                          n("txtPfj"), n("txtPfj2"), n("txtPfj3"), n("txtPfj4"), n("txtPfj5"), n("txtJhj"), n("txtLsj"),
                          n("txtCbj"), t("txtBz"), gysId, visible);
    }
    if (!TSp_Update(id, t("txtTm"), t("txtNum"), t("txtName"), t("txtGgxh"), t("txtCd"), t("txtBz"), t("txtJldw"), gysId,
                    visible))
        throw VbError(errnum::kAlreadyReported, QStringLiteral("保存失败。"));
    return id;
}

EntryDef quickGoodsDef(EntryMode mode)
{
    const bool edit = mode == EntryMode::Edit;
    EntryDef d;
    d.table = QStringLiteral("TSp");
    d.idColumn = QStringLiteral("SpId");
    d.caption = edit ? QStringLiteral("修改《商品》") : QStringLiteral("补充《商品》");
    d.buttonsAtTop = false;
    d.boxWidthPixels = 150;
    d.saveCaption = QStringLiteral("保存(&S)");
    d.exitCaption = QStringLiteral("退出(&U)");
    // The edit dialog is sizable, has a close box and opens where the system puts it.
    d.closeBox = edit;
    d.centred = !edit;
    if (edit) d.missingRowText = QStringLiteral("该商品已经不存在。");
    for (const QuickGoodsField& f : kGoodsFields) {
        const char key = edit ? f.editKey : f.addKey;
        if (!key) continue;
        EntryField e;
        e.control = QString::fromLatin1(f.control);
        e.label = withKey(f.word, key);
        e.column = QStringLiteral("Sp") + e.control.mid(3);
        e.where = f.where;
        e.kind = f.number ? FieldKind::Number : FieldKind::Text;
        e.maxLength = f.maxLength;
        e.row = edit ? f.editRow : f.addRow;
        e.col = edit ? f.editCol : f.addCol;
        if (e.control == QStringLiteral("txtBz")) e.colSpan = 2;
        if (e.control == QStringLiteral("txtTm")) {
            e.emptyLine = QStringLiteral("条形码不能为空；");
            e.leaveTip = kSpTmTaken;
        } else if (e.control == QStringLiteral("txtName")) {
            e.emptyLine = QStringLiteral("名称不能为空；");
            e.leaveTip = kSpNameTaken;
        } else if (e.control == QStringLiteral("txtJldw")) {
            e.emptyLine = QStringLiteral("计量单位不能为空；");
        }
        d.fields.push_back(e);
    }
    // Tab order follows the access keys.
    if (edit) {
        d.tabOrder = QStringList{"txtTm", "txtNum", "txtName", "txtGgxh", "txtJldw", "txtCd", "cboGys", "btnFindGys",
                                 "txtBz", "chkFindSpk", "optJqcz", "optMhcz", "chkTmCantDouble", "chkNameCantDouble",
                                 "chkVisible", "btnSave", "btnExit"};
    } else {
        d.tabOrder = QStringList{"tvwSyb", "chkAutoFindSplb", "txtTm", "btnSearchSpkByTm", "txtNum", "chkBuildNumByPY",
                                 "chkKeepNumChar", "chkKeepEnChar", "txtName", "btnSearchSpkByName", "txtGgxh", "txtCd",
                                 "cboGys", "btnFindGys", "txtJldw", "txtJhj", "txtCbj", "txtLsj", "txtPfj", "txtPfj2",
                                 "txtPfj3", "txtPfj4", "txtPfj5", "txtBz", "chkFindSpk", "optJqcz", "optMhcz",
                                 "chkTmCantDouble", "chkNameCantDouble", "chkVisible", "btnSave", "btnExit"};
    }
    d.write = [](const EntryValues& v, long id) { return quickGoodsWrite(v, id); };
    return d;
}

QPushButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap pic, const QString& tip)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(pic));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

} // namespace

masterentry::EntryDef QuickGoodsDef(masterentry::EntryMode mode) { return quickGoodsDef(mode); }

// ---------------------------------------------------------------- without a window

RecordsetPtr FindSpkRows(const QString& strColumn, const QString& strText, bool blnFuzzy)
{
    // The library is SQLite whatever the mode.
    const QString text = strText.trimmed();
    const QString where = blnFuzzy ? SqlLike(strColumn, SqlText(LikeContains(text)), DbEngine::SQLite)
                                   : strColumn + QStringLiteral(" =") + SqlText(text);
    return GetRecordSetFromSpk(QStringLiteral("select * from TSp where ") + where);
}

std::vector<std::pair<QString, long>> LoadSplbKeywords()
{
    std::vector<std::pair<QString, long>> list;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral(
        "select DISTINCT SplbKeyName,SplbKeySplbId from TSplbKey where SplbKeyName<>'' order by SplbKeyName"));
    if (!rs) return list;  // reported; the name then finds no category
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        while (!rs->EOF_()) {
            list.emplace_back(conv::ToText(rs->Fields(QStringLiteral("SplbKeyName")).Value()),
                              long(conv::ToDouble(rs->Fields(QStringLiteral("SplbKeySplbId")).Value())));
            rs->MoveNext();
        }
    }
    // The two engines sort Chinese text by different collations; the first keyword
    // must be the same one on both.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return list;
}

long SplbIdByKeyword(const std::vector<std::pair<QString, long>>& keywords, const QString& strName,
                     const std::function<bool(long)>& hasCategory)
{
    for (const auto& [word, lbId] : keywords) {
        if (!strName.contains(word, Qt::CaseSensitive)) continue;
        // A keyword left over from a removed category gives way to the next one.
        if (hasCategory && !hasCategory(lbId)) continue;
        return lbId;
    }
    return 0;
}

std::optional<bool> CfgOptionValue(const QString& strParaName)
{
    const QString v = GetCfgParaValue(strParaName);
    if (v == QStringLiteral("True")) return true;
    if (v == QStringLiteral("False")) return false;
    return std::nullopt;
}

// ---------------------------------------------------------------- the dialogs

QuickGoodsDialog::QuickGoodsDialog(EntryMode mode, const QString& formName, QWidget* parent)
    : EntryDialog(quickGoodsDef(mode), mode, parent), m_formName(formName)
{
    setObjectName(formName);
    buildShared();
    if (mode == EntryMode::New) buildAdd();
    else buildEdit();
    QList<QWidget*> chain;
    for (const QString& name : Def().tabOrder)
        if (auto* w = findChild<QWidget*>(name)) chain << w;
    for (int i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
    applyEnabling();
}

QCheckBox* QuickGoodsDialog::Check(const QString& name) const { return findChild<QCheckBox*>(name); }
QRadioButton* QuickGoodsDialog::Option(const QString& name) const { return findChild<QRadioButton*>(name); }

void QuickGoodsDialog::placeBeside(const QString& control, QWidget* w)
{
    QWidget* box = findChild<QWidget*>(control);
    auto* grid = box ? qobject_cast<QGridLayout*>(box->parentWidget()->layout()) : nullptr;
    if (!grid) return;
    int row = 0, col = 0, rowSpan = 1, colSpan = 1;
    grid->getItemPosition(grid->indexOf(box), &row, &col, &rowSpan, &colSpan);
    grid->removeWidget(box);
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    h->addWidget(box, 1);
    w->setParent(box->parentWidget());
    h->addWidget(w);
    grid->addLayout(h, row, col, rowSpan, colSpan);
}

void QuickGoodsDialog::buildShared()
{
    const bool edit = Mode() == EntryMode::Edit;
    auto* panel = findChild<QFrame*>(QStringLiteral("fraPanel"));
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());

    // The main supplier: every supplier, "无" (id 0) on top and chosen.
    const GysPlace& at = edit ? kEditGys : kAddGys;
    auto* lbl = new QLabel(withKey("主供应商", at.key), panel);
    lbl->setObjectName(QStringLiteral("lblGys"));
    lbl->setFont(Box(QStringLiteral("txtTm"))->font());
    m_cboGys = new ComboBox(panel, QStringLiteral("cboGys"));
    m_cboGys->setFont(lbl->font());
    FillCboFromTable(*m_cboGys, QStringLiteral("TGys"), QStringLiteral("GysId"), QStringLiteral("GysName"),
                     QStringLiteral("Order by GysName"));
    m_cboGys->insertItem(0, QStringLiteral("无"));
    m_cboGys->SetItemData(0, 0);
    m_cboGys->SetListIndex(0);
    m_cboGys->SetEnabled(true);
    lbl->setBuddy(m_cboGys);
    auto* gysRow = new QHBoxLayout;
    gysRow->setSpacing(2);
    gysRow->addWidget(m_cboGys, 1);
    QPushButton* btnGys = pictureButton(panel, QStringLiteral("btnFindGys"), QStyle::SP_FileDialogContentsView,
                                        QStringLiteral("选择供应商"));
    gysRow->addWidget(btnGys);
    grid->addWidget(lbl, at.row, at.col * 2);
    grid->addLayout(gysRow, at.row, at.col * 2 + 1);
    connect(btnGys, &QPushButton::clicked, this, [this] { FindGys(); });

    // The library look-ups beside the name and the barcode; Enter in either box too.
    QPushButton* byTm = pictureButton(this, QStringLiteral("btnSearchSpkByTm"), QStyle::SP_FileDialogContentsView,
                                      QStringLiteral("按条形码查找条码库"));
    QPushButton* byName = pictureButton(this, QStringLiteral("btnSearchSpkByName"), QStyle::SP_FileDialogContentsView,
                                        QStringLiteral("按品名查找条码库"));
    placeBeside(QStringLiteral("txtTm"), byTm);
    placeBeside(QStringLiteral("txtName"), byName);
    connect(byTm, &QPushButton::clicked, this, [this] { SearchSpkByTm(); });
    connect(byName, &QPushButton::clicked, this, [this] { SearchSpkByName(); });
    connect(Box(QStringLiteral("txtTm")), &QLineEdit::returnPressed, this, [this] { SearchSpkByTm(); });
    connect(Box(QStringLiteral("txtName")), &QLineEdit::returnPressed, this, [this] { SearchSpkByName(); });

    // The options, three to a row.
    auto* options = new QGridLayout;
    int i = 0;
    for (const QuickGoodsOption& o : kGoodsOptions) {
        const char key = edit ? o.editKey : o.addKey;
        if (!key) continue;
        QAbstractButton* b = nullptr;
        if (o.option) b = new QRadioButton(withKey(o.caption, key), this);
        else b = new QCheckBox(withKey(o.caption, key), this);
        b->setObjectName(QString::fromLatin1(o.control));
        options->addWidget(b, i / 3, i % 3);
        ++i;
    }
    ExtraArea()->addLayout(options);
    // The design state: exact look-up; the duplicate tests and on sale ticked.
    Option(QStringLiteral("optJqcz"))->setChecked(true);
    Check(QStringLiteral("chkTmCantDouble"))->setChecked(true);
    Check(QStringLiteral("chkNameCantDouble"))->setChecked(true);
    Check(QStringLiteral("chkVisible"))->setChecked(true);
    connect(Check(QStringLiteral("chkFindSpk")), &QCheckBox::toggled, this, [this] { applyEnabling(); });
}

void QuickGoodsDialog::readKeys(const QStringList& checks, const QStringList& options)
{
    for (const QString& c : checks) Check(c)->setChecked(conv::Val(GetCfgParaValue(key(c))) != 0);
    // Applied one after the other as stored, so a "False" may leave neither chosen;
    // a key that says neither keeps the button as designed.
    for (const QString& o : options) {
        const std::optional<bool> v = CfgOptionValue(key(o));
        if (!v) continue;
        QRadioButton* b = Option(o);
        b->setAutoExclusive(!*v ? false : true);
        b->setChecked(*v);
        b->setAutoExclusive(true);
    }
}

void QuickGoodsDialog::buildAdd()
{
    // Opening order: the look-up keys, the tree, the keywords, the number keys.
    auto* panel = findChild<QFrame*>(QStringLiteral("fraPanel"));
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    auto* chkAuto = new QCheckBox(QStringLiteral("分析“品名”，自动归类。(&2)"), panel);
    chkAuto->setObjectName(QStringLiteral("chkAutoFindSplb"));
    readKeys({QStringLiteral("chkAutoFindSplb"), QStringLiteral("chkFindSpk")},
             {QStringLiteral("optJqcz"), QStringLiteral("optMhcz")});

    auto* lbl = new QLabel(QStringLiteral("类别(&1)"), panel);
    lbl->setObjectName(QStringLiteral("lblSyb"));
    lbl->setFont(Box(QStringLiteral("txtTm"))->font());
    m_tvw = new TreeView(panel, QStringLiteral("tvwSyb"));
    m_tvw->setMinimumWidth(190);
    m_tvw->SetImageList(MakeLbTreeImages(m_tvw));
    lbl->setBuddy(m_tvw);
    grid->addWidget(lbl, 0, 0, 1, 2);
    grid->addWidget(m_tvw, 1, 0, 8, 2);
    grid->addWidget(chkAuto, 9, 0, 1, 2);
    LoadLbTree(*m_tvw, QStringLiteral("Sp"), kSpRoot);
    m_tvw->SetSelectedItem(nullptr);
    m_keywords = LoadSplbKeywords();

    readKeys({QStringLiteral("chkBuildNumByPY"), QStringLiteral("chkKeepEnChar"), QStringLiteral("chkKeepNumChar")}, {});
    connect(Check(QStringLiteral("chkBuildNumByPY")), &QCheckBox::toggled, this, [this] { applyEnabling(); });
    Box(QStringLiteral("txtJldw"))->SetText(QStringLiteral("件"));
    connect(Box(QStringLiteral("txtName")), &QLineEdit::textChanged, this, [this] { nameChanged(); });
}

void QuickGoodsDialog::buildEdit()
{
    setSizeGripEnabled(true);
    readKeys({QStringLiteral("chkFindSpk")}, {QStringLiteral("optJqcz"), QStringLiteral("optMhcz")});
}

void QuickGoodsDialog::applyEnabling()
{
    const bool spk = Check(QStringLiteral("chkFindSpk"))->isChecked();
    for (const char* n : {"optJqcz", "optMhcz", "btnSearchSpkByName", "btnSearchSpkByTm"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setEnabled(spk);
    if (QCheckBox* py = Check(QStringLiteral("chkBuildNumByPY"))) {
        const bool on = py->isChecked();
        Check(QStringLiteral("chkKeepEnChar"))->setEnabled(on);
        Check(QStringLiteral("chkKeepNumChar"))->setEnabled(on);
        Box(QStringLiteral("txtNum"))->setEnabled(!on);
    }
}

void QuickGoodsDialog::SelectSplbByKeyword()
{
    if (!m_tvw) return;
    const long lbId = SplbIdByKeyword(m_keywords, Box(QStringLiteral("txtName"))->Text(), [this](long id) {
        return m_tvw->Nodes().Exists(QString::number(id) + u'K');
    });
    TreeNode* node = m_tvw->Nodes().Find(QString::number(lbId) + u'K');
    if (!node) return;
    m_tvw->SetSelectedItem(node);
    node->SetExpanded(true);
    node->EnsureVisible();
}

void QuickGoodsDialog::nameChanged()
{
    if (Check(QStringLiteral("chkAutoFindSplb"))->isChecked()) SelectSplbByKeyword();
    if (Check(QStringLiteral("chkBuildNumByPY"))->isChecked())
        Box(QStringLiteral("txtNum"))->SetText(GetPYCode(Box(QStringLiteral("txtName"))->Text(),
                                                         Check(QStringLiteral("chkKeepEnChar"))->isChecked(),
                                                         Check(QStringLiteral("chkKeepNumChar"))->isChecked()));
}

void QuickGoodsDialog::SearchSpkByName() { searchSpk(true); }
void QuickGoodsDialog::SearchSpkByTm() { searchSpk(false); }

void QuickGoodsDialog::searchSpk(bool byName)
{
    if (!Check(QStringLiteral("chkFindSpk"))->isChecked()) return;
    TextBox* own = Box(byName ? QStringLiteral("txtName") : QStringLiteral("txtTm"));
    const bool exact = Option(QStringLiteral("optJqcz"))->isChecked();
    const bool fuzzy = Option(QStringLiteral("optMhcz"))->isChecked();
    RecordsetPtr rs = FindSpkRows(byName ? QStringLiteral("SpName") : QStringLiteral("SpTm"), own->Text(), fuzzy);
    if (!rs || rs->RecordCount() == 0) return;  // a failed query was reported; no row changes nothing
    auto set = [this](const char* control, const QString& v) { Box(QString::fromLatin1(control))->SetText(v); };
    if (rs->RecordCount() == 1) {
        rs->MoveFirst();
        auto f = [&](const char* c) { return conv::ToText(rs->Fields(QString::fromLatin1(c)).Value()); };
        // The name last but one: its change re-runs the category and the number, and
        // the unit box (locked or not) takes the library's unit.
        const QString name = f("SpName"), ggxh = f("SpGgxh"), jldw = f("SpJldw"), cd = f("SpCd"), bz = f("SpBz");
        set("txtName", name);
        set("txtGgxh", ggxh);
        set("txtJldw", jldw);
        set("txtCd", cd);
        set("txtBz", bz);
        return;
    }
    SpkRecord rec;
    if (!RunFindSpk(byName ? QStringLiteral("frmpop_FindSpkByName") : QStringLiteral("frmpop_FindSpkByTm"), exact,
                    own->Text(), rec))
        return;
    set("txtTm", rec.SpTm);
    set("txtName", rec.SpName);
    set("txtJldw", rec.SpJldw);
    set("txtGgxh", rec.SpGgxh);
    if (byName) {  // the barcode search leaves origin and remark as typed
        set("txtCd", rec.SpCd);
        set("txtBz", rec.SpBz);
    }
}

void QuickGoodsDialog::FindGys()
{
    // "无" is no supplier: the picker then searches the box's text.
    PickPartnerIntoCombo(*m_cboGys, false, {.zeroIsNone = true});
}

void QuickGoodsDialog::InitExtra() {}

void QuickGoodsDialog::ExtraValues(EntryValues& values) const
{
    const int index = m_cboGys->ListIndex();
    values.SetNumber(QStringLiteral("cboGysIndex"), index);
    values.SetNumber(QStringLiteral("cboGys"), index >= 0 ? m_cboGys->ItemData(index) : 0);
    values.SetNumber(QStringLiteral("chkVisible"), Check(QStringLiteral("chkVisible"))->isChecked() ? 1 : 0);
    values.SetNumber(QStringLiteral("chkTmCantDouble"), Check(QStringLiteral("chkTmCantDouble"))->isChecked() ? 1 : 0);
    values.SetNumber(QStringLiteral("chkNameCantDouble"), Check(QStringLiteral("chkNameCantDouble"))->isChecked() ? 1 : 0);
    if (!m_tvw) return;
    TreeNode* node = m_tvw->SelectedItem();
    values.SetText(QStringLiteral("tvwSybKey"), node ? node->Key() : QString());
    values.SetNumber(QStringLiteral("tvwSyb"), node ? double(NodeKeyId(node->Key())) : 0);
    values.SetText(QStringLiteral("tvwSyb"), node ? node->Tag() : QString());
    if (node && node->Key() != QStringLiteral("0K")) {
        try {
            values.SetText(QStringLiteral("proposedCode"),
                           GetNewCodeInLb(QStringLiteral("TSp"), NodeKeyId(node->Key()), node->Tag()));
        } catch (...) {
            // The save works it out again inside its transaction.
        }
    }
}

void QuickGoodsDialog::SaveFailed()
{
    if (!m_tvw) return;
    TreeNode* node = m_tvw->SelectedItem();
    const long lbId = node ? NodeKeyId(node->Key()) : 0;
    if (lbId != 0 && categorylist::LbGone(codedtree::SpTree(), lbId))
        categorylist::ReloadTreeKeepingNode(*m_tvw, [this] { LoadLbTree(*m_tvw, QStringLiteral("Sp"), kSpRoot); });
}

QStringList QuickGoodsDialog::ExtraFaults(const EntryValues& values, int stage)
{
    QStringList lines;
    if (stage == 0) {
        if (m_tvw && values.Text(QStringLiteral("tvwSybKey")).isEmpty()) lines << QStringLiteral("请指定商品分类；");
        if (values.Number(QStringLiteral("cboGysIndex")) < 0) lines << QStringLiteral("请选择“主供应商”；");
        return lines;
    }
    if (m_tvw) {
        if (values.Text(QStringLiteral("tvwSybKey")) == QStringLiteral("0K")) {
            lines << QStringLiteral("根节点“商品分类”不是有效的商品类别，请重新指定商品分类；");
        } else if (GetNextNumInLb(QStringLiteral("TSp"), long(values.Number(QStringLiteral("tvwSyb")))) > 999) {
            // Three digits of running number: a full category is refused rather than
            // given a code that breaks the rule.
            lines << QStringLiteral("同一个分类下不允许存在999个以上的商品；");
        }
    }
    const long editId = Mode() == EntryMode::Edit ? mlngId : 0;
    if (values.Number(QStringLiteral("chkTmCantDouble")) != 0 &&
        EntryValueIsTaken(Def(), Mode(), QStringLiteral("SpTm"), values.Text(QStringLiteral("txtTm")), editId))
        lines << QStringLiteral("数据库中已存在一条相同条形码的记录；");
    if (values.Number(QStringLiteral("chkNameCantDouble")) != 0 &&
        EntryValueIsTaken(Def(), Mode(), QStringLiteral("SpName"), values.Text(QStringLiteral("txtName")), editId))
        lines << QStringLiteral("数据库中已存在一条相同名称的记录；");
    return lines;
}

void QuickGoodsDialog::done(int r)
{
    // The options are remembered when the dialog ends, however it ends.
    for (const QuickGoodsOption& o : kGoodsOptions) {
        if (!o.remembered) continue;
        const QString name = QString::fromLatin1(o.control);
        if (o.option) {
            if (QRadioButton* b = Option(name))
                SaveCfgParaValue(key(name), b->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        } else if (QCheckBox* c = Check(name)) {
            SaveCfgParaValue(key(name), c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    if (QCheckBox* c = Check(QStringLiteral("chkAutoFindSplb")))
        SaveCfgParaValue(key(c->objectName()), c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    EntryDialog::done(r);
}

frmpop_AddSp::frmpop_AddSp(QWidget* parent) : QuickGoodsDialog(EntryMode::New, QStringLiteral("frmpop_AddSp"), parent) {}

frmpop_EditSp::frmpop_EditSp(QWidget* parent)
    : QuickGoodsDialog(EntryMode::Edit, QStringLiteral("frmpop_EditSp"), parent)
{
}

void frmpop_EditSp::Init()
{
    mlngId = mlngSpId;
    QuickGoodsDialog::Init();
}

void frmpop_EditSp::InitExtra()
{
    TextBox* jldw = Box(QStringLiteral("txtJldw"));
    jldw->SetLocked(!mblnSpJldwCanEdit);
    jldw->SetBackColor(mblnSpJldwCanEdit ? kSpOpenBack : kSpLockedBack);
    if (!RowFound()) return;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select SpMainGysId,SpVisible from TSp where SpId=") +
                                             QString::number(mlngSpId));
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    GysBox()->SetListIndex(
        GetCboIndexByItemData(*GysBox(), int(conv::ToDouble(rs->Fields(QStringLiteral("SpMainGysId")).Value()))));
    mblnVisible = conv::ToBool(rs->Fields(QStringLiteral("SpVisible")).Value());
    Check(QStringLiteral("chkVisible"))->setChecked(mblnVisible);
}

void frmpop_EditSp::AfterSave(const EntryValues& v)
{
    QuickGoodsDialog::AfterSave(v);
    mstrSpTm = v.Text(QStringLiteral("txtTm"));
    mstrSpNum = v.Text(QStringLiteral("txtNum"));
    mstrSpName = v.Text(QStringLiteral("txtName"));
    mstrSpGgxh = v.Text(QStringLiteral("txtGgxh"));
    mstrSpJldw = v.Text(QStringLiteral("txtJldw"));
    mstrCd = v.Text(QStringLiteral("txtCd"));
    mstrBz = v.Text(QStringLiteral("txtBz"));
    mlngMainGysId = long(v.Number(QStringLiteral("cboGys")));
    mblnVisible = v.Number(QStringLiteral("chkVisible")) != 0;
}

namespace {
[[maybe_unused]] const bool kQuickGoodsFormsRegistered = [] {
    TVRN_REGISTER_FORM(frmpop_AddSp);
    TVRN_REGISTER_FORM(frmpop_EditSp);
    return true;
}();
} // namespace
