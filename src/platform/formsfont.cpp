#include "formsfont.h"
#include <QApplication>
#include <QFontDatabase>

QFont FormsFont()
{
    QFont f(QStringLiteral("Noto Sans Mono CJK SC"));
    f.setPointSize(9);
    return f;
}

bool UseFormsFont()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QFont f = FormsFont();
    if (!QFontDatabase::hasFamily(f.family())) return false;
    QApplication::setFont(f);
    return true;
}
