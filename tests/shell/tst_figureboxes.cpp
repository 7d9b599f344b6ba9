// The boxes of figures that filter, count or size what a clerk sees (a document list's
// amount, the desktop's days, a report's and a pop-up's top rows, a report's stock and
// open-amount comparisons, the condition editor's value, the idle minutes, a paper's
// size) read a typed figure as every
// document's box and cell does: a text that does not read whole ("1e3", "0x10", "1,5")
// is refused in one box in the guarded words, the box keeping its figure, whether it is
// typed or pasted and left by Tab or Return; never taken as the figure its digits make.
// A figure that reads but that the box does not hold (out of its range, too many
// decimals) is told in words naming the range, kept as typed, and nothing runs with it.
#include "dbfixture.h"
#include "testsupport.h"
#include "typing.h"
#include "admin/frmxt_UserDefPage.h"
#include "data/globals.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docrow.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "popups/orderstock/selltogether.h"
#include "printing/deftemplates.h"
#include "reports/engine/rptcondition.h"
#include "reports/engine/rptframe.h"
#include "shell/frmsys_Login_Idle.h"
#include "shell/querypage.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// A window holding the box, and the box as the clerk reaches it.
struct Place {
    std::unique_ptr<QWidget> window;
    NumberBox* box = nullptr;
    QString caption;
};

QString firstListWithAmount(const DocListCriterion*& found)
{
    for (const DocFormRow* r : DocFormRows()) {
        const QString form = QString::fromLatin1(r->Kind().formView);
        if (form.isEmpty() || !formregistry::IsRegistered(form)) continue;
        for (const DocListCriterion& c : r->list.criteria)
            if (c.kind == DocCriterionKind::Number && !c.cost && QString::fromUtf8(c.label).contains(QStringLiteral("金额"))) {
                found = &c;
                return form;
            }
    }
    return {};
}

QString plain(const char* label)
{
    QString c = QString::fromUtf8(label);
    if (const int key = c.indexOf(QStringLiteral("(&")); key >= 0) c.remove(key, 4);
    c.remove(u'&');
    while (c.endsWith(u'：') || c.endsWith(u':')) c.chop(1);
    return c.trimmed();
}

// Opens the window of `place` with its box open to typing.
Place open(const QString& place)
{
    Place p;
    if (place == QLatin1String("list")) {
        const DocListCriterion* c = nullptr;
        const QString form = firstListWithAmount(c);
        if (form.isEmpty()) return p;
        auto* list = qobject_cast<DocListForm*>(formregistry::Create(form));
        p.window.reset(list);
        if (!list) return p;
        auto* cmp = qobject_cast<QComboBox*>(list->Control(c->compareCombo));
        cmp->setCurrentIndex(0);  // the box counts, and opens, with a comparison
        p.box = qobject_cast<NumberBox*>(list->Control(c->control));
        p.caption = plain(c->label);
    } else if (place == QLatin1String("days")) {
        auto host = std::make_unique<QWidget>();
        host->setObjectName(QStringLiteral("frmxt_Main"));
        auto* page = new QryPage(QStringLiteral("frmxt_Main"), host.get());
        page->btnResetPfxsdJqyjs->click();  // open for a new number of days
        p.box = page->txtPfxsdJqyjsDays;
        p.window = std::move(host);
        p.caption = QStringLiteral("天数");
    } else if (place == QLatin1String("report")) {
        auto* f = dynamic_cast<RptFrame*>(formregistry::Create(QStringLiteral("frmtj_Cgjhd_ZdsdLlspmx")));
        p.window.reset(f);
        if (!f) return p;
        f->Ready();
        f->optFilter_1->click();
        p.box = f->txtTopRows;
        p.caption = QStringLiteral("行数");
    } else if (place == QLatin1String("stock") || place == QLatin1String("owed")) {
        // A report's criterion compared with a figure: open once a comparison is chosen.
        const bool stock = place == QLatin1String("stock");
        auto* f = dynamic_cast<RptFrame*>(
            formregistry::Create(stock ? QStringLiteral("frmtj_Kcbb_Kctj") : QStringLiteral("frmtj_Cwbb_Jsqk_TjPfxsd")));
        p.window.reset(f);
        if (!f) return p;
        f->Ready();
        auto* cmp = f->findChild<QComboBox*>(stock ? QStringLiteral("cboKc") : QStringLiteral("cboQs"));
        p.box = f->findChild<NumberBox*>(stock ? QStringLiteral("txtKc") : QStringLiteral("txtQs"));
        if (!cmp || !p.box) return p;
        for (int i = 0; i < cmp->count() && !p.box->isEnabled(); ++i) cmp->setCurrentIndex(i);
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l->buddy() == cmp) p.caption = plain(l->text().toUtf8().constData());
    } else if (place == QLatin1String("sell together")) {
        auto* v = dynamic_cast<frmpop_SpListSellTogether*>(formregistry::Create(QStringLiteral("frmpop_SpListSellTogether")));
        p.window.reset(v);
        if (!v) return p;
        v->optFilter[1]->click();
        p.box = v->txtTopRows;
        p.caption = QStringLiteral("行数");
    } else if (place == QLatin1String("condition")) {
        auto* e = new frmpop_Condition_Editor;
        p.window.reset(e);
        ConditionItem amount;
        amount.id = 1;
        amount.name = QStringLiteral("CgjhdZje");
        amount.caption = QStringLiteral("总金额");
        amount.type = ConditionDataType::Number;
        e->mItems = {amount};
        e->Init();
        e->cboItem->SetListIndex(0);
        e->cboItem_Click();
        p.box = e->numValue;
        p.caption = QStringLiteral("值");
    } else if (place == QLatin1String("idle")) {
        auto* d = new frmxt_IdleSetting;
        p.window.reset(d);
        p.box = d->findChild<NumberBox*>(QStringLiteral("txtMinutes4Idle"));
        p.caption = QStringLiteral("分钟");
    } else if (place == QLatin1String("paper")) {
        auto* d = new frmxt_UserDefPage;
        p.window.reset(d);
        auto* pages = d->findChild<QComboBox*>(QStringLiteral("cboPageList"));
        pages->setCurrentIndex(pages->count() - 1);  // 自定义大小: the boxes open
        p.box = d->findChild<NumberBox*>(QStringLiteral("txtPageHeight"));
        p.caption = QStringLiteral("高度");
    }
    return p;
}

} // namespace

class TestFigureBoxes : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    // One ground for every case: the windows only need a database to open, and no case
    // stores anything.
    void initTestCase()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        testsupport::SqliteOnly("a typed figure's reading asks one barcode look-up at most, and the report run here is run on both engines by the report tests");
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
        pdblCurrentCzyId = 1;
        WriteDefaultTemplates(pstrAppPath);
    }
    void cleanupTestCase() { m_folder.reset(); }
    void init()
    {
        MsgBoxResponder::Clear();
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    }
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
    }

    void typedFigure_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");  // "Tab", "Return", "paste" (then Tab)
        QTest::addColumn<double>("read");  // NaN: refused
        const double refused = std::nan("");
        const char* places[] = {"list", "days", "report", "stock", "owed", "sell together", "condition", "idle", "paper"};
        const char* noFigure[] = {"1,5", "1,2,3", "1e3", "0x10", "12abc", "1e309"};
        for (const char* place : places) {
            for (const char* typed : noFigure)
                for (const char* how : {"Tab", "Return", "paste"})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(place), QLatin1String(typed), QLatin1String(how))))
                        << QString::fromLatin1(place) << QString::fromLatin1(typed) << QString::fromLatin1(how) << refused;
            // Taken as the guarded boxes take them (the whole figures every box holds).
            const std::pair<const char*, double> taken[] = {{" 12 ", 12}, {"１２", 12}};
            for (const auto& [typed, read] : taken)
                QTest::newRow(qPrintable(QStringLiteral("%1 “%2” Tab").arg(QLatin1String(place), QString::fromUtf8(typed))))
                    << QString::fromLatin1(place) << QString::fromUtf8(typed) << QStringLiteral("Tab") << read;
        }
        // Figures with a fraction or grouped by commas, where the box holds them.
        for (const char* place : {"list", "condition"}) {
            const std::pair<const char*, double> taken[] = {{"1,234.5", 1234.5}, {"１２．５", 12.5}};
            for (const auto& [typed, read] : taken)
                for (const char* how : {"Tab", "paste"})
                    QTest::newRow(qPrintable(QStringLiteral("%1 “%2” %3").arg(QLatin1String(place), QString::fromUtf8(typed), QLatin1String(how))))
                        << QString::fromLatin1(place) << QString::fromUtf8(typed) << QString::fromLatin1(how) << read;
        }
    }
    void typedFigure()
    {
        QFETCH(QString, place);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(double, read);
        Place p = open(place);
        QVERIFY2(p.window && p.box, qPrintable(place));
        p.window->show();
        QApplication::setActiveWindow(p.window.get());
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
        QVERIFY2(p.box->isEnabled() && !p.box->ReadOnly(), qPrintable(place + QStringLiteral(": the box is not open to typing")));
        p.box->SetValue(7);
        p.box->setFocus(Qt::TabFocusReason);  // reached by Tab: its figure selected for typing over
        QCoreApplication::processEvents();
        QVERIFY2(QApplication::focusWidget() == p.box, qPrintable(place + QStringLiteral(": the box has not the keys")));
        MsgBoxResponder::Clear();
        if (how == QLatin1String("paste")) {
            QApplication::clipboard()->setText(typed);
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        } else {
            testsupport::TypeText(QApplication::focusWidget(), typed);
        }
        QTest::keyClick(QApplication::focusWidget(), how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (std::isnan(read)) {
            QCOMPARE(Boxes(), QStringLiteral("“%1”中输入的“%2”不是有效的数字，未予接受。").arg(p.caption, typed));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
            QCOMPARE(p.box->Value(), 7.0);  // the figure it had
            QCOMPARE(p.box->findChild<QLineEdit*>()->text(), QStringLiteral("7"));
            QVERIFY2(p.box->isAncestorOf(QApplication::focusWidget()), "the clerk is back in the box");
        } else {
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
            QCOMPARE(p.box->Value(), read);
        }
    }

    // A figure that reads but that the box does not hold: "0" or "-3" under the least
    // days or rows, one past the greatest, "12.5" in a box of whole figures.  Told in one
    // box naming the range, the figure left as typed (every key of it) for mending, and
    // neither the days stored nor the report run with another figure, however the clerk
    // goes on (Return, Tab, the report's 统计(&T), the days' button clicked); a figure the
    // box holds is taken as typed, "12.0" as the whole 12.
    void figureOutOfRange_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");    // "Return", "Tab", or "run": 统计(&T) / the days' button
        QTest::addColumn<QString>("words");  // empty: taken
        QTest::addColumn<double>("read");
        const QString whole = QStringLiteral("“%1”要是%2到%3之间的整数，输入的“%4”未予接受。");
        struct Place {
            const char* place;
            const char* caption;
            const char* most;
            const char* pastMost;
        };
        for (const Place& p : {Place{"days", "天数", "365", "366"}, Place{"report", "行数", "2147483647", "2147483648"}}) {
            for (const char* how : {"Return", "Tab", "run"}) {
                for (const char* typed : {"0", "-3", "12.5", p.pastMost})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(p.place), QLatin1String(typed), QLatin1String(how))))
                        << QString::fromLatin1(p.place) << QString::fromLatin1(typed) << QString::fromLatin1(how)
                        << whole.arg(QString::fromUtf8(p.caption), QStringLiteral("1"), QLatin1String(p.most), QLatin1String(typed)) << 7.0;
                const std::pair<const char*, double> taken[] = {{"3", 3}, {"12.0", 12}, {"1", 1}};
                for (const auto& [typed, read] : taken)
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3 taken").arg(QLatin1String(p.place), QLatin1String(typed), QLatin1String(how))))
                        << QString::fromLatin1(p.place) << QString::fromLatin1(typed) << QString::fromLatin1(how) << QString() << read;
            }
        }
        QTest::newRow("days 365 run taken") << "days" << "365" << "run" << QString() << 365.0;
    }
    void figureOutOfRange()
    {
        QFETCH(QString, place);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, words);
        QFETCH(double, read);
        const bool days = place == QLatin1String("days");
        pintPfxsdJqyjsDays = 10;
        Place p = open(place);
        QVERIFY(p.window && p.box);
        auto* report = dynamic_cast<RptFrame*>(p.window.get());
        auto* page = p.window->findChild<QryPage*>();
        QVERIFY(days ? page != nullptr : report != nullptr);
        p.window->show();
        QApplication::setActiveWindow(p.window.get());
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
        p.box->SetValue(7);
        p.box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), p.box);
        MsgBoxResponder::Clear();
        testsupport::TypeText(p.box, typed);
        QCOMPARE(p.box->findChild<QLineEdit*>()->text(), typed);  // no key dropped while typing

        // How the clerk goes on: leaving the box first, or running what it feeds at once.
        const auto run = [&] {
            if (days) QTest::mouseClick(page->btnResetPfxsdJqyjs, Qt::LeftButton);
            else QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
            QCoreApplication::processEvents();
        };
        if (how == QLatin1String("run")) {
            run();
        } else {
            QTest::keyClick(QApplication::focusWidget(), how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Tab);
            QCoreApplication::processEvents();
            if (words.isEmpty()) run();
        }
        if (!words.isEmpty()) {
            QCOMPARE(Boxes(), words);
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
            QCOMPARE(p.box->findChild<QLineEdit*>()->text(), typed);  // kept for mending
            QCOMPARE(p.box->findChild<QLineEdit*>()->selectedText(), typed);  // selected for typing over
            QVERIFY2(p.box->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == p.box, "the clerk is back in the box");
            if (how != QLatin1String("run")) {
                // Left as typed, the figure is read again by what it feeds: told again, not
                // run with the figure the box had.
                MsgBoxResponder::Clear();
                run();
                QCOMPARE(Boxes(), words);
                QCOMPARE(p.box->findChild<QLineEdit*>()->text(), typed);
            }
            QCOMPARE(p.box->Value(), read);
            if (days) {
                QCOMPARE(pintPfxsdJqyjsDays, short(10));
                QVERIFY2(!p.box->ReadOnly(), "the days are still being set");
            } else {
                QCOMPARE(report->ShowNote(), QString());  // never run
                QVERIFY(report->btnQry->isEnabled());
            }
        } else {
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
            QCOMPARE(p.box->Value(), read);
            if (days) {
                QCOMPARE(pintPfxsdJqyjsDays, short(read));
                QVERIFY2(p.box->ReadOnly(), "the days are set");
            } else {
                QCOMPARE(report->ShowNote(), QStringLiteral("前%1行").arg(read));
            }
        }
    }

    // Every other box of figures with a range or a number of decimals tells a figure it
    // does not hold in the same words, its own range named, the text kept as typed and its
    // figure unchanged; one with decimals names how many it keeps.
    void figureEveryBoxHolds_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("words");  // "%1": the box's caption
        const QString whole = QStringLiteral("“%1”要是%2到%3之间的整数，输入的“%4”未予接受。");
        const QString part = QStringLiteral("“%1”要在%2到%3之间，最多%4位小数，输入的“%5”未予接受。");
        const auto row = [](const char* place, const char* typed, const QString& words) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(place), QLatin1String(typed))))
                << QString::fromLatin1(place) << QString::fromLatin1(typed) << words;
        };
        for (const char* typed : {"0", "100001", "2.5"})
            row("sell together", typed, whole.arg(QStringLiteral("%1"), QStringLiteral("1"), QStringLiteral("100000"), QLatin1String(typed)));
        for (const char* typed : {"0", "16", "1.5", "-1"})
            row("idle", typed, whole.arg(QStringLiteral("%1"), QStringLiteral("1"), QStringLiteral("15"), QLatin1String(typed)));
        for (const char* typed : {"-1", "100.5", "1.234"})
            row("paper", typed, part.arg(QStringLiteral("%1"), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("2"), QLatin1String(typed)));
        row("owed", "1.234", part.arg(QStringLiteral("%1"), QStringLiteral("-999999999999"), QStringLiteral("999999999999"), QStringLiteral("2"), QStringLiteral("1.234")));
        row("stock", "1.1234567891",
            part.arg(QStringLiteral("%1"), QStringLiteral("-1000000000000"), QStringLiteral("1000000000000"), QStringLiteral("9"), QStringLiteral("1.1234567891")));
        row("list", "1.1234567891",
            part.arg(QStringLiteral("%1"), QStringLiteral("-1000000000000000"), QStringLiteral("1000000000000000"), QStringLiteral("9"), QStringLiteral("1.1234567891")));
        row("condition", "1.12345678901",
            part.arg(QStringLiteral("%1"), QStringLiteral("-1000000000000000"), QStringLiteral("1000000000000000"), QStringLiteral("10"), QStringLiteral("1.12345678901")));
    }
    void figureEveryBoxHolds()
    {
        QFETCH(QString, place);
        QFETCH(QString, typed);
        QFETCH(QString, words);
        Place p = open(place);
        QVERIFY2(p.window && p.box, qPrintable(place));
        p.window->show();
        QApplication::setActiveWindow(p.window.get());
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
        p.box->SetValue(7);
        p.box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), p.box);
        MsgBoxResponder::Clear();
        testsupport::TypeText(p.box, typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(Boxes(), words.arg(p.caption));
        QCOMPARE(p.box->findChild<QLineEdit*>()->text(), typed);
        QCOMPARE(p.box->Value(), 7.0);
        QVERIFY2(p.box->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == p.box, "the clerk is back in the box");
    }

private:
    static QString Boxes()
    {
        QStringList out;
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) out << r.text;
        return out.join(u'\n');
    }
};

TVRN_TEST_MAIN(TestFigureBoxes)
#include "tst_figureboxes.moc"
