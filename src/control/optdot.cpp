/*
 * Draws a radio button from a caption label and a painted mark box, and turns input on them into
 * the control's events. An event filter on both parts, together with the control's own mouse
 * handlers, brings mouse input to partMouse and keys to markKey, and both lead on to press and
 * select. The look is a single index, m_shown, which showPicture sets and the mark box paints.
 * hoverStep starts the timer and outsideStep ends the hover, while mintPressed holds both back
 * during a press. mblnEnabled starts false, and presses and hovers are ignored until it is set, as
 * InitProperties does.
 */
#include "optdot.h"
#include "optdot_p.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int HoverInterval = 50;  // ms between looks at the pointer while hovered
constexpr short SpaceCode = 32;

// The codes are bits, so held buttons add up: left and right together give 1 | 2 = 3. Presses and
// releases pass one button, moves pass the whole held set.
short buttonCode(Qt::MouseButtons buttons)
{
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// Bits again: Shift with Alt gives 1 | 4 = 5.
short shiftCode(Qt::KeyboardModifiers modifiers)
{
    short code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}
}  // namespace

// The mark box: shows one picture over the control's background colour.
class Optdot::MarkBox : public QWidget {
public:
    explicit MarkBox(Optdot* owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The colour is looked up at each paint, so a system colour index follows the application
        // palette. An index without a colour falls back to the palette's window colour.
        const QColor back = optdotColor(m_owner->BackColor(), QApplication::palette());
        painter.fillRect(rect(), back.isValid() ? back : palette().color(QPalette::Window));
        // The picture carries the pixel ratio, so at ratio 2 its 26 device pixels still cover 13
        // logical ones.
        painter.drawImage(QPoint(0, 0), optdotScaledPicture(m_owner->currentMarkIndex(), devicePixelRatioF()));
    }

private:
    Optdot* m_owner;
};

Optdot::Optdot(QWidget* parent)
    : QWidget(parent), m_host(&OptdotHost::widgetTree()), m_pointer([] { return QCursor::pos(); })
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events come only while a button is held, and the hover look would
    // never start. The label and the mark box need it for the same reason.
    setMouseTracking(true);
    setAutoFillBackground(true);

    m_lbl = new QLabel(QString::fromLatin1(DefaultCaption), this);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setTextFormat(Qt::PlainText);
    m_lbl->setAutoFillBackground(false);  // transparent: the control's background shows through
    m_lbl->setMouseTracking(true);
    m_lbl->installEventFilter(this);
    m_lbl->adjustSize();

    m_p = new MarkBox(this);
    m_p->setObjectName(QStringLiteral("p"));
    m_p->setFocusPolicy(Qt::StrongFocus);
    m_p->setMouseTracking(true);
    m_p->installEventFilter(this);
    // Focus given to the control itself lands on the mark box, the part whose key events
    // eventFilter handles.
    setFocusProxy(m_p);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(HoverInterval);
    connect(m_timer, &QTimer::timeout, this, &Optdot::Timer1_Timer);

    // A hidden widget gets its resize event only once it is shown, so the parts are placed by a
    // direct call after this.
    resize(sizeHint());
    layoutParts();
    // mblnEnabled is still false here, so this picks the disabled picture.
    ShowNormalMark();
    mvarHoverImage = MarkHover;
    mblnGroup = false;
}

Optdot::~Optdot() = default;

QSize Optdot::sizeHint() const
{
    // At 96 dpi this is 1920 / 15 = 128 by 885 / 15 = 59 pixels.
    return QSize(optdotTwipsToPixels(DefaultWidthTwips, logicalDpiX()),
                 optdotTwipsToPixels(DefaultHeightTwips, logicalDpiY()));
}

void Optdot::setHost(OptdotHost* host) { m_host = host ? host : &OptdotHost::widgetTree(); }

void Optdot::setPointerSource(std::function<QPoint()> source)
{
    // Calling an empty std::function throws, so an empty source is replaced by the cursor
    // position.
    m_pointer = source ? std::move(source) : std::function<QPoint()>([] { return QCursor::pos(); });
}

// --- properties ---

bool Optdot::Enabled() const
{
    // Qt sets WA_ForceDisabled on a widget that was itself disabled, not on one that is disabled
    // through its parent.
    mblnEnabled = !testAttribute(Qt::WA_ForceDisabled);
    return mblnEnabled;
}

void Optdot::setEnabled(bool on)
{
    // Set before QWidget::setEnabled, which sends EnabledChange at once: changeEvent then finds
    // both states equal and does not apply the looks and emit PropertyChanged a second time.
    mblnEnabled = on;
    QWidget::setEnabled(on);
    ApplyEnabledLook();
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void Optdot::setValue(bool on)
{
    mblnValue = on;
    ShowNormalMark();
    emit PropertyChanged(QStringLiteral("Value"));
}

void Optdot::setFont(const QFont& font)
{
    mobjFont = font;
    QWidget::setFont(font);
    m_lbl->setFont(font);
    // layoutParts centres the label by its height, so the label has to take its new size first.
    m_lbl->adjustSize();
    layoutParts();
    emit PropertyChanged(QStringLiteral("Font"));
}

QString Optdot::Caption() const { return m_lbl->text(); }

void Optdot::setCaption(const QString& text)
{
    m_lbl->setText(text);
    m_lbl->adjustSize();
    layoutParts();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void Optdot::setBackColor(quint32 oleColor)
{
    // The number is kept even when it gives no valid colour; the palette then stays as it was.
    mlngBackColor = oleColor;
    const QColor colour = optdotColor(oleColor, QApplication::palette());
    if (colour.isValid()) {
        QPalette pal = palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, QPalette::Window, colour);
        setPalette(pal);
    }
    // The mark box fills its own background, so it is repainted here whether or not the palette
    // changed.
    m_p->update();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void Optdot::setForeColor(quint32 oleColor)
{
    mlngForeColor = oleColor;
    // Going through ApplyEnabledLook keeps a disabled caption grey; the new colour is stored and
    // shows once the control is enabled.
    ApplyEnabledLook();
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void Optdot::setCaptionColour(quint32 oleColor)
{
    const QColor colour = optdotColor(oleColor, QApplication::palette());
    if (!colour.isValid())
        return;
    // The caption shows exactly this colour in every state: the grey of a disabled
    // control is chosen here, not by the label's own disabled look.
    QPalette pal = m_lbl->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, colour);
    m_lbl->setPalette(pal);
}

// --- saved form data ---

void Optdot::InitProperties(OptdotHost* host)
{
    // The host comes first, because the caption and the font below are asked of it.
    if (host)
        setHost(host);
    setCaption(m_host->AmbientDisplayName(*this));
    setEnabled(true);
    setValue(false);
    setFont(m_host->AmbientFont(*this));
    setBackColor(ButtonFace);
    setForeColor(Black);
}

void Optdot::ReadProperties(const OptdotPropertyBag& bag)
{
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    setValue(bag.ReadProperty(QStringLiteral("Value"), false).toBool());
    // Group has no public setter and emits no PropertyChanged. The other values go through their
    // setters, so looks and layout follow and each emits it.
    SetGroup(bag.ReadProperty(QStringLiteral("Group"), false).toBool());
    setFont(bag.ReadProperty(QStringLiteral("Font"), m_host->AmbientFont(*this)).value<QFont>());
    setCaption(bag.ReadProperty(QStringLiteral("Caption"), QString::fromLatin1(DefaultCaption)).toString());
    setBackColor(bag.ReadProperty(QStringLiteral("BackColor"), ButtonFace).toUInt());
    setForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), Black).toUInt());
}

void Optdot::WriteProperties(OptdotPropertyBag& bag) const
{
    // A value equal to its default is left out of the bag, so each default here must match the one
    // in ReadProperties. A font equal to the ambient one is not stored, and on loading the control
    // takes the ambient font of that moment.
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Value"), mblnValue, false);
    bag.WriteProperty(QStringLiteral("Group"), mblnGroup, false);
    bag.WriteProperty(QStringLiteral("Font"), mobjFont, m_host->AmbientFont(*this));
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), QString::fromLatin1(DefaultCaption));
    bag.WriteProperty(QStringLiteral("BackColor"), mlngBackColor, ButtonFace);
    bag.WriteProperty(QStringLiteral("ForeColor"), mlngForeColor, Black);
}

// --- layout and looks ---

QPointF Optdot::toTwips(QPointF pixels) const
{
    return QPointF(optdotPixelsToTwips(pixels.x(), logicalDpiX()), optdotPixelsToTwips(pixels.y(), logicalDpiY()));
}

void Optdot::layoutParts()
{
    const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
    // A control 885 twips high puts the 195-twip mark at (885 - 195) / 2 = 345 twips, which is 23
    // pixels at 96 dpi.
    const OptdotLayout l =
        optdotLayout(optdotPixelsToTwips(height(), dpiY), optdotPixelsToTwips(m_lbl->height(), dpiY));
    m_p->setGeometry(optdotTwipsToPixels(l.markLeft, dpiX), optdotTwipsToPixels(l.markTop, dpiY),
                     optdotTwipsToPixels(l.markSize, dpiX), optdotTwipsToPixels(l.markSize, dpiY));
    m_lbl->move(optdotTwipsToPixels(l.labelLeft, dpiX), optdotTwipsToPixels(l.labelTop, dpiY));
}

void Optdot::resizeEvent(QResizeEvent*) { layoutParts(); }

void Optdot::showPicture(int index)
{
    if (m_shown == index)
        return;
    m_shown = index;
    m_p->update();
}

void Optdot::ShowNormalMark()
{
    if (mblnEnabled)
        showPicture(mblnValue ? MarkNormal + MarkChecked : MarkNormal);
    else
        ShowDisabledMark();
}

void Optdot::ShowDisabledMark() { showPicture(mblnValue ? MarkDisabled + MarkChecked : MarkDisabled); }

void Optdot::ApplyEnabledLook()
{
    if (!mblnEnabled) {
        ShowDisabledMark();
        setCaptionColour(GrayText);
        // With the timer stopped, disabling a hovered control raises no MouseOut.
        m_timer->stop();
    } else {
        ShowNormalMark();
        setCaptionColour(mlngForeColor);
    }
}

void Optdot::changeEvent(QEvent* event)
{
    // Enabled switched through QWidget rather than the property: the looks follow all
    // the same.  A parent's switch leaves the control's own state as it was.
    if (event->type() == QEvent::EnabledChange) {
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own != mblnEnabled) {
            mblnEnabled = own;
            ApplyEnabledLook();
            emit PropertyChanged(QStringLiteral("Enabled"));
        }
    }
    QWidget::changeEvent(event);
}

// --- press, release and selection ---

void Optdot::press(short button, short shift, float x, float y)
{
    if (!mblnEnabled)
        return;
    // A checked control shows 2 + 4 = 6 while pressed.
    showPicture(mblnValue ? MarkPressed + MarkChecked : MarkPressed);
    // From here until the release, hoverStep and outsideStep return early, so the pressed picture
    // is not replaced by a hover or normal one.
    mintPressed = 1;
    emit MouseDown(button, shift, x, y);
}

void Optdot::release(short button, short shift, float x, float y)
{
    emit MouseUp(button, shift, x, y);
    mintPressed = 0;
}

void Optdot::select()
{
    if (mblnValue) {
        // Nothing changes in value and no PropertyChanged is emitted, but the pressed picture has
        // to give way to the normal one, 6 to 4.
        ApplyEnabledLook();
        return;
    }
    // Held as QPointers: a handler of PropertyChanged may delete a control.
    QList<QPointer<Optdot>> others;
    for (QObject* item : m_host->Controls(*this))
        if (auto* other = qobject_cast<Optdot*>(item))
            others.append(other);
    const QObject* mine = m_host->Container(*this);
    for (const QPointer<Optdot>& other : others)
        if (other && other->host().Container(*other) == mine && other->Group() == mblnGroup)
            other->setValue(false);
    // Comes last: if the host's list holds this control too, the loop has just cleared it along
    // with the others.
    setValue(true);
}

// --- hover ---

void Optdot::hoverStep(short button, short shift, float x, float y)
{
    // MouseMove marks the start of a hover, not each move. The first move over an unchecked
    // control sets both m_shown and mvarHoverImage to 1; the next finds them equal and returns. A
    // click or outsideStep changes m_shown, so a later move starts a hover again.
    if (!mblnEnabled || m_shown == mvarHoverImage || mintPressed == 1)
        return;
    m_timer->start();
    const int hover = mblnValue ? MarkHover + MarkChecked : MarkHover;
    showPicture(hover);
    mvarHoverImage = hover;
    emit MouseMove(button, shift, x, y);
}

void Optdot::Timer1_Timer()
{
    // The pointer is tested against the whole control, so passing from the caption to the mark
    // does not end the hover.
    const QPoint at = mapFromGlobal(m_pointer());
    // A point on the right or bottom edge line still counts as inside.
    const bool outside = at.x() < 0 || at.y() < 0 || at.x() > width() || at.y() > height();
    if (outside)
        outsideStep();
}

void Optdot::outsideStep()
{
    // The timer keeps running during a press, so a tick after the release can still end the hover.
    if (mintPressed == 1)
        return;
    ShowNormalMark();
    m_timer->stop();
    emit MouseOut();
}

void Optdot::leaveEvent(QEvent* event)
{
    // Where the window system tells nothing of the pointer outside the window (Wayland),
    // the tick would keep finding it inside: leaving ends the hover look here.
    if (m_timer->isActive())
        outsideStep();
    QWidget::leaveEvent(event);
}

// --- input from the three parts ---

bool Optdot::partMouse(QWidget* part, QMouseEvent* event)
{
    const QPointF at = toTwips(event->position());
    const short shift = shiftCode(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The second click of a double click arrives as a double-click event, in place
        // of its press or after it: either way it is one press.
        if (event->type() == QEvent::MouseButtonDblClick && m_mouseHeld)
            return true;
        m_mouseHeld = true;
        // The mark box holds the focus for the whole control.
        if (part != m_p && isEnabled())
            m_p->setFocus(Qt::MouseFocusReason);
        // Runs after the focus change: FocusIn takes a hover step while mintPressed is still 0,
        // and the pressed picture then replaces the hover one.
        press(buttonCode(event->button()), shift, at.x(), at.y());
        return true;
    case QEvent::MouseButtonRelease: {
        m_mouseHeld = false;
        QPointer<Optdot> alive(this);
        release(buttonCode(event->button()), shift, at.x(), at.y());
        if (!alive)
            return true;
        // The position is relative to the part, so it is mapped to the control before the test.
        // Dragging off the control before letting go leaves the value alone, as does any button
        // but the left.
        const QPoint inControl = part->mapTo(this, event->position().toPoint());
        if (event->button() == Qt::LeftButton && rect().contains(inControl))
            select();
        return true;
    }
    case QEvent::MouseMove:
        if (part == m_p) {
            const QPointF markAt = toTwips(m_p->pos());
            hoverStep(buttonCode(event->buttons()), shift, markAt.x(), markAt.y());
        } else {
            hoverStep(buttonCode(event->buttons()), shift, at.x(), at.y());
        }
        return true;
    default:
        return false;
    }
}

bool Optdot::markKey(QKeyEvent* event)
{
    // Tab moves the focus on; there is no other keyboard navigation.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    // Keys other than Tab are consumed here, so Enter or Escape does not travel on to a parent
    // dialog.
    const short code = optdotKeyCode(event->key(), event->modifiers());
    const short shift = shiftCode(event->modifiers());
    QPointer<Optdot> alive(this);
    if (event->type() == QEvent::KeyPress) {
        // Space raises KeyDown, KeyPress, Click and MouseDown in that order. The value changes
        // only when the key comes up, so a Click handler still reads the old Value.
        emit KeyDown(code, shift);
        if (alive && event->text() == QLatin1String(" ")) {
            emit KeyPress(SpaceCode);
            if (alive)
                emit Click();
            if (alive)
                press(1, 0, 0, 0);
        }
        return true;
    }
    // A held key repeats its press; the release counts once, when the key comes up.
    if (event->isAutoRepeat() || code != SpaceCode)
        return true;
    // Only space gets this far, so KeyCode is 32 here.
    emit KeyUp(code, shift);
    if (!alive)
        return true;
    select();
    // Cleared directly rather than through release(), so the space key raises no MouseUp.
    mintPressed = 0;
    return true;
}

bool Optdot::eventFilter(QObject* watched, QEvent* event)
{
    auto* part = qobject_cast<QWidget*>(watched);
    if (part != m_lbl && part != m_p)
        return QWidget::eventFilter(watched, event);
    // A disabled control takes no input; the filter sees events before the parts'
    // own disabled handling would drop them.
    const bool input = event->isInputEvent() && event->type() != QEvent::Wheel;
    // isEnabled() also counts disabled parents, which mblnEnabled does not.
    if (input && !isEnabled())
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return partMouse(part, static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return part == m_p && markKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (part == m_p) {
            // Focus shows the hover look, and with the timer stopped no tick takes it away when
            // the pointer is elsewhere.
            hoverStep(0, 0, 0, 0);
            m_timer->stop();
        }
        return false;
    case QEvent::FocusOut:
        if (part == m_p) {
            // Index 7 is the disabled checked look, which an enabled control does not show. The
            // test in hoverStep therefore cannot match, the timer starts again, and the next tick
            // with the pointer outside restores the normal mark. With the old value, hoverStep
            // would return early and the focus look would stay.
            mvarHoverImage = MarkDisabled + MarkChecked;
            hoverStep(0, 0, 0, 0);
        }
        return false;
    default:
        return false;
    }
}

// Mouse input on the background takes the same path as the parts. With the control itself as the
// part, positions are already its own, and the result, meant for the event filter, is not needed.
void Optdot::mousePressEvent(QMouseEvent* event) { partMouse(this, event); }
void Optdot::mouseDoubleClickEvent(QMouseEvent* event) { partMouse(this, event); }
void Optdot::mouseReleaseEvent(QMouseEvent* event) { partMouse(this, event); }
void Optdot::mouseMoveEvent(QMouseEvent* event) { partMouse(this, event); }
