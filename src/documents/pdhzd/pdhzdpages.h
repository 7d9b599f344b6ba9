#pragma once
// The four pages of a saved stock-take summary, one loader for the Read form and the
// header-only Edit: the zone stock-takes taken in with the lines of the current one, the
// per-goods sum of their lines (read again each time, it is not stored), the missed goods
// and the result (the engine's grdMx with the stored totals).  The grids have the
// wizard's columns and keys, all closed to typing but the picture buttons.
#include "documents/engine/docsave.h"
#include "platform/vsgrid.h"
#include <QObject>
#include <vector>

class DocReadForm;
class QTabWidget;

// The missed goods' lines: the summary's kind over TPdhzdMissMx, no stock leg.
const DocKind& PdhzdMissKind();
// The columns of the zone stock-take list, the zone lines and the per-goods sum, as the
// wizard shows them.
std::vector<VSFlexGrid::ColumnSpec> PdhzdZoneColumns();
std::vector<VSFlexGrid::ColumnSpec> PdhzdZoneLineColumns();
std::vector<VSFlexGrid::ColumnSpec> PdhzdZoneSumColumns();
// A read-only goods grid as the wizard and these pages build them (sortable, by row).
VSFlexGrid* MakePdhzdGrid(QWidget* parent, const char* name, const std::vector<VSFlexGrid::ColumnSpec>& cols);

class PdhzdPages : public QObject {
    Q_OBJECT
public:
    // Builds tabMain in place of the form's result grid: the result grid and the stored
    // totals move onto their pages.
    explicit PdhzdPages(DocReadForm& form);

    // Fills pages 1 to 3 of summary dblId (the form fills grdMx itself).
    void Load(double dblId);
    // The lines of the zone stock-take in grdFqpdd's current row.
    void ShowFqpddMx();
    // The stored lists in the order shown: the zone list, the missed goods, then `result`.
    std::vector<DocLineOrder> Orders(DocLineOrder result) const;

    QTabWidget* tabMain = nullptr;
    VSFlexGrid* grdFqpdd = nullptr;
    VSFlexGrid* grdFqpddMx = nullptr;
    VSFlexGrid* grdFqpddMxSum = nullptr;
    VSFlexGrid* grdMissMx = nullptr;

private:
    DocReadForm& m_form;
    void closeToTyping(VSFlexGrid& g, const QString& band, const QString& stem);
};
