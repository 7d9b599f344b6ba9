#include "summarygroupings.h"
#include "dockinds.h"
#include <QString>

const std::vector<SumGrouping>& SumGroupings()
{
    static const std::vector<SumGrouping> groupings = {
        {"Pfxsd", {{"Pfxsd", "Zje"}}, {"Ck", "Jsfs", "Kh", "Yhfs", "Ywy"}, {"Ck", "Kh", "Ywy", "Jsfs", "Yhfs"}},
        {"Lsxsd", {{"Lsxsd", "Ys"}}, {"Ck", "Kh", "Yhfs", "Ywy", "Zffs"}, {"Ck", "Kh", "Ywy", "Yhfs", "Zffs"}},
        {"PfLs", {{"Pfxsd", "Zje"}, {"Lsxsd", "Ys"}}, {"Ck", "Kh", "Yhfs", "Ywy"}, {"Ck", "Kh", "Ywy", "Yhfs"}},
        {"Cgjhd", {{"Cgjhd", "Zje"}}, {"Ck"}, {}},
        {"Cgthd", {{"Cgthd", "Zje"}}, {"Ck"}, {}},
        {"Cgsj", {{"Cgjhd", "Zje"}, {"Cgthd", "Zje", -1}}, {"Ck"}, {}},
        {"Qtszd", {{"Qtszd", "Je"}}, {"Szxm"}, {}},
    };
    return groupings;
}

std::vector<const char*> SumGroupingAmounts(const SumGroupingSource& source)
{
    const DocKind* k = FindDocKind(QString::fromLatin1(source.kind));
    if (k && k->KeepsCost()) return {source.amount, "Cbhj", "Zlr"};
    return {source.amount};
}
