/*
 * Shows the same kinds of commands as a picture desktop: a column of module pictures on the left
 * and one page per module on the right. Fixed tables describe the modules, icons and arrows, and
 * the constructor turns them into labels at computed places. The labels have no click signal, so
 * eventFilter catches their mouse releases and passes them to SelectModule or Icon_MouseUp.
 * SelectModule keeps the module pictures and the hidden tabs of tabMain in step, so page changes
 * should go through it. Icons cannot be moved here, and closing the window only unloads the hosted
 * panels.
 */
#include "frmxt_Main_Vanta.h"
#include "commandbands.h"
#include "desktoppictures.h"
#include "mainpanels.h"
#include "data/globals.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/widgets.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

[[maybe_unused]] const bool kPictureDesktopRegistered = TVRN_REGISTER_FORM(frmxt_Main_Vanta);

namespace {
// The icon tables count in cells of this size, and fractions are allowed. The picture is smaller
// than the cell, which leaves room for the caption under it.
constexpr int kVantaCellW = 112, kVantaCellH = 96, kVantaIconPx = 48;

QPixmap vantaPointerPicture()
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x7a, 0xc8, 0xff));
    // The tip lies at 2, 2, which buildIconPanel uses as the hot spot of the cursor.
    p.drawPolygon(QPolygonF({QPointF(2, 2), QPointF(2, 18), QPointF(6, 14), QPointF(10, 21), QPointF(13, 19), QPointF(9, 12),
                             QPointF(15, 12)}));
    return pm;
}

// The bracket of the sales page: from the order it branches to the wholesale sale
// above and the retail sale below.
QPixmap vantaBracketPicture(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c(0xe0, 0x7a, 0x10);
    p.setPen(QPen(c, 5, Qt::SolidLine, Qt::RoundCap));
    // The arms meet the icons of the first and the last row, 4 pixels below their centres. With
    // the 112 by 480 picture used on the sales page, x is 56, top is 28, bottom is 480 - 96 + 24 +
    // 4 = 412 and mid is 220, level with the icon in row 2.
    const int x = w / 2, top = kVantaIconPx / 2 + 4, bottom = h - kVantaCellH + kVantaIconPx / 2 + 4, mid = (top + bottom) / 2;
    p.drawLine(4, mid, x, mid);
    p.drawLine(x, top, x, bottom);
    p.drawLine(x, top, w - 12, top);
    p.drawLine(x, bottom, w - 12, bottom);
    // The arrowheads are filled without an outline, otherwise the thick pen would swell them. They
    // begin at w - 14 while the lines end at w - 12, so no gap shows between them.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int y : {top, bottom}) p.drawPolygon(QPolygonF({QPointF(w - 2, y), QPointF(w - 14, y - 8), QPointF(w - 14, y + 8)}));
    return pm;
}

// Places an arrow by cell, with the same column and row units as the icons, so both move together
// when the cell size changes.
struct VantaArrow {
    int page;
    QString type;
    double col, row;
};
const std::vector<VantaArrow>& vantaArrows()
{
    static const std::vector<VantaArrow> arrows = {
        {0, "RightArrow", 1, 0}, {0, "RightArrow", 3, 0}, {0, "DownArrow", 2, 1}, {0, "RightArrow", 3, 2},
        {1, "DownArrow", 0, 1},  {1, "DownArrow", 2, 1},  {1, "RightArrow", 3, 0}, {1, "RightArrow", 3, 2},
        {1, "RightArrow", 3, 4},
    };
    return arrows;
}
} // namespace

const std::vector<VantaIconDef>& VantaIcons()
{
    // The fields are page, key, index, caption, band, column and row. An index of 0 or 1 tells
    // apart two icons with the same key, such as Pfxsjsd on pages 1 and 3; -1 means the key occurs
    // once. The page is the module index, so its numbers differ from those of DesktopIcons, and
    // pages 4 and 6 have no icons because they hold panels.
    static const std::vector<VantaIconDef> icons = {
        {0, "Cgdd", -1, "采购订单", "bndCgdd", 0, 0},
        {0, "Cgjhd", -1, "采购进货单", "bndCgjhd", 2, 0},
        {0, "Cgjhjsd", 0, "采购进货结算单", "bndCgjhjsd", 4, 0},
        {0, "Cgthd", -1, "采购退货单", "bndCgthd", 2, 2},
        {0, "Cgthjsd", 0, "采购退货结算单", "bndCgthjsd", 4, 2},
        {1, "Xsbjd", -1, "销售报价单", "bndXsbjd", 0, 0},
        {1, "Pfxsd", -1, "批发销售单", "bndPfxsd", 2, 0},
        {1, "Pfxsjsd", 0, "批发销售结算单", "bndPfxsjsd", 4, 0},
        {1, "Xsdd", -1, "销售订单", "bndXsdd", 0, 2},
        {1, "Pfthd", -1, "批发退货单", "bndPfthd", 2, 2},
        {1, "Pfthjsd", 0, "批发退货结算单", "bndPfthjsd", 4, 2},
        {1, "Lsxsd", -1, "零售销售单", "bndLsxsd", 2, 4},
        {1, "Lsthd", -1, "零售退货单", "bndLsthd", 4, 4},
        {2, "Spcld", -1, "商品拆零单", "bndSpcld", 0, 0},
        {2, "Spzzd", -1, "商品组装单", "bndSpzzd", 1.5, 0},
        {2, "Qtjcd", -1, "其他进仓单", "bndQtjcd", 0, 1.5},
        {2, "Qtccd", -1, "其他出仓单", "bndQtccd", 1.5, 1.5},
        {2, "Tjd", -1, "调价单", "bndTjd", 3, 1.5},
        {2, "Dkd", -1, "调库单", "bndDkd", 0, 3},
        {2, "Pd", -1, "盘点", "bndPd", 1.5, 3},
        {3, "Cgjhjsd", 1, "采购进货结算单", "bndCgjhjsd", 0, 0},
        {3, "Cgthjsd", 1, "采购退货结算单", "bndCgthjsd", 1.5, 0},
        {3, "Qtszd", -1, "其他收支单", "bndQtszd", 3, 0},
        {3, "Pfxsjsd", 1, "批发销售结算单", "bndPfxsjsd", 0, 1.5},
        {3, "Pfthjsd", 1, "批发退货结算单", "bndPfthjsd", 1.5, 1.5},
        {5, "Kc", -1, "库存", "bndQtgnKc", 0, 0},
        {5, "Khgx", -1, "客户关系", "bndQtgnCrm", 1.5, 0},
        {7, "Gys", -1, "供应商", "bndGys", 0, 0},
        {7, "Ck", -1, "仓库", "bndCk", 1.5, 0},
        {7, "Qtjcyy", -1, "其他进仓原因", "bndQtjcyy", 3, 0},
        {7, "Yhfs", -1, "运货方式", "bndYhfs", 4.5, 0},
        {7, "Kh", -1, "客户", "bndKh", 0, 1.5},
        {7, "Sp", -1, "商品", "bndSp", 1.5, 1.5},
        {7, "Qtccyy", -1, "其他出仓原因", "bndQtccyy", 3, 1.5},
        {7, "Zffs", -1, "支付方式", "bndZffs", 4.5, 1.5},
        {7, "Ywy", -1, "业务员", "bndYwy", 0, 3},
        {7, "Szxm", -1, "收支项目", "bndSzxm", 1.5, 3},
        {7, "Tjyy", -1, "调价原因", "bndTjyy", 3, 3},
        {7, "Jsfs", -1, "结算方式", "bndJsfs", 4.5, 3},
        {8, "Czy", -1, "操作员", "bndCzy", 0, 0},
        {8, "Gszl", -1, "公司资料", "bndGszl", 1.5, 0},
        {8, "Printer", -1, "打印格式", "bndPrinter", 3, 0},
        {8, "Database", -1, "数据库", "bndDatabase", 0, 1.5},
        {8, "Qcsz", -1, "设置期初", "bndSzqc", 1.5, 1.5},
        {8, "Xtjx", -1, "系统检修", "bndHospital", 3, 1.5},
    };
    return icons;
}

const std::vector<VantaModuleDef>& VantaModules()
{
    // Each index equals its position in the list. It is also the subscript of m_modules and of the
    // page names and the number of the tab, so inserting a module means renumbering the rest and
    // the literals 4, 6 and 7 in the code.
    static const std::vector<VantaModuleDef> modules = {
        {0, "Cggl", "采购管理"}, {1, "Xsgl", "销售管理"}, {2, "Nbgl", "内部管理"}, {3, "Cwgl", "财务管理"}, {4, "Tjfx", "统计分析"},
        {5, "Qtgn", "其他功能"}, {6, "Cgcx", "常用查询"}, {7, "Jczl", "基础资料"}, {8, "Xtsz", "系统维护"},
    };
    return modules;
}

namespace {
// The picture of an icon: the desktop picture of the same function.
QString vantaPictureOf(const QString& key)
{
    // Holds only the keys whose picture has another name, in lower case because the lookup lowers
    // its argument. Any other key is its own picture name: Kc gives QtgnKc, while Cgdd stays Cgdd.
    static const QHash<QString, QString> other = {{QStringLiteral("kc"), QStringLiteral("QtgnKc")},
                                                  {QStringLiteral("khgx"), QStringLiteral("QtgnCrm")},
                                                  {QStringLiteral("pd"), QStringLiteral("Pdd")},
                                                  {QStringLiteral("szxm"), QStringLiteral("Zf")},
                                                  {QStringLiteral("gszl"), QStringLiteral("GsInfo")},
                                                  {QStringLiteral("database"), QStringLiteral("DbMng")},
                                                  {QStringLiteral("qcsz"), QStringLiteral("Szqc")},
                                                  {QStringLiteral("xtjx"), QStringLiteral("Hospital")}};
    return other.value(key.toLower(), key);
}
QString vantaElementName(const char* prefix, const VantaIconDef& d)
{
    QString n = QString::fromLatin1(prefix) + d.key;
    // The index is appended only when there is one, giving imgPfxsjsd_1 but plain imgDatabase.
    // Form_Load finds the database labels by names built here.
    if (d.index >= 0) n += u'_' + QString::number(d.index);
    return n;
}
} // namespace

frmxt_Main_Vanta::frmxt_Main_Vanta(QWidget* parent) : QWidget(parent)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("主界面"));
    resize(1000, 700);
    mnuMain = MakeMainMenu(this, true);
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    imlLeftMenu = new ImageList(this, QStringLiteral("imlLeftMenu"));
    // Two pictures per module are prepared under keys such as Cggl_NoSelect and Cggl_Selected.
    // SelectModule puts the same keys together again, so the suffixes must match.
    for (const VantaModuleDef& m : VantaModules()) {
        imlLeftMenu->Add(m.key + QStringLiteral("_NoSelect"), ModulePicture(m.key, m.caption, false));
        imlLeftMenu->Add(m.key + QStringLiteral("_Selected"), ModulePicture(m.key, m.caption, true));
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setMenuBar(mnuMain->MenuBarWidget());
    auto* szrTop = new QWidget(this);
    szrTop->setObjectName(QStringLiteral("szrTop"));
    szrTop->setFixedHeight(56);
    auto* top = new QHBoxLayout(szrTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto* picTopLeft = new QLabel(szrTop);
    picTopLeft->setObjectName(QStringLiteral("picTopLeft"));
    picTopLeft->setFixedSize(260, 56);
    picTopLeft->setPixmap(BrandingPicture(0, 260, 56));
    auto* imgTopCenter = new QLabel(szrTop);
    imgTopCenter->setObjectName(QStringLiteral("imgTopCenter"));
    imgTopCenter->setScaledContents(true);
    imgTopCenter->setMinimumWidth(10);
    imgTopCenter->setPixmap(BrandingPicture(1, 400, 56));
    auto* imgTopRight = new QLabel(szrTop);
    imgTopRight->setObjectName(QStringLiteral("imgTopRight"));
    imgTopRight->setFixedSize(240, 56);
    imgTopRight->setPixmap(BrandingPicture(2, 240, 56));
    top->addWidget(picTopLeft);
    top->addWidget(imgTopCenter, 1);
    top->addWidget(imgTopRight);
    outer->addWidget(szrTop);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("picLeftMenu"));
    // The selector limits the background to the column itself; without it the labels inside would
    // inherit the style.
    column->setStyleSheet(QStringLiteral("#picLeftMenu { background:#c8d6ea; }"));
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_modules.assign(VantaModules().size(), nullptr);
    for (const VantaModuleDef& m : VantaModules()) {
        // A separator goes above module 7 and sets the last two modules apart. It gets no event
        // filter, so clicking it does nothing.
        if (m.index == 7) {
            auto* sep = new QLabel(column);
            sep->setObjectName(QStringLiteral("imgLeftMenuSeparator"));
            QPixmap pm(192, 46);
            pm.fill(QColor(0xb4, 0xc4, 0xdc));
            sep->setPixmap(pm);
            col->addWidget(sep);
        }
        auto* img = new QLabel(column);
        img->setObjectName(QStringLiteral("img") + m.key);
        img->setFixedSize(192, 46);
        img->setPixmap(imlLeftMenu->Picture(m.key + QStringLiteral("_NoSelect")));
        // The key of the picture on show is kept as a property, because a pixmap cannot tell which
        // state it stands for. ModulePictureKey reads it, and SelectModule has to update it along
        // with the pixmap.
        img->setProperty("pictureKey", m.key + QStringLiteral("_NoSelect"));
        img->setCursor(Qt::PointingHandCursor);
        img->installEventFilter(this);
        m_modules[size_t(m.index)] = img;
        col->addWidget(img);
    }
    auto* closing = new QLabel(column);
    closing->setObjectName(QStringLiteral("imgLeftMenuEnd"));
    QPixmap end(192, 27);
    end.fill(QColor(0x8a, 0x9b, 0xb5));
    closing->setPixmap(end);
    col->addWidget(closing);
    col->addStretch();
    body->addWidget(column);

    tabMain = new TabStrip(this, QStringLiteral("tabMain"));
    body->addWidget(tabMain, 1);
    // The null entries belong to modules 4 and 6, whose pages hold the report and query panels and
    // are not built by buildIconPanel.
    static const char* const pageNames[] = {"picCggl", "picXsgl", "picNbgl", "picCwgl", nullptr, "picQtgn", nullptr, "picJczl", "picXtwh"};
    for (const VantaModuleDef& m : VantaModules()) {
        QWidget* page = nullptr;
        if (m.index == 4) {
            page = new QWidget;
            m_rpt = MakeReportPanel(kFormName, page, abrPopMenu);
        } else if (m.index == 6) {
            page = new QWidget;
            m_qry = MakeQueryPage(kFormName, page, abrPopMenu);
        } else {
            page = buildIconPanel(m.index, QString::fromLatin1(pageNames[m.index]));
        }
        // Pages are added in module order, so the tab index and the module index are the same
        // number.
        tabMain->AddTab(page, m.caption, m.key);
    }
    // The module pictures choose the pages: the page control shows no tabs.
    tabMain->tabBar()->hide();
    tabMain->setDocumentMode(true);
    // Connected after the pages are in place, so the signals raised while adding tabs are not
    // handled.
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& t) { abrPopMenu_ToolClick(t); });
    connect(tabMain, &QTabWidget::currentChanged, this, [this](int index) { tabMain_Click(index); });
    // The keys choose a module as its picture does.
    AddPageKeys(*this, *tabMain, [this](int index) { SelectModule(short(index)); });

    Form_Load();
}

frmxt_Main_Vanta::~frmxt_Main_Vanta() = default;

QWidget* frmxt_Main_Vanta::buildIconPanel(int page, const QString& name)
{
    auto* panel = new QWidget;
    panel->setObjectName(name);
    // Without this the widget would not paint the palette colour set just below.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0xf7, 0xfa, 0xfd));
    panel->setPalette(pal);
    // Made once per panel and shared by its icons and captions.
    const QCursor pointer(vantaPointerPicture(), 2, 2);
    constexpr int ox = 36, oy = 28;
    for (const VantaIconDef& d : VantaIcons()) {
        if (d.page != page) continue;
        // Turns cells into pixels from the origin 36, 28. An icon at column 1.5, row 3 gets x = 36
        // + 168 = 204 and y = 28 + 288 = 316.
        const int x = ox + int(d.col * kVantaCellW), y = oy + int(d.row * kVantaCellH);
        auto* img = new QLabel(panel);
        img->setObjectName(vantaElementName("img", d));
        img->setPixmap(DesktopIconPicture(vantaPictureOf(d.key), kVantaIconPx));
        // The picture is centred in its cell: (112 - 48) / 2 leaves 32 pixels on either side.
        img->setGeometry(x + (kVantaCellW - kVantaIconPx) / 2, y, kVantaIconPx, kVantaIconPx);
        img->setProperty("iconKey", d.key);
        auto* lbl = new QLabel(d.caption, panel);
        lbl->setObjectName(vantaElementName("lbl", d));
        lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The caption reaches 8 pixels past the cell on both sides, which gives long names 128
        // pixels and keeps them centred under the picture.
        lbl->setGeometry(x - 8, y + kVantaIconPx + 4, kVantaCellW + 16, 20);
        // Picture and caption carry the same iconKey, so eventFilter treats a click on either one
        // alike.
        lbl->setProperty("iconKey", d.key);
        img->setCursor(pointer);
        // Two captions keep the normal pointer, as they always have.
        const bool plain = (d.key == QStringLiteral("Jsfs")) || (d.key == QStringLiteral("Pfthjsd") && d.index == 0);
        if (!plain) lbl->setCursor(pointer);
        for (QLabel* w : {img, lbl}) w->installEventFilter(this);
    }
    for (const VantaArrow& a : vantaArrows()) {
        if (a.page != page) continue;
        // The offset of 6 is half the difference between 48 and 36, so an arrow lies level with
        // the middle of the icons in its row. Arrows get neither a key nor an event filter and are
        // plain decoration.
        auto* arrow = new QLabel(panel);
        arrow->setPixmap(DesktopArrowPicture(a.type, 36));
        arrow->setGeometry(ox + int(a.col * kVantaCellW) + (kVantaCellW - 36) / 2, oy + int(a.row * kVantaCellH) + 6, 36, 36);
    }
    if (page == 1) {
        auto* bracket = new QLabel(panel);
        bracket->setObjectName(QStringLiteral("imgXsBracket"));
        // The bracket fills column 1 over rows 0 to 4, between the order and the two sales.
        bracket->setPixmap(vantaBracketPicture(kVantaCellW, 5 * kVantaCellH));
        bracket->setGeometry(ox + kVantaCellW, oy, kVantaCellW, 5 * kVantaCellH);
        // The captions of the neighbouring columns reach 8 pixels into this one, so the bracket
        // goes behind them and does not cover their text or take their clicks.
        bracket->lower();
    }
    return panel;
}

void frmxt_Main_Vanta::Form_Load()
{
    LoadHostedPanels(m_rpt, m_qry);  // grdYf and grdYs layouts, the tree, the empty sample, day counts
    // Marks the first module. The first tab may already be current, but its picture was created as
    // not selected, so the call is still needed.
    SelectModule(0);
    ApplyDatabaseToolVisibility(*mnuMain, plngArchitecture);
    const bool single = plngArchitecture == 0;
    // The database icon is built like the others and then hidden, picture and caption together,
    // unless plngArchitecture is 0.
    for (const char* n : {"imgDatabase", "lblDatabase"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(single);
}

QLabel* frmxt_Main_Vanta::ModuleImage(int index) const
{
    // An index without a module gives null, which covers the case where no tab is selected.
    if (index < 0 || index >= int(m_modules.size())) return nullptr;
    return m_modules[size_t(index)];
}

QString frmxt_Main_Vanta::ModulePictureKey(const QLabel* image) { return image ? image->property("pictureKey").toString() : QString(); }

void frmxt_Main_Vanta::SelectModule(short intIndex)
{
    auto show = [this](int index, const char* state) {
        QLabel* img = ModuleImage(index);
        if (!img) return;
        const QString key = VantaModules()[size_t(index)].key + QString::fromLatin1(state);
        img->setPixmap(imlLeftMenu->Picture(key));
        img->setProperty("pictureKey", key);
    };
    // The old module is read from tabMain, so its picture has to be reset before the tab changes.
    // When the same module is chosen again, its picture is first reset and then marked, and ends
    // up marked.
    show(tabMain->SelectedIndex(), "_NoSelect");
    show(intIndex, "_Selected");
    tabMain->SetSelectedIndex(intIndex);
}

void frmxt_Main_Vanta::Icon_MouseUp(const QString& key, int)
{
    // The index is not needed to find the band, because icons with the same key name the same one.
    // The button is ignored, so any button opens the menu.
    for (const VantaIconDef& d : VantaIcons())
        if (d.key.compare(key, Qt::CaseInsensitive) == 0) {
            if (Band* b = mnuMain->FindBand(d.band)) b->PopupMenu();
            return;
        }
}

bool frmxt_Main_Vanta::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release, not the press. Every other event goes on to the base class untouched.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        for (size_t i = 0; i < m_modules.size(); ++i)
            if (watched == m_modules[i]) {
                // Only the left button selects a module, but the release of any button on a module
                // picture is consumed.
                if (me->button() == Qt::LeftButton) SelectModule(short(i));
                return true;
            }
        // A watched object without this property yields an empty string, and its event is passed
        // on.
        const QString key = watched->property("iconKey").toString();
        if (!key.isEmpty()) {
            // Converts the Qt button to the numbers the handler takes: 1 for left, 2 for right and
            // 4 for anything else.
            const int button = me->button() == Qt::LeftButton ? 1 : me->button() == Qt::RightButton ? 2 : 4;
            Icon_MouseUp(key, button);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// This desktop adds no tools of its own to the pop-up bar, so each click belongs to one of the
// hosted panels.
void frmxt_Main_Vanta::abrPopMenu_ToolClick(const QString& toolName) { HostedPanelsToolClick(m_rpt, m_qry, toolName); }

void frmxt_Main_Vanta::tabMain_Click(int index)
{
    // Index 6 is the query module, which is refreshed whenever it becomes the current page.
    if (index == 6) RefreshQueryPage(m_qry);
}

bool frmxt_Main_Vanta::PointToNode(const QString& strNodeKey) { return PointReportPanelToNode(m_rpt, strNodeKey); }

void frmxt_Main_Vanta::Form_Unload()
{
    // A second call does nothing, so the panels are unloaded once even if the window is closed
    // again.
    if (m_unloaded) return;
    m_unloaded = true;
    UnloadHostedPanels(m_rpt, m_qry);
}

void frmxt_Main_Vanta::closeEvent(QCloseEvent* event)
{
    // The panels are unloaded before the close is accepted, while their widgets still exist.
    Form_Unload();
    event->accept();
}
