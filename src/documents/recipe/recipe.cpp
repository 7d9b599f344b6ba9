#include "recipe.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/recordset.h"
#include <unordered_map>

std::vector<RecipeLine> RecipeLines(long lngSpId, double dblSl)
{
    std::vector<RecipeLine> out;
    // A part no longer among the goods stays a line of its own: the form says so.
    RecordsetPtr rs = GetRecordSetFromMainDBBound(
        QStringLiteral("select TSpComponent.SpComponentLjspId, TSpComponent.SpComponentSl, TSp.SpId, TSp.SpName, TSp.SpJldw, TSp.SpCbj "
                       "from TSpComponent left join TSp on TSpComponent.SpComponentLjspId=TSp.SpId "
                       "where TSpComponent.SpComponentZjspId=? order by TSpComponent.SpComponentId"),
        {qlonglong(lngSpId)});
    if (!rs) throw VbError(errnum::kAlreadyReported, QStringLiteral("RecipeLines"));
    if (rs->RecordCount() == 0) return out;
    // Every part's packages in one read.
    std::vector<long> ids;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) ids.push_back(long(conv::ToLong(rs->Value(QStringLiteral("SpComponentLjspId")))));
    const std::unordered_map<long, std::vector<SpPackageRate>> packages = GetSpPackagesOf(ids);
    static const std::vector<SpPackageRate> none;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        RecipeLine l;
        l.spId = long(conv::ToLong(rs->Value(QStringLiteral("SpComponentLjspId"))));
        l.sl = RoundNum(dblSl * conv::ToDouble(rs->Value(QStringLiteral("SpComponentSl"))));
        l.found = !rs->Value(QStringLiteral("SpId")).isNull();
        if (l.found) {
            l.name = conv::ToText(rs->Value(QStringLiteral("SpName")));
            l.cbj = conv::ToDouble(rs->Value(QStringLiteral("SpCbj")));
            l.je = RoundNum(l.sl * l.cbj);
            const auto p = packages.find(l.spId);
            l.packages = SlPackageFrom(p == packages.end() ? none : p->second, l.sl, conv::ToText(rs->Value(QStringLiteral("SpJldw"))),
                                       penmSetting_PackageNoteType);
        }
        out.push_back(std::move(l));
    }
    return out;
}
