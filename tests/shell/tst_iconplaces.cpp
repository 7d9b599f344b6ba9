// The places of the desktop items in the configuration store: the keys, the reading
// of stored texts, the pull inside the right and bottom edges, and the writing back.
#include "testsupport.h"
#include "data/dal.h"
#include "platform/listview.h"
#include "shell/iconplaces.h"
#include <QtTest>

// Exercises the functions that keep desktop icon places in the configuration store, from the
// single rules to a full round trip. The key builder and the edge limit are tested on their own
// with plain values. The round trip then seeds stored texts, loads them into two list views,
// changes two places, saves and reads the texts back. Both list views hold items with the same
// keys, so the page number inside the store key is what keeps their places apart.
class TestIconPlaces : public QObject {
    Q_OBJECT
private slots:
    void keys()
    {
        // The page number stands between the list's name and the item key. An arrow's own
        // underscore and number pass through unchanged, so Arrow_17 on page 3 gives
        // lvwMain_3_Item_Arrow_17.
        QCOMPARE(IconPlaceKey(QStringLiteral("frmxt_Main"), 0, QStringLiteral("Cgdd"), QStringLiteral("Left")),
                 QStringLiteral("frmxt_Main_lvwMain_0_Item_Cgdd_Left"));
        QCOMPARE(IconPlaceKey(QStringLiteral("frmxt_Main"), 3, QStringLiteral("Arrow_17"), QStringLiteral("Top")),
                 QStringLiteral("frmxt_Main_lvwMain_3_Item_Arrow_17_Top"));
    }

    void clamp_data()
    {
        QTest::addColumn<float>("stored");
        QTest::addColumn<float>("view");
        QTest::addColumn<float>("item");
        QTest::addColumn<float>("placed");
        // The limit is view minus item minus a margin of 50 twips: 15000 - 1200 - 50 = 13750.
        QTest::newRow("beyond the right edge") << 20000.0f << 15000.0f << 1200.0f << 13750.0f;
        // The limit works upwards only. A place left of or above the view is not raised to 0.
        QTest::newRow("negative kept") << -300.0f << 15000.0f << 1200.0f << -300.0f;
        QTest::newRow("at the limit") << 13750.0f << 15000.0f << 1200.0f << 13750.0f;
        // Half a twip over the limit is already pulled back, while the row before, exactly on it,
        // stays.
        QTest::newRow("just beyond") << 13750.5f << 15000.0f << 1200.0f << 13750.0f;
        QTest::newRow("inside") << 700.0f << 15000.0f << 1200.0f << 700.0f;
    }
    void clamp()
    {
        QFETCH(float, stored);
        QFETCH(float, view);
        QFETCH(float, item);
        QFETCH(float, placed);
        QCOMPARE(ClampIconPlace(stored, view, item), placed);
    }

    void loadAndSave()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        ListView p0, p3;
        p0.resize(1000, 500);  // 15000 x 7500 twips
        p3.resize(1000, 500);
        for (ListView* v : {&p0, &p3}) {
            v->Add(QStringLiteral("Cgjhjsd"), QStringLiteral("采购进货结算单"), QString());
            v->Add(QStringLiteral("Arrow_5"), QString(), QString());
            v->Add(QStringLiteral("Other"), QString(), QString());
        }
        // The limits expected below are computed from the control's own item size, so they hold
        // whatever size the list view gives its items.
        const float w = p0.ItemWidth(), h = p0.ItemHeight();
        SaveCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_0_Item_Cgjhjsd_Left"), QStringLiteral("20000"));
        SaveCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_0_Item_Cgjhjsd_Top"), QStringLiteral("-300"));
        // A number with trailing text counts up to the first foreign character, giving 1234.5. The
        // next text has no leading number and counts as 0.
        SaveCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_0_Item_Arrow_5_Left"), QStringLiteral("1234.5米"));
        SaveCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_0_Item_Arrow_5_Top"), QStringLiteral("左边"));
        SaveCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_3_Item_Cgjhjsd_Left"), QStringLiteral("600"));
        SaveCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_3_Item_Cgjhjsd_Top"), QStringLiteral("99999"));
        // Some items already stand elsewhere: a missing key puts them at 0, 0.
        p0.ItemAt(3)->SetLeft(3000);
        // Moving the item away first makes the later check for 0 meaningful, since a new item
        // might stand there anyway.
        p0.ItemAt(3)->SetTop(3000);
        // The store compares keys without regard to case; an item no page holds still
        // marks its page as stored.
        SaveCfgParaValue(QStringLiteral("FRMXT_MAIN_LVWMAIN_3_ITEM_OTHER_LEFT"), QStringLiteral("700"));
        SaveCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_2_Item_Gone_Left"), QStringLiteral("5"));
        // The result has one entry for each page passed, also where the page is null. Page 2 has
        // no list view here, yet reports true because of the key of the item Gone.
        const std::vector<bool> stored = LoadIconPositions(QStringLiteral("frmxt_Main"), {&p0, nullptr, nullptr, &p3, nullptr});
        QCOMPARE(stored, (std::vector<bool>{true, false, true, true, false}));
        for (int page = 0; page < 5; ++page) QCOMPARE(PageHasStoredPlaces(QStringLiteral("frmxt_Main"), page), bool(stored[size_t(page)]));
        QCOMPARE(p3.ItemAt(3)->Left(), 700.0f);
        // 20000 exceeds the limit and is replaced by it; the Top of -300 below comes through as
        // stored.
        QCOMPARE(p0.ItemAt(1)->Left(), 15000.0f - w - 50);
        QCOMPARE(p0.ItemAt(1)->Top(), -300.0f);
        QCOMPARE(p0.ItemAt(2)->Left(), 1234.5f);
        QCOMPARE(p0.ItemAt(2)->Top(), 0.0f);
        QCOMPARE(p0.ItemAt(3)->Left(), 0.0f);
        QCOMPARE(p0.ItemAt(3)->Top(), 0.0f);
        // The same key on another page is an item of its own.
        QCOMPARE(p3.ItemAt(1)->Left(), 600.0f);
        QCOMPARE(p3.ItemAt(1)->Top(), 7500.0f - h - 50);

        // One fractional and one negative place are changed, so the saved texts must keep both the
        // decimals and the sign.
        p0.ItemAt(1)->SetLeft(1.25f);
        p3.ItemAt(3)->SetTop(-45);
        SaveIconPositions(QStringLiteral("frmxt_Main"), {&p0, nullptr, nullptr, &p3});
        QCOMPARE(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_0_Item_Cgjhjsd_Left")), QStringLiteral("1.25"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_0_Item_Other_Left")), QStringLiteral("0"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_0_Item_Other_Top")), QStringLiteral("0"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_3_Item_Cgjhjsd_Left")), QStringLiteral("600"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_3_Item_Other_Top")), QStringLiteral("-45"));
        // This place came from the upper-case key and is found again under the usual spelling
        // after the save.
        QCOMPARE(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_3_Item_Other_Left")), QStringLiteral("700"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_0_Item_Arrow_5_Left")), QStringLiteral("1234.5"));
    }
};

TVRN_TEST_MAIN(TestIconPlaces)
#include "tst_iconplaces.moc"
