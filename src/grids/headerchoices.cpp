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
// entry interface's mlngId and mstrName, so every choice is driven the same way.
struct HeaderChoiceKind {
    const char* right;
    const char* newForm;
    const char* editForm;
    const char* noSelection;
};

enum HeaderChoiceId { hcCk, hcGys, hcKh, hcYhfs, hcJsfs, hcQtccyy, hcQtjcyy, hcZffs, hcTjyy, hcYwy, hcSp };

const HeaderChoiceKind kHeaderChoices[] = {
    {"Ck_Zlgl", "frmyw_Ck_New", "frmyw_Ck_Edit", ""},
    {"Gys_Zlgl", "frmpop_AddGys", "frmpop_EditGys", "请先选择供应商。"},
    {"Kh_Zlgl", "frmpop_AddKh", "frmpop_EditKh", "请先选择客户。"},
    {"Yhfs_Zlgl", "frmyw_Yhfs_New", "frmyw_Yhfs_Edit", "请先选择运货方式。"},
    {"Jsfs_Zlgl", "frmyw_Jsfs_New", "frmyw_Jsfs_Edit", "请先选择结算方式。"},
    {"Qtccyy_Zlgl", "frmyw_Qtccyy_New", "frmyw_Qtccyy_Edit", "请先选择其他出仓原因。"},
    {"Qtjcyy_Zlgl", "frmyw_Qtjcyy_New", "frmyw_Qtjcyy_Edit", "请先选择其他进仓原因。"},
    {"Zffs_Zlgl", "frmyw_Zffs_New", "frmyw_Zffs_Edit", "请先选择支付方式。"},
    {"Tjyy_Zlgl", "frmyw_Tjyy_New", "frmyw_Tjyy_Edit", "请先选择调价原因。"},
    {"Ywy_Zlgl", "frmyw_Ywy_New", "frmyw_Ywy_Edit", "请先选择业务员。"},
    // The goods: added for a later pick, edited on the line (the caller's message).
    {"Sp_Zlgl", "frmpop_AddSp", "frmpop_EditSp", ""},
};

void tellHeaderChoice(const QString& strMsg)
{
    MsgBox(strMsg, vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
}

void addHeaderChoice(HeaderChoiceId id, ComboBox* cbo1, ComboBox* cbo2)
{
    const HeaderChoiceKind& k = kHeaderChoices[id];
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

void editHeaderChoice(HeaderChoiceId id, ComboBox& cbo, const QString& strMsg)
{
    const HeaderChoiceKind& k = kHeaderChoices[id];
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

void editHeaderChoice(HeaderChoiceId id, ComboBox& cbo)
{
    editHeaderChoice(id, cbo, QString::fromUtf8(kHeaderChoices[id].noSelection));
}

} // namespace

void AddCkToCbo(ComboBox& cbo) { addHeaderChoice(hcCk, &cbo, nullptr); }
void AddCkToTwoCbo(ComboBox& cbo1, ComboBox& cbo2) { addHeaderChoice(hcCk, &cbo1, &cbo2); }
void AddGysToCbo(ComboBox& cbo) { addHeaderChoice(hcGys, &cbo, nullptr); }
void AddKhToCbo(ComboBox& cbo) { addHeaderChoice(hcKh, &cbo, nullptr); }
void AddYhfsToCbo(ComboBox& cbo) { addHeaderChoice(hcYhfs, &cbo, nullptr); }
void AddJsfsToCbo(ComboBox& cbo) { addHeaderChoice(hcJsfs, &cbo, nullptr); }
void AddQtccyyToCbo(ComboBox& cbo) { addHeaderChoice(hcQtccyy, &cbo, nullptr); }
void AddQtjcyyToCbo(ComboBox& cbo) { addHeaderChoice(hcQtjcyy, &cbo, nullptr); }
void AddZffsToCbo(ComboBox& cbo) { addHeaderChoice(hcZffs, &cbo, nullptr); }
void AddTjyyToCbo(ComboBox& cbo) { addHeaderChoice(hcTjyy, &cbo, nullptr); }
void AddYwyToCbo(ComboBox& cbo) { addHeaderChoice(hcYwy, &cbo, nullptr); }

void EditCkOfCbo(ComboBox& cbo, const QString& strMsgIfNoSelect) { editHeaderChoice(hcCk, cbo, strMsgIfNoSelect); }
void EditGysOfCbo(ComboBox& cbo) { editHeaderChoice(hcGys, cbo); }
void EditKhOfCbo(ComboBox& cbo) { editHeaderChoice(hcKh, cbo); }
void EditYhfsOfCbo(ComboBox& cbo) { editHeaderChoice(hcYhfs, cbo); }
void EditJsfsOfCbo(ComboBox& cbo) { editHeaderChoice(hcJsfs, cbo); }
void EditQtccyyOfCbo(ComboBox& cbo) { editHeaderChoice(hcQtccyy, cbo); }
void EditQtjcyyOfCbo(ComboBox& cbo) { editHeaderChoice(hcQtjcyy, cbo); }
void EditZffsOfCbo(ComboBox& cbo) { editHeaderChoice(hcZffs, cbo); }
void EditTjyyOfCbo(ComboBox& cbo) { editHeaderChoice(hcTjyy, cbo); }
void EditYwyOfCbo(ComboBox& cbo) { editHeaderChoice(hcYwy, cbo); }

long AddSpByDialog()
{
    const HeaderChoiceKind& k = kHeaderChoices[hcSp];
    if (!CanUseFunctionOrTell(QString::fromLatin1(k.right))) return 0;
    auto dlg = CreatePopup<MasterEntryPopup>(QString::fromLatin1(k.newForm));
    if (!dlg || !ShowPopup(*dlg)) return 0;
    return dlg->mlngId;
}

void EditSpOfGrdRow(VSFlexGrid& grd, const QString& strMsgIfNoSp, const std::vector<VSFlexGrid*>& refreshIn)
{
    const HeaderChoiceKind& k = kHeaderChoices[hcSp];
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
