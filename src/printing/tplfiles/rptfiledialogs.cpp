/*
 * Implements the dialogs for naming a template, for copying the whole template store out or in,
 * and for choosing where page pictures go. Callers set the dialog's public fields, show it and
 * read the results once it has been confirmed. The name dialog touches no file, the picture dialog
 * creates its folder, and the two store dialogs do the copying themselves. A chosen folder travels
 * as text that ends in "/", since names are appended to it directly. Confirm() comes last, after
 * all checks have passed; a failed check mostly leaves the dialog open for another try.
 */
#include "printing/tplfiles/rptfiledialogs.h"
#include "data/globals.h"
#include "platform/commondialog.h"
#include "platform/datetexts.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "printing/rptfiles.h"
#include "forms/modal.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDlgTip = QStringLiteral("提示信息");
const QString kDlgFaultTitle = QStringLiteral("进销存管理系统 提示信息");
const QString kDlgNoWrite = QStringLiteral("    保存路径所指的文件夹不能写入数据；");

QLabel* dlgTitleLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("lblTitle"));
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* dlgButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without auto default a button does not become the default by getting the focus, so Enter
    // goes to the button set with setDefault, which the name dialog does for btnOk.
    b->setAutoDefault(false);
    return b;
}

// The box is read-only, so what the operator chooses comes from the folder dialog and is either
// empty or ends in "/". The window's own background colour shows that nothing can be typed here.
QPlainTextEdit* dlgPathBox(QWidget* parent, const char* name)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setFixedHeight(46);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, parent->palette().color(QPalette::Window));
    t->setPalette(p);
    return t;
}

QProgressBar* dlgProgressBar(QWidget* parent, const char* name)
{
    auto* b = new QProgressBar(parent);
    b->setObjectName(QString::fromLatin1(name));
    // The range 0 to 1 at value 0 shows an empty bar; a range of 0 to 0 would make Qt show the
    // moving busy bar.
    b->setRange(0, 1);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

// A folder that does not exist has no canonical path and falls back to its cleaned absolute path.
// The closing "/" makes a prefix comparison respect whole folder names: "/app/Rpt/" is no prefix
// of "/app/Rpt2/", while "/app/Rpt" would be one.
QString dlgCanonical(const QString& folder)
{
    const QFileInfo fi(folder);
    const QString c = fi.canonicalFilePath();
    QString out = c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
    if (!out.endsWith(u'/')) out += u'/';
    return out;
}

// The && chain registers from left to right and would stop at the first registration that gives
// false, leaving the later forms unregistered.
const bool kRptFileDialogsRegistered = TVRN_REGISTER_FORM(frmxt_RptFile_Rename) && TVRN_REGISTER_FORM(frmxt_RptFile_SaveAs) &&
                         TVRN_REGISTER_FORM(frmpop_ExportRpt) && TVRN_REGISTER_FORM(frmpop_ImportRpt) &&
                         TVRN_REGISTER_FORM(frmpop_Bill_ExportAsPic);

} // namespace

// The folder name is appended directly, so pstrAppPath must end in "/".
QString RptStoreRoot() { return pstrAppPath + QStringLiteral("Rpt/"); }

bool TouchesRptStore(const QString& folder)
{
    const QString store = dlgCanonical(RptStoreRoot()), f = dlgCanonical(folder);
    // Tested both ways, because a folder that holds the store is as bad a source as one inside it.
    // With the store at "/app/Rpt/", both "/app/Rpt/a/" and "/app/" touch it and "/app/Rpt2/" does
    // not.
    return f.startsWith(store) || store.startsWith(f);
}

QString BrowseSaveFolder(QWidget* owner, const QString& title)
{
    QString folder = BrowseForFolderDialog(owner, title);
    // An empty answer stays empty; with a "/" added it would name the root folder.
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

// Returns the fault lines joined by line breaks, or an empty text when the folder can be made.
// Both missing entries are reported at once, and the disk is looked at when both are given. Path
// and name are joined without a separator: "/home/x/" and "May" are checked as "/home/x/May", and
// anything that already exists there is refused, so an export does not mix with older files.
QString SaveFolderFaults(const QString& strPath, const QString& strFolderName, const QString& strEmptyNameLine)
{
    QStringList faults;
    const QString path = strPath.trimmed(), name = strFolderName.trimmed();
    if (path.isEmpty()) faults << QStringLiteral("    请指定“保存路径”；");
    if (name.isEmpty()) faults << strEmptyNameLine;
    if (faults.isEmpty()) {
        const QFileInfo fi(path);
        // Where the drive letter and kind were asked: a folder of this system that we
        // may write into.
        if (!QDir::isAbsolutePath(path) || !fi.isDir() || !fi.isWritable()) faults << kDlgNoWrite;
        else if (QFileInfo::exists(strPath + name))
            faults << QStringLiteral("    文件夹“") + strPath + name + QStringLiteral("”已经存在；");
    }
    return faults.join(u'\n');
}

// ---- rename and save as ----

RptFileNameDialog::RptFileNameDialog(bool saveAs, QWidget* parent) : PopupDialog(parent), m_saveAs(saveAs)
{
    (void)kRptFileDialogsRegistered;
    setObjectName(saveAs ? QStringLiteral("frmxt_RptFile_SaveAs") : QStringLiteral("frmxt_RptFile_Rename"));
    setWindowTitle(saveAs ? QStringLiteral("报表另存为...") : QStringLiteral("报表重命名..."));
    MakeFixedDialog(this);
    // Without the close button in the title bar the operator leaves through OK or Cancel, and
    // Cancel sets mblnIsCancel.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    txtRptNameOld = new QLineEdit(this);
    txtRptNameOld->setObjectName(QStringLiteral("txtRptNameOld"));
    txtRptNameOld->setReadOnly(true);
    txtRptNameNew = new QLineEdit(this);
    txtRptNameNew->setObjectName(QStringLiteral("txtRptNameNew"));
    txtRptNameNew->setMinimumWidth(260);
    lblExtNameOld = new QLabel(this);
    lblExtNameOld->setObjectName(QStringLiteral("lblExtNameOld"));
    lblExtNameNew = new QLabel(this);
    lblExtNameNew->setObjectName(QStringLiteral("lblExtNameNew"));
    auto* newLabel = new QLabel(saveAs ? QStringLiteral("另存为(&S)：") : QStringLiteral("重命名为(&R)："), this);
    // The buddy makes the label's access key, Alt+S or Alt+R, move to the box for the new name.
    newLabel->setBuddy(txtRptNameNew);
    btnOk = dlgButton(this, "btnOk", QStringLiteral("确定(&O)"));
    btnOk->setDefault(true);
    btnCancel = dlgButton(this, "btnCancel", QStringLiteral("取消(&U)"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("把报表格式文件："), this), 0, 0, 1, 2);
    g->addWidget(txtRptNameOld, 1, 0);
    g->addWidget(lblExtNameOld, 1, 1);
    g->addWidget(newLabel, 2, 0, 1, 2);
    g->addWidget(txtRptNameNew, 3, 0);
    g->addWidget(lblExtNameNew, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    g->addLayout(buttons, 4, 0, 1, 2);
    connect(btnOk, &QPushButton::clicked, this, &RptFileNameDialog::btnOk_Click);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        mblnIsCancel = true;
        reject();
    });
}

// Fills the boxes from fields the caller sets, so these must be set before it runs. The new name
// starts as the old one, ready to be edited, and nameTaken later takes the extension with its dot
// from the label written here.
void RptFileNameDialog::Init()
{
    lblExtNameOld->setText(u'.' + mstrExtName);
    lblExtNameNew->setText(u'.' + mstrExtName);
    txtRptNameOld->setText(mstrRptNameOld);
    txtRptNameNew->setText(mstrRptNameOld);
    // The dialog starts as cancelled, so a way out that sets nothing still counts as a cancel.
    mblnIsCancel = true;
}

// Compares whole file names without regard to letter case, hidden files included: the new name "B"
// for an "xml" template is taken when "b.XML" exists. The template's own file, matched exactly,
// does not count.
bool RptFileNameDialog::nameTaken(const QString& strName) const
{
    const QString wanted = strName + lblExtNameNew->text(), own = mstrRptNameOld + u'.' + mstrExtName;
    for (const QString& f : QDir(mstrRptFilePath).entryList(QDir::Files | QDir::Hidden))
        if (f.compare(wanted, Qt::CaseInsensitive) == 0 && f != own) return true;
    return false;
}

// The new name is stored before the checks, so it means something to the caller after Confirm()
// alone. Rename and save as part ways on an unchanged name: rename closes as cancelled since there
// is nothing to do, while save as asks for another name and stays open.
void RptFileNameDialog::btnOk_Click()
{
    mstrRptNameNew = txtRptNameNew->text().trimmed();
    // A change of letter case alone counts as unchanged: renaming "abc" to "ABC" closes the dialog
    // without a rename.
    const bool same = mstrRptNameNew.compare(mstrRptNameOld, Qt::CaseInsensitive) == 0;
    const QString conflict = QStringLiteral("现在给定的文件名和系统中另一报表格式文件发生重名冲突，请另外指定一个文件名。");
    if (!m_saveAs) {
        if (same) {
            mblnIsCancel = true;
            reject();
            return;
        }
        // A template needs a name, and two templates of one report never share one.
        if (mstrRptNameNew.isEmpty()) {
            MsgBox(QStringLiteral("报表格式文件名不能为空。"), vb::vbOKOnly, kDlgTip);
            return;
        }
        if (nameTaken(mstrRptNameNew)) {
            MsgBox(conflict, vb::vbOKOnly, kDlgTip);
            return;
        }
        Confirm();
        return;
    }
    if (same) {
        mblnIsCancel = true;
        MsgBox(QStringLiteral("现在给定的文件名和原文件名相同，请另外指定一个文件名。"), vb::vbOKOnly, kDlgTip);
        return;
    }
    if (nameTaken(mstrRptNameNew)) {
        mblnIsCancel = true;
        MsgBox(conflict, vb::vbOKOnly, kDlgTip);
        return;
    }
    Confirm();
}

// ---- the whole store out and in ----

RptFoldersDialog::RptFoldersDialog(bool exporting, QWidget* parent)
    : PopupDialog(parent),
      m_browseTitle(exporting ? QStringLiteral("选择保存目录") : QStringLiteral("选择打印格式文件导入来源"))
{
    const QString caption = exporting ? QStringLiteral("导出自定义打印格式文件") : QStringLiteral("导入自定义的打印格式文件");
    setObjectName(exporting ? QStringLiteral("frmpop_ExportRpt") : QStringLiteral("frmpop_ImportRpt"));
    setWindowTitle(caption);
    MakeFixedDialog(this);
    txtPath = dlgPathBox(this, "txtPath");
    btnGetFolder = dlgButton(this, "btnGetFolder", QStringLiteral("..."));
    btnGetFolder->setToolTip(m_browseTitle);
    btnGetFolder->setFixedWidth(36);
    pgbFolder = dlgProgressBar(this, "pgbFolder");
    pgbFile = dlgProgressBar(this, "pgbFile");
    btnOk = dlgButton(this, "btnOk", exporting ? QStringLiteral("导出(&S)") : QStringLiteral("导入(&S)"));
    btnCancel = dlgButton(this, "btnCancel", QStringLiteral("取消(&U)"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(dlgTitleLabel(this, exporting ? QStringLiteral("导出所有自定义的打印格式文件到...") : caption));
    // Kept as a member because the constructors of the export and import dialogs add their own
    // rows 2 and 3; rows 0 and 1 are filled here.
    m_grid = new QGridLayout;
    v->addLayout(m_grid);
    auto* pathLabel = new QLabel(exporting ? QStringLiteral("保存路径(&1)") : QStringLiteral("导入来源(&1)"), this);
    // The access key goes to the browse button, since the path box cannot be edited.
    pathLabel->setBuddy(btnGetFolder);
    m_grid->addWidget(pathLabel, 0, 0, 1, 2);
    m_grid->addWidget(txtPath, 1, 0);
    m_grid->addWidget(btnGetFolder, 1, 1, Qt::AlignTop);
    auto* progress = new QGridLayout;
    progress->addWidget(new QLabel(exporting ? QStringLiteral("导出进度:") : QStringLiteral("导入进度:"), this), 0, 0, 1, 1);
    progress->addWidget(pgbFolder, 1, 0);
    progress->addWidget(pgbFile, 2, 0);
    v->addLayout(progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    v->addLayout(buttons);
    setMinimumWidth(460);
    connect(btnGetFolder, &QPushButton::clicked, this, &RptFoldersDialog::btnGetFolder_Click);
    // btnOk_Click is implemented by the derived dialogs, and the lambda calls it on the finished
    // object at the time of the click, so the export or the import runs.
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOk_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty answer from the folder dialog replaces an earlier path too; btnOk_Click then reports
// the missing path.
void RptFoldersDialog::btnGetFolder_Click() { txtPath->setPlainText(BrowseSaveFolder(this, m_browseTitle)); }

// Turns the error of a failed copy into a message and false, on which the callers return without
// their success message and leave the dialog open. Nothing already copied is taken back here.
bool RptFoldersDialog::copyFolders(const QString& from, const QString& to)
{
    try {
        CopyRptFolders(from, to, pgbFolder, pgbFile);
        return true;
    } catch (const VbError& e) {
        MsgBox(e.Description(), vb::vbExclamation, kDlgTip);
        return false;
    }
}

frmpop_ExportRpt::frmpop_ExportRpt(QWidget* parent) : RptFoldersDialog(true, parent)
{
    txtFolderName = new QLineEdit(this);
    txtFolderName->setObjectName(QStringLiteral("txtFolderName"));
    txtFolderName->setMaxLength(30);
    // The fixed part takes 11 characters, so 19 of the 30 allowed above remain for the stamp; a
    // longer one would be cut by the line edit.
    txtFolderName->setText(QStringLiteral("自定义打印格式文件(") + GetNowStamp() + u')');
    auto* l = new QLabel(QStringLiteral("新建一个文件夹用于存放所有打印格式文件，新文件夹名称为：(&2)"), this);
    l->setBuddy(txtFolderName);
    m_grid->addWidget(l, 2, 0, 1, 2);
    m_grid->addWidget(txtFolderName, 3, 0, 1, 2);
}

void frmpop_ExportRpt::btnOk_Click()
{
    const QString path = txtPath->toPlainText(), name = txtFolderName->text().trimmed();
    const QString faults = SaveFolderFaults(path, name, QStringLiteral("    新文件夹名称不能为空；"));
    if (!faults.isEmpty()) {
        MsgBox(QStringLiteral("由于以下原因，不能导出，请修正后重试：\n") + faults, vb::vbOKOnly, kDlgFaultTitle);
        return;
    }
    const QString target = path + name + u'/';
    // SafeFileName is asked first, so a name it empties is refused before anything is created. The
    // last test confirms that a folder really stands there.
    if (SafeFileName(name).isEmpty() || !QDir().mkpath(target) || !QFileInfo(target).isDir()) {
        MsgBox(QStringLiteral("无法建立文件夹“") + target + QStringLiteral("”。"), vb::vbExclamation, kDlgTip);
        return;
    }
    // After a failed copy the new folder remains, and SaveFolderFaults refuses a name that exists,
    // so another try needs another name.
    if (!copyFolders(RptStoreRoot(), target)) return;
    MsgBox(QStringLiteral("导出成功!"), vb::vbOKOnly, kDlgTip);
    Confirm();
}

frmpop_ImportRpt::frmpop_ImportRpt(QWidget* parent) : RptFoldersDialog(false, parent)
{
    txtRptPath = dlgPathBox(this, "txtRptPath");
    // For display: btnOk_Click asks RptStoreRoot() again and does not read this box.
    txtRptPath->setPlainText(RptStoreRoot());
    auto* to = new QLabel(QStringLiteral("导入到(&2)"), this);
    to->setBuddy(txtRptPath);
    m_grid->addWidget(to, 2, 0, 1, 2);
    m_grid->addWidget(txtRptPath, 3, 0, 1, 2);
}

void frmpop_ImportRpt::btnOk_Click()
{
    const QString path = txtPath->toPlainText();
    if (path.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("由于以下原因，不能导入，请修正后重试：\n    请指定“导入来源”；"), vb::vbOKOnly, kDlgFaultTitle);
        return;
    }
    // Copying the store into itself would read the files it is writing.
    if (TouchesRptStore(path)) {
        MsgBox(QStringLiteral("导入来源不能是系统的报表格式文件夹。"), vb::vbOKOnly, kDlgTip);
        return;
    }
    // mkpath also succeeds when the folder exists, so this creates the store where it is absent
    // and otherwise changes nothing.
    if (!QDir().mkpath(RptStoreRoot())) {
        MsgBox(QStringLiteral("无法建立文件夹“") + RptStoreRoot() + QStringLiteral("”。"), vb::vbExclamation, kDlgTip);
        return;
    }
    if (!copyFolders(path, RptStoreRoot())) return;
    MsgBox(QStringLiteral("导入成功!"), vb::vbOKOnly, kDlgTip);
    Confirm();
}

// ---- page pictures ----

frmpop_Bill_ExportAsPic::frmpop_Bill_ExportAsPic(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmpop_Bill_ExportAsPic"));
    setWindowTitle(QStringLiteral("导出报表为图片..."));
    MakeFixedDialog(this);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    txtPath = dlgPathBox(this, "txtPath");
    btnGetFolder = dlgButton(this, "btnGetFolder", QStringLiteral("..."));
    btnGetFolder->setFixedWidth(36);
    btnGetFolder->setToolTip(QStringLiteral("选择保存目录"));
    txtFolderName = new QLineEdit(this);
    txtFolderName->setObjectName(QStringLiteral("txtFolderName"));
    txtFolderName->setMaxLength(30);
    cboFormat = new QComboBox(this);
    cboFormat->setObjectName(QStringLiteral("cboFormat"));
    // The order counts: btnOk_Click takes index 1 as BMP and any other index as JPG.
    cboFormat->addItems({QStringLiteral("JPG图片"), QStringLiteral("BMP图片")});
    cboFormat->setCurrentIndex(0);
    btnOk = dlgButton(this, "btnOk", QStringLiteral("导出(&S)"));
    btnCancel = dlgButton(this, "btnCancel", QStringLiteral("取消(&U)"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(dlgTitleLabel(this, QStringLiteral("导出报表为图片")));
    auto* g = new QGridLayout;
    auto* l1 = new QLabel(QStringLiteral("保存路径(&1)"), this);
    l1->setBuddy(btnGetFolder);
    auto* l2 = new QLabel(QStringLiteral("报表名称(&2)"), this);
    l2->setBuddy(txtFolderName);
    auto* l3 = new QLabel(QStringLiteral("图片格式(&3)"), this);
    l3->setBuddy(cboFormat);
    g->addWidget(l1, 0, 0, 1, 2);
    g->addWidget(txtPath, 1, 0);
    g->addWidget(btnGetFolder, 1, 1, Qt::AlignTop);
    g->addWidget(l2, 2, 0, 1, 2);
    g->addWidget(txtFolderName, 3, 0, 1, 2);
    g->addWidget(l3, 4, 0, 1, 2);
    g->addWidget(cboFormat, 5, 0, 1, 2);
    v->addLayout(g);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    v->addLayout(buttons);
    setMinimumWidth(420);
    connect(btnGetFolder, &QPushButton::clicked, this, &frmpop_Bill_ExportAsPic::btnGetFolder_Click);
    connect(btnOk, &QPushButton::clicked, this, &frmpop_Bill_ExportAsPic::btnOk_Click);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        mblnIsCancel = true;
        reject();
    });
}

// This dialog is not built on RptFoldersDialog, so it fills its path box itself, with the same
// closing "/" that btnOk_Click relies on.
void frmpop_Bill_ExportAsPic::btnGetFolder_Click() { txtPath->setPlainText(BrowseSaveFolder(this, QStringLiteral("选择保存目录"))); }

void frmpop_Bill_ExportAsPic::btnOk_Click()
{
    const QString path = txtPath->toPlainText(), name = txtFolderName->text().trimmed();
    const QString faults = SaveFolderFaults(path, name, QStringLiteral("    报表名称不能为空；"));
    if (!faults.isEmpty()) {
        MsgBox(QStringLiteral("由于以下原因，不能导出，请修正后重试：\n") + faults, vb::vbOKOnly, kDlgFaultTitle);
        return;
    }
    const QString folder = path + name + u'/';
    // The folder is made at once and looked at; waiting for it would never end when
    // the name cannot be a folder.
    if (SafeFileName(name).isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        MsgBox(QStringLiteral("无法建立文件夹“") + path + name + QStringLiteral("”，请指定另外的报表名称。"), vb::vbExclamation, kDlgTip);
        return;
    }
    // Handed over without the closing "/": "/home/x/" and "May" give "/home/x/May".
    // ExportVsRptAsPic adds the "/" for the pictures and shows the path as it is in its message.
    mstrFolderPath = path + name;
    mstrFormat = cboFormat->currentIndex() == 1 ? QStringLiteral("BMP") : QStringLiteral("JPG");
    Confirm();
}
