// Figures a clerk types into a document's line, and into a box of figures, as he types
// them: in full-width digits (a Chinese input method's full-width mode) they are the
// figures they show, commas group thousands as the program shows figures, and a text
// that does not read whole as a figure ("1e3", "0x10", "12abc") is refused in one box,
// the cell or box keeping its figure, never taken as 0 or as another figure made of the
// keys it could take; the document then saves the figures typed.
#include "clerkfixture.h"
#include "typing.h"
#include "platform/conv.h"
#include "master/frmyw_Sp_Details_Dlg.h"
#include "shell/frmxt_MDI.h"
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <QApplication>
#include <QPushButton>

using namespace everykindfx;
using namespace clerkfx;

namespace {
// Types `text` into cell (row, col) of the grid as the clerk does: the cell made
// current, the text typed, Enter.
void TypeIntoCell(VSFlexGrid& g, int row, int col, const QString& text)
{
    if (QApplication::focusWidget() != &g && !g.isAncestorOf(QApplication::focusWidget())) g.setFocus();
    g.SetRow(row);
    g.SetCol(col);
    // Each character to the widget with the focus: the first opens the cell's editor.
    for (const QChar ch : text) testsupport::TypeText(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// A wholesale sale's New form in the program's frame, every choice made, one line of
// goods 21: `f` is null when it could not be made (the test has failed then).
struct SaleWithLine {
    testsupport::ProgramFolder pf;
    Answers answers;
    std::unique_ptr<Frame> frame;
    DocNewForm* f = nullptr;
    SaleWithLine()
    {
        EveryKindsGround(testsupport::CurrentEngine());
        frame = std::make_unique<Frame>();
        DocNewForm* form = OpenNew(QStringLiteral("Pfxsd"));
        if (!form) return;
        ChooseEveryCombo(*form);
        if (static_cast<SpLineTarget&>(*form).InitRowById(21, form->BlankRow())) f = form;
    }
};
} // namespace

class TestTypedFigures : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
    }

    void lineFigures_data() { testsupport::AddEngineRows(); }
    void lineFigures()
    {
        SaleWithLine sale;
        DocNewForm* f = sale.f;
        QVERIFY2(f, qPrintable(Boxes()));
        VSFlexGrid& g = *f->grdMx;
        const int row = f->FirstLineRow();
        const int sl = g.ColIndex(QStringLiteral("PfxsdMxSl")), dj = g.ColIndex(QStringLiteral("PfxsdMxPfj"));
        QVERIFY(sl >= 0 && dj >= 0);
        TypeIntoCell(g, row, sl, QStringLiteral("3"));
        TypeIntoCell(g, row, dj, QStringLiteral("2"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(g.TextMatrix(row, sl), QStringLiteral("3"));
        QCOMPARE(g.TextMatrix(row, dj), QStringLiteral("2"));

        // No figure at all: one box that says what was typed, the figure kept.
        const QStringList refused{"NaN", "inf", "-Infinity", "1e309", "1e3", "１ｅ２", "0x10", "12元", "１２元", "1,5", "1,2,3", "--1", "1.2.3", "e5", "."};
        for (const int col : {sl, dj}) {
            const QString caption = g.TextMatrix(g.FixedRows() - 1, col).trimmed();
            const QString before = g.TextMatrix(row, col);
            for (const QString& typed : refused) {
                MsgBoxResponder::Clear();
                TypeIntoCell(g, row, col, typed);
                QCOMPARE(Boxes(), QStringLiteral("“%1”中输入的“%2”不是有效的数字，未予接受。").arg(caption, typed));
                QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
                QCOMPARE(g.TextMatrix(row, col), before);
            }
        }

        // Full-width digits, point and minus are the figures they show.
        const std::pair<int, std::pair<QString, QString>> taken[] = {
            {sl, {"１２", "12"}}, {dj, {"１２．５", "12.5"}}, {dj, {"０.２５", "0.25"}}, {dj, {"１，２３４．５", "1234.5"}}, {dj, {"１２．５", "12.5"}},
        };
        for (const auto& [col, figure] : taken) {
            MsgBoxResponder::Clear();
            TypeIntoCell(g, row, col, figure.first);
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(figure.first + u'\n' + Boxes()));
            QCOMPARE(g.TextMatrix(row, col), figure.second);
        }
        MsgBoxResponder::Clear();
        f->btnSave->click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
        QCOMPARE(testsupport::Num("select PfxsdMxSl from TPfxsdMx"), 12.0);
        QCOMPARE(testsupport::Num("select PfxsdMxPfj from TPfxsdMx"), 12.5);
        QCOMPARE(testsupport::Num("select PfxsdMxJe from TPfxsdMx"), 150.0);
    }

    // A quantity the line cannot take (0, or one whose amount leaves the totals' range) is
    // refused in words of what it must be; the cell keeps its figure and its editor opens
    // again on what the clerk typed, selected, so the next keys type over it.  Sixteen
    // digits are no barcode: told by the range, not as a scan.
    void lineFigureOutOfRange_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("words");
        for (DbEngine e : testsupport::Engines()) {
            const QString on = u'/' + testsupport::EngineName(e);
            QTest::newRow(qPrintable("zero" + on)) << int(e) << "0" << QStringLiteral("数量要求大于 0 。");
            QTest::newRow(qPrintable("negative" + on)) << int(e) << "-2" << QStringLiteral("数量要求大于 0 。");
            QTest::newRow(qPrintable("sixteen digits" + on)) << int(e) << "1234567890123456" << QStringLiteral("数量或金额超出了允许的范围。");
        }
    }
    void lineFigureOutOfRange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, words);
        SaleWithLine sale;
        DocNewForm* f = sale.f;
        QVERIFY2(f, qPrintable(Boxes()));
        VSFlexGrid& g = *f->grdMx;
        const int row = f->FirstLineRow();
        const int sl = g.ColIndex(QStringLiteral("PfxsdMxSl"));
        TypeIntoCell(g, row, sl, QStringLiteral("3"));
        MsgBoxResponder::Clear();
        TypeIntoCell(g, row, sl, typed);
        QCOMPARE(Boxes(), words);
        QCOMPARE(g.TextMatrix(row, sl), QStringLiteral("3"));
        QTRY_VERIFY(g.IsEditing());  // once the closing editor has gone
        QCOMPARE(g.Row(), row);
        QCOMPARE(g.Col(), sl);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), typed);
        QCOMPARE(editor->selectedText(), typed);
        MsgBoxResponder::Clear();
        testsupport::TypeText(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(g.TextMatrix(row, sl), QStringLiteral("5"));
    }

    // A line's amount feeds 总金额 beside 其它费用: a quantity whose amount keeps 金额合计
    // in range but takes 总金额 past it is refused in the range's words, the line and the
    // totals as they were.
    void lineFeedsTotalPastRange_data() { testsupport::AddEngineRows(); }
    void lineFeedsTotalPastRange()
    {
        SaleWithLine sale;
        DocNewForm* f = sale.f;
        QVERIFY2(f, qPrintable(Boxes()));
        VSFlexGrid& g = *f->grdMx;
        const int row = f->FirstLineRow();
        const int sl = g.ColIndex(QStringLiteral("PfxsdMxSl"));
        TypeIntoCell(g, row, sl, QStringLiteral("3"));
        NumberBox* qtfy = f->txtQtfy;
        auto* zje = f->findChild<NumberBox*>(QStringLiteral("txtZje"));
        auto* jeh = f->findChild<NumberBox*>(QStringLiteral("txtJeh"));
        QVERIFY(qtfy && zje && jeh && jeh->Value() > 0);
        qtfy->setFocus(Qt::TabFocusReason);
        MsgBoxResponder::Clear();
        testsupport::TypeText(QApplication::focusWidget(), conv::NumText(999999999999999.0 - jeh->Value()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(zje->Value(), 999999999999999.0);
        TypeIntoCell(g, row, sl, QStringLiteral("4"));
        QCOMPARE(Boxes(), QStringLiteral("数量或金额超出了允许的范围。"));
        QCOMPARE(g.TextMatrix(row, sl), QStringLiteral("3"));
        QCOMPARE(zje->Value(), 999999999999999.0);
    }

    // One reading in a cell as in a box: a text typed into a line's price, into the
    // totals' number box and into a dialog's text box, each left by Tab, is the figure
    // it reads as (kept as the program writes it) or refused in one box, the figure it
    // had kept.  The number box keeps every key typed: "12abc" is refused, not taken as 12.
    void figureLeft_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");  // empty: refused
        const std::pair<const char*, const char*> texts[] = {
            {"0x10", ""}, {"1e3", ""}, {"1e309", ""}, {"12abc", ""}, {"1,2,3", ""}, {"1,5", ""}, {"1234,567", ""},
            {"1,234.5", "1234.5"}, {"12,345,678.25", "12345678.25"}, {"１２．５", "12.5"}, {"-3", "-3"},
        };
        for (DbEngine e : testsupport::Engines())
            for (const char* place : {"单价 cell", "其它费用 box", "上限 text box"})
                for (const auto& [typed, read] : texts)
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2/%3").arg(QString::fromUtf8(place), QString::fromUtf8(typed), testsupport::EngineName(e))))
                        << int(e) << QString::fromUtf8(place) << QString::fromUtf8(typed) << QString::fromLatin1(read);
    }
    void figureLeft()
    {
        QFETCH(QString, place);
        QFETCH(QString, typed);
        QFETCH(QString, read);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        Frame frame;
        std::function<QString()> shown;
        std::unique_ptr<frmyw_Sp_KcLimit> dialog;
        QString caption = place.section(u' ', 0, 0);
        if (place.endsWith(QStringLiteral("text box"))) {
            dialog = std::make_unique<frmyw_Sp_KcLimit>();
            dialog->show();
            QApplication::setActiveWindow(dialog.get());
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            TextBox* box = dialog->txtMax;
            box->setFocus(Qt::TabFocusReason);
            shown = [box] { return box->Text(); };
        } else {
            DocNewForm* f = OpenNew(QStringLiteral("Pfxsd"));
            QVERIFY(f);
            ChooseEveryCombo(*f);
            QVERIFY2(static_cast<SpLineTarget&>(*f).InitRowById(21, f->BlankRow()), qPrintable(Boxes()));
            VSFlexGrid& g = *f->grdMx;
            const int row = f->FirstLineRow(), dj = g.ColIndex(QStringLiteral("PfxsdMxPfj"));
            if (place.endsWith(QStringLiteral("cell"))) {
                QVERIFY(dj >= 0);
                caption = g.TextMatrix(g.FixedRows() - 1, dj).trimmed();
                g.setFocus();
                g.SetRow(row);
                g.SetCol(dj);
                shown = [&g, row, dj] { return g.TextMatrix(row, dj); };
            } else {
                NumberBox* box = f->txtQtfy;
                QVERIFY(box);
                box->setFocus(Qt::TabFocusReason);
                auto* edit = box->findChild<QLineEdit*>();
                shown = [edit] { return edit->text(); };
            }
        }
        QCoreApplication::processEvents();
        const QString before = shown();
        MsgBoxResponder::Clear();
        // Each key to the widget with the focus (in the grid, the first opens the editor).
        for (const QChar ch : typed) testsupport::TypeText(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (read.isEmpty()) {
            QCOMPARE(Boxes(), QStringLiteral("“%1”中输入的“%2”不是有效的数字，未予接受。").arg(caption, typed));
            QCOMPARE(shown(), before);
        } else {
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
            QCOMPARE(shown(), read);
        }
    }

    // 新增《其他收支》 by the keys alone, as the clerk went: a 16-digit 金额 is refused in
    // the words of its range (no word of a scan), the text kept selected; a day 0 is
    // told on Tab, the clerk staying in the date; Alt+R there selects the year, Right
    // steps to the hour, its two digits go on to the minutes, and the save stores the
    // 15:40 typed.  Alt+3, 金额's own letter, with the refused figure in it tells nothing
    // again.
    void otherIncomeTypedByKeys_data() { testsupport::AddEngineRows(); }
    void otherIncomeTypedByKeys()
    {
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(QStringLiteral("Qtszd"));
        QVERIFY(f);
        ChooseEveryCombo(*f);
        f->txtNum->SetText(QStringLiteral("SZ-KEYS"));
        DatePicker* date = f->DateBox("dtpDate");
        NumberBox* je = f->AmountBox("txtJe");
        QVERIFY(date && je);
        const QDate day = date->Value().date();
        date->SetValue(QDateTime(day, QTime(16, 39, 33)));
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
            QCoreApplication::processEvents();
        };
        const auto type = [](const QString& t) { testsupport::TypeText(QApplication::focusWidget(), t); };
        je->setFocus(Qt::TabFocusReason);
        MsgBoxResponder::Clear();
        type(QStringLiteral("1234567890123456"));
        key(Qt::Key_R, Qt::AltModifier);
        const QString boxes = Boxes();
        QVERIFY2(boxes.contains(QStringLiteral("之间")) && boxes.contains(QStringLiteral("1234567890123456")) && !boxes.contains(QStringLiteral("条形码")),
                 qPrintable(boxes));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(je));
        auto* jeEdit = je->findChild<QLineEdit*>();
        QCOMPARE(jeEdit->text(), QStringLiteral("1234567890123456"));
        QCOMPARE(jeEdit->selectedText(), QStringLiteral("1234567890123456"));
        // The box's own letter, the refused figure still in it: the clerk is where the key
        // goes, told nothing more, his figure kept to mend.
        key(Qt::Key_3, Qt::AltModifier);
        key(Qt::Key_3, Qt::AltModifier);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(je));
        QCOMPARE(jeEdit->text(), QStringLiteral("1234567890123456"));
        jeEdit->selectAll();
        type(QStringLiteral("120"));
        key(Qt::Key_R, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
        MsgBoxResponder::Clear();
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        type(QStringLiteral("0"));
        key(Qt::Key_Tab);
        QCOMPARE(Boxes(), QStringLiteral("%1年%2月的日要在1到%3之间，输入的“0”未予接受。").arg(day.year()).arg(day.month()).arg(day.daysInMonth()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
        MsgBoxResponder::Clear();
        key(Qt::Key_R, Qt::AltModifier);
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        type(QStringLiteral("15"));  // full: on to the minutes
        type(QStringLiteral("40"));
        key(Qt::Key_Tab);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        key(Qt::Key_S, Qt::AltModifier);
        QCOMPARE(Boxes(), QStringLiteral("成功保存！"));
        const QString sid = conv::NumText(f->mdblId);
        QCOMPARE(conv::ToDate(testsupport::Value("select QtszdDate from TQtszd where QtszdId=" + sid)), QDateTime(day, QTime(15, 40, 33)));
        QCOMPARE(testsupport::Value("select QtszdJe from TQtszd where QtszdId=" + sid).toDouble(), 120.0);
    }
};

TVRN_TEST_MAIN(TestTypedFigures)
#include "tst_typedfigures.moc"
