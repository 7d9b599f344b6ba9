/*
 * Builds the three pop-ups that collect a warehouse limit, a partner's price or a picture for a
 * goods item. Each constructor lays out the widgets, Init loads what the database has to offer,
 * and the OK or save handler gathers its faults into one message. Only an input without faults is
 * copied into the public members, which happens before Confirm. The limit and price dialogs merely
 * hand their figures back, while the picture dialog writes its row and image itself in one
 * transaction.
 */
#include "frmyw_Sp_Details_Dlg.h"
#include "data/dal.h"
#include "grids/combos.h"
#include "grids/controlhelpers.h"
#include "grids/scannedfigure.h"
#include "platform/commondialog.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "popups/partnerpickers.h"
#include "popups/popupprotocol.h"
#include "records/master_writers.h"
#include "records/writer.h"
#include "rules/pictures.h"
#include "engine/masterentry.h"
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Head of the fault message; each handler appends its faults as further lines starting with
// "\r\n", so several faults appear in one box.
const QString kDlgFaultHead = QStringLiteral("由于以下原因，保存中止，请修正后重试：");
const QString kDlgFaultTitle = QStringLiteral("进销存管理系统 提示信息");

QPushButton* dlg_button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt makes buttons in a dialog auto-default, so Enter in a text box could press one; Enter is
    // needed here for scans and for the partner search.
    b->setAutoDefault(false);
    return b;
}
TextBox* dlg_textBox(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* t = new TextBox(parent, QString::fromLatin1(name));
    // 0 means no limit is set here, and the box keeps its own.
    if (maxLength > 0) t->SetMaxLength(maxLength);
    return t;
}
// Entering the box selects its whole text.
void dlg_selectAllOnEntry(TextBox* t)
{
    // A filter object instead of a subclass, so that it works on a plain TextBox. The box is its
    // parent and deletes it.
    struct Filter : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // The cast holds because the filter is installed on this one TextBox and on nothing
            // else.
            if (e->type() == QEvent::FocusIn) SelectAllText(*static_cast<TextBox*>(o));
            // The event is only watched: false lets the box do its normal focus handling as well.
            return false;
        }
    };
    t->installEventFilter(new Filter(t));
}
QHBoxLayout* dlg_buttonRow(QPushButton* a, QPushButton* b)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(a);
    row->addWidget(b);
    return row;
}
// "where <id> not in (<list>) Order by <name>", or only the order without a list.
// The list is made of ids the caller read, and is checked to be numbers only.
QString dlg_notInClause(const QString& idColumn, const QString& nameColumn, const QString& list)
{
    // Without usable ids this is the whole clause. With idColumn CkId, nameColumn CkName and the
    // list "3, 7,x" the result is "where CkId not in (3,7) Order by CkName".
    const QString order = QStringLiteral("Order by ") + nameColumn;
    QStringList ids;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        // A part that is no number is dropped without a message. The others are written anew from
        // their numeric value, so the caller's text itself never enters the SQL.
        if (IsNumberText(t)) ids << conv::NumText(conv::Val(t));
    }
    // "not in ()" is no valid SQL, so an empty list must leave out the whole where part.
    if (ids.isEmpty()) return order;
    return QStringLiteral("where ") + idColumn + QStringLiteral(" not in (") + ids.join(u',') + QStringLiteral(") ") + order;
}
} // namespace

bool IsNumberText(const QString& strText)
{
    // Read as a typed figure: full-width digits are figures; "NaN", "inf" are none.
    double v = 0;
    // Only the verdict is used; callers convert the text again when they need the figure.
    return conv::ReadTypedFigure(strText, v);
}

// ---------------------------------------------------------------- stock limit

frmyw_Sp_KcLimit::frmyw_Sp_KcLimit(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmyw_Sp_KcLimit"));
    setWindowTitle(QStringLiteral("库存警戒设置"));
    cboCk = new ComboBox(this, QStringLiteral("cboCk"));
    txtMax = dlg_textBox(this, "txtMax");
    txtMin = dlg_textBox(this, "txtMin");
    btnOk = dlg_button(this, "btnOk", "确定(&S)");
    btnCancel = dlg_button(this, "btnCancel", "取消(&U)");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("仓库(&G)"), cboCk);
    form->addRow(QStringLiteral("上限(&1)"), txtMax);
    form->addRow(QStringLiteral("下限(&2)"), txtMin);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(dlg_buttonRow(btnOk, btnCancel));
    // The empty text is no number, so both boxes start at 0. An untouched box then passes the
    // number check, and 0 against 0 passes the comparison of the limits.
    txtMax->SetText(QStringLiteral("0"));
    txtMin->SetText(QStringLiteral("0"));
    dlg_selectAllOnEntry(txtMax);
    dlg_selectAllOnEntry(txtMin);
    // A scan is no limit: refused on its Enter, the limit kept.
    RefuseScansIn(*txtMax, QStringLiteral("上限"));
    RefuseScansIn(*txtMin, QStringLiteral("下限"));
    connect(btnOk, &QPushButton::clicked, this, &frmyw_Sp_KcLimit::btnOk_Click);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Set before reject(), so the flag already stands when the dialog ends.
        blnIsCancel = true;
        reject();
    });
    resize(320, 150);
}

// Reads strNotInIdList, so the caller must set it before Init runs; a later change does not reach
// the list.
void frmyw_Sp_KcLimit::Init()
{
    FillCboFromTable(*cboCk, QStringLiteral("TCk"), QStringLiteral("CkId"), QStringLiteral("CkName"),
                     dlg_notInClause(QStringLiteral("CkId"), QStringLiteral("CkName"), strNotInIdList));
    // No warehouse is preselected: btnOk_Click refuses a negative index, which makes the operator
    // choose one.
    cboCk->SetListIndex(-1);
}

// Checks all inputs before it speaks, so one message names every fault. The outputs change only
// after the last check has passed.
void frmyw_Sp_KcLimit::btnOk_Click()
{
    // Must come first: the checks below read the boxes' text, which has to be settled by then.
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    QString msg = kDlgFaultHead;
    bool fault = false;
    const auto add = [&](const char* line) {
        msg += QStringLiteral("\r\n") + QString::fromUtf8(line);
        fault = true;
    };
    if (!IsNumberText(txtMin->Text())) add("    下限必须为数值型；");
    if (!IsNumberText(txtMax->Text())) add("    上限必须为数值型；");
    if (cboCk->ListIndex() < 0) add("    请选择一个仓库；");
    // Computed even when a text was refused above; that does no harm, as the figures reach the
    // members only after the fault test.
    const double mx = conv::Val(conv::TypedFigureText(txtMax->Text()));
    const double mn = conv::Val(conv::TypedFigureText(txtMin->Text()));
    // Equal limits are accepted: minimum 5 with maximum 5 passes, minimum 10 with maximum 5 is a
    // fault.
    if (mn > mx) add("        库存下限不能大于库存上限");
    // Returning without Confirm keeps the dialog open with the operator's entries, and the output
    // members keep their earlier values.
    if (fault) {
        MsgBox(msg, vb::vbOKOnly, kDlgFaultTitle);
        return;
    }
    // ListIndex is at least 0 here, because a missing choice was counted as a fault.
    lngCkId = cboCk->ItemData(cboCk->ListIndex());
    strCkName = cboCk->Text();
    dblMax = mx;
    dblMin = mn;
    Confirm();
}

// ---------------------------------------------------------------- agreed price

const PartnerInfoKind kSellInfoKind{"frmyw_Sp_SellInfo", "销路信息", "Kh", "客户", "售价(&2)", "售价", true};
// The stem is more than a label: "Gys" gives the controls cboGys and btnFindGys, the table TGys
// and the columns GysId and GysName. A new kind row therefore needs a stem that matches the
// schema.
const PartnerInfoKind kBuyInfoKind{"frmyw_Sp_BuyInfo", "供货信息", "Gys", "供应商", "供货价(&2)", "供货价", false};

// The kind row is kept by reference, so it must outlive the dialog; the two rows above are
// constants that last for the whole run.
frmyw_Sp_PartnerInfo::frmyw_Sp_PartnerInfo(const PartnerInfoKind& kind, QWidget* parent) : PopupDialog(parent), m_kind(kind)
{
    const QString stem = QString::fromLatin1(kind.stem);
    setObjectName(QString::fromLatin1(kind.formName));
    setWindowTitle(QString::fromUtf8(kind.caption));
    cboPartner = new ComboBox(this, QStringLiteral("cbo") + stem);
    // Editable so that a search text can be typed. NoInsert keeps Qt from adding that text to the
    // list on Enter, where it would be an entry without a partner id.
    cboPartner->setEditable(true);
    cboPartner->setInsertPolicy(QComboBox::NoInsert);
    btnFind = dlg_button(this, "", "…");
    // dlg_button takes a fixed name, so the button is created without one and named here from the
    // stem.
    btnFind->setObjectName(QStringLiteral("btnFind") + stem);
    btnFind->setFixedWidth(32);
    btnFind->setToolTip(QStringLiteral("查找") + QString::fromUtf8(kind.who));
    txtDfhh = dlg_textBox(this, "txtDfhh");
    txtDj = dlg_textBox(this, "txtDj");
    txtBz = dlg_textBox(this, "txtBz");
    btnOk = dlg_button(this, "btnOk", "确定(&S)");
    btnCancel = dlg_button(this, "btnCancel", "取消(&U)");
    auto* who = new QHBoxLayout;
    who->addWidget(cboPartner, 1);
    who->addWidget(btnFind);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(kind.who) + QStringLiteral("(&Z)"), who);
    form->addRow(QStringLiteral("对方货号(&1)"), txtDfhh);
    form->addRow(QString::fromUtf8(kind.priceLabel), txtDj);
    form->addRow(QStringLiteral("备注(&3)"), txtBz);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(dlg_buttonRow(btnOk, btnCancel));
    txtDj->SetText(QStringLiteral("0"));
    dlg_selectAllOnEntry(txtDj);
    RefuseScansIn(*txtDj, QString::fromUtf8(kind.priceWord));  // a scan is no price
    dlg_selectAllOnEntry(txtBz);
    if (kind.dfhhSelectsAll) dlg_selectAllOnEntry(txtDfhh);
    // Lets eventFilter see Enter in the partner box before the combo box handles it.
    cboPartner->installEventFilter(this);
    connect(btnFind, &QPushButton::clicked, this, &frmyw_Sp_PartnerInfo::btnFind_Click);
    connect(btnOk, &QPushButton::clicked, this, &frmyw_Sp_PartnerInfo::btnOk_Click);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        blnIsCancel = true;
        reject();
    });
    resize(380, 190);
}

// Table and column names come from the stem: "Kh" reads TKh, with KhId as the item data and KhName
// as the text.
void frmyw_Sp_PartnerInfo::Init()
{
    const QString stem = QString::fromLatin1(m_kind.stem);
    FillCboFromTable(*cboPartner, QStringLiteral("T") + stem, stem + QStringLiteral("Id"), stem + QStringLiteral("Name"),
                     dlg_notInClause(stem + QStringLiteral("Id"), stem + QStringLiteral("Name"), strNotInIdList));
    cboPartner->SetListIndex(-1);
    // The edit field is blanked too, so the box opens with neither a choice nor a leftover text.
    cboPartner->setEditText(QString());
}

// Enter in the partner box starts the search as long as no listed partner is selected. The key is
// then used up; in all other cases the base class gets the event.
bool frmyw_Sp_PartnerInfo::eventFilter(QObject* o, QEvent* e)
{
    if (o == cboPartner && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cboPartner->ListIndex() < 0) {
            btnFind_Click();
            return true;
        }
    }
    return PopupDialog::eventFilter(o, e);
}

// The second argument tells the customer side from the supplier side. Wrapping "Kh" in a
// QByteArray compares the characters; two plain const char* would compare addresses.
void frmyw_Sp_PartnerInfo::btnFind_Click()
{
    // A typed text that names no listed partner is the picker's search text.
    PickPartnerIntoCombo(*cboPartner, m_kind.stem == QByteArray("Kh"), {.clearUnlisted = true});
}

// Works like the limit dialog's OK: collect the faults, show them together, and fill the outputs
// only when there are none.
void frmyw_Sp_PartnerInfo::btnOk_Click()
{
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    QString msg = kDlgFaultHead;
    bool fault = false;
    // In an editable box the index can still point to an entry after the text was changed. If "AB"
    // is picked and "ABC" typed over it, the texts differ and the choice does not count, so the
    // old id is not taken for the new text.
    const bool chosen = cboPartner->ListIndex() >= 0 && cboPartner->currentText() == cboPartner->List(cboPartner->ListIndex());
    if (!IsNumberText(txtDj->Text())) {
        msg += QStringLiteral("\r\n    ") + QString::fromUtf8(m_kind.priceWord) + QStringLiteral("必须为数值型；");
        fault = true;
    }
    if (!chosen) {
        msg += QStringLiteral("\r\n    请选择一个") + QString::fromUtf8(m_kind.who) + QStringLiteral("；");
        fault = true;
    }
    if (fault) {
        MsgBox(msg, vb::vbOKOnly, kDlgFaultTitle);
        return;
    }
    // The id and name belong together here, since the text was just compared with the selected
    // entry.
    lngPartnerId = cboPartner->ItemData(cboPartner->ListIndex());
    strPartnerName = cboPartner->currentText();
    strDfhh = txtDfhh->Text();
    // Converted the same way as the limits above, through TypedFigureText first, because the
    // number check also accepts full-width digits.
    dblDj = conv::Val(conv::TypedFigureText(txtDj->Text()));
    strBz = txtBz->Text();
    Confirm();
}

// ---------------------------------------------------------------- new picture

frmyw_Sp_Pic_New::frmyw_Sp_Pic_New(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmyw_Sp_Pic_New"));
    setWindowTitle(QStringLiteral("新增《商品图片》"));
    txtSp = new QPlainTextEdit(this);
    txtSp->setObjectName(QStringLiteral("txtSp"));
    // Shows which goods item the picture belongs to; Init fills it, and btnSave_Click never reads
    // it back.
    txtSp->setReadOnly(true);
    txtSp->setFixedHeight(130);
    txtNum = dlg_textBox(this, "txtNum", 50);
    txtName = dlg_textBox(this, "txtName", 50);
    txtBz = dlg_textBox(this, "txtBz", 100);
    btnLoadPic = dlg_button(this, "btnLoadPic", "浏览&V");
    btnClearPic = dlg_button(this, "btnClearPic", "清除&C");
    picPicture = new QLabel(this);
    picPicture->setObjectName(QStringLiteral("picPicture"));
    picPicture->setFixedSize(204, 204);
    picPicture->setFrameShape(QFrame::StyledPanel);
    picPicture->setAlignment(Qt::AlignCenter);
    // A child of the preview label that covers it fully. It must be hidden when a picture is set
    // and shown again when it is cleared, or the two overlap.
    lblNoPic = new QLabel(QStringLiteral("没有图片"), picPicture);
    lblNoPic->setObjectName(QStringLiteral("lblNoPic"));
    lblNoPic->setGeometry(0, 0, 204, 204);
    lblNoPic->setAlignment(Qt::AlignCenter);
    btnSave = dlg_button(this, "btnSave", "保存&S");
    btnExit = dlg_button(this, "btnExit", "退出&U");

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("图片属于商品："), this));
    left->addWidget(txtSp);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("图片编号(&B)"), txtNum);
    form->addRow(QStringLiteral("图片名称(&N)"), txtName);
    form->addRow(QStringLiteral("备注(&1)"), txtBz);
    auto* pic = new QHBoxLayout;
    pic->addWidget(btnLoadPic);
    pic->addWidget(btnClearPic);
    pic->addStretch();
    form->addRow(QStringLiteral("*图片:"), pic);
    left->addLayout(form);
    auto* note = new QLabel(QStringLiteral("说明：\n一个商品允许有若干张图片，\n比如正面图、侧面图等。\n请为每张图片指定一个编号和\n"
                                           "名称，以便更好地标识图片。\n建议图片为JPG格式，长宽不\n大于500*500像素，以便提升软件\n性能。"),
                            this);
    note->setObjectName(QStringLiteral("lblNote"));
    left->addWidget(note);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("预览："), this));
    right->addWidget(picPicture);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(dlg_buttonRow(btnSave, btnExit));
    connect(btnLoadPic, &QPushButton::clicked, this, &frmyw_Sp_Pic_New::btnLoadPic_Click);
    connect(btnClearPic, &QPushButton::clicked, this, &frmyw_Sp_Pic_New::btnClearPic_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmyw_Sp_Pic_New::btnSave_Click);
    connect(btnExit, &QPushButton::clicked, this, [this] {
        blnIsCancel = true;
        reject();
    });
    resize(520, 440);
}

// Needs mlngSpId set beforehand. If the goods row cannot be read, the description stays blank and
// the dialog still opens.
void frmyw_Sp_Pic_New::Init()
{
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select * from TSp where SpId=?"), {qlonglong(mlngSpId)});
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    // Turns each field into text for display through conv::ToText, so the fields are all joined
    // the same way.
    const auto f = [&](const char* k) { return conv::ToText(rs->Fields(QString::fromLatin1(k)).Value()); };
    txtSp->setPlainText(QStringLiteral("类别码：") + f("SpCode") + QStringLiteral("\n条型码：") + f("SpTm") + QStringLiteral("\n自编号：") +
                        f("SpNum") + QStringLiteral("\n名称：") + f("SpName") + QStringLiteral("\n规格型号：") + f("SpGgxh") +
                        QStringLiteral("\n计量单位：") + f("SpJldw"));
}

// Cancelling the file dialog changes nothing: an earlier picture and its preview stay chosen.
void frmyw_Sp_Pic_New::btnLoadPic_Click()
{
    CommonDialog dlg(this);
    dlg.Filter = QStringLiteral("JPG文件|*.JPG");
    if (!dlg.ShowOpen(this) || dlg.FileName.isEmpty()) return;
    ChoosePicFile(dlg.FileName);
}

// Checks a file and makes it the current choice. The path, the preview and the "没有图片" label change
// together at the end, so any refusal on the way leaves the earlier choice whole.
void frmyw_Sp_Pic_New::ChoosePicFile(const QString& strPath)
{
    QImageReader reader(strPath);
    // The size is asked of the reader before the image is decoded, so an oversized picture is
    // refused before its pixels are loaded.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid()) return;  // no picture: the earlier choice stays
    // The image's own pixels, whatever resolution it claims.
    const char* which = size.width() > 500 ? "宽度" : size.height() > 500 ? "高度" : nullptr;
    // Exactly 500 is allowed. 501 x 300 is refused for its width, 500 x 501 for its height, and
    // 600 x 700 names only the width, as that is tested first.
    if (which) {
        MsgBox(QStringLiteral("图片“") + strPath + QStringLiteral("”的") + QString::fromUtf8(which) +
                   QStringLiteral("超过500像素，会不利于软件性能，请缩小图片后重试。"),
               vb::vbOKOnly + vb::vbCritical, QStringLiteral("提示信息"));
        return;
    }
    const QPixmap pix = QPixmap::fromImage(reader.read());
    // A file can report a good size and still fail to decode, so the decoded result is tested too.
    if (pix.isNull()) return;
    // Only the path is remembered; btnSave_Click passes it on when saving. The scaled pixmap below
    // is just for the preview.
    mstrPicFileName = strPath;
    picPicture->setPixmap(pix.scaled(picPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblNoPic->hide();
}

// Undoes everything ChoosePicFile sets: preview, label and path. With the path empty,
// btnSave_Click reports that there is no picture.
void frmyw_Sp_Pic_New::btnClearPic_Click()
{
    picPicture->setPixmap(QPixmap());
    lblNoPic->show();
    mstrPicFileName.clear();
}

// Number, name and note may be left empty; only the picture file is required.
void frmyw_Sp_Pic_New::btnSave_Click()
{
    QString msg = kDlgFaultHead;
    bool fault = false;
    const QString path = mstrPicFileName.trimmed();
    if (path.isEmpty()) {
        msg += QStringLiteral("\r\n    没有图片；");
        fault = true;
    } else if (!QFileInfo::exists(path)) {
        // The file was readable when chosen but may have been moved or deleted since, so its
        // presence is checked again just before the write.
        msg += QStringLiteral("\r\n    图片文件“") + path + QStringLiteral("”不存在!");
        fault = true;
    }
    if (fault) {
        MsgBox(msg, vb::vbOKOnly, kDlgFaultTitle);
        return;
    }
    const QString num = txtNum->Text().trimmed(), name = txtName->Text().trimmed(), bz = txtBz->Text().trimmed();
    // Declared outside the try block because it is published only after the commit.
    double id = 0;
    try {
        // The row and its image are one change: a picture row without its image is
        // never left behind.
        MainTransaction t;
        RequireStep(t.Active(), QStringLiteral("frmyw_Sp_Pic_New"));
        // The row comes first, since the image is stored under the id this call returns.
        id = TSpPic_Addnew(mlngSpId, num, name, bz, mlngPicIndex);
        RequireStep(SaveSpPicImage(id, path), QStringLiteral("SaveSpPicImage"));
        // A failed commit counts as a failed step as well: control goes to the catch and no output
        // is set.
        RequireStep(t.Commit(), QStringLiteral("frmyw_Sp_Pic_New"));
    } catch (...) {
        // The error is reported and the dialog stays open with its entries, so the operator can
        // try again.
        masterentry::ReportEntryFailure(QStringLiteral("frmyw_Sp_Pic_New"), QStringLiteral("btnSave_Click"));
        return;
    }
    // Set only after the commit, so mdblId never names a row that was not stored.
    mdblId = id;
    mstrNum = num;
    mstrName = name;
    mstrBz = bz;
    Confirm();
}

// Runs during static initialisation, so the form is registered before any window is opened. The
// flag itself is not read in this code.
static const bool spKcLimitRegistered = TVRN_REGISTER_FORM(frmyw_Sp_KcLimit);
static const bool spPicNewRegistered = TVRN_REGISTER_FORM(frmyw_Sp_Pic_New);
// One class serves two form names, so each name gets its own factory that supplies the matching
// kind row.
static const bool spSellInfoRegistered = formregistry::Register(
    QStringLiteral("frmyw_Sp_SellInfo"), [] { return static_cast<QWidget*>(new frmyw_Sp_PartnerInfo(kSellInfoKind)); }, TVRN_HERE);
static const bool spBuyInfoRegistered = formregistry::Register(
    QStringLiteral("frmyw_Sp_BuyInfo"), [] { return static_cast<QWidget*>(new frmyw_Sp_PartnerInfo(kBuyInfoKind)); }, TVRN_HERE);
