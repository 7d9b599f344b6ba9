/*
 * Holds the list of document groupings, built once and shared read-only, and works out which
 * amount columns one of their sources contributes.
 */
#include "summarygroupings.h"
#include "dockinds.h"
#include <QString>

SumGrouping SumGroupingRow(const char* stem, std::vector<SumGroupingSource> sources, std::vector<const char*> masters,
                           std::vector<const char*> chosen, registryfaults::Where where)
{
    return {stem, std::move(sources), std::move(masters), std::move(chosen), where};
}

const std::vector<SumGrouping>& SumGroupings()
{
    // PfLs joins two kinds, so it lists just the masters that both have: Jsfs of Pfxsd and Zffs of
    // Lsxsd drop out.
    static const std::vector<SumGrouping> groupings = {
        SumGroupingRow("Pfxsd", {{"Pfxsd", "Zje"}}, {"Ck", "Jsfs", "Kh", "Yhfs", "Ywy"}, {"Ck", "Kh", "Ywy", "Jsfs", "Yhfs"}),
        SumGroupingRow("Lsxsd", {{"Lsxsd", "Ys"}}, {"Ck", "Kh", "Yhfs", "Ywy", "Zffs"}, {"Ck", "Kh", "Ywy", "Yhfs", "Zffs"}),
        SumGroupingRow("PfLs", {{"Pfxsd", "Zje"}, {"Lsxsd", "Ys"}}, {"Ck", "Kh", "Yhfs", "Ywy"}, {"Ck", "Kh", "Ywy", "Yhfs"}),
        SumGroupingRow("Cgjhd", {{"Cgjhd", "Zje"}}, {"Ck"}, {}),
        SumGroupingRow("Cgthd", {{"Cgthd", "Zje"}}, {"Ck"}, {}),
        SumGroupingRow("Cgsj", {{"Cgjhd", "Zje"}, {"Cgthd", "Zje", -1}}, {"Ck"}, {}),
        SumGroupingRow("Qtszd", {{"Qtszd", "Je"}}, {"Szxm"}, {}),
    };
    return groupings;
}

std::vector<const char*> SumGroupingAmounts(const SumGroupingSource& source)
{
    const DocKind* k = FindDocKind(QString::fromLatin1(source.kind));
    // A kind that is not found is treated like one that keeps no cost: {"Pfxsd", "Zje"} then gives
    // Zje alone, otherwise Zje, Cbhj and Zlr.
    if (k && k->KeepsCost()) return {source.amount, "Cbhj", "Zlr"};
    return {source.amount};
}
