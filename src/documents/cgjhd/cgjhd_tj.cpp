/*
 * Reads the selling and purchase prices of a receipt's goods and writes changed ones back to TSp.
 * The table in CgjhdTjPrices drives both directions: GetCgjhdTjRows makes an old and a new column
 * for each entry, and ApplyCgjhdTj uses an entry's position to look up both the permission and the
 * new price. Reordering the table therefore means reordering what callers pass in.
 */
#include "cgjhd_tj.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/errlog.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/writer.h"

const std::vector<CgjhdTjPrice>& CgjhdTjPrices()
{
    // The first two texts of an entry are names, the first being a TSp column that is pasted into
    // SQL text unquoted, so it has to be a plain column name.
    static const std::vector<CgjhdTjPrice> prices = {
        {"SpJhj", "SpJhj_Gl", "原进货价", "现进货价", 960, 960},       {"SpPfj", "SpPfj_Gl", "原批发价1", "现批发价1", 1155, 1305},
        {"SpPfj2", "SpPfj2_Gl", "原批发价2", "现批发价2", 1125, 1185}, {"SpPfj3", "SpPfj3_Gl", "原批发价3", "现批发价3", 1215, 1200},
        {"SpPfj4", "SpPfj4_Gl", "原批发价4", "现批发价4", 1215, 1200}, {"SpPfj5", "SpPfj5_Gl", "原批发价5", "现批发价5", 1155, 1290},
        {"SpLsj", "SpLsj_Gl", "原零售价", "现零售价", 960, 960},
    };
    return prices;
}

RecordsetPtr GetCgjhdTjRows(double dblCgjhdId)
{
    QString cols = QStringLiteral("TSp.*");
    for (const CgjhdTjPrice& p : CgjhdTjPrices()) {
        const QString c = QString::fromLatin1(p.column);
        // The new purchase price starts from what this receipt paid.
        const QString from = c == QLatin1String("SpJhj") ? QStringLiteral("TCgjhdMx.CgjhdMxJhj") : QStringLiteral("TSp.") + c;
        // SpPfj2 gives "TSp.SpPfj2 as SpPfj2Old, TSp.SpPfj2 as SpPfj2New", so its new price starts
        // equal to the old one; for SpJhj the second source is the receipt line's price.
        cols += QStringLiteral(", TSp.%1 as %1Old, %2 as %1New").arg(c, from);
    }
    return GetRecordSetFromMainDBBound(QStringLiteral("select ") + cols +
                                           QStringLiteral(" from TCgjhdMx inner join TSp on TCgjhdMx.CgjhdMxSpId=TSp.SpId "
                                                          "where CgjhdMxCgjhdId=? order by CgjhdMxIndex"),
                                       {dblCgjhdId});
}

bool ApplyCgjhdTj(const std::vector<CgjhdTjChange>& changes, const std::vector<bool>& allowed)
{
    const std::vector<CgjhdTjPrice>& prices = CgjhdTjPrices();
    QStringList sets;
    // With allowed = {true, false, true} the list becomes SpJhj=?, SpPfj2=?. A price beyond the
    // end of allowed counts as not allowed.
    for (size_t i = 0; i < prices.size() && i < allowed.size(); ++i)
        if (allowed[i]) sets << QString::fromLatin1(prices[i].column) + QStringLiteral("=?");
    // An empty list would give an update without assignments, which is not valid SQL; having
    // nothing to change counts as success.
    if (sets.isEmpty()) return true;  // no price the operator may change
    const QString sql = QStringLiteral("update TSp set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where SpId=?");
    try {
        MainTransaction t;
        if (!t.Active()) return false;
        for (const CgjhdTjChange& c : changes) {
            QVariantList params;
            // Repeats the condition that built the statement, so each value meets its own
            // placeholder; the id comes last, for the where clause. Prices are indexed by table
            // position: in the example above, entries 0 and 2 are bound.
            for (size_t i = 0; i < prices.size() && i < allowed.size(); ++i)
                if (allowed[i]) params << c.prices.at(i);
            params << qlonglong(c.spId);
            RequireStep(ExecSql4MainDBBound(sql, params), QStringLiteral("ApplyCgjhdTj"));
        }
        // Lets a COMMIT whose answer was lost be told in words of its own. The result is false
        // here too, although the new prices may have been stored.
        CommitOutcomeWatch watch;
        if (t.Commit()) return true;
        if (watch.Unknown()) MsgBox(CgjhdTjUnknownText(), vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
        return false;
    } catch (const VbError& e) {
        if (e.Number() == errnum::kAlreadyReported) return false;
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmyw_Cgjhd_Tj"), QStringLiteral("ApplyCgjhdTj"), QString(), QString());
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmyw_Cgjhd_Tj"), QStringLiteral("ApplyCgjhdTj"), QString(), QString());
    }
    return false;
}

QString CgjhdTjUnknownText()
{
    return QStringLiteral("调价时与服务器“") + pstrServer +
           QStringLiteral("”的连接断开了，无法确定这次调价是否已经完成。请在“商品”管理中查看这些商品的进货价、批发价和零售价是否已经是新价格："
                          "已经是就不必再调整；不是就请检查网络和服务器，然后再按“调整”（再调整一次也只是写入同样的价格）。");
}
