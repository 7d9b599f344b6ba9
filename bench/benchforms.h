#pragma once
// A form of the registry, made by its name as the program makes it, as the class a
// benchmark drives.  A benchmark without its form measures nothing: it stops there.
#include "platform/formregistry.h"
#include <QWidget>
#include <memory>

// TryFormOf gives nullptr when the name makes no such form (the benchmark then reports
// why); FormOf stops the program there.
template <class T>
std::unique_ptr<T> TryFormOf(const char* name)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(name));
    auto* f = dynamic_cast<T*>(w);
    if (!f) delete w;
    return std::unique_ptr<T>(f);
}

template <class T>
std::unique_ptr<T> FormOf(const char* name)
{
    std::unique_ptr<T> f = TryFormOf<T>(name);
    if (!f) qFatal("no form %s of the expected class", name);
    return f;
}
