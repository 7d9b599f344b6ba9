#pragma once
// A failing comparison of texts prints them as they read.  Qt Test's own conversion
// writes every character beyond ASCII as an escape ("\u5176\u4ED6"), which no one reads
// in a test of Chinese captions and messages, and its comparison of two QStrings is
// compiled into the library with that conversion.  So QCOMPARE, included after Qt
// Test's by every test (testsupport.h), compares two texts here (QString, QLatin1String,
// QStringView, or a literal beside one of them) and passes everything else on to Qt
// Test as it was; the lists and pairs Qt Test prints element by element take the
// toString below, a better match than its own.  Only what a reader cannot see is
// escaped: quotes, backslashes, control and format characters.
#include <QString>
#include <QStringView>
#include <QtTest/QTest>
#include <cstring>
#include <type_traits>

inline char* toString(const QString& text)
{
    QString shown;
    shown.reserve(text.size() + 2);
    shown += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': shown += QStringLiteral("\\\""); break;
        case u'\\': shown += QStringLiteral("\\\\"); break;
        case u'\n': shown += QStringLiteral("\\n"); break;
        case u'\r': shown += QStringLiteral("\\r"); break;
        case u'\t': shown += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Format)
                shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                shown += c;
        }
    }
    shown += u'"';
    const QByteArray bytes = shown.toUtf8();
    char* out = new char[size_t(bytes.size()) + 1];
    std::memcpy(out, bytes.constData(), size_t(bytes.size()) + 1);
    return out;
}

namespace testsupport::readable {

template <class T>
constexpr bool kQtText = std::is_same_v<T, QString> || std::is_same_v<T, QLatin1String> || std::is_same_v<T, QStringView>;
template <class T>
constexpr bool kLiteral = std::is_array_v<T> && (std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char> ||
                                                 std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char16_t>);

inline QString Text(const QString& s) { return s; }
inline QString Text(QLatin1String s) { return QString(s); }
inline QString Text(QStringView s) { return s.toString(); }
inline QString Text(const char* s) { return QString::fromUtf8(s); }
inline QString Text(const char16_t* s) { return QString::fromUtf16(s); }

template <class A, class B>
bool Compare(const A& actualValue, const B& expectedValue, const char* actual, const char* expected, const char* file, int line)
{
    if constexpr ((kQtText<A> || kQtText<B>) && (kQtText<A> || kLiteral<A>) && (kQtText<B> || kLiteral<B>)) {
        const QString a = Text(actualValue), e = Text(expectedValue);
        return QTest::compare_helper(a == e, "Compared values are not the same", [&] { return ::toString(a); },
                                     [&] { return ::toString(e); }, actual, expected, file, line);
    } else {
        return QTest::qCompare(actualValue, expectedValue, actual, expected, file, line);
    }
}

} // namespace testsupport::readable

#undef QCOMPARE
#define QCOMPARE(actual, expected)                                                                              \
    do {                                                                                                        \
        if (!testsupport::readable::Compare(actual, expected, #actual, #expected, __FILE__, __LINE__)) return; \
    } while (false)
