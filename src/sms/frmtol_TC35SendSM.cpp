#include "frmtol_TC35SendSM.h"
#include "frmtol_TC35SendSM_Import.h"
#include "smsqueue.h"
#include "data/dal.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "sms/modem/pdu.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSerialPortInfo>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kRegSendSm = TVRN_REGISTER_FORM(frmtol_TC35SendSM);

const QString kFormName = QStringLiteral("frmtol_TC35SendSM");
const QString kFixTitle = QStringLiteral("请修正错误");
const QString kHandTable = QStringLiteral("InputByHand");
int gRuns = 0;  // runs going on in this program

QPixmap statePicture(const QColor& colour, int shape)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    switch (shape) {
    case 0: p.drawRect(3, 3, 10, 10); break;                       // waiting: a square
    case 1: {                                                       // being sent: an arrow
        const QPoint pts[] = {{3, 2}, {14, 8}, {3, 14}};
        p.drawPolygon(pts, 3);
        break;
    }
    case 2: {                                                       // sent: a tick
        QPen pen(colour, 3);
        p.setPen(pen);
        p.drawLine(2, 8, 6, 13);
        p.drawLine(6, 13, 14, 3);
        break;
    }
    default: {                                                      // failed: a cross
        QPen pen(colour, 3);
        p.setPen(pen);
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    }
    }
    return pm;
}

QString pictureKey(int state)
{
    switch (state) {
    case smsqueue::kSent: return QStringLiteral("Ok");
    case smsqueue::kFailed: return QStringLiteral("Faild");
    default: return QStringLiteral("Stop");
    }
}

// The centre number as the box shows it: its leading number, whole, "0" for none.
QString centreText(const QString& saved) { return conv::NumText(std::floor(std::max(0.0, conv::Val(saved)))); }
} // namespace

QString SmsSourceCaption(const QString& t)
{
    static const std::pair<const char*, const char*> captions[] = {
        {"TKh", "客户"}, {"TKhLxr", "客户.其他联系人"}, {"TGys", "供应商"}, {"TGysLxr", "供应商.其他联系人"},
        {"TYwy", "业务员"}, {"InputByHand", "[直接输入]"}};
    for (const auto& [table, caption] : captions)
        if (t.compare(QLatin1String(table), Qt::CaseInsensitive) == 0) return QString::fromUtf8(caption);
    return QStringLiteral("未知");
}

bool frmtol_TC35SendSM::RunInProgress() { return gRuns > 0; }

frmtol_TC35SendSM::frmtol_TC35SendSM(QWidget* parent) : QDialog(parent)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("批量发送短信"));
    buildForm();
    load();
}

frmtol_TC35SendSM::~frmtol_TC35SendSM()
{
    // Destroyed without a normal close (the program is ending): the port is closed, the
    // queue is kept.
    if (mobjTC35) mobjTC35->Destory();
    mobjTC35.reset();
}

int frmtol_TC35SendSM::col(const char* key) const { return grdMobile->ColIndex(QLatin1String(key)); }

frmtol_TC35SendSM::Cols frmtol_TC35SendSM::cols() const
{
    return {col("SendStateCaption"), col("SendState"),         col("MobileNum"), col("MobileOwner"), col("MobileFrom"),
            col("MobileFromTable"),  col("MobileFromTableId"), col("RowState"),  col("ID")};
}

void frmtol_TC35SendSM::buildForm()
{
    m_images.insert(QStringLiteral("Stop"), statePicture(QColor(200, 160, 0), 0));
    m_images.insert(QStringLiteral("Go"), statePicture(QColor(0, 120, 215), 1));
    m_images.insert(QStringLiteral("Ok"), statePicture(QColor(0, 150, 60), 2));
    m_images.insert(QStringLiteral("Faild"), statePicture(QColor(210, 30, 30), 3));

    auto* grid = new QGridLayout(this);

    auto* frame1 = new QGroupBox(QStringLiteral("1,接好短信机(请勿带电插拔)"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    {
        auto* l = new QVBoxLayout(frame1);
        auto* pic = new QLabel(frame1);
        pic->setObjectName(QStringLiteral("Picture1"));
        QPixmap pm(96, 56);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(90, 110, 140));
        p.drawRoundedRect(28, 6, 60, 40, 6, 6);      // the modem
        p.setBrush(QColor(200, 220, 240));
        p.drawRect(36, 14, 26, 12);
        p.drawLine(76, 6, 80, 0);                    // its aerial
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.drawLine(2, 40, 28, 30);                   // the cable
        p.end();
        pic->setPixmap(pm);
        l->addWidget(pic, 0, Qt::AlignCenter);
    }
    grid->addWidget(frame1, 0, 0);

    fraSetting = new QGroupBox(QStringLiteral("2,参数设置"), this);
    fraSetting->setObjectName(QStringLiteral("fraSetting"));
    {
        auto* l = new QGridLayout(fraSetting);
        l->addWidget(new QLabel(QStringLiteral("电脑通讯端口："), fraSetting), 0, 0);
        cboComPort = new ComboBox(fraSetting, QStringLiteral("cboComPort"));
        cboComPort->setEditable(true);
        cboComPort->setMinimumWidth(140);
        l->addWidget(cboComPort, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("(电脑连接“短信机”的接口)"), fraSetting), 0, 2);
        l->addWidget(new QLabel(QStringLiteral("信息中心号码："), fraSetting), 1, 0);
        txtCenterNo = new TextBox(fraSetting, QStringLiteral("txtCenterNo"));
        txtCenterNo->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), txtCenterNo));
        l->addWidget(txtCenterNo, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("(无须加“+86”)"), fraSetting), 1, 2);
    }
    grid->addWidget(fraSetting, 0, 1);

    fraMsg = new QGroupBox(QStringLiteral("3,填写短信内容(内容不能超过70个字符)"), this);
    fraMsg->setObjectName(QStringLiteral("fraMsg"));
    {
        auto* l = new QVBoxLayout(fraMsg);
        txtMsg = new MultiLineTextBox(fraMsg, QStringLiteral("txtMsg"));
        txtMsg->setFixedHeight(56);
        l->addWidget(txtMsg);
        auto* row = new QHBoxLayout;
        auto* labLen = new QLabel(QStringLiteral("当前长度："), fraMsg);
        labLen->setObjectName(QStringLiteral("labLen"));
        lblMsgLen = new QLabel(QStringLiteral("0"), fraMsg);
        lblMsgLen->setObjectName(QStringLiteral("lblMsgLen"));
        row->addStretch();
        row->addWidget(labLen);
        row->addWidget(lblMsgLen);
        l->addLayout(row);
        connect(txtMsg, &QPlainTextEdit::textChanged, this,
                [this] { lblMsgLen->setText(QString::number(txtMsg->Text().size())); });
    }
    grid->addWidget(fraMsg, 1, 0, 1, 2);

    fraMobile = new QGroupBox(QStringLiteral("4,指定需要发送短信的手机号码"), this);
    fraMobile->setObjectName(QStringLiteral("fraMobile"));
    {
        auto* l = new QVBoxLayout(fraMobile);
        grdMobile = new VSFlexGrid(fraMobile, QStringLiteral("grdMobile"));
        using colclass::kInput, colclass::kReadOnly, colclass::kSystem;
        grdMobile->DefineColumns({
            {QStringLiteral("Fix"), QString(), 300, kSystem},
            {QStringLiteral("SendStateCaption"), QStringLiteral("状态"), 1260, kReadOnly},
            {QStringLiteral("SendState"), QStringLiteral("SendState"), 600, kSystem, true},
            {QStringLiteral("MobileNum"), QStringLiteral("手机号码"), 1755, kInput},
            {QStringLiteral("MobileOwner"), QStringLiteral("手机所有者"), 1890, kReadOnly},
            {QStringLiteral("MobileFrom"), QStringLiteral("归类"), 1410, kReadOnly},
            {QStringLiteral("MobileFromTable"), QStringLiteral("MobileFromTable"), 600, kSystem, true},
            {QStringLiteral("MobileFromTableId"), QStringLiteral("MobileFromTableId"), 600, kSystem, true},
            {QStringLiteral("RowState"), QStringLiteral("RowState"), 600, kSystem, true},
            {QStringLiteral("ID"), QStringLiteral("ID"), 600, kSystem, true},
        });
        grdMobile->SetFixedCols(1);
        grdMobile->SetSelectionMode(flex::flexSelectionListBox);
        grdMobile->SetColAlignment(col("SendStateCaption"), flex::flexAlignRightCenter);
        for (const char* k : {"MobileNum", "MobileOwner", "MobileFrom"}) grdMobile->SetColAlignment(col(k), flex::flexAlignLeftCenter);
        grdMobile->setMinimumHeight(160);
        l->addWidget(grdMobile, 1);
        auto* row = new QHBoxLayout;
        btnAddMobile = new QPushButton(QStringLiteral("添加"), fraMobile);
        btnAddMobile->setObjectName(QStringLiteral("btnAddMobile"));
        btnRemoveMobile = new QPushButton(QStringLiteral("移除"), fraMobile);
        btnRemoveMobile->setObjectName(QStringLiteral("btnRemoveMobile"));
        row->addWidget(btnAddMobile);
        row->addWidget(btnRemoveMobile);
        row->addStretch();
        auto counter = [&](const char* name, const char* caption) {
            row->addWidget(new QLabel(QString::fromUtf8(caption), fraMobile));
            auto* t = new TextBox(fraMobile, QLatin1String(name));
            t->SetLocked(true);
            t->setFixedWidth(48);
            t->setAlignment(Qt::AlignRight);
            t->SetText(QStringLiteral("0"));
            row->addWidget(t);
            return t;
        };
        txtJls = counter("txtJls", "总计：");
        txtNotSendCount = counter("txtNotSendCount", "未发送：");
        txtSendSuccessCount = counter("txtSendSuccessCount", "发送成功：");
        txtSendFaildCount = counter("txtSendFaildCount", "发送失败：");
        l->addLayout(row);
    }
    grid->addWidget(fraMobile, 2, 0, 1, 2);

    auto* frame5 = new QGroupBox(QStringLiteral("5,发送控制"), this);
    frame5->setObjectName(QStringLiteral("Frame5"));
    {
        auto* l = new QVBoxLayout(frame5);
        btnSend = new QPushButton(QStringLiteral("发送"), frame5);
        btnSend->setObjectName(QStringLiteral("btnSend"));
        btnStop = new QPushButton(QStringLiteral("中断"), frame5);
        btnStop->setObjectName(QStringLiteral("btnStop"));
        btnStop->setEnabled(false);
        btnExit = new QPushButton(QStringLiteral("退出"), frame5);
        btnExit->setObjectName(QStringLiteral("btnExit"));
        for (QPushButton* b : {btnSend, btnStop, btnExit}) {
            b->setAutoDefault(false);
            l->addWidget(b);
        }
        l->addStretch();
    }
    grid->addWidget(frame5, 3, 0);

    auto* frame6 = new QGroupBox(QStringLiteral("发送过程记录"), this);
    frame6->setObjectName(QStringLiteral("Frame6"));
    {
        auto* l = new QVBoxLayout(frame6);
        lstLog = new QListWidget(frame6);
        lstLog->setObjectName(QStringLiteral("lstLog"));
        lstLog->setMinimumHeight(110);
        // A long line (a failure with the modem's answer) wraps, so it shows whole.
        lstLog->setWordWrap(true);
        lstLog->setTextElideMode(Qt::ElideNone);
        lstLog->setResizeMode(QListView::Adjust);
        lstLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->addWidget(lstLog);
        connect(lstLog, &QListWidget::currentItemChanged, this,
                [this](QListWidgetItem* it) { lstLog->setToolTip(it ? it->text() : QString()); });
    }
    grid->addWidget(frame6, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    Band* add = abrPopMenu->AddBand(QStringLiteral("popAddMobile"), Band::PopUp);
    add->AddTool(QStringLiteral("tolAddMobileInputByHand"), QStringLiteral("直接输入"));
    add->AddTool(QStringLiteral("tolAddMobileByImportKh"), QStringLiteral("从客户资料中导入"));
    add->AddTool(QStringLiteral("tolAddMobileByImportGys"), QStringLiteral("从供应商资料中导入"));
    add->AddTool(QStringLiteral("tolAddMobileByImportYwy"), QStringLiteral("从业务员资料中导入"));
    Band* mob = abrPopMenu->AddBand(QStringLiteral("popMobile"), Band::PopUp);
    mob->AddTool(QStringLiteral("tolMobileReSend"), QStringLiteral("重新发送"));
    mob->AddTool(QStringLiteral("mnuMobileGridSetting"), QStringLiteral("表格设置"));
    mob->AddTool(QStringLiteral("mnuMobileExportExcel"), QStringLiteral("导出为Excel文件"));
    connect(abrPopMenu, &ActiveBar::ToolClick, this, &frmtol_TC35SendSM::ExecPopTool);

    connect(btnSend, &QPushButton::clicked, this, &frmtol_TC35SendSM::btnSend_Click);
    connect(btnStop, &QPushButton::clicked, this, &frmtol_TC35SendSM::btnStop_Click);
    connect(btnExit, &QPushButton::clicked, this, [this] {
        if (!m_running) close();
    });
    connect(btnRemoveMobile, &QPushButton::clicked, this, &frmtol_TC35SendSM::btnRemoveMobile_Click);
    connect(btnAddMobile, &QPushButton::clicked, this, [this] {
        // Under the button, where the clerk who pressed it looks: pressed from the keyboard,
        // the pointer may be anywhere.
        if (!m_running)
            abrPopMenu->Bands(QStringLiteral("popAddMobile"))->PopupMenu(btnAddMobile->mapToGlobal(QPoint(0, btnAddMobile->height())));
    });
    connect(grdMobile, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button != 2 || m_running) return;
        PrepareMobileMenu();
        abrPopMenu->Bands(QStringLiteral("popMobile"))->PopupMenu();
    });
    connect(grdMobile, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grdMobile);
    });
    connect(grdMobile, &VSFlexGrid::BeforeEdit, this, [this](int row, int c, bool& cancel) {
        cancel = m_running || c != col("MobileNum") || row < grdMobile->FixedRows() ||
                 grdMobile->TextMatrix(row, col("SendState")) != QString::number(smsqueue::kWaiting);
    });
    // A typed number is checked when its edit ends; a wrong one keeps the editor open.
    connect(grdMobile, &VSFlexGrid::ValidateEdit, this, [this](int row, int c, bool& cancel) {
        if (c != col("MobileNum")) return;
        const QString raw = grdMobile->EditText();
        const QString typed = raw.trimmed();
        QString err;
        if (CheckTelphone(typed, QStringLiteral("接收短信的手机/市话通"), err).isEmpty()) {
            MsgBox(err, vb::vbCritical, kFixTitle);
            cancel = true;
            // The grid closes a refused editor; it opens again on the typed text, so the
            // operator mends the number instead of typing it anew.
            QTimer::singleShot(0, grdMobile, [this, row, c, raw] {
                if (m_running || row >= grdMobile->Rows()) return;
                grdMobile->Select(row, c);
                grdMobile->EditCell();
                if (auto* ed = qobject_cast<QLineEdit*>(
                        grdMobile->indexWidget(grdMobile->model()->index(row - grdMobile->FixedRows(), c))))
                    ed->setText(raw);
            });
            return;
        }
        grdMobile->SetEditText(typed);
    });
    connect(grdMobile, &VSFlexGrid::AfterEdit, this, [this](int row, int c) {
        if (c != col("MobileNum")) return;
        smsqueue::SetNumber(long(grdMobile->ValueMatrix(row, col("ID"))), grdMobile->TextMatrix(row, c));
    });
    resize(760, 600);
}

void frmtol_TC35SendSM::load()
{
    mobjTC35 = std::make_unique<TC35>();
    {
        const QSignalBlocker quiet(cboComPort);
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) cboComPort->AddItem(info.portName());
        QString device = GetCfgParaValue(QStringLiteral("SmComPortDevice")).trimmed();
        if (device.isEmpty()) {
            const long n = std::lround(conv::Val(GetCfgParaValue(QStringLiteral("SmComPort"))));
            device = QStringLiteral("ttyS") + QString::number(std::max(1L, n) - 1);
        }
        const int at = cboComPort->findText(device);
        if (at >= 0) cboComPort->SetListIndex(at);
        else cboComPort->setEditText(device);
    }
    txtCenterNo->SetText(centreText(GetCfgParaValue(QStringLiteral("SmCenterNo"))));
    LoadGrdSetting(kFormName, *grdMobile);
    grdMobile->SetRows(grdMobile->FixedRows());
    if (smsqueue::EnsureTable()) {
        grdMobile->SetRedraw(false);
        const Cols c = cols();
        for (const smsqueue::Row& r : smsqueue::Load())
            appendRow(c, {r.mobileNo, r.mobileOwner, r.mobileFromTable, r.mobileFromTableId}, SmsSourceCaption(r.mobileFromTable),
                      r.id, r.state);
        grdMobile->SetRedraw(true);
    }
    rebuildSourceIndex();
    if (grdMobile->Rows() > grdMobile->FixedRows()) grdMobile->SetRow(grdMobile->FixedRows());
    SetGrdRowsColor(*grdMobile, -1);
    showNumberColours();
    ShowRowIcons(*grdMobile);
    ShowCounters();
}

void frmtol_TC35SendSM::unload()
{
    if (m_unloaded) return;
    m_unloaded = true;
    SaveCfgParaValue(QStringLiteral("SmCenterNo"), txtCenterNo->Text());
    if (!cboComPort->currentText().trimmed().isEmpty())
        SaveCfgParaValue(QStringLiteral("SmComPortDevice"), cboComPort->currentText().trimmed());
    SaveGrdSetting(kFormName, *grdMobile);
    if (mobjTC35) mobjTC35->Destory();
    // The list is not kept past a normal close.
    smsqueue::Clear();
}

void frmtol_TC35SendSM::done(int r)
{
    if (m_running) return;  // the run ends first
    unload();
    QDialog::done(r);
}

void frmtol_TC35SendSM::reject()
{
    if (m_running) return;
    QDialog::reject();
}

void frmtol_TC35SendSM::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    unload();
    QDialog::closeEvent(event);
}

QString frmtol_TC35SendSM::sourceKey(const QString& table, double id)
{
    return table.toLower() + u'|' + conv::NumText(id);
}

void frmtol_TC35SendSM::rebuildSourceIndex()
{
    m_sourceRows.clear();
    const int t = col("MobileFromTable"), i = col("MobileFromTableId");
    for (int r = grdMobile->FixedRows(); r < grdMobile->Rows(); ++r) {
        const QString table = grdMobile->TextMatrix(r, t);
        if (table.compare(kHandTable, Qt::CaseInsensitive) == 0) continue;
        m_sourceRows.insert(sourceKey(table, grdMobile->ValueMatrix(r, i)), r);
    }
}

int frmtol_TC35SendSM::appendRow(const Cols& c, const SmsRecipient& rec, const QString& from, long id, int state, int at)
{
    const int r = at >= 0 ? at : grdMobile->Rows();
    if (r >= grdMobile->Rows()) grdMobile->SetRows(r + 1);
    grdMobile->SetTextMatrix(r, c.num, rec.mobileNum);
    grdMobile->SetTextMatrix(r, c.owner, rec.mobileOwner);
    grdMobile->SetTextMatrix(r, c.from, from);
    grdMobile->SetTextMatrix(r, c.table, rec.mobileFromTable);
    grdMobile->SetTextMatrix(r, c.tableId, conv::NumText(rec.mobileFromTableId));
    grdMobile->SetTextMatrix(r, c.rowState, QStringLiteral("0"));
    grdMobile->SetTextMatrix(r, c.id, QString::number(id));
    setRowState(c, r, state);
    return r;
}

void frmtol_TC35SendSM::setRowState(const Cols& c, int row, int state)
{
    grdMobile->SetTextMatrix(row, c.state, QString::number(state));
    grdMobile->SetTextMatrix(row, c.caption, smsqueue::StateCaption(state));
    grdMobile->SetCellPicture(row, c.caption, m_images.value(pictureKey(state)));
    grdMobile->SetCellPictureAlignment(row, c.caption, flex::flexAlignLeftCenter);
}

void frmtol_TC35SendSM::AddNewRowToGridMobile(const QString& strMobileNum, const QString& strMobileOwner,
                                              const QString& strMobileFromTable, double dblMobileFromTableId)
{
    AddNewRowsToGridMobile({{strMobileNum, strMobileOwner, strMobileFromTable, dblMobileFromTableId}});
}

void frmtol_TC35SendSM::AddNewRowsToGridMobile(const std::vector<SmsRecipient>& rows)
{
    if (m_running) return;  // the list is locked during a run
    std::vector<smsqueue::Row> fresh;
    std::vector<SmsRecipient> kept;
    std::vector<QString> keys;  // of the kept rows; empty for a number typed by hand
    fresh.reserve(rows.size());
    kept.reserve(rows.size());
    keys.reserve(rows.size());
    QHash<QString, int> seen;
    seen.reserve(qsizetype(rows.size()));
    for (const SmsRecipient& r : rows) {
        QString key;
        if (r.mobileFromTable.compare(kHandTable, Qt::CaseInsensitive) != 0) {
            key = sourceKey(r.mobileFromTable, r.mobileFromTableId);
            if (m_sourceRows.contains(key) || seen.contains(key)) continue;
            seen.insert(key, 0);
        }
        smsqueue::Row q;
        q.mobileFrom = SmsSourceCaption(r.mobileFromTable);
        q.mobileFromTable = r.mobileFromTable;
        q.mobileFromTableId = r.mobileFromTableId;
        q.mobileNo = r.mobileNum;
        q.mobileOwner = r.mobileOwner;
        q.state = smsqueue::kWaiting;
        fresh.push_back(q);
        kept.push_back(r);
        keys.push_back(key);
    }
    if (!fresh.empty()) {
        if (!smsqueue::Add(fresh)) return;  // reported; the list stays as the queue is
        // The rows are filled and coloured with the view told nothing; it takes the whole
        // list in once when drawing is back on, instead of one notice per cell.
        grdMobile->SetRedraw(false);
        int last = -1;
        const int start = grdMobile->Rows();
        const Cols c = cols();
        grdMobile->SetRows(start + int(kept.size()));  // the rows in one go
        for (size_t i = 0; i < kept.size(); ++i) {
            last = appendRow(c, kept[i], fresh[i].mobileFrom, fresh[i].id, smsqueue::kWaiting, start + int(i));
            if (!keys[i].isEmpty()) m_sourceRows.insert(keys[i], last);
        }
        SetGrdRowsColor(*grdMobile, -1);
        showNumberColours();
        ShowRowIcons(*grdMobile);
        grdMobile->SetRedraw(true);
        grdMobile->SetRow(last);
        grdMobile->SetCol(c.num);
        selectOnly(last);
        grdMobile->ShowCell(last, c.num);
        ShowRowIcons(*grdMobile);
    }
    ShowCounters();
}

void frmtol_TC35SendSM::selectOnly(int row)
{
    std::vector<int> picked;
    for (int i = 0; i < grdMobile->SelectedRows(); ++i) picked.push_back(grdMobile->SelectedRow(i));
    for (int r : picked)
        if (r != row) grdMobile->SetIsSelected(r, false);
    grdMobile->SetIsSelected(row, true);
}

void frmtol_TC35SendSM::showNumberColour(const Cols& c, int row)
{
    static const QString waiting = QString::number(smsqueue::kWaiting);
    if (grdMobile->TextMatrix(row, c.state) == waiting) grdMobile->SetCellBackColor(row, c.num, QColor(0xFFFFFF));
    else grdMobile->SetCellBackColor(row, c.num, grdMobile->CellBackColor(row, c.caption));
}

void frmtol_TC35SendSM::showNumberColours()
{
    const Cols c = cols();
    for (int r = grdMobile->FixedRows(); r < grdMobile->Rows(); ++r) showNumberColour(c, r);
}

void frmtol_TC35SendSM::ShowCounters()
{
    int total = 0, sent = 0, failed = 0;
    const int s = col("SendState");
    const QString sentText = QString::number(smsqueue::kSent), failedText = QString::number(smsqueue::kFailed);
    for (int r = grdMobile->FixedRows(); r < grdMobile->Rows(); ++r) {
        ++total;
        const QString st = grdMobile->TextMatrix(r, s);
        if (st == sentText) ++sent;
        else if (st == failedText) ++failed;
    }
    txtJls->SetText(QString::number(total));
    txtSendSuccessCount->SetText(QString::number(sent));
    txtSendFaildCount->SetText(QString::number(failed));
    txtNotSendCount->SetText(QString::number(total - failed - sent));
}

void frmtol_TC35SendSM::WriteLog(const QString& text)
{
    lstLog->addItem(u'[' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + u']' + text);
    lstLog->setCurrentRow(lstLog->count() - 1);
}

void frmtol_TC35SendSM::btnRemoveMobile_Click()
{
    if (m_running) return;
    std::vector<int> rows;
    for (int i = 0; i < grdMobile->SelectedRows(); ++i) {
        const int r = grdMobile->SelectedRow(i);
        if (r >= grdMobile->FixedRows()) rows.push_back(r);
    }
    if (rows.empty()) return;
    std::vector<long> ids;
    for (int r : rows) ids.push_back(long(grdMobile->ValueMatrix(r, col("ID"))));
    if (!smsqueue::Remove(ids)) return;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) grdMobile->RemoveItem(*it);
    rebuildSourceIndex();
    if (grdMobile->Rows() > grdMobile->FixedRows()) {
        if (grdMobile->Row() < grdMobile->FixedRows()) grdMobile->SetRow(grdMobile->FixedRows());
        selectOnly(grdMobile->Row());
    }
    ShowRowIcons(*grdMobile);
    ShowCounters();
    SetGrdRowsColor(*grdMobile, -1);
    showNumberColours();
}

void frmtol_TC35SendSM::PrepareMobileMenu()
{
    const int r = grdMobile->Row();
    const bool can = r >= grdMobile->FixedRows() && r < grdMobile->Rows() &&
                     grdMobile->TextMatrix(r, col("SendState")) != QString::number(smsqueue::kWaiting);
    abrPopMenu->Bands(QStringLiteral("popMobile"))->Tools(QStringLiteral("tolMobileReSend"))->SetEnabled(can);
}

void frmtol_TC35SendSM::ExecPopTool(const QString& toolName)
{
    if (m_running) return;
    auto is = [&](const char* name) { return toolName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    auto importWith = [&](const char* form) {
        std::unique_ptr<QWidget> w(formregistry::Create(QLatin1String(form)));
        auto* dlg = qobject_cast<QDialog*>(w.get());
        auto* imp = dynamic_cast<SmsImportForm*>(w.get());
        if (!dlg || !imp) return;
        imp->SetTarget(this);
        ShowModal(*dlg);
    };
    if (is("tolAddMobileInputByHand")) {
        AddNewRowToGridMobile(QString(), QStringLiteral("[直接输入]"), kHandTable, 0);
    } else if (is("tolAddMobileByImportKh")) {
        importWith("frmtol_TC35SendSM_ImportKh");
    } else if (is("tolAddMobileByImportGys")) {
        importWith("frmtol_TC35SendSM_ImportGys");
    } else if (is("tolAddMobileByImportYwy")) {
        importWith("frmtol_TC35SendSM_ImportYwy");
    } else if (is("tolMobileReSend")) {
        const int r = grdMobile->Row();
        if (r < grdMobile->FixedRows() || r >= grdMobile->Rows()) return;
        if (grdMobile->TextMatrix(r, col("SendState")) == QString::number(smsqueue::kWaiting)) return;
        if (!smsqueue::SetState(long(grdMobile->ValueMatrix(r, col("ID"))), smsqueue::kWaiting)) return;
        const Cols c = cols();
        setRowState(c, r, smsqueue::kWaiting);
        showNumberColour(c, r);
        ShowCounters();
    } else if (is("mnuMobileGridSetting")) {
        ShowGrdSetting(*grdMobile, QString());
    } else if (is("mnuMobileExportExcel")) {
        ExportGrdToExcel(*grdMobile, QStringLiteral("请键入文件名.xls"));
    }
}

void frmtol_TC35SendSM::setLocked(bool locked)
{
    for (QWidget* w : std::initializer_list<QWidget*>{fraMobile, fraMsg, fraSetting, btnSend, btnExit})
        w->setEnabled(!locked);
    btnStop->setEnabled(locked);
}

void frmtol_TC35SendSM::btnStop_Click()
{
    btnStop->setEnabled(false);
    m_stop = true;
}

void frmtol_TC35SendSM::finishRun()
{
    WriteLog(QStringLiteral("关闭通讯端口。"));
    try {
        mobjTC35->Destory();
    } catch (const VbError& e) {
        WriteLog(QStringLiteral("发送意外出错，错误信息 = ") + e.Description());
    }
    m_stop = true;
    setLocked(false);
}

void frmtol_TC35SendSM::btnSend_Click()
{
    if (m_running) return;
    auto refuse = [&](const char* text, QWidget* focus) {
        MsgBox(QString::fromUtf8(text), vb::vbCritical, kFixTitle);
        if (focus) focus->setFocus();
    };
    if (txtCenterNo->Text().trimmed().isEmpty()) return refuse("短信中心号码不能为空值！", txtCenterNo);
    const QString device = cboComPort->currentText().trimmed();
    if (device.isEmpty()) return refuse("请指定电脑通讯端口！", cboComPort);
    const QString text = txtMsg->Text();
    if (text.trimmed().isEmpty()) return refuse("发送的短信内容不能为空值！", txtMsg);
    if (text.size() > pdu::kMaxChars) return refuse("发送的短信内容超长！", txtMsg);
    const QString waiting = QString::number(smsqueue::kWaiting);
    const int sc = col("SendState"), nc = col("MobileNum");
    bool any = false;
    for (int r = grdMobile->FixedRows(); r < grdMobile->Rows(); ++r) {
        if (grdMobile->TextMatrix(r, sc) != waiting) continue;
        any = true;
        if (grdMobile->TextMatrix(r, nc).trimmed().isEmpty()) {
            grdMobile->Select(r, nc);
            grdMobile->ShowCell(r, nc);
            ShowRowIcons(*grdMobile);
            return refuse("准备发送短信的手机号码不能为空值！", grdMobile);
        }
    }
    if (!any) return refuse("至少要指定一个需要发送短信的手机号码！", grdMobile);

    m_running = true;
    ++gRuns;
    int current = -1;  // the row whose message is with the modem
    try {
        setLocked(true);
        lstLog->clear();
        WriteLog(QStringLiteral("开始初始化端口[") + device + QStringLiteral("]..."));
        if (!mobjTC35->Init(&MSComm, device, txtCenterNo->Text())) {
            WriteLog(QStringLiteral("通讯端口[") + device + QStringLiteral("]初始化失败,错误信息为[") + mobjTC35->ErrMsg() +
                     u']');
        } else {
            WriteLog(QStringLiteral("初始化成功,准备发送..."));
            m_stop = false;
            mobjTC35->SetMsg(text);
            const int first = grdMobile->FixedRows(), last = grdMobile->Rows();
            const int cc = col("SendStateCaption"), ic = col("ID");
            for (int r = first; r < last; ++r) {
                grdMobile->SetRow(r);
                grdMobile->ShowCell(r, nc);
                ShowRowIcons(*grdMobile);
                if (grdMobile->TextMatrix(r, sc) == waiting) {
                    grdMobile->SetCellPicture(r, cc, m_images.value(QStringLiteral("Go")));
                    QCoreApplication::processEvents();
                    const long id = long(grdMobile->ValueMatrix(r, ic));
                    const QString number = grdMobile->TextMatrix(r, nc).trimmed();
                    // In flight: a crash from here on reads the row as failed.
                    smsqueue::SetState(id, smsqueue::kInFlight);
                    current = r;
                    mobjTC35->SetTelphone(number);
                    const bool ok = mobjTC35->Send();
                    current = -1;
                    if (ok) WriteLog(QStringLiteral("发送到[") + number + QStringLiteral("]成功。"));
                    else WriteLog(QStringLiteral("发给[") + number + QStringLiteral("]失败，错误 = ") + mobjTC35->ErrMsg());
                    const int state = ok ? smsqueue::kSent : smsqueue::kFailed;
                    smsqueue::SetState(id, state);
                    setRowState(cols(), r, state);
                    showNumberColour(cols(), r);
                    ShowCounters();
                }
                if (m_stop) break;
            }
            WriteLog(m_stop ? QStringLiteral("发送被用户中断！") : QStringLiteral("发送完毕！"));
        }
        finishRun();
    } catch (const std::exception& e) {
        const auto* vb = dynamic_cast<const VbError*>(&e);
        WriteLog(QStringLiteral("发送意外出错，错误信息 = ") + (vb ? vb->Description() : QString::fromUtf8(e.what())));
        // The message may be out: the row is marked failed, never sent twice unasked.
        if (current >= 0) {
            smsqueue::SetState(long(grdMobile->ValueMatrix(current, col("ID"))), smsqueue::kFailed);
            setRowState(cols(), current, smsqueue::kFailed);
            showNumberColour(cols(), current);
            ShowCounters();
        }
        finishRun();
    }
    --gRuns;
    m_running = false;
}
