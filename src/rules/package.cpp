#include "package.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "roundnum.h"
#include "stock.h"
#include "rulesdetail.h"
#include <cmath>

using namespace rulesdetail;

SlPackageTexts GetSlPackage(long lngSpId, double dblSl, const QString& strJldw, long enmMode)
{
    SlPackageTexts t;
    double q = dblSl;
    if (!(q > 0) || enmMode == enmPackageNoteType_Bzdwms) {
        // Zero and negative quantities are never split.
        t.Package = QStringLiteral("0*") + conv::NumText(q);
        t.PackageLeftNote = conv::NumText(q) + strJldw;
    } else {
        RecordsetPtr rs = RequireRecordset(GetRecordSetFromMainDBBound(
            QStringLiteral("select SpPackageId, SpPackageName, SpPackageRate from TSpPackage where SpPackageRate > 1 and "
                           "SpPackageSpId=? and SpPackageVisible=%1 order by SpPackageRate desc, SpPackageId")
                .arg(GetBolAsInt(true)),
            {static_cast<qlonglong>(lngSpId)}));
        bool used = false;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const double rate = rs->Fields(QStringLiteral("SpPackageRate")).Value().toDouble();
            if (rate <= q) {
                double count = std::floor(q / rate);
                // The quotient of two decimals can fall just short of a whole number
                // (7.2 / 2.4): one more package fits when the rounded rest allows it.
                if (RoundNum(q - rate * (count + 1)) >= 0) count += 1;
                q = RoundNum(q - rate * count);
                const QString name = conv::ToText(rs->Fields(QStringLiteral("SpPackageName")).Value());
                if (used) {
                    t.Package += u'+';
                    t.PackageLeftNote += u'+';
                    t.PackageRightNote += u';';
                }
                t.Package += conv::NumText(rs->Fields(QStringLiteral("SpPackageId")).Value()) + u'*' + conv::NumText(count);
                t.PackageLeftNote += conv::NumText(count) + name;
                t.PackageRightNote += QStringLiteral("1") + name + u'=' + conv::NumText(rate) + strJldw;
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

QString GetSlPackageNote(long lngSpId, double dblSl, const QString& strJldw, long enmMode)
{
    return GetSlPackage(lngSpId, dblSl, strJldw, enmMode).PackageNote;
}
