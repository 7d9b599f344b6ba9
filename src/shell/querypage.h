#pragma once
// The query page "常用查询" of both main windows: the tab strip tabQry with the
// receivables "近期应收&1" (grdYs) and the payables "近期应付&2" (grdYf), each with its
// record count, total owed, day count and the button of the day editor, and the
// pop-up bands popYs and popYf with the grid tools.  The grid layouts are kept under
// the host window's name ("frmxt_Main.grdYs", "frmxt_Main_Vanta.grdYf" ...).  The main
// window places the page, calls LoadLayouts and ShowDays when it loads,
// RefreshCurrentTab when it switches to the page, and SaveLayouts when it unloads.
#include "platform/registryfaults.h"
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class ActiveBar;
class NumberBox;
class QPushButton;
class TabStrip;
class VSFlexGrid;
struct OwedDayEditor;

// One column of the two lists: the key of each position for the receivables (the
// wholesale sales) and the payables (the purchase receipts), the caption of each (the
// second where they differ), the design width in twips, and the line it is written on.
struct QryPageColumn {
    const char* ysKey;
    const char* yfKey;
    const char* ysCaption;
    const char* yfCaption;
    int width;
    bool number;
    registryfaults::Where where = {};  // given by its builder (QryColumnRow, registryfaults::Placed)
};
const std::vector<QryPageColumn>& QryPageColumns();
// What of the columns disagrees with the kinds they list: a key of the kind's header
// shown under another caption than the kind's own list gives it (its owed and paid
// amounts under 欠款金额 and 已收款 / 已付款), a key the kind's list does not have, a
// figure column not read as a number.  One text a fault, at the column's line; the
// build, the start and every test program run it (registryfaults).
QStringList QryPageColumnFaults(const std::vector<QryPageColumn>& columns);

class QryPage : public QWidget {
    Q_OBJECT
public:
    // `strHostFormName`: "frmxt_Main" or "frmxt_Main_Vanta"; `abrPopMenu`: the host
    // window's pop-up holder (nullptr: the page makes its own).
    explicit QryPage(const QString& strHostFormName, QWidget* parent = nullptr, ActiveBar* abrPopMenu = nullptr);
    ~QryPage() override;

    TabStrip* tabQry;
    VSFlexGrid* grdYs;
    NumberBox* txtQsJls;
    NumberBox* txtQshj;
    NumberBox* txtPfxsdJqyjsDays;
    QPushButton* btnResetPfxsdJqyjs;
    VSFlexGrid* grdYf;
    NumberBox* txtQfJls;
    NumberBox* txtQfhj;
    NumberBox* txtCgjhdJqyjsDays;
    QPushButton* btnResetCgjhdJqyjs;
    ActiveBar* abrPopMenu;

    QString HostFormName() const { return m_host; }
    // The grid layouts of grdYf and grdYs, in this order, under the host's name.
    void LoadLayouts();
    void SaveLayouts();
    // The day counts of the program into the day boxes.
    void ShowDays();
    // Reads the list of the current tab of tabQry again.
    void RefreshCurrentTab();

    // The handlers of the page.
    void tabQry_Click(int index);
    void grdYs_MouseUp(int button, int shift, int x, int y);
    void grdYf_MouseUp(int button, int shift, int x, int y);
    void btnResetPfxsdJqyjs_Click();
    void btnResetCgjhdJqyjs_Click();
    void abrPopMenu_ToolClick(const QString& toolName);

private:
    QString m_host;
    OwedDayEditor pfxsdEditor() const;
    OwedDayEditor cgjhdEditor() const;
};
