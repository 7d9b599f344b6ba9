// What the control needs around it: units and layout, colours, key codes, the
// default host and the JSON property bag.
#include "optdot.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440.0;

// A whole number nearest to v, a half going to the even neighbour; done here rather
// than through the floating-point rounding mode, which a host may have changed.
double roundHalfEven(double v)
{
    const double down = std::floor(v);
    const double rest = v - down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0))
        return down + 1.0;
    return down;
}

int halfOfDifference(double outer, double inner)
{
    return static_cast<int>(roundHalfEven(outer - inner)) / 2;  // integer division: toward zero
}
}  // namespace

double optdotPixelsToTwips(double pixels, double dpi) { return pixels * TwipsPerInch / dpi; }

int optdotTwipsToPixels(double twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / TwipsPerInch)); }

OptdotLayout optdotLayout(double heightTwips, double labelHeightTwips)
{
    OptdotLayout l;
    l.markTop = halfOfDifference(heightTwips, l.markSize);
    l.labelTop = halfOfDifference(heightTwips, labelHeightTwips);
    return l;
}

QColor optdotColor(quint32 oleColor, const QPalette& palette)
{
    if (oleColor & 0x80000000u) {
        // The system colour indices, as the palette roles that serve the same purpose.
        struct SystemColour {
            QPalette::ColorGroup group;
            QPalette::ColorRole role;
        };
        static constexpr SystemColour table[25] = {
            {QPalette::Active, QPalette::Button},             // 0 scroll bars
            {QPalette::Active, QPalette::Dark},               // 1 desktop
            {QPalette::Active, QPalette::Highlight},          // 2 active title bar
            {QPalette::Inactive, QPalette::Highlight},        // 3 inactive title bar
            {QPalette::Active, QPalette::Window},             // 4 menu bar
            {QPalette::Active, QPalette::Base},               // 5 window background
            {QPalette::Active, QPalette::Shadow},             // 6 window frame
            {QPalette::Active, QPalette::WindowText},         // 7 menu text
            {QPalette::Active, QPalette::Text},               // 8 window text
            {QPalette::Active, QPalette::HighlightedText},    // 9 title bar text
            {QPalette::Active, QPalette::Window},             // 10 active border
            {QPalette::Inactive, QPalette::Window},           // 11 inactive border
            {QPalette::Active, QPalette::Dark},               // 12 application workspace
            {QPalette::Active, QPalette::Highlight},          // 13 highlight
            {QPalette::Active, QPalette::HighlightedText},    // 14 highlight text
            {QPalette::Active, QPalette::Button},             // 15 button face
            {QPalette::Active, QPalette::Dark},               // 16 button shadow
            {QPalette::Disabled, QPalette::Text},             // 17 grey text
            {QPalette::Active, QPalette::ButtonText},         // 18 button text
            {QPalette::Inactive, QPalette::HighlightedText},  // 19 inactive title bar text
            {QPalette::Active, QPalette::Light},              // 20 3D highlight
            {QPalette::Active, QPalette::Shadow},             // 21 3D dark shadow
            {QPalette::Active, QPalette::Midlight},           // 22 3D light
            {QPalette::Active, QPalette::ToolTipText},        // 23 tool tip text
            {QPalette::Active, QPalette::ToolTipBase},        // 24 tool tip background
        };
        const quint32 index = oleColor & 0x7FFFFFFFu;
        if (index >= std::size(table))
            return {};
        return palette.color(table[index].group, table[index].role);
    }
    return QColor(oleColor & 0xFF, (oleColor >> 8) & 0xFF, (oleColor >> 16) & 0xFF);
}

short optdotKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<short>(96 + (qtKey - Qt::Key_0));
        switch (qtKey) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        case Qt::Key_Enter: return 13;
        default: break;
        }
    }
    // Letters and digits share their codes with Qt's keys.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<short>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<short>(112 + (qtKey - Qt::Key_F1));
    struct Pair {
        int qt;
        short vk;
    };
    static constexpr Pair table[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12}, {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27}, {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_End, 35}, {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38},
        {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_Print, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
        {Qt::Key_Help, 47}, {Qt::Key_Meta, 91}, {Qt::Key_Menu, 93}, {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
        // The punctuation keys of a US keyboard, also when typed with Shift.
        {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188}, {Qt::Key_Less, 188}, {Qt::Key_Minus, 189}, {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190}, {Qt::Key_Greater, 190}, {Qt::Key_Slash, 191}, {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220}, {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
        {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
        // The digit keys typed with Shift.
        {Qt::Key_ParenRight, 48}, {Qt::Key_Exclam, 49}, {Qt::Key_At, 50}, {Qt::Key_NumberSign, 51},
        {Qt::Key_Dollar, 52}, {Qt::Key_Percent, 53}, {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
        {Qt::Key_Asterisk, 56}, {Qt::Key_ParenLeft, 57},
    };
    for (const Pair& p : table)
        if (p.qt == qtKey)
            return p.vk;
    return 0;
}

OptdotHost::~OptdotHost() = default;

QString OptdotHost::AmbientDisplayName(const Optdot& control) const { return control.objectName(); }

QFont OptdotHost::AmbientFont(const Optdot& control) const
{
    return control.parentWidget() ? control.parentWidget()->font() : QApplication::font();
}

const QObject* OptdotHost::Container(const Optdot& control) const
{
    if (control.parentWidget())
        return control.parentWidget();
    return &control;
}

QList<QObject*> OptdotHost::Controls(const Optdot& control) const
{
    QWidget* form = control.window();
    QList<QObject*> all;
    if (auto* self = qobject_cast<Optdot*>(form))
        all.append(self);
    for (Optdot* c : form->findChildren<Optdot*>())
        all.append(c);
    return all;
}

OptdotHost& OptdotHost::widgetTree()
{
    static OptdotHost host;
    return host;
}

OptdotPropertyBag::~OptdotPropertyBag() = default;

QVariant OptdotJsonBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const auto it = m_values.constFind(name);
    if (it == m_values.constEnd())
        return defaultValue;
    QVariant stored = *it;
    if (defaultValue.metaType() == QMetaType::fromType<QFont>()) {
        QFont font;
        return (stored.typeId() == QMetaType::QString && font.fromString(stored.toString())) ? QVariant(font)
                                                                                              : defaultValue;
    }
    // A value of the wrong kind in edited saved data reads as the default.
    if (!defaultValue.isValid() || stored.convert(defaultValue.metaType()))
        return stored;
    return defaultValue;
}

void OptdotJsonBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const QMetaType fontType = QMetaType::fromType<QFont>();
    if (value.metaType() == fontType) {
        const QFont font = value.value<QFont>();
        if (defaultValue.metaType() == fontType && font == defaultValue.value<QFont>())
            m_values.remove(name);
        else
            m_values.insert(name, font.toString());
        return;
    }
    if (value == defaultValue) {
        m_values.remove(name);
        return;
    }
    // Colours are unsigned 32-bit; JSON keeps them as plain numbers.
    if (value.typeId() == QMetaType::UInt)
        m_values.insert(name, static_cast<qint64>(value.toUInt()));
    else
        m_values.insert(name, value);
}

QByteArray OptdotJsonBag::toJson() const { return QJsonDocument(QJsonObject::fromVariantMap(m_values)).toJson(); }

bool OptdotJsonBag::fromJson(const QByteArray& text, QString* message)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        if (message)
            *message = error.error != QJsonParseError::NoError
                           ? QStringLiteral("保存的属性无法读取：第 %1 个字符处%2。").arg(error.offset + 1).arg(error.errorString())
                           : QStringLiteral("保存的属性无法读取：内容不是一组属性。");
        return false;
    }
    m_values = doc.object().toVariantMap();
    return true;
}
