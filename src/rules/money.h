#pragma once
// Settled and open amounts of the four documents settled later (purchase receipts,
// purchase returns, wholesale sales, wholesale returns) and their settlement history
// texts for the financial reports.
#include "platform/recordset.h"
#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>
#include <vector>

// Moves an amount from open to settled on one document (negative: takes a settlement
// back): settled = RoundNum(settled + amount), open = RoundNum(open - amount).  No
// bound is applied here (the settlement saves check the open amount themselves).
// Raises VbError when the row is missing or an amount is null, and
// VbError(errnum::kOverflow) when the amount or a result is no finite number
// (NaN, an infinity, an overflow), before the amounts are written; runs in the caller's
// transaction and raises when none is open (data/dal.h).
void AddCgjhdYf(double dblCgjhdId, double dblAmount);
void AddCgthdYs(double dblCgthdId, double dblAmount);
void AddPfxsdYs(double dblPfxsdId, double dblAmount);
void AddPfthdYf(double dblPfthdId, double dblAmount);

// One blank, then per settlement line "<date>付款 <amount>元；" (or "收款 "), ordered
// by settlement date; the time of day is added when it is not midnight.
QString GetCgjhdJsHistory(double dblCgjhdId);
QString GetCgthdJsHistory(double dblCgthdId);
QString GetPfxsdJsHistory(double dblPfxsdId);
QString GetPfthdJsHistory(double dblPfthdId);
// The same texts for many documents of the kind `stem` ("Pfxsd" ...) with one query:
// the documents whose id is among those strIdSql lists ("select PfxsdId from TPfxsd
// where ...", or "?,?,?"), with its values bound.  A document without settlement
// lines has no entry (its history is the blank alone).  None after a failed query,
// which the data layer has reported.
std::optional<QHash<qint64, QString>> GetJsHistories(const QString& stem, const QString& strIdSql, const QVariantList& params);

// The mover on any connection (the four routines above use the main connection).
// `stem` is one of "Cgjhd", "Cgthd", "Pfxsd", "Pfthd".
void MoveSettledAmount(Connection& c, const QString& stem, double dblId, double dblAmount);
// The same for many (document id, amount) moves at once, in their order (a document
// named twice takes both): the documents are read in one statement per 400 and each
// is written once.  The caller holds the documents' locks (rules/doclock.h), so that
// nothing else moves their amounts between the read and the write.  Raises as
// MoveSettledAmount does, before anything is written.  `stored`: the documents'
// (settled, open) amounts as the caller read them under those locks in this
// transaction, nothing moved since; when it holds every document they are not read
// again.
using SettledAmounts = QHash<qint64, std::pair<QVariant, QVariant>>;
void MoveSettledAmounts(Connection& c, const QString& stem, const std::vector<std::pair<double, double>>& moves,
                        const SettledAmounts* stored = nullptr);
