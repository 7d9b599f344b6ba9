#pragma once
// The trade of the goods pop-up fixture: wholesale, purchase and retail lines of the
// goods 11 for two customers and two suppliers, warehouses with stock, and packages of
// the goods 11 above, at and below the base unit.
#include "popupfixture.h"
#include "grids/gridservices.h"
#include <QSet>

namespace popfx {

inline QDateTime daysAgo(int days, int h = 12, int m = 0) { return QDateTime(QDate::currentDate().addDays(-days), QTime(h, m)); }

inline void Trade()
{
    Exec("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdKhId, PfxsdDate) values (1,'PF-1',201,?),(2,'PF-2',202,?),"
         "(3,'PF-3',201,?),(4,'PF-4',201,?)",
         {daysAgo(10), daysAgo(5), daysAgo(3, 0, 1), daysAgo(4, 23, 59)});
    Exec("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxPfj, PfxsdMxSl, PfxsdMxJe) values "
         "(1,1,11,2.6,10,26),(2,2,11,2.7,1,2.7),(3,3,11,2.8,2,5.6),(4,4,11,2.9,3,8.7),(5,1,12,9,1,9)");
    Exec("insert into TCgjhd (CgjhdId, CgjhdNum, CgjhdGysId, CgjhdDate) values (1,'CG-1',301,?),(2,'CG-2',302,?)",
         {daysAgo(20), daysAgo(2)});
    Exec("insert into TCgjhdMx (CgjhdMxId, CgjhdMxCgjhdId, CgjhdMxSpId, CgjhdMxJhj, CgjhdMxSl, CgjhdMxJe) values "
         "(1,1,11,1.7,100,170),(2,2,11,1.75,50,87.5)");
    Exec("insert into TLsxsd (LsxsdId, LsxsdNum, LsxsdKhId, LsxsdDate) values (1,'LS-1',201,?),(2,'LS-2',0,?)",
         {daysAgo(1), daysAgo(0)});
    Exec("insert into TLsxsdMx (LsxsdMxId, LsxsdMxLsxsdId, LsxsdMxSpId, LsxsdMxLsj, LsxsdMxSl, LsxsdMxJe) values "
         "(1,1,11,3.2,1,3.2),(2,2,11,3.3,2,6.6)");
    Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','总仓'),(2,'02','门店')");
    Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (1,11,1,26),(2,11,2,4),(3,14,1,7)");
    Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values "
         "(3,11,'件',1,?),(4,11,'半瓶',0.5,?),(5,11,'小样',0.1,?)",
         {int(GetBolAsInt(true)), int(GetBolAsInt(true)), int(GetBolAsInt(true))});
}

// Rights: every right but the listed ones.
struct Rights {
    explicit Rights(const QStringList& denied = {})
    {
        gridservices::SetRightCheck([denied](const QString& r) { return !denied.contains(r, Qt::CaseInsensitive); });
    }
    ~Rights() { gridservices::SetRightCheck({}); }
};

inline QString outDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

} // namespace popfx
