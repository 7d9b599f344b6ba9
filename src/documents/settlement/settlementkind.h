#pragma once
// The row of a settlement kind, as data, so that a kind is one row and its forms are
// thin classes: its New and Edit forms (settlementform.h) read it, and its list and
// Read windows are the document engine's on the form row derived from it (FormRow).
// The tables, stems, partner, rights, print report and the bill name the captions and
// questions are made of come from the kind's DocKind row (records/dockinds.h) and the
// one of the kind it settles; the row names what its forms add: the wording of the
// settled documents' amounts, the texts that differ between kinds, the eight totals,
// the candidate and line columns (from the builders of settlementblocks.h), the
// remembered choices, the list's own figures and its quirks.  Rights are
// "<code>_New" … "_Preview", the print is PrintBill(reportName, …).
#include "documents/engine/docrow.h"
#include "platform/registryfaults.h"
#include <QStringList>
#include <vector>

struct DocKind;

// How a kind speaks of its settled documents' amounts: paying (付: 应付, 已付, 欠付) or
// receiving (收: 应收, 已收, 欠收).  It follows from the settled kind's money pair
// (SettlementPaysOf).
enum class SettlementPays { Pay, Receive };
// The side of settlement kind `settlement`: the settled kind's (DocKind::Receives).
SettlementPays SettlementPaysOf(const DocKind& settlement);

// One totals box and its label.
struct SettlementTotal {
    const char* box;    // "txtYfhj"
    const char* label;  // "应付合计"
};

// The eight totals: five under the candidate grid, three under the line grid.
struct SettlementTotals {
    SettlementTotal candCount;  // txt<D>Jls 记录数: the candidate rows
    SettlementTotal whole;      // the sum of the documents' whole amounts
    SettlementTotal paid;       // the sum of what was paid on them
    SettlementTotal owed;       // the sum of what they still owe
    SettlementTotal after;      // txtJshsq: owed less this settlement
    SettlementTotal lineCount = {"txtJls", "记录数"};
    SettlementTotal settled = {"txtBcjshj", "本次结算合计"};
    SettlementTotal left = {"txtSqhj", "尚欠付合计"};
};

// The texts of a kind's forms that are not the same for every kind (the captions are
// made of the bill names: SettlementKind::Caption).
struct SettlementTexts {
    // The save's faults that differ between kinds and between the New and Edit forms.
    const char* newNoWay = "请选择“支付方式”；";
    const char* editNoWay = "请选择“支付方式”；";
    const char* newNoLines = "“结算明细列表”中至少要包含一张要结算的单据；";
    const char* editNoLines = "“结算明细列表”中至少要包含一张要结算的单据；";
    // The caption of the settings tool tolSettingOpAuto on each form.
    const char* newOpAuto = "操作自动化";
    const char* editOpAuto = "操作自动化";
};

// A kind's own ways, each read in one place of the forms.
struct SettlementQuirks {
    // The Edit form's other candidates test the whole amount less the paid part
    // unrounded, so a remainder too small to survive rounding is listed.
    bool editCandidatesUnrounded = false;
};

// What the list and Read windows show that is the kind's own.
struct SettlementListFacts {
    // The Read grid's column of each settled document's whole amount; "" for "单据总"
    // and the whole amount's word ("单据总应收").
    const char* docTotalHeader = "";
    // The list's criterion of the settled total.
    const char* totalCriterion = "本次结算合计(&5)";
    // The Read grid's default widths of the document's amount and of the amount settled.
    int docTotalWidth = 1575;
    int amountWidth = 1380;
};

struct SettlementKind {
    const char* code;  // the DocKind code ("Cgjhjsd")
    SettlementTexts texts;
    SettlementTotals totals;
    // The grids in design order (DocLineColumn: key, caption, width, class, hidden).
    std::vector<DocLineColumn> newCandidates;
    std::vector<DocLineColumn> newLines;
    std::vector<DocLineColumn> editCandidates;
    std::vector<DocLineColumn> editLines;
    SettlementQuirks quirks = {};
    SettlementListFacts list = {};
    // The line the row is written on (the end of its initialiser), which the build's
    // checks of the row and of its list row name.
    registryfaults::Where where = registryfaults::Where::Here();

    const DocKind& Kind() const;     // the settlement kind's DocKind row
    const DocKind& Settled() const;  // the kind it settles (SettledKindOf)
    QString Code() const { return QString::fromLatin1(code); }
    bool Customer() const;           // the partner is a customer (TKh), else a supplier
    QString PartnerStem() const;     // "Gys" / "Kh": cbo<stem>, btnFind<stem>, btn<stem>Ok …, T<stem>
    QString PartnerLabel() const;    // "供应商" / "客户"
    // A window's caption: `verb` and the bill name, "新增《采购进货结算单》"; the verbs
    // are 新增 (New), 修改 (Edit), 浏览 (list) and 回顾 (Read).
    QString Caption(const char* verb) const;
    // A settled document chosen twice: "该采购进货单已经在结算明细列表中了。"
    QString AlreadyLine() const;
    // The list and Read windows' row of the document engine, derived from this row
    // (settlementlistrow.h) and registered with the engine when the row is declared.
    const DocFormRow& FormRow() const;
    // "未找到该供应商，请在下拉列表中选择一个供应商。"
    QString PartnerNotFound() const;
    // The remembered choices of the New form and the pay-now dialog: "cbo<code>Gys",
    // "cbo<code>Zffs", "cbo<code>Ywy".
    QString Remembered(const char* master) const;
    QString Right(const char* what) const { return Code() + QLatin1Char('_') + QString::fromLatin1(what); }
    // The settled document's columns: <D><suffix> ("CgjhdQf").
    QString Doc(const char* suffix) const;
    // The line columns: <lineStem><suffix> ("CgjhjsdMxJsje").
    QString Line(const char* suffix) const;
    QString LineDocId() const;       // "CgjhjsdMxCgjhdId"
    QString CandidateGrid() const;   // "grdCgjhd"
    QString CandidatePanel() const;  // "picCgjhd"
};

// The settlement rows, by the code of their DocKind row (without regard to case);
// nullptr when none is declared.
const SettlementKind* FindSettlementKind(const QString& code);

// What of a row disagrees with the tables: a grid column neither of the settled kind's
// header nor of the row's lines (a grid built of another kind), told with the row's
// line; the build, the start and every test program run it over the declared rows.
QStringList SettlementKindFaults(const SettlementKind& row);

// Declares a row at start-up, and its FormRow with the document engine: a kind's file
// keeps a function-local static row and declares it once, e.g.
//   [[maybe_unused]] const bool kCgjhjsdDeclared = DeclareSettlementKind(CgjhjsdSettlementRow(), TVRN_HERE);
bool DeclareSettlementKind(const SettlementKind& row, const QString& place = QString());
