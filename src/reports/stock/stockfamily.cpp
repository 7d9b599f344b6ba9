/*
 * Turns the criteria of the stock reports into SQL and supplies the criteria panel they share. A
 * StockDef row decides which controls the StockRptFrame constructor makes, so a control pointer is
 * null where the row has no such criterion, and the later methods test for that. On a search,
 * BuildQuery checks the input, gathers it with Criteria and hands it to BuildStockQuery, which
 * picks the statement by shape. The Remaining shape has no statement: RunQuery has its rows made
 * in memory instead. AddPrintValues reads the same controls again for the printed heading.
 */
#include "reports/stock/stockfamily.h"
#include "data/dialect.h"
#include "grids/combos.h"
#include "grids/scannedfigure.h"
#include "platform/conv.h"
#include "platform/widgets.h"
#include "data/dal.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "popups/frmpop_SpCodeViewer.h"
#include "popups/partnerpickers.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/statbuild.h"
#include "reports/stock/stockrebuild.h"
#include "rules/lookups.h"
#include "rules/stock.h"
#include "platform/shopclock.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Also placed between single quotes in the statement of stockQueryQuery, so it must not contain a
// quote itself.
const QString kAllCk = QStringLiteral("[总仓]");
// Both the choices offered in the box and the test for a real condition: a text outside this list,
// such as the no-condition item, adds nothing to a statement.
const QStringList kKcOps = {QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<="),
                            QStringLiteral("<")};
// The stock condition's box while no operator is chosen.
const QColor kKcOff = QColor(217, 208, 200);

// One text criterion: the column searched, its wording in the condition note, the object name of
// its box and its label. The column and box are read as Latin-1, the note and label as UTF-8, so
// Chinese text belongs only in the latter two.
struct LikeText {
    const char* column;
    const char* note;
    const char* box;
    const char* label;
};
// The position ties a row to the same index in txtTexts and in the criteria's texts, so the order
// matters. Index 0 must stay the barcode, because the shapes with a single barcode box use that
// slot too.
const LikeText kLikeTexts[7] = {
    {"TSp.SpTm", "商品条码 包含 ", "txtTm", "条形码"},         {"TSp.SpNum", "商品编号 包含 ", "txtNum", "自编号"},
    {"TSp.SpName", "商品名称 包含 ", "txtName", "名称"},       {"TSp.SpGgxh", "商品规格型号 包含 ", "txtGgxh", "规格型号"},
    {"TSp.SpJldw", "商品计量单位 包含 ", "txtJldw", "计量单位"}, {"TSp.SpCd", "商品产地 包含 ", "txtCd", "产地"},
    {"TSp.SpBz", "商品备注 包含 ", "txtBz", "备注"}};

// The words bring their own spaces. With ">" and 5, stockStatQuery's note reads "库存  大于 5 的商品". An
// unlisted operator gives an empty text.
QString kcOpWord(const QString& op)
{
    if (op == QLatin1String(">")) return QStringLiteral(" 大于 ");
    if (op == QLatin1String(">=")) return QStringLiteral(" 大于等于 ");
    if (op == QLatin1String("=")) return QStringLiteral(" 等于 ");
    if (op == QLatin1String("<=")) return QStringLiteral(" 小于等于 ");
    if (op == QLatin1String("<")) return QStringLiteral(" 小于 ");
    return QString();
}

// Conditions joined as the first opens the WHERE clause and each further one joins
// with AND; a shape whose own text already has a condition starts counted.
class Conditions {
public:
    explicit Conditions(bool hasOne) : m_any(hasOne) {}
    QString text;
    void Add(const QString& c)
    {
        text += (m_any ? QStringLiteral(" and ") : QStringLiteral(" where ")) + c;
        m_any = true;
    }

private:
    bool m_any;
};

// Ids pass through here as doubles as well, which hold whole numbers exactly up to 2^53.
QString num(double v) { return conv::NumText(v); }

// A number computed in SQL and rounded there, read back as a plain double on both
// engines (PostgreSQL's ROUND gives NUMERIC, which would show its padded decimals).
QString roundedReal(const QString& expr)
{
    return QStringLiteral("CAST(") + GetRoundFunStringForSql(expr) + QStringLiteral(" AS DOUBLE PRECISION)");
}

// The shown text decides whether there is a condition, not the id. ClearCriteria can therefore
// blank the box and leave the old id in its Tag without narrowing the next search.
void addCategory(const StockCriteria& c, const QString& column, Conditions& w)
{
    if (c.codeText.trimmed().isEmpty()) return;
    if (c.includeSub)
        w.Add(column + QStringLiteral(" in (") + GetSplbIdList(c.splbId) + u')');
    else
        w.Add(column + QStringLiteral(" = ") + num(double(c.splbId)));
}

RptQuery stockStatQuery(const StockDef& def, const StockCriteria& c)
{
    QString inner;
    const bool op = kKcOps.contains(c.kcOp);
    // For all warehouses the quantity and cost amount are the totals stored with the goods. For
    // one warehouse the amounts are worked out from its own quantity: a cost price of 2.5 and 4
    // pieces give a Cbje of 10.
    if (c.AllWarehouses()) {
        inner = QStringLiteral("select TSp.*, SpKc as Kc, SpJe as Cbje, (SpPfj * SpKc) as Pfsz, (SpLsj * SpKc) as Lssz "
                               "from TSp");
    } else {
        inner = QStringLiteral("select TSp.*, TSpkc.*, SpkcSl as Kc, (SpCbj * SpkcSl) as Cbje, (SpPfj * SpkcSl) as Pfsz, "
                               "(SpLsj * SpkcSl) as Lssz from TSpkc inner join TSp on TSpkc.SpkcSpId = TSp.SpId "
                               "where TSpkc.SpkcCkId = ") +
                num(double(c.ckId));
        if (op) inner += QStringLiteral(" and SpkcSl ") + c.kcOp + u' ' + num(c.kcValue);
    }
    // The one-warehouse text already has its WHERE, so the next condition must join with AND. A
    // stock above 5 thus adds " where SpKc > 5" for all warehouses and " and SpKc > 5" for one.
    Conditions w(!c.AllWarehouses());
    RptQuery q;
    if (op) {
        // The total stock is tested in both modes: for one warehouse a goods item is
        // listed when both its warehouse quantity and its total stock meet it.
        w.Add(QStringLiteral("SpKc ") + c.kcOp + u' ' + num(c.kcValue));
        q.condNote = QStringLiteral("库存 ") + kcOpWord(c.kcOp) + c.kcText + QStringLiteral(" 的商品");
    } else {
        q.condNote = kRptNoCondition;
    }
    if (def.supplier) w.Add(QStringLiteral("SpMainGysId = ") + num(double(c.gysId)));
    const QString tm = c.texts[0].trimmed();
    // The barcode must match in full here, unlike in stockQueryQuery, where a part of it is
    // enough.
    if (!tm.isEmpty()) w.Add(QStringLiteral("SpTm = ") + SqlText(tm));
    addCategory(c, QStringLiteral("SpSplbId"), w);
    WrapRptQuery(def, inner + w.text, QString(), c.ls, q);
    return q;
}

RptQuery stockQueryQuery(const StockDef& def, const StockCriteria& c)
{
    RptQuery q;
    QString inner;
    if (c.AllWarehouses()) {
        // The fixed name stands in for the warehouse column, so both modes return Kc, Cbj, Je and
        // CkName under the same names.
        inner = QStringLiteral("select TSp.*, SpKc as Kc, SpCbj as Cbj, SpJe as Je, '") + kAllCk +
                QStringLiteral("' as CkName from TSp");
        q.condNote = QStringLiteral("仓库 等于 ") + kAllCk + QStringLiteral("；");
    } else {
        inner = QStringLiteral("select TSp.*, TSpkc.*, TCk.*, SpkcSl as Kc, SpCbj as Cbj, (SpCbj * SpkcSl) as Je "
                               "from (TSpkc inner join TCk on TSpkc.SpkcCkId = TCk.CkId) "
                               "inner join TSp on TSpkc.SpkcSpId = TSp.SpId where TSpkc.SpkcCkId = ") +
                num(double(c.ckId));
        q.condNote = QStringLiteral("仓库 等于 ") + c.ckName + QStringLiteral("；");
    }
    Conditions w(!c.AllWarehouses());
    // The same test as in addCategory, so that the note names a category exactly when the
    // statement filters by one.
    if (!c.codeText.trimmed().isEmpty()) {
        addCategory(c, QStringLiteral("TSp.SpSplbId"), w);
        q.condNote += (c.includeSub ? QStringLiteral("商品类别属于“") : QStringLiteral("商品类别等于“")) + c.codeText +
                      QStringLiteral("”；");
    }
    // Blank boxes add neither condition nor note. The search uses the trimmed text while the note
    // shows it as typed. Each index must have its row in kLikeTexts, so the criteria may not hold
    // more texts than that table.
    for (size_t i = 0; i < c.texts.size(); ++i) {
        const QString t = c.texts[i].trimmed();
        if (t.isEmpty()) continue;
        w.Add(SqlLike(QString::fromLatin1(kLikeTexts[i].column), SqlText(LikeContains(t))));
        q.condNote += QString::fromUtf8(kLikeTexts[i].note) + c.texts[i] + QStringLiteral("；");
    }
    if (kKcOps.contains(c.kcOp)) {
        // Only the quantity of the chosen mode is tested: the total for all warehouses, the
        // warehouse's own for one. stockStatQuery differs, as it tests the total in both modes.
        w.Add((c.AllWarehouses() ? QStringLiteral("TSp.SpKc ") : QStringLiteral("TSpkc.SpkcSl ")) + c.kcOp +
              num(c.kcValue));
        q.condNote += QStringLiteral("库存 ") + c.kcOp + u' ' + c.kcText + QStringLiteral("；");
    }
    // Set aside and put back after the wrap, so the caller gets the wording built here whatever
    // WrapRptQuery does to that field.
    const QString note = q.condNote;
    WrapRptQuery(def, inner + w.text, QString(), c.ls, q);
    q.condNote = note;
    return q;
}

// Both limit lists share this; the flag picks the limit side and the column name, KcMin or KcMax.
RptQuery stockLimitQuery(const StockDef& def, const StockCriteria& c, bool lower)
{
    const QString alias = lower ? QStringLiteral("KcMin") : QStringLiteral("KcMax");
    // The condition the short and over stock lists share: in one warehouse a goods item
    // with a limit row and no stock row there has stock 0.
    const StockLimitSql l =
        StockLimitCondition(lower ? StockLimitSide::Lower : StockLimitSide::Upper, c.AllWarehouses() ? -2 : c.ckId);
    // Ce is stock minus limit, rounded. A stock of 3 against a lower limit of 10 gives -7, and a
    // stock of 12 against an upper limit of 10 gives 2.
    const QString inner = QStringLiteral("select TSp.*, ") + l.kc + QStringLiteral(" as Kc, ") + l.limit +
                          QStringLiteral(" as ") + alias + QStringLiteral(", ") +
                          roundedReal(u'(' + l.kc + QStringLiteral(" - ") + l.limit + u')') + QStringLiteral(" as Ce from ") +
                          l.from + QStringLiteral(" where ") + l.where;
    RptQuery q;
    WrapRptQuery(def, inner, QString(), c.ls, q);
    return q;
}

RptQuery stockHistoryQuery(const StockDef& def, const StockCriteria& c)
{
    HistoryCriteria h;
    h.szqcId = c.szqcId;
    // The rebuild starts at the chosen opening only if there is one with a valid date; otherwise
    // it starts at NoOpeningMoment.
    h.from = c.szqcId != 0 && c.qcDate.isValid() ? c.qcDate : NoOpeningMoment();
    h.upTo = c.endDate;
    // The entry for all warehouses carries -2 or -1 depending on the report's list, so it is
    // brought to the one value -2 here.
    h.ckId = c.AllWarehouses() ? -2 : c.ckId;
    h.tm = c.texts[0];
    RptQuery q;
    // Qmkc is a column of the rebuilt rows, so its test has to stand outside that statement. It is
    // handed to WrapRptQuery as the outer text and stays empty without an operator.
    QString outer;
    if (kKcOps.contains(c.kcOp)) {
        // The closing stock is tested before the sort and the first N.
        outer = QStringLiteral(" where Qmkc ") + c.kcOp + u' ' + num(c.kcValue);
        q.condNote = QStringLiteral("期末库存 ") + kcOpWord(c.kcOp) + c.kcText + QStringLiteral(" 的商品");
    } else {
        q.condNote = kRptNoCondition;
    }
    WrapRptQuery(def, HistoryStockSql(h), outer, c.ls, q);
    return q;
}

} // namespace

// Selects the builder by the report's shape. It reads no controls, so everything the statement
// depends on must already be in the criteria.
RptQuery BuildStockQuery(const StockDef& def, const StockCriteria& c)
{
    switch (def.shape) {
    case StockShape::History: return stockHistoryQuery(def, c);
    case StockShape::Remaining: {
        // Made in memory (BuildRemainResult); the print shows no row-limit note.
        RptQuery q;
        q.showNote = kTjNoNote;
        return q;
    }
    case StockShape::Stock: return stockStatQuery(def, c);
    case StockShape::Query: return stockQueryQuery(def, c);
    case StockShape::LimitMin: return stockLimitQuery(def, c, true);
    case StockShape::LimitMax: return stockLimitQuery(def, c, false);
    }
    // Reached only by a shape value outside the cases above; the caller then gets an empty query.
    return {};
}

StockRptFrame::StockRptFrame(const StockDef& def, QWidget* parent) : RptFrame(def, parent), m_row(def)
{
    QGridLayout* g = CriteriaGrid();
    // The picWhere panels have section headings and labels without a colon; the other panels have
    // labels ending in a colon and no headings. The label helper and both headings follow this
    // flag.
    const bool colon = def.criteriaPanel != QLatin1String("picWhere");
    auto label = [&](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(colon ? text + QStringLiteral("：") : text, picCriteria);
        if (buddy) l->setBuddy(buddy);
        return l;
    };
    // Tracks the next free grid row. Each block below advances it only when it places something,
    // so absent criteria leave no gaps.
    int row = 0;
    if (!colon) g->addWidget(new QLabel(QStringLiteral("检索条件(&T)："), picCriteria), row++, 0, 1, 2);

    if (def.supplier) {
        cboGys = new ComboBox(picCriteria, QStringLiteral("cboGys"));
        cboGys->setEditable(true);
        // Typed text must not become a list entry, because an entry made that way would have no
        // supplier id behind it.
        cboGys->setInsertPolicy(QComboBox::NoInsert);
        cboGys->setMinimumWidth(200);
        btnFindGys = new QPushButton(QStringLiteral("..."), picCriteria);
        btnFindGys->setObjectName(QStringLiteral("btnFindGys"));
        btnFindGys->setAutoDefault(false);
        btnFindGys->setMaximumWidth(30);
        auto* h = new QHBoxLayout;
        h->addWidget(cboGys, 1);
        h->addWidget(btnFindGys);
        auto* l = new QLabel(QStringLiteral("供应商(&1)"), picCriteria);
        l->setBuddy(cboGys);
        g->addWidget(l, row, 0);
        g->addLayout(h, row++, 1);
        connect(btnFindGys, &QPushButton::clicked, this, [this] { btnFindGys_Click(); });
    }
    if (def.shape == StockShape::History) {
        // The opening box and the end date are made together, so later code that finds cboQc set
        // may use dtpDateEnd without a test of its own.
        cboQc = new ComboBox(picCriteria, QStringLiteral("cboQc"));
        cboQc->setMinimumWidth(170);
        dtpDateEnd = new DatePicker(picCriteria, QStringLiteral("dtpDateEnd"), true);
        dtpDateEnd->setDisplayFormat(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
        dtpDateEnd->setMinimumWidth(240);
        g->addWidget(label(QStringLiteral("期初日期"), cboQc), row, 0);
        g->addWidget(cboQc, row, 1);
        g->addWidget(label(QStringLiteral("期末日期"), dtpDateEnd), row, 2);
        g->addWidget(dtpDateEnd, row++, 3);
    }
    if (def.text == RptTextCrit::LikeTm) {
        txtTm = new TextBox(picCriteria, QStringLiteral("txtTm"));
        // The barcode box is also entered in slot 0, so Criteria and ClearCriteria can treat it
        // like the other text boxes.
        txtTexts[0] = txtTm;
        g->addWidget(label(QStringLiteral("商品条码"), txtTm), row, 0);
        g->addWidget(txtTm, row++, 1);
    }

    if (def.category) {
        txtCode = new TextBox(picCriteria, QStringLiteral("txtCode"));
        // Locked against typing: the text and the category id in the Tag are a pair, and
        // btnFindCode_Click sets both together.
        txtCode->SetLocked(true);
        txtCode->setMinimumWidth(160);
        btnFindCode = new QPushButton(QStringLiteral("..."), picCriteria);
        btnFindCode->setObjectName(QStringLiteral("btnFindCode"));
        btnFindCode->setAutoDefault(false);
        btnFindCode->setMaximumWidth(30);
        chkIncludeSubKind = new QCheckBox(QStringLiteral("含下级分类"), picCriteria);
        chkIncludeSubKind->setObjectName(QStringLiteral("chkIncludeSubKind"));
        auto* h = new QHBoxLayout;
        h->addWidget(txtCode, 1);
        h->addWidget(btnFindCode);
        h->addWidget(chkIncludeSubKind);
        connect(btnFindCode, &QPushButton::clicked, this, [this] { btnFindCode_Click(); });
        g->addWidget(label(QStringLiteral("商品类别"), txtCode), row, 0);
        g->addLayout(h, row, 1);
    }
    // Uses columns 2 and 3 of the row that the category occupies with columns 0 and 1. That is why
    // the row is advanced once, after both blocks.
    if (def.text == RptTextCrit::ExactTm) {
        txtTm = new TextBox(picCriteria, QStringLiteral("txtTm"));
        txtTexts[0] = txtTm;
        g->addWidget(label(QStringLiteral("商品条形码"), txtTm), row, 2);
        g->addWidget(txtTm, row, 3);
    }
    if (def.category || def.text == RptTextCrit::ExactTm) ++row;
    if (def.text == RptTextCrit::LikeTexts) {
        // Four boxes to a row, each with its label in front. Index 5 lands in the second row,
        // label in column 2 and box in column 3; seven boxes fill two rows, hence the step of 2
        // below.
        for (int i = 0; i < 7; ++i) {
            auto* t = new TextBox(picCriteria, QString::fromLatin1(kLikeTexts[i].box));
            txtTexts[size_t(i)] = t;
            g->addWidget(label(QString::fromUtf8(kLikeTexts[i].label), t), row + i / 4, (i % 4) * 2);
            g->addWidget(t, row + i / 4, (i % 4) * 2 + 1);
        }
        txtTm = txtTexts[0];
        row += 2;
    }
    // The warehouse and the stock condition share a row. With both present they take columns 0 to
    // 3; a report with the stock condition alone starts it at column 0.
    int col = 0;
    if (def.ckList != RptCkList::None) {
        cboCk = new ComboBox(picCriteria, QStringLiteral("cboCk"));
        cboCk->setMinimumWidth(140);
        // The limit reports use a label with its own access key and no colon, so they bypass the
        // label helper and need the buddy set separately.
        const bool limits = def.shape == StockShape::LimitMin || def.shape == StockShape::LimitMax;
        auto* l = limits ? new QLabel(QStringLiteral("仓库(&1)"), picCriteria) : label(QStringLiteral("仓库"), cboCk);
        l->setBuddy(cboCk);
        g->addWidget(l, row, col++);
        g->addWidget(cboCk, row, col++);
    }
    if (def.kcCond != RptKcCond::None) {
        cboKc = new ComboBox(picCriteria, QStringLiteral("cboKc"));
        txtKc = new NumberBox(picCriteria, QStringLiteral("txtKc"));
        txtKc->SetFormat(QStringLiteral("0.#########"));
        txtKc->SetMinValue(-1e12);
        txtKc->SetMaxValue(1e12);
        txtKc->SetSpinButtons(false);
        txtKc->SetValue(0);
        RefuseScansIn(*txtKc, def.shape == StockShape::History ? QStringLiteral("期末库存") : QStringLiteral("库存"));
        auto* h = new QHBoxLayout;
        h->addWidget(cboKc);
        h->addWidget(txtKc);
        g->addWidget(label(def.shape == StockShape::History ? QStringLiteral("期末库存") : QStringLiteral("库存"), cboKc), row,
                     col++);
        g->addLayout(h, row, col++);
        // Connected after both boxes exist, as the handler switches the number box to suit the
        // operator.
        connect(cboKc, &QComboBox::currentIndexChanged, this, [this](int) { cboKc_Click(); });
    }
    if (col > 0) ++row;
    if (!colon) g->addWidget(new QLabel(QStringLiteral("其他设置(&O)："), picCriteria), row++, 0, 1, 2);
    FinishCriteria();
    // Brings the number box into its disabled look at once, since no operator is selected yet.
    if (cboKc) cboKc_Click();
}

// Loads the warehouses afresh and selects the entry for all of them. That entry stands first with
// id -2 or last with id -1, as the report's row asks; Criteria falls back to the same two ids when
// nothing is selected.
void StockRptFrame::fillCkList()
{
    if (!cboCk) return;
    cboCk->Clear();
    FillCboFromTable(*cboCk, QStringLiteral("TCk"), QStringLiteral("CkId"), QStringLiteral("CkName"),
                     QStringLiteral("Order by CkName"));
    if (m_row.ckList == RptCkList::AllFirst) {
        cboCk->insertItem(0, kAllCk);
        cboCk->SetItemData(0, -2);
        cboCk->SetListIndex(0);
    } else {
        cboCk->AddItem(kAllCk);
        cboCk->SetItemData(cboCk->NewIndex(), -1);
        cboCk->SetListIndex(cboCk->NewIndex());
    }
}

void StockRptFrame::FillCriteriaLists()
{
    if (cboGys) {
        // No supplier is chosen: each opening starts from none.
        FillCboFromTable(*cboGys, QStringLiteral("TGys"), QStringLiteral("GysId"), QStringLiteral("GysName"),
                         QStringLiteral("Order by GysName"));
        cboGys->SetListIndex(-1);
        cboGys->setEditText(QString());
    }
    if (cboQc) {
        // The openings newest first, each shown as its moment to the second.
        cboQc->Clear();
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select SzqcId, SzqcDate from TSzqc Order by SzqcDate desc"));
        std::vector<std::pair<QString, int>> items;
        // Each item pairs the shown moment with the opening's id, which Criteria later uses to
        // look up the date.
        if (rs && rs->RecordCount() > 0)
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                items.emplace_back(conv::DateTimeText(rs->Fields(1).Date()), int(rs->Fields(0).Lng()));
        cboQc->AddItems(items);
        // With no opening on record the box is disabled and nothing is selected. Criteria then
        // reports id 0, and the rebuild runs from NoOpeningMoment.
        cboQc->SetEnabled(!items.empty());
        cboQc->SetListIndex(items.empty() ? -1 : 0);
    }
    if (dtpDateEnd) {
        // The end moment is chosen to the second, as the picker shows it.
        const QDateTime now = ShopNow();
        // Rebuilding the time from hour, minute and second drops the milliseconds: 14:05:09.731
        // becomes 14:05:09.
        dtpDateEnd->SetValue(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    }
    // Only the stock query refills its warehouses on every reset.
    if (Def().reset != RptResetRule::ClearCriteria) fillCkList();
    if (cboKc) {
        cboKc->Clear();
        if (m_row.kcCond == RptKcCond::WithNoConditionItem) cboKc->AddItem(kRptNoCondition);
        for (const QString& op : kKcOps) cboKc->AddItem(op);
        // Where a no-condition item exists it is selected; otherwise the box stays empty. Both
        // mean that stock is not tested.
        cboKc->SetListIndex(m_row.kcCond == RptKcCond::WithNoConditionItem ? 0 : -1);
        cboKc_Click();
    }
}

void StockRptFrame::ClearCriteria()
{
    // Only the text is emptied. The id left in the Tag has no effect on a query while the text is
    // blank.
    if (txtCode) txtCode->SetText(QString());
    for (TextBox* t : txtTexts)
        if (t) t->SetText(QString());
    fillCkList();
    if (txtKc) txtKc->SetValue(0);
    if (cboKc) {
        cboKc->SetListIndex(-1);
        cboKc_Click();
    }
}

// Opens the number box only while a real operator is selected, and greys it otherwise. It does
// nothing in reports that lack the stock condition.
void StockRptFrame::cboKc_Click()
{
    if (!cboKc || !txtKc) return;
    const bool on = kKcOps.contains(cboKc->Text()) && cboKc->ListIndex() >= 0;
    txtKc->SetEnabled(on);
    txtKc->SetReadOnly(!on);
    txtKc->SetBackColor(on ? QColor(Qt::white) : kKcOff);
}

void StockRptFrame::btnFindCode_Click()
{
    QString code = txtCode->Text().trimmed();
    // The Tag holds the id as text; it goes to the viewer together with the current code. Both are
    // written back only when the viewer returns true, so a cancelled choice keeps the old pair.
    long id = long(conv::Val(conv::ToText(txtCode->Tag())));
    if (RunSpCodeViewer(code, id)) {
        txtCode->SetText(code);
        txtCode->SetTag(QString::number(id));
    }
}

// Reads whichever controls exist; a missing one leaves its field at the StockCriteria default.
StockCriteria StockRptFrame::Criteria() const
{
    StockCriteria c;
    if (cboCk && cboCk->ListIndex() >= 0) {
        c.ckId = cboCk->ItemData(cboCk->ListIndex());
        c.ckName = cboCk->Text();
    } else {
        c.ckId = m_row.ckList == RptCkList::AllLast ? -1 : -2;
        c.ckName = kAllCk;
    }
    // Without a listed operator kcOp is not set, which the query builders take as no stock
    // condition, whatever number the box holds.
    if (cboKc && cboKc->ListIndex() >= 0 && kKcOps.contains(cboKc->Text())) {
        c.kcOp = cboKc->Text();
        c.kcValue = txtKc->Value();
        c.kcText = txtKc->Text();
    }
    if (txtCode) {
        c.codeText = txtCode->Text();
        c.splbId = long(conv::Val(conv::ToText(txtCode->Tag())));
        c.includeSub = chkIncludeSubKind->isChecked();
    }
    for (size_t i = 0; i < txtTexts.size(); ++i)
        if (txtTexts[i]) c.texts[i] = txtTexts[i]->Text();
    if (cboGys && cboGys->ListIndex() >= 0) c.gysId = cboGys->ItemData(cboGys->ListIndex());
    if (cboQc) {
        c.szqcId = cboQc->ListIndex() >= 0 ? cboQc->ItemData(cboQc->ListIndex()) : 0;
        try {
            // Id 0 means no opening was chosen and gives NoOpeningMoment. An invalid date is thus
            // left to mean a failed lookup, which BuildQuery turns away.
            c.qcDate = c.szqcId != 0 ? GetSzqcDateById(c.szqcId) : NoOpeningMoment();
        } catch (const VbError&) {
            c.qcDate = QDateTime();  // the opening is gone: no rebuild from it
        }
    }
    if (dtpDateEnd) c.endDate = dtpDateEnd->Value();
    c.ls = LimitSort();
    return c;
}

void StockRptFrame::btnFindGys_Click()
{
    // The typed text only seeds the picker's search; it never reaches a statement here.
    if (cboGys) PickPartnerIntoCombo(*cboGys, false);
}

RecordsetPtr StockRptFrame::RunQuery(const RptQuery& q)
{
    if (m_row.shape != StockShape::Remaining) return RptFrame::RunQuery(q);
    // The query passed in is not used here; supplier and sort are read from the controls. Order
    // index 1 is passed on as 1, and any other index, including no selection, as 0.
    return BuildRemainResult(Criteria().gysId, cboSort->ListIndex(), cboOrder->ListIndex() == 1 ? 1 : 0);
}

void StockRptFrame::AfterFill()
{
    if (m_row.shape == StockShape::Remaining) FormatGrdDateTimeCol(*grdView, QStringLiteral("CgjhdDate"));
}

// True only for a warehouse with an id of its own. The entry for all warehouses has a negative id,
// and a missing box or empty selection also gives false.
bool StockRptFrame::OneCk() const { return cboCk && cboCk->ListIndex() >= 0 && cboCk->ItemData(cboCk->ListIndex()) >= 0; }

bool StockRptFrame::BuildQuery(const RptLimitSort& ls, RptQuery& q)
{
    // The list index counts, not the text in the editable box, because Criteria takes the supplier
    // id from the selected item.
    if (cboGys && cboGys->ListIndex() < 0) {
        MsgBox(QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“供应商”；"), vb::vbCritical | vb::vbOKOnly,
               QStringLiteral("提示信息"));
        return false;
    }
    StockCriteria c = Criteria();
    // Stops when an opening was chosen but its date could not be read; stockHistoryQuery would
    // otherwise start from NoOpeningMoment and show figures for a different period.
    if (cboQc && c.szqcId != 0 && !c.qcDate.isValid()) return false;
    // The caller's limit and sort replace those that Criteria has just read from the controls.
    c.ls = ls;
    q = BuildStockQuery(m_row, c);
    return true;
}

// Takes the values from the controls as they stand at printing. Reports without a given box pass
// an empty text for it.
void StockRptFrame::AddPrintValues(RptPrintValues& v) const
{
    v.ckText = cboCk ? cboCk->Text() : QString();
    v.tmText = txtTm ? txtTm->Text() : QString();
    v.codeText = txtCode ? txtCode->Text() : QString();
    // Fetches the supplier's whole row, so the print can use more than the name shown in the box.
    if (cboGys && cboGys->ListIndex() >= 0)
        v.linkedRow = GetRecordSetFromMainDB(QStringLiteral("select * from TGys where GysId = ") +
                                             num(double(cboGys->ItemData(cboGys->ListIndex()))));
    if (cboQc) {
        // Without an opening the rebuild started from nothing at 1900-01-01.
        v.own.insert(QStringLiteral("BeginDate"), cboQc->ListIndex() >= 0 ? cboQc->Text()
                                                                          : conv::DateTimeText(NoOpeningMoment()));
        v.own.insert(QStringLiteral("EndDate"), dtpDateEnd->Value());
        const QString tm = txtTm ? txtTm->Text().trimmed() : QString();
        // A blank barcode prints as "所有商品", all goods, rather than as an empty condition.
        v.own.insert(QStringLiteral("SpTmTiaojian"), tm.isEmpty() ? QStringLiteral("所有商品") : tm);
    }
}
