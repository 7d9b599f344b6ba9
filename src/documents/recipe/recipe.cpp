#include "recipe.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/recordset.h"

std::vector<RecipeLine> RecipeLines(long lngSpId, double dblSl)
{
    std::vector<RecipeLine> out;
    Connection* c = GetMainConn();
    if (!c) throw VbError(errnum::kAlreadyReported, QStringLiteral("RecipeLines"));
    // One kept statement gives the recipe, its goods and their visible packages above
    // the base unit, largest first: the assembly form reads it on every recipe load, and
    // on a network server each statement is a round trip.  A part no longer among the
    // goods stays a line of its own: the form says so.
    StatementResult q = c->Run(
        QStringLiteral("select TSpComponent.SpComponentId, TSpComponent.SpComponentLjspId, TSpComponent.SpComponentSl, TSp.SpId, "
                       "TSp.SpName, TSp.SpJldw, TSp.SpCbj, TSpPackage.SpPackageId, TSpPackage.SpPackageName, TSpPackage.SpPackageRate "
                       "from (TSpComponent left join TSp on TSpComponent.SpComponentLjspId=TSp.SpId) "
                       "left join TSpPackage on TSpPackage.SpPackageSpId=TSpComponent.SpComponentLjspId "
                       "and TSpPackage.SpPackageRate > 1 and TSpPackage.SpPackageVisible=%1 "
                       "where TSpComponent.SpComponentZjspId=? "
                       "order by TSpComponent.SpComponentId, TSpPackage.SpPackageRate desc, TSpPackage.SpPackageId")
            .arg(GetBolAsInt(true)),
        {qlonglong(lngSpId)});
    struct Part {
        RecipeLine line;
        double componentSl = 0;
        QString jldw;
        std::vector<SpPackageRate> packages;
    };
    std::vector<Part> parts;
    double component = 0;
    while (q.next()) {
        if (parts.empty() || q.value(0).toDouble() != component) {
            component = q.value(0).toDouble();
            Part p;
            p.line.spId = long(conv::ToLong(q.value(1)));
            p.componentSl = conv::ToDouble(q.value(2));
            p.line.found = !q.value(3).isNull();
            if (p.line.found) {
                p.line.name = conv::ToText(q.value(4));
                p.jldw = conv::ToText(q.value(5));
                p.line.cbj = conv::ToDouble(q.value(6));
            }
            parts.push_back(std::move(p));
        }
        if (!q.value(7).isNull())
            parts.back().packages.push_back({q.value(7).toDouble(), conv::ToText(q.value(8)), q.value(9).toDouble()});
    }

    out.reserve(parts.size());
    for (Part& p : parts) {
        RecipeLine& l = p.line;
        l.sl = RoundNum(dblSl * p.componentSl);
        if (l.found) {
            l.je = RoundNum(l.sl * l.cbj);
            l.packages = SlPackageFrom(p.packages, l.sl, p.jldw, penmSetting_PackageNoteType);
        }
        out.push_back(std::move(l));
    }
    return out;
}
