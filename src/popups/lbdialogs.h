#pragma once
// Two small dialogs over the category trees of the master records:
//   frmpop_Change2Lb        chooses the category that the records of another category
//                           move to (goods, customers or suppliers); it writes nothing;
//   frmpop_SellInfo_CopyTo  ticks the customers that an agreed sale price is copied to.
#include "platform/popupdialog.h"
#include "platform/recordset.h"
#include <QString>

class MultiLineTextBox;
class QLabel;
class QPushButton;
class TreeNode;
class TreeView;

class frmpop_Change2Lb : public PopupDialog {
    Q_OBJECT
public:
    explicit frmpop_Change2Lb(QWidget* parent = nullptr);

    QString mstrDataEName;  // "Gys", "Kh" or "Sp" (any case)
    QString mstrDataCName;  // "供应商", "客户" or "商品"
    long mlngLbIdOld = 0;
    QString mstrLbPathOld;
    long mlngLbIdNew = 0;          // out
    QString mstrPreKindCodeNew;    // out: the chosen category's code

    void Init() override;
    // Checks the chosen node; confirms or tells every fault at once.
    void Save();

    QLabel* lblCaption1;
    QLabel* lblCaption2;
    MultiLineTextBox* rtbLbPathOld;
    QLabel* lblPrompt;
    TreeView* tvwSyb;
    MultiLineTextBox* rtbLbPathNew;
    QPushButton* btnSave;
    QPushButton* btnExit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class frmpop_SellInfo_CopyTo : public PopupDialog {
    Q_OBJECT
public:
    explicit frmpop_SellInfo_CopyTo(QWidget* parent = nullptr);

    // The ticked customers after a confirmation: one record each, field KhId.
    RecordsetPtr mrecKhIdReturn;

    // Asks, then gathers the ticked customers; "No" keeps the dialog open.
    void Ok();
    // Gives every node below `node` its tick state (set by code: no NodeCheck).
    static void CascadeCheck(TreeNode* node);

    QLabel* lblTitle;
    TreeView* tvwKhTree;
    QPushButton* btnOk;
    QPushButton* btnExit;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QStringList m_keysInOrder;  // every node, in the order it was added
    void loadTree();
};
