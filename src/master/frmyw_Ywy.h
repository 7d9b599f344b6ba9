#pragma once
// Salesmen and their commission rates: the list window frmyw_Ywy_View, whose right
// grid holds one commission factor per goods item of the selected salesman (0.05 is
// five per cent), and the dialogs frmyw_Ywy_New and frmyw_Ywy_Edit.  The goods browser
// pushes goods into the rate grid through SpBonusRateTarget.
#include "engine/masterentry.h"
#include "engine/masterlist.h"
#include "popups/pushtargets.h"

class Band;
class VSFlexGrid;

// ---- the rate rows, without a window; each runs in a transaction of its own ----
// A new rate row of the salesman for the goods item, factor 0; its id.  Raises.
double AddYwySpBonusRate(long lngYwyId, long lngSpId);
// The factor of a typed text: its leading number (0 when it has none).
double BonusRateFromText(const QString& strText);
// Stores the factor and stamps the row's edit time (`datNow`).  Raises.
void UpdateYwySpBonusRate(double dblRateId, double dblRate, const QDateTime& datNow);
// Deletes a salesman with every commission rate of his, inside the caller's
// transaction: an id handed out again must not inherit them.  False after a reported
// failure.
bool DeleteYwyWithRates(double dblYwyId);

// The goods browser over the rate grid.  The browser pushes each chosen goods item
// back through target.InitBonusRateRowById.
void OpenGoodsBrowserForRates(SpBonusRateTarget& target, VSFlexGrid& grid);

masterentry::EntryDef YwyEntryDef(masterentry::EntryMode mode);
masterlist::ListDef YwyListDef();

class frmyw_Ywy_Dialog : public masterentry::EntryDialog {
    Q_OBJECT
public:
    frmyw_Ywy_Dialog(masterentry::EntryMode mode, QWidget* parent);
    QString mstrTel;
    QString mstrAdr;
    double mdblBonusRate = 0;

protected:
    void AfterSave(const masterentry::EntryValues& values) override;
};

class frmyw_Ywy_New : public frmyw_Ywy_Dialog {
    Q_OBJECT
public:
    explicit frmyw_Ywy_New(QWidget* parent = nullptr);
};

class frmyw_Ywy_Edit : public frmyw_Ywy_Dialog {
    Q_OBJECT
public:
    explicit frmyw_Ywy_Edit(QWidget* parent = nullptr);
};

class frmyw_Ywy_View : public masterlist::MasterListDialog, public SpBonusRateTarget {
    Q_OBJECT
public:
    explicit frmyw_Ywy_View(QWidget* parent = nullptr);
    ~frmyw_Ywy_View() override;

    VSFlexGrid* grdView = nullptr;
    VSFlexGrid* grdBonusRate = nullptr;

    // The goods browser's call-back: a rate row of the current salesman for the goods
    // item, unless the grid lists it already.
    void InitBonusRateRowById(long lngSpId) override;
    void ShowBonusRateByYwyId(long lngYwyId);
    void ShowSpViewer4BonusRate();
    void DeleteBonusRate();
    // Enables the items of popBonusRate for the present rows (as the band opens).
    void PreparePopBonusRate();
    void ExecTool(const QString& toolName);

private:
    bool m_unloaded = false;
    void onRowChanged();
    void formatRateRow(int row);
};
