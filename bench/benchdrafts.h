// Drafts that more than one benchmark saves, written once so every row measures the
// same document.
#pragma once
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/engine/docsave.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include <QDateTime>
#include <QString>

namespace benchdrafts {

// The masters the benchmarks' drafts name by id 1: the salesman, the shipping, settling
// and paying ways, the reasons of a price change and of an other issue.  A save refuses
// a draft that names one that is not there, and a benchmark whose save is refused
// measures nothing (scripts/bench.sh fails it).
inline void AddDraftMasters(Connection& c)
{
    for (const char* table : {"Ywy", "Yhfs", "Jsfs", "Zffs", "Tjyy", "Qtccyy"})
        c.Execute(QStringLiteral("INSERT INTO T%1 (%1Id, %1Name) VALUES (1, 'M')").arg(QLatin1String(table)));
}

// A retail sale to customer 601 from warehouse 1 of goods 1..lines, two of each at 3.5.
inline DocDraft RetailSale(const QString& num, const QDateTime& day, int lines)
{
    DocDraft d;
    d.header = {{"Num", num},      {"Shdz", ""},    {"KhId", 601},   {"CkId", 1},           {"YhfsId", 1},
                {"ZffsId", 1},     {"Date", day},   {"Zfrq", day},   {"Ywyid", 1},          {"Bz", ""},
                {"Jls", lines},    {"Slh", lines * 2.0}, {"Jeh", lines * 7.0}, {"Qtfy", 0.0}, {"Ys", lines * 7.0},
                {"Sd", lines * 7.0}, {"Zl", 0.0}, {"Cbhj", lines * 5.0}, {"Lrhj", lines * 2.0}, {"Zlr", lines * 2.0}};
    for (int i = 1; i <= lines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"LsxsdMxLsj", "3.5"}, {"LsxsdMxSl", "2"}, {"LsxsdMxJe", "7"},
                   {"LsxsdMxCbj", "2.5"}, {"LsxsdMxCb", "5"}, {"LsxsdMxLr", "2"}, {"LsxsdMxPackage", "0*2"},
                   {"LsxsdMxPackageNote", "2x"}, {"LsxsdMxPackageLeftNote", "2x"}, {"LsxsdMxPackageRightNote", ""},
                   {"SpName", "S"}, {"RowState", "2"}};
        d.lines.push_back(l);
    }
    return d;
}

// A wholesale sale to customer `khId` from warehouse 1 of goods 1..lines, two of each
// at `price`, their cost 2.5.
inline DocDraft WholesaleSale(const QString& num, const QDateTime& day, int lines, double price, int khId = 601)
{
    DocDraft d;
    const double je = lines * 2 * price, lr = lines * (2 * price - 5);
    d.header = {{"Num", num},  {"Shdz", ""},   {"KhId", khId}, {"CkId", 1},  {"YhfsId", 1}, {"JsfsId", 1},
                {"Date", day}, {"Jsqx", day}, {"Ywyid", 1},  {"Bz", ""},   {"Jsbz", ""},        {"Jls", lines},
                {"Slh", lines * 2.0}, {"Jeh", je}, {"Qtfy", 0.0}, {"Zje", je}, {"Cbhj", lines * 5.0}, {"Lrhj", lr}, {"Zlr", lr}};
    const QString p = conv::NumText(price), lineJe = conv::NumText(2 * price), lineLr = conv::NumText(2 * price - 5);
    for (int i = 1; i <= lines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"PfxsdMxPfj", p},  {"PfxsdMxSl", "2"},  {"PfxsdMxJe", lineJe},
                   {"PfxsdMxCbj", "2.5"},          {"PfxsdMxCb", "5"}, {"PfxsdMxLr", lineLr}, {"PfxsdMxPackage", "0*2"},
                   {"PfxsdMxPackageNote", "2x"},   {"PfxsdMxPackageLeftNote", "2x"}, {"PfxsdMxPackageRightNote", ""},
                   {"SpName", "S"},                {"RowState", "2"}};
        d.lines.push_back(l);
    }
    return d;
}

// The draft and basis of an edit of stored receipt `id` (of `lines` lines at 2.5) that
// sets every line's quantity to `sl`.
inline std::pair<DocDraft, DocEditBasis> ReceiptEdit(double id, double sl, int lines)
{
    RecordsetPtr h = ReadDocHeader(CgjhdFormRow(), id), l = ReadDocLines(CgjhdFormRow(), id);
    DocEditBasis b = DocEditBasisOf(CgjhdFormRow(), *h, *l);
    DocDraft d;
    h->MoveFirst();
    for (const char* k : {"Num", "Lhdh", "GysId", "CkId", "YhfsId", "JsfsId", "Date", "Jsqx", "Ywyid", "Bz", "Jsbz", "Qtfy"})
        d.header.insert(QString::fromLatin1(k), h->Value(QStringLiteral("Cgjhd") + QString::fromLatin1(k)));
    d.header.insert("Jls", lines);
    d.header.insert("Slh", lines * sl);
    d.header.insert("Jeh", lines * sl * 2.5);
    d.header.insert("Zje", lines * sl * 2.5);
    for (l->MoveFirst(); !l->IsEOF(); l->MoveNext()) {
        DocDraftLine x;
        for (const char* k : {"SpId", "CgjhdMxId", "CgjhdMxJhj", "CgjhdMxSlOld", "CgjhdMxPackage", "CgjhdMxPackageNote",
                              "CgjhdMxPackageLeftNote", "CgjhdMxPackageRightNote"})
            x.cells.insert(QString::fromLatin1(k), conv::ToText(l->Value(QString::fromLatin1(k))));
        x.cells.insert("CgjhdMxSl", conv::NumText(sl));
        x.cells.insert("CgjhdMxJe", conv::NumText(sl * 2.5));
        x.rowState = 1;
        d.lines.push_back(x);
    }
    return {d, b};
}

} // namespace benchdrafts
