/*
 * Runs the customer or supplier picker for a combo box and puts the confirmed partner back into
 * it. The combo's state becomes a seed, either an id or a search text, and the picker's id member
 * carries the answer back.
 */
#include "partnerpickers.h"
#include "forms/notavailable.h"
#include "grids/combos.h"
#include "platform/widgets.h"
#include "popups/popupprotocol.h"

namespace {
// Runs one picker on a seed, its typed members named by the picker's interface.
template <class Picker>
bool ppRun(const QString& name, long Picker::*idMember, QString Picker::*nameMember, long id, const QString& text, long& chosen)
{
    return RunModalPopup<Picker>(
        name,
        [&](Picker& p) {
            p.*idMember = id;
            p.*nameMember = text;
        },
        [&](Picker& p) { chosen = p.*idMember; });
}
} // namespace

bool PickPartnerIntoCombo(ComboBox& cbo, bool blnKh, const PartnerComboRules& rules)
{
    const QString name = blnKh ? QStringLiteral("frmpop_KhViewer") : QStringLiteral("frmpop_GysViewer");
    // False here, as on cancel, leaves the combo untouched.
    if (!FormIsAvailable(name)) return false;
    const int at = cbo.ListIndex();
    // An editable combo may show typed text over an entry still chosen: the text counts.
    bool selected = at >= 0 && cbo.currentText() == cbo.List(at);
    if (selected && rules.zeroIsNone && cbo.ItemData(at) == 0) selected = false;
    // Only one of the two seeds is filled: a chosen entry with id 7 gives 7 and no text, while
    // "abc" typed over it gives -1 and "abc".
    const long id = selected ? cbo.ItemData(at) : -1;
    const QString text = selected ? QString() : cbo.currentText();
    long chosen = -1;
    const bool confirmed = blnKh ? ppRun<KhPickerPopup>(name, &KhPickerPopup::mlngKhId, &KhPickerPopup::mstrKhName, id, text, chosen)
                                 : ppRun<GysPickerPopup>(name, &GysPickerPopup::mlngGysId, &GysPickerPopup::mstrGysName, id, text,
                                                         chosen);
    if (!confirmed) return false;
    const int index = GetCboIndexByItemData(cbo, int(chosen));
    if (index != cbo.ListIndex()) cbo.SetListIndex(index);
    // Clearing the index is not enough: if it was already -1, the line above did nothing and the
    // typed search text would remain.
    if (index < 0 && rules.clearUnlisted) cbo.setEditText(QString());
    return true;
}
