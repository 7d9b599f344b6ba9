#pragma once
// Quick add and quick edit of goods, for a clerk entering a document: frmpop_AddSp
// files a new goods item under a category (chosen, or found from the category keywords
// in its name) with the category's next code, and frmpop_EditSp changes the
// descriptive data of one goods item (never its category, code or prices).  Both are
// rows of the master entry engine; what they share (the goods-library look-ups, the
// main-supplier box and the remembered options) lives in QuickGoodsDialog.
#include "grids/headerchoices.h"
#include "master/engine/masterentry.h"
#include "platform/recordset.h"
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class ComboBox;
class QCheckBox;
class QPushButton;
class QRadioButton;
class TreeView;

// ---- without a window ----

// The goods-library rows whose column ("SpName" or "SpTm") equals the trimmed text,
// or contains it when blnFuzzy.  Null after a failed query (reported there).
RecordsetPtr FindSpkRows(const QString& strColumn, const QString& strText, bool blnFuzzy);

// The category keywords of the goods, by keyword text: (keyword, category id).
std::vector<std::pair<QString, long>> LoadSplbKeywords();
// The category of the first keyword (in the list's order) contained in the name for
// which `hasCategory` is true; 0 when none.
long SplbIdByKeyword(const std::vector<std::pair<QString, long>>& keywords, const QString& strName,
                     const std::function<bool(long)>& hasCategory);

// An option button's stored key: "True" or "False", anything else leaves it unset.
std::optional<bool> CfgOptionValue(const QString& strParaName);

// ---- the dialogs ----

// The engine row of the goods dialogs (补充《商品》 and 修改《商品》).
masterentry::EntryDef QuickGoodsDef(masterentry::EntryMode mode);

class QuickGoodsDialog : public masterentry::EntryDialog {
    Q_OBJECT
public:
    QuickGoodsDialog(masterentry::EntryMode mode, const QString& formName, QWidget* parent = nullptr);

    TreeView* Tree() const { return m_tvw; }
    ComboBox* GysBox() const { return m_cboGys; }
    QCheckBox* Check(const QString& name) const;
    QRadioButton* Option(const QString& name) const;

    // The look-ups in the goods library (only while chkFindSpk is ticked): one row fills
    // the boxes, several open the library search, none changes nothing.
    void SearchSpkByName();
    void SearchSpkByTm();
    // The supplier picker for the main supplier.
    void FindGys();
    // Quick add: the category of the name's first keyword, else the root.
    void SelectSplbByKeyword();

    void done(int r) override;

protected:
    void InitExtra() override;
    QStringList ExtraFaults(const masterentry::EntryValues& values, int stage) override;
    // A save refused because the chosen category was deleted elsewhere: the tree is
    // read again.
    void SaveFailed() override;
    void ExtraValues(masterentry::EntryValues& values) const override;

private:
    QString m_formName;
    TreeView* m_tvw = nullptr;
    ComboBox* m_cboGys = nullptr;
    std::vector<std::pair<QString, long>> m_keywords;
    void buildAdd();
    void buildEdit();
    void buildShared();
    void applyEnabling();
    void nameChanged();
    void searchSpk(bool byName);
    void placeBeside(const QString& control, QWidget* w);
    QString key(const QString& control) const { return m_formName + u'_' + control; }
    void readKeys(const QStringList& checks, const QStringList& options);
};

class frmpop_AddSp : public QuickGoodsDialog {
    Q_OBJECT
public:
    explicit frmpop_AddSp(QWidget* parent = nullptr);
};

class frmpop_EditSp : public QuickGoodsDialog, public SpEditPopup {
    Q_OBJECT
    Q_INTERFACES(SpEditPopup)
public:
    explicit frmpop_EditSp(QWidget* parent = nullptr);
    PopupDialog& Popup() override { return *this; }
    bool SpGoneAtSave() const override { return RowGoneAtSave(); }
    void Init() override;

    // SpEditPopup carries mlngSpId, mstrSpTm, mstrSpNum, mstrSpName, mstrSpGgxh and
    // mblnSpJldwCanEdit;
    // the remark is the entry interface's mstrBz.
    QString mstrCd;
    QString mstrSpJldw;
    long mlngMainGysId = 0;
    bool mblnVisible = false;

protected:
    void InitExtra() override;
    void AfterSave(const masterentry::EntryValues& values) override;
};
