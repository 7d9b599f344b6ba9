#pragma once
// The header-choice keys of the document entry forms: a clerk adds a missing
// warehouse, supplier, customer, way, reason or salesman, or corrects the one chosen,
// without leaving the document; or corrects the goods of a line.  Each routine opens a
// fresh instance of its dialog by name (so a save in one call never makes a later,
// cancelled call look saved), shows it modally and, after a save, brings the combo box
// or the goods lines up to date.  Before any dialog loads it asks the right of the
// record's own window and refuses with "你没有使用该功能的权限；".
#include "grids/popupforms.h"
#include <QString>
#include <vector>

class ComboBox;
class VSFlexGrid;

// frmpop_EditSp: edits goods mlngSpId (set before Init).  Confirmed, the members hold
// the goods' barcode, number, name and model as saved.  An interface beside
// the dialog's own base (the entry-dialog engine), reached through CreatePopup like
// any pop-up; Popup() is the dialog that shows it.
class SpEditPopup {
public:
    virtual ~SpEditPopup() = default;
    virtual PopupDialog& Popup() = 0;
    // After a save refused because goods mlngSpId is no longer stored (deleted at
    // another workstation meanwhile): true, so that a list showing it lets it go.
    virtual bool SpGoneAtSave() const { return false; }
    long mlngSpId = 0;
    QString mstrSpTm;
    QString mstrSpNum;
    QString mstrSpName;
    QString mstrSpGgxh;
    // Whether the base unit may be changed (only the goods window allows it: document
    // lines already counted in the unit keep it elsewhere).
    bool mblnSpJldwCanEdit = false;
};
Q_DECLARE_INTERFACE(SpEditPopup, "tvrn.SpEditPopup")

// The goods quick add frmpop_AddSp of the documents' "tolAddSp": asks the right of the
// goods window first ("Sp_Zlgl"); the new goods' SpId when the operator saved one,
// else 0 (refused, unavailable or left).
long AddSpByDialog();

// Add: a new record's name joins the combo box with its id as item data (on the
// index the combo box reports for it), and the combo box selects it; the two combo
// boxes of a transfer both get it and keep their selection.
void AddCkToCbo(ComboBox& cbo);
void AddCkToTwoCbo(ComboBox& cbo1, ComboBox& cbo2);
void AddGysToCbo(ComboBox& cbo);
void AddKhToCbo(ComboBox& cbo);
void AddYhfsToCbo(ComboBox& cbo);
void AddJsfsToCbo(ComboBox& cbo);
void AddQtccyyToCbo(ComboBox& cbo);
void AddQtjcyyToCbo(ComboBox& cbo);
void AddZffsToCbo(ComboBox& cbo);
void AddTjyyToCbo(ComboBox& cbo);
void AddYwyToCbo(ComboBox& cbo);

// Edit: the selected record is edited and its item renamed; with nothing selected the
// message ("请先选择…。", for warehouses the caller's text) and no dialog.
void EditCkOfCbo(ComboBox& cbo, const QString& strMsgIfNoSelect);
void EditGysOfCbo(ComboBox& cbo);
void EditKhOfCbo(ComboBox& cbo);
void EditYhfsOfCbo(ComboBox& cbo);
void EditJsfsOfCbo(ComboBox& cbo);
void EditQtccyyOfCbo(ComboBox& cbo);
void EditQtjcyyOfCbo(ComboBox& cbo);
void EditZffsOfCbo(ComboBox& cbo);
void EditTjyyOfCbo(ComboBox& cbo);
void EditYwyOfCbo(ComboBox& cbo);

// Edits the goods of the current line of grd and writes its new barcode, number, name
// and model into every line of that goods (RefreshSpOfGrd).  On a row that is
// no goods line (RowState not 0..3, the blank entry row among them) the caller's
// message.  The grid gets the focus back either way.  A form that shows the goods in
// several grids names them all in refreshIn, in the order they are brought up to date
// (grd among them or not); empty: grd alone.
void EditSpOfGrdRow(VSFlexGrid& grd, const QString& strMsgIfNoSp, const std::vector<VSFlexGrid*>& refreshIn = {});
