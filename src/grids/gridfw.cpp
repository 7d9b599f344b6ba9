/*
 * Fills, colours, marks and sorts grids, shows product pictures in cells and places pop-ups beside
 * a cell. Columns are looked up by key, and a negative index means the grid lacks that column. The
 * fills set RowState, which ShowRowIcons later reads to choose a row's marker. Colours pass from
 * GrdRowColor through RowColours to the cells. Pictures for several rows are looked up together
 * and end, row by row, in ShowSpPicFileInGrdCell. The marker pictures are the only state kept
 * between calls.
 */
#include "gridfw.h"
#include "gridservices.h"
#include "platform/conv.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <vector>

QPixmap RowMarkerPicture(const QString& strKey)
{
    static QPixmap arrow, newrow;
    const bool isArrow = strKey.compare(QStringLiteral("arrow"), Qt::CaseInsensitive) == 0;
    const bool isNew = strKey.compare(QStringLiteral("newrow"), Qt::CaseInsensitive) == 0;
    if (!isArrow && !isNew) return {};
    // Both pictures are drawn on the first valid request and kept, so testing arrow alone covers
    // newrow as well; keep the two drawings in one block.
    if (arrow.isNull()) {
        arrow = QPixmap(12, 12);
        arrow.fill(Qt::transparent);
        QPainter p(&arrow);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tri;
        tri.moveTo(3, 1);
        tri.lineTo(10, 6);
        tri.lineTo(3, 11);
        tri.closeSubpath();
        p.fillPath(tri, Qt::black);
        p.end();
        newrow = QPixmap(12, 12);
        newrow.fill(Qt::transparent);
        QPainter q(&newrow);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(QPen(Qt::black, 1.6));
        q.drawLine(6, 1, 6, 11);
        q.drawLine(2, 3, 10, 9);
        q.drawLine(2, 9, 10, 3);
        q.end();
    }
    return isArrow ? arrow : newrow;
}

// Compared with 0 and not with 1, because -3 % 2 is -1 in C++.
bool IsOddNumber(long lngNumber) { return lngNumber % 2 != 0; }

void ShowRowIcons(VSFlexGrid& grd)
{
    const int fix = grd.ColIndex(QStringLiteral("Fix"));
    const int state = grd.ColIndex(QStringLiteral("RowState"));
    if (fix < 0) return;
    const QPixmap arrow = RowMarkerPicture(QStringLiteral("arrow"));
    const QPixmap newrow = RowMarkerPicture(QStringLiteral("newrow"));
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        // The current row's arrow goes before the newrow marker. The last branch clears what an
        // earlier call left, so calling again after the current row has moved takes the old arrow
        // away.
        if (r == grd.Row()) grd.SetCellPicture(r, fix, arrow);
        else if (state >= 0 && grd.ValueMatrix(r, state) == 4) grd.SetCellPicture(r, fix, newrow);
        else grd.SetCellPicture(r, fix, QPixmap());
        grd.SetCellPictureAlignment(r, fix, flex::flexAlignCenterCenter);
    }
}

// Three colour families, for a positive, zero and negative sign; within each, input columns get a
// paler shade than the others, and odd rows differ slightly from even ones.
QColor GrdRowColor(int intSign, bool blnInputCol, bool blnOddRow)
{
    if (intSign > 0) {
        if (blnInputCol) return blnOddRow ? QColor(250, 250, 250) : QColor(255, 255, 255);
        return blnOddRow ? QColor(192, 192, 192) : QColor(224, 224, 224);
    }
    if (intSign == 0) {
        if (blnInputCol) return blnOddRow ? QColor(244, 255, 255) : QColor(251, 255, 255);
        return blnOddRow ? QColor(128, 255, 255) : QColor(192, 255, 255);
    }
    if (blnInputCol) return blnOddRow ? QColor(251, 240, 240) : QColor(255, 247, 244);
    return blnOddRow ? QColor(241, 155, 146) : QColor(248, 202, 197);
}

namespace {
// The colours of one grid's rows, by sign, odd row and input column, worked out once
// for all its rows.
class RowColours {
public:
    // Reads the columns once. paint indexes m_input by grid column, so an instance must not be
    // used after columns have been added or their indents changed.
    explicit RowColours(const VSFlexGrid& grd)
    {
        for (int sign = -1; sign <= 1; ++sign)
            for (int odd = 0; odd < 2; ++odd)
                for (int input = 0; input < 2; ++input) m_colour[sign + 1][odd][input] = GrdRowColor(sign, input, odd);
        for (int c = 0; c < grd.Cols(); ++c) m_input.push_back(grd.ColIndent(c) == 0);
    }
    void paint(VSFlexGrid& grd, long lngRow, long lngSignCol) const
    {
        const bool odd = IsOddNumber(lngRow);
        // Without a sign column (-1) a row is coloured as positive.
        int sign = 1;
        if (lngSignCol != -1) {
            const double v = grd.ValueMatrix(int(lngRow), int(lngSignCol));
            sign = v > 0 ? 1 : (v == 0 ? 0 : -1);
        }
        // The sign, -1 to 1, is shifted to index 0 to 2: a value of -2.5 in row 3 takes
        // m_colour[0][1], then the input flag picks the shade for each column.
        const auto& colours = m_colour[sign + 1][odd];
        for (int c = grd.FixedCols(); c < grd.Cols(); ++c) grd.SetCellBackColor(int(lngRow), c, colours[m_input[size_t(c)]]);
    }

private:
    QColor m_colour[3][2][2];
    std::vector<unsigned char> m_input;  // 1 for a column the operator types into
};
} // namespace

void SetGrdRowsColor(VSFlexGrid& grd, long lngSignCol)
{
    const RowColours colours(grd);
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) colours.paint(grd, r, lngSignCol);
}

// Builds the whole colour table for a single row; for many rows SetGrdRowsColor builds it once.
void SetGrdRowColor(VSFlexGrid& grd, long lngRow, long lngSignCol) { RowColours(grd).paint(grd, lngRow, lngSignCol); }

void MoveFrmBelowGrdCell(VSFlexGrid& grd, QWidget* frmPop)
{
    if (!frmPop) return;
    const int row = grd.Row(), col = grd.Col();
    // May scroll the grid, so it has to come before the cell's position is read.
    grd.ShowCell(row, col);
    if (row >= 0 && grd.RowHeight(row) < grd.RowHeightMin()) grd.SetRowHeight(row, grd.RowHeightMin());
    constexpr int tpp = flex::kTwipsPerPixel;
    const int left = grd.ColPos(col) / tpp, width = grd.ColWidth(col) / tpp;
    const int top = grd.RowPos(row) / tpp, height = grd.RowHeight(row) / tpp;
    const int popW = frmPop->width(), popH = frmPop->height();
    // The lower right corner the pop-up would have when placed under the cell and aligned with its
    // left edge, in screen coordinates.
    const QPoint test = grd.mapToGlobal(QPoint(popW + left, popH + top + height));
    QScreen* screen = grd.screen() ? grd.screen() : QGuiApplication::primaryScreen();
    // With no screen known, a huge rectangle makes both tests below pass, and the pop-up goes
    // under the cell.
    const QRect scr = screen ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    QPoint p;
    if (scr.x() + scr.width() >= test.x()) {
        p.setX(left);
    } else {
        // Aligns the right edges instead. With the grid at screen x 0, a cell at 900 that is 100
        // wide, a pop-up of 300 and a screen ending at 1100, the corner would be at 1200, so the
        // pop-up goes to 700. If that falls left of the grid, the first position is kept.
        p.setX(left + width - popW);
        if (p.x() < 0) p.setX(left);
    }
    if (scr.y() + scr.height() >= test.y()) {
        p.setY(top + height);
    } else {
        p.setY(top - popH);
        if (p.y() < 0) p.setY(top + height);
    }
    frmPop->ensurePolished();
    const QPoint global = grd.mapToGlobal(p);
    // A window is moved in screen coordinates, a child widget in those of its parent.
    if (frmPop->isWindow()) frmPop->move(global);
    else if (frmPop->parentWidget()) frmPop->move(frmPop->parentWidget()->mapFromGlobal(global));
}

bool ShowSpPicInGrdCell(VSFlexGrid& grd, long lngRow, long lngCol, long lngSpId)
{
    QString small, middle, large;
    // A failed lookup is treated like a product without a picture, whatever it left in the name.
    if (!gridservices::SpFirstPicFiles(lngSpId, small, middle, large)) small.clear();
    return ShowSpPicFileInGrdCell(grd, lngRow, lngCol, small);
}

bool ShowSpPicFileInGrdCell(VSFlexGrid& grd, long lngRow, long lngCol, const QString& strSmall)
{
    if (!strSmall.isEmpty()) {
        // A file that is missing or cannot be decoded gives a null pixmap and falls through to the
        // text. Picture and text replace each other, so nothing of the cell's former content
        // stays.
        QPixmap pic(strSmall);
        if (!pic.isNull()) {
            grd.SetCellPicture(int(lngRow), int(lngCol), pic);
            grd.SetTextMatrix(int(lngRow), int(lngCol), QString());
            return true;
        }
    }
    grd.SetCellPicture(int(lngRow), int(lngCol), QPixmap());
    grd.SetTextMatrix(int(lngRow), int(lngCol), QStringLiteral("无图片"));
    return false;
}

void ShowSpPicsInGrdRows(VSFlexGrid& grd, long lngFirstRow, long lngEndRow, long lngCol, long lngSpCol)
{
    if (lngCol < 0 || lngSpCol < 0 || lngFirstRow >= lngEndRow) return;
    std::vector<long> ids;
    for (long r = lngFirstRow; r < lngEndRow; ++r) ids.push_back(long(grd.ValueMatrix(int(r), int(lngSpCol))));
    std::vector<long> unique = ids;
    // std::unique removes only neighbouring duplicates, hence the sort: 7, 3, 7 becomes 3, 7. Each
    // product is then asked for once, however many rows show it.
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    ShowSpPicFilesInGrdRows(grd, lngFirstRow, lngEndRow, lngCol, lngSpCol, gridservices::SpFirstPicSmallFilesOf(unique));
}

void ShowSpPicFilesInGrdRows(VSFlexGrid& grd, long lngFirstRow, long lngEndRow, long lngCol, long lngSpCol,
                             const std::unordered_map<long, QString>& files)
{
    if (lngCol < 0 || lngSpCol < 0) return;
    for (long r = lngFirstRow; r < lngEndRow; ++r) {
        const auto f = files.find(long(grd.ValueMatrix(int(r), int(lngSpCol))));
        // A product not in the map gets an empty name and so the text for no picture. lngEndRow
        // itself is not touched.
        ShowSpPicFileInGrdCell(grd, r, lngCol, f == files.end() ? QString() : f->second);
    }
}

void LoadFrm(QWidget* /*ctlAnchor*/, QWidget* frmPop)
{
    if (frmPop) frmPop->ensurePolished();
}

bool FillGrdRowFromRs(Recordset& rs, VSFlexGrid& grd, long lngRow)
{
    // Header rows and rows past the end are refused. The record set is read where it stands and is
    // not moved.
    if (lngRow > grd.Rows() - 1 || lngRow < grd.FixedRows()) return false;
    for (int f = 0; f < rs.FieldCount(); ++f) {
        const int c = grd.ColIndex(rs.FieldName(f));
        if (c >= 0) grd.SetTextMatrix(int(lngRow), c, rs.FieldText(f));
    }
    const int state = grd.ColIndex(QStringLiteral("RowState"));
    // Set after the fields, so a RowState field in the record set does not override the loaded
    // state.
    if (state >= 0) grd.SetTextMatrix(int(lngRow), state, rowstate::kLoaded);
    return true;
}

void FillGrdFromRs(const RecordsetPtr& rs, VSFlexGrid& grd, bool blnClearFirst)
{
    if (!rs) return;
    int row;
    // A caller that has switched redrawing off for more work keeps it off.
    const bool redraw = grd.Redraw();
    grd.SetRedraw(false);
    if (blnClearFirst) {
        // Dropping the data rows first also empties columns that no field fills; resizing alone
        // would leave their old texts in the rows that remain.
        grd.SetRows(grd.FixedRows());
        row = grd.FixedRows();
    } else {
        row = grd.Rows();
    }
    const int count = rs->RecordCount();
    // All rows are made ahead of the loop, which adds none itself, so the count has to cover every
    // record the loop will visit.
    grd.SetRows(row + count);
    // Field-to-column pairs, found once for the whole fill.
    std::vector<std::pair<int, int>> pairs;
    for (int f = 0; f < rs->FieldCount(); ++f) {
        const int c = grd.ColIndex(rs->FieldName(f));
        if (c >= 0) pairs.emplace_back(f, c);
    }
    const int state = grd.ColIndex(QStringLiteral("RowState"));
    // The fill starts at the first record wherever the caller left the set, and leaves it at the
    // end.
    if (count > 0) rs->MoveFirst();
    while (!rs->IsEOF()) {
        for (const auto& [f, c] : pairs) grd.SetTextMatrix(row, c, rs->FieldText(f));
        if (state >= 0) grd.SetTextMatrix(row, state, rowstate::kLoaded);
        ++row;
        rs->MoveNext();
    }
    grd.SetRedraw(redraw);
}

void FitGrdColToText(VSFlexGrid& grd, int col)
{
    if (col < 0 || col >= grd.Cols() || grd.ColHidden(col)) return;
    const int before = grd.ColWidth(col);
    grd.AutoSize(col);
    // AutoSize may also shrink the column; only a widening is kept.
    if (grd.ColWidth(col) < before) grd.SetColWidth(col, before);
}

// An unknown key gives a negative index, which the overload above ignores.
void FitGrdColToText(VSFlexGrid& grd, const QString& strColKey) { FitGrdColToText(grd, grd.ColIndex(strColKey)); }

long FindGrdRowByColText(VSFlexGrid& grd, const QString& strColKey, const QString& strText)
{
    const int c = grd.ColIndex(strColKey);
    if (c < 0) return -1;
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        if (grd.TextMatrix(r, c) == strText) return r;
    return -1;
}

void RefreshSpOfGrd(long lngSpId, const QString& strSpTm, const QString& strSpNum, const QString& strSpName,
                    const QString& strSpGgxh, VSFlexGrid& grd)
{
    const int id = grd.ColIndex(QStringLiteral("SpId"));
    if (id < 0) return;
    const int tm = grd.ColIndex(QStringLiteral("SpTm")), num = grd.ColIndex(QStringLiteral("SpNum"));
    const int name = grd.ColIndex(QStringLiteral("SpName")), ggxh = grd.ColIndex(QStringLiteral("SpGgxh"));
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        // No stop at the first hit: the same product may stand in several rows, and each gets the
        // new texts.
        if (grd.ValueMatrix(r, id) != double(lngSpId)) continue;
        if (tm >= 0) grd.SetTextMatrix(r, tm, strSpTm);
        if (num >= 0) grd.SetTextMatrix(r, num, strSpNum);
        if (name >= 0) grd.SetTextMatrix(r, name, strSpName);
        if (ggxh >= 0) grd.SetTextMatrix(r, ggxh, strSpGgxh);
    }
}

namespace {
// A column holds numbers when its data type says so, or when every data cell is a
// number or empty (and one at least is a number).
bool columnIsNumeric(const VSFlexGrid& grd, int col)
{
    if (flex::IsNumericDataType(grd.ColDataType(col))) return true;
    bool any = false;
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        const QString t = grd.TextMatrix(r, col).trimmed();
        if (t.isEmpty()) continue;
        bool ok = false;
        t.toDouble(&ok);
        if (!ok) return false;
        any = true;
    }
    return any;
}
} // namespace

void SortGrdByColKey(VSFlexGrid& grd, const QString& strColKey, const QString& strOrder)
{
    const int c = grd.ColIndex(strColKey);
    if (c < 0) return;
    const QString order = strOrder.toUpper();
    if (order != QStringLiteral("ASC") && order != QStringLiteral("DESC")) return;
    const int oldCol = grd.Col();
    // The sort works on the current column, so it is switched for the sort and put back
    // afterwards.
    grd.SetCol(c);
    // Text order would put "10" before "9": numbers are sorted by their values.
    const bool numeric = columnIsNumeric(grd, c);
    if (order == QStringLiteral("ASC"))
        grd.SetSort(numeric ? flex::flexSortNumericAscending : flex::flexSortStringAscending);
    else
        grd.SetSort(numeric ? flex::flexSortNumericDescending : flex::flexSortStringDescending);
    grd.SetCol(oldCol);
}
