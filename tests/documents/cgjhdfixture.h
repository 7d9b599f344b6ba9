#pragma once
// The goods, suppliers, warehouses and ways the purchase receipt tests read, and small
// helpers that drive the receipt's New form by its controls.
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
#include <QDialog>
#include <functional>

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

// The texts of the message boxes shown since the last Clear.
inline QStringList Boxes()
{
    QStringList out;
    for (const MsgBoxRecord& r : MsgBoxResponder::Records()) out << r.text;
    return out;
}

} // namespace cgjhdfx
