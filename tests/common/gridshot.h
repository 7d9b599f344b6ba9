#pragma once
// Reading a grid's picture as a clerk sees it: whether the first text of the first
// column past the row markers is drawn whole, and the ground colour of an area.
#include "platform/vsgrid.h"
#include <QCoreApplication>
#include <QHash>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace gridshot {

// The box of the pixels that differ between two pictures of one size, inside `area`.
inline QRect changedBox(const QImage& a, const QImage& b, const QRect& area)
{
    QRect box;
    const QRect in = area & a.rect() & b.rect();
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// The colour most of an area is painted in.
inline QColor groundOf(const QImage& img, const QRect& area)
{
    QHash<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++count[img.pixel(x, y)];
    QRgb most = 0;
    int n = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > n) most = it.key(), n = it.value();
    return QColor::fromRgb(most);
}

// The width of a text's ink as a font draws it, dark on white.
inline int inkWidth(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    QImage img(fm.horizontalAdvance(text) + 2 * fm.height(), 2 * fm.height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(fm.height(), fm.height() + fm.ascent() / 2), text);
    }
    QImage blank(img.size(), img.format());
    blank.fill(Qt::white);
    return changedBox(img, blank, img.rect()).width();
}

// The first column shown past the fixed ones (the row markers), and the first of
// them that scrolls to the side (past the columns frozen beside the markers); -1 when
// there is none.
inline int FirstShownCol(const VSFlexGrid& g, bool scrolling)
{
    const int from = scrolling ? g.FixedCols() + g.FrozenCols() : g.FixedCols();
    for (int v = 0; v < g.horizontalHeader()->count(); ++v) {
        const int c = g.horizontalHeader()->logicalIndex(v);
        if (c >= from && !g.isColumnHidden(c) && g.columnWidth(c) > 0) return c;
    }
    return -1;
}

// Empty when the text of the cell is drawn whole where the grid shows it; otherwise
// what covers or cuts it, for the failure message: the view over the fixed columns
// lying over the cell, or the text's ink narrower in the grid's picture than the font
// draws it (a first character hidden).
inline QString TextCovered(VSFlexGrid& g, int row, int col)
{
    const QString text = g.TextMatrix(row, col);
    const QString what = QStringLiteral("%1 %2 \"%3\"").arg(g.objectName(), g.ColKey(col), text);
    const bool frozen = col < g.FixedCols() + g.FrozenCols();
    QTableView* view = frozen ? g.FrozenView() : static_cast<QTableView*>(&g);
    const QModelIndex ix = g.Model()->index(row - g.FixedRows(), col);
    const QRect cell = view->visualRect(ix).translated(view->viewport()->mapTo(&g, QPoint(0, 0)));
    if (cell.isEmpty()) return what + QStringLiteral(": not in view");
    QTableView* marker = g.FrozenView();
    if (!frozen && marker && marker->isVisible() && g.horizontalScrollBar()->value() == 0) {
        const int over = marker->geometry().right() + 1 - cell.left();
        if (over > 0)
            return what + QStringLiteral(": the marker view (%1 px wide) lies over the cell's first %2 px").arg(marker->width()).arg(over);
    }
    // A check box draws no text to measure.
    if (text.isEmpty() || g.ColDataType(col) == flex::flexDTBoolean) return {};
    // The text's ink: the picture with the text less the picture without it.
    QCoreApplication::processEvents();
    const QImage shown = g.grab().toImage();
    g.SetTextMatrix(row, col, QString());
    QCoreApplication::processEvents();
    const QImage bare = g.grab().toImage();
    g.SetTextMatrix(row, col, text);
    QCoreApplication::processEvents();
    const QRect ink = changedBox(shown, bare, cell);
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QString drawn = QFontMetrics(view->font()).elidedText(text, Qt::ElideRight, cell.width() - 2 * margin);
    const int need = inkWidth(view->font(), drawn);
    if (ink.isEmpty()) return what + QStringLiteral(": no ink in its cell");
    if (ink.width() < need - 1)
        return what + QStringLiteral(": %1 px of its %2 px of ink shown, from x %3 (cell from %4)")
                          .arg(ink.width())
                          .arg(need)
                          .arg(ink.left())
                          .arg(cell.left());
    return {};
}

// TextCovered for the first data row's first column past the row markers and, where
// columns are frozen beside the markers, its first column that scrolls.
inline QString FirstTextCovered(VSFlexGrid& g)
{
    const int row = g.FixedRows();
    if (row >= g.Rows()) return QStringLiteral("%1: no data row").arg(g.objectName());
    const int first = FirstShownCol(g, false);
    if (first < 0) return QStringLiteral("%1: no column past the fixed ones").arg(g.objectName());
    if (g.TextMatrix(row, first).isEmpty())
        return QStringLiteral("%1: the first cell of %2 is empty").arg(g.objectName(), g.ColKey(first));
    QString covered = TextCovered(g, row, first);
    const int scrolling = FirstShownCol(g, true);
    if (covered.isEmpty() && scrolling >= 0 && scrolling != first) covered = TextCovered(g, row, scrolling);
    return covered;
}

} // namespace gridshot
