#include "platform/shopclock.h"
#include "grids/gridexcel.h"
#include "testsupport.h"
#include "gridshot.h"
#include "grids/gridfw.h"
#include "grids/gridservices.h"
#include "grids/newrow.h"
#include "platform/conv.h"
#include <QScreen>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <cmath>

namespace {
// A grid with the given keys after the marker column (input class unless listed as 15).
void keyed(VSFlexGrid& g, const QStringList& keys, const QStringList& readOnly = {})
{
    std::vector<VSFlexGrid::ColumnSpec> specs{{"Fix", "", 300, 30}};
    for (const auto& k : keys) specs.push_back({k, k, 900, readOnly.contains(k) ? 15 : 0});
    specs.push_back({"RowState", "", 0, 30, true});
    g.DefineColumns(specs);
    g.SetFixedCols(1);
}
QString at(VSFlexGrid& g, int r, const QString& key) { return g.TextMatrix(r, g.ColIndex(key)); }
RecordsetPtr rows(const QStringList& fields, const QList<QVariantList>& values)
{
    auto rs = Recordset::CreateDisconnected(fields);
    for (const auto& v : values) {
        rs->AddNew();
        for (int i = 0; i < fields.size(); ++i) rs->SetValue(fields[i], v[i]);
        rs->Update();
    }
    return rs;
}
// The contrast ratio of two colours as the accessibility guidelines measure it:
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the lighter over the darker.
double luminance(const QColor& c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The ink of a painted area: the pixel of the strongest contrast to its ground, and
// that contrast.
std::pair<QColor, double> inkOf(const QImage& img, const QRect& area, const QColor& ground)
{
    QColor ink = ground;
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            const double k = contrast(p, ground);
            if (k > best) best = k, ink = p;
        }
    return {ink, best};
}
// A goods grid set up as a document's: the marker column, the goods columns at their
// widths (wider together than the grid), whole-row selection, rows of 350 twips at least.
void documentGrid(VSFlexGrid& g)
{
    g.DefineColumns({{"Fix", "", 300, 30},          {"SpCode", "类别码", 1005, 15}, {"SpPicture", "图片", 960, 15},
                     {"SpTm", "条形码", 1620, 0},   {"SpNum", "自编号", 1395, 0},   {"SpName", "名称", 2535, 15},
                     {"SpGgxh", "规格型号", 960, 15}, {"SpJldw", "单位", 1020, 15}, {"Jhj", "单价", 900, 0},
                     {"Sl", "数量", 960, 0},         {"Je", "金额", 960, 15},        {"RowState", "", 0, 30, true}});
    g.SetFixedCols(1);
    g.SetRowHeightMin(350);
    g.SetSelectionMode(flex::flexSelectionByRow);
    g.SetExplorerBar(flex::flexExSortAndMove);
}
// The box of the dark pixels (the markers' black ink, whatever the cell's ground) in an area.
QRect darkBox(const QImage& img, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.valid(x, y) && qGray(img.pixel(x, y)) < 64) box |= QRect(x, y, 1, 1);
    return box;
}
// The box of a picture's pixels at least as opaque as `alpha`.
QRect alphaBox(const QImage& pic, int alpha)
{
    QRect box;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (qAlpha(pic.pixel(x, y)) >= alpha) box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

class TestGridFw : public QObject {
    Q_OBJECT
private slots:
    // What a spreadsheet shows of a moment under the export's date number formats: the
    // check of the export's date forms compares it with what the grid showed.
    void spreadsheetDateText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date and time") << "yyyy-mm-dd hh:mm:ss" << "2008-03-05 07:08:09";
        QTest::newRow("date") << "yyyy-mm-dd" << "2008-03-05";
        QTest::newRow("long date") << "yyyy\"年\"mm\"月\"dd\"日\"" << "2008年03月05日";
        QTest::newRow("minutes after the hour only") << "mm/dd hh:mm" << "03/05 07:08";
    }
    void spreadsheetDateText()
    {
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(SpreadsheetDateText(format.toUtf8().constData(), QDateTime(QDate(2008, 3, 5), QTime(7, 8, 9))), shown);
    }

    void markersFollowTheCurrentRow()
    {
        VSFlexGrid g;
        keyed(g, {"SpName"});
        g.SetRows(3);
        g.SetTextMatrix(1, g.ColIndex("RowState"), "0");
        g.SetTextMatrix(2, g.ColIndex("RowState"), "4");
        g.SetRow(2);
        ShowRowIcons(g);
        const QImage arrow = RowMarkerPicture("arrow").toImage(), newrow = RowMarkerPicture("newrow").toImage();
        QCOMPARE(g.CellPicture(2, 0).toImage(), arrow);  // the blank row when current shows the arrow
        QVERIFY(g.CellPicture(1, 0).isNull());
        QCOMPARE(g.CellPictureAlignment(1, 0), flex::flexAlignCenterCenter);
        g.SetRow(1);
        ShowRowIcons(g);
        QCOMPARE(g.CellPicture(1, 0).toImage(), arrow);
        QCOMPARE(g.CellPicture(2, 0).toImage(), newrow);
    }

    // The markers as a clerk sees them in a document's goods grid, wherever the grid is
    // scrolled: in the marker cell of the current line the arrow, in the blank row's the
    // asterisk, each whole and at its own size (the box of its dark pixels at least the
    // picture's solid part, at most all it covers) and inside its cell.
    void markersDrawnWhole_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("frozen");  // columns the operator holds beside the marker column
        QTest::addColumn<bool>("toTheRight");
        QTest::newRow("a few lines") << 2 << 0 << false;
        QTest::newRow("scrolled to the right") << 2 << 0 << true;
        QTest::newRow("a whole order drawn once") << 200 << 0 << false;
        QTest::newRow("a whole order, to the right") << 200 << 0 << true;
        QTest::newRow("goods code held, to the right") << 200 << 1 << true;
    }
    void markersDrawnWhole()
    {
        QFETCH(int, lines);
        QFETCH(int, frozen);
        QFETCH(bool, toTheRight);
        QWidget host;
        host.resize(520, 260);
        auto* g = new VSFlexGrid(&host, "grdMx");
        documentGrid(*g);
        g->setGeometry(8, 8, 500, 240);
        g->SetFrozenCols(frozen);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Filled as a pushed order is: drawn once after its last line, the view then put
        // on the current line at once, before the grid has laid the rows out.
        g->SetRedraw(false);
        g->SetRows(lines + 2);
        for (int r = 1; r <= lines; ++r) {
            g->SetTextMatrix(r, g->ColIndex("SpCode"), QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0')));
            g->SetTextMatrix(r, g->ColIndex("RowState"), rowstate::kNew);
        }
        g->SetTextMatrix(lines + 1, g->ColIndex("RowState"), rowstate::kBlank);
        g->SetRow(lines);
        ShowRowIcons(*g);
        g->SetRedraw(true);
        // The blank row under the current line is the last: both in view.
        g->ShowCell(lines + 1, toTheRight ? g->ColIndex("Je") : g->ColIndex("SpCode"));
        QCoreApplication::processEvents();
        QCOMPARE(g->FrozenView()->verticalScrollBar()->value(), g->verticalScrollBar()->value());
        if (toTheRight) QVERIFY(g->horizontalScrollBar()->value() > 0);
        const QImage shot = g->grab().toImage();
        for (const auto& [row, key] : {std::pair{lines, "arrow"}, std::pair{lines + 1, "newrow"}}) {
            const QImage pic = RowMarkerPicture(key).toImage().convertToFormat(QImage::Format_ARGB32);
            // The marker cell where the clerk sees the row: the row's band in the grid, from
            // the grid's left edge as wide as its header draws the column.
            const int top = g->rowViewportPosition(row - g->FixedRows()), height = g->rowHeight(row - g->FixedRows());
            QVERIFY2(top >= 0 && top + height <= g->viewport()->height(), key);
            const QRect cell(g->viewport()->x(), g->viewport()->y() + top, g->horizontalHeader()->sectionSize(0), height);
            const QRect drawn = darkBox(shot, cell);
            const QRect solid = alphaBox(pic, 250), covered = alphaBox(pic, 1);
            const QString seen = QStringLiteral("%1 in %2: %3x%4 at %5,%6")
                                     .arg(key)
                                     .arg(QStringLiteral("%1,%2 %3x%4").arg(cell.x()).arg(cell.y()).arg(cell.width()).arg(cell.height()))
                                     .arg(drawn.width())
                                     .arg(drawn.height())
                                     .arg(drawn.x())
                                     .arg(drawn.y());
            QVERIFY2(drawn.width() >= solid.width() && drawn.height() >= solid.height(), qPrintable(seen));
            QVERIFY2(drawn.width() <= covered.width() && drawn.height() <= covered.height(), qPrintable(seen));
            QVERIFY2(cell.adjusted(1, 1, -1, -1).contains(drawn), qPrintable(seen));
        }
    }

    void rowColours_data()
    {
        QTest::addColumn<QString>("profit");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("input");
        QTest::addColumn<QColor>("other");
        QTest::newRow("positive odd") << "5" << 1 << QColor(250, 250, 250) << QColor(192, 192, 192);
        QTest::newRow("positive even") << "5" << 2 << QColor(255, 255, 255) << QColor(224, 224, 224);
        QTest::newRow("zero odd") << "0" << 1 << QColor(244, 255, 255) << QColor(128, 255, 255);
        QTest::newRow("zero even") << "" << 2 << QColor(251, 255, 255) << QColor(192, 255, 255);
        QTest::newRow("negative odd") << "-0.5" << 1 << QColor(251, 240, 240) << QColor(241, 155, 146);
        QTest::newRow("negative even") << "-3" << 2 << QColor(255, 247, 244) << QColor(248, 202, 197);
    }
    void rowColours()
    {
        QFETCH(QString, profit);
        QFETCH(int, row);
        QFETCH(QColor, input);
        QFETCH(QColor, other);
        VSFlexGrid g;
        keyed(g, {"PfxsdMxSl", "PfxsdMxLr"}, {"PfxsdMxLr"});
        g.SetRows(3);
        g.SetTextMatrix(row, g.ColIndex("PfxsdMxLr"), profit);
        SetGrdRowsColor(g, g.ColIndex("PfxsdMxLr"));
        QCOMPARE(g.CellBackColor(row, g.ColIndex("PfxsdMxSl")), input);
        QCOMPARE(g.CellBackColor(row, g.ColIndex("PfxsdMxLr")), other);
        QCOMPARE(g.CellBackColor(row, g.ColIndex("RowState")), other);  // hidden columns too
        QVERIFY(!g.CellBackColor(row, 0).isValid());                    // fixed columns keep theirs
        SetGrdRowsColor(g, -1);  // no sign column: the positive colours
        QCOMPARE(g.CellBackColor(row, g.ColIndex("PfxsdMxSl")), row % 2 ? QColor(250, 250, 250) : QColor(255, 255, 255));
        QVERIFY(IsOddNumber(-3));
        QVERIFY(!IsOddNumber(-4));
    }

    // A grid disabled after a save (or by a state) keeps its text readable: on every row
    // colour the grids use (each sign, odd and even rows, input and other columns), in
    // the current cell and in the header, the text's contrast to its ground is at least
    // 4.5 (the accessibility guidelines' level for body text), measured on the pixels
    // the grid paints.
    void disabledRowsStayReadable()
    {
        VSFlexGrid g;
        keyed(g, {"SpName", "SpCode", "PfxsdMxLr"}, {"SpCode", "PfxsdMxLr"});
        const QStringList signs{"5", "5", "0", "0", "-3", "-3"};
        g.SetRows(1 + int(signs.size()));
        for (int r = 1; r < g.Rows(); ++r) {
            g.SetTextMatrix(r, g.ColIndex("SpName"), QStringLiteral("螺丝刀套装%1").arg(r));
            g.SetTextMatrix(r, g.ColIndex("SpCode"), QStringLiteral("69012345%1").arg(r));
            g.SetTextMatrix(r, g.ColIndex("PfxsdMxLr"), signs[r - 1]);
        }
        SetGrdRowsColor(g, g.ColIndex("PfxsdMxLr"));
        g.SetRow(3);
        g.SetCol(g.ColIndex("SpCode"));
        g.resize(700, 260);
        g.show();
        g.setEnabled(false);
        QCoreApplication::processEvents();
        QVERIFY(!g.isEnabled());
        const QImage cells = g.viewport()->grab().toImage();
        const qreal dpr = cells.devicePixelRatio();
        QStringList faults;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            for (const char* key : {"SpName", "SpCode", "PfxsdMxLr"}) {
                const int c = g.ColIndex(key);
                const QRect rect = g.visualRect(g.Model()->index(r - g.FixedRows(), c));
                const QRect px(QPoint(int(rect.left() * dpr), int(rect.top() * dpr)), QSize(int(rect.width() * dpr) - 1, int(rect.height() * dpr) - 1));
                const QColor ground = gridshot::groundOf(cells, px);
                const auto [ink, k] = inkOf(cells, px, ground);
                if (k < 4.5)
                    faults << QStringLiteral("row %1 %2: %3 on %4 is %5").arg(r).arg(key, ink.name(), ground.name()).arg(k, 0, 'f', 2);
            }
        const QImage head = g.horizontalHeader()->grab().toImage();
        const QRect whole(QPoint(0, 0), head.size() - QSize(1, 1));
        const QColor headGround = gridshot::groundOf(head, whole);
        const auto [headInk, headK] = inkOf(head, whole, headGround);
        if (headK < 4.5) faults << QStringLiteral("header: %1 on %2 is %3").arg(headInk.name(), headGround.name()).arg(headK, 0, 'f', 2);
        cells.save(QStringLiteral("gridfw_disabled.png"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void fills()
    {
        VSFlexGrid g;
        keyed(g, {"SpName", "SpkcSl", "KcNote"});
        g.SetRows(4);
        for (int r = 1; r < 4; ++r) g.SetTextMatrix(r, 1, QString("old%1").arg(r));
        auto rs = rows({"SpName", "SpkcSl", "Other"}, {{"甲", 12.5, "x"}, {QVariant(), 1000000000001.0, "y"}});
        FillGrdFromRs(rs, g, false);
        QCOMPARE(g.Rows(), 6);
        QCOMPARE(at(g, 3, "SpName"), QStringLiteral("old3"));
        QCOMPARE(at(g, 4, "SpName"), QStringLiteral("甲"));
        QCOMPARE(at(g, 4, "SpkcSl"), QStringLiteral("12.5"));
        QCOMPARE(at(g, 5, "SpName"), QString());
        QCOMPARE(at(g, 5, "SpkcSl"), QStringLiteral("1000000000001"));
        QCOMPARE(at(g, 4, "RowState"), QStringLiteral("0"));
        QCOMPARE(at(g, 5, "RowState"), QStringLiteral("0"));
        QVERIFY(at(g, 1, "RowState").isEmpty());
        QVERIFY(rs->IsEOF());
        FillGrdFromRs(nullptr, g, true);
        QCOMPARE(g.Rows(), 6);
        FillGrdFromRs(rows({"SpName"}, {}), g, true);
        QCOMPARE(g.Rows(), 1);

        g.SetRows(3);
        auto one = rows({"SpName"}, {{"乙"}});
        one->MoveFirst();
        QVERIFY(!FillGrdRowFromRs(*one, g, 3));
        QVERIFY(!FillGrdRowFromRs(*one, g, 0));
        QVERIFY(at(g, 0, "SpName") == "SpName");
        QVERIFY(FillGrdRowFromRs(*one, g, 2));
        QCOMPARE(at(g, 2, "SpName"), QStringLiteral("乙"));
        QCOMPARE(at(g, 2, "RowState"), QStringLiteral("0"));
    }

    void findRefreshAndSortEdges()
    {
        VSFlexGrid g;
        keyed(g, {"SpId", "SpTm", "SpName", "SpGgxh"});
        FillGrdFromRs(rows({"SpId", "SpName"}, {{3, "Pen"}, {5, "pen"}, {3, "Ink"}}), g, true);
        QCOMPARE(FindGrdRowByColText(g, "SpName", "pen"), 2L);
        QCOMPARE(FindGrdRowByColText(g, "SpName", "PEN"), -1L);
        QCOMPARE(FindGrdRowByColText(g, "Nope", "pen"), -1L);
        RefreshSpOfGrd(3, "690", "N1", "钢笔", "10ml", g);
        QCOMPARE(at(g, 1, "SpName"), QStringLiteral("钢笔"));
        QCOMPARE(at(g, 3, "SpTm"), QStringLiteral("690"));
        QCOMPARE(at(g, 2, "SpName"), QStringLiteral("pen"));
        QCOMPARE(at(g, 3, "SpGgxh"), QStringLiteral("10ml"));
        g.SetCol(1);
        SortGrdByColKey(g, "SpName", "");
        QCOMPARE(at(g, 1, "SpName"), QStringLiteral("钢笔"));
        QCOMPARE(g.Col(), 1);
        SortGrdByColKey(g, "SpName", "asc");  // case-sensitive text order
        QCOMPARE(at(g, 1, "SpName"), QStringLiteral("pen"));
        QCOMPARE(at(g, 2, "SpTm"), QStringLiteral("690"));
        QCOMPARE(g.Col(), 1);
        SortGrdByColKey(g, "SpId", "desc");  // a column of numbers by value
        QCOMPARE(at(g, 1, "SpId"), QStringLiteral("5"));
    }

    void goodsPictureInCell()
    {
        VSFlexGrid g;
        keyed(g, {"SpPicture"});
        g.SetRows(2);
        QTemporaryDir dir;
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString small = dir.filePath("1_20240101000000_S.JPG");
        QVERIFY(img.save(small, "JPG"));
        bool has = false;
        gridservices::SetFirstPicFiles([&](long id, QString& s, QString&, QString&) {
            if (!has || id != 9) return false;
            s = small;
            return true;
        });
        QVERIFY(!ShowSpPicInGrdCell(g, 1, 1, 9));
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("无图片"));
        has = true;
        QVERIFY(ShowSpPicInGrdCell(g, 1, 1, 9));
        QCOMPARE(g.TextMatrix(1, 1), QString());
        QVERIFY(!g.CellPicture(1, 1).isNull());
        gridservices::SetFirstPicFiles({});
    }

    void popupBelowOrAboveTheCell()
    {
        QWidget win;
        win.setGeometry(0, 0, 400, 300);
        VSFlexGrid g(&win);
        g.setGeometry(0, 0, 400, 300);
        keyed(g, {"A", "B", "C"});
        g.SetRows(4);
        win.show();
        QWidget pop(nullptr, Qt::Popup);
        pop.resize(200, 100);
        g.Select(1, 1);
        MoveFrmBelowGrdCell(g, &pop);
        const QPoint cell = g.mapToGlobal(QPoint(g.ColPos(1) / 15, (g.RowPos(1) + g.RowHeight(1)) / 15));
        QCOMPARE(pop.pos(), cell);  // below, left edges aligned
        // Near the bottom-right of the screen: above the cell, right edges aligned.
        const QRect scr = g.screen()->geometry();
        g.SetRows(10);
        win.move(scr.width() - 250, scr.height() - 250);
        QCoreApplication::processEvents();
        g.Select(8, 3);
        MoveFrmBelowGrdCell(g, &pop);
        const QPoint tl = g.mapToGlobal(QPoint(g.ColPos(3) / 15 + g.ColWidth(3) / 15 - 200, g.RowPos(8) / 15 - 100));
        QCOMPARE(pop.pos(), tl);
    }

    void blankRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QStringList>("expected");  // key=text, in the row after the append
        QTest::newRow("wholesale sale") << "Pfxsd" << 1.0
            << QStringList{"SpCode=", "SpId=-1", "PfxsdMxPfj=0", "PfxsdMxSl=1", "PfxsdMxJe=0", "PfxsdMxCbj=0", "PfxsdMxCb=0",
                           "PfxsdMxLr=0", "PfxsdMxPackage=0*1", "PfxsdMxId=-1", "RowState=4"};
        QTest::newRow("wholesale return: no line id") << "Pfthd" << 2.5
            << QStringList{"PfthdMxSl=2.5", "PfthdMxPackage=0*2.5", "PfthdMxJe=0", "PfthdMxId=", "RowState=4"};
        QTest::newRow("zone stock-take, quantity 0") << "Fqpdd" << 0.0
            << QStringList{"FqpddMxSl=0", "FqpddMxPackage=0*0", "FqpddMxId=", "SpId=-1"};
        QTest::newRow("retail sale has profit") << "Lsxsd" << 1.0 << QStringList{"LsxsdMxLr=0", "LsxsdMxLsj=0", "LsxsdMxId=-1"};
        QTest::newRow("transfer") << "Dkd" << 3.0 << QStringList{"DkdMxSl=3", "DkdMxId=-1", "DkdMxPackage=0*3"};
        QTest::newRow("quotation") << "Xsbjd" << 0.0 << QStringList{"SpNum=", "XsbjdMxDj=0", "XsbjdMxId=-1", "RowState=4"};
        QTest::newRow("price adjustment") << "Tjd" << 0.0
            << QStringList{"TjdMxSpPfj3Old=0", "TjdMxSpJeNew=0", "TjdMxTzje=0", "TjdMxSpKc=", "RowState=4"};
    }
    void blankRows()
    {
        QFETCH(QString, kind);
        QFETCH(double, qty);
        QFETCH(QStringList, expected);
        QStringList keys{"SpCode", "SpTm", "SpNum", "SpName", "SpJldw", "SpId"};
        for (const auto& e : expected) keys << e.section('=', 0, 0);
        keys << kind + "MxSl" << kind + "MxLr" << "TjdMxSpTjDateOld";
        keys.removeDuplicates();
        keys.removeAll("RowState");
        VSFlexGrid g;
        keyed(g, keys, {kind + "MxLr"});
        for (int c = 1; c < g.Cols(); ++c) g.SetTextMatrix(0, c, QString());
        g.SetRows(2);
        g.SetTextMatrix(1, g.ColIndex(kind + "MxLr"), "-5");  // a line sold at a loss
        g.SetTextMatrix(1, g.ColIndex("RowState"), "2");
        const QHash<QString, std::function<void()>> add{
            {"Pfxsd", [&] { AddNewRow4Pfxsd(g, qty); }}, {"Pfthd", [&] { AddNewRow4Pfthd(g, qty); }},
            {"Fqpdd", [&] { AddNewRow4Fqpdd(g, qty); }}, {"Lsxsd", [&] { AddNewRow4Lsxsd(g, qty); }},
            {"Dkd", [&] { AddNewRow4Dkd(g, qty); }},     {"Xsbjd", [&] { AddNewRow4Xsbjd(g); }},
            {"Tjd", [&] { AddNewRow4Tjd(g); }}};
        const QDateTime before = ShopNow().addSecs(-1);
        add[kind]();
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.Row(), -1);
        for (const auto& e : expected) QCOMPARE(e.section('=', 0, 0) + "=" + at(g, 2, e.section('=', 0, 0)), e);
        QCOMPARE(g.CellPicture(2, 0).toImage(), RowMarkerPicture("newrow").toImage());
        // The new row alone is coloured: the line above keeps its colour.
        const int name = g.ColIndex("SpName");
        QVERIFY(!g.CellBackColor(1, name).isValid());
        // Only the sales order and wholesale sale colour by profit (a new row's is 0).
        QCOMPARE(g.CellBackColor(2, name), GrdRowColor(kind == "Pfxsd" ? 0 : 1, g.ColIndent(name) == 0, false));
        if (kind == "Tjd") QVERIFY(conv::ToDate(at(g, 2, "TjdMxSpTjDateOld")) >= before);
        else QVERIFY(at(g, 2, "TjdMxSpTjDateOld").isEmpty());
    }
};

TVRN_TEST_MAIN(TestGridFw)
#include "tst_gridfw.moc"
