#pragma once
// The stock of one goods item per warehouse, spelt out in its packages, and, for the new
// wholesale sale, the item's wholesale sales of the last three days.  A small modal
// pop-up with no result, filled from its inputs when the protocol initialises it
// (ShowSpKc is the caller's side).  Escape, Space or Enter closes it.
#include "popups/sppopup.h"
#include <QString>

class ActiveBar;
class QPushButton;
class TabStrip;
class VSFlexGrid;

class frmpop_SpKc : public SpPopup {
    Q_OBJECT
public:
    explicit frmpop_SpKc(QWidget* parent = nullptr);
    ~frmpop_SpKc() override;

    long mlngSpId = 0;
    QString mstrCustomerFormName;

    void Init() override;
    // The recent-sales page: shown only for the new wholesale sale.
    bool SalesPageShown() const;
    QString Unit() const { return m_unit; }

    TabStrip* tabKc;
    VSFlexGrid* grdSpKc;
    VSFlexGrid* grdSellHistory;
    QPushButton* btnCancel;
    ActiveBar* abrPopMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_unit;
};

// The caller's side for a document line (not the blank entry row): the pop-up below the
// current cell of grdLine for the line's goods, shown and unloaded.
void ShowSpKc(VSFlexGrid* grdLine, long lngSpId, const QString& strCallerFormName);
