// The one caller's side of the customer and supplier pickers behind every btnFindKh /
// btnFindGys: what a partner combo hands the picker (the chosen id, or -1 and the text),
// and what the confirmed choice does to the combo, with the combos' two rules ("无" is
// no partner; an unlisted choice empties the box).
#include "testsupport.h"
#include "grids/combos.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/widgets.h"
#include "popups/partnerpickers.h"
#include <QDialog>

namespace {
long g_answer = 0;  // the id the stand-in confirms; 0 cancels
QStringList g_seen;
class StandInKh : public KhPickerPopup {
public:
    StandInKh() { setObjectName("frmpop_KhViewer"); }
    void Init() override { g_seen << QStringLiteral("Kh %1 [%2]").arg(mlngKhId).arg(mstrKhName); }
};
class StandInGys : public GysPickerPopup {
public:
    StandInGys() { setObjectName("frmpop_GysViewer"); }
    void Init() override { g_seen << QStringLiteral("Gys %1 [%2]").arg(mlngGysId).arg(mstrGysName); }
};
[[maybe_unused]] const bool kKh = formregistry::Replace("frmpop_KhViewer", [] { return new StandInKh; });
[[maybe_unused]] const bool kGys = formregistry::Replace("frmpop_GysViewer", [] { return new StandInGys; });

struct Answering {
    Answering()
    {
        SetModalRunner([](QDialog& d) {
            if (g_answer == 0) d.reject();
            else {
                if (auto* k = qobject_cast<KhPickerPopup*>(&d)) k->mlngKhId = g_answer;
                if (auto* g = qobject_cast<GysPickerPopup*>(&d)) g->mlngGysId = g_answer;
                static_cast<PopupDialog&>(d).Confirm();
            }
            return d.result();
        });
    }
    ~Answering() { SetModalRunner({}); }
};
} // namespace

class TestPartnerPickers : public QObject {
    Q_OBJECT
private slots:
    void seedAndResult_data()
    {
        QTest::addColumn<bool>("kh");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("chosen");  // the entry chosen before, "" none
        QTest::addColumn<QString>("typed");   // typed over it (editable only), "" none
        QTest::addColumn<bool>("zeroIsNone");
        QTest::addColumn<bool>("clearUnlisted");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("seen");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("after");  // the combo's text afterwards
        QTest::newRow("chosen entry locates it") << true << false << "甲" << "" << false << false << 202 << "Kh 201 []" << true << "乙";
        QTest::newRow("no entry searches the typed text") << false << true << "" << "丙" << false << false << 301 << "Gys -1 [丙]"
                                                          << true << "甲";
        QTest::newRow("typed over a chosen entry searches the text")
            << false << true << "甲" << "乙x" << false << false << 302 << "Gys -1 [乙x]" << true << "乙";
        QTest::newRow("cancel keeps the combo") << false << true << "甲" << "" << false << false << 0 << "Gys 301 []" << false << "甲";
        QTest::newRow("无 is a partner id 0 without the rule") << false << false << "无" << "" << false << false << 0 << "Gys 0 []"
                                                             << false << "无";
        QTest::newRow("无 is no partner with the rule") << false << false << "无" << "" << true << false << 302 << "Gys -1 [无]"
                                                      << true << "乙";
        QTest::newRow("an unlisted choice keeps typed text") << true << true << "" << "丁" << false << false << 299 << "Kh -1 [丁]"
                                                             << true << "丁";
        QTest::newRow("an unlisted choice empties the box with the rule")
            << true << true << "" << "丁" << false << true << 299 << "Kh -1 [丁]" << true << "";
    }
    void seedAndResult()
    {
        QFETCH(bool, kh);
        QFETCH(bool, editable);
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(bool, zeroIsNone);
        QFETCH(bool, clearUnlisted);
        QFETCH(int, answer);
        QFETCH(QString, seen);
        QFETCH(bool, confirmed);
        QFETCH(QString, after);
        ComboBox cbo(nullptr, kh ? QStringLiteral("cboKh") : QStringLiteral("cboGys"));
        cbo.setEditable(editable);
        if (editable) cbo.setInsertPolicy(QComboBox::NoInsert);
        const int base = kh ? 200 : 300;
        cbo.AddItems({{QStringLiteral("无"), 0}, {QStringLiteral("甲"), base + 1}, {QStringLiteral("乙"), base + 2}});
        cbo.SetListIndex(chosen.isEmpty() ? -1 : cbo.findText(chosen));
        if (!typed.isEmpty()) cbo.setEditText(typed);
        Answering operatorAnswers;
        g_seen.clear();
        g_answer = answer;
        QCOMPARE(PickPartnerIntoCombo(cbo, kh, {.zeroIsNone = zeroIsNone, .clearUnlisted = clearUnlisted}), confirmed);
        QCOMPARE(g_seen, QStringList{seen});
        QCOMPARE(cbo.currentText(), after);
        QVERIFY(!formregistry::FindLoaded(kh ? "frmpop_KhViewer" : "frmpop_GysViewer"));  // unloaded either way
    }

    // A caller that saw the operator type (a report's partner box) has the text searched
    // even when what was typed reads as the chosen entry's name.
    void typedOverSearchesEntryText()
    {
        ComboBox cbo(nullptr, QStringLiteral("cboKh"));
        cbo.setEditable(true);
        cbo.setInsertPolicy(QComboBox::NoInsert);
        cbo.AddItems({{QStringLiteral("无"), 0}, {QStringLiteral("甲"), 201}, {QStringLiteral("乙"), 202}});
        cbo.SetListIndex(1);
        Answering operatorAnswers;
        g_seen.clear();
        g_answer = 202;
        QVERIFY(PickPartnerIntoCombo(cbo, true, {.typedOver = true}));
        QCOMPARE(g_seen, QStringList{QStringLiteral("Kh -1 [甲]")});
        QCOMPARE(cbo.currentText(), QStringLiteral("乙"));
        g_seen.clear();
        QVERIFY(PickPartnerIntoCombo(cbo, true));  // not typed: the entry is located
        QCOMPARE(g_seen, QStringList{QStringLiteral("Kh 202 []")});
    }
};

TVRN_TEST_MAIN(TestPartnerPickers)
#include "tst_partnerpickers.moc"
