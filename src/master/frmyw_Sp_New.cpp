/*
 * Collects the data of a new goods item, blank or copied from another, and hands it to the caller
 * without inserting it. The base dialog builds the text and price boxes from spNewDef, and
 * buildExtras adds the supplier box, the search buttons and the options. Enter or a search button
 * can prefill the boxes from the barcode library. On saving, ExtraFaults adds its checks,
 * ExtraValues adds the supplier, and AfterSave copies the accepted values into the public members.
 * The search and numbering options are loaded in the constructor and stored again in the
 * destructor.
 */
#include "frmyw_Sp_New.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/combos.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/widgets.h"
#include "popups/frmpop_FindSpk.h"
#include "popups/partnerpickers.h"
#include "popups/popupprotocol.h"
#include "rules/chinese.h"
#include "rules/codes.h"
#include <QCheckBox>
#include <QFrame>
#include "rules/textlimit.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
using masterentry::EntryField;
using masterentry::FieldKind;

// A text field starts with maxLength 0; spNewDef then gives barcode, number and name a real limit.
EntryField spText(const char* control, const char* label, const char* column, int row)
{
    EntryField f{QString::fromLatin1(control), QString::fromUtf8(label), QString::fromLatin1(column)};
    f.maxLength = 0;
    f.row = row;
    return f;
}
// Prices are numeric fields without a database column name, placed beside the text fields in col
// 2.
EntryField spPrice(const char* control, const char* label, int row)
{
    EntryField f{QString::fromLatin1(control), QString::fromUtf8(label), QString(), FieldKind::Number};
    f.row = row;
    f.col = 2;
    return f;
}

masterentry::EntryDef spNewDef()
{
    masterentry::EntryDef d;
    d.table = QStringLiteral("TSp");
    d.idColumn = QStringLiteral("SpId");
    d.caption = QStringLiteral("新增《商品》");
    EntryField tm = spText("txtTm", "条形码(&1)", "SpTm", 0);
    // An emptyLine marks a box that must be filled: barcode, name and unit have one, the other
    // boxes may stay empty.
    tm.emptyLine = QStringLiteral("条形码不能为空；");
    tm.leaveTip = QStringLiteral("数据库中已存在一条相同条码的记录!");
    EntryField num = spText("txtNum", "自编号(&2)", "SpNum", 1);
    EntryField name = spText("txtName", "品名(&6)", "SpName", 2);
    // The barcode is indexed; the number and the name are bounded as in the other goods dialogs.
    for (EntryField* f : {&tm, &num, &name}) f->maxLength = kIndexedTextMaxLength;
    name.emptyLine = QStringLiteral("名称不能为空；");
    name.leaveTip = QStringLiteral("数据库中已存在一条相同品名的记录!");
    EntryField ggxh = spText("txtGgxh", "规格型号(&7)", "SpGgxh", 3);
    EntryField cd = spText("txtCd", "产地(&8)", "SpCd", 4);
    EntryField jldw = spText("txtJldw", "计量单位(&A)", "SpJldw", 5);
    jldw.emptyLine = QStringLiteral("计量单位不能为空；");
    // Row 6 is left out on purpose: buildExtras puts the supplier box there.
    EntryField bz = spText("txtBz", "备注(&J)", "SpBz", 7);
    // The fields are copied into the list here, so a setting made on tm, num or name after this
    // point would have no effect.
    d.fields = {tm, num, name, ggxh, cd, jldw, bz,
                spPrice("txtJhj", "进货价(&B)", 0), spPrice("txtCbj", "成本价(&C)", 1), spPrice("txtLsj", "零售价(&D)", 2),
                spPrice("txtPfj", "批发价1(&E)", 3), spPrice("txtPfj2", "批发价2(&F)", 4), spPrice("txtPfj3", "批发价3(&G)", 5),
                spPrice("txtPfj4", "批发价4(&H)", 6), spPrice("txtPfj5", "批发价5(&I)", 7)};
    // The caller inserts the goods with the category and code it works out.
    d.collectOnly = true;
    d.buttonsAtTop = false;
    d.closeBox = true;
    d.boxWidthPixels = 170;
    d.saveCaption = QStringLiteral("保存(&S)");
    d.exitCaption = QStringLiteral("退出(&U)");
    return d;
}

// loadChoices and saveChoices address these keys by position, so a new key belongs at the end and
// the order must not change. The names are the stored configuration keys; renaming one loses the
// operator's saved choice.
const char* const kChoiceKeys[] = {"frmpop_AddSp_chkFindSpk", "frmpop_AddSp_optJqcz", "frmpop_AddSp_optMhcz",
                                   "frmpop_AddSp_chkBuildNumByPY", "frmpop_AddSp_chkKeepEnChar",
                                   "frmpop_AddSp_chkKeepNumChar"};
} // namespace

frmyw_Sp_New::frmyw_Sp_New(QWidget* parent) : masterentry::EntryDialog(spNewDef(), masterentry::EntryMode::New, parent)
{
    setObjectName(QStringLiteral("frmyw_Sp_New"));
    // Must run before loadChoices and the supplier fill, as both use controls created there.
    buildExtras();
    // A default unit, so the required box is filled from the start; a copy overwrites it in
    // InitExtra.
    Box(QStringLiteral("txtJldw"))->SetText(QStringLiteral("件"));
    loadChoices();
    // Fill the supplier list: "无" (id 0) on top, selected, and the box usable even
    // without suppliers.
    FillCboFromTable(*cboGys, QStringLiteral("TGys"), QStringLiteral("GysId"), QStringLiteral("GysName"),
                     QStringLiteral("Order by GysName"));
    // Inserted after the fill so that it lands above the suppliers that were read. Its item data 0
    // is what marks "no supplier" further on.
    cboGys->insertItem(0, QStringLiteral("无"), 0);
    cboGys->SetListIndex(0);
    cboGys->SetEnabled(true);
}

// Saving here keeps the options however the dialog was left. The check boxes still exist at this
// point, because Qt deletes child widgets later, in the base destructor.
frmyw_Sp_New::~frmyw_Sp_New() { saveChoices(); }

// Creates the controls the entry definition cannot describe, then connects them and brings their
// enabled states in line.
void frmyw_Sp_New::buildExtras()
{
    // Relies on the base constructor having built fraPanel with a QGridLayout; the extras are
    // placed into that same grid.
    auto* panel = findChild<QFrame*>(QStringLiteral("fraPanel"));
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    btnSearchSpkByTm = new QPushButton(QStringLiteral("…"), panel);
    btnSearchSpkByTm->setObjectName(QStringLiteral("btnSearchSpkByTm"));
    btnSearchSpkByTm->setToolTip(QStringLiteral("按条形码查找条码库"));
    btnSearchSpkByName = new QPushButton(QStringLiteral("…"), panel);
    btnSearchSpkByName->setObjectName(QStringLiteral("btnSearchSpkByName"));
    btnSearchSpkByName->setToolTip(QStringLiteral("按品名查找条码库"));
    for (QPushButton* b : {btnSearchSpkByTm, btnSearchSpkByName}) {
        b->setAutoDefault(false);
        b->setFixedWidth(28);
    }
    // The rows must follow spNewDef: 0 is the barcode and 2 the name, so each button sits beside
    // the box it searches with.
    grid->addWidget(btnSearchSpkByTm, 0, 2);
    grid->addWidget(btnSearchSpkByName, 2, 2);
    auto* lblGys = new QLabel(QStringLiteral("主供应商(&9)"), panel);
    lblGys->setObjectName(QStringLiteral("lblGys"));
    cboGys = new ComboBox(panel, QStringLiteral("cboGys"));
    // Makes the label's shortcut, Alt+9, move the focus to the supplier box.
    lblGys->setBuddy(cboGys);
    btnFindGys = new QPushButton(QStringLiteral("…"), panel);
    btnFindGys->setObjectName(QStringLiteral("btnFindGys"));
    btnFindGys->setAutoDefault(false);
    btnFindGys->setFixedWidth(28);
    grid->addWidget(lblGys, 6, 0);
    grid->addWidget(cboGys, 6, 1);
    grid->addWidget(btnFindGys, 6, 2);

    auto* opts = new QFrame(this);
    opts->setObjectName(QStringLiteral("fraOptions"));
    auto* og = new QGridLayout(opts);
    // Takes the member pointer by reference, so creating the box also fills the member.
    auto check = [&](QCheckBox*& c, const char* name, const char* caption, int row, int col) {
        c = new QCheckBox(QString::fromUtf8(caption), opts);
        c->setObjectName(QString::fromLatin1(name));
        og->addWidget(c, row, col);
    };
    check(chkVisible, "chkVisible", "商品在售中。(&V)", 0, 0);
    check(chkTmCantDouble, "chkTmCantDouble", "条形码不能重复。(&N)", 1, 0);
    check(chkNameCantDouble, "chkNameCantDouble", "品名不能重复。(&P)", 2, 0);
    check(chkBuildNumByPY, "chkBuildNumByPY", "自编号由品名拼音首字母构成。(&3)", 0, 1);
    check(chkKeepEnChar, "chkKeepEnChar", "保留品名中的英文字母。(&5)", 1, 1);
    check(chkKeepNumChar, "chkKeepNumChar", "保留品名中的阿拉伯数字。(&4)", 2, 1);
    check(chkFindSpk, "chkFindSpk", "使用条码库，以便快速录入商品资料。(&K)", 3, 0);
    optJqcz = new QRadioButton(QStringLiteral("精确查找(&L)"), opts);
    optJqcz->setObjectName(QStringLiteral("optJqcz"));
    optMhcz = new QRadioButton(QStringLiteral("模糊查找(&M)"), opts);
    optMhcz->setObjectName(QStringLiteral("optMhcz"));
    auto* optRow = new QHBoxLayout;
    optRow->addWidget(optJqcz);
    optRow->addWidget(optMhcz);
    optRow->addStretch();
    og->addLayout(optRow, 3, 1);
    ExtraArea()->addWidget(opts);
    // These three boxes have no stored key, so they start ticked in every new dialog. Exact search
    // is only a preset that loadChoices may replace.
    chkVisible->setChecked(true);
    chkTmCantDouble->setChecked(true);
    chkNameCantDouble->setChecked(true);
    optJqcz->setChecked(true);

    // These connections answer later clicks only; nothing has toggled since, which is why both
    // rules are called once by hand at the end.
    connect(chkBuildNumByPY, &QCheckBox::toggled, this, [this] { applyPyRule(); });
    connect(chkFindSpk, &QCheckBox::toggled, this, [this] { applyFindSpkRule(); });
    // textChanged also fires when the program sets the text, so a name taken from the library
    // rebuilds the number just like a typed one.
    connect(Box(QStringLiteral("txtName")), &QLineEdit::textChanged, this, [this](const QString& name) {
        if (chkBuildNumByPY->isChecked())
            Box(QStringLiteral("txtNum"))->SetText(GetPYCode(name, chkKeepEnChar->isChecked(), chkKeepNumChar->isChecked()));
    });
    connect(btnSearchSpkByName, &QPushButton::clicked, this, [this] { SearchSpkByName(); });
    connect(btnSearchSpkByTm, &QPushButton::clicked, this, [this] { SearchSpkByTm(); });
    connect(btnFindGys, &QPushButton::clicked, this, [this] { btnFindGys_Click(); });
    // Name and barcode boxes report their keys to eventFilter, which turns Enter into a library
    // search.
    Box(QStringLiteral("txtName"))->installEventFilter(this);
    Box(QStringLiteral("txtTm"))->installEventFilter(this);
    applyPyRule();
    applyFindSpkRule();
}

// While the number is derived from the name, its box is locked so that no typed number is
// overwritten at the next change of the name. The two keep options matter only in that mode.
void frmyw_Sp_New::applyPyRule()
{
    const bool py = chkBuildNumByPY->isChecked();
    chkKeepEnChar->setEnabled(py);
    chkKeepNumChar->setEnabled(py);
    Box(QStringLiteral("txtNum"))->SetEnabled(!py);
}

// Without the library, the search mode and both search buttons have no use and are disabled.
void frmyw_Sp_New::applyFindSpkRule()
{
    const bool on = chkFindSpk->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{optJqcz, optMhcz, btnSearchSpkByName, btnSearchSpkByTm}) w->setEnabled(on);
}

void frmyw_Sp_New::loadChoices()
{
    // "1" ticks the box; "0", an empty value or a blank one unticks it, so an unset key means off.
    const auto checkFrom = [](QCheckBox* c, const char* key) {
        const QString v = GetCfgParaValue(QString::fromLatin1(key)).trimmed();
        c->setChecked(!v.isEmpty() && conv::Val(v) != 0);
    };
    // Only ever switches a button on. If neither key says "True", the exact search preset stays;
    // if both do, optMhcz wins, because it is read last and the two buttons exclude each other.
    const auto optionFrom = [](QRadioButton* o, const char* key) {
        const QString v = GetCfgParaValue(QString::fromLatin1(key)).trimmed();
        if (v.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) o->setChecked(true);
    };
    checkFrom(chkFindSpk, kChoiceKeys[0]);
    optionFrom(optJqcz, kChoiceKeys[1]);
    optionFrom(optMhcz, kChoiceKeys[2]);
    checkFrom(chkBuildNumByPY, kChoiceKeys[3]);
    checkFrom(chkKeepEnChar, kChoiceKeys[4]);
    checkFrom(chkKeepNumChar, kChoiceKeys[5]);
    // toggled is emitted only when a state really changes, so the rules are applied once more for
    // certain.
    applyPyRule();
    applyFindSpkRule();
}

void frmyw_Sp_New::saveChoices()
{
    // Check boxes are stored as 1 or 0, radio buttons as True or False. loadChoices expects
    // exactly these forms: a "1" under an option key would not select it.
    const auto num = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto tf = [](QRadioButton* o) { return o->isChecked() ? QStringLiteral("True") : QStringLiteral("False"); };
    SaveCfgParaValue(QString::fromLatin1(kChoiceKeys[0]), num(chkFindSpk));
    SaveCfgParaValue(QString::fromLatin1(kChoiceKeys[1]), tf(optJqcz));
    SaveCfgParaValue(QString::fromLatin1(kChoiceKeys[2]), tf(optMhcz));
    SaveCfgParaValue(QString::fromLatin1(kChoiceKeys[3]), num(chkBuildNumByPY));
    SaveCfgParaValue(QString::fromLatin1(kChoiceKeys[4]), num(chkKeepEnChar));
    SaveCfgParaValue(QString::fromLatin1(kChoiceKeys[5]), num(chkKeepNumChar));
}

// Acts only on a copy: the caller puts the source item's values into the public members first. A
// blank dialog keeps the constructor's defaults.
void frmyw_Sp_New::InitExtra()
{
    if (!blnIsCopy) return;
    Box(QStringLiteral("txtTm"))->SetText(strTm);
    Box(QStringLiteral("txtNum"))->SetText(strNum);
    // Set after the number on purpose of order: with chkBuildNumByPY ticked, this change of name
    // rebuilds txtNum and replaces the copied number. If the number came second, the copied one
    // would stand.
    Box(QStringLiteral("txtName"))->SetText(strName);
    Box(QStringLiteral("txtGgxh"))->SetText(strGgxh);
    Box(QStringLiteral("txtCd"))->SetText(strCd);
    Box(QStringLiteral("txtJldw"))->SetText(strJldw);
    Box(QStringLiteral("txtBz"))->SetText(strBz);
    // Pairs each price box with its member, so a further price needs one entry here and one line
    // in AfterSave.
    const std::pair<const char*, double> prices[] = {{"txtJhj", dblJhj}, {"txtCbj", dblCbj}, {"txtLsj", dblLsj},
                                                     {"txtPfj", dblPfj}, {"txtPfj2", dblPfj2}, {"txtPfj3", dblPfj3},
                                                     {"txtPfj4", dblPfj4}, {"txtPfj5", dblPfj5}};
    for (const auto& [box, v] : prices) NumBox(QString::fromLatin1(box))->SetValue(v);
    // The supplier is found by id and not by name; id 0 leads to the "无" entry.
    cboGys->SetListIndex(GetCboIndexByItemData(*cboGys, int(mlngMainGysId)));
    chkVisible->setChecked(mblnVisible);
}

// Returns one line per fault, and an empty list when there is none. Stage 0 looks only at the
// dialog itself; the later stage asks the database.
QStringList frmyw_Sp_New::ExtraFaults(const masterentry::EntryValues& values, int stage)
{
    QStringList lines;
    if (stage == 0) {
        // "无" has index 0 and passes; only a box without any selected entry is refused.
        if (cboGys->ListIndex() < 0) lines << QStringLiteral("请选择“主供应商”；");
        return lines;
    }
    // Duplicates are looked up only while the matching option is ticked; unticked, an existing
    // barcode or name is accepted.
    if (chkTmCantDouble->isChecked() && ValueIsExistInMainDB(QStringLiteral("TSp"), QStringLiteral("SpTm"), values.Text(QStringLiteral("txtTm"))))
        lines << QStringLiteral("数据库中已存在一条相同条形码的记录；");
    if (chkNameCantDouble->isChecked() &&
        ValueIsExistInMainDB(QStringLiteral("TSp"), QStringLiteral("SpName"), values.Text(QStringLiteral("txtName"))))
        lines << QStringLiteral("数据库中已存在一条相同名称的记录；");
    return lines;
}

// Adds the supplier id under the name cboGys, where AfterSave picks it up again. 0 stands for "无"
// and -1 for no selection.
void frmyw_Sp_New::ExtraValues(masterentry::EntryValues& values) const
{
    values.SetNumber(QStringLiteral("cboGys"), cboGys->ListIndex() < 0 ? -1 : cboGys->ItemData(cboGys->ListIndex()));
}

// Publishes the result for the caller, taken from the values handed in and not from the boxes. The
// members that supplied a copy now hold the new item's data.
void frmyw_Sp_New::AfterSave(const masterentry::EntryValues& v)
{
    masterentry::EntryDialog::AfterSave(v);
    strTm = v.Text(QStringLiteral("txtTm"));
    strNum = v.Text(QStringLiteral("txtNum"));
    strName = v.Text(QStringLiteral("txtName"));
    strGgxh = v.Text(QStringLiteral("txtGgxh"));
    strCd = v.Text(QStringLiteral("txtCd"));
    strJldw = v.Text(QStringLiteral("txtJldw"));
    strBz = v.Text(QStringLiteral("txtBz"));
    dblJhj = v.Number(QStringLiteral("txtJhj"));
    dblCbj = v.Number(QStringLiteral("txtCbj"));
    dblLsj = v.Number(QStringLiteral("txtLsj"));
    dblPfj = v.Number(QStringLiteral("txtPfj"));
    dblPfj2 = v.Number(QStringLiteral("txtPfj2"));
    dblPfj3 = v.Number(QStringLiteral("txtPfj3"));
    dblPfj4 = v.Number(QStringLiteral("txtPfj4"));
    dblPfj5 = v.Number(QStringLiteral("txtPfj5"));
    mlngMainGysId = long(v.Number(QStringLiteral("cboGys")));
    // Read from the check box directly, because ExtraValues does not put it among the values.
    mblnVisible = chkVisible->isChecked();
}

// Looks up the typed name or barcode in the barcode library. No hit leaves the boxes alone, a
// single hit fills them at once, and several hits open the picker.
void frmyw_Sp_New::fillFromSpk(bool byName)
{
    // Needed although the buttons are disabled in this case, because Enter in the two boxes still
    // arrives here.
    if (!chkFindSpk->isChecked()) return;
    TextBox* box = Box(byName ? QStringLiteral("txtName") : QStringLiteral("txtTm"));
    const QString column = byName ? QStringLiteral("SpName") : QStringLiteral("SpTm");
    // The library is SQLite whatever the mode.
    const QString sql = optMhcz->isChecked()
                            ? QStringLiteral("select * from TSp where ") + SqlLike(column, SqlText(LikeContains(box->Text())), DbEngine::SQLite)
                            : QStringLiteral("select * from TSp where ") + column + QStringLiteral(" =") + SqlText(box->Text());
    // Fuzzy search finds the text anywhere in the column, exact search needs the whole value: "茶"
    // finds "绿茶" only in the fuzzy mode.
    RecordsetPtr rs = GetRecordSetFromSpk(sql);
    if (!rs || rs->RecordCount() == 0) return;
    const auto set = [this](const char* control, const QString& v) { Box(QString::fromLatin1(control))->SetText(v); };
    // One match leaves nothing to choose, so the picker is skipped.
    if (rs->RecordCount() == 1) {
        rs->MoveFirst();
        const auto f = [&](const char* c) { return conv::ToText(rs->Fields(QString::fromLatin1(c)).Value()); };
        set("txtName", f("SpName"));
        set("txtGgxh", f("SpGgxh"));
        set("txtJldw", f("SpJldw"));
        set("txtCd", f("SpCd"));
        set("txtBz", f("SpBz"));
        return;
    }
    SpkRecord rec;
    // The picker gets the search mode and the typed text so that it can start from the same
    // search. If nothing is picked, the boxes stay unchanged.
    if (!RunFindSpk(byName ? QStringLiteral("frmpop_FindSpkByName") : QStringLiteral("frmpop_FindSpkByTm"), optJqcz->isChecked(),
                    box->Text(), rec))
        return;
    set("txtTm", rec.SpTm);
    set("txtName", rec.SpName);
    set("txtJldw", rec.SpJldw);
    set("txtGgxh", rec.SpGgxh);
    if (byName) {
        set("txtCd", rec.SpCd);
        set("txtBz", rec.SpBz);
    }
}

void frmyw_Sp_New::SearchSpkByName() { fillFromSpk(true); }
void frmyw_Sp_New::SearchSpkByTm() { fillFromSpk(false); }

// The false selects suppliers; the partner price dialog passes true here for customers.
void frmyw_Sp_New::btnFindGys_Click()
{
    // "无" is no supplier: the picker then searches the box's text.
    PickPartnerIntoCombo(*cboGys, false, {.zeroIsNone = true});
}

// Enter in the name or barcode box searches the library. It is used up even when the library is
// switched off, and every other event goes on to the base class.
bool frmyw_Sp_New::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Box(QStringLiteral("txtName"))) {
                SearchSpkByName();
                return true;
            }
            if (watched == Box(QStringLiteral("txtTm"))) {
                SearchSpkByTm();
                return true;
            }
        }
    }
    return masterentry::EntryDialog::eventFilter(watched, event);
}

// Registers the dialog while the program starts, before any window can ask for it.
static const bool spNewRegistered = TVRN_REGISTER_FORM(frmyw_Sp_New);
