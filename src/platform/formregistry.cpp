/*
 * Keeps two function-local tables: factories keyed by lower-cased form name, and guarded pointers
 * to the widgets made through Create. Registration fills the first; Create reads it and appends to
 * the second, which FindLoaded searches before it turns to the application's other widgets. The
 * spelling given at registration stays in the entry and becomes the object name.
 */
#include "formregistry.h"
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <vector>

namespace {
struct Entry {
    QString name;
    FormFactory factory;
    QString place;
    const QMetaObject* cls = nullptr;
};
QHash<QString, Entry>& factories()
{
    // Built on first call, so a static initialiser in another source file can register a form
    // whatever order the files' statics are set up in.
    static QHash<QString, Entry> f;
    return f;
}
std::vector<QPointer<QWidget>>& created()
{
    // The pointers own nothing: each turns null when its widget is destroyed.
    static std::vector<QPointer<QWidget>> c;
    return c;
}
} // namespace

namespace formregistry {

bool RegisterClass(const QString& formName, FormFactory factory, const QMetaObject* cls, const QString& place)
{
    const auto it = factories().constFind(formName.toLower());
    if (it != factories().constEnd()) {
        registryfaults::NoteClash(registryfaults::Cause::Forms, QStringLiteral("forms by name (formregistry)"), formName, it->name, it->place, place);
        return true;
    }
    factories().insert(formName.toLower(), Entry{formName, std::move(factory), place, cls});
    return true;
}

bool Replace(const QString& formName, FormFactory factory)
{
    const auto it = factories().constFind(formName.toLower());
    // A name with no earlier entry gets QWidget's own class, so Class() still returns non-null for
    // it.
    const QMetaObject* cls = it == factories().constEnd() ? &QWidget::staticMetaObject : it->cls;
    factories().insert(formName.toLower(), Entry{formName, std::move(factory), QString(), cls});
    return true;
}

bool IsRegistered(const QString& formName) { return factories().contains(formName.toLower()); }

const QMetaObject* Class(const QString& formName)
{
    const auto it = factories().constFind(formName.toLower());
    return it == factories().constEnd() ? nullptr : it->cls;
}

void Unregister(const QString& formName) { factories().remove(formName.toLower()); }

QStringList RegisteredNames()
{
    QStringList out;
    for (const auto& e : factories()) out << e.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

QWidget* Create(const QString& formName)
{
    auto it = factories().constFind(formName.toLower());
    if (it == factories().constEnd() || !it->factory) return nullptr;
    QWidget* w = it->factory();
    if (!w) return nullptr;
    w->setObjectName(it->name);
    auto& list = created();
    // Entries of destroyed forms are dropped at each creation, so the list does not grow with
    // every form opened and closed.
    list.erase(std::remove_if(list.begin(), list.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }), list.end());
    list.emplace_back(w);
    return w;
}

QWidget* FindLoaded(const QString& formName)
{
    if (formName.isEmpty()) return nullptr;
    for (const auto& p : created())
        if (p && p->objectName().compare(formName, Qt::CaseInsensitive) == 0) return p.data();
    // Forms made otherwise: windows and MDI children carry their class name too.
    for (QWidget* w : QApplication::allWidgets()) {
        // An inner control may bear the same object name, so a match counts only for a window or
        // the direct child of an MDI sub-window.
        if (w->objectName().compare(formName, Qt::CaseInsensitive) != 0) continue;
        if (w->isWindow() || (w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow"))) return w;
    }
    return nullptr;
}

} // namespace formregistry
