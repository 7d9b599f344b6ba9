/*
 * Turns a short list of goods lines into a complete sale draft and stores it through the document
 * engine, with no window involved. Line amounts are worked out first, the header totals are built
 * from them, and the save comes last. The customer, warehouse and goods rows must already be in
 * the main database.
 */
#pragma once
// Wholesale sales saved as the New form saves them, on top of the sales rows of the
// document fixture (cgjhdfixture.h).
#include "cgjhdfixture.h"
#include "data/roundnum.h"
#include "documents/engine/docsave.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "platform/conv.h"
#include <vector>

namespace cgjhdfx {

struct SaleLine {
    long sp;
    double sl;
    double pfj;
    double cbj;
};

// Saves a sale as the New form does; its id.
inline double SaveSale(const QString& num, long kh, long ck, const QDateTime& date, const std::vector<SaleLine>& lines)
{
    DocDraft d;
    d.header = {{"Num", num}, {"Shdz", QString()}, {"KhId", qlonglong(kh)}, {"CkId", qlonglong(ck)}, {"YhfsId", qlonglong(1)},
                {"JsfsId", qlonglong(1)}, {"Date", date}, {"Jsqx", date.addDays(30)}, {"Ywyid", qlonglong(1)}, {"Bz", QString()},
                {"Jsbz", QString()}};
    double slh = 0, jeh = 0, cbh = 0;
    for (const SaleLine& l : lines) {
        DocDraftLine dl;
        // For 3 pieces at price 2.2 and cost 1.5 this gives 6.6 and 4.5, so the line's profit cell
        // is 2.1.
        const double je = RoundNum(l.sl * l.pfj), cb = RoundNum(l.sl * l.cbj);
        dl.cells = {{"SpId", conv::NumText(double(l.sp))}, {"PfxsdMxPfj", conv::NumText(l.pfj)}, {"PfxsdMxSl", conv::NumText(l.sl)},
                    {"PfxsdMxJe", conv::NumText(je)}, {"PfxsdMxCbj", conv::NumText(l.cbj)}, {"PfxsdMxCb", conv::NumText(cb)},
                    {"PfxsdMxLr", conv::NumText(RoundNum(je - cb))}};
        slh += l.sl;
        // Adds the rounded line amounts, not the raw products, so the header agrees with its
        // lines.
        jeh = RoundNum(jeh + je);
        cbh = RoundNum(cbh + cb);
        d.lines.push_back(dl);
    }
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    d.header.insert("Jeh", jeh);
    d.header.insert("Qtfy", 0.0);
    // Equals Jeh because Qtfy is zero; Zlr equals Lrhj likewise.
    d.header.insert("Zje", jeh);
    d.header.insert("Cbhj", cbh);
    d.header.insert("Lrhj", RoundNum(jeh - cbh));
    d.header.insert("Zlr", RoundNum(jeh - cbh));
    // The flag is true from pdatSzqcDate onwards, that moment included.
    const DocSaveOutcome out = SaveNewDocument(PfxsdFormRow(), d, !(date < pdatSzqcDate));
    // qFail records the failure but does not leave the function, so the caller still receives an
    // id.
    if (!out.saved) QTest::qFail("sale not saved", __FILE__, __LINE__);
    return out.id;
}

} // namespace cgjhdfx
