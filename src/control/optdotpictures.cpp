// The eight pictures of the round mark, drawn pixel by pixel once and kept.
#include "optdot.h"
#include "optdot_p.h"

#include <QColor>
#include <QHash>

#include <array>
#include <cmath>

namespace {

constexpr int Side = 13;
constexpr int Centre = 6;

// The opaque circle: the first and last column of each row.
constexpr int SpanFirst[Side] = {4, 2, 1, 1, 0, 0, 0, 0, 0, 1, 1, 2, 4};
constexpr int SpanLast[Side] = {8, 10, 11, 11, 12, 12, 12, 12, 12, 11, 11, 10, 8};

bool inCircle(int x, int y)
{
    return y >= 0 && y < Side && x >= SpanFirst[y] && x <= SpanLast[y];
}

enum class RingPart { None, Straight, Curve, Corner };

// The circle's outer pixels: a pixel with an outside neighbour.  Where the outline
// steps both ways the pixel is a corner of the staircase, drawn lightest to smooth
// the curve; near the four extreme points the outline runs straight.
RingPart ringPart(int x, int y)
{
    if (!inCircle(x, y))
        return RingPart::None;
    const bool outH = !inCircle(x - 1, y) || !inCircle(x + 1, y);
    const bool outV = !inCircle(x, y - 1) || !inCircle(x, y + 1);
    if (!outH && !outV)
        return RingPart::None;
    if (outH && outV)
        return RingPart::Corner;
    if (std::min(std::abs(x - Centre), std::abs(y - Centre)) <= 1)
        return RingPart::Straight;
    return RingPart::Curve;
}

QColor mix(QColor a, QColor b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgb(qRound(a.red() + (b.red() - a.red()) * t), qRound(a.green() + (b.green() - a.green()) * t),
                           qRound(a.blue() + (b.blue() - a.blue()) * t));
}

// 0 at the upper left of the inside, 1 at its lower right.
double diagonal(int x, int y) { return (x + y - 2) / 20.0; }

double radius(int x, int y) { return std::hypot(x - Centre, y - Centre); }

QColor blueRing(int x, int y, RingPart part)
{
    switch (part) {
    case RingPart::Corner: return QColor(0x7091AF);
    case RingPart::Curve: return QColor(0x577D99);
    default: return (x + y < 2 * Centre) ? QColor(0x215481) : QColor(0x235682);
    }
}

QColor greyRing(RingPart part)
{
    switch (part) {
    case RingPart::Corner: return QColor(0xEBE8D7);
    case RingPart::Curve: return QColor(0xD3D1C3);
    default: return QColor(0xCBC9BB);
    }
}

// The 5-pixel dot of a checked mark: a 3 x 3 core, its edge, and the four corners
// where the dot meets the inside.
QColor dot(int x, int y, bool disabled, bool* inDot)
{
    const int dx = x - Centre, dy = y - Centre;
    const int far = std::max(std::abs(dx), std::abs(dy)), near = std::min(std::abs(dx), std::abs(dy));
    *inDot = far <= 2;
    if (!*inDot)
        return {};
    if (far <= 1)
        return disabled ? QColor(0xC0BFB5) : mix(QColor(0x55D551), QColor(0x139210), (dx + dy + 2) / 4.0);
    if (near <= 1)
        return disabled ? QColor(0xC2C1B7) : mix(QColor(0x4DBF4A), QColor(0x249624), (dx + dy + 3) / 6.0);
    return disabled ? QColor(0xD0CEC1) : mix(QColor(0xA9DCA6), QColor(0x98C897), (dx + dy + 4) / 8.0);
}

QColor pixel(int look, bool checked, int x, int y)
{
    if (checked) {
        bool inDot = false;
        const QColor d = dot(x, y, look == Optdot::MarkDisabled, &inDot);
        if (inDot)
            return d;
    }
    const RingPart part = ringPart(x, y);
    if (look == Optdot::MarkDisabled)
        return part == RingPart::None ? QColor(Qt::white) : greyRing(part);
    if (part != RingPart::None)
        return blueRing(x, y, part);
    const double t = diagonal(x, y);
    switch (look) {
    case Optdot::MarkHover:
        return radius(x, y) > 3.5 ? mix(QColor(0xFEDF9C), QColor(0xF9B93E), t) : QColor(Qt::white);
    case Optdot::MarkPressed:
        return mix(QColor(0xB7B7AD), QColor(0xEDEBDB), t);
    default: {
        const QColor face = mix(QColor(0xE0E0DB), QColor(0xFDFDFC), t);
        // The thin shade just inside the ring.
        return radius(x, y) >= 4.5 ? mix(face, QColor(0xA4B3C2), 0.35) : face;
    }
    }
}

QImage drawPicture(int index)
{
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int look = index % Optdot::MarkChecked;
    const bool checked = index >= Optdot::MarkChecked;
    for (int y = 0; y < Side; ++y)
        for (int x = SpanFirst[y]; x <= SpanLast[y]; ++x)
            image.setPixelColor(x, y, pixel(look, checked, x, y));
    return image;
}

}  // namespace

QImage Optdot::markPicture(int index)
{
    static const std::array<QImage, 8> pictures = [] {
        std::array<QImage, 8> all;
        for (int i = 0; i < 8; ++i)
            all[i] = drawPicture(i);
        return all;
    }();
    return (index >= 0 && index < 8) ? pictures[index] : QImage();
}

// The picture for a screen of the given pixel ratio: the same pixels, each made a
// square of device pixels, so the mark keeps its crisp outline.
QImage optdotScaledPicture(int index, qreal devicePixelRatio)
{
    static QHash<int, std::array<QImage, 8>> cache;
    const int key = qRound(devicePixelRatio * 100);
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::array<QImage, 8> scaled;
        for (int i = 0; i < 8; ++i) {
            const QImage base = Optdot::markPicture(i);
            if (key == 100) {
                scaled[i] = base;
                continue;
            }
            const int side = qRound(13 * devicePixelRatio);
            scaled[i] = base.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            scaled[i].setDevicePixelRatio(devicePixelRatio);
        }
        it = cache.insert(key, scaled);
    }
    return (index >= 0 && index < 8) ? (*it)[index] : QImage();
}
