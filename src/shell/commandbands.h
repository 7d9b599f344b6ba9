#pragma once
// The command bands of the main windows: the menu bar bndMenu, its group bands and
// the small bands a desktop icon or picture opens.  One table describes them; both
// main windows build their menu control mnuMain from it, the picture desktop with its
// shorter band bndHospital.  A click on any tool of mnuMain goes to the dispatcher,
// which ignores the names it has no row for (the tools that only open a sub-band).
#include "platform/bands.h"
#include <QString>
#include <vector>

class ActiveBar;
class QWidget;

struct CommandToolDef {
    QString name;         // "tolCgddNew"; empty for a separator
    QString caption;      // "新增"
    QString subBand;      // the band the tool opens, empty for none
    QString description;  // shown as the tool's hint
    bool IsSeparator() const { return name.isEmpty(); }
};

struct CommandBandDef {
    QString name;  // "bndCggl"
    Band::Kind kind = Band::PopUp;
    std::vector<CommandToolDef> tools;
};

// The bands in table order (bndMenu first).  `pictureDesktop`: the bands of
// frmxt_Main_Vanta, whose bndHospital holds only the SQL tool.
const std::vector<CommandBandDef>& CommandBands(bool pictureDesktop);
// The band of the name (compared without regard to case), or nullptr.
const CommandBandDef* FindCommandBand(const QString& bandName, bool pictureDesktop);

// Adds every band of the table to the control.
void BuildCommandBands(ActiveBar& mnuMain, bool pictureDesktop);
// The database tool tolDatabase of bndXtwh: shown in single-user mode (0), hidden in
// network mode (1); any other mode leaves it as it is.
void ApplyDatabaseToolVisibility(ActiveBar& mnuMain, long lngArchitecture);

// The menu control mnuMain of a main window: every band of the table, the database
// tool set from the present mode, and each tool click handed to ExecToolByName.
ActiveBar* MakeMainMenu(QWidget* owner, bool pictureDesktop);
