#pragma once
// Forms by name: every form class registers a factory under its class name, and the
// program finds a loaded form, or creates a new one, from that name.  Names match
// without regard to case.  A form's object name is its class name.
#include "platform/registryfaults.h"
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <type_traits>

using FormFactory = std::function<QWidget*()>;

namespace formregistry {
// Registers the factory of a form class; true, so that it can initialise a static.  A
// second form of a name (case ignored) is refused: the first stays, and the clash is
// noted with both places (`place`, TVRN_HERE) for the start and the tests to report.
// The class the factory makes is kept with it (Class()), so that a table opening the
// form by name learns from the class whether it is a dialog.
bool RegisterClass(const QString& formName, FormFactory factory, const QMetaObject* cls, const QString& place);
template <class Factory>
bool Register(const QString& formName, Factory factory, const QString& place = QString())
{
    using Made = std::remove_pointer_t<std::invoke_result_t<Factory&>>;
    return RegisterClass(formName, FormFactory(std::move(factory)), &Made::staticMetaObject, place);
}
// Registers a form in place of the one of that name, if any (a test's stand-in); true.
bool Replace(const QString& formName, FormFactory factory);
bool IsRegistered(const QString& formName);
// The class a registered form's factory makes (a stand-in put in by Replace keeps the
// class of the form it stands in for); nullptr for a name not registered.
const QMetaObject* Class(const QString& formName);
// Drops the factory of a form class (tests: a form that is not part of the program).
void Unregister(const QString& formName);
QStringList RegisteredNames();
// A new instance of the form class, with its object name set to the registered name;
// nullptr when no class has that name.
QWidget* Create(const QString& formName);
// The first loaded form (a live window, or a form made through Create) whose name
// equals the text; nullptr when none.
QWidget* FindLoaded(const QString& formName);
} // namespace formregistry

// Registers a form class at start-up: static const bool reg = TVRN_REGISTER_FORM(frmxx_Yyy);
#define TVRN_REGISTER_FORM(cls) \
    formregistry::Register(QStringLiteral(#cls), [] { return new cls(); }, TVRN_HERE)
