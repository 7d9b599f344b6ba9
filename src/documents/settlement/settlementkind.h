#pragma once
// The row of a settlement kind: what its New and Edit forms (settlementform.h) show
// and say, as data, so that a kind is one row and its forms are thin classes.  The
// tables, stems, partner and settled kind come from the kind's DocKind row
// (records/dockinds.h); the row names what its forms add: the wording of the settled
// documents' amounts, the captions and texts, the eight totals, the candidate and line
// columns (from the builders of settlementblocks.h), the remembered choices and its
// quirks.  Rights are "<code>_New" … "_Preview", the print is PrintBill(reportName, …).
#include "documents/engine/docrow.h"
#include <vector>

struct DocKind;

// How a kind speaks of its settled documents' amounts: paying (付: 应付, 已付, 欠付) or
// receiving (收: 应收, 已收, 欠收).
enum class SettlementPays { Pay, Receive };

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

// The texts of a kind's forms that are not the same for every kind.
struct SettlementTexts {
    const char* newCaption;    // "新增《采购进货结算单》"
    const char* editCaption;   // "修改《采购进货结算单》"
    const char* alreadyLine;   // "该采购进货单已经在结算明细列表中了。"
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

struct SettlementKind {
    const char* code;  // the DocKind code ("Cgjhjsd")
    SettlementPays pays = SettlementPays::Pay;
    SettlementTexts texts;
    SettlementTotals totals;
    // The grids in design order (DocLineColumn: key, caption, width, class, hidden).
    std::vector<DocLineColumn> newCandidates;
    std::vector<DocLineColumn> newLines;
    std::vector<DocLineColumn> editCandidates;
    std::vector<DocLineColumn> editLines;
    SettlementQuirks quirks = {};

    const DocKind& Kind() const;     // the settlement kind's DocKind row
    const DocKind& Settled() const;  // the kind it settles (SettledKindOf)
    QString Code() const { return QString::fromLatin1(code); }
    bool Customer() const;           // the partner is a customer (TKh), else a supplier
    QString PartnerStem() const;     // "Gys" / "Kh": cbo<stem>, btnFind<stem>, btn<stem>Ok …, T<stem>
    QString PartnerLabel() const;    // "供应商" / "客户"
    // "未找到该供应商，请在下拉列表中选择一个供应商。"
    QString PartnerNotFound() const;
    // The remembered choices of the New form: "cbo<code>Gys", "cbo<code>Zffs", "cbo<code>Ywy".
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

// Declares a row at start-up: a kind's file keeps a function-local static row and
// declares it once, e.g.
//   [[maybe_unused]] const bool kCgjhjsdDeclared = DeclareSettlementKind(CgjhjsdSettlementRow());
bool DeclareSettlementKind(const SettlementKind& row);
