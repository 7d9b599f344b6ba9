// Goods sold together: the share of the goods item's documents that also held each
// other goods item, per kind and over both (a document counted once per goods item,
// documents holding the item alone counted), the filters (first N, strictly above P),
// the opening from a sale's current line, the stored filter, the push.
#include "designedgrid.h"
#include "orderlistsfixture.h"
#include "popups/orderstock/selltogether.h"
#include "platform/widgets.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace cgjhdfx;
using namespace orderfx;

namespace {
// Wholesale W1: 11 12 13, W2: 11 12, W3: 11 12 12, W4: 11 alone.  Retail R1: 11 13,
// R2: 11 14, R3: 14 alone.
void sales()
{
    Goods(14, "690999", "C-1", "橙汁", 3, 2);
    const struct {
        const char* table;
        const char* stem;
        const char* doc;
        int id, docId, sp;
    } lines[] = {{"TPfxsdMx", "PfxsdMx", "Pfxsd", 1, 1, 11}, {"TPfxsdMx", "PfxsdMx", "Pfxsd", 2, 1, 12},
                 {"TPfxsdMx", "PfxsdMx", "Pfxsd", 3, 1, 13}, {"TPfxsdMx", "PfxsdMx", "Pfxsd", 4, 2, 11},
                 {"TPfxsdMx", "PfxsdMx", "Pfxsd", 5, 2, 12}, {"TPfxsdMx", "PfxsdMx", "Pfxsd", 6, 3, 11},
                 {"TPfxsdMx", "PfxsdMx", "Pfxsd", 7, 3, 12}, {"TPfxsdMx", "PfxsdMx", "Pfxsd", 8, 3, 12},
                 {"TPfxsdMx", "PfxsdMx", "Pfxsd", 9, 4, 11}, {"TLsxsdMx", "LsxsdMx", "Lsxsd", 1, 1, 11},
                 {"TLsxsdMx", "LsxsdMx", "Lsxsd", 2, 1, 13}, {"TLsxsdMx", "LsxsdMx", "Lsxsd", 3, 2, 11},
                 {"TLsxsdMx", "LsxsdMx", "Lsxsd", 4, 2, 14}, {"TLsxsdMx", "LsxsdMx", "Lsxsd", 5, 3, 14}};
    for (const auto& l : lines)
        Exec(QStringLiteral("insert into %1 (%2Id, %2%3Id, %2SpId, %2Sl, %2Index) values (?,?,?,1,?)")
                 .arg(QString::fromLatin1(l.table), QString::fromLatin1(l.stem), QString::fromLatin1(l.doc)),
             {l.id, l.docId, l.sp, l.id});
}

QStringList listed(SellTogetherKinds k, const SellTogetherFilter& f)
{
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromMainDB(SellTogetherSql(k, 11, f));
    if (!rs) return {"failed"};
    if (rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << QStringLiteral("%1:%2").arg(rs->Fields("SpId").Str(),
                                               QString::number(rs->Fields("ProbabilityOfSellTogether").Dbl(), 'f', 2));
    return out;
}
} // namespace

class TestSellTogether : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        UnloadPushBrowser(QStringLiteral("frmpop_SpListSellTogether"));
        m_folder.reset();
    }

    void shares_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kinds");
        QTest::addColumn<int>("choice");
        QTest::addColumn<double>("p");
        QTest::addColumn<QStringList>("want");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            QTest::newRow(qPrintable(n + " wholesale")) << int(e) << 0 << 0 << 0.0 << QStringList{"12:75.00", "13:25.00"};
            QTest::newRow(qPrintable(n + " retail")) << int(e) << 1 << 0 << 0.0 << QStringList{"13:50.00", "14:50.00"};
            QTest::newRow(qPrintable(n + " both")) << int(e) << 2 << 0 << 0.0 << QStringList{"12:50.00", "13:33.33", "14:16.67"};
            QTest::newRow(qPrintable(n + " first 1")) << int(e) << 2 << 1 << 0.0 << QStringList{"12:50.00"};
            QTest::newRow(qPrintable(n + " above 50")) << int(e) << 1 << 2 << 50.0 << QStringList{};
            QTest::newRow(qPrintable(n + " above 49.99")) << int(e) << 1 << 2 << 49.99 << QStringList{"13:50.00", "14:50.00"};
        }
    }
    void shares()
    {
        QFETCH(int, kinds);
        QFETCH(int, choice);
        QFETCH(double, p);
        QFETCH(QStringList, want);
        testsupport::CurrentEngine();
        FillSales();
        sales();
        QCOMPARE(listed(SellTogetherKinds(kinds), {choice, 1, p}), want);
        // A goods item no sale holds: no rows, no division.
        QCOMPARE(GetRecordSetFromMainDB(SellTogetherSql(SellTogetherKinds(kinds), 999, {}))->RecordCount(), 0);
    }

    // Opened from a sale's current line; the push; the filter kept over an unload.
    // The three lists against their designed columns (the same in each): key, caption,
    // alignment and shown; the widths are left open ("*"), as are the alignments of
    // text columns.
    void columnsAsDesigned_data()
    {
        // A figure the design right-aligns sits in a general-aligned column ("G"), which
        // puts every figure to the right and a text such as "无图片" to the left.
        QTest::addColumn<int>("engine");  // the windows' own columns: SQLite alone
        QTest::addColumn<QString>("grid");
        for (const char* g : {"grdPfxsd", "grdLsxsd", "grdPfLsd"}) QTest::newRow(g) << int(DbEngine::SQLite) << QString::fromLatin1(g);
    }
    void columnsAsDesigned()
    {
        testsupport::SqliteOnly("the columns are the window's own; the shares are held on both engines above");
        QFETCH(QString, grid);
        FillSales();
        sales();
        auto f = Make<DocNewForm>("frmyw_Pfxsd_New");
        QVERIFY(static_cast<SpLineTarget&>(*f).InitRowById(11, f->BlankRow()));
        f->grdMx->SetRow(1);
        f->ToolClick("tolMxBtnSpSellTogether");
        auto* v = qobject_cast<frmpop_SpListSellTogether*>(formregistry::FindLoaded("frmpop_SpListSellTogether"));
        QVERIFY(v);
        const QStringList designed{"Fix||*|*|shown",         "SpCode|类别码|*|*|shown",  "SpPicture|图片|*|*|shown",
                                   "SpTm|条形码|*|*|shown",   "SpNum|自编号|*|*|shown",  "SpName|名称|*|*|shown",
                                   "ProbabilityOfSellTogether|概率(%)|*|G|shown",
                                   "SpGgxh|规格型号|*|*|shown", "SpJldw|单位|*|*|shown",   "SpPfj|批发价1|*|*|shown",
                                   "SpPfj2|批发价2|*|*|shown", "SpPfj3|批发价3|*|*|shown", "SpPfj4|批发价4|*|*|shown",
                                   "SpPfj5|批发价5|*|*|shown", "SpLsj|零售价|*|*|shown",   "SpJhj|进货价|*|*|shown",
                                   "SpCbj|成本价|*|*|shown",   "SpCd|产地|*|*|shown",     "SpBz|备注|*|*|shown",
                                   "SpId|SpId|*|*|hidden",    "RowState|RowState|*|*|hidden"};
        QCOMPARE(designedgrid::Columns(*v, designed, grid), designed);
    }

    void window_data() { testsupport::AddEngineRows(); }
    void window()
    {
        FillSales();
        sales();
        auto f = Make<DocNewForm>("frmyw_Pfxsd_New");
        Choose(*f, "cboKh", 401);
        QVERIFY(static_cast<SpLineTarget&>(*f).InitRowById(11, f->BlankRow()));
        f->grdMx->SetRow(1);
        f->ToolClick("tolMxBtnSpSellTogether");
        auto* v = qobject_cast<frmpop_SpListSellTogether*>(formregistry::FindLoaded("frmpop_SpListSellTogether"));
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->lblNote->text(), QStringLiteral("通过统计，客人购买“可乐”的同时，会购买以下商品："));
        QVERIFY(v->optFilter[0]->isChecked());
        QCOMPARE(Column(*v->grdPfxsd, "SpId"), (QStringList{"12", "13"}));
        QCOMPARE(Column(*v->grdPfLsd, "SpId"), (QStringList{"12", "13", "14"}));
        Pick(*v->grdPfxsd, {1, 2});
        v->InsertSelectedSp();
        QCOMPARE(Column(*f->grdMx, "SpId").mid(0, 3), (QStringList{"11", "12", "13"}));
        // The filter changes the lists only at the next reload.
        v->optFilter[1]->click();
        v->txtTopRows->SetValue(1);
        QCOMPARE(Column(*v->grdPfxsd, "SpId").size(), 2);
        v->btnReload->click();
        QCOMPARE(Column(*v->grdPfxsd, "SpId"), QStringList{"12"});
        v->resize(1000, 360);
        QVERIFY(v->grab().toImage().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmpop_SpListSellTogether.png")));
        UnloadPushBrowser(QStringLiteral("frmpop_SpListSellTogether"));
        f->grdMx->SetRow(1);
        f->ToolClick("tolMxBtnSpSellTogether");
        v = qobject_cast<frmpop_SpListSellTogether*>(formregistry::FindLoaded("frmpop_SpListSellTogether"));
        QVERIFY(v);
        QVERIFY(v->optFilter[1]->isChecked());
        QCOMPARE(v->txtTopRows->Value(), 1.0);
        QVERIFY(v->txtTopRows->isEnabled() && !v->txtProbability->isEnabled());
    }
};

TVRN_TEST_MAIN(TestSellTogether)
#include "tst_selltogether.moc"
