#pragma once
// A test's look-up by name (FindDocKind, FindBillPrintKind, FindTjBuilder, a family's
// FindXxxDef: each gives nullptr for a name it does not hold) taken through Found, so
// that a row renamed or left out fails the test with the name and the line of the
// look-up instead of ending the test program at the dereference.
#include "testsupport.h"
#include <QString>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace testsupport {

// A look-up that found nothing: the running test fails, naming `name` and the caller's
// line, and the test program ends there (with its PostgreSQL databases dropped), since
// nothing after the look-up can run without what it looked for.
[[noreturn]] inline void FoundNothing(const QString& name, const char* file, int line)
{
    QTest::qFail(qPrintable(QStringLiteral("the look-up of \"") + name +
                            QStringLiteral("\" found nothing: its row is renamed or left out (or the test names it wrongly)")),
                 file, line);
    std::fflush(stdout);
    std::fflush(stderr);
    DropCreatedDatabases();
    std::_Exit(1);
}

// What `found` points at.
template <class T>
T& Found(T* found, const QString& name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (!found) FoundNothing(name, file, line);
    return *found;
}
// What `found` holds (FindRptPara).
template <class T>
T Found(std::optional<T> found, const QString& name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (!found) FoundNothing(name, file, line);
    return *std::move(found);
}

} // namespace testsupport
