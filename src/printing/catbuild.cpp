/*
 * Prints the customer and supplier goods catalogues and the supplier's purchase history. A small
 * table describes each print, and the public functions at the end look up their entry by name.
 * From it come two queries, one for the customer or supplier and one for the goods rows; the first
 * becomes report parameters, the second the detail rows. Both are then handed to the print form.
 */
#include "printing/catbuild.h"
#include "data/dal.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/paramset.h"
#include "platform/shopclock.h"
#include <QDateTime>

// Built once, on the first call, and never changed, so pointers into it stay valid.
const std::vector<CatPrintKind>& CatPrintKinds()
{
    static const std::vector<CatPrintKind> kinds = {
        {QStringLiteral("PrintKhSpList"), QStringLiteral("KhSpList"), QStringLiteral("客户商品目录"), QStringLiteral("Kh")},
        {QStringLiteral("PrintGysSpList"), QStringLiteral("GysSpList"), QStringLiteral("供应商供货目录"), QStringLiteral("Gys")},
        {QStringLiteral("PrintGysBuyHistory"), QStringLiteral("GysBuyHistory"), QStringLiteral("供应商供货历史"),
         QStringLiteral("Gys")}};
    return kinds;
}

// Ignores case and returns null for an unknown name, so callers must test the result.
const CatPrintKind* FindCatPrintKind(const QString& strName)
{
    for (const CatPrintKind& k : CatPrintKinds())
        if (k.name.compare(strName, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// Kh with id 7 gives "select * from TKh where KhId=7".
QString CatMasterSql(const CatPrintKind& kind, long id)
{
    return QStringLiteral("select * from T") + kind.linkList + QStringLiteral(" where ") + kind.linkList +
           QStringLiteral("Id=") + QString::number(id);
}

QString CatDetailSql(const CatPrintKind& kind, long id)
{
    const QString idText = QString::number(id);
    // The history shares the link Gys with the supplier catalogue, so only the report name tells
    // them apart.
    if (kind.reportName == QLatin1String("GysBuyHistory"))
        return QStringLiteral("select * from (TCgjhdMx inner join TSp on TCgjhdMx.CgjhdMxSpId=TSp.SpId) inner join TCgjhd on "
                              "TCgjhdMx.CgjhdMxCgjhdId=TCgjhd.CgjhdId where TCgjhd.CgjhdGysId=") +
               idText + QStringLiteral(" order by TCgjhd.CgjhdDate desc");
    const QString p = kind.linkList;  // TKhSp / TGysSp
    // For Kh and 7 this joins TKhSp to TSp on KhSpSpId and filters on TKhSp.KhSpKhId=7.
    return QStringLiteral("select * from T") + p + QStringLiteral("Sp inner join TSp on T") + p + QStringLiteral("Sp.") + p +
           QStringLiteral("SpSpId=TSp.SpId where T") + p + QStringLiteral("Sp.") + p + QStringLiteral("Sp") + p +
           QStringLiteral("Id=") + idText + QStringLiteral(" order by TSp.SpCode");
}

std::optional<CatPrintData> BuildCatPrintData(const CatPrintKind& kind, long id)
{
    CatPrintData d;
    d.para = NewRptParaRs();
    RecordsetPtr master = GetRecordSetFromMainDB(CatMasterSql(kind, id));
    // A missing master record ends the print, whereas a detail query without rows still goes
    // through.
    if (!master || master->RecordCount() == 0) return std::nullopt;
    master->MoveFirst();
    RecordsetPtr rows = GetRecordSetFromMainDB(CatDetailSql(kind, id));
    if (!rows) return std::nullopt;
    AddLinkedRecordParas(*d.para, *master, QStringLiteral("报表"), kind.linkList);
    AddRptPara(*d.para, QStringLiteral("PrintTime"), QStringLiteral("报表.打印时间"), paratype::DateTime,
               ShopNow());
    d.para->MoveFirst();
    d.mx = PrintRowsWithRights(*rows);
    return d;
}

void PrintCatOfKind(const CatPrintKind& kind, bool blnPreview, long id)
{
    // Declared outside the try block so that the result outlives it.
    std::optional<CatPrintData> d;
    try {
        d = BuildCatPrintData(kind, id);
    } catch (const VbError& e) {
        MsgBox(e.Description(), vb::vbExclamation, QStringLiteral("提示信息"));
        return;
    }
    if (!d) return;  // deleted from another workstation, or a failed query that has been reported
    HandToPrintForm(kind.caption, kind.reportName, std::move(d->para), std::move(d->mx), RecordsetPtr(), blnPreview);
}

namespace {
void catPrint(const char* name, bool blnPreview, long id)
{
    // A name not in the table prints nothing.
    if (const CatPrintKind* k = FindCatPrintKind(QString::fromLatin1(name))) PrintCatOfKind(*k, blnPreview, id);
}
} // namespace

void PrintKhSpList(bool blnPreview, long lngKhId) { catPrint("PrintKhSpList", blnPreview, lngKhId); }
void PrintGysSpList(bool blnPreview, long lngGysId) { catPrint("PrintGysSpList", blnPreview, lngGysId); }
void PrintGysBuyHistory(bool blnPreview, long lngGysId) { catPrint("PrintGysBuyHistory", blnPreview, lngGysId); }
