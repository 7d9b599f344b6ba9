#pragma once
// Control arrays: a row of like controls that a form treats as one, each told by its
// index (the option buttons `optFilter(0)`, `optFilter(1)`; the eight list views
// `lvwMain(0)` .. `lvwMain(7)`).  Every element is an ordinary control whose object
// name is "<name>_<index>"; the form connects all of them to one handler that takes
// the index first and then the signal's own arguments:
//
//   ctlarray::ConnectAll<QRadioButton>(this, "optFilter", &QRadioButton::clicked,
//                                      [this](int index, bool) { optFilter_Click(index); });
//   ctlarray::Element<QRadioButton>(this, "optFilter", 1)->setChecked(true);
//
// Names match without regard to case, like the other names of a form.
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace ctlarray {

// "<name>_<index>": the object name of an element.
inline QString ElementName(const QString& name, int index) { return name + u'_' + QString::number(index); }

// The index of an element of the array `name`; -1 when the object is not one.
inline int IndexOf(const QObject* element, const QString& name)
{
    if (!element) return -1;
    const QString n = element->objectName();
    if (n.size() <= name.size() + 1 || n.at(name.size()) != u'_' || !n.startsWith(name, Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int index = n.mid(name.size() + 1).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

// Every element of the array under `form`, by index ascending.
template <class T>
QList<T*> Elements(const QWidget* form, const QString& name)
{
    QList<T*> out;
    if (!form) return out;
    for (T* w : form->template findChildren<T*>())
        if (IndexOf(w, name) >= 0) out.append(w);
    std::sort(out.begin(), out.end(), [&](T* a, T* b) { return IndexOf(a, name) < IndexOf(b, name); });
    return out;
}

// Element `index` of the array; nullptr when the form has none.
template <class T>
T* Element(const QWidget* form, const QString& name, int index)
{
    for (T* w : Elements<T>(form, name))
        if (IndexOf(w, name) == index) return w;
    return nullptr;
}

// The call of a handler with an element's index before the signal's arguments; a
// handler may take fewer of the signal's arguments than there are, as slots may.
template <class Handler>
struct IndexedCall {
    Handler handler;
    int index;
    template <class... A>
    auto operator()(A&&... a) const -> decltype(handler(index, std::forward<A>(a)...))
    {
        return handler(index, std::forward<A>(a)...);
    }
};

// Connects the signal of every element to one handler called with the element's
// index and then the signal's arguments; the connections end with the form.
// Returns how many elements were connected.
template <class T, class Signal, class Handler>
int ConnectAll(QWidget* form, const QString& name, Signal signal, Handler handler)
{
    int n = 0;
    for (T* w : Elements<T>(form, name)) {
        QObject::connect(w, signal, form, IndexedCall<Handler>{handler, IndexOf(w, name)});
        ++n;
    }
    return n;
}

} // namespace ctlarray
