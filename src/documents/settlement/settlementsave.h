#pragma once
// The saves of a settlement, callable without a window: a settlement pays down (or
// collects) the open amounts of several documents of one partner, each line moving
// its amount from owed to paid on one document (rules/money.h, MoveSettledAmount).
// The settlement forms, the pay-now dialogs, the tests and the benchmark all go
// through these three.  Each runs in one main-database transaction and takes the lock
// of every settled document (rules/doclock.h) in ascending id order before it reads
// any open amount, so two workstations settling one document run one after the other
// and the second sees what the first left.  Refused, nothing is written; the outcome
// says why (documents/engine/docsave.h) and only a form shows it.
#include "documents/engine/docsave.h"
#include <QDateTime>
#include <QString>
#include <vector>

struct DocKind;
struct DocPayNowDraft;
struct DocPayNowRow;

struct SettlementLine {
    double docId = 0;   // the settled document
    double amount = 0;  // what this line settles on it
    int rowState = 2;   // 0 stored, 1 changed, 2 new
    double lineId = 0;  // the stored line's id; 0 for a new line
    QString docNum;     // the document's number as shown: the refusals name a gone document by it
};

struct SettlementHeader {
    QString num;          // stored as typed; its checks trim it
    long partnerId = -1;  // the supplier or customer (DocKind::partner)
    long wayId = -1;      // the payment way (TZffs)
    long ywyId = -1;      // the salesman
    QDateTime date;
    QString bz;
};

struct SettlementDraft {
    SettlementHeader header;
    std::vector<SettlementLine> lines;  // in the order shown; numbered 1, 2 ... when written
    // The one-line settlement of a pay-now, collect-now or refund dialog: its amount
    // fault is kPayNowAmountFault, a document given another partner meanwhile is
    // kDocChangedElsewhere and a gone one kDocGone.
    bool oneLine = false;
};

// A settlement draft as one text: two drafts with the same text hold the same values.
QString SettlementDraftFingerprint(const SettlementDraft& d);

// What an Edit form loaded: the settlement, its change counter and its lines.
struct SettlementBasis {
    double id = 0;
    qint64 version = -1;
    QDateTime date;  // the stored date
    std::vector<SettlementLine> loaded;  // each with its lineId, docId and stored amount
};

// A date on or before the opening: %1 the date, %2 the opening's moment
// (DocNotAfterOpeningFault).
inline constexpr const char* kSettleNotAfterOpening =
    "“日期”（%1）要求大于期初日期（%2）；期初日期以前的单据，可以用期初日期以后的日期结算；";
// The texts of the refusals, %1 the line (from 1), %2 the document's number, %3 the
// open amount or the earlier line.
inline const QString kSettleAboveZeroFault = QStringLiteral("第%1行“%2”的“本次结算”必须大于0，并且不能大于该单尚欠的%3；");
inline const QString kSettleBelowZeroFault = QStringLiteral("第%1行“%2”的“本次结算”必须小于0，并且不能小于该单尚欠的%3；");
inline const QString kSettleClearedFault = QStringLiteral("第%1行“%2”已经结清，请删除这一行；");
inline const QString kSettleStaleFault = QStringLiteral("第%1行“%2”已经被删除，或者已经不是本单“%3”的单据；");  // %3 the partner label
inline const QString kSettleDuplicateFault = QStringLiteral("第%1行“%2”与第%3行重复；");
// A master record the header names, deleted meanwhile: "“支付方式”已经被删除，请重新选择；".
QString SettlementMasterGoneFault(const QString& label);
// The partner's label of a settlement kind: "供应商" or "客户".
QString SettlementPartnerLabel(const DocKind& settlement);

// The faults of one line's amount against the open amount of its document: none when
// the amount moves the open amount toward 0 and not past it (open above 0:
// 0 < amount <= open; below 0: open <= amount < 0); `line` counts from 1.
QString SettlementAmountFault(int line, const QString& docNum, double open, double amount);

// Saves a new settlement of kind `settlement` ("Cgjhjsd"): the input faults (number,
// partner, way, salesman, no lines), then inside the transaction the number still free
// (NumberTaken), the header's masters still there, each line's document still there
// and the partner's, named once, its amount against the stored open amount (Faults,
// all gathered); then the header (Jls the lines, Bcjshj their sum), the lines and the
// moves.  Saved, the outcome's id is the settlement's.
DocSaveOutcome SaveSettlement(const DocKind& settlement, const SettlementDraft& draft);

// Saves an edited settlement: its change counter still the one loaded (else
// ChangedElsewhere), the number free; every stored line the draft removes or whose
// document or amount it changes gives its stored amount back, and the checks of a new
// settlement run against the open amounts as that leaves them; then the header
// rewritten (with the stored partner), the removed lines deleted, the others written
// by state (0 renumbered, 1 rewritten, 2 inserted), and each document moved once by
// the net of what it was given back and what it takes now (not at all when that is 0).
DocSaveOutcome SaveEditedSettlement(const DocKind& settlement, const SettlementDraft& draft, const SettlementBasis& basis);

// Deletes a settlement: every line's amount goes back to its document, then the lines
// and the header.  `seenVersion` (-1: none seen) must still be the stored counter.
DocSaveOutcome DeleteSettlement(const DocKind& settlement, double id, qint64 seenVersion = -1);

// The basis of stored settlement `id` (its counter and lines); id 0 when it is gone.
SettlementBasis ReadSettlementBasis(const DocKind& settlement, double id);

// The one-line draft of a pay-now dialog.
SettlementDraft OneLineSettlement(const DocPayNowDraft& pay);
// The number a pay-now proposes: <prefix><workstation>-<next sequence>.
QString ProposedPayNowNum(const DocPayNowRow& pay, long lngPcNum);
