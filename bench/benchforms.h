#pragma once
// A form of the registry, made by its name as the program makes it, as the class a
// benchmark drives.  A benchmark without its form measures nothing: it stops there.
#include "platform/formregistry.h"
#include <QWidget>
#include <memory>

template <class T>
std::unique_ptr<T> FormOf(const char* name)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(name));
    auto* f = dynamic_cast<T*>(w);
    if (!f) {
        delete w;
        qFatal("no form %s of the expected class", name);
    }
    return std::unique_ptr<T>(f);
}
