#include "schema_common.h"

// Goods, customers, suppliers, their categories and sub-tables, the agreed prices and
// commission rates, the small dictionaries and the staff tables.  Each table's columns
// stand in the order its insert routine sets them; columns that no writer sets follow.
namespace {
using namespace schema;

// A category tree table: parent, path code, name.
TableDef categoryTable(const QString& name, std::vector<ColumnDef> extra = {})
{
    const QString s = name.mid(1);
    std::vector<ColumnDef> cols{Lng(s + "ParentId"), Txt(s + "Code"), Txt(s + "Name")};
    for (auto& c : extra) cols.push_back(std::move(c));
    TableDef t = StdTable(name, false, std::move(cols));
    AddIndex(t, {s + "ParentId"});
    AddIndex(t, {s + "Code"});
    return t;
}

// Customer or supplier ("Kh" / "Gys") with its category column first.
TableDef partnerTable(const QString& stem, const QString& lbStem, bool withXyd)
{
    const QString& s = stem;
    std::vector<ColumnDef> cols{Lng(s + lbStem + "Id"), Txt(s + "Code"), Txt(s + "Num"), Txt(s + "Name")};
    if (withXyd) cols.push_back(Dbl(s + "Xyd"));
    for (const char* c : {"Qc", "Tel", "Fax", "Mobile", "Adr", "Yb", "Lxr", "Email", "Web", "QQ", "Msn", "Alibaba",
                          "Bank", "BankNum", "Sh", "Bz"})
        cols.push_back(Txt(s + QLatin1String(c)));
    cols.push_back(Bln(s + "DefUse" + s + "SpDj"));
    cols.push_back(Bln(s + "AutoUpdate" + s + "SpDj"));
    TableDef t = StdTable("T" + s, false, std::move(cols));
    AddIndex(t, {s + lbStem + "Id"});
    AddIndex(t, {s + "Code"});
    return t;
}

// A further contact person of a customer or supplier.
TableDef contactTable(const QString& partnerStem)
{
    const QString s = partnerStem + "lxr";
    std::vector<ColumnDef> cols{Lng(s + partnerStem + "Id")};
    for (const char* c : {"Name", "Zw", "Tel", "Fax", "Mobile", "Email", "QQ", "Msn", "Alibaba", "Bz"})
        cols.push_back(Txt(s + QLatin1String(c)));
    TableDef t = StdTable("T" + s, true, std::move(cols));
    AddIndex(t, {s + partnerStem + "Id"});
    return t;
}

// An agreed price list of a customer or supplier for goods items.
TableDef priceListTable(const QString& partnerStem)
{
    const QString s = partnerStem + "Sp";
    TableDef t = StdTable("T" + s, true,
                          {Lng(s + partnerStem + "Id"), Lng(s + "SpId"), Txt(s + "Dfhh"), Dbl(s + "Dj"), Dat(s + "Date"),
                           Txt(s + "Bz")});
    AddIndex(t, {s + partnerStem + "Id", s + "SpId"});
    AddIndex(t, {s + "SpId"});
    // A category that shares its prices rewrites the price of every customer's row of the
    // goods at each save: room on the page keeps those updates off the four indexes.
    t.fillfactor = 70;
    return t;
}

// Code, name, remark: the warehouses and the small dictionaries.
TableDef dictionaryTable(const QString& name)
{
    const QString s = name.mid(1);
    TableDef t = StdTable(name, false, {Txt(s + "Num"), Txt(s + "Name"), Txt(s + "Bz")});
    AddIndex(t, {s + "Num"});
    return t;
}

std::vector<TableDef> build()
{
    std::vector<TableDef> v;

    // ---- goods ----
    v.push_back(categoryTable("TSplb"));
    {
        TableDef t = StdTable(
            "TSp", false,
            {Txt("SpCode"), Txt("SpTm"), Txt("SpNum"), Txt("SpName"), Txt("SpGgxh"), Txt("SpCd"), Txt("SpJldw"),
             Lng("SpSplbId"),
             // The upgrade adds the main supplier as a double with default 0.
             WithDefault(Dbl("SpMainGysId"), "0"), Dbl("SpPfj"), Dbl("SpPfj2"), Dbl("SpPfj3"), Dbl("SpPfj4"),
             Dbl("SpPfj5"), Dbl("SpJhj"), Dbl("SpLsj"), Dbl("SpCbj"), WithDefault(Dbl("SpKcMax"), "0"),
             WithDefault(Dbl("SpKcMin"), "0"), Txt("SpBz"), Dat("SpTjDate"),
             // On sale unless told otherwise: the stored form of true is 1 on both engines.
             WithDefault(Bln("SpVisible"), "1")});
        // Kept by the stock posting and the goods list, never by the writers.
        t.columns.push_back(WithDefault(Dbl("SpKc"), "0"));
        t.columns.push_back(WithDefault(Dbl("SpJe"), "0"));
        t.columns.push_back(WithDefault(Dbl("SpZjsl"), "0"));
        AddIndex(t, {"SpSplbId"});
        AddIndex(t, {"SpMainGysId"});
        AddIndex(t, {"SpCode"});
        AddIndex(t, {"SpTm"});
        v.push_back(std::move(t));
    }
    {
        TableDef t = StdTable("TSpKcLimit", true,
                              {Lng("SpKcLimitSpId"), Lng("SpKcLimitCkId"), Dbl("SpKcLimitKcMax"), Dbl("SpKcLimitKcMin")});
        AddIndex(t, {"SpKcLimitSpId", "SpKcLimitCkId"});
        AddIndex(t, {"SpKcLimitCkId"});
        v.push_back(std::move(t));
    }
    {
        TableDef t = StdTable("TSpPackage", true,
                              {Lng("SpPackageSpId"), Txt("SpPackageName"), Dbl("SpPackageRate"), Bln("SpPackageVisible"),
                               Txt("SpPackageNote")});
        AddIndex(t, {"SpPackageSpId"});
        v.push_back(std::move(t));
    }
    {
        TableDef t = StdTable("TSpComponent", true,
                              {Lng("SpComponentZjspId"), Lng("SpComponentLjspId"), Dbl("SpComponentSl")});
        AddIndex(t, {"SpComponentZjspId"});
        AddIndex(t, {"SpComponentLjspId"});
        v.push_back(std::move(t));
    }
    {
        TableDef t = StdTable("TSplbKey", false, {Lng("SplbKeySplbId"), Txt("SplbKeyName")});
        AddIndex(t, {"SplbKeySplbId"});
        v.push_back(std::move(t));
    }
    {
        TableDef t = StdTable("TSpPic", true,
                              {Lng("SpPicSpId"), Txt("SpPicNum"), Txt("SpPicName"), BlobCol("SpPicImage"),
                               Lng("SpPicIndex"), Txt("SpPicBz")},
                              true);
        UpgradeDefaults(t);
        AddIndex(t, {"SpPicSpId", "SpPicIndex"});
        v.push_back(std::move(t));
    }

    // ---- customers and suppliers ----
    // The upgrade adds the pricing rule as a double with default 0.
    v.push_back(categoryTable("TKhlb", {WithDefault(Dbl("KhlbDefPrice"), "0"), Bln("KhlbKhPriceSameStep")}));
    v.push_back(partnerTable("Kh", "Khlb", true));
    v.push_back(contactTable("Kh"));
    v.push_back(categoryTable("TGyslb"));
    v.push_back(partnerTable("Gys", "Gyslb", false));
    v.push_back(contactTable("Gys"));

    // ---- agreed prices and commission rates ----
    v.push_back(priceListTable("Kh"));
    v.push_back(priceListTable("Gys"));
    {
        TableDef t = StdTable("TYwySpBonusRate", true,
                              {Lng("YwySpBonusRateYwyId"), Lng("YwySpBonusRateSpId"), Dbl("YwySpBonusRateBonusRate")},
                              true);
        UpgradeDefaults(t);
        // At most one rate per salesman and goods item.
        t.indexes.push_back({{"YwySpBonusRateYwyId", "YwySpBonusRateSpId"}, true, {}});
        AddIndex(t, {"YwySpBonusRateSpId"});
        v.push_back(std::move(t));
    }

    // ---- warehouses and small dictionaries ----
    for (const char* n : {"TCk", "TJsfs", "TYhfs", "TZffs", "TSzxm", "TTjyy", "TQtccyy", "TQtjcyy"})
        v.push_back(dictionaryTable(QLatin1String(n)));

    // ---- salesmen, operators, roles ----
    {
        TableDef t = StdTable("TYwy", false,
                              {Txt("YwyNum"), Txt("YwyName"), Txt("YwyTel"), Txt("YwyAdr"), Txt("YwyBz"),
                               WithDefault(Dbl("YwyBonusRate"), "0")});
        // The bulk SMS sender lists salesmen with their mobile number; no writer sets it.
        t.columns.push_back(WithDefault(Txt("YwyMobile"), "''"));
        AddIndex(t, {"YwyNum"});
        v.push_back(std::move(t));
    }
    {
        TableDef t = StdTable("TCzy", false, {Txt("CzyNum"), Txt("CzyName"), Txt("CzyYhm"), Txt("CzyMm"), Txt("CzyBz")});
        AddIndex(t, {"CzyYhm"});
        v.push_back(std::move(t));
    }
    v.push_back(dictionaryTable("TJs"));
    return v;
}

} // namespace

const std::vector<TableDef>& MasterTableDefs()
{
    static const std::vector<TableDef> tables = build();
    return tables;
}
