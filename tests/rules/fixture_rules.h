/*
 * Describes a set of tables in memory, opens a test database, creates the tables it lacks, and
 * gives the tests short helpers for running SQL. UseRulesDatabase ties the first half together: it
 * takes the list from FixtureTables, filters it by name and passes the rest to CreateTables. Exec,
 * Num, Value and AddSp keep no state of their own and work on the current main database, so one
 * has to be open before they are called.
 */
#pragma once
// Tables the rules tests write into.  Tables the main schema already defines are
// used as they are; the others are made here with the columns the rules read, so the
// tests run before and after the master and document tables join the schema.
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "records/tabledef.h"
#include "testsupport.h"

namespace rulesfixture {

// The third member of ColumnDef stays empty for each column made here. Names pass through
// fromLatin1, so they must stay within Latin-1.
inline ColumnDef C(const char* n, ColType t) { return {QString::fromLatin1(n), t, {}}; }

inline std::vector<TableDef> FixtureTables()
{
    using T = ColType;
    std::vector<TableDef> v;
    // The column lists leave out the table's own id; StdTable gets the name, the longId flag and
    // the list, and returns the definition.
    auto add = [&](const char* name, bool longId, std::vector<ColumnDef> cols) {
        v.push_back(StdTable(QString::fromLatin1(name), longId, std::move(cols)));
    };
    add("TSp", false, {C("SpName", T::Text), C("SpJldw", T::Text), C("SpJhj", T::Double), C("SpPfj", T::Double), C("SpPfj2", T::Double),
                       C("SpPfj3", T::Double), C("SpPfj4", T::Double), C("SpPfj5", T::Double), C("SpLsj", T::Double),
                       C("SpCbj", T::Double), C("SpKc", T::Double), C("SpJe", T::Double)});
    add("TSpPackage", true, {C("SpPackageSpId", T::Long), C("SpPackageName", T::Text), C("SpPackageRate", T::Double),
                             C("SpPackageVisible", T::Bool)});
    add("TKhlb", false, {C("KhlbName", T::Text), C("KhlbDefPrice", T::Long), C("KhlbKhPriceSameStep", T::Bool)});
    add("TKh", false, {C("KhName", T::Text), C("KhKhlbId", T::Long), C("KhDefUseKhSpDj", T::Bool), C("KhAutoUpdateKhSpDj", T::Bool)});
    add("TKhSp", true, {C("KhSpKhId", T::Long), C("KhSpSpId", T::Long), C("KhSpDj", T::Double), C("KhSpDfhh", T::Text),
                        C("KhSpDate", T::DateTime), C("KhSpBz", T::Text)});
    add("TGys", false, {C("GysName", T::Text), C("GysDefUseGysSpDj", T::Bool), C("GysAutoUpdateGysSpDj", T::Bool)});
    add("TGysSp", true, {C("GysSpGysId", T::Long), C("GysSpSpId", T::Long), C("GysSpDj", T::Double), C("GysSpDfhh", T::Text),
                         C("GysSpDate", T::DateTime), C("GysSpBz", T::Text)});
    // Settled documents, with their partner and amounts.
    add("TPfxsd", true, {C("PfxsdNum", T::Text), C("PfxsdDate", T::DateTime), C("PfxsdKhId", T::Long), C("PfxsdYs", T::Double),
                         C("PfxsdQs", T::Double)});
    // Amount columns do not share one naming: TPfxsd and TCgthd end in Ys and Qs, TPfthd and
    // TCgjhd in Yf and Qf. SQL built from a document code must pick the pair by kind.
    add("TPfthd", true, {C("PfthdNum", T::Text), C("PfthdDate", T::DateTime), C("PfthdKhId", T::Long), C("PfthdYf", T::Double),
                         C("PfthdQf", T::Double)});
    add("TCgjhd", true, {C("CgjhdNum", T::Text), C("CgjhdDate", T::DateTime), C("CgjhdGysId", T::Long), C("CgjhdYf", T::Double),
                         C("CgjhdQf", T::Double)});
    add("TCgthd", true, {C("CgthdNum", T::Text), C("CgthdDate", T::DateTime), C("CgthdGysId", T::Long), C("CgthdYs", T::Double),
                         C("CgthdQs", T::Double)});
    add("TLsxsd", true, {C("LsxsdNum", T::Text), C("LsxsdDate", T::DateTime), C("LsxsdKhId", T::Long)});
    // A reference column's type follows the longId flag of the table it points to: TPfxsd is made
    // with true, so PfxsdMxPfxsdId is LongId, while TSp is made with false, so PfxsdMxSpId is
    // Long. Changing a flag means changing the columns that refer to that table.
    add("TPfxsdMx", true, {C("PfxsdMxPfxsdId", T::LongId), C("PfxsdMxSpId", T::Long), C("PfxsdMxSl", T::Double), C("PfxsdMxPfj", T::Double)});
    add("TLsxsdMx", true, {C("LsxsdMxLsxsdId", T::LongId), C("LsxsdMxSpId", T::Long), C("LsxsdMxSl", T::Double), C("LsxsdMxLsj", T::Double)});
    add("TCgjhdMx", true, {C("CgjhdMxCgjhdId", T::LongId), C("CgjhdMxSpId", T::Long), C("CgjhdMxSl", T::Double), C("CgjhdMxJhj", T::Double)});
    // Settlements.
    for (const char* s : {"Cgjhjsd", "Cgthjsd", "Pfxsjsd", "Pfthjsd"}) {
        const QString h = QString::fromLatin1(s);
        v.push_back(StdTable(QStringLiteral("T") + h, true, {{h + QStringLiteral("Num"), T::Text, {}}, {h + QStringLiteral("Date"), T::DateTime, {}}}));
    }
    const std::pair<const char*, const char*> jsdMx[] = {{"Cgjhjsd", "Cgjhd"}, {"Cgthjsd", "Cgthd"}, {"Pfxsjsd", "Pfxsd"}, {"Pfthjsd", "Pfthd"}};
    for (const auto& [jsd, doc] : jsdMx) {
        // The pair Cgjhjsd and Cgjhd gives TCgjhjsdMx with the columns CgjhjsdMxCgjhjsdId,
        // CgjhjsdMxCgjhdId and CgjhjsdMxJsje.
        const QString m = QString::fromLatin1(jsd) + QStringLiteral("Mx");
        v.push_back(StdTable(QStringLiteral("T") + m, true,
                             {{m + QString::fromLatin1(jsd) + QStringLiteral("Id"), T::LongId, {}},
                              {m + QString::fromLatin1(doc) + QStringLiteral("Id"), T::LongId, {}},
                              {m + QStringLiteral("Jsje"), T::Double, {}}}));
    }
    // Orders.
    add("TCgdd", true, {C("CgddNum", T::Text), C("CgddDate", T::DateTime), C("CgddDdztId", T::Long)});
    add("TCgddMx", true, {C("CgddMxCgddId", T::LongId), C("CgddMxSpId", T::Long), C("CgddMxSl", T::Double)});
    add("TXsdd", true, {C("XsddNum", T::Text), C("XsddDate", T::DateTime), C("XsddDdztId", T::Long)});
    add("TXsddMx", true, {C("XsddMxXsddId", T::LongId), C("XsddMxSpId", T::Long), C("XsddMxSl", T::Double)});
    add("TSzqc", false, {C("SzqcDate", T::DateTime), C("SzqcLast", T::Bool)});
    // The other numbered bill kinds, with what the number rule reads.
    for (const char* s : {"Xsbjd", "Lsthd", "Fqpdd", "Pdhzd", "Dkd", "Qtjcd", "Qtccd", "Spzzd", "Spcld", "Tjd", "Qtszd"}) {
        const QString h = QString::fromLatin1(s);
        v.push_back(StdTable(QStringLiteral("T") + h, true, {{h + QStringLiteral("Num"), T::Text, {}}, {h + QStringLiteral("Date"), T::DateTime, {}}}));
    }
    return v;
}

// A fresh main database of the engine with the whole schema, plus the fixture
// tables the schema does not have yet.
inline void UseRulesDatabase(DbEngine e)
{
    // Has to come first: the lookup below and GetMainConn both concern the main database, and the
    // connection is dereferenced without a check.
    testsupport::UseMainDatabase(e, true);
    std::vector<TableDef> missing;
    // Only the name is compared. A table the schema already has keeps its own columns, even where
    // the list here differs.
    for (const auto& t : FixtureTables())
        if (!FindMainTable(t.name)) missing.push_back(t);
    CreateTables(*GetMainConn(), missing);
}

inline void Exec(const QString& sql)
{
    // qFail records the failure with the SQL text, but by itself does not leave the calling test,
    // so the statements after a failed Exec still run.
    if (!ExecSql4MainDB(sql)) QTest::qFail(qPrintable(QStringLiteral("statement failed: ") + sql), __FILE__, __LINE__);
}

// One value of the first row of a query, as a double (null as 0).
inline double Num(const QString& sql)
{
    // No recordset or no row gives -999999, so a query that finds nothing cannot pass for a real
    // 0.
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs || rs->RecordCount() == 0) return -999999;
    rs->MoveFirst();
    return conv::ToDouble(rs->Fields(0).Value());
}

inline QVariant Value(const QString& sql)
{
    // Without a row the result is an invalid QVariant, which converts to 0 or an empty text; Num
    // has a marker number for that case.
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs || rs->RecordCount() == 0) return {};
    rs->MoveFirst();
    return rs->Fields(0).Value();
}

// A goods row with its list prices.
inline void AddSp(long id, double jhj, double pfj, double lsj, double cbj = 0)
{
    // The first arg() fills both places of %1, the id and the name; the call with eight texts then
    // fills %2 to %9 in one pass. The four further list prices are derived from pfj: 10 gives
    // 10.2, 10.3, 10.4 and 10.5. SpKc and SpJe start at 0.
    Exec(QStringLiteral("insert into TSp (SpId, SpName, SpJldw, SpJhj, SpPfj, SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpLsj, SpCbj, SpKc, SpJe) "
                        "values (%1, 'g%1', '个', %2, %3, %4, %5, %6, %7, %8, %9, 0, 0)")
             .arg(id)
             .arg(conv::NumText(jhj), conv::NumText(pfj), conv::NumText(pfj + 0.2), conv::NumText(pfj + 0.3), conv::NumText(pfj + 0.4),
                  conv::NumText(pfj + 0.5), conv::NumText(lsj), conv::NumText(cbj)));
}

} // namespace rulesfixture
