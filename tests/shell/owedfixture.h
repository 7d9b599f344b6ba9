#pragma once
// Open wholesale sales and purchase receipts for the owed lists: one warehouse,
// salesman, customer, supplier, operator, shipping and settlement way, and documents
// written as plain rows with the date, the open amount and the partner given.
#include "dbfixture.h"
#include "data/dialect.h"
#include <QDateTime>

namespace owedfx {

inline void Masters()
{
    using testsupport::Exec;
    Exec("insert into TCk (CkId, CkNum, CkName) values (1, '01', '总仓')");
    Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (1, '01', '张业务')");
    Exec("insert into TKh (KhId, KhNum, KhName) values (1, '01', '华东百货')");
    Exec("insert into TKh (KhId, KhNum, KhName) values (2, '02', '城西超市')");
    Exec("insert into TGys (GysId, GysNum, GysName) values (1, '01', '南方食品厂')");
    Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (1, '001', '系统管理员')");
    Exec("insert into TYhfs (YhfsId, YhfsNum, YhfsName) values (1, '01', '送货上门')");
    Exec("insert into TJsfs (JsfsId, JsfsNum, JsfsName) values (1, '01', '月结')");
}

// One document of the stem ("Pfxsd" or "Cgjhd") with the open amount; `partnerId` the
// customer or supplier, `ckId` the warehouse (a missing one keeps it off the list).
inline void Doc(const QString& stem, double id, const QDateTime& date, double open, long partnerId = 1, long ckId = 1)
{
    const bool sale = stem == QStringLiteral("Pfxsd");
    const QString s = stem;
    const QString partner = sale ? QStringLiteral("KhId") : QStringLiteral("GysId");
    const QString openCol = sale ? QStringLiteral("Qs") : QStringLiteral("Qf");
    const QString paidCol = sale ? QStringLiteral("Ys") : QStringLiteral("Yf");
    testsupport::Exec("insert into T" + s + " (" + s + "Id, " + s + "Num, " + s + partner + ", " + s + "CkId, " + s + "YwyId, " + s +
                          "YhfsId, " + s + "JsfsId, " + s + "ECzyId, " + s + "Date, " + s + "Jsqx, " + s + openCol + ", " + s +
                          "Zje, " + s + paidCol + ", " + s + "Jsbz) values (?,?,?,?,1,1,1,1,?,?,?,?,0,'')",
                      {id, QStringLiteral("NO%1").arg(qint64(id)), qlonglong(partnerId), qlonglong(ckId), date, date.addDays(30),
                       open, open});
}

inline QDateTime Today(int days, int hour = 0) { return QDateTime(QDate::currentDate().addDays(days), QTime(hour, 0)); }

} // namespace owedfx
