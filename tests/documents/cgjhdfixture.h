#pragma once
// The goods, suppliers, customers, warehouses and ways the purchase receipt and the
// wholesale sale tests read, and small helpers that drive the document forms by their
// controls.
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "documents/cgjhd/frmyw_Cgjhd_New.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/mrzsz.h"
#include "rules/permissions.h"
#include "data/functiontree.h"
#include "platform/formregistry.h"
#include <QDialog>
#include <functional>
#include <memory>

namespace cgjhdfx {

using testsupport::Exec;
using testsupport::Num;

inline void Goods(long id, const QString& tm, const QString& num, const QString& name, double jhj, double cbj, double kc = 0)
{
    Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, SpKc, SpJe, SpJhj, SpCbj, "
         "SpPfj, SpLsj) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
         {qlonglong(id), QStringLiteral("01-%1").arg(id), tm, num, name, QStringLiteral("500ml"), QStringLiteral("瓶"),
          qlonglong(1), int(GetBolAsInt(true)), kc, kc * cbj, jhj, cbj, jhj * 1.3, jhj * 1.5});
    if (kc != 0)
        Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (?,?,?,?)",
             {double(900 + id), qlonglong(id), qlonglong(1), kc});
}

// The main database and the configuration store with the fixture rows; the remembered
// supplier (999) no longer exists, the remembered warehouse is the second one.
inline void FillFixtureRows(bool withYhfs = true)
{
    testsupport::CreateCfgStore();
    penmSetting_PackageNoteType = 1;
    pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    pdblCurrentCzyId = 1;
    pstrCurrentCzyName = QStringLiteral("管理员");
    ForgetCachedRights();
    // The operator whom the receipts name as their last editor.
    if (Num("select count(*) from TCzy where CzyId=1") == 0) Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (1,'001','管理员')");
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','饮料')");
    Goods(11, "690123", "A-1", "可乐", 1.8, 1.5);
    Goods(12, "690456", "A-2", "雪碧", 1.7, 1.7);
    Goods(13, "123690", "B-1", "芬达", 2, 10, 40);
    Exec("insert into TGys (GysId, GysName, GysDefUseGysSpDj, GysAutoUpdateGysSpDj) values (301,'甲供应商',?,?),(302,'乙供应商',0,0)",
         {int(GetBolAsInt(true)), int(GetBolAsInt(true))});
    Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (1,301,11,1.6)");
    Exec("insert into TCk (CkId, CkName) values (1,'主仓库'),(2,'二号仓库')");
    if (withYhfs) Exec("insert into TYhfs (YhfsId, YhfsName) values (1,'自提')");
    Exec("insert into TJsfs (JsfsId, JsfsName) values (1,'现金')");
    Exec("insert into TYwy (YwyId, YwyName) values (1,'张三')");
    SaveMrzszIndex(QStringLiteral("cboCgjhdGys"), 999);
    SaveMrzszIndex(QStringLiteral("cboCgjhdCk"), 2);
    SaveMrzszIndex(QStringLiteral("cboCgjhdYhfs"), 1);
    SaveMrzszIndex(QStringLiteral("cboCgjhdJsfs"), 1);
    SaveMrzszIndex(QStringLiteral("cboCgjhdYwy"), 1);
    MsgBoxResponder::Clear();
}

inline void FillFixture(bool withYhfs = true)
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    FillFixtureRows(withYhfs);
}

// The operator's part while a dialog is shown; the dialogs shown, in order.
struct Operator {
    QStringList shown;
    std::function<void(QDialog&)> act;
    Operator()
    {
        SetModalRunner([this](QDialog& d) {
            shown << d.objectName();
            if (act) act(d);
            return d.result();
        });
    }
    ~Operator() { SetModalRunner({}); }
};

inline int Col(const DocNewForm& f, const char* key) { return f.grdMx->ColIndex(QString::fromLatin1(key)); }
inline QString Cell(const DocNewForm& f, int row, const char* key) { return f.grdMx->TextMatrix(row, Col(f, key)); }

// The operator types `text` into a cell and commits it, as the grid's editor does.
inline void Type(DocNewForm& f, int row, const char* key, const QString& text)
{
    VSFlexGridModel* m = f.grdMx->Model();
    f.grdMx->SetRow(row);
    f.grdMx->SetCol(Col(f, key));
    m->setData(m->index(row - f.grdMx->FixedRows(), Col(f, key)), text, Qt::EditRole);
}

inline void Choose(DocNewForm& f, const char* combo, int id)
{
    ComboBox* c = f.Combo(combo);
    c->SetListIndex(GetCboIndexByItemData(*c, id));
}

// Every header choice made: supplier 301, warehouse 1 and the one way and salesman.
inline void ChooseAll(DocNewForm& f, int gys = 301)
{
    Choose(f, "cboGys", gys);
    Choose(f, "cboCk", 1);
    Choose(f, "cboYhfs", 1);
    Choose(f, "cboJsfs", 1);
    Choose(f, "cboYwy", 1);
}

// A form of the registry as its class; nullptr when the name makes another.
template <class T>
std::unique_ptr<T> Make(const char* name)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(name));
    auto* f = dynamic_cast<T*>(w);
    if (!f) delete w;
    return std::unique_ptr<T>(f);
}

inline QDateTime Day(int d, int h = 9) { return QDateTime(QDate(2026, 3, d), QTime(h, 0)); }

inline double Stock(long sp, long ck)
{
    return Num(QStringLiteral("select COALESCE(sum(SpkcSl),0) from TSpkc where SpkcSpId=%1 and SpkcCkId=%2").arg(sp).arg(ck));
}

// The operator 2 (李四; or `czy`, whose row the caller has made), holding only these
// rights, logged in.
inline void GrantOnly(const QStringList& rights, long czy = 2)
{
    QVERIFY(RefreshTFunction());
    if (czy == 2 && Num("select count(*) from TCzy where CzyId=2") == 0)
        Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (2,'002','李四','ls')");
    if (Num("select count(*) from TJs where JsId=9") == 0) Exec("insert into TJs (JsId, JsNum, JsName) values (9,'9','限权')");
    {
        MainTransaction t;
        QVERIFY(AddJsCzy(9, czy));
        QVERIFY(t.Commit());
    }
    Exec("delete from TJsqx where JsqxJsId=9");
    MainTransaction t;
    for (const QString& r : rights) {
        const double f = Num("select FunctionId from TFunction where FunctionName='" + r + "'");
        QVERIFY2(f > 0, qPrintable(r));
        QVERIFY(SetJsqx(9, long(f), true));
    }
    QVERIFY(t.Commit());
    pdblCurrentCzyId = czy;
    ForgetCachedRights();
}

// A failure injected into the database: every statement of the kind on the table fails.
inline void FailOn(const char* table, const char* event)
{
    const QString t = QString::fromLatin1(table), e = QString::fromLatin1(event);
    if (testsupport::CurrentEngine() == DbEngine::SQLite)
        Exec("CREATE TRIGGER tst_fail_" + t + " BEFORE " + e + " ON " + t + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    else {
        Exec("CREATE FUNCTION tst_fail_" + t + "() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'injected'; END $$ LANGUAGE plpgsql");
        Exec("CREATE TRIGGER tst_fail_" + t + " BEFORE " + e + " ON " + t + " FOR EACH ROW EXECUTE FUNCTION tst_fail_" + t + "()");
    }
}

// The sales side on top of the fixture rows: the category 1 "批发" (price code 0, one
// price for all its customers) with the customers 401 (uses and remembers agreed
// prices; agreed price 2.2 for goods 11), 402 (neither) and 403; the category 2 "零散"
// (its own prices) with 404; a payment way; the remembered sale choices (the
// remembered customer 999 no longer exists).  Goods 11 has five wholesale prices.
inline void FillSalesRows()
{
    FillFixtureRows();
    Exec("update TSp set SpPfj=2.3, SpPfj2=2.2, SpPfj3=2.1, SpPfj4=2.0, SpPfj5=1.9, SpLsj=2.8 where SpId=11");
    Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) values "
         "(1,0,'01','批发',0,1),(2,0,'02','零散',0,0)");
    Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) values "
         "(401,'K1','甲客户',1,1,1),(402,'K2','乙客户',1,0,0),(403,'K3','丙客户',1,0,0),(404,'K4','丁客户',2,0,1)");
    Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (1,401,11,2.2)");
    Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金支付')");
    SaveMrzszIndex(QStringLiteral("cboPfxsdKh"), 999);
    SaveMrzszIndex(QStringLiteral("cboPfxsdCk"), 1);
    SaveMrzszIndex(QStringLiteral("cboPfxsdYhfs"), 1);
    SaveMrzszIndex(QStringLiteral("cboPfxsdJsfs"), 1);
    SaveMrzszIndex(QStringLiteral("cboPfxsdYwy"), 1);
    SaveMrzszIndex(QStringLiteral("cboPfxsjsdZffs"), 1);
    SaveMrzszIndex(QStringLiteral("cboPfxsjsdYwy"), 1);
    MsgBoxResponder::Clear();
}

inline void FillSales()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    FillSalesRows();
}

// The texts of the message boxes shown since the last Clear.
inline QStringList Boxes()
{
    QStringList out;
    for (const MsgBoxRecord& r : MsgBoxResponder::Records()) out << r.text;
    return out;
}

} // namespace cgjhdfx
