/*
 * Draws the folder pictures that mark the price kind of a customer category, and turns a
 * category's row into the index of its picture. MakeKhLbTreeImages appends them to the nine
 * pictures of MakeLbTreeImages, and KhLbPictureOfRow then works out a bare index for each row,
 * without drawing. The order of the appends and the index arithmetic must agree: a picture added
 * or moved in either list shifts what the later indexes show.
 */
#include "pricekindpics.h"
#include "platform/imagelist.h"
#include "popups/splist.h"
#include "platform/recordset.h"
#include "platform/conv.h"
#include <QPainter>
#include <cmath>

namespace {
// A closed folder of the category colour with a badge naming the price kind.
QPixmap priceKindBadge(const QColor& badge, const QString& mark)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body(240, 200, 80);
    p.setPen(body.darker(150));
    p.setBrush(body);
    p.drawRect(0, 3, 11, 9);
    p.drawRect(0, 1, 5, 3);
    p.setPen(badge.darker(140));
    p.setBrush(badge);
    p.drawEllipse(QRectF(6.5, 6.5, 9, 9));
    QFont f = p.font();
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(6.5, 6.5, 9, 9), Qt::AlignCenter, mark);
    return pm;
}
} // namespace

QPixmap PriceKindPicture(long lngDefPrice, bool blnSameStep)
{
    switch (lngDefPrice) {
    case 0: return blnSameStep ? priceKindBadge(QColor(200, 60, 60), QStringLiteral("同")) : QPixmap();
    case 1: return priceKindBadge(QColor(40, 120, 200), QStringLiteral("1"));
    case 2: return priceKindBadge(QColor(40, 150, 90), QStringLiteral("2"));
    case 3: return priceKindBadge(QColor(150, 90, 190), QStringLiteral("3"));
    case 4: return priceKindBadge(QColor(210, 120, 30), QStringLiteral("4"));
    case 5: return priceKindBadge(QColor(90, 110, 130), QStringLiteral("5"));
    case 6: return priceKindBadge(QColor(200, 40, 120), QStringLiteral("零"));
    default: return QPixmap();
    }
}

void AddPriceKindImages(ImageList& images)
{
    images.Add(QStringLiteral("sameprice"), PriceKindPicture(0, true));  // 10
    // An empty picture fills place 11, so that kind 1 lands on 12 and the sum 11 + kind holds for
    // the rest.
    images.Add(QStringLiteral("spare"), QPixmap());                       // 11
    for (int k = 1; k <= 6; ++k) images.Add(QStringLiteral("price%1").arg(k), PriceKindPicture(k, false));  // 12 .. 17
}

ImageList* MakeKhLbTreeImages(QObject* owner)
{
    ImageList* images = MakeLbTreeImages(owner);
    AddPriceKindImages(*images);
    return images;
}

int KhlbPictureIndex(long lngDefPrice, bool blnSameStep)
{
    // Kind 2 gives 11 + 2 = 13. The flag counts for kind 0 alone: -1 or 9 gives the closed folder
    // 7 even with the flag set.
    if (lngDefPrice >= 1 && lngDefPrice <= 6) return int(11 + lngDefPrice);
    return lngDefPrice == 0 && blnSameStep ? 10 : 7;
}

namespace {
// The number a field's text reads as.  A whole number (as the codes of these fields
// are) is taken as it is, not written out and read back for every category.
double numberOfField(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (!v.isNull()) return double(v.toLongLong());
        break;
    case QMetaType::Double:
        if (!v.isNull()) {
            const double d = v.toDouble();
            // Whole values of this size are exact in a double. Fractions, nulls and non-finite
            // values take the text route below.
            if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15) return d;
        }
        break;
    default:
        break;
    }
    return conv::Val(conv::ToText(v));
}
} // namespace

int KhLbPictureOfRow(Recordset& row)
{
    // The kind is cut to a whole number, while the flag is set by any value other than zero.
    return KhlbPictureIndex(long(numberOfField(row.Fields(QStringLiteral("KhlbDefPrice")).Value())),
                            numberOfField(row.Fields(QStringLiteral("KhlbKhPriceSameStep")).Value()) != 0);
}
