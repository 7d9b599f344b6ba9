/*
 * Extends the read-only document form so that chosen header fields can be edited and saved. The
 * constructor wires the save button, the number check and the menus once; SetDocumentId then loads
 * a document, unlocks the form and fingerprints the header as the baseline. HeaderDraft turns the
 * open controls into a column-to-value draft, and the unsaved-changes test, the fault check and
 * the save work from that same draft. A successful save ends in setSaved(true), which locks the
 * inputs and opens printing until a document is loaded again.
 */
#include "docheadereditform.h"
#include "forms/handlerguard.h"
#include "forms/formfocus.h"
#include "doclistform.h"
#include "docrefusal.h"
#include "data/dal.h"
#include "grids/headerchoices.h"
#include "grids/popupforms.h"
#include "grids/scannedfigure.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/codes.h"
#include <QFrame>
#include "rules/textlimit.h"
#include <QPushButton>

DocHeaderEditForm::DocHeaderEditForm(const DocFormRow& row, QWidget* parent) : DocReadForm(row, parent, &row.headerEdit)
{
    btnSave = m_save;
    connect(btnSave, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnSave_Click", [this] { btnSave_Click(); }); });
    if (auto* num = qobject_cast<TextBox*>(Input("txtNum"))) {
        num->SetMaxLength(kIndexedTextMaxLength);
        // The check queries the database, so it goes through WhenConnectionFree instead of running
        // straight from the focus change.
        connect(num, &QLineEdit::editingFinished, this, [this] { WhenConnectionFree(this, GetMainConn(), [this] { CheckNum(); }); });
    }
    buildMenus();
}

namespace {
// The records an open header combo may name, with the caption of their tools.
struct HeaderEditChoice {
    // Joined to fixed prefixes to form control and tool names: "Ywy" gives the combo cboYwy and
    // the tools tolAddYwy and tolEditYwy.
    const char* stem;
    const char* caption;
    void (*add)(ComboBox&);
    void (*edit)(ComboBox&);
};
// Both buildMenus and EditToolClick loop over this table, so a new row gets its menu tools and
// their handling together.
const HeaderEditChoice kHeaderEditChoices[] = {
    {"Tjyy", "调价原因", &AddTjyyToCbo, &EditTjyyOfCbo},
    {"Ywy", "业务员", &AddYwyToCbo, &EditYwyOfCbo},
};
} // namespace

void DocHeaderEditForm::buildMenus()
{
    // 补充数据 and 修改数据 before the Read form's 快捷功能, 相关设置 after it.
    Band* bar = mnuMain->Bands(QStringLiteral("bndMenu"));
    Band* add = mnuMain->AddBand(QStringLiteral("bndAdd"), Band::PopUp, QStringLiteral("补充数据(&A)"));
    Band* edit = mnuMain->AddBand(QStringLiteral("bndEdit"), Band::PopUp, QStringLiteral("修改数据(&E)"));
    if (Row().headerEdit.goodsTools) {
        add->AddTool(QStringLiteral("tolAddSp"), QStringLiteral("商品"));
        edit->AddTool(QStringLiteral("tolEditSp"), QStringLiteral("商品"));
    }
    for (const HeaderEditChoice& c : kHeaderEditChoices) {
        // A kind whose header has no such open combo gets neither tool; EditToolClick repeats the
        // test before acting.
        if (!qobject_cast<ComboBox*>(Input((QByteArray("cbo") + c.stem).constData()))) continue;
        add->AddTool(QStringLiteral("tolAdd") + QLatin1String(c.stem), QString::fromUtf8(c.caption));
        edit->AddTool(QStringLiteral("tolEdit") + QLatin1String(c.stem), QString::fromUtf8(c.caption));
    }
    Band* setting = mnuMain->AddBand(QStringLiteral("bndSetting"), Band::PopUp, QStringLiteral("相关设置(&O)"));
    setting->AddTool(QStringLiteral("tolSettingComboDef"), QStringLiteral("初始默认"));
    setting->AddTool(QStringLiteral("tolSettingOpAuto"), QString::fromUtf8(Row().header.captions.opAutoTool));
    Band* quick = mnuMain->Bands(QStringLiteral("bndQuick"));
    // The bar shows bands in the order of these AddEntry calls, not in the order they were created
    // above.
    for (Band* b : {add, edit}) bar->AddEntry(*b);
    if (Row().save.hasLines) bar->AddEntry(*quick);
    bar->AddEntry(*setting);
    connect(mnuMain, &ActiveBar::ToolClick, this, [this](const QString& t) { EditToolClick(t); });
}

void DocHeaderEditForm::EditToolClick(const QString& strTool)
{
    // Tool names match without regard to case, and a name matched by no branch does nothing here.
    auto is = [&](const QString& name) { return strTool.compare(name, Qt::CaseInsensitive) == 0; };
    if (Row().headerEdit.goodsTools && is(QStringLiteral("tolAddSp"))) AddSpByDialog();
    else if (Row().headerEdit.goodsTools && is(QStringLiteral("tolEditSp")))
        EditSpOfGrdRow(*grdMx, QStringLiteral("请先在商品明细列表中选择要修改的商品。"));
    else if (is(QStringLiteral("tolSettingComboDef"))) ShowComboDefSetting(objectName());
    else if (is(QStringLiteral("tolSettingOpAuto"))) ShowOperateSetting(this);
    else
        for (const HeaderEditChoice& c : kHeaderEditChoices) {
            auto* cbo = qobject_cast<ComboBox*>(Input((QByteArray("cbo") + c.stem).constData()));
            if (!cbo) continue;
            if (is(QStringLiteral("tolAdd") + QLatin1String(c.stem))) c.add(*cbo);
            else if (is(QStringLiteral("tolEdit") + QLatin1String(c.stem))) c.edit(*cbo);
        }
}

// Keys are looked up in lower case, so "cboYwy" searches for "cboywy". An absent control gives
// null, which callers must allow for.
QWidget* DocHeaderEditForm::Input(const char* name) const { return m_inputs.value(QString::fromLatin1(name).toLower()); }

bool DocHeaderEditForm::SetDocumentId(double dblId)
{
    if (!DocReadForm::SetDocumentId(dblId)) return false;
    if (auto* num = qobject_cast<TextBox*>(Input("txtNum"))) {
        // Clears the red mark that a taken number may have left while the previous document was
        // shown.
        num->SetBackColor(QColor(255, 255, 255));
        num->setToolTip(QString());
    }
    setSaved(false);
    // Must follow the base load, which fills the controls: a fingerprint taken earlier would make
    // an untouched document look changed.
    m_loadedDraft = DocDraftFingerprint(HeaderDraft());
    return true;
}

bool DocHeaderEditForm::HasUnsavedChanges() const
{
    return DocumentId() != 0 && !m_saved && DocDraftFingerprint(HeaderDraft()) != m_loadedDraft;
}

void DocHeaderEditForm::setSaved(bool saved)
{
    m_saved = saved;
    // Created before anything is disabled, because Qt takes the focus away from a widget that
    // becomes disabled.
    FocusAcrossLock focus(*this);
    if (auto* top = findChild<QFrame*>(QStringLiteral("picTop"))) top->setEnabled(!saved);
    grdMx->setEnabled(!saved);
    btnSave->setEnabled(!saved);
    // Printing follows a save: what is printed is what is stored.
    btnPrint->setEnabled(saved);
    btnPreview->setEnabled(saved);
    // Comes after btnPrint is enabled, since a disabled button cannot hold the focus.
    if (saved) focus.Keep(btnPrint);
}

void DocHeaderEditForm::CheckNum()
{
    auto* num = qobject_cast<TextBox*>(Input("txtNum"));
    if (!num) return;
    // As the focus leaves the box: a failed read is logged, and the next command reports it.
    QuietReports quiet;
    GuardedHandler(*this, "CheckNum", [&] {
        const DocKind& k = Row().Kind();
        // The column names are built from the kind's headStem, and mdblId is passed so that the
        // document's own number does not count as taken. An empty number is not looked up. The
        // result only colours the box; btnSave_Click does not consult it.
        const QString text = num->Text().trimmed(), stem = QString::fromLatin1(k.headStem);
        const bool taken =
            !text.isEmpty() && ValueIsExistInMainDB4Edit(k.HeadTable(), stem + QStringLiteral("Num"), text, stem + QStringLiteral("Id"), mdblId);
        num->SetBackColor(taken ? QColor(255, 0, 0) : QColor(255, 255, 255));
        num->setToolTip(taken ? QStringLiteral("“单号”已经被占用；") : QString());
    });
}

DocDraft DocHeaderEditForm::HeaderDraft() const
{
    DocDraft d;
    for (const DocHeaderField& f : Row().header.fields) {
        QWidget* in = Input(f.control);
        // A field without an open control stays out of the draft altogether, instead of being
        // entered as empty.
        if (!in) continue;
        const QString column = QString::fromLatin1(f.column);
        // A combo contributes its item's data, not its text; with nothing selected the value is
        // -1.
        if (auto* cbo = qobject_cast<ComboBox*>(in))
            d.header.insert(column, qlonglong(cbo->ListIndex() >= 0 ? cbo->ItemData(cbo->ListIndex()) : -1));
        else if (auto* t = qobject_cast<TextBox*>(in))
            d.header.insert(column, t->Text());
        else if (auto* p = qobject_cast<DatePicker*>(in)) {
            const QDateTime v = p->Value();
            // Drops the milliseconds: 10:15:30.750 becomes 10:15:30, so a fraction of a second
            // cannot count as a change.
            d.header.insert(column, QDateTime(v.date(), QTime(v.time().hour(), v.time().minute(), v.time().second())));
        }
    }
    return d;
}

std::vector<DocLineOrder> DocHeaderEditForm::LineOrders() const
{
    if (!Row().headerEdit.lineIndex || !Row().save.hasLines) return {};
    const int c = grdMx->ColIndex(Row().Kind().LineStem() + QStringLiteral("Id"));
    std::vector<double> ids;
    // Ids are collected from top to bottom as displayed, so rows sorted to 7, 3, 5 give exactly
    // that order. Without an id column the loop does not run and the list stays empty.
    for (int r = grdMx->FixedRows(); r < grdMx->Rows() && c >= 0; ++r) ids.push_back(grdMx->ValueMatrix(r, c));
    return {DocMainLineOrder(Row().Kind(), std::move(ids))};
}

void DocHeaderEditForm::btnSave_Click()
{
    // Ignores a click once saved or before a document is loaded.
    if (m_saved || !mdblId) return;
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    // Taken after the figure check and used for the rest of the save, so the values checked,
    // stored and fingerprinted are the same.
    const DocDraft d = HeaderDraft();
    // A save of this form whose outcome stayed unknown may have stored the edit: the
    // counter it moved is this form's own, not another user's change.
    if (m_unknown.Any()) {
        // Negative means the outcome is still unknown, positive means the earlier edit was stored
        // and only the list and the lock need updating, and zero falls through to an ordinary
        // save.
        const double id = m_unknown.TakeStoredEdit(Row().Kind(), DocDraftFingerprint(d), QStringLiteral("提示信息"));
        if (id < 0) return;  // still unknown: told so
        if (id > 0) {
            DocListForm::ReloadOneRowOfOpenList(Row(), mdblId);
            setSaved(true);
            return;
        }
    }
    const QStringList faults = GatherHeaderEditFaults(Row(), d, mdblId);
    if (!faults.isEmpty()) return ShowRefusal(DocFaultsRefusal(faults));
    const DocSaveOutcome out = SaveDocHeaderEdit(Row(), d, mdblId, m_version, LineOrders());
    if (!out.saved) {
        // Keeps the draft's fingerprint and the version it was based on, so the next click can
        // settle this attempt before saving again.
        if (DocUnknownSaves::LeftUnknown(out)) m_unknown.Note(Row().Kind(), out, DocDraftFingerprint(d), m_version);
        return ShowRefusal(out.refusal);
    }
    DocListForm::ReloadOneRowOfOpenList(Row(), mdblId);
    MsgBox(QString::fromUtf8(Row().header.faults.editSaved), vb::vbOKOnly | vb::vbInformation, QStringLiteral("提示信息"));
    setSaved(true);
}
