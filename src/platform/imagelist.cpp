/*
 * Holds pictures in a vector in the order added, beside a hash from lower-case key to position;
 * Add and Clear change both together so that the positions stay true. Lookups by key or variant
 * are first turned into an index from 1, where 0 means none and ends in a null pixmap or icon.
 */
#include "imagelist.h"
#include "err.h"

ImageList::ImageList(QObject* parent, const QString& name) : QObject(parent)
{
    if (!name.isEmpty()) setObjectName(name);
}

int ImageList::Add(const QString& key, const QPixmap& picture)
{
    // Pictures without a key skip this check and the hash, so several may be added; they are
    // reached by index alone.
    if (!key.isEmpty() && m_index.contains(key.toLower()))
        throw VbError(errnum::kInvalidUse, QStringLiteral("图像列表中已有关键字“%1”").arg(key));
    m_items.push_back({key, picture});
    const int index = int(m_items.size());
    if (!key.isEmpty()) m_index.insert(key.toLower(), index);
    return index;
}

void ImageList::Clear()
{
    m_items.clear();
    m_index.clear();
}

int ImageList::IndexOf(const QString& key) const { return key.isEmpty() ? 0 : m_index.value(key.toLower(), 0); }

QPixmap ImageList::Picture(const QString& key) const { return Picture(IndexOf(key)); }

QPixmap ImageList::Picture(int index) const
{
    return (index >= 1 && index <= Count()) ? m_items[size_t(index - 1)].picture : QPixmap();
}

int ImageList::indexOf(const QVariant& keyOrIndex) const
{
    if (!keyOrIndex.isValid() || keyOrIndex.isNull()) return 0;
    const int t = keyOrIndex.typeId();
    if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Long || t == QMetaType::Double ||
        t == QMetaType::Short || t == QMetaType::UInt) {
        const int index = keyOrIndex.toInt();
        return index >= 1 && index <= Count() ? index : 0;
    }
    // Text is taken as a key even when it looks like a number: "2" finds the key "2", not the
    // second picture.
    return IndexOf(keyOrIndex.toString());
}

QPixmap ImageList::PictureOf(const QVariant& keyOrIndex) const { return Picture(indexOf(keyOrIndex)); }

QIcon ImageList::IconOf(const QVariant& keyOrIndex) const
{
    const int index = indexOf(keyOrIndex);
    if (index == 0) return QIcon();
    const Item& item = m_items[size_t(index - 1)];
    // The flag, not a null icon, tells that the work is done, since an empty picture leaves the
    // icon null.
    if (!item.iconMade) {
        item.icon = item.picture.isNull() ? QIcon() : QIcon(item.picture);
        item.iconMade = true;
    }
    return item.icon;
}

QString ImageList::Key(int index) const
{
    return (index >= 1 && index <= Count()) ? m_items[size_t(index - 1)].key : QString();
}
