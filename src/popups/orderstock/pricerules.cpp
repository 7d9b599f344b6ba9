/*
 * Turns the rows of a rule grid into one where clause on TSp and lists the goods it finds in a
 * second grid, from which the chosen ones are pushed. Each rule row shows captions to the operator
 * and carries the matching column names in further columns; Rules() reads those names back as
 * indexes, and PriceRulesSql builds its text from the fixed tables by index. The captions offered
 * depend on the operator's price rights, so m_offered has to be filled before btnAdd_Click can add
 * a row. Editing a rule changes no results until the query button runs.
 */
#include "pricerules.h"
#include "data/dal.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/gridservices.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "popups/pushtargets.h"
#include "popups/splist.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orderstock;

namespace {
// Nothing reads this value: it exists so that its initialiser registers the form during static
// initialisation.
[[maybe_unused]] const bool kNeedTjRegistered = TVRN_REGISTER_FORM(frmpop_SpListNeedTj);
const QString kNeedTj = QStringLiteral("frmpop_SpListNeedTj");

// Linear search by displayed caption. -1 means no such item, which includes the empty caption
// btnAdd_Click passes when fewer than two items are offered.
int prIndexOf(const QString& caption)
{
    const auto& items = PriceItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (caption == QString::fromUtf8(items[i].caption)) return int(i);
    return -1;
}

// An item whose column has no right attached is offered to everyone; the others need their right.
// The order of PriceItems is kept, so "the first two offered" in btnAdd_Click is well defined.
QStringList prVisibleCaptions()
{
    QStringList out;
    for (const PriceItem& p : PriceItems()) {
        const QString right = GetPriceColRight(QString::fromLatin1(p.column));
        if (right.isEmpty() || gridservices::CanUse(right)) out << QString::fromUtf8(p.caption);
    }
    return out;
}
} // namespace

const std::vector<PriceItem>& PriceItems()
{
    // PriceRule stores positions in this table, and its defaults (left 2, right 1) mean 批发价1 and
    // 成本价 only while this order stands. New items belong at the end.
    static const std::vector<PriceItem> items = {{"进货价", "SpJhj"},  {"成本价", "SpCbj"},  {"批发价1", "SpPfj"},
                                                 {"批发价2", "SpPfj2"}, {"批发价3", "SpPfj3"}, {"批发价4", "SpPfj4"},
                                                 {"批发价5", "SpPfj5"}, {"零售价", "SpLsj"}};
    return items;
}

const std::vector<QString>& PriceRelations()
{
    // These texts serve both as the choices in the rule grid and as operators in the statement, so
    // each must be valid SQL. Position 1 is the default relation of PriceRule.
    static const std::vector<QString> r = {QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="), QStringLiteral(">="),
                                           QStringLiteral(">")};
    return r;
}

// Joins one comparison per rule with "or". The rules {2, 1, 1} and {7, 0, 0} give "where SpPfj <=
// SpCbj or SpLsj < SpJhj".
QString PriceRulesSql(const std::vector<PriceRule>& rules)
{
    const auto& items = PriceItems();
    const auto& rel = PriceRelations();
    QStringList terms;
    for (const PriceRule& r : rules) {
        // Rules() marks text it does not recognise with -1. Such a rule must be dropped before the
        // conversions to size_t below, where -1 would become a huge index.
        if (r.left < 0 || r.left >= int(items.size()) || r.right < 0 || r.right >= int(items.size()) || r.relation < 0 ||
            r.relation >= int(rel.size()))
            continue;
        terms << QString::fromLatin1(items[size_t(r.left)].column) + u' ' + rel[size_t(r.relation)] + u' ' +
                     QString::fromLatin1(items[size_t(r.right)].column);
    }
    // Keeps the statement valid when no rule is left: an empty where clause would be a syntax
    // error, and dropping the clause would list all goods.
    if (terms.isEmpty()) terms << QStringLiteral("1 = 0");
    return QStringLiteral("select * from TSp where ") + terms.join(QStringLiteral(" or ")) + QStringLiteral(" order by SpCode, SpId");
}

frmpop_SpListNeedTj::frmpop_SpListNeedTj(QWidget* parent) : ListBrowser(kNeedTj, QStringLiteral("浏览定价不合理的商品"), parent)
{
    grdSql = new VSFlexGrid(this, QStringLiteral("grdSql"));
    // LeftItemValue and RightItemValue hold the database column names behind the two captions.
    // Rules() reads these columns, not the captions, so any code that sets a caption has to set
    // its value column too.
    grdSql->DefineColumns({{"Fix", "", 300, 30},
                           {"LeftItemCaption", "左项", 1300, 0},
                           {"Logic", "关系", 800, 0},
                           {"RightItemCaption", "右项", 1300, 0},
                           {"LeftItemValue", "", 0, 30, true},
                           {"RightItemValue", "", 0, 30, true},
                           {"RowState", "", 0, 30, true}});
    grdSql->SetFixedCols(1);
    grdSql->SetSelectionMode(flex::flexSelectionByRow);
    grdSql->SetExplorerBar(flex::flexExSortShowAndMove);
    grdSpList = new VSFlexGrid(this, QStringLiteral("grdSpList"));
    const int n = flex::flexDTDouble;
    grdSpList->DefineColumns({{"Fix", "", 300, 30},          {"SpCode", "类别码", 1005, 15}, {"SpPicture", "图片", 960, 15},
                              {"SpTm", "条形码", 1400, 15},   {"SpNum", "自编号", 1000, 15},  {"SpName", "名称", 1800, 15},
                              {"SpGgxh", "规格型号", 960, 15}, {"SpJldw", "单位", 600, 15},
                              {"SpJhj", "进货价", 900, 15, false, n},   {"SpCbj", "成本价", 900, 15, false, n},
                              {"SpPfj", "批发价1", 900, 15, false, n},  {"SpPfj2", "批发价2", 900, 15, false, n},
                              {"SpPfj3", "批发价3", 900, 15, false, n}, {"SpPfj4", "批发价4", 900, 15, false, n},
                              {"SpPfj5", "批发价5", 900, 15, false, n}, {"SpLsj", "零售价", 900, 15, false, n},
                              {"SpId", "SpId", 0, 30, true},            {"RowState", "RowState", 0, 30, true}});
    SetUpList(*grdSpList, *abrPopMenu, QStringLiteral("popGrdSpList"), QStringLiteral("mnuGrdSpListGridSetting"),
              QStringLiteral("mnuSpListExportExcel"), true);
    SetUpGoodsList(*grdSpList, [this] { InsertSelectedSp(); });
    Band* b = abrPopMenu->AddBand(QStringLiteral("popGrdSql"), Band::PopUp);
    b->AddTool(QStringLiteral("mnuGrdSqlGridSetting"), QStringLiteral("表格设置"));
    b->AddTool(QStringLiteral("mnuSqlExportExcel"), QStringLiteral("导出为Excel文件"));
    btnAdd = Button(this, QStringLiteral("btnAdd"), QStringLiteral("添加(&A)"));
    btnDel = Button(this, QStringLiteral("btnDel"), QStringLiteral("删除(&D)"));
    btnQry = Button(this, QStringLiteral("btnQry"), QStringLiteral("检索(&Q)"));
    btnInsert = Button(this, QStringLiteral("btnInsert"), QStringLiteral("插入(&I)"));
    ExitButton();
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDel_Click(); });
    connect(btnQry, &QPushButton::clicked, this, [this] { btnQry_Click(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { InsertSelectedSp(); });
    // Keeps the column name stored in the row in step with a caption the operator has just picked.
    connect(grdSql, &VSFlexGrid::AfterEdit, this, [this](int r, int c) { afterRuleEdit(r, c); });
    connect(grdSql, &VSFlexGrid::RowColChange, this, [this] { ShowRowIcons(*grdSql); });
    for (QWidget* w : {static_cast<QWidget*>(grdSql), static_cast<QWidget*>(grdSpList)}) w->installEventFilter(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(new QLabel(QStringLiteral("检索范围(之间是“或者”关系)："), this));
    auto* rules = new QHBoxLayout;
    rules->addWidget(grdSql, 1);
    auto* rb = new QVBoxLayout;
    rb->addWidget(btnAdd);
    rb->addWidget(btnDel);
    rb->addWidget(btnQry);
    rb->addStretch();
    rules->addLayout(rb);
    lay->addLayout(rules, 1);
    lay->addWidget(new QLabel(QStringLiteral("检索结果："), this));
    lay->addWidget(grdSpList, 2);
    AddButtonRow(*lay, {btnInsert, btnExit});
    KeepLayouts({grdSql, grdSpList});
    resize(11000 / flex::kTwipsPerPixel, 7000 / flex::kTwipsPerPixel);
}

// The order matters: the captions are collected first, then given to both item columns, and only
// then is the first rule added, because btnAdd_Click chooses from m_offered.
void frmpop_SpListNeedTj::LoadForFirstCaller()
{
    ListBrowser::LoadForFirstCaller();
    HidePriceColsByRight(*grdSpList);
    // Only the items the operator may see are offered, as a list without free text.
    m_offered = prVisibleCaptions();
    const QString list = m_offered.join(u'|');
    grdSql->SetColComboList(grdSql->ColIndex(QStringLiteral("LeftItemCaption")), list);
    grdSql->SetColComboList(grdSql->ColIndex(QStringLiteral("RightItemCaption")), list);
    QStringList rel;
    for (const QString& r : PriceRelations()) rel << r;
    grdSql->SetColComboList(grdSql->ColIndex(QStringLiteral("Logic")), rel.join(u'|'));
    // Drops all data rows, so that the window starts with just the rule added next.
    grdSql->SetRows(grdSql->FixedRows());
    btnAdd_Click();
}

void frmpop_SpListNeedTj::btnAdd_Click()
{
    // The default rule, or the first two items offered where those are not.
    PriceRule r;
    // If either default item is not offered, both sides are replaced. With only 进货价 and 零售价
    // offered, the new row reads 进货价 <= 零售价; the relation keeps its default.
    if (!m_offered.contains(QString::fromUtf8(PriceItems()[size_t(r.left)].caption)) ||
        !m_offered.contains(QString::fromUtf8(PriceItems()[size_t(r.right)].caption))) {
        // value() gives an empty string past the end of the list, which prIndexOf turns into -1,
        // so with fewer than two items no row is added.
        r.left = prIndexOf(m_offered.value(0));
        r.right = prIndexOf(m_offered.value(1));
    }
    if (r.left < 0 || r.right < 0) return;
    grdSql->AddItem(QString());
    const int row = grdSql->Rows() - 1;
    // Cells are addressed by column key, not position, since the explorer bar setting lets the
    // operator move columns.
    auto set = [&](const char* key, const QString& v) { grdSql->SetTextMatrix(row, grdSql->ColIndex(QString::fromLatin1(key)), v); };
    set("LeftItemCaption", QString::fromUtf8(PriceItems()[size_t(r.left)].caption));
    set("Logic", PriceRelations()[size_t(r.relation)]);
    set("RightItemCaption", QString::fromUtf8(PriceItems()[size_t(r.right)].caption));
    set("LeftItemValue", QString::fromLatin1(PriceItems()[size_t(r.left)].column));
    set("RightItemValue", QString::fromLatin1(PriceItems()[size_t(r.right)].column));
    set("RowState", QStringLiteral("2"));
    grdSql->SetRow(row);
    SetGrdRowsColor(*grdSql, -1);
    ShowRowIcons(*grdSql);
}

void frmpop_SpListNeedTj::btnDel_Click()
{
    // Fixed rows are not rules and are not counted. This test comes before the one for a current
    // row, so a grid with a single rule gives this message whether or not a row is selected.
    if (grdSql->Rows() - grdSql->FixedRows() <= 1) {
        Tell(QStringLiteral("“检索范围”中至少要保留一行。"));
        return;
    }
    if (!HasCurrentRow(*grdSql)) {
        Tell(QStringLiteral("请先在“检索范围”中选择一行。"));
        return;
    }
    grdSql->RemoveItem(grdSql->Row());
    SetGrdRowsColor(*grdSql, -1);
    ShowRowIcons(*grdSql);
}

// Copies the column name of a newly chosen caption into the value column of the same side. An edit
// of Logic needs no such step, because that cell already holds the operator itself.
void frmpop_SpListNeedTj::afterRuleEdit(int row, int col)
{
    const QString key = grdSql->ColKey(col);
    const bool left = key == QLatin1String("LeftItemCaption");
    if (!left && key != QLatin1String("RightItemCaption")) return;
    const int i = prIndexOf(grdSql->TextMatrix(row, col));
    // A caption that is none of the items leaves the column as it was.
    if (i < 0) return;
    grdSql->SetTextMatrix(row, grdSql->ColIndex(left ? QStringLiteral("LeftItemValue") : QStringLiteral("RightItemValue")),
                          QString::fromLatin1(PriceItems()[size_t(i)].column));
}

// Gives one entry per data row, in grid order, with -1 for whatever is not recognised. A row
// holding SpPfj, <= and SpCbj becomes {2, 1, 1}.
std::vector<PriceRule> frmpop_SpListNeedTj::Rules() const
{
    std::vector<PriceRule> out;
    const auto& rel = PriceRelations();
    for (int r = grdSql->FixedRows(); r < grdSql->Rows(); ++r) {
        PriceRule p;
        auto byColumn = [&](const char* key) {
            const QString c = grdSql->TextMatrix(r, grdSql->ColIndex(QString::fromLatin1(key)));
            for (size_t i = 0; i < PriceItems().size(); ++i)
                if (c == QLatin1String(PriceItems()[i].column)) return int(i);
            return -1;
        };
        p.left = byColumn("LeftItemValue");
        p.right = byColumn("RightItemValue");
        const QString logic = grdSql->TextMatrix(r, grdSql->ColIndex(QStringLiteral("Logic")));
        // PriceRule starts with relation 1, so without this reset an unknown text would be read as
        // "<=".
        p.relation = -1;
        for (size_t i = 0; i < rel.size(); ++i)
            if (logic == rel[i]) p.relation = int(i);
        out.push_back(p);
    }
    return out;
}

void frmpop_SpListNeedTj::btnQry_Click()
{
    ShowGoods(*grdSpList, GetRecordSetFromMainDB(PriceRulesSql(Rules())));
}

void frmpop_SpListNeedTj::InsertSelectedSp() { PushChosenGoods(*grdSpList); }

// A comparison needs two different items, so the rights are checked before the window is created.
// Callers have to expect nullptr after a refusal.
PushBrowser* ShowSpListNeedTj(QWidget* frmTarget, VSFlexGrid* grdTarget)
{
    if (prVisibleCaptions().size() < 2) {
        MsgBox(QStringLiteral("你没有使用该功能的权限；"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return nullptr;
    }
    // The inputs are left at their defaults, since this browser takes nothing from its caller but
    // the target.
    return ShowPushBrowser(kNeedTj, frmTarget, grdTarget, PushCallerInputs{});
}
