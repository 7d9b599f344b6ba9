/*
 * Paints every picture with QPainter on a fresh pixmap and returns it by value. iconLook gives an
 * icon key its character and colour, DesktopIconPicture paints them, and both FillDesktopImages
 * and ModulePicture get their icons from there. The lookup tables are function-local statics,
 * filled on first use and only read afterwards. Icon and arrow shapes are fractions of the edge
 * length, so one set of numbers serves every size. A QPixmap needs the GUI application object, so
 * none of these routines may run before it exists.
 */
#include "desktoppictures.h"
#include <algorithm>
#include "desktoparrows.h"
#include "platform/imagelist.h"
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
struct IconLook {
    QString glyph;
    QColor color;
};

// One character and one colour per picture: the colour tells the group (purchases
// blue, sales green, stock brown, money gold, master data teal, system grey).
IconLook iconLook(const QString& key)
{
    // Built once, on the first call. Keys go in lower case and are looked up in lower case, so
    // "CGDD" and "Cgdd" give the same look. A key added twice would keep only its last entry.
    static const QHash<QString, IconLook> looks = [] {
        const QColor buy(0x2f, 0x6f, 0xc0), sell(0x2e, 0x9a, 0x4f), stock(0xa8, 0x6b, 0x2d), money(0xc9, 0x8a, 0x10),
            master(0x1f, 0x8e, 0x92), sys(0x5f, 0x6b, 0x7a), other(0x8a, 0x4f, 0xb0);
        QHash<QString, IconLook> h;
        // The glyphs are multi-byte characters and must go through fromUtf8; the keys are plain
        // ASCII, for which fromLatin1 is enough.
        auto add = [&](const char* k, const char* g, const QColor& c) { h.insert(QString::fromLatin1(k).toLower(), {QString::fromUtf8(g), c}); };
        add("Cgdd", "订", buy);
        add("Cgjhd", "进", buy);
        add("Cgjhjsd", "结", money);
        add("Cgthd", "退", buy);
        add("Cgthjsd", "结", money);
        add("Xsdd", "订", sell);
        add("Xsbjd", "价", sell);
        add("Pfxsd", "批", sell);
        add("Pfxsjsd", "结", money);
        add("Pfthd", "退", sell);
        add("Pfthjsd", "结", money);
        add("Lsxsd", "零", sell);
        add("Lsthd", "退", sell);
        add("Dkd", "调", stock);
        add("Tjd", "价", stock);
        add("Pdd", "盘", stock);
        add("Qtjcd", "入", stock);
        add("Qtccd", "出", stock);
        add("Spcld", "拆", stock);
        add("Spzzd", "组", stock);
        add("QtgnKc", "库", other);
        add("QtgnCrm", "客", other);
        add("Kh", "客", master);
        add("Gys", "供", master);
        add("Sp", "商", master);
        add("Ck", "仓", master);
        add("Yhfs", "运", master);
        add("Zffs", "付", master);
        add("Jsfs", "算", master);
        add("Tjyy", "因", master);
        add("Qtccyy", "出", master);
        add("Qtjcyy", "入", master);
        add("Ywy", "员", master);
        add("Zf", "支", master);
        add("Czy", "操", sys);
        add("GsInfo", "司", sys);
        add("Szqc", "期", sys);
        add("Printer", "印", sys);
        add("DbMng", "库", sys);
        add("Hospital", "修", sys);
        return h;
    }();
    // An unknown key still gets a picture: its own first character, in the case it was passed, on
    // grey. An empty key gives an empty glyph and so a sheet with no character.
    return looks.value(key.toLower(), IconLook{key.left(1), QColor(0x60, 0x60, 0x60)});
}
} // namespace

// The layers are painted from back to front: tile, sheet, fold, glyph. A pixels value below 3
// would make the font size round down to 0, which Qt does not accept.
QPixmap DesktopIconPicture(const QString& pictureKey, int pixels)
{
    const IconLook look = iconLook(pictureKey);
    QPixmap pm(pixels, pixels);
    // A new pixmap has undefined contents; without this fill the area outside the rounded tile
    // would show garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = pixels;
    // A sheet with a folded corner on a coloured tile.
    QRectF tile(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, look.color.lighter(135));
    g.setColorAt(1, look.color.darker(115));
    p.setPen(QPen(look.color.darker(140), 1));
    p.setBrush(g);
    p.drawRoundedRect(tile, s * 0.16, s * 0.16);
    QPainterPath sheet;
    // At 48 pixels the sheet spans 12.48 to 35.52 across and 8.64 to 39.36 down, with a fold of
    // 6.72. The outline therefore cuts the top right corner from (28.8, 8.64) to (35.52, 15.36).
    const qreal l = s * 0.26, t = s * 0.18, r = s * 0.74, b = s * 0.82, fold = s * 0.14;
    sheet.moveTo(l, t);
    sheet.lineTo(r - fold, t);
    sheet.lineTo(r, t + fold);
    sheet.lineTo(r, b);
    sheet.lineTo(l, b);
    sheet.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawPath(sheet);
    p.setBrush(QColor(255, 255, 255, 150));
    // The flap lies inside the cut, on top of the sheet, so its translucent white adds to the
    // sheet's and makes the triangle slightly brighter.
    p.drawPolygon(QPolygonF({QPointF(r - fold, t), QPointF(r - fold, t + fold), QPointF(r, t + fold)}));
    QFont f = p.font();
    // Set in pixels, not points, so the glyph follows the picture's size and not the screen's
    // resolution: 48 gives 17.
    f.setPixelSize(int(s * 0.36));
    f.setBold(true);
    p.setFont(f);
    p.setPen(look.color.darker(125));
    // The text box is as high as the sheet but starts 6% of the edge lower, which moves the
    // centred glyph down, away from the fold.
    p.drawText(QRectF(l, t + s * 0.06, r - l, b - t), Qt::AlignCenter, look.glyph);
    return pm;
}

QIcon ProgramIcon()
{
    // A blue tile with a white "进" (进销存), drawn at each size so it stays sharp.
    QIcon icon;
    for (int px : {16, 24, 32, 48, 64}) {
        QPixmap pm(px, px);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the centre of the 1-pixel pen on pixel centres, so the border
        // fills whole pixels and is not cut off at the edge.
        const QRectF tile(0.5, 0.5, px - 1.0, px - 1.0);
        QLinearGradient g(tile.topLeft(), tile.bottomRight());
        g.setColorAt(0, QColor(0x3b, 0x7d, 0xd8));
        g.setColorAt(1, QColor(0x16, 0x3a, 0x72));
        p.setPen(QPen(QColor(0x10, 0x2c, 0x58), 1));
        p.setBrush(g);
        p.drawRoundedRect(tile, px * 0.18, px * 0.18);
        QFont f = p.font();
        // The minimum of 9 takes effect only below 14 pixels; the smallest size listed here, 16,
        // already gives 10.
        f.setPixelSize(std::max(9, int(px * 0.68)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(tile, Qt::AlignCenter, QStringLiteral("进"));
        // The painter must let go of the pixmap before the icon takes it, as it would otherwise
        // still be active on it during addPixmap.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QPixmap DesktopArrowPicture(const QString& arrowType, int pixels)
{
    // Degrees clockwise from pointing right, because the painter's y axis runs downwards: 90 is
    // down and 270 is up. Keys are in lower case to match the lookup, and an unknown type is drawn
    // as a right arrow.
    static const QHash<QString, qreal> angles = {
        {QStringLiteral("rightarrow"), 0},     {QStringLiteral("bottomrightarrow"), 45}, {QStringLiteral("downarrow"), 90},
        {QStringLiteral("bottomleftarrow"), 135}, {QStringLiteral("leftarrow"), 180},    {QStringLiteral("topleftarrow"), 225},
        {QStringLiteral("uparrow"), 270},      {QStringLiteral("toprightarrow"), 315}};
    QPixmap pm(pixels, pixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = pixels;
    // The origin goes to the centre first, so that the rotation turns the arrow about the middle
    // of the picture; in the other order the centre itself would be swung away.
    p.translate(s / 2, s / 2);
    p.rotate(angles.value(arrowType.toLower(), 0));
    QPolygonF shape({QPointF(-s * 0.40, -s * 0.09), QPointF(s * 0.12, -s * 0.09), QPointF(s * 0.12, -s * 0.22),
                     QPointF(s * 0.42, 0), QPointF(s * 0.12, s * 0.22), QPointF(s * 0.12, s * 0.09),
                     QPointF(-s * 0.40, s * 0.09)});
    // The gradient is given in the rotated coordinates, so it runs from tail to tip in every
    // direction.
    QLinearGradient g(QPointF(-s * 0.4, 0), QPointF(s * 0.42, 0));
    g.setColorAt(0, QColor(0xf5, 0xa6, 0x23));
    g.setColorAt(1, QColor(0xe0, 0x6a, 0x10));
    p.setPen(QPen(QColor(0xb0, 0x50, 0x08), 1));
    p.setBrush(g);
    p.drawPolygon(shape);
    return pm;
}

void FillDesktopImages(ImageList& imlMain, int pixels)
{
    // These keys repeat those of the table in iconLook, and the two must be kept in step: a key
    // missing there is drawn with the grey fallback, and one missing here never gets into the
    // list.
    for (const char* k : {"Cgdd", "Cgjhd", "Cgjhjsd", "Cgthd", "Cgthjsd", "Xsdd", "Xsbjd", "Pfxsd", "Pfxsjsd", "Pfthd",
                          "Pfthjsd", "Lsxsd", "Lsthd", "Dkd", "Tjd", "Pdd", "Qtjcd", "Qtccd", "Spcld", "Spzzd",
                          "QtgnKc", "QtgnCrm", "Kh", "Gys", "Sp", "Ck", "Yhfs", "Zffs", "Jsfs", "Tjyy", "Qtccyy",
                          "Qtjcyy", "Ywy", "Zf", "Czy", "GsInfo", "Szqc", "Printer", "DbMng", "Hospital"})
        imlMain.Add(QString::fromLatin1(k), DesktopIconPicture(QString::fromLatin1(k), pixels));
    for (const ArrowTypeDef& t : ArrowTypes()) imlMain.Add(t.type, DesktopArrowPicture(t.type, pixels));
}

QPixmap BrandingPicture(int part, int width, int height)
{
    // A width or height of zero or less still gives a pixmap of at least one pixel, which the
    // painter can open.
    QPixmap pm(qMax(1, width), qMax(1, height));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(0x2a, 0x5d, 0xa8));
    g.setColorAt(1, QColor(0x16, 0x3a, 0x72));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    // The ellipse centres lie below the bottom edge, so only their tops show. With a vertical
    // radius of 0.8 of the height they rise to 0.4 of it, or to 0.6 for part 1.
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(width * (0.2 + 0.25 * i), height * (part == 1 ? 1.4 : 1.2)), height, height * 0.8);
    if (part == 0) {
        QFont f = p.font();
        f.setPixelSize(qMax(10, height * 2 / 5));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The text is centred in the upper three quarters only, which keeps the bottom quarter
        // clear.
        p.drawText(QRect(14, 0, width - 14, height * 3 / 4), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TVRN 进销存"));
    } else if (part == 2) {
        QFont f = p.font();
        f.setPixelSize(qMax(9, height / 4));
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 210));
        p.drawText(QRect(0, 0, width - 14, height), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("批发 · 零售 · 库存"));
    }
    return pm;
}

QPixmap ModulePicture(const QString& moduleKey, const QString& caption, bool selected)
{
    QPixmap pm(192, 46);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 46);
    if (selected) {
        g.setColorAt(0, QColor(0xff, 0xd7, 0x7a));
        g.setColorAt(1, QColor(0xf0, 0xa8, 0x30));
    } else {
        g.setColorAt(0, QColor(0xee, 0xf3, 0xfa));
        g.setColorAt(1, QColor(0xc8, 0xd6, 0xea));
    }
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0x8a, 0x9b, 0xb5));
    p.drawLine(0, 45, 191, 45);
    // Maps a module to the icon key that stands for it, so "cggl" shows the picture of "Cgjhd". A
    // key not listed is passed on as an icon key itself and ends in iconLook's fallback if it is
    // unknown there too.
    static const QHash<QString, QString> symbols = {
        {QStringLiteral("cggl"), QStringLiteral("Cgjhd")}, {QStringLiteral("xsgl"), QStringLiteral("Pfxsd")},
        {QStringLiteral("nbgl"), QStringLiteral("Dkd")},   {QStringLiteral("cwgl"), QStringLiteral("Pfxsjsd")},
        {QStringLiteral("tjfx"), QStringLiteral("QtgnKc")}, {QStringLiteral("qtgn"), QStringLiteral("QtgnCrm")},
        {QStringLiteral("cgcx"), QStringLiteral("Zf")},    {QStringLiteral("jczl"), QStringLiteral("Sp")},
        {QStringLiteral("xtsz"), QStringLiteral("Hospital")}};
    // The icon covers 10 to 46 across and 5 to 41 down; the caption starts at 56, so changing the
    // 36 means moving the caption as well.
    p.drawPixmap(10, 5, DesktopIconPicture(symbols.value(moduleKey.toLower(), moduleKey), 36));
    QFont f = p.font();
    f.setPixelSize(17);
    f.setBold(selected);
    p.setFont(f);
    p.setPen(selected ? QColor(0x5a, 0x2d, 0x00) : QColor(0x1d, 0x3b, 0x66));
    p.drawText(QRect(56, 0, 130, 46), Qt::AlignLeft | Qt::AlignVCenter, caption);
    return pm;
}
