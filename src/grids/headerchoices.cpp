#include "headerchoices.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/permissions.h"

namespace {

// One header choice: the right of the record's own window, its New and Edit dialogs and
// the message when nothing is chosen.  The supplier and customer edit dialogs carry
// their id and name under their own names (mlngGysId, mstrKhName …) as aliases of the
// entry interface's mlngId and mstrName, so every choice is driven the same way.  Each
// choice is a constant of its own, named for its master, that its routines below name:
// there is no index into a list whose order could slip.
struct HeaderChoiceKind {
    const char* right;
    const char* newForm;
    const char* editForm;
    const char* noSelection;
};

// A choice's right and dialogs are named by its master's stem, written once with the
// constant's name: the master windows' "frmyw_<stem>_New"/"_Edit", or the pop-ups
// "frmpop_Add<stem>"/"frmpop_Edit<stem>".
#define TVRN_WINDOW_CHOICE(stem, noSelection) \
    constexpr HeaderChoiceKind k##stem{#stem "_Zlgl", "frmyw_" #stem "_New", "frmyw_" #stem "_Edit", noSelection}
#define TVRN_POPUP_CHOICE(stem, noSelection) \
    constexpr HeaderChoiceKind k##stem{#stem "_Zlgl", "frmpop_Add" #stem, "frmpop_Edit" #stem, noSelection}
TVRN_WINDOW_CHOICE(Ck, "");
TVRN_POPUP_CHOICE(Gys, "请先选择供应商。");
TVRN_POPUP_CHOICE(Kh, "请先选择客户。");
TVRN_WINDOW_CHOICE(Yhfs, "请先选择运货方式。");
TVRN_WINDOW_CHOICE(Jsfs, "请先选择结算方式。");
TVRN_WINDOW_CHOICE(Qtccyy, "请先选择其他出仓原因。");
TVRN_WINDOW_CHOICE(Qtjcyy, "请先选择其他进仓原因。");
TVRN_WINDOW_CHOICE(Zffs, "请先选择支付方式。");
TVRN_WINDOW_CHOICE(Tjyy, "请先选择调价原因。");
TVRN_WINDOW_CHOICE(Ywy, "请先选择业务员。");
// The goods: added for a later pick, edited on the line (the caller's message).
TVRN_POPUP_CHOICE(Sp, "");
#undef TVRN_WINDOW_CHOICE
#undef TVRN_POPUP_CHOICE

void tellHeaderChoice(const QString& strMsg)
{
    MsgBox(strMsg, vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
}

void addHeaderChoice(const HeaderChoiceKind& k, ComboBox* cbo1, ComboBox* cbo2)
{
    if (!CanUseFunctionOrTell(QString::fromLatin1(k.right))) return;
    auto dlg = CreatePopup<MasterEntryPopup>(QString::fromLatin1(k.newForm));
    if (!dlg) return;
    if (!ShowPopup(*dlg)) return;
    int index[2] = {-1, -1};
    for (ComboBox* cbo : {cbo1, cbo2}) {
        if (!cbo) continue;
        // The open forms have been told of the record already: the combo may hold it.
        index[cbo == cbo2] = OfferMasterRecordInCbo(*cbo, dlg->mlngId, dlg->mstrName);
        cbo->SetEnabled(true);  // a list that was empty could not be chosen from
    }
    // The record the operator just added is the one meant; of the two warehouses of a
    // transfer, which one is not known, and both keep their choice.
    if (cbo1 && !cbo2) cbo1->SetListIndex(index[0]);
}

void editHeaderChoice(const HeaderChoiceKind& k, ComboBox& cbo, const QString& strMsg)
{
    if (!CanUseFunctionOrTell(QString::fromLatin1(k.right))) return;
    const int index = cbo.ListIndex();
    if (index == -1) {
        tellHeaderChoice(strMsg);
        return;
    }
    auto dlg = CreatePopup<MasterEntryPopup>(QString::fromLatin1(k.editForm));
    if (!dlg) return;
    dlg->mlngId = cbo.ItemData(index);
    if (!ShowPopup(*dlg)) return;
    cbo.setItemText(index, dlg->mstrName);
}

void editHeaderChoice(const HeaderChoiceKind& k, ComboBox& cbo)
{
    editHeaderChoice(k, cbo, QString::fromUtf8(k.noSelection));
}

} // namespace

void AddCkToCbo(ComboBox& cbo) { addHeaderChoice(kCk, &cbo, nullptr); }
void AddCkToTwoCbo(ComboBox& cbo1, ComboBox& cbo2) { addHeaderChoice(kCk, &cbo1, &cbo2); }
void AddGysToCbo(ComboBox& cbo) { addHeaderChoice(kGys, &cbo, nullptr); }
void AddKhToCbo(ComboBox& cbo) { addHeaderChoice(kKh, &cbo, nullptr); }
void AddYhfsToCbo(ComboBox& cbo) { addHeaderChoice(kYhfs, &cbo, nullptr); }
void AddJsfsToCbo(ComboBox& cbo) { addHeaderChoice(kJsfs, &cbo, nullptr); }
void AddQtccyyToCbo(ComboBox& cbo) { addHeaderChoice(kQtccyy, &cbo, nullptr); }
void AddQtjcyyToCbo(ComboBox& cbo) { addHeaderChoice(kQtjcyy, &cbo, nullptr); }
void AddZffsToCbo(ComboBox& cbo) { addHeaderChoice(kZffs, &cbo, nullptr); }
void AddTjyyToCbo(ComboBox& cbo) { addHeaderChoice(kTjyy, &cbo, nullptr); }
void AddYwyToCbo(ComboBox& cbo) { addHeaderChoice(kYwy, &cbo, nullptr); }

void EditCkOfCbo(ComboBox& cbo, const QString& strMsgIfNoSelect) { editHeaderChoice(kCk, cbo, strMsgIfNoSelect); }
void EditGysOfCbo(ComboBox& cbo) { editHeaderChoice(kGys, cbo); }
void EditKhOfCbo(ComboBox& cbo) { editHeaderChoice(kKh, cbo); }
void EditYhfsOfCbo(ComboBox& cbo) { editHeaderChoice(kYhfs, cbo); }
void EditJsfsOfCbo(ComboBox& cbo) { editHeaderChoice(kJsfs, cbo); }
void EditQtccyyOfCbo(ComboBox& cbo) { editHeaderChoice(kQtccyy, cbo); }
void EditQtjcyyOfCbo(ComboBox& cbo) { editHeaderChoice(kQtjcyy, cbo); }
void EditZffsOfCbo(ComboBox& cbo) { editHeaderChoice(kZffs, cbo); }
void EditTjyyOfCbo(ComboBox& cbo) { editHeaderChoice(kTjyy, cbo); }
void EditYwyOfCbo(ComboBox& cbo) { editHeaderChoice(kYwy, cbo); }

long AddSpByDialog()
{
    const HeaderChoiceKind& k = kSp;
    if (!CanUseFunctionOrTell(QString::fromLatin1(k.right))) return 0;
    auto dlg = CreatePopup<MasterEntryPopup>(QString::fromLatin1(k.newForm));
    if (!dlg || !ShowPopup(*dlg)) return 0;
    return dlg->mlngId;
}

void EditSpOfGrdRow(VSFlexGrid& grd, const QString& strMsgIfNoSp, const std::vector<VSFlexGrid*>& refreshIn)
{
    const HeaderChoiceKind& k = kSp;
    if (CanUseFunctionOrTell(QString::fromLatin1(k.right))) {
        auto dlg = CreatePopup<SpEditPopup>(QString::fromLatin1(k.editForm));
        if (dlg) {
            const int row = grd.Row();
            const int stateCol = grd.ColIndex(QStringLiteral("RowState"));
            const int spCol = grd.ColIndex(QStringLiteral("SpId"));
            const QString state =
                row >= grd.FixedRows() && row < grd.Rows() && stateCol >= 0 ? grd.TextMatrix(row, stateCol) : QString();
            static const QStringList kGoodsLineStates = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                                         QStringLiteral("3")};
            if (!kGoodsLineStates.contains(state) || spCol < 0) {
                tellHeaderChoice(strMsgIfNoSp);
            } else {
                dlg->mlngSpId = grd.TextMatrix(row, spCol).trimmed().toLong();
                if (ShowPopup(dlg->Popup())) {
                    for (VSFlexGrid* g : refreshIn.empty() ? std::vector<VSFlexGrid*>{&grd} : refreshIn)
                        if (g) RefreshSpOfGrd(dlg->mlngSpId, dlg->mstrSpTm, dlg->mstrSpNum, dlg->mstrSpName, dlg->mstrSpGgxh, *g);
                }
            }
        }
    }
    grd.setFocus();
}
