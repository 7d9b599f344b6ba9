#include "frmtol_TC35SendSM_Import.h"
#include "smsrecipienttarget.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include "rules/lookups.h"
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kRegImportGys = TVRN_REGISTER_FORM(frmtol_TC35SendSM_ImportGys);
[[maybe_unused]] const bool kRegImportKh = TVRN_REGISTER_FORM(frmtol_TC35SendSM_ImportKh);
[[maybe_unused]] const bool kRegImportYwy = TVRN_REGISTER_FORM(frmtol_TC35SendSM_ImportYwy);

const SmsImportKind kGys{"frmtol_TC35SendSM_ImportGys", "导入供应商手机", "Gys", "供应商分类", "chkLoadSubKindGys",
                         "加载下级分类的供应商", "供应商", "供应商.其他联系人", 1710, 2430, 8010, 4725};
const SmsImportKind kKh{"frmtol_TC35SendSM_ImportKh", "导入客户手机", "Kh", "客户分类", "chkLoadSubKindKh",
                        "加载下级分类的客户", "客户", "客户.其他联系人", 1425, 2265, 7485, 4725};
const SmsImportKind kYwy{"frmtol_TC35SendSM_ImportYwy", "导入业务员手机", "Ywy", nullptr, nullptr, nullptr,
                         "业务员", nullptr, 1710, 0, 5475, 4260};

QString u8(const char* s) { return QString::fromUtf8(s); }

// A magnifier over a page: the picture of the title band.
QPixmap titlePicture()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(3, 2, 18, 24);
    for (int y = 7; y < 22; y += 4) p.drawLine(6, y, 17, y);
    p.setBrush(QColor(200, 230, 255, 200));
    p.setPen(QPen(QColor(40, 60, 120), 2));
    p.drawEllipse(QPoint(19, 17), 7, 7);
    p.setPen(QPen(QColor(40, 60, 120), 3));
    p.drawLine(24, 22, 30, 28);
    return pm;
}
} // namespace

SmsImportForm::SmsImportForm(const SmsImportKind& k, QWidget* parent) : QDialog(parent), kind(k)
{
    setObjectName(u8(kind.formName));
    setWindowTitle(u8(kind.caption));
    // No close box: the form closes through btnCancel or Esc.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    QFont body(QStringLiteral("宋体"));
    body.setPointSizeF(9.75);
    setFont(body);

    auto* outer = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    auto* pic = new QLabel(this);
    pic->setPixmap(titlePicture());
    band->addWidget(pic);
    auto* title = new QLabel(u8(kind.caption), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf(QStringLiteral("楷体_GB2312"));
    tf.setPointSize(15);
    tf.setBold(true);
    title->setFont(tf);
    band->addWidget(title);
    band->addStretch();
    btnOk = new QPushButton(QStringLiteral("选择(&I)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消(&U)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOk, btnCancel}) {
        b->setFixedSize(945 / flex::kTwipsPerPixel, 405 / flex::kTwipsPerPixel);
        b->setAutoDefault(false);
        band->addWidget(b);
    }
    outer->addLayout(band);

    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    const QString s = u8(kind.stem);
    using colclass::kReadOnly, colclass::kSystem;
    grdView->DefineColumns({
        {QStringLiteral("Fix"), QString(), 300, kSystem},
        {key("Name"), QStringLiteral("名称"), 1620, kReadOnly},
        {key("Mobile"), QStringLiteral("手机"), 1710, kReadOnly},
        {QStringLiteral("MobileFromTable"), QStringLiteral("MobileFromTable"), kind.fromTableWidth, kSystem, true},
        {key("Id"), key("Id"), 1185, kSystem, true},
        {QStringLiteral("RowState"), QStringLiteral("RowState"), 960, kSystem, true},
    });
    grdView->SetFixedCols(1);
    grdView->SetEditable(flex::flexEDNone);
    grdView->SetSelectionMode(flex::flexSelectionListBox);
    grdView->SetRowHeightMin(280);
    grdView->ColWidthMin = 300;
    for (int c = 1; c < grdView->Cols(); ++c) grdView->SetColAlignment(c, flex::flexAlignLeftCenter);
    grdView->installEventFilter(this);

    imlIcons = MakeLbTreeImages(this);
    imlIcons->setObjectName(QStringLiteral("imlIcons"));
    if (twin()) {
        auto* split = new QSplitter(this);
        auto* left = new QWidget(split);
        auto* ll = new QVBoxLayout(left);
        ll->setContentsMargins(0, 0, 0, 0);
        chkLoadSubKind = new QCheckBox(u8(kind.subBoxCaption), left);
        chkLoadSubKind->setObjectName(u8(kind.subBoxName));
        ll->addWidget(chkLoadSubKind);
        tvwSyb = new TreeView(left, QStringLiteral("tvwSyb"));
        tvwSyb->SetImageList(imlIcons);
        tvwSyb->installEventFilter(this);
        ll->addWidget(tvwSyb);
        auto* right = new QWidget(split);
        auto* rl = new QVBoxLayout(right);
        rl->setContentsMargins(0, 0, 0, 0);
        chkLoadQtlxr = new QCheckBox(QStringLiteral("加载其他联系人"), right);
        chkLoadQtlxr->setObjectName(QStringLiteral("chkLoadQtlxr"));
        chkLoadQtlxr->setChecked(true);
        rl->addWidget(chkLoadQtlxr);
        grdView->setParent(right);
        rl->addWidget(grdView);
        split->addWidget(left);
        split->addWidget(right);
        split->setSizes({kind.treeWidthTwips / flex::kTwipsPerPixel,
                         (kind.designWidthTwips - kind.treeWidthTwips) / flex::kTwipsPerPixel});
        split->setStretchFactor(1, 1);
        outer->addWidget(split, 1);
        connect(tvwSyb, &TreeView::NodeClick, this, [this](TreeNode* n) { LoadNode(n); });
        for (QCheckBox* box : {chkLoadSubKind, chkLoadQtlxr})
            connect(box, &QCheckBox::clicked, this, [this] { reloadSelectedNode(); });
    } else {
        outer->addWidget(grdView, 1);
    }

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    abrPopMenu->AddBand(QStringLiteral("popView"), Band::PopUp)
        ->AddTool(QStringLiteral("mnuViewGridSetting"), QStringLiteral("表格设置"));
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& tool) {
        if (tool.compare(QStringLiteral("mnuViewGridSetting"), Qt::CaseInsensitive) == 0) ShowGrdSetting(*grdView, QString());
    });
    connect(grdView, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) abrPopMenu->Bands(QStringLiteral("popView"))->PopupMenu();
    });
    connect(grdView, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grdView);
    });
    connect(grdView, &VSFlexGrid::DblClick, this, &SmsImportForm::PushSelected);
    connect(btnOk, &QPushButton::clicked, this, &SmsImportForm::PushSelected);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(kind.designWidthTwips / flex::kTwipsPerPixel, kind.designHeightTwips / flex::kTwipsPerPixel);

    // Load.
    LoadGrdSetting(u8(kind.formName), *grdView);
    if (twin()) {
        grdView->SetOutlineBar(flex::flexOutlineBarComplete);
        grdView->SetOutlineCol(grdView->ColIndex(key("Name")));
        LoadLbTree(*tvwSyb, s, u8(kind.rootText));
        mstrLastNodeKey.clear();
    } else {
        FillGrdFromRs(GetRecordSetFromMainDB(
                          QStringLiteral("select *,'TYwy' as MobileFromTable,'业务员' as MobileFrom from TYwy order by ") +
                          SqlOrderText(QStringLiteral("YwyNum")) + QStringLiteral(", YwyId")),
                      *grdView, true);
        afterFill();
    }
    CentreOnScreen(*this);
}

SmsImportForm::~SmsImportForm() = default;

QString SmsImportForm::key(const char* what) const
{
    return twin() ? u8(kind.stem) + QStringLiteral("OrLxr") + QLatin1String(what) : u8(kind.stem) + QLatin1String(what);
}

void SmsImportForm::done(int r)
{
    if (!m_saved) SaveGrdSetting(u8(kind.formName), *grdView);
    m_saved = true;
    QDialog::done(r);
}

bool SmsImportForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdView && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            PushSelected();
            return true;
        }
        if (k == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    if (watched == tvwSyb && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (watched == grdView && event->type() == QEvent::FocusIn) {
        if (grdView->Row() < grdView->FixedRows() && grdView->Rows() > grdView->FixedRows())
            grdView->SetRow(grdView->FixedRows());
    }
    return QDialog::eventFilter(watched, event);
}

void SmsImportForm::reloadSelectedNode()
{
    mstrLastNodeKey.clear();
    // With no node selected the list stays as it is.
    LoadNode(tvwSyb ? tvwSyb->SelectedItem() : nullptr);
}

void SmsImportForm::LoadNode(TreeNode* node)
{
    if (!node || !twin()) return;
    node->EnsureVisible();
    if (node->Key().compare(mstrLastNodeKey, Qt::CaseInsensitive) == 0) return;
    mstrLastNodeKey = node->Key();
    grdView->SetRows(grdView->FixedRows());
    const QString s = u8(kind.stem);
    const long id = NodeKeyId(node->Key());
    QString sql = QStringLiteral("select ") + s + QStringLiteral("Name as ") + key("Name") + u',' + s +
                  QStringLiteral("Mobile as ") + key("Mobile") + u',' + s + QStringLiteral("Id as ") + key("Id") +
                  QStringLiteral(",'T") + s + QStringLiteral("' as MobileFromTable,'") + u8(kind.master) +
                  QStringLiteral("' as MobileFrom from T") + s;
    // The sub-categories come through their parent links, so a code that merely
    // begins like the category's ("01100" beside "0110") is not taken in.
    bool run = true;
    if (chkLoadSubKind->isChecked()) {
        if (id != 0)
            sql += QStringLiteral(" where ") + s + s + QStringLiteral("lbId in (") +
                   GetLbIdList(QStringLiteral("T") + s + QStringLiteral("lb"), id) + u')';
    } else if (id != 0) {
        sql += QStringLiteral(" where ") + s + s + QStringLiteral("lbId=") + QString::number(id);
    } else {
        run = false;  // no master belongs to the root itself
    }
    if (run) {
        sql += QStringLiteral(" order by ") + s + QStringLiteral("Code");
        RecordsetPtr rs = GetRecordSetFromMainDB(sql);
        if (rs) {
            grdView->SetRedraw(false);
            const int idCol = grdView->ColIndex(key("Id"));
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                const int r = grdView->Rows();
                grdView->SetRows(r + 1);
                FillGrdRowFromRs(*rs, *grdView, r);
                grdView->SetRowOutlineLevel(r, 0);
                if (chkLoadQtlxr->isChecked()) loadContacts(grdView->ValueMatrix(r, idCol));
            }
            grdView->SetRedraw(true);
        }
    }
    afterFill();
}

void SmsImportForm::loadContacts(double masterId)
{
    const QString s = u8(kind.stem);
    const QString l = s + QStringLiteral("lxr");
    // The aliases differ from the column keys in one letter's case only: keys match
    // field names without regard to case.
    const QString sql = QStringLiteral("select '[' || COALESCE(") + s + QStringLiteral("Name,'') || '].' || COALESCE(") + l +
                        QStringLiteral("Name,'') as ") + s + QStringLiteral("OrlxrName,") + l + QStringLiteral("Mobile as ") + s +
                        QStringLiteral("OrlxrMobile,") + l + QStringLiteral("Id as ") + s + QStringLiteral("OrlxrId,'T") + l +
                        QStringLiteral("' as MobileFromTable,'") + u8(kind.contact) + QStringLiteral("' as MobileFrom from T") + l +
                        QStringLiteral(" inner join T") + s + QStringLiteral(" on T") + l + u'.' + l + s +
                        QStringLiteral("Id=T") + s + u'.' + s + QStringLiteral("Id where ") + l + s +
                        QStringLiteral("Id=? order by ") + l + QStringLiteral("Id");
    RecordsetPtr rs = GetRecordSetFromMainDBBound(sql, {qlonglong(masterId)});
    if (!rs) return;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const int r = grdView->Rows();
        grdView->SetRows(r + 1);
        FillGrdRowFromRs(*rs, *grdView, r);
        grdView->SetRowOutlineLevel(r, 1);
    }
}

void SmsImportForm::afterFill()
{
    SetGrdRowsColor(*grdView, -1);
    if (grdView->Row() < grdView->FixedRows() && grdView->Rows() > grdView->FixedRows())
        grdView->SetRow(grdView->FixedRows());
    ShowRowIcons(*grdView);
}

void SmsImportForm::PushSelected()
{
    SmsRecipientTarget* target = m_target;
    if (!target)
        target = dynamic_cast<SmsRecipientTarget*>(formregistry::FindLoaded(QStringLiteral("frmtol_TC35SendSM")));
    if (!target) return;
    const int mobile = grdView->ColIndex(key("Mobile")), name = grdView->ColIndex(key("Name"));
    const int table = grdView->ColIndex(QStringLiteral("MobileFromTable")), id = grdView->ColIndex(key("Id"));
    std::vector<SmsRecipient> rows;
    for (int i = 0; i < grdView->SelectedRows(); ++i) {
        const int r = grdView->SelectedRow(i);
        if (r < grdView->FixedRows()) continue;
        rows.push_back({grdView->TextMatrix(r, mobile), grdView->TextMatrix(r, name), grdView->TextMatrix(r, table),
                        grdView->ValueMatrix(r, id)});
    }
    if (rows.empty()) return;
    target->AddNewRowsToGridMobile(rows);
}

frmtol_TC35SendSM_ImportGys::frmtol_TC35SendSM_ImportGys(QWidget* parent) : SmsImportForm(kGys, parent) {}
frmtol_TC35SendSM_ImportKh::frmtol_TC35SendSM_ImportKh(QWidget* parent) : SmsImportForm(kKh, parent) {}
frmtol_TC35SendSM_ImportYwy::frmtol_TC35SendSM_ImportYwy(QWidget* parent) : SmsImportForm(kYwy, parent) {}
