#pragma once
// The body of an event handler (a button's click, a menu command): no exception leaves
// it, since Qt ends the program on one that leaves an event handler.  A failure the
// data routines have shown already stays silent; any other is shown and logged once.
// The form keeps whatever the operator typed.  The handler is one operation: a server
// out of reach is told once, by whichever of its steps meets it first.
#include "data/errlog.h"
#include "data/serverloss.h"
#include <QObject>
#include <QString>
#include <utility>

template <class F>
void GuardedHandler(const QObject& form, const char* proc, F&& body)
{
    MainDbOperation operation;
    try {
        std::forward<F>(body)();
    } catch (...) {
        ReportFailureInHandler(form.objectName(), QString::fromLatin1(proc));
    }
}
