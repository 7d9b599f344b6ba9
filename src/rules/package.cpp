#include "package.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "roundnum.h"
#include "stock.h"
#include "rulesdetail.h"
#include <cmath>

using namespace rulesdetail;

namespace {
// The split itself, over the item's visible packages above the base unit, largest
// first: one reading for the single look-up and for whole lists.
SlPackageTexts splitIntoPackages(const std::vector<SpPackageRate>& packages, double dblSl, const QString& strJldw,
                                 long enmMode)
{
    SlPackageTexts t;
    double q = dblSl;
    if (!(q > 0) || enmMode == enmPackageNoteType_Bzdwms) {
        // Zero and negative quantities are never split.
        t.Package = QStringLiteral("0*") + conv::NumText(q);
        t.PackageLeftNote = conv::NumText(q) + strJldw;
    } else {
        bool used = false;
        for (const SpPackageRate& p : packages) {
            const double rate = p.rate;
            if (rate <= q) {
                double count = std::floor(q / rate);
                // The quotient of two decimals can fall just short of a whole number
                // (7.2 / 2.4): one more package fits when the rounded rest allows it.
                if (RoundNum(q - rate * (count + 1)) >= 0) count += 1;
                q = RoundNum(q - rate * count);
                if (used) {
                    t.Package += u'+';
                    t.PackageLeftNote += u'+';
                    t.PackageRightNote += u';';
                }
                t.Package += conv::NumText(p.id) + u'*' + conv::NumText(count);
                t.PackageLeftNote += conv::NumText(count) + p.name;
                t.PackageRightNote += QStringLiteral("1") + p.name + u'=' + conv::NumText(rate) + strJldw;
                used = true;
            }
            if (enmMode == enmPackageNoteType_Jsjlsms) break;
        }
        if (q > 0) {
            if (used) {
                t.Package += u'+';
                t.PackageLeftNote += u'+';
            }
            t.Package += QStringLiteral("0*") + conv::NumText(q);
            t.PackageLeftNote += conv::NumText(q) + strJldw;
        }
    }
    t.PackageNote = t.PackageRightNote.trimmed().isEmpty()
                        ? t.PackageLeftNote
                        : t.PackageLeftNote + u'(' + t.PackageRightNote + u')';
    return t;
}

SpPackageRate packageOf(Recordset& rs)
{
    return {rs.Fields(QStringLiteral("SpPackageId")).Value().toDouble(),
            conv::ToText(rs.Fields(QStringLiteral("SpPackageName")).Value()),
            rs.Fields(QStringLiteral("SpPackageRate")).Value().toDouble()};
}
} // namespace

SlPackageTexts GetSlPackage(long lngSpId, double dblSl, const QString& strJldw, long enmMode)
{
    std::vector<SpPackageRate> packages;
    if (dblSl > 0 && enmMode != enmPackageNoteType_Bzdwms) {
        RecordsetPtr rs = RequireRecordset(GetRecordSetFromMainDBBound(
            QStringLiteral("select SpPackageId, SpPackageName, SpPackageRate from TSpPackage where SpPackageRate > 1 and "
                           "SpPackageSpId=? and SpPackageVisible=%1 order by SpPackageRate desc, SpPackageId")
                .arg(GetBolAsInt(true)),
            {static_cast<qlonglong>(lngSpId)}));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) packages.push_back(packageOf(*rs));
    }
    return splitIntoPackages(packages, dblSl, strJldw, enmMode);
}

std::unordered_map<long, std::vector<SpPackageRate>> GetSpPackagesOf(const std::vector<long>& spIds)
{
    std::unordered_map<long, std::vector<SpPackageRate>> out;
    if (spIds.empty()) return out;
    QString list;
    list.reserve(int(spIds.size()) * 11);
    for (size_t i = 0; i < spIds.size(); ++i) {
        if (i) list += u',';
        list += QString::number(spIds[i]);
    }
    RecordsetPtr rs = RequireRecordset(GetRecordSetFromMainDB(
        QStringLiteral("select SpPackageSpId, SpPackageId, SpPackageName, SpPackageRate from TSpPackage where "
                       "SpPackageRate > 1 and SpPackageVisible=%1 and SpPackageSpId in (%2) "
                       "order by SpPackageSpId, SpPackageRate desc, SpPackageId")
            .arg(GetBolAsInt(true))
            .arg(list)));
    const int spCol = rs->FieldIndex(QStringLiteral("SpPackageSpId"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        out[long(rs->Fields(spCol).Value().toLongLong())].push_back(packageOf(*rs));
    return out;
}

QString SlPackageNoteFrom(const std::vector<SpPackageRate>& packages, double dblSl, const QString& strJldw, long enmMode)
{
    return splitIntoPackages(packages, dblSl, strJldw, enmMode).PackageNote;
}

QString GetSlPackageNote(long lngSpId, double dblSl, const QString& strJldw, long enmMode)
{
    return GetSlPackage(lngSpId, dblSl, strJldw, enmMode).PackageNote;
}
