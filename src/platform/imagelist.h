#pragma once
// The image list of a form: pictures kept under keys, also reached by their place in
// the list (from 1, in the order added), for the tree and list views and the grid
// markers.  Keys match without regard to case.
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <vector>

class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr, const QString& name = QString());
    // Appends a picture under the key (may be empty) and returns its index (from 1);
    // a key already in the list raises VbError.
    int Add(const QString& key, const QPixmap& picture);
    int Count() const { return int(m_items.size()); }
    void Clear();
    // The picture of a key, or of an index from 1; a null pixmap when there is none.
    QPixmap Picture(const QString& key) const;
    QPixmap Picture(int index) const;
    // A key (text) or an index (number), as tree nodes and list items name pictures.
    QPixmap PictureOf(const QVariant& keyOrIndex) const;
    // The picture of PictureOf as an icon (a null icon for none), made once per picture
    // and shared by every node and item showing it.
    QIcon IconOf(const QVariant& keyOrIndex) const;
    QString Key(int index) const;
    int IndexOf(const QString& key) const;   // 0 when the key is not in the list

private:
    struct Item {
        QString key;
        QPixmap picture;
        mutable QIcon icon{};  // made on first use
        mutable bool iconMade = false;
    };
    int indexOf(const QVariant& keyOrIndex) const;  // 0 for none
    std::vector<Item> m_items;
    QHash<QString, int> m_index;             // lower-case key -> index from 1
};
