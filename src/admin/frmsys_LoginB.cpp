#include "frmsys_LoginB.h"
#include "platform/formkeys.h"
#include "data/dal.h"
#include "data/globals.h"
#include "dblistactions.h"
#include "frmsys_LocalDbSetting_Attach.h"
#include "frmsys_LocalDbSetting_Edit.h"
#include "frmsys_LocalDbSetting_New.h"
#include "frmsys_NetDbSetting.h"
#include "frmsys_Settings.h"
#include "loginchecks.h"
#include "forms/modal.h"
#include "platform/commondialog.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "data/loginmode.h"
#include "platform/widgets.h"
#include <QFileInfo>
#include <QGridLayout>
#include <QFontMetrics>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {
const QString kTitle = QStringLiteral("提示信息");
struct Col {
    const char* key;
    const char* header;
    int twips;
    bool hidden;
};
const Col kCols[] = {{"", "", 270, false},
                     {"DbKey", "数据库名称", 1215, false},
                     {"DbTypeCaption", "数据库类型", 1125, false},
                     {"DbNote", "数据库说明", 1905, false},
                     {"DbDetail", "详细参数", 2985, false},
                     {"DbType", "", 960, true},
                     {"DbId", "", 705, true}};
const char* const kTools[] = {"mnuDbListNewLocalDb",    "mnuDbListAttachLocalDb", "mnuDbListBackupLocalDb",
                              "mnuDbListRestorLocalDb", "mnuDbLisCleanupLocalDb", "mnuDbListDeleteLocalDb",
                              "mnuDbListAttachNetDb",   "mnuDbListEdit",          "mnuDbListRemoveDbFromList"};
// Each entry has a letter of its own, so that the menu opened by Shift+F10 is worked
// by its letters as every other menu is: 备份 and 修改 as the settings window and the
// lists have them, the others by what they do (New, Attach, Restore, Clear, Delete)
// or, where that letter is taken, by the pinyin of their object (网络, 列表).
const char* const kCaptions[] = {"新建单机版数据库(&N)", "附加单机版数据库(&A)", "备份(&B)",  "还原(&R)",    "清空(&C)",
                                 "删除(&D)",             "附加网络版数据库(&W)", "修改(&E)", "从列表中移除(&L)"};

QString key(long n, const char* field) { return QStringLiteral("Db") + QString::number(n) + u'_' + QString::fromLatin1(field); }
QString cfg(long n, const char* field) { return GetCfgParaValue(key(n, field)); }
} // namespace

frmsys_LoginB::frmsys_LoginB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_LoginB"));
    MakeFixedDialog(this);
    setWindowTitle(QStringLiteral("登陆系统(") + ProgramCaption() + QStringLiteral(")"));

    auto* outer = new QHBoxLayout(this);
    outer->addWidget(MakeLoginLeftPicture(this));
    auto* right = new QVBoxLayout;
    outer->addLayout(right);
    auto* title = new QLabel(QStringLiteral("登录到哪个数据库？"), this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    right->addWidget(title);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("grdView"));
    m_grid->setToolTip(QStringLiteral("右键菜单功能更丰富"));
    m_grid->setColumnCount(static_cast<int>(std::size(kCols)));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // The designed widths hold, the narrow first column's too (Qt's header would widen
    // a section below its style's minimum).
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->setWordWrap(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int i = 0; i < static_cast<int>(std::size(kCols)); ++i) {
        auto* h = new QTableWidgetItem(QString::fromUtf8(kCols[i].header));
        h->setData(Qt::UserRole, QString::fromLatin1(kCols[i].key));
        m_grid->setHorizontalHeaderItem(i, h);
        m_grid->setColumnWidth(i, kCols[i].twips / 15);
        m_grid->setColumnHidden(i, kCols[i].hidden);
    }
    m_grid->setMinimumSize(520, 200);
    right->addWidget(m_grid);

    auto* grid = new QGridLayout;
    right->addLayout(grid);
    auto* txtNum = new QLineEdit(this);
    txtNum->setObjectName(QStringLiteral("txtNum"));
    auto* txtPwd = new QLineEdit(this);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    auto* l1 = new QLabel(QStringLiteral("用户名&U："), this);
    l1->setBuddy(txtNum);
    auto* l2 = new QLabel(QStringLiteral("密  码&P："), this);
    l2->setBuddy(txtPwd);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(txtNum, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(txtPwd, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("(初始用户名是 Admin ,密码是空的)"), this), 0, 2, 2, 1);

    auto* buttons = new QHBoxLayout;
    right->addLayout(buttons);
    const std::pair<const char*, const char*> defs[] = {
        {"btnPcNumSetting", "本机机号设置(&E)"}, {"btnOk", "确定(&E)"}, {"btnExit", "退出(&U)"}};
    for (const auto& d : defs) {
        auto* b = new QPushButton(QString::fromUtf8(d.second), this);
        b->setObjectName(QString::fromLatin1(d.first));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        if (qstrcmp(d.first, "btnPcNumSetting") == 0) buttons->addStretch();
    }
    auto* ok = findChild<QPushButton*>(QStringLiteral("btnOk"));
    ok->setDefault(true);
    // Alt+E logs in, as every day; the workstation number is set once.
    formkeys::TakesKeyFirst(*ok);
    connect(ok, &QPushButton::clicked, this, &frmsys_LoginB::btnOk_Click);
    connect(findChild<QPushButton*>(QStringLiteral("btnExit")), &QPushButton::clicked, this, &frmsys_LoginB::btnExit_Click);
    connect(findChild<QPushButton*>(QStringLiteral("btnPcNumSetting")), &QPushButton::clicked, this,
            &frmsys_LoginB::btnPcNumSetting_Click);

    m_pop = new QMenu(this);
    m_pop->setObjectName(QStringLiteral("popDbList"));
    for (int i = 0; i < 9; ++i) {
        QAction* a = m_pop->addAction(QString::fromUtf8(kCaptions[i]));
        a->setObjectName(QString::fromLatin1(kTools[i]));
        const QString name = a->objectName();
        connect(a, &QAction::triggered, this, [this, name] { ExecPopTool(name); });
        if (i == 1 || i == 3 || i == 5) m_pop->addSeparator();
    }
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PreparePopMenu();
        m_pop->popup(m_grid->viewport()->mapToGlobal(pos));
    });

    txtNum->setText(GetCfgParaValue(QStringLiteral("LastOpNum")));
    SelectAllOnFocus(*txtNum);
    FillList();
    // A workstation's first login has no name to keep: the clerk types it first.
    FocusUserUnlessNamed(*txtNum, *txtPwd);
}

int frmsys_LoginB::ColIndex(const QString& k) const
{
    for (int i = 0; i < m_grid->columnCount(); ++i)
        if (m_grid->horizontalHeaderItem(i)->data(Qt::UserRole).toString().compare(k, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void frmsys_LoginB::FillList()
{
    m_grid->setRowCount(0);
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select ParaValue from tblPara where ParaName='DbId' order by ParaValue"));
    int current = -1;
    // The heights were made for two and three lines of a Song font; a CJK font of today
    // spaces its lines wider, so a row is at least as high as its lines need.
    const int lineSpacing = QFontMetrics(m_grid->font()).lineSpacing();
    auto rowHeight = [lineSpacing](int twips, int lines) { return std::max(twips / 15, lines * lineSpacing + 6); };
    if (rs) {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const QString idText = conv::ToText(rs->Fields("ParaValue").Value());
            const long n = ReadNumericSetting(idText);
            const long type = ReadNumericSetting(cfg(n, "DbType"));
            const int row = m_grid->rowCount();
            m_grid->insertRow(row);
            auto set = [&](const char* k, const QString& text) {
                m_grid->setItem(row, ColIndex(QString::fromLatin1(k)), new QTableWidgetItem(text));
            };
            set("DbKey", cfg(n, "DbKey"));
            set("DbNote", cfg(n, "DbNote"));
            // The hidden column keeps the stored type: an entry of an unknown type is
            // shown as a network entry but refuses the login.
            set("DbType", QString::number(type));
            set("DbId", QString::number(n));
            if (type == 0) {
                set("DbTypeCaption", QStringLiteral("单机版数据库"));
                set("DbDetail", QStringLiteral("所在路径：“") + cfg(n, "DbFilePath") + QStringLiteral("”；\n备份路径：“") +
                                    cfg(n, "DbBackupPath") + QStringLiteral("”"));
                m_grid->setRowHeight(row, rowHeight(500, 2));
            } else {
                set("DbTypeCaption", QStringLiteral("网络版数据库"));
                set("DbDetail", QStringLiteral("服务器：“") + cfg(n, "Server") + QStringLiteral("”；\n数据库名：“") + cfg(n, "SqlDbName") +
                                    QStringLiteral("”；\n验证方式：“") +
                                    GetSqlLoginModeCaption(ReadNumericSetting(cfg(n, "SqlLoginMode"))) + QStringLiteral("”"));
                m_grid->setRowHeight(row, rowHeight(750, 3));
            }
            if (n == plngCurrentDbId && current < 0) current = row;
        }
    }
    if (current < 0 && m_grid->rowCount() > 0) current = 0;
    if (current >= 0) {
        m_grid->selectRow(current);
        m_grid->setCurrentCell(current, ColIndex(QStringLiteral("DbKey")));
        m_grid->scrollToItem(m_grid->item(current, ColIndex(QStringLiteral("DbKey"))));
    }
}

long frmsys_LoginB::CurrentDbId() const
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount()) return -1;
    return ReadNumericSetting(m_grid->item(row, ColIndex(QStringLiteral("DbId")))->text());
}

void frmsys_LoginB::PreparePopMenu()
{
    auto act = [this](const char* n) { return m_pop->findChild<QAction*>(QString::fromLatin1(n)); };
    for (const char* n : {"mnuDbListBackupLocalDb", "mnuDbListRestorLocalDb", "mnuDbLisCleanupLocalDb", "mnuDbListDeleteLocalDb",
                          "mnuDbListEdit", "mnuDbListRemoveDbFromList"})
        act(n)->setEnabled(false);
    for (const char* n : {"mnuDbListNewLocalDb", "mnuDbListAttachLocalDb", "mnuDbListAttachNetDb"}) act(n)->setEnabled(true);
    const long n = CurrentDbId();
    if (n < 0) return;
    const int row = m_grid->currentRow();
    const bool local = m_grid->item(row, ColIndex(QStringLiteral("DbType")))->text() == QStringLiteral("0");
    act("mnuDbListEdit")->setEnabled(true);
    act("mnuDbListRemoveDbFromList")->setEnabled(n != 0);
    if (local) {
        act("mnuDbListBackupLocalDb")->setEnabled(true);
        act("mnuDbListRestorLocalDb")->setEnabled(true);
        act("mnuDbLisCleanupLocalDb")->setEnabled(true);
        act("mnuDbListDeleteLocalDb")->setEnabled(n != 0);
    }
}

bool frmsys_LoginB::askAdminPassword(long n)
{
    bool cancelled = false;
    const QString pwd = InputBox(QStringLiteral("该操作需要超级管理员“Admin”的权限，请输入“Admin密码”："), QStringLiteral("请确认"),
                                 QString(), &cancelled, true);
    if (cancelled) return false;
    // A local entry is guarded by its own Admin; a network entry, or an entry whose
    // file is gone, by the Admin of the default database.
    QString file;
    if (cfg(n, "DbType").trimmed() == QStringLiteral("0")) file = cfg(n, "DbFilePath");
    if (!QFileInfo(file).isFile()) file = cfg(0, "DbFilePath");
    if (!CheckAdminPwdOnFile(file, pwd)) {
        MsgBox(AdminPwdRefusalMessage(), vb::vbOKOnly, kTitle);
        return false;
    }
    return true;
}

void frmsys_LoginB::removeCurrentRow()
{
    const int row = m_grid->currentRow();
    if (row >= 0) m_grid->removeRow(row);
}

namespace {
QString localDetail(const QString& file, const QString& backup)
{
    return QStringLiteral("所在路径：“") + file + QStringLiteral("”；备份路径：“") + backup + QStringLiteral("”");
}
QString netDetail(const frmsys_NetDbSetting& d)
{
    return QStringLiteral("服务器：“") + d.mstrServer + QStringLiteral("”；数据库名：“") + d.mstrSqlDbName + QStringLiteral("”；验证方式：“") +
           GetSqlLoginModeCaption(d.menmSqlLoginMode) + QStringLiteral("”");
}
} // namespace

void frmsys_LoginB::addEntryRow(long id, long type, const QString& dbKey, const QString& dbNote, const QString& detail)
{
    // A row added here keeps the grid's own row height and one-line detail; the
    // taller forms come when the window is next opened.
    const int row = m_grid->rowCount();
    const int current = m_grid->currentRow();
    const int currentCol = m_grid->currentColumn();
    m_grid->insertRow(row);
    auto set = [&](const char* k, const QString& text) { m_grid->setItem(row, ColIndex(QString::fromLatin1(k)), new QTableWidgetItem(text)); };
    set("DbId", QString::number(id));
    set("DbType", QString::number(type));
    set("DbKey", dbKey);
    set("DbNote", dbNote);
    set("DbTypeCaption", type == 0 ? QStringLiteral("单机版数据库") : QStringLiteral("网络版数据库"));
    set("DbDetail", detail);
    if (current >= 0) m_grid->setCurrentCell(current, currentCol);
}

void frmsys_LoginB::updateCurrentRow(const QString& dbKey, const QString& dbNote, const QString& detail)
{
    const int row = m_grid->currentRow();
    if (row < 0) return;
    m_grid->item(row, ColIndex(QStringLiteral("DbKey")))->setText(dbKey);
    m_grid->item(row, ColIndex(QStringLiteral("DbNote")))->setText(dbNote);
    m_grid->item(row, ColIndex(QStringLiteral("DbDetail")))->setText(detail);
}

void frmsys_LoginB::ExecPopTool(const QString& toolName)
{
    const long n = CurrentDbId();
    auto is = [&](const char* name) { return toolName.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0; };
    if (is("mnuDbListNewLocalDb") || is("mnuDbListAttachLocalDb")) {
        std::unique_ptr<LocalDbSettingDialog> dlg;
        if (is("mnuDbListNewLocalDb")) dlg = std::make_unique<frmsys_LocalDbSetting_New>(this);
        else dlg = std::make_unique<frmsys_LocalDbSetting_Attach>(this);
        if (ShowPopup(*dlg)) addEntryRow(dlg->mlngDbId, 0, dlg->mstrDbKey, dlg->mstrDbNote, localDetail(dlg->mstrFilePath, dlg->mstrBackupPath));
        return;
    }
    if (is("mnuDbListAttachNetDb")) {
        frmsys_NetDbSetting dlg(this);
        ShowModal(dlg);
        if (dlg.mblnConnectSucceed) addEntryRow(dlg.mlngDbId, 1, dlg.mstrDbKey, dlg.mstrDbNote, netDetail(dlg));
        return;
    }
    if (n < 0) return;
    if (is("mnuDbListEdit")) {
        const int row = m_grid->currentRow();
        if (m_grid->item(row, ColIndex(QStringLiteral("DbType")))->text() == QStringLiteral("0")) {
            frmsys_LocalDbSetting_Edit dlg(this);
            dlg.mlngDbId = n;
            if (ShowPopup(dlg)) updateCurrentRow(dlg.mstrDbKey, dlg.mstrDbNote, localDetail(dlg.mstrFilePath, dlg.mstrBackupPath));
        } else {
            frmsys_NetDbSetting dlg(this);
            dlg.mlngDbId = n;
            dlg.Init();
            ShowModal(dlg);
            if (dlg.mblnConnectSucceed) updateCurrentRow(dlg.mstrDbKey, dlg.mstrDbNote, netDetail(dlg));
        }
        return;
    }
    if (is("mnuDbListBackupLocalDb")) {
        CommonDialog dlgDialog(this);
        if (BackupMdbByDbId(dlgDialog, n)) FillList();
    } else if (is("mnuDbListRestorLocalDb")) {
        if (askAdminPassword(n) && RestoreMdb(this, n)) FillList();
    } else if (is("mnuDbLisCleanupLocalDb")) {
        if (askAdminPassword(n)) CleanupLocalDb(n);
    } else if (is("mnuDbListDeleteLocalDb")) {
        if (n != 0 && askAdminPassword(n) && DeleteLocalDb(n)) removeCurrentRow();
    } else if (is("mnuDbListRemoveDbFromList")) {
        if (n != 0 && askAdminPassword(n) && RemoveDbFromList(n)) removeCurrentRow();
    }
}

void frmsys_LoginB::btnOk_Click()
{
    mblnLoginSucceed = false;
    const long n = CurrentDbId();
    if (n < 0) return;
    const int row = m_grid->currentRow();
    plngArchitecture = ReadNumericSetting(m_grid->item(row, ColIndex(QStringLiteral("DbType")))->text());
    plngCurrentDbId = n;
    if (!PcNumIsUsable(plngPcNum)) {
        MsgBox(PcNumRefusalMessage(QStringLiteral("本机机号设置")), vb::vbOKOnly, kTitle);
        return;
    }
    if (plngArchitecture == 0) {
        pstrMainMdbFilePath = cfg(n, "DbFilePath");
        pstrDbBackupPath = cfg(n, "DbBackupPath");
        if (!QFileInfo(pstrMainMdbFilePath).isFile()) {
            MsgBox(QStringLiteral("数据库文件“") + pstrMainMdbFilePath + QStringLiteral("”不存在，不能登录该数据库，请检查后重试。"),
                   vb::vbOKOnly, kTitle);
            return;
        }
        if (pcnnMainMdb->IsOpen()) pcnnMainMdb->Close();
        if (!Connect2MainMdb()) return;
    } else if (plngArchitecture == 1) {
        penmSqlLoginMode = ReadNumericSetting(cfg(n, "SqlLoginMode"));
        pstrServer = cfg(n, "Server");
        pstrSqlDbName = cfg(n, "SqlDbName");
        pstrSaPwd = GetCfgParaValue(key(n, "SaPassword"));
        if (!Connect2MainSqldb(true, ConnectFor::Login)) return;
    } else {
        return;
    }
    if (!CheckMainDbVersion()) return;
    // A number whose ids another workstation makes (or has made) in this database
    // would make the same ids: refused before anyone logs in.
    if (QString why; !PcNumIsFree(plngPcNum, QStringLiteral("本机机号设置"), why)) {
        if (!why.isEmpty()) MsgBox(why, vb::vbOKOnly, kTitle);
        return;
    }
    auto* txtNum = findChild<QLineEdit*>(QStringLiteral("txtNum"));
    auto* txtPwd = findChild<QLineEdit*>(QStringLiteral("txtPwd"));
    CzyLogin who;
    const OperatorCheck checked = CheckOperator(txtNum->text(), txtPwd->text(), who);
    if (checked == OperatorCheck::Unread) return;
    if (checked == OperatorCheck::Refused) {
        MsgBox(QStringLiteral("密码有误，请检查或和管理员联系。"), vb::vbOKOnly, kTitle);
        txtNum->setFocus();
        return;
    }
    CompleteLogin(txtNum->text(), who);
    SaveCfgParaValue(QStringLiteral("CurrentDbId"), QString::number(n));
    mblnLoginSucceed = true;
    done(QDialog::Accepted);
}

void frmsys_LoginB::btnExit_Click()
{
    mblnLoginSucceed = false;
    done(QDialog::Rejected);
}

void frmsys_LoginB::btnPcNumSetting_Click()
{
    frmsys_PcNum dlg(this);
    dlg.mlngDbId = CurrentDbId();
    ShowModal(dlg);
}
