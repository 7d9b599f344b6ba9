/*
 * Turns the conditions an operator builds into one piece of parameterised SQL and a printable
 * description. The popup editor produces a single condition, the list on the criteria panel hands
 * it to the model, and the grid is then redrawn from the model. Every accepted condition is
 * checked against the offered items, and again when the SQL is made, so that column names come
 * from the report and values travel as bound parameters. An edit therefore changes the model first
 * and calls ShowModel afterwards.
 */
#include "reports/engine/rptcondition.h"
#include "forms/dialogkit.h"
#include "data/dialect.h"
#include "grids/combos.h"
#include "grids/scannedfigure.h"
#include "grids/gridfw.h"
#include "platform/conv.h"
#include "platform/datetexts.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/engine/rptframe.h"
#include "reports/engine/rptperiod.h"
#include "platform/shopclock.h"
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// ---------------------------------------------------------------- relations

std::vector<ConditionLogic> ConditionLogicsOf(ConditionDataType type)
{
    // A lookup value is a record id, so only equality is offered. DateTime and Number leave the
    // switch and share the five comparisons below. The order matters: the editor preselects the
    // first entry, so a text item starts at Like and a number at Less.
    switch (type) {
    case ConditionDataType::Lookup: return {ConditionLogic::Equal};
    case ConditionDataType::Text: return {ConditionLogic::Like, ConditionLogic::Equal};
    case ConditionDataType::DateTime:
    case ConditionDataType::Number: break;
    }
    return {ConditionLogic::Less, ConditionLogic::LessEqual, ConditionLogic::Equal, ConditionLogic::GreaterEqual,
            ConditionLogic::Greater};
}

QString ConditionLogicCaption(ConditionLogic logic)
{
    switch (logic) {
    case ConditionLogic::Like: return QStringLiteral("包含");
    case ConditionLogic::Less: return QStringLiteral("小于");
    case ConditionLogic::LessEqual: return QStringLiteral("小于等于");
    case ConditionLogic::Equal: return QStringLiteral("等于");
    case ConditionLogic::GreaterEqual: return QStringLiteral("大于等于");
    case ConditionLogic::Greater: return QStringLiteral("大于");
    }
    // Reached only by a value outside the enum, which a cast from int can produce.
    return QString();
}

QString ConditionLogicExpression(ConditionLogic logic)
{
    switch (logic) {
    case ConditionLogic::Like: return QStringLiteral("Like");
    case ConditionLogic::Less: return QStringLiteral("<");
    case ConditionLogic::LessEqual: return QStringLiteral("<=");
    case ConditionLogic::Equal: return QStringLiteral("=");
    case ConditionLogic::GreaterEqual: return QStringLiteral(">=");
    case ConditionLogic::Greater: return QStringLiteral(">");
    }
    return QString();
}

QString ConditionDateText(const QDateTime& d)
{
    if (!d.isValid()) return QString();
    // Midnight counts as a plain date: 2024-03-01 00:00:00 gives "2024-03-01", while 08:30 on that
    // day gives "2024-03-01 08:30:00".
    if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("yyyy-MM-dd"));
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// ---------------------------------------------------------------- model

namespace {
// Names and columns are pasted into SQL text and cannot be bound as parameters, so each must pass
// RptIsPlainName. The table and its two columns matter for lookup items alone, because only those
// query a table; for other kinds they are not examined.
bool conditionItemIsPlain(const ConditionItem& item)
{
    if (!RptIsPlainName(item.name)) return false;
    if (item.type != ConditionDataType::Lookup) return true;
    return RptIsPlainName(item.table) && RptIsPlainName(item.idField) && RptIsPlainName(item.captionField);
}
} // namespace

// Items that fail the check are dropped without a message and the rest keep their order. No other
// method changes m_items, so a pointer from FindItem stays valid until the model is assigned to or
// destroyed.
ConditionModel::ConditionModel(std::vector<ConditionItem> items)
{
    for (ConditionItem& item : items)
        if (conditionItemIsPlain(item)) m_items.push_back(std::move(item));
}

const ConditionItem* ConditionModel::FindItem(const QString& strName) const
{
    for (const ConditionItem& item : m_items)
        if (item.name.compare(strName, Qt::CaseInsensitive) == 0) return &item;
    return nullptr;
}

// The gate for every condition, used by Add, Update and Fragment. It writes to c only after both
// checks have passed, so a refused condition comes back unchanged. strError may be null.
bool ConditionModel::normalise(Condition& c, QString* strError) const
{
    const ConditionItem* item = FindItem(c.itemName);
    if (!item) {
        if (strError) *strError = QStringLiteral("本报表没有统计条件项“") + c.itemName + QStringLiteral("”。");
        return false;
    }
    const std::vector<ConditionLogic> logics = ConditionLogicsOf(item->type);
    // The relation must be one that the item's kind offers: Less on a lookup item is refused, and
    // so is Like on a number.
    if (std::find(logics.begin(), logics.end(), c.logic) == logics.end()) {
        if (strError)
            *strError = QStringLiteral("统计条件项“") + item->caption + QStringLiteral("”不能用关系“") +
                        ConditionLogicCaption(c.logic) + QStringLiteral("”。");
        return false;
    }
    // The model's own spelling and kind, whatever the caller wrote.
    c.itemName = item->name;
    c.itemCaption = item->caption;
    c.type = item->type;
    return true;
}

bool ConditionModel::Add(const Condition& c, QString* strError)
{
    // The work is done on a copy because normalise rewrites captions and kind; the list grows only
    // when it succeeds.
    Condition n = c;
    if (!normalise(n, strError)) return false;
    m_rows.push_back(std::move(n));
    return true;
}

bool ConditionModel::Update(int i, const Condition& c, QString* strError)
{
    // An index outside the list returns false without touching strError, so a reason is present
    // only when normalise refused the condition.
    if (i < 0 || i >= Count()) return false;
    Condition n = c;
    if (!normalise(n, strError)) return false;
    m_rows[size_t(i)] = std::move(n);
    return true;
}

void ConditionModel::Remove(int i)
{
    if (i >= 0 && i < Count()) m_rows.erase(m_rows.begin() + i);
}

bool ConditionModel::MoveUp(int i)
{
    // Index 0 has no upper neighbour, and -1, which CurrentIndex returns for no selection, is
    // refused here too. Callers can therefore pass that index on unchecked.
    if (i <= 0 || i >= Count()) return false;
    std::swap(m_rows[size_t(i)], m_rows[size_t(i - 1)]);
    return true;
}

bool ConditionModel::MoveDown(int i)
{
    if (i < 0 || i + 1 >= Count()) return false;
    std::swap(m_rows[size_t(i)], m_rows[size_t(i + 1)]);
    return true;
}

bool ConditionModel::Fragment(RptSqlFragment& out, const QString& strPrefix, QString* strError) const
{
    // Cleared first, so a failure never leaves an earlier fragment in out. An empty list also ends
    // with an empty part, so the return value is what tells refusal from no conditions.
    out = {};
    // The prefix becomes part of the column name in the SQL text, so it has to meet the same
    // plain-name rule as the items. An empty prefix is the normal case and skips the test.
    if (!strPrefix.isEmpty() && !RptIsPlainName(strPrefix)) {
        if (strError) *strError = QStringLiteral("无效的列名前缀：") + strPrefix;
        return false;
    }
    std::vector<RptSqlFragment> parts;
    for (const Condition& row : m_rows) {
        // A copy, because the method is const and the Like branch rewrites the string value. The
        // stored row keeps the operator's text for the grid and the editor.
        Condition c = row;
        if (!normalise(c, strError)) return false;
        const QString column = strPrefix + c.itemName;
        RptSqlFragment p;
        if (c.type == ConditionDataType::Text && c.logic == ConditionLogic::Like) {
            // The operator's own wildcards apply; none is added.
            p.sql = SqlLike(column, QStringLiteral("?"));
            // The pattern text is converted for the wildcard search here, on the bound value and
            // not in the SQL. Text compared with Equal skips this and is bound exactly as typed.
            c.stringValue = LikeOwnWildcards(c.stringValue);
        } else {
            // For example, column CgjhdGysId with Equal gives "CgjhdGysId = ?".
            p.sql = column + QLatin1Char(' ') + ConditionLogicExpression(c.logic) + QStringLiteral(" ?");
        }
        // Each kind binds exactly one value for the one "?" built above. Placeholders are matched
        // by position, so a kind that bound none or two would shift the values of all later
        // conditions.
        switch (c.type) {
        case ConditionDataType::Lookup: p.params << qlonglong(c.bigintValue); break;
        case ConditionDataType::DateTime: p.params << c.datetimeValue; break;
        case ConditionDataType::Text: p.params << c.stringValue; break;
        case ConditionDataType::Number: p.params << c.numberValue; break;
        }
        parts.push_back(std::move(p));
    }
    // out is filled only after every row has passed; one refused row means no partial filter.
    out = RptAnd(parts);
    return true;
}

QString ConditionModel::Description() const
{
    // Uses the stored captions, not the bound values. Two conditions read like
    // 供应商等于“甲”；并且，数量大于“5”. Code that adds a condition without the editor must set valueCaption
    // itself, as normalise does not fill it.
    QString d;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Condition& c = m_rows[i];
        if (i > 0) d += QStringLiteral("；并且，");
        d += c.itemCaption + ConditionLogicCaption(c.logic) + QStringLiteral("“") + c.valueCaption + QStringLiteral("”");
    }
    return d;
}

// ---------------------------------------------------------------- editor

frmpop_Condition_Editor::frmpop_Condition_Editor(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmpop_Condition_Editor"));
    setWindowTitle(QStringLiteral("条件编辑器"));
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    auto* title = MakeTitleLabel(this, QStringLiteral("条件编辑器"));
    outer->addWidget(title);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    cboItem = new ComboBox(this, QStringLiteral("cboItem"));
    cboLogic = new ComboBox(this, QStringLiteral("cboLogic"));
    cboValue = new ComboBox(this, QStringLiteral("cboValue"));
    txtValue = new TextBox(this, QStringLiteral("txtValue"));
    dtpValue = new DatePicker(this, QStringLiteral("dtpValue"), true);
    dtpValue->setDisplayFormat(kRptPeriodFormat);
    numValue = new NumberBox(this, QStringLiteral("numValue"));
    numValue->SetFormat(QStringLiteral("0.##########"));
    // Whole numbers within this range lie below 2^53 (about 9.007e15), so a double holds them
    // exactly.
    numValue->SetMinValue(-1e15);
    numValue->SetMaxValue(1e15);
    numValue->SetSpinButtons(false);
    RefuseScansIn(*numValue, QStringLiteral("值"));
    auto* lblItem = new QLabel(QStringLiteral("项(&1)："), this);
    lblItem->setBuddy(cboItem);
    lblLogic = new QLabel(QStringLiteral("关系(&2)："), this);
    lblLogic->setObjectName(QStringLiteral("lblLogic"));
    lblLogic->setBuddy(cboLogic);
    lblValue = new QLabel(QStringLiteral("值(&3)："), this);
    lblValue->setObjectName(QStringLiteral("lblValue"));
    // Only a starting value; cboItem_Click moves the buddy to the visible control, so that Alt+3
    // does not point at a hidden one.
    lblValue->setBuddy(dtpValue);
    grid->addWidget(lblItem, 0, 0);
    grid->addWidget(cboItem, 0, 1);
    grid->addWidget(lblLogic, 1, 0);
    grid->addWidget(cboLogic, 1, 1);
    grid->addWidget(lblValue, 2, 0);
    // The four value controls share one place; the item's kind shows one of them.
    for (QWidget* w : {static_cast<QWidget*>(cboValue), static_cast<QWidget*>(txtValue), static_cast<QWidget*>(dtpValue),
                       static_cast<QWidget*>(numValue)}) {
        // All four go into the same cell with the same minimum width, and stay hidden until
        // cboItem_Click shows the one that fits.
        grid->addWidget(w, 2, 1);
        w->setMinimumWidth(300);
        w->hide();
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("确定(&I)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消(&U)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOk, btnCancel}) {
        // Buttons in a QDialog are autoDefault unless told otherwise, and Enter in a value field
        // could then press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    // 5940 and 2460 are twips; the 40 and 60 added after the division are pixels.
    resize(5940 / flex::kTwipsPerPixel + 40, 2460 / flex::kTwipsPerPixel + 60);
    // This signal also fires when code changes the index, not just on a click. Init relies on that
    // to fill the relations and show the value control.
    connect(cboItem, &QComboBox::currentIndexChanged, this, [this] { cboItem_Click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        mblnIsCancel = true;
        reject();
    });
}

const ConditionItem* frmpop_Condition_Editor::currentItem() const
{
    // The combo stores only the item's id, so the item is searched for in mItems. Ids must be
    // unique there, since the first match wins. The pointer is into mItems and lasts only while
    // that vector is unchanged. Null means that no item is chosen.
    const int i = cboItem->ListIndex();
    if (i < 0) return nullptr;
    const long id = cboItem->ItemData(i);
    for (const ConditionItem& item : mItems)
        if (item.id == id) return &item;
    return nullptr;
}

void frmpop_Condition_Editor::Init()
{
    {
        // Adding the first entry to an empty QComboBox selects it, which would run cboItem_Click,
        // and for a lookup item its table query, while the list is still being filled.
        const QSignalBlocker block(cboItem);
        cboItem->Clear();
        for (const ConditionItem& item : mItems) {
            cboItem->AddItem(item.caption);
            cboItem->SetItemData(cboItem->NewIndex(), int(item.id));
        }
        cboItem->SetListIndex(-1);
    }
    // Called by hand because the signals were blocked. With index -1 it hides the relation and
    // value controls, which is the starting state.
    cboItem_Click();
    if (mblnIsEdit) {
        const ConditionItem* found = nullptr;
        for (const ConditionItem& item : mItems)
            if (item.name.compare(mCondition.itemName, Qt::CaseInsensitive) == 0) {
                found = &item;
                break;
            }
        if (!found) return;  // nothing preselected
        // The order item, relation, value is essential. Selecting the item runs cboItem_Click,
        // which refills the relations and resets the value. Editing "number >= 5" passes through
        // Less and 0 first, and the lines below then put back GreaterEqual and 5; set earlier,
        // they would be overwritten.
        cboItem->SetListIndex(FindItemDataInCbo(*cboItem, int(found->id)));
        cboLogic->SetListIndex(FindItemDataInCbo(*cboLogic, int(mCondition.logic)));
        switch (found->type) {
        case ConditionDataType::DateTime: dtpValue->SetValue(mCondition.datetimeValue); break;
        case ConditionDataType::Number: numValue->SetValue(mCondition.numberValue); break;
        case ConditionDataType::Text: txtValue->SetText(mCondition.stringValue); break;
        case ConditionDataType::Lookup: cboValue->SetListIndex(FindItemDataInCbo(*cboValue, int(mCondition.bigintValue))); break;
        }
        return;
    }
    // Going from -1 to 0 runs cboItem_Click, which already picks the first relation, so the next
    // line acts only if none was picked.
    if (cboItem->ListIndex() < 0 && cboItem->ListCount() > 0) cboItem->SetListIndex(0);
    if (cboLogic->ListIndex() < 0 && cboLogic->ListCount() > 0) cboLogic->SetListIndex(0);
}

void frmpop_Condition_Editor::cboItem_Click()
{
    // Everything is hidden before one control is shown, so switching from a text item to a date
    // cannot leave both visible in the shared cell. Every change of item also resets the value to
    // its default, and what had been entered is lost.
    for (QWidget* w : {static_cast<QWidget*>(cboValue), static_cast<QWidget*>(txtValue), static_cast<QWidget*>(dtpValue),
                       static_cast<QWidget*>(numValue)})
        w->hide();
    const ConditionItem* item = currentItem();
    if (!item) {
        cboLogic->Clear();
        for (QWidget* w : {static_cast<QWidget*>(cboLogic), static_cast<QWidget*>(lblLogic), static_cast<QWidget*>(lblValue)})
            w->hide();
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(cboLogic), static_cast<QWidget*>(lblLogic), static_cast<QWidget*>(lblValue)})
        w->show();
    cboLogic->Clear();
    for (ConditionLogic l : ConditionLogicsOf(item->type)) {
        cboLogic->AddItem(ConditionLogicCaption(l));
        cboLogic->SetItemData(cboLogic->NewIndex(), int(l));
    }
    // A kind always offers at least one relation, so index 0 exists.
    cboLogic->SetListIndex(0);
    switch (item->type) {
    case ConditionDataType::Lookup:
        cboValue->show();
        lblValue->setBuddy(cboValue);
        // The table and its columns are the report's own, never typed.
        FillCboFromTable(*cboValue, item->table, item->idField, item->captionField,
                         QStringLiteral(" Order by ") + item->captionField);
        // An empty table leaves the index at -1, which Ok turns into a request to choose a value.
        cboValue->SetListIndex(cboValue->ListCount() > 0 ? 0 : -1);
        break;
    case ConditionDataType::DateTime:
        dtpValue->show();
        lblValue->setBuddy(dtpValue);
        dtpValue->SetValue(ShopNow());
        break;
    case ConditionDataType::Text:
        txtValue->show();
        lblValue->setBuddy(txtValue);
        txtValue->SetText(QString());
        break;
    case ConditionDataType::Number:
        numValue->show();
        lblValue->setBuddy(numValue);
        numValue->SetValue(0);
        break;
    }
}

void frmpop_Condition_Editor::Ok()
{
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    const ConditionItem* item = currentItem();
    if (!item || cboLogic->ListIndex() < 0) {
        MsgBox(QStringLiteral("请选择条件的项和关系。"), vb::vbExclamation, QStringLiteral("提示信息"));
        return;
    }
    if (item->type == ConditionDataType::Lookup && cboValue->ListIndex() < 0) {
        // An empty value list gives no value that a document could match.
        MsgBox(QStringLiteral("请选择条件的值。"), vb::vbExclamation, QStringLiteral("提示信息"));
        return;
    }
    // Built from scratch, so changing a text condition into a number one leaves no old string
    // behind. mCondition is replaced only at the end, after all the checks, and a refused OK keeps
    // it as it was.
    Condition c;
    c.itemName = item->name;
    c.itemCaption = cboItem->Text();
    c.type = item->type;
    // Set for every kind and replaced below for DateTime. Other kinds thus carry the current time
    // in this field; the grid's hidden column shows it, but Fragment does not bind it.
    c.datetimeValue = ShopNow();
    switch (item->type) {
    case ConditionDataType::DateTime:
        c.datetimeValue = dtpValue->Value();
        c.valueCaption = GetChsDateTimeString(c.datetimeValue);
        break;
    case ConditionDataType::Number:
        c.numberValue = numValue->Value();
        c.valueCaption = conv::NumText(c.numberValue);
        break;
    case ConditionDataType::Lookup:
        c.valueCaption = cboValue->Text();
        // The index is not -1 here, as the lookup check above has already returned in that case.
        c.bigintValue = cboValue->ItemData(cboValue->ListIndex());
        break;
    case ConditionDataType::Text:
        c.stringValue = txtValue->Text();
        c.valueCaption = c.stringValue;
        break;
    }
    // Reverses the int(l) that cboItem_Click stored as the entry's data.
    c.logic = ConditionLogic(cboLogic->ItemData(cboLogic->ListIndex()));
    mCondition = c;
    Confirm();
}

// ---------------------------------------------------------------- list

namespace {
struct ConditionGridColumn {
    const char* key;
    const char* header;
    int width;
    bool shown;
};
// The order here is the column order in the grid. ShowModel finds columns by key, so entries can
// be moved freely, but a renamed key must be changed there as well. The hidden columns hold the
// raw values behind the captions.
const ConditionGridColumn kConditionGridColumns[] = {
    {"FieldDataType", "FieldDataType", 1620, false}, {"FieldCaption", "项", 1350, true},
    {"FieldName", "FieldName", 1290, false},         {"LogicCaption", "关系", 1080, true},
    {"LogicExpression", "LogicExpression", 1875, false}, {"enmLogic", "enmLogic", 1140, false},
    {"ValueCaption", "值", 2760, true},              {"StringValue", "StringValue", 1410, false},
    {"DatetimeValue", "DatetimeValue", 1560, false}, {"NumberValue", "NumberValue", 1470, false},
    {"BigintValue", "BigintValue", 1305, false},     {"Sql", "Sql", 1170, false},
};
const QColor kConditionRowColor(192, 192, 192);
const QColor kConditionRowAltColor(224, 224, 224);

// name is read as Latin-1 and caption as UTF-8, so Chinese text belongs in the caption only. The
// parent owns the button.
QPushButton* conditionButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFixedSize(855 / flex::kTwipsPerPixel + 10, 360 / flex::kTwipsPerPixel + 2);
    return b;
}
} // namespace

// The list object and its box are both children of panel and are destroyed with it. The items go
// through the model's constructor first, so the editor later offers only those it kept.
RptConditionList::RptConditionList(QWidget* panel, QGridLayout* grid, int row, std::vector<ConditionItem> items)
    : QObject(panel), m_model(std::move(items))
{
    auto* box = new QWidget(panel);
    box->setObjectName(QStringLiteral("picCondition"));
    auto* lay = new QGridLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    lblCondition = new QLabel(QStringLiteral("统计条件(&C)："), box);
    grdCondition = new VSFlexGrid(box, QStringLiteral("grdCondition"));
    lblCondition->setBuddy(grdCondition);
    std::vector<VSFlexGrid::ColumnSpec> specs;
    for (const ConditionGridColumn& c : kConditionGridColumns)
        specs.push_back({QString::fromLatin1(c.key), QString::fromUtf8(c.header), c.width, colclass::kReadOnly, !c.shown,
                         flex::flexDTString});
    // The columns must exist before the ColIndex calls below can find them by key.
    grdCondition->DefineColumns(specs);
    grdCondition->SetFixedCols(0);
    grdCondition->SetRows(1);
    // The grid shows the model: nothing typed into it would reach the conditions.
    grdCondition->SetEditable(flex::flexEDNone);
    grdCondition->SetSelectionMode(flex::flexSelectionByRow);
    grdCondition->SetRowHeightMin(350);
    grdCondition->ColWidthMin = 300;
    for (const ConditionGridColumn& c : kConditionGridColumns) {
        const int i = grdCondition->ColIndex(QString::fromLatin1(c.key));
        grdCondition->SetColAlignment(i, flex::flexAlignLeftCenter);
        grdCondition->SetColFixedAlignment(i, flex::flexAlignCenterCenter);
    }
    grdCondition->horizontalHeader()->setStretchLastSection(true);
    grdCondition->setMinimumHeight(110);
    lblNote = new QLabel(QStringLiteral("说明：    各条件之间是“并且”关系。"), box);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    btnAddCondition = conditionButton(box, "btnAddCondition", "添加(&A)");
    btnEditCondition = conditionButton(box, "btnEditCondition", "修改(&E)");
    btnDelCondition = conditionButton(box, "btnDelCondition", "删除(&X)");
    btnMoveUpCondition = conditionButton(box, "btnMoveUpCondition", "上移(&U)");
    btnMoveDownCondition = conditionButton(box, "btnMoveDownCondition", "下移(&D)");
    lay->addWidget(lblCondition, 0, 0, 1, 3);
    // The grid spans rows 1 to 4 while the buttons take 1 to 3. Row 4 gets the stretch, which
    // keeps the buttons together at the top.
    lay->addWidget(grdCondition, 1, 0, 4, 1);
    lay->addWidget(btnAddCondition, 1, 1);
    lay->addWidget(btnEditCondition, 2, 1);
    lay->addWidget(btnMoveUpCondition, 2, 2);
    lay->addWidget(btnDelCondition, 3, 1);
    lay->addWidget(btnMoveDownCondition, 3, 2);
    lay->setRowStretch(4, 1);
    lay->addWidget(lblNote, 5, 0, 1, 3);
    lay->setColumnStretch(0, 1);
    // A column span of -1 reaches to the last column of the criteria grid, however many it has.
    grid->addWidget(box, row, 0, 1, -1);
    connect(btnAddCondition, &QPushButton::clicked, this, [this] { btnAddCondition_Click(); });
    connect(btnEditCondition, &QPushButton::clicked, this, [this] { btnEditCondition_Click(); });
    connect(btnDelCondition, &QPushButton::clicked, this, [this] { btnDelCondition_Click(); });
    connect(btnMoveUpCondition, &QPushButton::clicked, this, [this] { btnMoveUpCondition_Click(); });
    connect(btnMoveDownCondition, &QPushButton::clicked, this, [this] { btnMoveDownCondition_Click(); });
}

int RptConditionList::CurrentIndex() const
{
    // Converts a grid row to a model index: with one fixed row, grid row 3 is condition 2. A
    // heading row gives -1, and so does a row beyond the model's conditions.
    const int r = grdCondition->Row();
    if (r < grdCondition->FixedRows() || r >= grdCondition->Rows()) return -1;
    const int i = r - grdCondition->FixedRows();
    return i < m_model.Count() ? i : -1;
}

void RptConditionList::ShowModel(int iCurrent)
{
    const int fixed = grdCondition->FixedRows();
    // The row count is set before any text, so each row written below exists and rows of removed
    // conditions disappear.
    grdCondition->SetRows(fixed + m_model.Count());
    auto set = [this](int r, const char* key, const QString& text) {
        grdCondition->SetTextMatrix(r, grdCondition->ColIndex(QString::fromLatin1(key)), text);
    };
    for (int i = 0; i < m_model.Count(); ++i) {
        const Condition& c = m_model.At(i);
        const int r = fixed + i;
        set(r, "FieldCaption", c.itemCaption);
        set(r, "FieldName", c.itemName);
        set(r, "LogicCaption", ConditionLogicCaption(c.logic));
        set(r, "LogicExpression", ConditionLogicExpression(c.logic));
        set(r, "enmLogic", QString::number(int(c.logic)));
        set(r, "ValueCaption", c.valueCaption);
        set(r, "StringValue", c.stringValue);
        set(r, "DatetimeValue", ConditionDateText(c.datetimeValue));
        set(r, "NumberValue", conv::NumText(c.numberValue));
        set(r, "BigintValue", QString::number(c.bigintValue));
        set(r, "FieldDataType", QString::number(int(c.type)));
        set(r, "Sql", QString());
        // Shading follows the position, not the condition, so the stripes still alternate after a
        // move or deletion.
        for (int col = 0; col < grdCondition->Cols(); ++col)
            grdCondition->SetCellBackColor(r, col, i % 2 == 0 ? kConditionRowColor : kConditionRowAltColor);
    }
    // An index outside the list keeps the present row, limited to the last one. With one fixed
    // row, three conditions and current row 5, min(5, 1 + 3 - 1) selects row 3. An empty list
    // selects nothing.
    if (iCurrent >= 0 && iCurrent < m_model.Count()) grdCondition->SetRow(fixed + iCurrent);
    else if (m_model.Count() > 0) grdCondition->SetRow(std::min(grdCondition->Row(), fixed + m_model.Count() - 1));
}

bool RptConditionList::runEditor(bool blnIsEdit, Condition& c)
{
    frmpop_Condition_Editor dlg(grdCondition->window());
    // Init reads these fields, so they are set before the dialog is shown. When adding, mCondition
    // is passed too, but Init ignores it unless mblnIsEdit is set.
    dlg.mItems = m_model.Items();
    dlg.mblnIsEdit = blnIsEdit;
    dlg.mCondition = c;
    // On cancel, c stays as the caller gave it.
    if (!ShowPopup(dlg)) return false;
    c = dlg.mCondition;
    return true;
}

void RptConditionList::btnAddCondition_Click()
{
    Condition c;
    if (!runEditor(false, c)) return;
    QString why;
    if (!m_model.Add(c, &why)) {
        MsgBox(why, vb::vbCritical, QStringLiteral("提示信息"));
        return;
    }
    // Add appends, so the new condition is the last one and becomes current.
    ShowModel(m_model.Count() - 1);
}

void RptConditionList::btnEditCondition_Click()
{
    const int i = CurrentIndex();
    if (i < 0) return;
    // A copy, so the stored condition changes only through Update and its checks.
    Condition c = m_model.At(i);
    if (!runEditor(true, c)) return;
    QString why;
    if (!m_model.Update(i, c, &why)) {
        MsgBox(why, vb::vbCritical, QStringLiteral("提示信息"));
        return;
    }
    ShowModel(i);
}

void RptConditionList::btnDelCondition_Click()
{
    const int i = CurrentIndex();
    if (i < 0) return;
    // Of three conditions, deleting index 2 makes min(2, 1) = 1 current. Deleting the only one
    // passes -1.
    m_model.Remove(i);
    // The condition now in its place (or the new last one) becomes current.
    ShowModel(std::min(i, m_model.Count() - 1));
}

void RptConditionList::btnMoveUpCondition_Click()
{
    const int i = CurrentIndex();
    // The selection follows the moved condition, so repeated clicks carry the same one further up.
    if (m_model.MoveUp(i)) ShowModel(i - 1);
}

void RptConditionList::btnMoveDownCondition_Click()
{
    const int i = CurrentIndex();
    if (m_model.MoveDown(i)) ShowModel(i + 1);
}
