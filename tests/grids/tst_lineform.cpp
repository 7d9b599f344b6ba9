#include "testsupport.h"
#include "lineform.h"
#include "data/dal.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include <QLineEdit>
#include <algorithm>
#include <memory>

namespace {
struct StoredCol {
    qint64 index;
    qint64 width;
    bool hidden;
    bool stop;
};
QMap<QString, StoredCol> storedCols()
{
    QMap<QString, StoredCol> out;
    RecordsetPtr rs = GetRecordSetFromCfgDB("select * from TCol inner join TGrid on ColGridId=GridId where GridKey='frmTest_Pfxsd.grdMx'");
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        out.insert(rs->Fields("ColKey").Str(), {rs->Fields("ColIndex").Lng(), rs->Fields("ColWidth").Lng(),
                                                rs->Fields("ColHidden").Bool(), rs->Fields("ColFocusStop").Bool()});
    return out;
}
} // namespace

class TestLineForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;
private slots:
    void init()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::CreateCfgStore();
        gridservices::SetRightCheck([](const QString&) { return true; });
    }
    void cleanup()
    {
        gridservices::SetRightCheck({});
        m_pf.reset();
    }

    void layoutSavedAndLoadedBack()
    {
        {
            frmTest_Pfxsd f;
            QCOMPARE(f.grdMx->ColWidth(f.col("SpName")), 2000);  // first time: the design layout
            f.grdMx->SetColWidth(f.col("SpName"), 3000);
            f.grdMx->SetColPosition(f.col("PfxsdMxSl"), 1);     // quantity to the first scrollable place
            f.grdMx->SetColHidden(f.col("SpJldw"), true);
            f.grdMx->SetFrozenCols(2);
        }  // unload saves
        auto stored = storedCols();
        QCOMPARE(stored.size(), 16);
        QCOMPARE(stored["PfxsdMxSl"].index, 1);
        QCOMPARE(stored["SpName"].width, 3000);
        QVERIFY(stored["SpJldw"].hidden);
        {
            frmTest_Pfxsd f;
            QCOMPARE(f.grdMx->ColKey(1), QStringLiteral("PfxsdMxSl"));
            QCOMPARE(f.grdMx->ColKey(2), QStringLiteral("SpCode"));
            QCOMPARE(f.grdMx->ColWidth(f.col("SpName")), 3000);
            QCOMPARE(f.grdMx->columnWidth(f.col("SpName")), 200);
            QVERIFY(f.grdMx->ColHidden(f.col("SpJldw")));
            QVERIFY(f.grdMx->isColumnHidden(f.col("SpJldw")));
            QCOMPARE(f.grdMx->FrozenCols(), 2);
            QCOMPARE(f.grdMx->TextMatrix(0, 1), QStringLiteral("数量"));
        }
    }

    // A layout save is one transaction on the configuration store: when a column's
    // statement is refused half way, the layout stored before stays whole (no column
    // left marked for deletion, none of the new widths kept) and the failure is told.
    void failedLayoutSaveKeepsTheStoredOne()
    {
        { frmTest_Pfxsd f; }
        const auto before = storedCols();
        QCOMPARE(before.size(), 16);
        QVERIFY(ExecSql4CfgDB("CREATE TRIGGER refuse BEFORE UPDATE ON TCol WHEN NEW.ColKey='SpName' AND NEW.ColIndex >= 0 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        MsgBoxResponder::Clear();
        {
            frmTest_Pfxsd f;
            for (int c = 0; c < f.grdMx->Cols(); ++c) f.grdMx->SetColWidth(c, 1234);
        }
        QVERIFY(MsgBoxResponder::Records().size() >= 1);
        const auto after = storedCols();
        QCOMPARE(after.size(), before.size());
        for (auto it = before.begin(); it != before.end(); ++it) {
            QCOMPARE(after[it.key()].index, it->index);
            QCOMPARE(after[it.key()].width, it->width);
        }
    }

    void droppedAndAddedColumns()
    {
        { frmTest_Pfxsd f; }
        {
            frmTest_Pfxsd f(true, true);  // the design drops SpTm and adds PfxsdMxBz
            QVERIFY(!storedCols().contains("SpTm"));  // deleted at load
            QVERIFY(!storedCols().contains("PfxsdMxBz"));
        }
        auto stored = storedCols();
        QCOMPARE(stored["PfxsdMxBz"].index, 14);  // stored columns take their places first
        QCOMPARE(stored["PfxsdMxBz"].width, 1800);
        QCOMPARE(stored.size(), 16);
    }

    void settingItemsAndFocusOrder()
    {
        { frmTest_Pfxsd f; }
        frmTest_Pfxsd f;
        auto items = GetGrdSettingItems(*f.grdMx, "[PfxsdMxCbj][PfxsdMxCb][PfxsdMxLr]");
        // No column is a stop until the operator chooses.
        QVERIFY(std::none_of(items.begin(), items.end(), [](const GrdSettingItem& i) { return i.focusStop; }));
        QStringList keys;
        for (const auto& it : items) keys << it.key;
        // System columns and the skip list are not offered.
        QCOMPARE(keys, (QStringList{"SpCode", "SpTm", "SpName", "SpJldw", "PfxsdMxPfj", "PfxsdMxSl", "PfxsdMxJe",
                                    "PfxsdMxPackageNote"}));
        for (auto& it : items) {
            it.focusStop = it.key == "SpTm" || it.key == "PfxsdMxSl" || it.key == "PfxsdMxPfj";
            if (it.key == "SpJldw") it.visible = false;
        }
        // A hidden column is no stop even with its flag set.
        items[3].focusStop = true;
        ApplyGrdSettingItems(*f.grdMx, items);
        QVERIFY(f.grdMx->ColHidden(f.col("SpJldw")));
        QVERIFY(storedCols()["SpJldw"].hidden);
        QVERIFY(!storedCols()["SpName"].stop);
        QVERIFY(storedCols()["SpTm"].stop);
        // A system column never qualifies, even with its flag set.
        ExecSql4CfgDB("update TCol set ColFocusStop=1 where ColKey='PfxsdMxId'");

        f.ReadyForNew();
        f.InitRowById(1, 7, "笔", 2, 1);
        QCOMPARE(f.grdMx->Rows(), 3);
        f.grdMx->Select(1, f.col("SpTm"));
        MoveToNextFocusCol(*f.grdMx);
        QCOMPARE(f.grdMx->ColKey(f.grdMx->Col()), QStringLiteral("PfxsdMxPfj"));
        MoveToNextFocusCol(*f.grdMx);
        QCOMPARE(f.grdMx->ColKey(f.grdMx->Col()), QStringLiteral("PfxsdMxSl"));
        MoveToNextFocusCol(*f.grdMx);  // the last stop of the row: first stop of the next row
        QCOMPARE(f.grdMx->ColKey(f.grdMx->Col()), QStringLiteral("SpTm"));
        QCOMPARE(f.grdMx->Row(), 2);
        f.grdMx->SetCol(f.col("PfxsdMxSl"));
        MoveToNextFocusCol(*f.grdMx);  // on the last row the row stays
        QCOMPARE(f.grdMx->ColKey(f.grdMx->Col()), QStringLiteral("SpTm"));
        QCOMPARE(f.grdMx->Row(), 2);
    }

    void priceColumnHiddenByRightKeepsStoredChoice()
    {
        { frmTest_Pfxsd f(false, false, true); }
        QVERIFY(!storedCols()["SpPfj2"].hidden);
        gridservices::SetRightCheck([](const QString& r) { return r != "SpPfj2_Gl"; });
        {
            frmTest_Pfxsd f(false, false, true);
            QVERIFY(f.grdMx->ColHidden(f.col("SpPfj2")));
            QCOMPARE(f.grdMx->ColIndent(f.col("SpPfj2")), 45);
            auto items = GetGrdSettingItems(*f.grdMx, QString());
            QVERIFY(std::none_of(items.begin(), items.end(), [](const GrdSettingItem& i) { return i.key == "SpPfj2"; }));
        }
        QVERIFY(!storedCols()["SpPfj2"].hidden);  // an operator with the right still sees it
        gridservices::SetRightCheck([](const QString&) { return true; });
        {
            frmTest_Pfxsd f(false, false, true);
            QVERIFY(!f.grdMx->ColHidden(f.col("SpPfj2")));
            QCOMPARE(f.grdMx->ColIndent(f.col("SpPfj2")), 15);
        }
    }

    void priceColumnFirstSavedWithoutTheRight()
    {
        // The first operator ever to close the form lacks the right: his hidden column is
        // no choice of anyone's, so an operator with the right still sees it.
        gridservices::SetRightCheck([](const QString& r) { return r != "SpPfj2_Gl"; });
        { frmTest_Pfxsd f(false, false, true); }
        QVERIFY(!storedCols()["SpPfj2"].hidden);
        gridservices::SetRightCheck([](const QString&) { return true; });
        {
            frmTest_Pfxsd f(false, false, true);
            QVERIFY(!f.grdMx->ColHidden(f.col("SpPfj2")));
        }
        QVERIFY(!storedCols()["SpPfj2"].hidden);
        // Nor does a layout applied again after the rights show the column to him.
        gridservices::SetRightCheck([](const QString& r) { return r != "SpPfj2_Gl"; });
        frmTest_Pfxsd f(false, false, true);
        LoadGrdSetting(f.objectName(), *f.grdMx);
        QVERIFY(f.grdMx->ColHidden(f.col("SpPfj2")));
    }

    void blankRowStatesAndLineTotal()
    {
        frmTest_Pfxsd f;
        f.ReadyForNew();
        auto& g = *f.grdMx;
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(f.cell(1, "RowState"), QStringLiteral("4"));
        QCOMPARE(f.cell(1, "SpId"), QStringLiteral("-1"));
        QCOMPARE(f.cell(1, "PfxsdMxPackage"), QStringLiteral("0*1"));
        QCOMPARE(g.Row(), -1);  // the append does not make it current
        QCOMPARE(g.CellPicture(1, f.col("Fix")).toImage(), RowMarkerPicture("newrow").toImage());
        QCOMPARE(g.CellBackColor(1, f.col("PfxsdMxSl")), QColor(244, 255, 255));  // zero profit, odd row, input

        f.setCell(1, "PfxsdMxSl", "3");  // typed before the goods
        f.InitRowById(1, 5, "本子", 4, 5);
        QCOMPARE(f.cell(1, "RowState"), QStringLiteral("2"));
        QCOMPARE(f.cell(2, "RowState"), QStringLiteral("4"));
        QCOMPARE(f.cell(2, "PfxsdMxSl"), QStringLiteral("3"));  // the quantity carries on
        QCOMPARE(f.cell(1, "PfxsdMxLr"), QStringLiteral("-3"));
        QCOMPARE(g.CellBackColor(1, f.col("SpName")), QColor(241, 155, 146));  // a loss shows pink

        // A loaded line changed by the operator: amount recomputed, state 1.
        auto rs = Recordset::CreateDisconnected({"SpId", "SpName", "PfxsdMxPfj", "PfxsdMxSl", "PfxsdMxCbj", "PfxsdMxId"});
        rs->AddNew();
        rs->SetValue("SpId", 9);
        rs->SetValue("SpName", "尺");
        rs->SetValue("PfxsdMxPfj", 2.5);
        rs->SetValue("PfxsdMxSl", 4);
        rs->SetValue("PfxsdMxCbj", 1);
        rs->SetValue("PfxsdMxId", 100);
        rs->Update();
        FillGrdFromRs(rs, g, true);
        AddNewRow4Pfxsd(g, 1);
        QCOMPARE(f.cell(1, "RowState"), QStringLiteral("0"));
        QCOMPARE(f.cell(1, "PfxsdMxPfj"), QStringLiteral("2.5"));
        g.show();
        g.Select(1, f.col("PfxsdMxSl"));
        QCOMPARE(g.CellPicture(1, f.col("Fix")).toImage(), RowMarkerPicture("arrow").toImage());
        g.EditCell();
        auto* ed = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(0, f.col("PfxsdMxSl"))));
        QVERIFY(ed);
        ed->setText("6");
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.cell(1, "PfxsdMxSl"), QStringLiteral("6"));
        QCOMPARE(f.cell(1, "PfxsdMxJe"), QStringLiteral("15"));
        QCOMPARE(f.cell(1, "PfxsdMxLr"), QStringLiteral("9"));
        QCOMPARE(f.cell(1, "RowState"), QStringLiteral("1"));
        QCOMPARE(f.cell(2, "RowState"), QStringLiteral("4"));
    }

    void numericSortThenBlankRowBackAtFoot()
    {
        frmTest_Pfxsd f;
        f.ReadyForNew();
        auto& g = *f.grdMx;
        const QList<int> qty{9, 10, 2};
        for (int i = 0; i < qty.size(); ++i) {
            f.setCell(g.Rows() - 1, "PfxsdMxSl", QString::number(qty[i]));
            f.InitRowById(g.Rows() - 1, 100 + i, QString("g%1").arg(i), 1, 1);
        }
        f.setCell(g.Rows() - 1, "PfxsdMxSl", "5");
        g.Select(2, f.col("SpName"));
        SortGrdByColKey(g, "PfxsdMxSl", "asc");
        QStringList got;
        for (int r = 1; r < g.Rows(); ++r) got << f.cell(r, "PfxsdMxSl");
        QCOMPARE(got, (QStringList{"2", "5", "9", "10"}));  // by value, not "10" before "2"
        QCOMPARE(g.Col(), f.col("SpName"));
        RestoreBlankRowAfterSort(g, "PfxsdMxSl", [](VSFlexGrid& grd, double sl) { AddNewRow4Pfxsd(grd, sl); });
        got.clear();
        for (int r = 1; r < g.Rows(); ++r) got << f.cell(r, "PfxsdMxSl") + "/" + f.cell(r, "RowState");
        QCOMPARE(got, (QStringList{"2/2", "9/2", "10/2", "5/4"}));
        QCOMPARE(g.Row(), 2);
        // The rows moved with their colours; the stripes follow their new places.
        const int slCol = f.col("PfxsdMxSl"), lrCol = f.col("PfxsdMxLr");
        for (int r = 1; r < g.Rows(); ++r) {
            const double lr = g.ValueMatrix(r, lrCol);
            QCOMPARE(g.CellBackColor(r, slCol), GrdRowColor(lr > 0 ? 1 : (lr == 0 ? 0 : -1), true, IsOddNumber(r)));
        }
        // A new blank row colours itself only.
        g.SetCellBackColor(1, slCol, QColor(1, 2, 3));
        AddNewRow4Pfxsd(g, 1);
        QCOMPARE(g.CellBackColor(1, slCol), QColor(1, 2, 3));
        QCOMPARE(g.CellBackColor(g.Rows() - 1, slCol), GrdRowColor(0, true, IsOddNumber(g.Rows() - 1)));
        RemoveBlankRows(g, "PfxsdMxSl");
        AddNewRow4Pfxsd(g, 5);
        SortGrdByColKey(g, "SpName", "DESC");
        got.clear();
        for (int r = 1; r < g.Rows(); ++r) got << f.cell(r, "SpName");
        QCOMPARE(got, (QStringList{"g2", "g1", "g0", ""}));
    }
};

TVRN_TEST_MAIN(TestLineForm)
#include "tst_lineform.moc"
