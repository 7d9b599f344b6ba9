/*
 * Lets a clerk edit or read the remark of a bill, and keep named remark templates for each kind of
 * bill in TPara. The caller's form name is turned into a kind code, and that code begins the
 * ParaName of the kind's templates, so forms of one kind share one list. Each dialog takes its
 * input through public fields that must be set before Init copies them into the controls. The
 * editor and the template dialog put their results back in those fields just before Confirm.
 * Template changes are committed to the database first and shown in the grid afterwards, without
 * waiting for the remark itself to be confirmed.
 */
#include "frmpop_BillBz.h"
#include "data/serverloss.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/gridfw.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/popupprotocol.h"
#include "records/dockinds.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These three constants exist for the registration their initialisers perform at program start.
// Nothing reads their values, hence maybe_unused.
[[maybe_unused]] const bool kBillBzEditRegistered = TVRN_REGISTER_FORM(frmpop_BillBz_Edit);
[[maybe_unused]] const bool kBillBzReadRegistered = TVRN_REGISTER_FORM(frmpop_BillBz_Read);
[[maybe_unused]] const bool kBillBzDemoRegistered = TVRN_REGISTER_FORM(frmpop_BillBzDemo);

// The forms beyond a kind's entry and edit forms that edit its remark: the pay-now
// forms of the sale and purchase documents create the settlement and share its
// templates; the zone stock count has its show form.
struct BzExtraForm {
    // Must equal the kind's code exactly, as it is compared with case; the form name beside it is
    // matched without regard to case.
    const char* billKey;
    const char* form;
};
// A row takes effect only when DocKinds() holds a kind with its key, since both lookups start from
// the kind and then scan this table.
constexpr BzExtraForm kBzExtraForms[] = {{"Cgjhjsd", "frmyw_Cgjhd_Js"},
                                         {"Cgthjsd", "frmyw_Cgthd_Js"},
                                         {"Pfthjsd", "frmyw_Pfthd_Js"},
                                         {"Pfxsjsd", "frmyw_Pfxsd_Js"},
                                         {"Fqpdd", "frmyw_Fqpdd_Show"}};

constexpr int kBzDemoNameMax = 50;  // ParaCaption holds 50 characters
const QString kSaveTitle = QStringLiteral("进销存管理系统 提示信息");

// Auto-default is switched off because a QDialog otherwise lets Enter press a push button; in
// these dialogs Enter must not save, close or delete.
QPushButton* bzButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Lines are not wrapped, so the clerk sees the line breaks as they are stored; both scroll bars
// stay visible for long lines. A read-only box still lets its text be selected and copied.
MultiLineTextBox* bzBox(QWidget* parent, const char* name, bool readOnly)
{
    auto* t = new MultiLineTextBox(parent, QString::fromLatin1(name));
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->SetLocked(readOnly);
    return t;
}

QLabel* bzHeading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("lblCaption"));
    return l;
}
} // namespace

// Finds the kind whose entry form, edit form or extra form has this name, ignoring case and outer
// spaces. Both outputs are cleared first, so on false they are empty, and the remark editor relies
// on an empty key to mean "no templates". The first matching kind wins. For example "
// FRMYW_CGJHD_JS " matches the extra row of "Cgjhjsd" and gives that code with the kind's Chinese
// name.
bool BillBzKindOfForm(const QString& strFormName, QString& strBillKey, QString& strBillCnName)
{
    strBillKey.clear();
    strBillCnName.clear();
    const QString name = strFormName.trimmed();
    for (const DocKind& k : DocKinds()) {
        bool found = name.compare(QLatin1String(k.formNew), Qt::CaseInsensitive) == 0 ||
                     name.compare(QLatin1String(k.formEdit), Qt::CaseInsensitive) == 0;
        for (const BzExtraForm& x : kBzExtraForms)
            if (!found && k.Code() == QLatin1String(x.billKey))
                found = name.compare(QLatin1String(x.form), Qt::CaseInsensitive) == 0;
        if (found) {
            strBillKey = k.Code();
            strBillCnName = k.CnName();
            return true;
        }
    }
    return false;
}

// The reverse of BillBzKindOfForm: entry form, edit form, then the extra forms from the table. An
// unknown key gives an empty list.
QStringList BillBzFormsOfKind(const QString& strBillKey)
{
    const DocKind* k = FindDocKind(strBillKey);
    if (!k) return {};
    QStringList forms{QLatin1String(k->formNew), QLatin1String(k->formEdit)};
    for (const BzExtraForm& x : kBzExtraForms)
        if (k->Code() == QLatin1String(x.billKey)) forms << QLatin1String(x.form);
    return forms;
}

// Templates are found by this beginning of ParaName: "Cgjhjsd" gives "Cgjhjsd_BzDemo_", and a
// template named A is stored as "Cgjhjsd_BzDemo_A". Changing the form of the prefix would hide the
// templates already stored, and frmpop_BillBzDemo::Save builds the same text itself, so the two
// must change together.
QString BzDemoPrefix(const QString& strBillKey) { return strBillKey + QStringLiteral("_BzDemo_"); }

// ---------------------------------------------------------------- remark editor

frmpop_BillBz_Edit::frmpop_BillBz_Edit(QWidget* parent) : BillBzEditPopup(parent)
{
    setObjectName(QStringLiteral("frmpop_BillBz_Edit"));
    setWindowTitle(QStringLiteral("备注编辑器"));
    // A title bar without a close box: the dialog is left through its buttons, and keyPressEvent
    // keeps Escape from being another way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblCaption = bzHeading(this, QString());
    txtBz = bzBox(this, "txtBz", false);
    // The label is still empty here; Init gives it its text with the access key (&A), which then
    // moves the focus to the remark through this buddy link.
    lblCaption->setBuddy(txtBz);
    btnOk = bzButton(this, "btnOk", QStringLiteral("确定(&R)"));
    btnCancel = bzButton(this, "btnCancel", QStringLiteral("取消(&C)"));
    auto* lblDemo = new QLabel(QStringLiteral("可供选择的备注范本(&L)"), this);
    lblDemo->setObjectName(QStringLiteral("lblDemo"));
    grdDemo = new VSFlexGrid(this, QStringLiteral("grdDemo"));
    // The zero-width columns carry the template's text, stored name and id along with its row, so
    // that preview, edit and delete work from the grid without another query.
    grdDemo->DefineColumns({{"Fix", "", 300, colclass::kSystem},
                            {"ParaCaption", "范本名称", 1875, colclass::kReadOnly},
                            {"ParaValue", "ParaValue", 0, colclass::kSystem, true},
                            {"ParaName", "ParaName", 0, colclass::kSystem, true},
                            {"ParaId", "ParaId", 0, colclass::kSystem, true},
                            {"RowState", "RowState", 0, colclass::kSystem, true}});
    grdDemo->SetRows(1);
    grdDemo->SetFixedCols(1);
    grdDemo->SetEditable(flex::flexEDNone);
    grdDemo->SetSelectionMode(flex::flexSelectionByRow);
    lblDemo->setBuddy(grdDemo);
    txtDemo = bzBox(this, "txtDemo", true);
    btnUseDemo = bzButton(this, "btnUseDemo", QStringLiteral("选用(&S)"));
    btnAddnewDemo = bzButton(this, "btnAddnewDemo", QStringLiteral("新增(&N)"));
    btnEditDemo = bzButton(this, "btnEditDemo", QStringLiteral("修改(&E)"));
    btnDeleteDemo = bzButton(this, "btnDeleteDemo", QStringLiteral("删除(&D)"));

    auto* head = new QHBoxLayout;
    head->addWidget(lblCaption, 1);
    head->addWidget(btnOk);
    head->addWidget(btnCancel);
    auto* demoButtons = new QHBoxLayout;
    for (QPushButton* b : {btnUseDemo, btnAddnewDemo, btnEditDemo, btnDeleteDemo}) demoButtons->addWidget(b);
    demoButtons->addStretch(1);
    auto* demo = new QHBoxLayout;
    demo->addWidget(grdDemo, 1);
    demo->addWidget(txtDemo, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(head);
    lay->addWidget(txtBz, 3);
    lay->addWidget(lblDemo);
    lay->addLayout(demo, 2);
    lay->addLayout(demoButtons);
    resize(640, 480);

    connect(btnOk, &QPushButton::clicked, this, [this] {
        // The field must be filled before Confirm, as it is what carries the edited text out. The
        // cancel button leaves it as it was, so edits in the box are dropped.
        mstrBz = txtBz->Text();
        Confirm();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        mblnIsCancel = true;
        reject();
    });
    connect(grdDemo, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        // Moving between columns of one row leaves the preview as it is; only another row means
        // another template.
        if (oldRow != newRow) showPreview();
    });
    connect(btnUseDemo, &QPushButton::clicked, this, [this] { UseDemo(); });
    connect(btnAddnewDemo, &QPushButton::clicked, this, [this] { AddnewDemo(); });
    connect(btnEditDemo, &QPushButton::clicked, this, [this] { EditDemo(); });
    connect(btnDeleteDemo, &QPushButton::clicked, this, [this] { DeleteDemo(); });
}

void frmpop_BillBz_Edit::Init()
{
    // Has to come first: LoadBzDemo selects by m_billKey and the caption uses m_billCnName. The
    // return value is not needed, because an unknown form leaves both empty.
    BillBzKindOfForm(mstrTargetFormName, m_billKey, m_billCnName);
    // A form outside the kinds has no templates of its own and may add none.
    btnAddnewDemo->setEnabled(!m_billKey.isEmpty());
    LoadBzDemo();
    txtBz->SetText(mstrBz);
    lblCaption->setText(m_billCnName + QStringLiteral("“") + mstrBillNum + QStringLiteral("”的备注：(&A)"));
}

// Rebuilds the template list from the database. False means the query failed; a form without a
// kind is no failure and gives true with an empty list. Each way out refreshes the preview, so it
// never keeps the text of a row that is gone.
bool frmpop_BillBz_Edit::LoadBzDemo()
{
    // Cutting the grid back to its heading rows empties the list before anything can fail, so a
    // failed read shows no templates instead of old ones.
    grdDemo->SetRows(grdDemo->FixedRows());
    if (m_billKey.isEmpty()) {
        showPreview();
        return true;
    }
    const QString prefix = BzDemoPrefix(m_billKey);
    // ParaId settles the order of rows whose names sort alike, which keeps the list the same from
    // one load to the next.
    RecordsetPtr rs =
        GetRecordSetFromMainDBBound(QStringLiteral("Select * From TPara Where ParaName like ? order by ") + SqlOrderText(QStringLiteral("ParaName")) +
                                        QStringLiteral(", ParaId"),
                                    {prefix + u'%'});
    if (!rs) {
        showPreview();  // the read routine has reported the failure
        return false;
    }
    FillGrdFromRs(rs, *grdDemo, true);
    // "_" is a LIKE wildcard: only names that begin with the prefix itself are templates.
    const int nameCol = grdDemo->ColIndex(QStringLiteral("ParaName"));
    // Runs from the last row up, because removing a row moves those below it up by one; going
    // down, the row after a removed one would be skipped.
    for (int r = grdDemo->Rows() - 1; r >= grdDemo->FixedRows(); --r)
        if (!grdDemo->TextMatrix(r, nameCol).startsWith(prefix, Qt::CaseInsensitive)) grdDemo->RemoveItem(r);
    // Puts the selection on the first template when the current row is a heading or past the end,
    // so that the preview and the buttons have something to work on.
    if (grdDemo->Rows() > grdDemo->FixedRows() && !hasCurrentDemo()) grdDemo->SetRow(grdDemo->FixedRows());
    showPreview();
    return true;
}

// The heading rows and a row number beyond the end both count as no selection. With one heading
// row and three templates, Rows() is 4 and only rows 1 to 3 qualify. The template actions test
// this before they read a cell.
bool frmpop_BillBz_Edit::hasCurrentDemo() const
{
    return grdDemo->Row() >= grdDemo->FixedRows() && grdDemo->Row() < grdDemo->Rows();
}

void frmpop_BillBz_Edit::showPreview()
{
    ShowRowIcons(*grdDemo);
    txtDemo->SetText(hasCurrentDemo() ? grdDemo->TextMatrix(grdDemo->Row(), grdDemo->ColIndex(QStringLiteral("ParaValue")))
                                      : QString());
}

namespace {
void askForDemo() { MsgBox(QStringLiteral("请先选择一则范本。"), vb::vbInformation, QStringLiteral("提示信息")); }
} // namespace

// Replaces the whole remark with the previewed template; what the clerk had typed is not kept or
// joined to it. The bill's remark field changes only when OK is pressed.
void frmpop_BillBz_Edit::UseDemo()
{
    if (!hasCurrentDemo()) {
        askForDemo();
        return;
    }
    txtBz->SetText(txtDemo->Text());
}

// The button is disabled for a form without a kind, and the test here covers other callers: with
// an empty key the template would be stored under a prefix belonging to no kind.
void frmpop_BillBz_Edit::AddnewDemo()
{
    if (m_billKey.isEmpty()) return;
    long id = -1;
    QString name, caption, bz;
    // The first callback hands the dialog its input, the second copies the saved values into the
    // locals. The grid gets its new row only once the popup reports a save, so cancelling adds
    // nothing.
    const bool saved = RunModalPopup<frmpop_BillBzDemo>(
        QStringLiteral("frmpop_BillBzDemo"),
        [this](frmpop_BillBzDemo& d) {
            d.mstrBillNameEn = m_billKey;
            d.mlngParaId = -1;
            d.mblnIsAddnew = true;
        },
        [&](frmpop_BillBzDemo& d) {
            id = d.mlngParaId;
            name = d.mstrName;
            caption = d.mstrCaption;
            bz = d.mstrBz;
        });
    if (!saved) return;
    // The new template goes to the end and is selected there; it takes its place in name order at
    // the next LoadBzDemo.
    grdDemo->AddItem(QString());
    const int r = grdDemo->Rows() - 1;
    grdDemo->SetTextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaId")), QString::number(id));
    grdDemo->SetTextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaName")), name);
    grdDemo->SetTextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaCaption")), caption);
    grdDemo->SetTextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaValue")), bz);
    grdDemo->SetTextMatrix(r, grdDemo->ColIndex(QStringLiteral("RowState")), rowstate::kLoaded);
    grdDemo->SetRow(r);
    showPreview();
}

// Opens the selected template in the template dialog and writes the saved values back into the
// same row. The row keeps its position even when a new name would sort elsewhere, until the list
// is loaded again.
void frmpop_BillBz_Edit::EditDemo()
{
    if (!hasCurrentDemo()) {
        askForDemo();
        return;
    }
    const int r = grdDemo->Row();
    auto cell = [this, r](const char* key) { return grdDemo->TextMatrix(r, grdDemo->ColIndex(QLatin1String(key))); };
    const bool saved = RunModalPopup<frmpop_BillBzDemo>(
        QStringLiteral("frmpop_BillBzDemo"),
        [&](frmpop_BillBzDemo& d) {
            d.mstrBillNameEn = m_billKey;
            d.mstrCaption = cell("ParaCaption");
            d.mlngParaId = long(conv::Val(cell("ParaId")));
            d.mstrBz = cell("ParaValue");
            d.mstrName = cell("ParaName");
            d.mblnIsAddnew = false;
        },
        [&](frmpop_BillBzDemo& d) {
            grdDemo->SetTextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaId")), QString::number(d.mlngParaId));
            grdDemo->SetTextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaName")), d.mstrName);
            grdDemo->SetTextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaCaption")), d.mstrCaption);
            grdDemo->SetTextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaValue")), d.mstrBz);
        });
    if (saved) showPreview();
}

void frmpop_BillBz_Edit::DeleteDemo()
{
    if (!hasCurrentDemo()) {
        askForDemo();
        return;
    }
    const int r = grdDemo->Row();
    const QString caption = grdDemo->TextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaCaption")));
    // The second button, No, is the default, so pressing Enter at once deletes nothing.
    if (MsgBox(QStringLiteral("是否确认删除备注范本“") + caption + QStringLiteral("”？"), vb::vbYesNo + vb::vbDefaultButton2,
               QStringLiteral("请确认")) != vb::vbYes)
        return;
    const long id = long(conv::Val(grdDemo->TextMatrix(r, grdDemo->ColIndex(QStringLiteral("ParaId")))));
    // A refused delete (reported by the execute routine) keeps the template listed, as
    // it is still stored.
    {
        // The inner block ends the transaction before the grid is touched. Each early return
        // leaves it without a successful commit and skips RemoveItem below.
        MainTransaction tx;
        if (!tx.Active()) return;
        if (!ExecSql4MainDBBound(QStringLiteral("delete from TPara where ParaId=?"), {qlonglong(id)}) || !tx.Commit())
            return;
    }
    grdDemo->RemoveItem(r);
    // Deleting the last template can leave the current row past the end. With one heading row and
    // three templates, removing row 3 leaves rows 1 and 2, so a current row still at 3 is moved to
    // 2. When no template is left, nothing is selected and the preview goes blank.
    if (grdDemo->Rows() > grdDemo->FixedRows() && !hasCurrentDemo()) grdDemo->SetRow(grdDemo->Rows() - 1);
    showPreview();
}

void frmpop_BillBz_Edit::keyPressEvent(QKeyEvent* e)
{
    // No close box: Escape and Enter press nothing of their own accord.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    BillBzEditPopup::keyPressEvent(e);
}

// ---------------------------------------------------------------- template editor

frmpop_BillBzDemo::frmpop_BillBzDemo(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmpop_BillBzDemo"));
    setWindowTitle(QStringLiteral("新增/修改《备注范本》"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblCaption = bzHeading(this, QStringLiteral("新增/修改《备注范本》"));
    QFont f = lblCaption->font();
    f.setBold(true);
    lblCaption->setFont(f);
    auto* lblName = new QLabel(QStringLiteral("范本名称(&1)"), this);
    txtName = new TextBox(this, QStringLiteral("txtName"));
    // The limit applies to the name alone, which is saved as ParaCaption; the prefix is added only
    // to the key.
    txtName->SetMaxLength(kBzDemoNameMax);
    lblName->setBuddy(txtName);
    auto* lblBz = new QLabel(QStringLiteral("范本内容(&2)"), this);
    txtBz = bzBox(this, "txtBz", false);
    lblBz->setBuddy(txtBz);
    btnSave = bzButton(this, "btnSave", QStringLiteral("保存(&S)"));
    btnExit = bzButton(this, "btnExit", QStringLiteral("退出(&U)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblCaption);
    lay->addWidget(lblName);
    lay->addWidget(txtName);
    lay->addWidget(lblBz);
    lay->addWidget(txtBz, 1);
    lay->addLayout(buttons);
    resize(420, 320);
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnExit, &QPushButton::clicked, this, [this] {
        mblnIsCancel = true;
        reject();
    });
}

// Sets the dialog up for one of its two uses. A new template starts with empty boxes whatever
// mstrCaption and mstrBz hold; an existing one shows them. The title and the heading are then set
// alike.
void frmpop_BillBzDemo::Init()
{
    QString caption;
    if (mblnIsAddnew) {
        txtName->SetText(QString());
        txtBz->SetText(QString());
        caption = QStringLiteral("新增《备注范本》");
    } else {
        txtName->SetText(mstrCaption);
        txtBz->SetText(mstrBz);
        caption = QStringLiteral("修改《备注范本》");
    }
    setWindowTitle(caption);
    lblCaption->setText(caption);
}

// Checks the name, writes the template in one transaction and confirms the dialog. On a refused
// name or a failed write it returns with the dialog open and the typed text in place, so the clerk
// can correct it and save again.
void frmpop_BillBzDemo::Save()
{
    MainDbOperation operation;  // the name's check and the write: a lost server told once
    QString msg = QStringLiteral("由于以下原因，保存中止，请修正后重试：");
    bool fault = false;
    const QString name = txtName->Text().trimmed();
    // The trimmed name makes the key, so " A " and "A" are the same template. The middle part must
    // stay the same as in BzDemoPrefix, or LoadBzDemo would not find what is saved here.
    const QString key = mstrBillNameEn + QStringLiteral("_BzDemo_") + name;
    // Tells the name check which record is being changed, so that a template can be saved again
    // under its own name; -1 stands for a new one, which has no record yet.
    const long ownId = mblnIsAddnew ? -1 : mlngParaId;
    // A name of spaces only is empty after trimming and is refused here, without asking the
    // database about a key that is nothing but the prefix.
    if (name.isEmpty()) {
        msg += QStringLiteral("\n    范本名称不能为空；");
        fault = true;
    } else if (MainParaIsExist(key, ownId)) {
        msg += QStringLiteral("\n    已经存在一则相同名称的范本!");
        fault = true;
    }
    if (fault) {
        MsgBox(msg, vb::vbOKOnly, kSaveTitle);
        return;
    }
    const QString text = txtBz->Text();
    long id = mlngParaId;
    {
        // One transaction: a refused insert or update (reported by the writer) rolls
        // back and the editor stays open, so nothing is shown as saved that is not.
        MainTransaction tx;
        if (!tx.Active()) return;
        bool ok;
        if (mblnIsAddnew) {
            id = AddnewMainPara(key, name, text);
            // An insert counts as done only when it gives a positive id, which then becomes the
            // template's mlngParaId.
            ok = id > 0;
        } else {
            ok = UpdateMainParaById(key, name, text, mlngParaId);
        }
        if (!ok || !tx.Commit()) return;
    }
    // The fields change only after the commit, since the remark editor copies them into its grid.
    // mstrName receives the full key and mstrCaption the bare name, matching the ParaName and
    // ParaCaption columns.
    mlngParaId = id;
    mstrCaption = name;
    mstrName = key;
    mstrBz = text.trimmed();
    Confirm();
}

void frmpop_BillBzDemo::keyPressEvent(QKeyEvent* e)
{
    // As in the remark editor, these keys are swallowed before QDialog could close the dialog or
    // press a button, so a half-written template is not lost by a stray Escape.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    PopupDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- reader

frmpop_BillBz_Read::frmpop_BillBz_Read(QWidget* parent) : BillBzReadPopup(parent)
{
    setObjectName(QStringLiteral("frmpop_BillBz_Read"));
    setWindowTitle(QStringLiteral("备注阅读器"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Locked, so the remark can be scrolled and copied but not changed; the close button confirms
    // without writing anything back to mstrBz.
    txtBz = bzBox(this, "txtBz", true);
    btnOk = bzButton(this, "btnOk", QStringLiteral("关闭(&R)"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(txtBz, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnOk);
    lay->addLayout(row);
    resize(480, 320);
    connect(btnOk, &QPushButton::clicked, this, [this] { Confirm(); });
}

// The text is read from the field once, here, so mstrBz must be set before Init runs.
void frmpop_BillBz_Read::Init() { txtBz->SetText(mstrBz); }
