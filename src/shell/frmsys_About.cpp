/*
 * Shows a fixed-size box with the product name, the version, the agent's details and a picture on
 * the left. The constructor places the controls and then calls Form_Load, which fills them from
 * program-wide settings and falls back to a picture drawn in code. Mouse events on the left
 * picture come in through the event filter and feed a right-click counter, which decides whether a
 * left double click opens a further message.
 */
#include "frmsys_About.h"
#include "buildsettings.h"
#include "data/globals.h"
#include "forms/modal.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {
[[maybe_unused]] const bool kAboutRegistered = TVRN_REGISTER_FORM(frmsys_About);

// Twips at 96 dots per inch: 15 to a pixel.
constexpr int aboutPx(int twips) { return twips / 15; }

// Qt tries the families in the order given, so the later names serve systems that lack the first.
QFont aboutFont(const QStringList& families, double points)
{
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    return f;
}

QPixmap aboutBackground(int w, int h)
{
    QPixmap pm(w, h);
    QPainter p(&pm);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xD8, 0xE6, 0xF6));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0xC8, 0xD8, 0xEE));
    // Ten thin lines, six pixels apart, rule the bottom 60 pixels of the gradient.
    for (int y = h - 60; y < h; y += 6) p.drawLine(0, y, w, y);
    return pm;
}
} // namespace

frmsys_About::frmsys_About(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_About"));
    setWindowTitle(QStringLiteral("关于"));
    MakeFixedDialog(this);
    // The measures are in twips: 5880 by 4005 gives a dialog of 392 by 267 pixels.
    setFixedSize(aboutPx(5880), aboutPx(4005));

    // Sibling widgets stack in the order of their creation, so the background has to be made first
    // or it would cover the labels, the text box and the button. At 283 pixels it is taller than
    // the dialog, which cuts off its lowest 16.
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(aboutPx(1680), 0, aboutPx(4215), aboutPx(4245));
    Image2->setScaledContents(true);
    Image2->setPixmap(aboutBackground(Image2->width(), Image2->height()));

    imgLeft = new QLabel(this);
    imgLeft->setObjectName(QStringLiteral("imgLeft"));
    // The picture is 117 pixels wide and the background starts at 112; made later, the picture
    // covers the five pixels they share.
    imgLeft->setGeometry(0, 0, aboutPx(1755), aboutPx(4035));
    imgLeft->setScaledContents(true);
    // A QLabel has no signal for mouse presses, so the dialog watches the label's events itself.
    imgLeft->installEventFilter(this);

    const QStringList song = {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")};
    lblProductName = new QLabel(this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductName->setFont(aboutFont({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                                       QStringLiteral("Noto Serif CJK SC")},
                                      14.25));
    lblProductName->move(aboutPx(1920), aboutPx(120));
    Label4 = new QLabel(QStringLiteral("版本："), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(aboutFont(song, 10.5));
    Label4->move(aboutPx(1920), aboutPx(480));
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(aboutFont(song, 10.5));
    lblVersion->move(aboutPx(2640), aboutPx(480));
    for (QLabel* l : {lblProductName, Label4, lblVersion}) l->setAttribute(Qt::WA_TranslucentBackground);

    txtAgentInfo = new QPlainTextEdit(this);
    txtAgentInfo->setObjectName(QStringLiteral("txtAgentInfo"));
    txtAgentInfo->setReadOnly(true);
    txtAgentInfo->setFont(aboutFont(song, 9));
    txtAgentInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtAgentInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtAgentInfo->setGeometry(aboutPx(1920), aboutPx(840), aboutPx(3735), aboutPx(1575));
    QPalette pal = txtAgentInfo->palette();
    pal.setColor(QPalette::Base, QColor(0xEF, 0xF4, 0xFC));
    txtAgentInfo->setPalette(pal);

    btnExit = new QPushButton(QStringLiteral("退出(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setGeometry(aboutPx(5040), aboutPx(3480), aboutPx(735), aboutPx(375));
    connect(btnExit, &QPushButton::clicked, this, &frmsys_About::btnExit_Click);

    // Centring uses rect(), which has its final size only because setFixedSize ran earlier.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // Comes last because it writes to the controls created above and measures the labels in the
    // fonts set there.
    Form_Load();
}

QString frmsys_About::AgentInfoText()
{
    // The company line is present even when no name is set; each further line appears only if its
    // value is filled. With just a name and a telephone number the text has two lines.
    QString text = pstrAgentGsName.isEmpty() ? QStringLiteral(TVRN_ABOUT_DEFAULT_COMPANY_LINE) : QStringLiteral("公司：") + pstrAgentGsName;
    // The order of this table is the order on screen. It holds pointers to the settings, so a new
    // detail needs only another pair here. The labels are narrow literals read with fromUtf8, so
    // they must be compiled as UTF-8.
    const std::pair<const char*, const QString*> lines[] = {
        {"全称：", &pstrAgentGsQc},      {"电话：", &pstrAgentGsTel},     {"传真：", &pstrAgentGsFax},
        {"手机：", &pstrAgentGsMobile},  {"地址：", &pstrAgentGsAdr},     {"邮编：", &pstrAgentGsYb},
        {"联系人：", &pstrAgentGsLxr},   {"Email：", &pstrAgentGsEmail},  {"网址：", &pstrAgentGsWeb},
        {"QQ：", &pstrAgentGsQQ},        {"Msn：", &pstrAgentGsMsn},      {"商贸通：", &pstrAgentGsAlibaba},
        {"开户行：", &pstrAgentGsBank},  {"账号：", &pstrAgentGsBankNum}, {"税号：", &pstrAgentGsSh}};
    for (const auto& [label, value] : lines)
        if (!value->isEmpty()) text += QStringLiteral("\r\n") + QString::fromUtf8(label) + *value;
    return text;
}

QPixmap frmsys_About::BuiltInLeftPicture()
{
    const int w = aboutPx(1755), h = aboutPx(4035);
    QPixmap pm(w, h);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(30, 70, 140));
    g.setColorAt(1, QColor(110, 160, 215));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(255, 255, 255, 60));
    // Each line climbs at 45 degrees from the bottom edge to the top. Starting at -h makes the
    // first one end in the top left corner, so the stripes cover the whole picture and not just
    // its lower right part.
    for (int i = -h; i < w; i += 14) p.drawLine(i, h, i + h, 0);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, h / 2 - 40, w, 80), Qt::AlignCenter, QStringLiteral("TVRN"));
    return pm;
}

void frmsys_About::Form_Load()
{
    lblVersion->setText(ProgramVersionText());
    // The labels were placed with move() alone, so they must be resized after each change of text
    // or a longer one would be cut off.
    lblVersion->adjustSize();
    lblProductName->setText(pstrAgentProductName);
    lblProductName->adjustSize();
    Label4->adjustSize();
    txtAgentInfo->setPlainText(AgentInfoText());
    // A picture file that exists but cannot be read leaves the built-in picture.
    QPixmap left;
    // An empty path, a missing file and a folder all leave the pixmap null, which selects the
    // built-in picture below. A loaded picture is stretched to the label's size, whatever its
    // proportions.
    if (!pstrAboutFormLeftPictureFile.isEmpty() && QFileInfo(pstrAboutFormLeftPictureFile).isFile()) left.load(pstrAboutFormLeftPictureFile);
    imgLeft->setPixmap(left.isNull() ? BuiltInLeftPicture() : left);
    mintRightClickCount = 0;
}

void frmsys_About::btnExit_Click() { done(QDialog::Accepted); }

void frmsys_About::imgLeft_MouseDown(Qt::MouseButton button)
{
    // Other buttons neither count nor reset, so the left presses that belong to a double click
    // leave the count as it is.
    if (button == Qt::RightButton) ++mintRightClickCount;
}

void frmsys_About::imgLeft_DblClick()
{
    // Exactly nine right presses before the left double click open the message. With eight the
    // count stands and one more press completes it; with ten it returns to zero and nothing is
    // shown.
    if (mintRightClickCount < 9) return;
    const bool show = mintRightClickCount == 9;
    // Cleared before the message opens, so the next round starts from zero.
    mintRightClickCount = 0;
    if (show) MsgBox(QStringLiteral(TVRN_ABOUT_CREDIT_TEXT), vb::vbOKCancel | vb::vbInformation, QStringLiteral(TVRN_ABOUT_CREDIT_TITLE));
}

bool frmsys_About::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgLeft) {
        if (event->type() == QEvent::MouseButtonPress) {
            imgLeft_MouseDown(static_cast<QMouseEvent*>(event)->button());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The window system turns the second of two quick presses into a double
            // click: a right one is still a press; a left one is the double click.
            const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
            if (b == Qt::LeftButton) imgLeft_DblClick();
            else imgLeft_MouseDown(b);
        }
    }
    // The base class lets the event through, so the label still handles it after the counting.
    return QDialog::eventFilter(watched, event);
}
