/*
 * Supports the setup of report rows and of their default print templates. The row helpers look up
 * a bill, builder or document kind and, when there is none, record a fault and return zero or
 * null, which tells the caller to leave the row out. The template helpers append fields to the
 * caller's vector and never clear it, so the order of calls is the order of the fields.
 */
#include "reports/engine/rptforms.h"
#include "platform/vsgrid.h"
#include "platform/registryfaults.h"
#include "printing/statbuild.h"
#include "records/dockinds.h"
#include <algorithm>

void RptRowFault(const QString& form, const QString& place, const QString& fault)
{
    registryfaults::Note(registryfaults::Cause::Reports, QStringLiteral("report row \"") + form + QStringLiteral("\" at ") +
                         (place.isEmpty() ? QStringLiteral("(place not given)") : place) + QStringLiteral(": ") + fault);
}

long RptRowBill(const ReportDef& row, const QString& code)
{
    // Zero means that no bill has this code. The fault is only noted here; dropping the row is up
    // to the caller.
    const long bill = TjBillOfCode(code);
    if (!bill)
        RptRowFault(row.formName, row.place,
                    QStringLiteral("the statistics print has no bill for \"") + code +
                        QStringLiteral("\" (enmTjBill, TjBillPart in src/printing/statbuild.cpp); the row is left out."));
    return bill;
}

const TjBuilder* RptRowBuilder(ReportDef& row, bool chosenGoods)
{
    // tjBill, tjKind and zdxxs must be filled in before this call, as the lookup depends on them.
    // row.builder is written only on success.
    const TjBuilder* b = TjBuilderFor(row.formName, row.tjBill, row.tjKind, row.zdxxs, chosenGoods);
    if (!b) {
        RptRowFault(row.formName, row.place,
                    TjNoBuilderFault(row.tjBill, row.tjKind, row.zdxxs, chosenGoods) + QStringLiteral("; the row is left out."));
        return nullptr;
    }
    row.builder = b->name;
    return b;
}

const DocKind* RptRowKind(const char* code, const QString& form, const QString& place)
{
    const DocKind* k = FindDocKind(QString::fromLatin1(code));
    if (!k)
        RptRowFault(form, place,
                    QStringLiteral("no document kind has the code \"") + QString::fromLatin1(code) +
                        QStringLiteral("\" (DocKinds(), src/records/dockinds.cpp); the row is left out. Give it a kind's code."));
    return k;
}

std::vector<ReportDef::TreePlace> RptTreePlaces(const ReportDef& def, const QString& folder, const std::vector<long>& offered)
{
    std::vector<ReportDef::TreePlace> places;
    // A report without a chosen category has a single place, the folder itself, with category 0.
    if (!def.Chosen()) {
        places.push_back({folder, 0});
        return places;
    }
    for (long z : def.zdxxs) {
        const QString stem = TjZdxxPart(z).stem;
        // own marks the category that the form already summarises: with stem X, a form name ending
        // in "AXHz" in any letter case. An empty offered list means every category except that
        // one. A list that is not empty decides alone, so it can include the own category, but
        // values missing from def.zdxxs have no effect. The result keeps the order of def.zdxxs.
        const bool own = def.formName.endsWith(u'A' + stem + QStringLiteral("Hz"), Qt::CaseInsensitive);
        const bool shown = offered.empty() ? !own : std::find(offered.begin(), offered.end(), z) != offered.end();
        if (shown) places.push_back({folder + QStringLiteral("Zd") + stem.toLower(), z});
    }
    return places;
}

QString RptTplTimeFormat() { return QStringLiteral("yyyy-MM-dd HH:mm:ss"); }

DefTemplateField RptTplField(const QString& caption, const QString& name, int width, Qt::Alignment align, const QString& format)
{
    return {caption, name, width, align, format};
}

void RptTplPeriod(std::vector<DefTemplateField>& header)
{
    header.push_back(RptTplField(QStringLiteral("起始时间:"), QStringLiteral("BeginTime"), 0, Qt::AlignLeft, RptTplTimeFormat()));
    header.push_back(RptTplField(QStringLiteral("终止时间:"), QStringLiteral("EndTime"), 0, Qt::AlignLeft, RptTplTimeFormat()));
}

void RptTplChosen(std::vector<DefTemplateField>& header)
{
    header.push_back(RptTplField(QStringLiteral("指定类别:"), QStringLiteral("CaptionOfZdxx")));
    header.push_back(RptTplField(QStringLiteral("指定名称:"), QStringLiteral("NameOfZdxx")));
}

void RptTplNotes(std::vector<DefTemplateField>& header)
{
    header.push_back(RptTplField(QStringLiteral("显示:"), QStringLiteral("ShowNote")));
    header.push_back(RptTplField(QStringLiteral("排序依据:"), QStringLiteral("SortNote")));
    header.push_back(RptTplField(QStringLiteral("排序方向:"), QStringLiteral("OrderNote")));
}

int RptTplWidth(const RptColumn& column)
{
    // A fitted date is bounded by its form; a fitted text is not.
    const bool unbounded = column.fit && column.dataType == flex::flexDTString;
    // A fitted text column gets three times its width but at least 2880: 500 becomes 2880, and
    // 1200 becomes 3600. Other columns keep their width.
    return unbounded ? std::max(3 * column.width, 2880) : column.width;
}

void RptTplColumns(std::vector<DefTemplateField>& columns, const std::vector<RptColumn>& shown, const QString& dateKey)
{
    for (const RptColumn& c : shown) {
        if (c.hidden || c.indent >= 30 || c.key == QLatin1String("SpPicture")) continue;
        // dateKey gives the time format to one column whose data type is not a date; left empty,
        // it matches nothing. Numeric columns are right-aligned.
        const bool date = c.dataType == flex::flexDTDate || (!dateKey.isEmpty() && c.key == dateKey);
        columns.push_back(RptTplField(c.caption, c.key, RptTplWidth(c), flex::IsNumericDataType(c.dataType) ? Qt::AlignRight : Qt::AlignLeft,
                                      date ? RptTplTimeFormat() : QString()));
    }
}

// Keeps only the part of the caption after the last dot and adds a colon: "a.b" becomes "b:", and
// a caption without a dot is used whole.
DefTemplateField RptTplPara(const RptOwnPara& para) { return RptTplField(para.caption.section(u'.', -1) + u':', para.name); }

void RptTplMoneyTotals(std::vector<DefTemplateField>& totals, bool costProfit)
{
    totals.push_back(RptTplField(QStringLiteral("金额合计:"), QStringLiteral("Jehj")));
    totals.push_back(RptTplField(QStringLiteral("金额合计(大写):"), QStringLiteral("JehjCnMoney")));
    // The amount fields are always added; cost and profit follow them only on request.
    if (!costProfit) return;
    totals.push_back(RptTplField(QStringLiteral("成本合计:"), QStringLiteral("Cbhj")));
    totals.push_back(RptTplField(QStringLiteral("成本合计(大写):"), QStringLiteral("CbhjCnMoney")));
    totals.push_back(RptTplField(QStringLiteral("利润合计:"), QStringLiteral("Lrhj")));
    totals.push_back(RptTplField(QStringLiteral("利润合计(大写):"), QStringLiteral("LrhjCnMoney")));
}
