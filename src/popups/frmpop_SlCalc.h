#pragma once
// The quantity calculator of a document line: the goods item's packages, the base unit
// and the packages smaller than it, one row each; the operator types counts and gets
// the quantity in base units, the package expression and its notes back.  A
// borderless modal pop-up filled from the inputs when the protocol initialises it
// (RunSlCalc is the caller's side).  The expression is read and written by the package
// rules (rules/package.h); the form only shows and edits the rows.
#include "popups/sppopup.h"
#include "rules/package.h"
#include <QString>
#include <vector>

class ActiveBar;
class QLabel;
class QPushButton;
class VSFlexGrid;

class frmpop_SlCalc : public SpPopup {
    Q_OBJECT
public:
    explicit frmpop_SlCalc(QWidget* parent = nullptr);
    ~frmpop_SlCalc() override;

    long mlngSpId = 0;
    double mdblSl = 0;        // in: the line's quantity; out: the total
    QString mstrUnit;
    QString mstrPackage;      // in: the line's expression; out: the counted rows'
    bool mblnOnlyLoadVisiblePackage = false;
    QString mstrPackageNote;
    QString mstrPackageLeftNote;
    QString mstrPackageRightNote;

    // The load-time work: the packages of the goods item as rows, the counts of the
    // input expression, the caller's quantity in lblSl.
    void Init() override;
    // The rows as the package rules read them.
    std::vector<SlCalcRow> Rows() const;
    // A count entered in a row (the leading number of the text): its quantity and the
    // total follow.
    void SetCount(int row, const QString& strTyped);
    void Ok();

    QLabel* lblSl;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    VSFlexGrid* grdPackage;
    ActiveBar* abrPopMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    SlPackageEntries m_entries;
    // The count being typed was refused as the calculator was confirmed.
    bool m_countRefused = false;
    void addPackageRows(bool blnAboveUnit);
    void addRow(double id, const QString& name, double rate, const QString& rateNote);
    void showTotal();
};

// The caller's side for a document line (not the blank entry row): the calculator below
// the current cell of grdLine with the line's values; true, with the results written
// back into the references, when the operator confirmed.
struct SlCalcLine {
    long lngSpId = 0;
    double dblSl = 0;
    QString strUnit;
    QString strPackage;
    bool blnOnlyVisible = false;
    QString strPackageNote{}, strPackageLeftNote{}, strPackageRightNote{};
};
bool RunSlCalc(VSFlexGrid* grdLine, SlCalcLine& line);
