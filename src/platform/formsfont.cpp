#include "formsfont.h"
#include <QApplication>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The forms' widths were made for grids and lists that draw a cell's text one pixel in
// from each side; Qt's styles leave three (the focus frame's margin and one more), so a
// 13-digit barcode or "单机版数据库" lost its last character in the column made for it.
// The text margin of every view is the original one pixel.
class FormsCellStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QFont FormsFont()
{
    QFont f(QStringLiteral("Noto Sans Mono CJK SC"));
    f.setPointSize(9);
    return f;
}

int FormsCellTextMargin() { return 1; }

bool UseFormsFont()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    if (!dynamic_cast<FormsCellStyle*>(QApplication::style()))
        QApplication::setStyle(new FormsCellStyle(QStyleFactory::create(QApplication::style()->name())));
    const QFont f = FormsFont();
    if (!QFontDatabase::hasFamily(f.family())) return false;
    // Controls the forms set in the Song font (the master lists' 9.75 points) take the
    // forms' font at their own size: a Song font has half-width digits, the desktop's
    // stand-in for it (DejaVu Sans) wider ones, which cut a barcode or a telephone
    // number in the column made for it.
    for (const char* song : {"宋体", "新宋体", "SimSun", "NSimSun"}) QFont::insertSubstitution(QString::fromUtf8(song), f.family());
    QApplication::setFont(f);
    return true;
}
