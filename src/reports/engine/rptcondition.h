#pragma once
// The condition list of the report forms that filter their documents by conditions
// the operator builds: each condition names an item (a column of the documents'
// header the report offers), a relation and a value, and all of them hold together
// ("并且").  The list is a typed model: the report gives the items it offers
// (ConditionItem), the editor makes conditions of them, and the model turns them into
// a statement part over those columns only, every value bound, and into the condition
// description that is printed with the report.  The grid grdCondition only shows the
// model; nothing is read back from it.
#include "reports/engine/rptfragment.h"
#include "platform/popupdialog.h"
#include <QDateTime>
#include <QObject>
#include <QString>
#include <vector>

class ComboBox;
class DatePicker;
class NumberBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class TextBox;
class VSFlexGrid;

// The kind of an item's values (the stored codes).
enum class ConditionDataType { Lookup = 0, DateTime = 1, Text = 2, Number = 3 };
// The relation of a condition (the stored codes).
enum class ConditionLogic { Like = 1, Less = 2, LessEqual = 3, Equal = 4, GreaterEqual = 5, Greater = 6 };

// An item a report offers: the column name, its caption, the kind of its values and,
// for a lookup item, the table whose records are its values (their id and caption
// columns; the captions give the order).
struct ConditionItem {
    long id = 0;
    QString name;      // "CgjhdGysId"
    QString caption;   // "供应商"
    ConditionDataType type = ConditionDataType::Lookup;
    QString table;     // lookup only: "TGys"
    QString idField;   // "GysId"
    QString captionField;  // "GysName"
};

// One condition, as the editor makes it: the item by name, the relation, the value of
// the item's kind (the others keep their defaults) and the value as shown.
struct Condition {
    QString itemName;
    QString itemCaption;
    ConditionLogic logic = ConditionLogic::Equal;
    ConditionDataType type = ConditionDataType::Lookup;
    QString valueCaption;
    QString stringValue;
    QDateTime datetimeValue;
    double numberValue = 0;
    long bigintValue = 0;
};

// The relations an item of a kind offers, in the editor's order.
std::vector<ConditionLogic> ConditionLogicsOf(ConditionDataType type);
QString ConditionLogicCaption(ConditionLogic logic);     // "包含", "小于" ...
QString ConditionLogicExpression(ConditionLogic logic);  // "Like", "<" ...

// The conditions of one report window and the items it offers.
class ConditionModel {
public:
    // Items whose names (or lookup table and columns) are not plain names are left out.
    explicit ConditionModel(std::vector<ConditionItem> items = {});

    const std::vector<ConditionItem>& Items() const { return m_items; }
    // The item of a name, without regard to case; null when the report offers none.
    const ConditionItem* FindItem(const QString& strName) const;

    int Count() const { return int(m_rows.size()); }
    const Condition& At(int i) const { return m_rows[size_t(i)]; }
    // A condition is accepted only over an offered item, with a relation its kind
    // offers; its item name, caption, kind and relation captions are taken from the
    // item.  False, with the reason in strError, when refused.
    bool Add(const Condition& c, QString* strError = nullptr);
    bool Update(int i, const Condition& c, QString* strError = nullptr);
    void Remove(int i);
    // The condition and its neighbour exchange places; false at the end of the list.
    bool MoveUp(int i);
    bool MoveDown(int i);
    void Clear() { m_rows.clear(); }

    // The conditions as one statement part, in the list's order, joined by " and ":
    // the item's column (strPrefix in front, for a report over two document tables
    // that share the stems), the relation, "?"; the values bound.  Empty for an empty
    // list.  A condition over a column the report does not offer is refused: false,
    // with the reason in strError.
    bool Fragment(RptSqlFragment& out, const QString& strPrefix = QString(), QString* strError = nullptr) const;
    // The condition description: caption, relation caption, "“" value caption "”", the
    // conditions joined by "；并且，"; empty for an empty list.
    QString Description() const;

private:
    std::vector<ConditionItem> m_items;
    std::vector<Condition> m_rows;
    bool normalise(Condition& c, QString* strError) const;
};

// The condition editor "条件编辑器": the item, the relation and the value of one
// condition.  The caller sets the items and, to edit, mblnIsEdit and the condition,
// shows it and reads mCondition when the operator confirmed.
class frmpop_Condition_Editor : public PopupDialog {
    Q_OBJECT
public:
    explicit frmpop_Condition_Editor(QWidget* parent = nullptr);

    std::vector<ConditionItem> mItems;  // the items offered, in their order
    bool mblnIsEdit = false;
    Condition mCondition;  // input when editing (by item name, relation, value); result

    // Fills the item list and, when editing, preselects the condition's item (by name,
    // without regard to case), relation and value; otherwise the first item.
    void Init() override;
    // The item chosen: the relations of its kind and the value control with its default.
    void cboItem_Click();
    void Ok();

    ComboBox* cboItem;
    QLabel* lblLogic;
    ComboBox* cboLogic;
    QLabel* lblValue;
    ComboBox* cboValue;
    TextBox* txtValue;
    DatePicker* dtpValue;
    NumberBox* numValue;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    const ConditionItem* currentItem() const;
};

// The list on the criteria panel: the label "统计条件(&C)：", the grid grdCondition, the
// note "说明：" and the buttons to add, edit, delete and move conditions.
class RptConditionList : public QObject {
    Q_OBJECT
public:
    // Places the list (its label, grid, buttons and note) on a row of the criteria grid.
    RptConditionList(QWidget* panel, QGridLayout* grid, int row, std::vector<ConditionItem> items);

    ConditionModel& Model() { return m_model; }
    const ConditionModel& Model() const { return m_model; }

    void btnAddCondition_Click();
    void btnEditCondition_Click();
    void btnDelCondition_Click();
    void btnMoveUpCondition_Click();
    void btnMoveDownCondition_Click();
    // The grid rebuilt from the model, the condition iCurrent current (-1: none).
    void ShowModel(int iCurrent);
    // The condition of the grid's current row, -1 when none.
    int CurrentIndex() const;

    QLabel* lblCondition = nullptr;
    VSFlexGrid* grdCondition = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* btnAddCondition = nullptr;
    QPushButton* btnEditCondition = nullptr;
    QPushButton* btnDelCondition = nullptr;
    QPushButton* btnMoveUpCondition = nullptr;
    QPushButton* btnMoveDownCondition = nullptr;

private:
    ConditionModel m_model;
    // The editor over the model's items; true, with the condition, when confirmed.
    bool runEditor(bool blnIsEdit, Condition& c);
};

// The texts the grid shows of a condition's hidden values.
QString ConditionDateText(const QDateTime& d);  // "yyyy-MM-dd HH:mm:ss", the time left out at 00:00:00
