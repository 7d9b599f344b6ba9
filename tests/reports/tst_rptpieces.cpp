// The criteria pieces of the report forms, on a bare criteria panel: the goods row
// (typed look-ups by containment with their three outcomes, the pickers of the cell
// buttons, a cancelled picker, the same text looked up no more, the reset policy, the
// edit rule), the partner picker and the outstanding comparison (picked entries only,
// the picker's inputs, bound statement parts run on the database), and the condition
// list (only the offered columns, every value bound, refusals, the editor and the
// list's buttons).  Each piece is rendered once.
#include "testsupport.h"
#include "daysupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "platform/datetexts.h"
#include "platform/err.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_FindSp.h"
#include "popups/frmpop_FindSpByCode.h"
#include "popups/frmpop_SpPic.h"
#include "popups/partnerpickers.h"
#include "reports/engine/rptcondition.h"
#include "reports/engine/rptgoodsrow.h"
#include "reports/engine/rptpartner.h"
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>

using testsupport::Exec;
using testsupport::Num;

namespace {

QString outDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/"); }

void goods(long id, const QString& tm, const QString& num, const QString& name, double jhj)
{
    Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, SpJhj) "
         "values (?,?,?,?,?,?,?,?,?,?)",
         {qlonglong(id), QStringLiteral("01-%1").arg(id), tm, num, name, QStringLiteral("500ml"), QStringLiteral("瓶"),
          qlonglong(1), int(GetBolAsInt(true)), jhj});
}

QDateTime day(int d, int h = 0, int m = 0) { return QDateTime(QDate(2026, 3, d), QTime(h, m)); }

// The main database of the current engine with three goods, customers, suppliers,
// settlement ways and a few purchase receipts.
void fill(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    testsupport::CreateCfgStore();  // the pickers keep their layouts there
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','饮料')");
    goods(11, "690123", "A-1", "可乐", 1.8);
    goods(12, "690456", "A-2", "雪碧", 1.7);
    goods(13, "123690", "B-1", "芬达", 2);
    Exec("insert into TKh (KhId, KhNum, KhName) values (401,'K1','B客户'),(402,'K2','A客户'),(403,'K3','C客户')");
    Exec("insert into TGys (GysId, GysName) values (301,'B供应商'),(302,'A供应商')");
    Exec("insert into TJsfs (JsfsId, JsfsName) values (1,'现金'),(2,'转账')");
    Exec("insert into TCgjhd (CgjhdId, CgjhdNum, CgjhdGysId, CgjhdJsfsId, CgjhdDate, CgjhdZje) values "
         "(1,'CG-1',301,1,?,100),(2,'CG-2',302,1,?,250.5),(3,'CG''3',301,2,?,80),(4,'CG-4',301,1,?,300)",
         {day(1), day(5, 9, 30), day(10, 23, 59), day(20)});
    MsgBoxResponder::Clear();
}
void fill() { fill(testsupport::CurrentEngine()); }

QStringList boxes()
{
    QStringList out;
    for (const MsgBoxRecord& r : MsgBoxResponder::Records()) out << r.text;
    return out;
}

// The operator's part while a dialog is shown: every dialog is recorded with what it
// was given, and `act` may answer it (unanswered dialogs are cancelled).
struct Operator {
    QStringList shown;
    std::function<void(QDialog&)> act;
    Operator()
    {
        SetModalRunner([this](QDialog& d) {
            QString given;
            if (auto* p = qobject_cast<FindSpPicker*>(&d)) given = QStringLiteral(":") + p->txtWhere->Text();
            if (auto* p = qobject_cast<frmpop_FindSpByCode*>(&d)) given = QStringLiteral(":") + QString::number(p->mlngSpId);
            if (auto* p = qobject_cast<frmpop_SpPicList*>(&d)) given = QStringLiteral(":") + QString::number(p->mlngSpId);
            if (auto* p = qobject_cast<KhPickerPopup*>(&d)) given = QStringLiteral(":%1:%2").arg(p->mlngKhId).arg(p->mstrKhName);
            if (auto* p = qobject_cast<GysPickerPopup*>(&d)) given = QStringLiteral(":%1:%2").arg(p->mlngGysId).arg(p->mstrGysName);
            shown << d.objectName() + given;
            if (act) act(d);
            return d.result();
        });
    }
    ~Operator() { SetModalRunner({}); }
};

// A criteria panel to place a piece on.
struct Panel {
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QGridLayout* grid = new QGridLayout(w.get());
};

struct GoodsHost : Panel {
    RptGoodsRow* row;
    explicit GoodsHost(RptGoodsRowPolicy p = {}) : row(new RptGoodsRow(w.get(), grid, 0, p)) { row->Ready(); }
    QString cell(const char* key) const { return row->grdSp->TextMatrix(1, row->grdSp->ColIndex(QString::fromLatin1(key))); }
    int col(const char* key) const { return row->grdSp->ColIndex(QString::fromLatin1(key)); }
    // The operator types text into a cell and confirms it, as the grid's editor does.
    void type(const char* key, const QString& text) const
    {
        VSFlexGrid* g = row->grdSp;
        g->SetRow(1);
        g->SetCol(col(key));
        g->Model()->setData(g->Model()->index(0, col(key)), text, Qt::EditRole);
    }
    void click(const char* key) const { emit row->grdSp->CellButtonClick(1, col(key)); }
};

// A picker answer that chooses the goods item id.
std::function<void(QDialog&)> choose(long id)
{
    return [id](QDialog& d) {
        if (auto* p = qobject_cast<FindSpPicker*>(&d)) p->mlngSpId = id;
        if (auto* p = qobject_cast<frmpop_FindSpByCode*>(&d)) p->mlngSpId = id;
        if (auto* p = qobject_cast<PopupDialog*>(&d)) p->Confirm();
    };
}

std::vector<ConditionItem> purchaseItems()
{
    return {{1, QStringLiteral("CgjhdGysId"), QStringLiteral("供应商"), ConditionDataType::Lookup, QStringLiteral("TGys"),
             QStringLiteral("GysId"), QStringLiteral("GysName")},
            {2, QStringLiteral("CgjhdDate"), QStringLiteral("日期"), ConditionDataType::DateTime, {}, {}, {}},
            {3, QStringLiteral("CgjhdJsfsId"), QStringLiteral("结算方式"), ConditionDataType::Lookup, QStringLiteral("TJsfs"),
             QStringLiteral("JsfsId"), QStringLiteral("JsfsName")},
            {4, QStringLiteral("CgjhdNum"), QStringLiteral("单号"), ConditionDataType::Text, {}, {}, {}},
            {5, QStringLiteral("CgjhdZje"), QStringLiteral("总金额"), ConditionDataType::Number, {}, {}, {}}};
}

Condition cond(const char* item, ConditionLogic logic)
{
    Condition c;
    c.itemName = QString::fromLatin1(item);
    c.logic = logic;
    return c;
}
Condition lookupCond(const char* item, long id, const QString& caption)
{
    Condition c = cond(item, ConditionLogic::Equal);
    c.bigintValue = id;
    c.valueCaption = caption;
    return c;
}
Condition dateCond(ConditionLogic logic, const QDateTime& d)
{
    Condition c = cond("CgjhdDate", logic);
    c.datetimeValue = d;
    c.valueCaption = GetChsDateTimeString(d);
    return c;
}

// The ids of the purchase receipts a statement part selects, in id order.
QString receiptsWhere(const RptSqlFragment& f)
{
    const QString sql = QStringLiteral("select CgjhdId from TCgjhd") + (f.IsEmpty() ? QString() : QStringLiteral(" where ") + f.sql) +
                        QStringLiteral(" order by CgjhdId");
    RecordsetPtr rs = GetRecordSetFromMainDBBound(sql, f.params);
    if (!rs) return QStringLiteral("failed");
    QStringList ids;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) ids << QString::number(rs->Fields(QStringLiteral("CgjhdId")).Lng());
    return ids.join(u',');
}

} // namespace

class TestRptPieces : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        SetModalRunner({});
        m_folder.reset();
    }

    // ---- the goods row

    void goodsRowTyped_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spId");     // the goods the row then holds
        QTest::addColumn<QString>("shown");    // the typed cell's text
        QTest::addColumn<QString>("picker");   // the picker opened (cancelled), with its search text
        QTest::addColumn<QString>("message");  // the box shown, if any
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + QStringLiteral(" ") + QLatin1String(name))); };
            // One item contains the text: its id, and its whole barcode in the cell.
            *row("barcode one") << int(e) << "SpTm" << "0123" << "11" << "690123" << "" << "";
            // Several (-2): the barcode picker with the typed text; cancelled, the row stays empty.
            *row("barcode several") << int(e) << "SpTm" << "690" << "-1" << "" << "frmpop_FindSpByTm:690" << "";
            // None (-1): the message with the trimmed text.
            *row("barcode none") << int(e) << "SpTm" << " 999 " << "-1" << "" << ""
                                  << "找不到条码为“999”的商品，请检查后重试。";
            *row("number one") << int(e) << "SpNum" << "B-" << "13" << "B-1" << "" << "";
            *row("number several") << int(e) << "SpNum" << "A-" << "-1" << "" << "frmpop_FindSpByNum:A-" << "";
            *row("number none") << int(e) << "SpNum" << "Z9" << "-1" << "" << ""
                                 << "找不到自编号为“Z9”的商品，请检查后重试。";
            // A quotation mark is part of the text, never of the statement.
            *row("barcode quote") << int(e) << "SpTm" << "69'0" << "-1" << "" << ""
                                   << "找不到条码为“69'0”的商品，请检查后重试。";
        }
    }
    void goodsRowTyped()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, spId);
        QFETCH(QString, shown);
        QFETCH(QString, picker);
        QFETCH(QString, message);
        fill();
        GoodsHost h;
        Operator op;  // every picker is cancelled
        h.type(column.toLatin1().constData(), text);
        QCOMPARE(h.cell("SpId"), spId);
        QCOMPARE(h.cell(column.toLatin1().constData()), shown);
        QCOMPARE(op.shown.join(u','), picker);
        QCOMPARE(boxes().join(u'|'), message);
        if (!message.isEmpty()) {
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
            QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        }
        const bool loaded = spId != QStringLiteral("-1");
        QCOMPARE(h.row->Chosen(), loaded);
        QCOMPARE(h.cell("RowState"), loaded ? QStringLiteral("0") : QStringLiteral("4"));
        QCOMPARE(h.row->SpId(), long(spId.toInt()));
        QCOMPARE(h.row->Fault(), loaded ? QString() : QStringLiteral("请选择“商品”；"));
        if (loaded) {
            QCOMPARE(h.cell("SpName"), spId == QStringLiteral("11") ? QStringLiteral("可乐") : QStringLiteral("芬达"));
            QCOMPARE(h.cell("SpJldw"), QStringLiteral("瓶"));
            QCOMPARE(h.cell("SpPicture"), QStringLiteral("无图片"));
        }
    }

    void goodsRowPickers_data() { testsupport::AddEngineRows(); }
    void goodsRowPickers()
    {
        fill();
        GoodsHost h;
        Operator op;
        // Several matches, the picker confirmed: its item is loaded with its own barcode.
        op.act = choose(12);
        h.type("SpTm", "690");
        QCOMPARE(h.cell("SpId"), QStringLiteral("12"));
        QCOMPARE(h.cell("SpTm"), QStringLiteral("690456"));
        // Several matches, the picker cancelled: the old text and item stay.
        op.act = nullptr;
        h.type("SpTm", "690");
        QCOMPARE(op.shown.last(), QStringLiteral("frmpop_FindSpByTm:690"));
        QCOMPARE(h.cell("SpTm"), QStringLiteral("690456"));
        QCOMPARE(h.cell("SpId"), QStringLiteral("12"));
        // The text the cell shows, with blanks around it, looks nothing up: no barcode
        // of the database contains it any more, yet nothing is told and nothing changes.
        Exec("update TSp set SpTm='gone'");
        op.shown.clear();
        h.type("SpTm", "  690456 ");
        QCOMPARE(h.cell("SpTm"), QStringLiteral("690456"));
        QCOMPARE(h.cell("SpId"), QStringLiteral("12"));
        QVERIFY(op.shown.isEmpty());
        QCOMPARE(boxes(), QStringList());
        // The item the row holds, chosen again, changes nothing and tells nothing.
        QVERIFY(!h.row->InitRowById_grdSp(12, 1));
        QCOMPARE(boxes(), QStringList());
        // An item that is gone: the message, the row unchanged.
        QVERIFY(!h.row->InitRowById_grdSp(99, 1));
        QCOMPARE(boxes(), QStringList{QStringLiteral("找不到该商品,请检查,重新输入!")});
        QCOMPARE(h.cell("SpId"), QStringLiteral("12"));

        // The cell buttons of a chosen row: each picker with the row's item or text; a
        // confirmed choice is loaded, a cancelled one changes nothing.
        op.shown.clear();
        op.act = nullptr;
        h.click("SpCode");
        h.click("SpName");
        h.click("SpNum");
        h.click("SpTm");
        h.click("SpPicture");
        h.click("SpGgxh");
        QCOMPARE(op.shown, (QStringList{QStringLiteral("frmpop_FindSpByCode:12"), QStringLiteral("frmpop_FindSpByName:雪碧"),
                                        QStringLiteral("frmpop_FindSpByNum:A-2"), QStringLiteral("frmpop_FindSpByTm:690456"),
                                        QStringLiteral("frmpop_SpPicList:12")}));
        QCOMPARE(h.cell("SpId"), QStringLiteral("12"));
        op.act = choose(13);
        h.click("SpName");
        QCOMPARE(h.cell("SpId"), QStringLiteral("13"));
        QCOMPARE(h.cell("SpName"), QStringLiteral("芬达"));

        // An empty row: the pickers open with nothing preselected or searched, the
        // picture button opens nothing.
        h.row->ClearGrdSp();
        op.shown.clear();
        op.act = nullptr;
        h.click("SpCode");
        h.click("SpTm");
        h.click("SpPicture");
        QCOMPARE(op.shown, (QStringList{QStringLiteral("frmpop_FindSpByCode:0"), QStringLiteral("frmpop_FindSpByTm:")}));
        QCOMPARE(h.cell("SpPicture"), QStringLiteral("无图片"));
        QCOMPARE(h.row->SpId(), -1L);
    }

    void goodsRowPolicies_data() { testsupport::AddEngineRows(); }
    void goodsRowPolicies()
    {
        fill();
        Operator op;
        // The barcode button opens nothing; the reset keeps the item; Ready empties it.
        {
            GoodsHost h(RptGoodsRowPolicy{false, false});
            h.type("SpNum", "B-");
            h.click("SpTm");
            QVERIFY(op.shown.isEmpty());
            h.row->Reset();
            QCOMPARE(h.row->SpId(), 13L);
            h.row->Ready();
            QVERIFY(!h.row->Chosen());
            QCOMPARE(h.cell("SpTm"), QString());
            QCOMPARE(h.cell("SpName"), QString());
            // The row readied again shows no stale item, so typing its barcode looks it up.
            h.type("SpTm", "123690");
            QCOMPARE(h.row->SpId(), 13L);
            // The name cell takes no typing: the item's own name stays.
            h.type("SpName", "雪碧");
            QCOMPARE(h.cell("SpName"), QStringLiteral("芬达"));
        }
        // The reset empties the row.
        {
            GoodsHost h(RptGoodsRowPolicy{true, true});
            h.type("SpNum", "B-");
            QVERIFY(h.row->Chosen());
            h.row->Reset();
            QVERIFY(!h.row->Chosen());
            QCOMPARE(h.cell("SpId"), QStringLiteral("-1"));
            QCOMPARE(h.cell("SpPicture"), QStringLiteral("无图片"));
            QCOMPARE(h.row->grdSp->CellBackColor(1, h.col("SpTm")), QColor(255, 255, 255));
            QCOMPARE(h.row->grdSp->CellBackColor(1, h.col("SpNum")), QColor(255, 255, 255));
        }
        // The edit rule follows the column keys, also after the columns were moved.
        GoodsHost h;
        h.row->grdSp->SetColPosition(h.col("SpJldw"), 0);
        for (const char* k : {"SpCode", "SpPicture", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw", "SpId", "RowState"}) {
            bool cancel = false;
            h.row->grdSp_BeforeEdit(1, h.col(k), cancel);
            const bool opens = QByteArray(k) != "SpGgxh" && QByteArray(k) != "SpJldw" && QByteArray(k) != "SpId" &&
                               QByteArray(k) != "RowState";
            QVERIFY2(cancel == !opens, k);
        }
        QVERIFY(h.row->grdSp->ColHidden(h.col("SpId")));
        QVERIFY(h.row->grdSp->ColHidden(h.col("RowState")));
    }

    // ---- the partner picker and the comparison

    void partnerPicker_data() { testsupport::AddEngineRows(); }
    void partnerPicker()
    {
        fill();
        Panel p;
        auto* kh = new RptPartnerPicker(p.w.get(), p.grid, 0, RptPartnerKind::Customer);
        QCOMPARE(kh->cboPartner->objectName(), QStringLiteral("cboKh"));
        QCOMPARE(kh->btnFindPartner->objectName(), QStringLiteral("btnFindKh"));
        QCOMPARE(kh->lblPartner->text(), QStringLiteral("客户(&1)"));
        kh->Ready();
        kh->Ready();  // a second Ready lists each customer once
        QCOMPARE(kh->cboPartner->ListCount(), 3);
        QCOMPARE(kh->cboPartner->List(0), QStringLiteral("A客户"));  // by name
        QVERIFY(!kh->Picked());
        QCOMPARE(kh->Fault(), QStringLiteral("请选择“客户”；"));
        QVERIFY(kh->Fragment(QStringLiteral("PfxsdKhId")).IsEmpty());
        QVERIFY(!kh->RequirePicked());
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“客户”；"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);

        Operator op;
        long pick = -1;
        op.act = [&](QDialog& d) {
            auto* k = qobject_cast<KhPickerPopup*>(&d);
            if (!k || pick < 0) return;
            k->mlngKhId = pick;
            k->Confirm();
        };
        // Enter on typed text opens the picker on that text; cancelled, nothing is picked.
        kh->cboPartner->setEditText(QStringLiteral("甲"));
        QTest::keyClick(kh->cboPartner->lineEdit(), Qt::Key_Return);
        QCOMPARE(op.shown, QStringList{QStringLiteral("frmpop_KhViewer:-1:甲")});
        QVERIFY(!kh->Picked());
        // Confirmed: the customer is picked, and his statement part binds his id.
        pick = 402;
        kh->btnFind_Click();
        QVERIFY(kh->Picked());
        QCOMPARE(kh->PickedId(), 402L);
        QCOMPARE(kh->PickedName(), QStringLiteral("A客户"));
        const RptSqlFragment f = kh->Fragment(QStringLiteral("KhId"));
        QCOMPARE(f.sql, QStringLiteral("KhId = ?"));
        QCOMPARE(f.params, QVariantList{qlonglong(402)});
        RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select KhName from TKh where ") + f.sql, f.params);
        QVERIFY(rs && rs->RecordCount() == 1);
        RecordsetPtr rec = kh->ReadPickedRecord();
        QVERIFY(rec && rec->RecordCount() == 1);
        rec->MoveFirst();
        QCOMPARE(rec->Fields(QStringLiteral("KhNum")).Str(), QStringLiteral("K2"));
        // With a customer picked the picker is given his id; Enter opens nothing then.
        pick = -1;
        kh->btnFind_Click();
        QCOMPARE(op.shown.last(), QStringLiteral("frmpop_KhViewer:402:"));
        op.shown.clear();
        QTest::keyClick(kh->cboPartner->lineEdit(), Qt::Key_Return);
        QVERIFY(op.shown.isEmpty());
        QCOMPARE(kh->PickedId(), 402L);  // cancelled: still picked
        // Typing over the name leaves nobody picked.
        QTest::keyClicks(kh->cboPartner->lineEdit(), QStringLiteral("x"));
        QVERIFY(!kh->Picked());
        // A record the list lacks (added since Ready): nobody picked.
        Exec("insert into TKh (KhId, KhNum, KhName) values (404,'K4','丁客户')");
        pick = 404;
        kh->btnFind_Click();
        QVERIFY(!kh->Picked());
        QVERIFY(kh->Pick(401));
        QCOMPARE(kh->PickedName(), QStringLiteral("B客户"));
        // A column that is not a plain name is refused.
        QVERIFY_THROWS_EXCEPTION(VbError, kh->Fragment(QStringLiteral("KhId=0 or 1")));

        // The supplier: its own names, word and picker.
        auto* gys = new RptPartnerPicker(p.w.get(), p.grid, 1, RptPartnerKind::Supplier);
        gys->Ready();
        QCOMPARE(gys->cboPartner->objectName(), QStringLiteral("cboGys"));
        QCOMPARE(gys->btnFindPartner->objectName(), QStringLiteral("btnFindGys"));
        QCOMPARE(gys->Fault(), QStringLiteral("请选择“供应商”；"));
        QCOMPARE(gys->cboPartner->List(0), QStringLiteral("A供应商"));
        op.shown.clear();
        op.act = [](QDialog& d) {
            if (auto* g = qobject_cast<GysPickerPopup*>(&d)) {
                g->mlngGysId = 301;
                g->Confirm();
            }
        };
        gys->btnFindPartner->click();
        QCOMPARE(op.shown, QStringList{QStringLiteral("frmpop_GysViewer:-1:")});
        QCOMPARE(gys->PickedId(), 301L);
        QCOMPARE(receiptsWhere(gys->Fragment(QStringLiteral("CgjhdGysId"))), QStringLiteral("1,3,4"));
    }

    void compareFilter_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("index");   // in the list
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("ids");  // the receipts whose total passes
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + QStringLiteral(" ") + QLatin1String(name))); };
            *row("none") << int(e) << 0 << 100.0 << "" << "不过滤 100" << "1,2,3,4";
            *row(">") << int(e) << 1 << 100.0 << "CgjhdZje > ?" << "> 100" << "2,4";
            *row(">=") << int(e) << 2 << 100.0 << "CgjhdZje >= ?" << ">= 100" << "1,2,4";
            *row("=") << int(e) << 3 << 250.5 << "CgjhdZje = ?" << "= 250.5" << "2";
            *row("<=") << int(e) << 4 << 100.0 << "CgjhdZje <= ?" << "<= 100" << "1,3";
            *row("<") << int(e) << 5 << 0.0 << "CgjhdZje < ?" << "< 0" << "";
        }
    }
    void compareFilter()
    {
        QFETCH(int, index);
        QFETCH(double, value);
        QFETCH(QString, sql);
        QFETCH(QString, note);
        QFETCH(QString, ids);
        fill();
        Panel p;
        RptCompareFilter f(p.w.get(), p.grid, 0, 0, QStringLiteral("欠收(&4)"));
        QCOMPARE(f.cboCompare->objectName(), QStringLiteral("cboQjs"));
        QCOMPARE(f.txtCompare->objectName(), QStringLiteral("txtQjs"));
        f.Ready();
        f.Ready();
        QCOMPARE(f.cboCompare->ListCount(), 6);
        QCOMPARE(f.cboCompare->ListIndex(), 0);
        QVERIFY(!f.txtCompare->isEnabled());
        f.cboCompare->SetListIndex(index);
        f.txtCompare->SetValue(value);
        QCOMPARE(f.txtCompare->isEnabled(), index > 0);
        const RptSqlFragment frag = f.Fragment(QStringLiteral("CgjhdZje"));
        QCOMPARE(frag.sql, sql);
        QCOMPARE(frag.params, sql.isEmpty() ? QVariantList{} : QVariantList{value});
        QCOMPARE(f.Note(), note);
        QCOMPARE(receiptsWhere(frag), ids);
        QVERIFY_THROWS_EXCEPTION(VbError, f.Fragment(QStringLiteral("CgjhdZje;")));
    }

    // ---- the condition list

    void conditionModel()
    {
        std::vector<ConditionItem> items = purchaseItems();
        items.push_back({6, QStringLiteral("CgjhdBz or 1=1"), QStringLiteral("备注"), ConditionDataType::Text, {}, {}, {}});
        items.push_back({7, QStringLiteral("CgjhdCkId"), QStringLiteral("仓库"), ConditionDataType::Lookup, QStringLiteral("TCk;"),
                         QStringLiteral("CkId"), QStringLiteral("CkName")});
        ConditionModel m(items);
        // The offered items whose names could carry anything but a column are left out.
        QCOMPARE(int(m.Items().size()), 5);
        QVERIFY(!m.FindItem(QStringLiteral("CgjhdBz or 1=1")));
        QVERIFY(!m.FindItem(QStringLiteral("CgjhdCkId")));
        RptSqlFragment f;
        QVERIFY(m.Fragment(f));
        QVERIFY(f.IsEmpty());
        QCOMPARE(m.Description(), QString());

        // Columns outside the list, and relations the item does not offer, are refused.
        QString why;
        for (const char* bad : {"CgjhdBz", "CgjhdGysId; delete from TSp", "TSp.SpId", "CgjhdCkId", ""}) {
            QVERIFY2(!m.Add(lookupCond(bad, 1, QStringLiteral("x")), &why), bad);
            QVERIFY(why.startsWith(QStringLiteral("本报表没有统计条件项“")));
        }
        QVERIFY(!m.Add(cond("CgjhdGysId", ConditionLogic::Like), &why));
        QCOMPARE(why, QStringLiteral("统计条件项“供应商”不能用关系“包含”。"));
        QVERIFY(!m.Add(cond("CgjhdNum", ConditionLogic::Greater)));
        QCOMPARE(m.Count(), 0);

        // Offered items by any letter case take the item's own spelling and kind.
        Condition gys = lookupCond("cgjhdgysid", 301, QStringLiteral("B供应商"));
        gys.type = ConditionDataType::Text;
        QVERIFY(m.Add(gys));
        QCOMPARE(m.At(0).itemName, QStringLiteral("CgjhdGysId"));
        QCOMPARE(m.At(0).itemCaption, QStringLiteral("供应商"));
        QCOMPARE(m.At(0).type, ConditionDataType::Lookup);
        QVERIFY(m.Add(dateCond(ConditionLogic::GreaterEqual, day(1))));
        QVERIFY(m.Add(dateCond(ConditionLogic::LessEqual, day(10, 23, 59))));
        Condition num = cond("CgjhdNum", ConditionLogic::Like);
        num.stringValue = QStringLiteral("CG' or '1'='1");
        num.valueCaption = num.stringValue;
        QVERIFY(m.Add(num));
        Condition zje = cond("CgjhdZje", ConditionLogic::Greater);
        zje.numberValue = 50;
        zje.valueCaption = QStringLiteral("50");
        QVERIFY(m.Add(zje));

        // Only the offered columns, only "?" for the values, in the list's order.
        QVERIFY(m.Fragment(f));
        QCOMPARE(f.sql, QStringLiteral("CgjhdGysId = ? and CgjhdDate >= ? and CgjhdDate <= ? and ") +
                            SqlLike(QStringLiteral("CgjhdNum"), QStringLiteral("?")) + QStringLiteral(" and CgjhdZje > ?"));
        QCOMPARE(f.params, (QVariantList{qlonglong(301), day(1), day(10, 23, 59), QStringLiteral("CG' or '1'='1"), 50.0}));
        QVERIFY(!f.sql.contains(QStringLiteral("CG")));
        QCOMPARE(m.Description(), QStringLiteral("供应商等于“B供应商”；并且，日期大于等于“2026年03月01日00时00分00秒”；并且，"
                                                 "日期小于等于“2026年03月10日23时59分00秒”；并且，单号包含“CG' or '1'='1”；并且，"
                                                 "总金额大于“50”"));
        // A report over two tables that share the stems puts its own prefix in front.
        ConditionModel net({{1, QStringLiteral("GysId"), QStringLiteral("供应商"), ConditionDataType::Lookup,
                             QStringLiteral("TGys"), QStringLiteral("GysId"), QStringLiteral("GysName")}});
        QVERIFY(net.Add(lookupCond("GysId", 302, QStringLiteral("A供应商"))));
        QVERIFY(net.Fragment(f, QStringLiteral("Cgthd")));
        QCOMPARE(f.sql, QStringLiteral("CgthdGysId = ?"));
        QVERIFY(!net.Fragment(f, QStringLiteral("Cgthd.")));
        QVERIFY(f.IsEmpty());

        // Moves exchange neighbours; the ends stay; removing shortens the list.
        QVERIFY(!m.MoveUp(0));
        QVERIFY(!m.MoveDown(m.Count() - 1));
        QVERIFY(m.MoveDown(0));
        QCOMPARE(m.At(1).itemName, QStringLiteral("CgjhdGysId"));
        QVERIFY(m.MoveUp(1));
        QCOMPARE(m.At(0).itemName, QStringLiteral("CgjhdGysId"));
        QVERIFY(!m.Update(0, lookupCond("CgjhdYwyId", 1, QString())));
        QCOMPARE(m.At(0).bigintValue, 301L);
        QVERIFY(m.Update(0, dateCond(ConditionLogic::Equal, day(5))));
        QCOMPARE(m.At(0).itemName, QStringLiteral("CgjhdDate"));
        m.Remove(0);
        QCOMPARE(m.Count(), 4);
    }

    void conditionOnDatabase_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ids");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + QStringLiteral(" ") + QLatin1String(name))); };
            *row("empty list") << int(e) << "none" << "1,2,3,4";
            *row("supplier") << int(e) << "gys" << "1,3,4";
            // Both bounds inclusive, to the second: 03-10 23:59 is in, 03-20 is out.
            *row("period") << int(e) << "period" << "2,3";
            *row("supplier and way") << int(e) << "gys+jsfs" << "1,4";
            *row("text with a quote") << int(e) << "quote" << "3";
            *row("text pattern") << int(e) << "like" << "1,2,3,4";
            *row("number") << int(e) << "number" << "2,4";
        }
    }
    void conditionOnDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(QString, ids);
        fill();
        ConditionModel m(purchaseItems());
        if (kind.contains(QStringLiteral("gys"))) QVERIFY(m.Add(lookupCond("CgjhdGysId", 301, QString())));
        if (kind.contains(QStringLiteral("jsfs"))) QVERIFY(m.Add(lookupCond("CgjhdJsfsId", 1, QString())));
        if (kind == QStringLiteral("period")) {
            QVERIFY(m.Add(dateCond(ConditionLogic::GreaterEqual, day(5, 9, 30))));
            QVERIFY(m.Add(dateCond(ConditionLogic::LessEqual, day(10, 23, 59))));
        }
        if (kind == QStringLiteral("quote") || kind == QStringLiteral("like")) {
            Condition c = cond("CgjhdNum", kind == QStringLiteral("quote") ? ConditionLogic::Equal : ConditionLogic::Like);
            c.stringValue = kind == QStringLiteral("quote") ? QStringLiteral("CG'3") : QStringLiteral("cg%");
            QVERIFY(m.Add(c));
        }
        if (kind == QStringLiteral("number")) {
            Condition c = cond("CgjhdZje", ConditionLogic::Greater);
            c.numberValue = 100;
            QVERIFY(m.Add(c));
        }
        RptSqlFragment f;
        QVERIFY(m.Fragment(f));
        QCOMPARE(receiptsWhere(f), ids);
    }

    void conditionList_data() { testsupport::AddEngineRows(); }
    void conditionList()
    {
        fill();
        const testsupport::ShopMoment before;
        Panel p;
        RptConditionList list(p.w.get(), p.grid, 0, purchaseItems());
        VSFlexGrid* g = list.grdCondition;
        auto cellAt = [g](int r, const char* key) { return g->TextMatrix(r, g->ColIndex(QString::fromLatin1(key))); };
        QCOMPARE(g->Rows(), 1);
        QCOMPARE(g->Cols(), 12);
        // The columns as designed: key, header, width in twips, shown or hidden.
        const QStringList designed{"FieldDataType|FieldDataType|1620|hidden", "FieldCaption|项|1350|shown",
                                   "FieldName|FieldName|1290|hidden",         "LogicCaption|关系|1080|shown",
                                   "LogicExpression|LogicExpression|1875|hidden", "enmLogic|enmLogic|1140|hidden",
                                   "ValueCaption|值|2760|shown",              "StringValue|StringValue|1410|hidden",
                                   "DatetimeValue|DatetimeValue|1560|hidden", "NumberValue|NumberValue|1470|hidden",
                                   "BigintValue|BigintValue|1305|hidden",     "Sql|Sql|1170|hidden"};
        QStringList columns;
        for (int c = 0; c < g->Cols(); ++c)
            columns << QStringLiteral("%1|%2|%3|%4").arg(g->ColKey(c), g->TextMatrix(0, c)).arg(g->ColWidth(c))
                           .arg(g->ColHidden(c) ? QStringLiteral("hidden") : QStringLiteral("shown"));
        QCOMPARE(columns, designed);
        QCOMPARE(g->TextMatrix(0, g->ColIndex(QStringLiteral("FieldCaption"))), QStringLiteral("项"));
        QVERIFY(g->ColHidden(g->ColIndex(QStringLiteral("FieldName"))));
        // With no condition, edit, delete and moves do nothing.
        Operator op;
        for (QPushButton* b : {list.btnEditCondition, list.btnDelCondition, list.btnMoveUpCondition, list.btnMoveDownCondition})
            b->click();
        QVERIFY(op.shown.isEmpty());

        // Adding: the editor starts on the first item, its only relation and the first
        // supplier by name; confirmed as it stands.
        QStringList seen;
        op.act = [&](QDialog& d) {
            auto* e = qobject_cast<frmpop_Condition_Editor*>(&d);
            QVERIFY(e);
            seen << e->cboItem->Text() + u'|' + e->cboLogic->Text() + u'|' + e->cboValue->Text() + u'|' +
                        QString::number(e->cboLogic->ListCount()) + u'|' + (e->cboValue->isVisibleTo(e) ? u'v' : u'-');
            e->btnOk->click();
        };
        list.btnAddCondition->click();
        QCOMPARE(seen, QStringList{QStringLiteral("供应商|等于|A供应商|1|v")});
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(cellAt(1, "FieldCaption"), QStringLiteral("供应商"));
        QCOMPARE(cellAt(1, "FieldName"), QStringLiteral("CgjhdGysId"));
        QCOMPARE(cellAt(1, "LogicCaption"), QStringLiteral("等于"));
        QCOMPARE(cellAt(1, "LogicExpression"), QStringLiteral("="));
        QCOMPARE(cellAt(1, "enmLogic"), QStringLiteral("4"));
        QCOMPARE(cellAt(1, "ValueCaption"), QStringLiteral("A供应商"));
        QCOMPARE(cellAt(1, "BigintValue"), QStringLiteral("302"));
        QCOMPARE(cellAt(1, "FieldDataType"), QStringLiteral("0"));
        QCOMPARE(cellAt(1, "NumberValue"), QStringLiteral("0"));
        QCOMPARE(cellAt(1, "Sql"), QString());

        // A date condition: the item changed in the editor, the relation and the moment set.
        op.act = [&](QDialog& d) {
            auto* e = qobject_cast<frmpop_Condition_Editor*>(&d);
            e->cboItem->SetListIndex(1);
            QCOMPARE(e->cboLogic->ListCount(), 5);
            QVERIFY(e->dtpValue->isVisibleTo(e));
            QVERIFY(!e->cboValue->isVisibleTo(e));
            QVERIFY(testsupport::TakenNow(before, e->dtpValue->Value()));
            e->cboLogic->SetListIndex(3);  // 大于等于
            e->dtpValue->SetValue(day(5, 9, 30));
            e->btnOk->click();
        };
        g->SetRow(1);
        list.btnAddCondition->click();
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->Row(), 2);  // added at the end and current
        QCOMPARE(cellAt(2, "ValueCaption"), QStringLiteral("2026年03月05日09时30分00秒"));
        QCOMPARE(cellAt(2, "DatetimeValue"), QStringLiteral("2026-03-05 09:30:00"));
        QCOMPARE(cellAt(2, "LogicExpression"), QStringLiteral(">="));
        QCOMPARE(list.Model().Description(),
                 QStringLiteral("供应商等于“A供应商”；并且，日期大于等于“2026年03月05日09时30分00秒”"));

        // Moving the date up keeps it current; down again; the ends do nothing.
        list.btnMoveUpCondition->click();
        QCOMPARE(g->Row(), 1);
        QCOMPARE(cellAt(1, "FieldName"), QStringLiteral("CgjhdDate"));
        list.btnMoveUpCondition->click();
        QCOMPARE(g->Row(), 1);
        list.btnMoveDownCondition->click();
        QCOMPARE(g->Row(), 2);
        QCOMPARE(cellAt(2, "FieldName"), QStringLiteral("CgjhdDate"));

        // Editing: the editor shows the stored condition; cancelled, nothing changes;
        // confirmed, the row keeps its place.
        op.act = [&](QDialog& d) {
            auto* e = qobject_cast<frmpop_Condition_Editor*>(&d);
            seen << e->cboItem->Text() + u'|' + e->cboLogic->Text() + u'|' + e->dtpValue->Value().toString(Qt::ISODate);
        };
        list.btnEditCondition->click();
        QCOMPARE(seen.last(), QStringLiteral("日期|大于等于|2026-03-05T09:30:00"));
        QCOMPARE(cellAt(2, "LogicCaption"), QStringLiteral("大于等于"));
        op.act = [&](QDialog& d) {
            auto* e = qobject_cast<frmpop_Condition_Editor*>(&d);
            e->cboLogic->SetListIndex(1);  // 小于等于
            e->dtpValue->SetValue(day(10));
            e->btnOk->click();
        };
        list.btnEditCondition->click();
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->Row(), 2);
        QCOMPARE(cellAt(2, "LogicCaption"), QStringLiteral("小于等于"));
        QCOMPARE(cellAt(2, "DatetimeValue"), QStringLiteral("2026-03-10"));
        RptSqlFragment f;
        QVERIFY(list.Model().Fragment(f));
        QCOMPARE(receiptsWhere(f), QStringLiteral("2"));

        // Deleting the current condition needs no confirmation.
        list.btnDelCondition->click();
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(list.Model().Count(), 1);
        QVERIFY(boxes().isEmpty());
        // A cancelled editor adds nothing.
        op.act = nullptr;
        list.btnAddCondition->click();
        QCOMPARE(list.Model().Count(), 1);
    }

    void conditionEditor_data() { testsupport::AddEngineRows(); }
    void conditionEditor()
    {
        fill();
        frmpop_Condition_Editor e;
        e.mItems = purchaseItems();
        // Editing a stored condition of another letter case finds its item.
        e.mblnIsEdit = true;
        e.mCondition = lookupCond("CGJHDJSFSID", 2, QString());
        e.Init();
        QCOMPARE(e.cboItem->Text(), QStringLiteral("结算方式"));
        QCOMPARE(e.cboValue->Text(), QStringLiteral("转账"));
        // Another item resets the relation and value; a text value is taken as typed.
        e.cboItem->SetListIndex(3);
        QCOMPARE(e.cboLogic->ListCount(), 2);
        QCOMPARE(e.cboLogic->Text(), QStringLiteral("包含"));
        QCOMPARE(e.txtValue->Text(), QString());
        e.txtValue->SetText(QStringLiteral(" CG "));
        e.Ok();
        QVERIFY(!e.mblnIsCancel);
        QCOMPARE(e.mCondition.itemName, QStringLiteral("CgjhdNum"));
        QCOMPARE(e.mCondition.logic, ConditionLogic::Like);
        QCOMPARE(e.mCondition.stringValue, QStringLiteral(" CG "));
        QCOMPARE(e.mCondition.valueCaption, QStringLiteral(" CG "));
        QCOMPARE(e.mCondition.bigintValue, 0L);
        // A number: its plain text as the caption.
        frmpop_Condition_Editor n;
        n.mItems = purchaseItems();
        n.mblnIsEdit = true;
        n.mCondition = cond("CgjhdZje", ConditionLogic::GreaterEqual);
        n.mCondition.numberValue = 12.5;
        n.Init();
        QCOMPARE(n.cboLogic->Text(), QStringLiteral("大于等于"));
        n.Ok();
        QCOMPARE(n.mCondition.valueCaption, QStringLiteral("12.5"));
        QCOMPARE(n.mCondition.numberValue, 12.5);
        // A lookup item over an empty table gives no value: OK is refused.
        Exec("delete from TJsfs");
        frmpop_Condition_Editor w;
        w.mItems = purchaseItems();
        w.Init();
        w.cboItem->SetListIndex(2);
        QCOMPARE(w.cboValue->ListCount(), 0);
        w.Ok();
        QVERIFY(w.mblnIsCancel);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择条件的值。"));
    }

    // ---- renders

    void renders()
    {
        testsupport::SqliteOnly("renders look the same on both engines");
        fill(DbEngine::SQLite);
        Panel p;
        p.w->setWindowTitle(QStringLiteral("统计条件"));
        auto* goodsRow = new RptGoodsRow(p.w.get(), p.grid, 0);
        goodsRow->Ready();
        QVERIFY(goodsRow->InitRowById_grdSp(11, 1));
        auto* kh = new RptPartnerPicker(p.w.get(), p.grid, 1, RptPartnerKind::Customer);
        kh->Ready();
        kh->Pick(402);
        auto* qjs = new RptCompareFilter(p.w.get(), p.grid, 1, 3, QStringLiteral("欠收(&4)"));
        qjs->Ready();
        qjs->cboCompare->SetListIndex(1);
        auto* list = new RptConditionList(p.w.get(), p.grid, 2, purchaseItems());
        QVERIFY(list->Model().Add(lookupCond("CgjhdGysId", 301, QStringLiteral("B供应商"))));
        QVERIFY(list->Model().Add(dateCond(ConditionLogic::GreaterEqual, day(1))));
        list->ShowModel(1);
        p.w->resize(1000, 420);
        p.w->show();
        QCoreApplication::processEvents();
        QVERIFY(p.w->grab().save(outDir() + QStringLiteral("rptpieces_criteria.png")));

        frmpop_Condition_Editor e;
        e.mItems = purchaseItems();
        e.Init();
        e.cboItem->SetListIndex(1);
        e.show();
        QCoreApplication::processEvents();
        QVERIFY(e.grab().save(outDir() + QStringLiteral("rptpieces_editor.png")));
    }
};

TVRN_TEST_MAIN(TestRptPieces)
#include "tst_rptpieces.moc"
