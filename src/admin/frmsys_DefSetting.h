#pragma once
// The header defaults of new documents: for one document kind, the warehouse,
// salesman, customer or supplier, way or reason that each header combo of a new
// document starts with, remembered per workstation (TMrzsz) under "cbo<kind><field>".
// The entry and edit forms of the kind open it from their tool "初始默认".
#include "grids/popupforms.h"
#include "platform/registryfaults.h"
#include <QStringList>
#include <span>
#include <vector>

class ComboBox;
class QGroupBox;

// A header field stem: the master table it chooses from and its label.
struct DefSettingField {
    QString stem;      // "Ywy"
    QString table;     // "TYwy"
    QString idField;   // "YwyId"
    QString textField; // "YwyName"
    QString label;     // "“业务员”默认为"
};
// A document kind served by the dialog.
struct DefSettingKind {
    QString stem;             // "Pfxsd", the code of the document kind
    QStringList forms;        // the calling forms
    QString caption;          // the frame caption "《批发销售单》中的"
    QStringList fields;       // field stems, top to bottom
    QString Key(const QString& fieldStem) const { return QStringLiteral("cbo") + stem + fieldStem; }
};

// A kind's line of the dialog's table as it is written: the kind's code, its field
// stems top to bottom, the forms that call it beside the kind's New and Edit forms,
// and the line.
struct DefSettingKindRow {
    const char* stem;
    const char* fields;
    const char* extraForms;
    registryfaults::Where where = {};  // given by its builder (DefKindRow, registryfaults::Placed)
};
// The program's lines, in the order the calling form's name is tested.
std::span<const DefSettingKindRow> DefSettingKindRows();
// What of the lines disagrees with the kinds: a field none of DefSettingFields() or
// no master of the kind's header, a second line of a kind, one text each naming the
// line; a stem no kind has is
// noted as a registration fault at the line (RowDocKind).  The start and the build run
// it over the program's lines (registryfaults); a test gives its own.
QStringList DefSettingKindRowFaults(std::span<const DefSettingKindRow> rows);

const std::vector<DefSettingField>& DefSettingFields();
const DefSettingField* FindDefSettingField(const QString& stem);
// The kinds of DefSettingKindRows(), their forms and caption from the kinds' table.
const std::vector<DefSettingKind>& DefSettingKinds();
// The first kind that lists the form name (letter case ignored), or nullptr.
const DefSettingKind* FindDefSettingKind(const QString& strUserFormName);
// The label of a field in a kind's frame (the purchase receipt names its warehouse
// "进货仓库").
QString DefSettingLabel(const DefSettingKind& kind, const DefSettingField& field);

class frmsys_DefSetting : public ComboDefSettingPopup {
    Q_OBJECT
public:
    explicit frmsys_DefSetting(QWidget* parent = nullptr);

    // The form's load: the frame of the kind of strUserFormName, its combos filled and
    // preselected from the remembered choices; no frame when no kind lists the name.
    void Init() override;

    void btnSave_Click();
    void btnExit_Click();
    // Only the two buttons close the window.
    void reject() override {}

    // The frame shown, or nullptr.
    QGroupBox* Frame() const { return m_frame; }

private:
    QGroupBox* m_frame = nullptr;
};
