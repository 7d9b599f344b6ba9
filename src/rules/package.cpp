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

namespace {
QString packagesWhere(const QString& filter)
{
    return QStringLiteral("select SpPackageSpId, SpPackageId, SpPackageName, SpPackageRate from TSpPackage where "
                          "SpPackageRate > 1 and SpPackageVisible=%1 and %2 "
                          "order by SpPackageSpId, SpPackageRate desc, SpPackageId")
        .arg(GetBolAsInt(true))
        .arg(filter);
}

std::unordered_map<long, std::vector<SpPackageRate>> packagesOfRows(Recordset& rs, const std::unordered_set<long>& keep)
{
    std::unordered_map<long, std::vector<SpPackageRate>> out;
    const int spCol = rs.FieldIndex(QStringLiteral("SpPackageSpId"));
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const long sp = long(rs.Fields(spCol).Value().toLongLong());
        if (keep.empty() || keep.count(sp)) out[sp].push_back(packageOf(rs));
    }
    return out;
}
} // namespace

std::unordered_map<long, std::vector<SpPackageRate>> GetSpPackagesOf(const std::vector<long>& spIds)
{
    if (spIds.empty()) return {};
    RecordsetPtr rs = RequireRecordset(GetRecordSetFromMainDB(packagesWhere(rulesdetail::GoodsIdFilter(QStringLiteral("SpPackageSpId"), spIds))));
    return packagesOfRows(*rs, rulesdetail::IdsOfLongList(spIds));
}

QString SpPackagesOfSql(const QString& goodsIn) { return packagesWhere(QStringLiteral("SpPackageSpId in (") + goodsIn + u')'); }

std::unordered_map<long, std::vector<SpPackageRate>> SpPackagesOfRows(Recordset& rs) { return packagesOfRows(rs, {}); }

SlPackageTexts SlPackageFrom(const std::vector<SpPackageRate>& packages, double dblSl, const QString& strJldw, long enmMode)
{
    // As GetSlPackage: a quantity of none or less, or the base-unit mode, splits into no package.
    static const std::vector<SpPackageRate> none;
    return splitIntoPackages(dblSl > 0 && enmMode != enmPackageNoteType_Bzdwms ? packages : none, dblSl, strJldw, enmMode);
}

QString SlPackageNoteFrom(const std::vector<SpPackageRate>& packages, double dblSl, const QString& strJldw, long enmMode)
{
    return SlPackageFrom(packages, dblSl, strJldw, enmMode).PackageNote;
}

QString GetSlPackageNote(long lngSpId, double dblSl, const QString& strJldw, long enmMode)
{
    return GetSlPackage(lngSpId, dblSl, strJldw, enmMode).PackageNote;
}

SlPackageEntries ParseSlPackage(const QString& strPackage)
{
    SlPackageEntries out;
    if (strPackage.isEmpty()) return out;
    for (const QString& entry : strPackage.split(u'+')) {
        const int star = entry.indexOf(u'*');
        if (star < 0) continue;  // an entry without a count says nothing
        out.ids.push_back(conv::Val(entry.left(star)));
        const int next = entry.indexOf(u'*', star + 1);
        out.counts.push_back(conv::Val(entry.mid(star + 1, next < 0 ? -1 : next - star - 1)));
    }
    return out;
}

double SlPackageCountOf(const SlPackageEntries& entries, double dblPackageId)
{
    for (size_t i = 0; i < entries.ids.size(); ++i)
        if (entries.ids[i] == dblPackageId) return entries.counts[i];
    return 0;
}

QString SlPackageRateNote(const QString& strPackageName, double dblRate, const QString& strJldw)
{
    return QStringLiteral("1") + strPackageName + u'=' + conv::NumText(dblRate) + strJldw;
}

double SlCalcTotal(const std::vector<SlCalcRow>& rows)
{
    double total = 0;
    for (const SlCalcRow& r : rows) total = RoundNum(total + r.sl);
    return total;
}

SlPackageTexts SlPackageOfRows(const std::vector<SlCalcRow>& rows, const QString& strJldw)
{
    SlPackageTexts t;
    bool any = false;
    for (const SlCalcRow& r : rows) {
        if (r.sl == 0) continue;
        if (any) {
            t.Package += u'+';
            t.PackageLeftNote += u'+';
        }
        t.Package += conv::NumText(r.id) + u'*' + conv::NumText(r.bs);
        t.PackageLeftNote += conv::NumText(r.bs) + r.name;
        if (r.id != 0) {
            if (!t.PackageRightNote.isEmpty()) t.PackageRightNote += u';';
            t.PackageRightNote += SlPackageRateNote(r.name, r.rate, strJldw);
        }
        any = true;
    }
    if (!any) {
        t.Package = QStringLiteral("0*0");
        t.PackageLeftNote = QStringLiteral("0") + strJldw;
    }
    t.PackageNote = t.PackageRightNote.trimmed().isEmpty() ? t.PackageLeftNote
                                                           : t.PackageLeftNote + u'(' + t.PackageRightNote + u')';
    return t;
}
