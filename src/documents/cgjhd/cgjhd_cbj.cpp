/*
 * Works out new cost prices for the goods of a purchase receipt and writes the ones it is given.
 * GetCgjhdChangeCbjRows reads the lines and adds the figure from ProposedCgjhdCbj to a
 * disconnected copy; ApplyCgjhdCbj later stores a list of changes in one transaction. It catches
 * exceptions itself, so its caller sees only true or false.
 */
#include "cgjhd_cbj.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/errlog.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/writer.h"
#include "rules/stock.h"

// With 30 in stock after the receipt, 10 of them received at 6 and an old cost of 5, the result is
// (20 × 5 + 10 × 6) / 30 = 5.333. A stock of 0 takes the receipt's price, as there is nothing to
// divide by.
double ProposedCgjhdCbj(double dblSpKc, double dblSl, double dblSpCbj, double dblJhj)
{
    const double v = dblSpKc == 0 ? dblJhj : ((dblSpKc - dblSl) * dblSpCbj + dblSl * dblJhj) / dblSpKc;
    return RoundTo(v, 3);
}

RecordsetPtr GetCgjhdChangeCbjRows(double dblCgjhdId)
{
    RecordsetPtr rs = GetRecordSetFromMainDBBound(
        QStringLiteral("select TCgjhdMx.*, TSp.*, 1 as WillChange, (SpKc-CgjhdMxSl) as Ykc "
                       "from TCgjhdMx inner join TSp on TCgjhdMx.CgjhdMxSpId=TSp.SpId "
                       "where TCgjhdMx.CgjhdMxJhj<>TSp.SpCbj and TCgjhdMx.CgjhdMxCgjhdId=? order by CgjhdMxIndex"),
        {dblCgjhdId});
    // Passes the failed read on as nullptr; a receipt without differing prices gives an empty
    // recordset instead.
    if (!rs) return rs;
    // A recordset of its own: the proposal is no column of any table, and nothing of
    // the read may ever be written back.
    QStringList names;
    for (int i = 0; i < rs->FieldCount(); ++i) names << rs->FieldName(i);
    names << QStringLiteral("NewCbj");
    RecordsetPtr out = Recordset::CreateDisconnected(names);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        out->AddNew();
        for (int i = 0; i < rs->FieldCount(); ++i) out->SetValue(names[i], rs->Fields(i).Value());
        out->SetValue(QStringLiteral("NewCbj"),
                      ProposedCgjhdCbj(conv::ToDouble(rs->Value(QStringLiteral("SpKc"))),
                                       conv::ToDouble(rs->Value(QStringLiteral("CgjhdMxSl"))),
                                       conv::ToDouble(rs->Value(QStringLiteral("SpCbj"))),
                                       conv::ToDouble(rs->Value(QStringLiteral("CgjhdMxJhj")))));
        out->Update();
    }
    if (out->RecordCount() > 0) out->MoveFirst();
    return out;
}

bool ApplyCgjhdCbj(const std::vector<CgjhdCbjChange>& changes)
{
    try {
        MainTransaction t;
        if (!t.Active()) return false;
        for (const CgjhdCbjChange& c : changes) {
            // The price is stored first because UpdateSpKcJe is given only the goods' id and has
            // to work from the stored row. A failed step leaves the block before Commit, so the
            // goods handled earlier in the loop keep their old prices too.
            RequireStep(ExecSql4MainDBBound(QStringLiteral("update TSp set SpCbj=? where SpId=?"), {c.newCbj, qlonglong(c.spId)}),
                        QStringLiteral("ApplyCgjhdCbj"));
            // The stock's value follows its cost price at once: SpJe = SpCbj × SpKc, as
            // every stock posting keeps it, else the stock figures show the old cost
            // until the goods' next posting.
            UpdateSpKcJe(c.spId);
        }
        // Made just before Commit to tell a lost answer from a plain failure. Both return false,
        // so false after this box does not prove that the old prices still stand.
        CommitOutcomeWatch watch;
        if (t.Commit()) return true;
        if (watch.Unknown()) MsgBox(CgjhdCbjUnknownText(), vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
        return false;
    } catch (const VbError& e) {
        // The operator has been told of this one already; ErrHandle would report it a second time.
        if (e.Number() == errnum::kAlreadyReported) return false;
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmyw_Cgjhd_ChangeCbj"), QStringLiteral("ApplyCgjhdCbj"), QString(), QString());
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmyw_Cgjhd_ChangeCbj"), QStringLiteral("ApplyCgjhdCbj"), QString(), QString());
    }
    return false;
}

QString CgjhdCbjUnknownText()
{
    return QStringLiteral("调整成本价时与服务器“") + pstrServer +
           QStringLiteral("”的连接断开了，无法确定这次调整是否已经完成。请在“商品”管理中查看这些商品的成本价是否已经是新成本价："
                          "已经是就不必再调整；不是就请检查网络和服务器，然后再按“调整”（再调整一次也只是写入同样的成本价）。");
}
