#include "testsupport.h"
#include "typing.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

namespace {
// A header row as the document forms have it: a combo, the date (shown to the second,
// as a document's), another box after it.
struct DateRow {
    QWidget form;
    ComboBox* cboCk = new ComboBox(&form, QStringLiteral("cboCk"));
    DatePicker* dtpDate = new DatePicker(&form, QStringLiteral("dtpDate"), true);
    QLineEdit* txtBz = new QLineEdit(&form);
    const QDateTime start{QDate(2026, 3, 15), QTime(10, 20, 30)};
    DateRow()
    {
        txtBz->setObjectName(QStringLiteral("txtBz"));
        auto* h = new QHBoxLayout(&form);
        h->addWidget(cboCk);
        h->addWidget(dtpDate);
        h->addWidget(txtBz);
        cboCk->addItems({QStringLiteral("一号仓"), QStringLiteral("二号仓")});
        dtpDate->setDisplayFormat(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
        dtpDate->SetValue(start);
        form.show();
        QApplication::setActiveWindow(&form);
        if (!QTest::qWaitForWindowActive(&form)) QTest::qFail("the form is not active", __FILE__, __LINE__);
    }
    QString focus() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), k, m); }
};
} // namespace

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void numberBoxFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("kept");
        QTest::newRow("grouped, two kept") << "#,##0.00" << 1234567.5 << "1,234,567.50" << 1234567.5;
        QTest::newRow("grouped negative") << "#,##0.00" << -1234.5 << "-1,234.50" << -1234.5;
        QTest::newRow("below a thousand") << "#,##0.00" << 999.0 << "999.00" << 999.0;
        QTest::newRow("optional decimals") << "0.##" << 2.5 << "2.5" << 2.5;
        QTest::newRow("whole number") << "0.##" << 3.0 << "3" << 3.0;
        QTest::newRow("rounded to the format") << "0.##" << 2.345678 << "2.35" << 2.35;
        QTest::newRow("tiny negative is zero") << "0.##" << -0.001 << "0" << 0.0;
        QTest::newRow("whole format") << "0" << 41.0 << "41" << 41.0;
        QTest::newRow("default keeps the typed decimals") << "" << 0.125 << "0.125" << 0.125;
        // A total's box keeps nine decimals: a large sum shows its figure, not the digits
        // beyond a double's fifteen.
        QTest::newRow("large sum, nine decimals") << "0.#########" << 345669654.33 << "345669654.33" << 345669654.33;
        QTest::newRow("small sum, nine decimals") << "0.#########" << 0.1 + 0.2 << "0.3" << 0.3;
        QTest::newRow("fifteen whole digits") << "0.#########" << 123456789012345.0 << "123456789012345" << 123456789012345.0;
    }
    // The box shows its value in the number format and keeps it to the decimals shown.
    void numberBoxFormat()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(double, kept);
        NumberBox box(nullptr, "txtJeh");
        if (!format.isEmpty()) box.SetFormat(format);
        box.SetValue(value);
        QCOMPARE(box.Text(), shown);
        QCOMPARE(box.Value(), kept);
        QCOMPARE(box.valueFromText(shown), kept);  // what it shows reads back
    }

    // Bounds hold for code and for typing; a read-only box takes no typing; the spin
    // buttons can be hidden and shown again.
    // A figure typed or pasted into a number box: full-width digits, point and minus
    // (a Chinese input method's full-width mode) are the figure they show; "NaN", an
    // infinity or hexadecimal is no figure, and the box keeps the one it had instead
    // of taking 0.
    void numberBoxTypedFigures_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<double>("value");
        QTest::newRow("full-width") << QStringLiteral("１２") << false << 12.0;
        QTest::newRow("full-width point") << QStringLiteral("１２．５") << false << 12.5;
        QTest::newRow("full-width minus") << QStringLiteral("－３") << false << -3.0;
        QTest::newRow("mixed") << QStringLiteral("1２.5") << false << 12.5;
        QTest::newRow("NaN typed") << QStringLiteral("NaN") << false << 7.0;
        QTest::newRow("nan pasted") << QStringLiteral("nan") << true << 7.0;
        QTest::newRow("inf pasted") << QStringLiteral("inf") << true << 7.0;
        QTest::newRow("hexadecimal pasted") << QStringLiteral("0x10") << true << 7.0;
        QTest::newRow("overflow pasted") << QStringLiteral("1e309") << true << 7.0;
        QTest::newRow("full-width pasted") << QStringLiteral("１２．５") << true << 12.5;
    }
    void numberBoxTypedFigures()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(double, value);
        NumberBox box(nullptr, "txtSl");
        box.SetMinValue(-1000);
        box.SetValue(7);
        box.show();
        QApplication::setActiveWindow(&box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus(Qt::TabFocusReason);
        box.selectAll();
        if (pasted) box.findChild<QLineEdit*>()->insert(typed);  // as Ctrl+V pastes
        else testsupport::TypeText(&box, typed);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.Value(), value);
        QVERIFY(std::isfinite(box.Value()));
    }

    void numberBoxBoundsReadOnlyAndSpin()
    {
        NumberBox box(nullptr, "txtPfxsdJqyjsDays");
        box.SetFormat("0");
        box.SetMinValue(1);
        box.SetMaxValue(365);
        box.SetValue(400);
        QCOMPARE(box.Value(), 365.0);
        box.SetValue(-5);
        QCOMPARE(box.Value(), 1.0);
        box.show();
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, "30");
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.Value(), 30.0);
        box.SetReadOnly(true);
        box.selectAll();
        QTest::keyClicks(&box, "77");
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.Value(), 30.0);
        QVERIFY(box.SpinButtons());
        box.SetSpinButtons(false);
        QVERIFY(!box.SpinButtons());
        QCOMPARE(box.buttonSymbols(), QAbstractSpinBox::NoButtons);
        box.SetSpinButtons(true);
        QVERIFY(box.SpinButtons());
        box.SetBackColor(QColor(0xC8, 0xD0, 0xD9));
        QCOMPARE(box.BackColor(), QColor(0xC8, 0xD0, 0xD9));
        // Grouped typing reads as the number.
        NumberBox money;
        money.SetFormat("#,##0.00");
        money.show();
        money.setFocus();
        money.selectAll();
        QTest::keyClicks(&money, "1,234.5");
        QTest::keyClick(&money, Qt::Key_Return);
        QCOMPARE(money.Value(), 1234.5);
        QCOMPARE(money.Text(), QStringLiteral("1,234.50"));
    }

    // Input stops at the box's limit, masked boxes hide what is typed, the selected text
    // can be replaced, and a box keeps a value of the form's beside its text.
    void textBoxes()
    {
        TextBox txt(nullptr, "txtNum");
        txt.SetMaxLength(5);
        txt.show();
        txt.setFocus();
        QTest::keyClicks(&txt, "ABCDEFG");
        QCOMPARE(txt.Text(), QStringLiteral("ABCDE"));
        QCOMPARE(txt.MaxLength(), 5);
        txt.SetSelStart(1);
        txt.SetSelLength(2);
        QCOMPARE(txt.SelText(), QStringLiteral("BC"));
        txt.SetSelText("x");
        QCOMPARE(txt.Text(), QStringLiteral("AxDE"));
        TextBox pwd(nullptr, "txtPwd");
        pwd.SetPasswordChar("*");
        pwd.SetText("secret");
        QCOMPARE(pwd.PasswordChar(), QStringLiteral("*"));
        QCOMPARE(pwd.Text(), QStringLiteral("secret"));
        QVERIFY(pwd.displayText() != QStringLiteral("secret"));
        pwd.SetPasswordChar("");
        QCOMPARE(pwd.displayText(), QStringLiteral("secret"));
        TextBox code(nullptr, "txtCode");
        code.SetText("0101 饮料");
        code.SetTag(12);
        QCOMPARE(code.Tag().toInt(), 12);
        code.SetBackColor(Qt::white);
        QCOMPARE(code.BackColor(), QColor(Qt::white));

        MultiLineTextBox note(nullptr, "txtContent");
        note.SetMaxLength(10);
        note.show();
        note.setFocus();
        QTest::keyClicks(&note, "line1");
        QTest::keyClick(&note, Qt::Key_Return);
        QTest::keyClicks(&note, "line2 and more");
        QCOMPARE(note.Text(), QStringLiteral("line1\nline"));
        // A paste that does not fit is refused whole, not cut.
        note.insertPlainText(QStringLiteral("xyz"));
        QCOMPARE(note.Text(), QStringLiteral("line1\nline"));
        // A text set by code is never cut; typing more is refused.
        note.SetText("a much longer text from code");
        QCOMPARE(note.Text(), QStringLiteral("a much longer text from code"));
        QTest::keyClicks(&note, "zz");
        QCOMPARE(note.Text(), QStringLiteral("a much longer text from code"));
        note.SetLocked(true);
        QTest::keyClicks(&note, "zz");
        QCOMPARE(note.Text(), QStringLiteral("a much longer text from code"));
        // Without a limit a box takes the column's whole text (no 32,767 of its own).
        TextBox whole(nullptr, "txtBz");
        const QString big(40000, u'字');
        whole.SetText(big);
        QCOMPARE(whole.Text().size(), big.size());
        QCOMPARE(whole.MaxLength(), 0);
        MultiLineTextBox wholeNote(nullptr, "txtNote");
        wholeNote.SetText(big);
        QCOMPARE(wholeNote.Text().size(), big.size());
        note.SetSelStart(2);
        note.SetSelLength(4);
        QCOMPARE(note.SelStart(), 2);
        QCOMPARE(note.SelLength(), 4);
    }

    // Tab and Shift+Tab go from field to field: into the date and out of it at once,
    // never from one of its sections to the next.
    void dateTabsAsOneField()
    {
        DateRow r;
        r.cboCk->setFocus(Qt::TabFocusReason);
        r.key(Qt::Key_Tab);
        QCOMPARE(r.focus(), QStringLiteral("dtpDate"));
        r.key(Qt::Key_Tab);
        QCOMPARE(r.focus(), QStringLiteral("txtBz"));
        r.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(r.focus(), QStringLiteral("dtpDate"));
        r.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(r.focus(), QStringLiteral("cboCk"));
        QCOMPARE(r.dtpDate->Value(), r.start);
    }

    // A clerk who came by Tab and presses Down as in a combo gets the calendar, which
    // shows where he is: the date is not stepped out of sight.  Escape leaves it as it
    // was.  A section chosen by Right (or typed into) is stepped by Up and Down, and is
    // the one shown selected.
    void dateDownAfterTab()
    {
        DateRow r;
        r.cboCk->setFocus(Qt::TabFocusReason);
        r.key(Qt::Key_Tab);
        QCOMPARE(r.focus(), QStringLiteral("dtpDate"));
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown}) {
            r.key(k);
            QCOMPARE(r.dtpDate->Value(), r.start);
            QCalendarWidget* cal = r.dtpDate->calendarWidget();
            QVERIFY(cal);
            QTRY_VERIFY(cal->isVisible());
            // The calendar speaks the program's language under any session locale.
            const auto* month = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            QVERIFY(month);
            QVERIFY2(month->text().contains(u'月'), qPrintable(month->text()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!cal->isVisible());
            QCOMPARE(r.dtpDate->Value(), r.start);
            QCOMPARE(r.focus(), QStringLiteral("dtpDate"));
        }
        // Right, from the year: the month is the part the keys step.
        auto* edit = r.dtpDate->findChild<QLineEdit*>();
        QVERIFY(edit);
        r.key(Qt::Key_Home);
        r.key(Qt::Key_Right);
        r.key(Qt::Key_Down);
        QCOMPARE(r.dtpDate->Value(), r.start.addMonths(-1));
        QCOMPARE(edit->selectedText(), QStringLiteral("02"));
        QVERIFY(!r.dtpDate->calendarWidget()->isVisible());
    }

    // The keys that open a combo's list open the calendar, wherever the cursor is; no
    // arrow or page key with a modifier steps a date, before a section is chosen or
    // after.  The date stays as it was in every row.
    void dateKeysStepNoDateUnseen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("calendar");
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            bool calendar;
        } keys[] = {
            {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true},
            {"Alt+Up", Qt::Key_Up, Qt::AltModifier, true},
            {"F4", Qt::Key_F4, Qt::NoModifier, true},
            {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, false},
            {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, false},
            {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, false},
            {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, false},
            {"Alt+PageDown", Qt::Key_PageDown, Qt::AltModifier, false},
            {"Alt+PageUp", Qt::Key_PageUp, Qt::AltModifier, false},
            {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, false},
            {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, false},
            {"Shift+PageDown", Qt::Key_PageDown, Qt::ShiftModifier, false},
            {"Shift+PageUp", Qt::Key_PageUp, Qt::ShiftModifier, false},
            {"Ctrl+Shift+Down", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, false},
        };
        for (const auto& k : keys) {
            QTest::newRow(qPrintable(QStringLiteral("%1 after Tab").arg(QLatin1String(k.name)))) << int(k.key) << int(k.mods) << k.calendar;
            QTest::newRow(qPrintable(QStringLiteral("%1 in the day").arg(QLatin1String(k.name)))) << int(k.key) << int(k.mods) << k.calendar;
        }
    }
    void dateKeysStepNoDateUnseen()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, calendar);
        DateRow r;
        r.cboCk->setFocus(Qt::TabFocusReason);
        r.key(Qt::Key_Tab);
        QCOMPARE(r.focus(), QStringLiteral("dtpDate"));
        auto* edit = r.dtpDate->findChild<QLineEdit*>();
        QVERIFY(edit);
        const bool inTheDay = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("in the day"));
        if (inTheDay) {
            // The day chosen by Right from the year, as a clerk chooses it.
            r.key(Qt::Key_Home);
            r.key(Qt::Key_Right);
            r.key(Qt::Key_Right);
        }
        r.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QCOMPARE(r.dtpDate->Value(), r.start);
        QCalendarWidget* cal = r.dtpDate->calendarWidget();
        if (calendar) {
            QTRY_VERIFY(cal->isVisible());
            QCOMPARE(cal->selectedDate(), r.start.date());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!cal->isVisible());
            QCOMPARE(r.focus(), QStringLiteral("dtpDate"));
        } else {
            QVERIFY(!cal->isVisible());
        }
        QCOMPARE(r.dtpDate->Value(), r.start);
        if (inTheDay) {
            // The day is still the section Up steps.
            r.key(Qt::Key_Up);
            QCOMPARE(r.dtpDate->Value(), r.start.addDays(1));
        }
    }

    // The calendar closes as a combo's list does: on the date it shows by the key that
    // opened it (or Enter), on the date the box had by Escape, however far the clerk
    // moved in it.
    void dateCalendarClosesAsAList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
        QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier) << true;
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    }
    void dateCalendarClosesAsAList()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, chosen);
        DateRow r;
        r.cboCk->setFocus(Qt::TabFocusReason);
        r.key(Qt::Key_Tab);
        r.key(Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget* cal = r.dtpDate->calendarWidget();
        QTRY_VERIFY(cal->isVisible());
        r.key(Qt::Key_Down);  // a week on
        r.key(Qt::Key_Right);  // and a day
        QCOMPARE(cal->selectedDate(), r.start.date().addDays(8));
        r.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!cal->isVisible());
        QCOMPARE(r.focus(), QStringLiteral("dtpDate"));
        QCOMPARE(r.dtpDate->Value(), chosen ? r.start.addDays(8) : r.start);
    }

    // The wheel over a closed date box steps no date, whether the box has the focus
    // (with a section chosen by a click, too) or not.
    void dateWheelStepsNoDate()
    {
        DateRow r;
        auto roll = [&](int steps) {
            const QPoint at = r.dtpDate->rect().center();
            QWheelEvent wheel(QPointF(at), QPointF(r.dtpDate->mapToGlobal(at)), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(r.dtpDate, &wheel);
            QCoreApplication::processEvents();
        };
        r.txtBz->setFocus(Qt::TabFocusReason);
        roll(1);
        roll(-3);
        QCOMPARE(r.dtpDate->Value(), r.start);
        QCOMPARE(r.focus(), QStringLiteral("txtBz"));
        QTest::mouseClick(r.dtpDate->findChild<QLineEdit*>(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(r.focus(), QStringLiteral("dtpDate"));
        roll(1);
        roll(-2);
        QCOMPARE(r.dtpDate->Value(), r.start);
        QVERIFY(!r.dtpDate->calendarWidget()->isVisible());
    }

    // What a clerk types into a document's date is taken part by part as the box shows
    // it, or told.  Each row starts as after a refusal box: the box has the focus, its
    // cursor behind the seconds.  Tokens: AltR (the label's key), AltS (保存), Home, End,
    // Left, Right, SRight (Shift+Right), Up, Down, Back, Esc, Tab, Space; anything else
    // is typed.
    // After every key the box shows a date that can be.
    void dateTypedPartByPart_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<QString>("told");  // the box's words, empty for none
        QTest::addColumn<bool>("left");     // the focus went on to the next field
        const QDate d(2026, 12, 31);
        const auto at = [&](QDate day, int h, int m, int sec) { return QDateTime(day, QTime(h, m, sec)); };
        const QDateTime start = at(d, 15, 54, 13);
        QTest::newRow("Alt+R, the year") << "AltR 2027 Tab" << at(QDate(2027, 12, 31), 15, 54, 13) << QString() << true;
        QTest::newRow("Alt+R, Home, the year") << "AltR Home 2025 Tab" << at(QDate(2025, 12, 31), 15, 54, 13) << QString() << true;
        QTest::newRow("hour and minute by Right") << "AltR Right Right Right 9 Right 40 Tab" << at(d, 9, 40, 13) << QString() << true;
        // A full part goes on to the next: a date typed through lands where it was meant.
        QTest::newRow("a date typed through as digits") << "AltR 20270115093007 Tab" << at(QDate(2027, 1, 15), 9, 30, 7)
                                                       << QString() << true;
        QTest::newRow("typed through with blanks") << "AltR 2027 Space 01 Space 15 Space 09 Space 30 Space 07 Tab"
                                                   << at(QDate(2027, 1, 15), 9, 30, 7) << QString() << true;
        QTest::newRow("an arrow after a full year steps the month") << "AltR 2027 Down Tab" << at(QDate(2027, 11, 30), 15, 54, 13)
                                                                     << QString() << true;
        QTest::newRow("Right after a full month goes on from the day") << "AltR Right 03 Right 10 Tab"
                                                                      << at(QDate(2026, 3, 31), 10, 54, 13) << QString() << true;
        QTest::newRow("the last part full begins it anew") << "AltR End 1520 Tab" << at(d, 15, 54, 20) << QString() << true;
        QTest::newRow("one digit of an hour") << "AltR Right Right Right 9 Tab" << at(d, 9, 54, 13) << QString() << true;
        QTest::newRow("Left from the end") << "AltR End Left 40 Tab" << at(d, 15, 40, 13) << QString() << true;
        QTest::newRow("past the last part") << "AltR Right Right Right Right Right Right Right SRight SRight 15 Tab"
                                            << at(d, 15, 54, 15) << QString() << true;
        QTest::newRow("typed through with separators") << "AltR 2027-1-5 Space 9:30 Tab" << at(QDate(2027, 1, 5), 9, 30, 13) << QString() << true;
        QTest::newRow("full-width digits") << "AltR Right Right Right ０９ Tab" << at(d, 9, 54, 13) << QString() << true;
        QTest::newRow("Backspace takes back a digit") << "AltR Right Right Right 2 Back 08 Tab" << at(d, 8, 54, 13) << QString() << true;
        QTest::newRow("a digit after a full part goes on to the next") << "AltR Right Right Right 1520 Tab" << at(d, 15, 20, 13)
                                                                       << QString() << true;
        QTest::newRow("a month ends the day at its month's last") << "AltR Right 2 Tab" << at(QDate(2026, 2, 28), 15, 54, 13) << QString() << true;
        QTest::newRow("day 0 waits, told on Tab") << "AltR Right Right 0 Tab" << start
                                                  << QStringLiteral("2026年12月的日要在1到31之间，输入的“0”未予接受。") << false;
        QTest::newRow("day 0 then a digit") << "AltR Right Right 0 5 Tab" << at(QDate(2026, 12, 5), 15, 54, 13) << QString() << true;
        QTest::newRow("day 0 told on Right") << "AltR Right Right 0 Right" << start
                                             << QStringLiteral("2026年12月的日要在1到31之间，输入的“0”未予接受。") << false;
        QTest::newRow("day 0 told on Alt+S") << "AltR Right Right 0 AltS" << start
                                             << QStringLiteral("2026年12月的日要在1到31之间，输入的“0”未予接受。") << false;
        QTest::newRow("day past the month's end") << "AltR Right 11 31" << at(QDate(2026, 11, 30), 15, 54, 13)
                                                  << QStringLiteral("2026年11月的日要在1到30之间，输入的“31”未予接受。") << false;
        QTest::newRow("month 13") << "AltR Right 13" << start << QStringLiteral("日期中的月份要在1到12之间，输入的“13”未予接受。") << false;
        QTest::newRow("hour 25") << "AltR Right Right Right 25 Tab" << start
                                 << QStringLiteral("时间中的小时要在0到23之间，输入的“25”未予接受。") << true;
        QTest::newRow("minute 60") << "AltR End Left 60" << start << QStringLiteral("时间中的分钟要在0到59之间，输入的“60”未予接受。") << false;
        QTest::newRow("a year of three digits") << "AltR 202 Tab" << start
                                                << QStringLiteral("日期中的年份要在1752到9999之间，输入的“202”未予接受。") << false;
        QTest::newRow("Escape forgets the digits waiting") << "AltR Right 0 Esc Tab" << start << QString() << true;
    }
    void dateTypedPartByPart()
    {
        QFETCH(QString, keys);
        QFETCH(QDateTime, expected);
        QFETCH(QString, told);
        QFETCH(bool, left);
        QWidget form;
        auto* label = new QLabel(QStringLiteral("日期(&R)"), &form);
        auto* date = new DatePicker(&form, QStringLiteral("dtpDate"), true);
        auto* next = new QLineEdit(&form);
        next->setObjectName(QStringLiteral("txtBz"));
        auto* save = new QPushButton(QStringLiteral("保存(&S)"), &form);
        save->setFocusPolicy(Qt::NoFocus);
        QSignalSpy saved(save, &QPushButton::clicked);
        label->setBuddy(date);
        auto* h = new QHBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{label, date, next, save}) h->addWidget(w);
        date->setDisplayFormat(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
        date->SetValue(QDateTime(QDate(2026, 12, 31), QTime(15, 54, 13)));
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        date->setFocus(Qt::TabFocusReason);
        auto* edit = date->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setCursorPosition(int(edit->text().size()));  // the cursor behind the seconds
        MsgBoxResponder::Clear();
        const auto possible = [&] {
            return QDateTime::fromString(edit->text(), date->displayFormat()).isValid();
        };
        for (const QString& k : keys.split(u' ')) {
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            if (k == QLatin1String("AltR")) QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
            else if (k == QLatin1String("AltS")) QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
            else if (k == QLatin1String("Home")) QTest::keyClick(w, Qt::Key_Home);
            else if (k == QLatin1String("End")) QTest::keyClick(w, Qt::Key_End);
            else if (k == QLatin1String("Left")) QTest::keyClick(w, Qt::Key_Left);
            else if (k == QLatin1String("Right")) QTest::keyClick(w, Qt::Key_Right);
            else if (k == QLatin1String("SRight")) QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
            else if (k == QLatin1String("Back")) QTest::keyClick(w, Qt::Key_Backspace);
            else if (k == QLatin1String("Esc")) QTest::keyClick(w, Qt::Key_Escape);
            else if (k == QLatin1String("Tab")) QTest::keyClick(w, Qt::Key_Tab);
            else if (k == QLatin1String("Space")) QTest::keyClick(w, Qt::Key_Space);
            else if (k == QLatin1String("Up")) QTest::keyClick(w, Qt::Key_Up);
            else if (k == QLatin1String("Down")) QTest::keyClick(w, Qt::Key_Down);
            else testsupport::TypeText(w, k);
            QVERIFY2(possible(), qPrintable(QStringLiteral("after %1: %2").arg(k, edit->text())));
        }
        QCOMPARE(date->Value(), expected);
        QCOMPARE(saved.count(), 0);
        QStringList boxes;
        for (const MsgBoxRecord& b : MsgBoxResponder::Records()) boxes << b.text;
        QCOMPARE(boxes, told.isEmpty() ? QStringList() : QStringList{told});
        QCOMPARE(QApplication::focusWidget(), left ? static_cast<QWidget*>(next) : static_cast<QWidget*>(date));
        if (!left && !told.isEmpty()) {
            // The clerk is back on the part refused, selected for typing over.
            QVERIFY(!edit->selectedText().isEmpty());
        }
    }

    // A control array is its elements "<name>_<index>": found by index whatever the
    // case, listed by index as a number, and served by one handler taking the index.
    // Alt with a letter that no control of the window has for its access key types
    // nothing, as on the desktops the forms were made for: the letter went unseen into
    // the field that had the focus (Alt+R for 日期 in a form whose date has no key put an
    // "r" behind the 单号).  A letter that is an access key still goes to its control.
    void altLetterTypesNothing()
    {
        QWidget form;
        auto* label = new QLabel(QStringLiteral("单号(&B)"), &form);
        auto* num = new TextBox(&form, QStringLiteral("txtNum"));
        auto* notes = new MultiLineTextBox(&form, QStringLiteral("txtBz"));
        auto* qty = new NumberBox(&form, QStringLiteral("txtSl"));
        auto* combo = new ComboBox(&form, QStringLiteral("cboYwy"));
        auto* date = new DatePicker(&form, QStringLiteral("dtpDate"));
        combo->setEditable(true);
        label->setBuddy(num);
        auto* h = new QHBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{label, num, notes, qty, combo, date}) h->addWidget(w);
        num->setText(QStringLiteral("TJD-1-1"));
        notes->setPlainText(QStringLiteral("备注"));
        qty->SetValue(2);
        combo->setEditText(QStringLiteral("张三"));
        date->SetValue(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const auto texts = [&] {
            return QStringList{num->text(), notes->toPlainText(), qty->text(), combo->currentText(), date->text()};
        };
        const QStringList before = texts();
        for (QWidget* w : std::initializer_list<QWidget*>{num, notes, qty, combo, date}) {
            w->setFocus();
            for (const Qt::Key k : {Qt::Key_R, Qt::Key_Q, Qt::Key_7})
                for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier})
                    QTest::keyClick(QApplication::focusWidget(), k, m);
            QCOMPARE(texts(), before);
        }
        qty->setFocus();
        QTest::keyClick(qty, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(num));
        QCOMPARE(texts(), before);
        // Typed without Alt, the same letters go in.
        QTest::keyClick(num, Qt::Key_End);
        QTest::keyClicks(num, QStringLiteral("r7"));
        QCOMPARE(num->text(), QStringLiteral("TJD-1-1r7"));
    }

    void controlArrays()
    {
        QWidget form;
        for (int i : {10, 0, 1}) (new QRadioButton(&form))->setObjectName(ctlarray::ElementName("optFilter", i));
        auto* notOne = new QRadioButton(&form);
        notOne->setObjectName("optFilterAll_1");  // another array whose name begins alike
        auto* noIndex = new QRadioButton(&form);
        noIndex->setObjectName("optFilter_x");
        auto* other = new QPushButton(&form);
        other->setObjectName("optFilter_2");       // not of the element type asked for

        const auto all = ctlarray::Elements<QRadioButton>(&form, "optFilter");
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.at(0)->objectName(), QStringLiteral("optFilter_0"));
        QCOMPARE(all.at(1)->objectName(), QStringLiteral("optFilter_1"));
        QCOMPARE(all.at(2)->objectName(), QStringLiteral("optFilter_10"));
        QCOMPARE(ctlarray::Element<QRadioButton>(&form, "OPTFILTER", 10), all.at(2));
        QCOMPARE(ctlarray::Element<QRadioButton>(&form, "optFilter", 2), nullptr);
        QCOMPARE(ctlarray::IndexOf(notOne, "optFilter"), -1);
        QCOMPARE(ctlarray::IndexOf(noIndex, "optFilter"), -1);

        // A handler with the index and the signal's argument, and one with the index alone.
        QList<std::pair<int, bool>> seen;
        QList<int> bare;
        QCOMPARE(ctlarray::ConnectAll<QRadioButton>(&form, "optFilter", &QRadioButton::toggled,
                                                   [&](int index, bool on) { seen.append({index, on}); }),
                 3);
        ctlarray::ConnectAll<QRadioButton>(&form, "optFilter", &QRadioButton::clicked, [&](int index) { bare << index; });
        form.show();
        QTest::mouseClick(all.at(2), Qt::LeftButton);
        QCOMPARE(bare, QList<int>{10});
        QCOMPARE(seen, (QList<std::pair<int, bool>>{{10, true}}));
        all.at(1)->click();
        QCOMPARE(bare, (QList<int>{10, 1}));
        QCOMPARE(seen, (QList<std::pair<int, bool>>{{10, true}, {10, false}, {1, true}}));
    }
};

TVRN_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
