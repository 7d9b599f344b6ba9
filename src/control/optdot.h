#pragma once
#include "optdot_global.h"

#include <QFont>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class Optdot;

// What a host binds to.  Nothing registers the control: no host here is an ActiveX
// container, so the names are kept only so that saved data and hosts can name it.
namespace OptdotIdentity {
inline constexpr char TypeLibrary[] = "Tavrin_Optdot";
inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 0;
inline constexpr int Locale = 1033;
inline constexpr char ClassName[] = "Optdot";
inline constexpr char ProgId[] = "Tavrin_Optdot.Optdot";
inline constexpr char DefaultInterface[] = "_Optdot";
inline constexpr char EventInterface[] = "__Optdot";
// Dispatch ids of the events, in their declaration order.
enum DispId { DispClick = 1, DispKeyDown, DispKeyPress, DispKeyUp, DispMouseOut, DispMouseDown, DispMouseMove, DispMouseUp };
}  // namespace OptdotIdentity

// Twips are 1/1440 inch; a pixel is 1440 / dpi twips (15 at 96 dpi).
OPTDOT_EXPORT double optdotPixelsToTwips(double pixels, double dpi);
OPTDOT_EXPORT int optdotTwipsToPixels(double twips, double dpi);

// Where the parts stand, in twips, for a control of the given height.  Each top is
// (outer - inner) rounded to a whole number (a half to the even neighbour) and then
// halved toward zero, so a 300-twip control puts the 195-twip mark at 52.
struct OptdotLayout {
    int markLeft = 0;
    int markTop = 0;
    int markSize = 195;
    int labelLeft = 240;
    int labelTop = 0;
};
OPTDOT_EXPORT OptdotLayout optdotLayout(double heightTwips, double labelHeightTwips);

// An OLE colour (0x00BBGGRR; with the high bit set, the low byte is a system colour
// index) as a colour of the given palette.  An unknown system index gives an invalid
// colour.
OPTDOT_EXPORT QColor optdotColor(quint32 oleColor, const QPalette& palette);

// The Windows virtual-key code of a key, which hosts of this control expect in
// KeyDown and KeyUp (space 32, A-Z 65-90, F1 112 ...); 0 for a key without one.
OPTDOT_EXPORT short optdotKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The services of the host the control asks for.  The default works on the widget
// tree; a host with its own notion of forms and containers gives its own.
class OPTDOT_EXPORT OptdotHost {
public:
    virtual ~OptdotHost();
    // The name the host gives a new instance: the caption of a newly placed control.
    virtual QString AmbientDisplayName(const Optdot& control) const;
    virtual QFont AmbientFont(const Optdot& control) const;
    // The object the instance lies in: controls in one container form its groups.
    // A control without a parent widget is its own container.
    virtual const QObject* Container(const Optdot& control) const;
    // Every control of the instance's form at any depth, in the form's own order.
    virtual QList<QObject*> Controls(const Optdot& control) const;

    static OptdotHost& widgetTree();
};

// A host's saved form data for one instance.  Reading a missing key gives its
// default; writing a value equal to its default leaves the key out.
class OPTDOT_EXPORT OptdotPropertyBag {
public:
    virtual ~OptdotPropertyBag();
    virtual QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const = 0;
    virtual void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) = 0;
};

// A bag kept as a map and saved as JSON; a font is kept as QFont::toString().
class OPTDOT_EXPORT OptdotJsonBag : public OptdotPropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const override;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) override;

    const QVariantMap& values() const { return m_values; }
    QByteArray toJson() const;
    // Replaces the bag's contents; on bad text the bag keeps what it held and the
    // message says why.
    bool fromJson(const QByteArray& text, QString* message = nullptr);

private:
    QVariantMap m_values;
};

// A radio button with its own round mark, drawn in eight looks, and its caption to
// the right.  A click (or the space key) on an unchecked control checks it and
// unchecks every other Optdot of the same container with the same Group.
//
// Two behaviours hosts rely on and that may surprise:
//  - a mouse click raises no Click, only MouseDown and MouseUp; Click comes from the
//    space key alone;
//  - Value set from code touches no other control, so setting it on two controls of
//    one group leaves both checked.
// Mouse positions in the events are twips within the part under the pointer (the
// background, the caption `lbl` or the mark box `p`); a MouseMove that starts at the
// mark box carries the mark box's left and top instead.
class OPTDOT_EXPORT Optdot : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool Group READ Group)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)

public:
    // The look indices of the mark: + 4 when checked.
    enum Mark { MarkNormal = 0, MarkHover = 1, MarkPressed = 2, MarkDisabled = 3, MarkChecked = 4 };
    static constexpr int DefaultWidthTwips = 1920;
    static constexpr int DefaultHeightTwips = 885;
    static constexpr quint32 ButtonFace = 0x8000000F;
    static constexpr quint32 GrayText = 0x80000011;
    static constexpr quint32 Black = 0;
    static constexpr char DefaultCaption[] = "Option1";

    explicit Optdot(QWidget* parent = nullptr);
    ~Optdot() override;

    // The control's own enabled state (not its parents'); reading it also refreshes
    // the copy the drawing works from, without redrawing.
    bool Enabled() const;
    void setEnabled(bool on);
    bool Group() const { return mblnGroup; }
    bool Value() const { return mblnValue; }
    void setValue(bool on);
    QFont Font() const { return mobjFont; }
    void setFont(const QFont& font);
    QString Caption() const;
    void setCaption(const QString& text);
    quint32 BackColor() const { return mlngBackColor; }
    void setBackColor(quint32 oleColor);
    quint32 ForeColor() const { return mlngForeColor; }
    void setForeColor(quint32 oleColor);

    // The host's services; the widget tree's unless one is given.  The host must
    // outlive the control.
    OptdotHost& host() const { return *m_host; }
    void setHost(OptdotHost* host);

    // A new instance placed on a form (with the host given, it becomes the control's).
    void InitProperties(OptdotHost* host = nullptr);
    // An instance loaded from saved form data, and the form being saved.
    void ReadProperties(const OptdotPropertyBag& bag);
    void WriteProperties(OptdotPropertyBag& bag) const;

    // The look the mark shows, 0 to 7 (see Mark).
    int currentMarkIndex() const { return m_shown; }
    // One of the eight 13 x 13 pictures, transparent outside the circle.
    static QImage markPicture(int index);

    // Where the hover tick finds the pointer, in screen pixels (QCursor::pos() by
    // default).
    void setPointerSource(std::function<QPoint()> source);
    // One tick of the hover timer `Timer1`; public so that a host or a test can run it
    // without waiting for the timer.
    void Timer1_Timer();

    QSize sizeHint() const override;

signals:
    void Click();
    void KeyDown(short KeyCode, short Shift);
    void KeyPress(short KeyAscii);
    void KeyUp(short KeyCode, short Shift);
    void MouseOut();
    void MouseDown(short Button, short Shift, float x, float Y);
    void MouseMove(short Button, short Shift, float x, float Y);
    void MouseUp(short Button, short Shift, float x, float Y);
    // After each property set: the host marks its form changed.
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class MarkBox;
    void layoutParts();
    void showPicture(int index);
    void ShowNormalMark();
    void ShowDisabledMark();
    void ApplyEnabledLook();
    void SetGroup(bool on) { mblnGroup = on; }
    void press(short button, short shift, float x, float y);
    void release(short button, short shift, float x, float y);
    void select();
    void hoverStep(short button, short shift, float x, float y);
    void outsideStep();
    bool partMouse(QWidget* part, QMouseEvent* event);
    bool markKey(QKeyEvent* event);
    void setCaptionColour(quint32 oleColor);
    QPointF toTwips(QPointF pixels) const;

    OptdotHost* m_host;
    QLabel* m_lbl = nullptr;
    MarkBox* m_p = nullptr;
    QTimer* m_timer = nullptr;
    std::function<QPoint()> m_pointer;

    QFont mobjFont;
    bool mblnValue = false;
    quint32 mlngBackColor = ButtonFace;
    quint32 mlngForeColor = Black;
    bool mblnGroup = false;
    int mvarHoverImage = MarkHover;
    int mintPressed = 0;
    mutable bool mblnEnabled = false;
    int m_shown = MarkDisabled;
    bool m_mouseHeld = false;  // a button went down and has not come up yet
};
