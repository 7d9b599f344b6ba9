#include "docheadereditform.h"
#include "doclistform.h"
#include "docrefusal.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QFrame>
#include "rules/textlimit.h"
#include <QPushButton>

DocHeaderEditForm::DocHeaderEditForm(const DocFormRow& row, QWidget* parent) : DocReadForm(row, parent, &row.headerEdit)
{
    btnSave = m_save;
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    if (auto* num = qobject_cast<TextBox*>(Input("txtNum"))) {
        num->SetMaxLength(kIndexedTextMaxLength);
        connect(num, &QLineEdit::editingFinished, this, [this] { CheckNum(); });
    }
}

QWidget* DocHeaderEditForm::Input(const char* name) const { return m_inputs.value(QString::fromLatin1(name).toLower()); }

bool DocHeaderEditForm::SetDocumentId(double dblId)
{
    if (!DocReadForm::SetDocumentId(dblId)) return false;
    if (auto* num = qobject_cast<TextBox*>(Input("txtNum"))) {
        num->SetBackColor(QColor(255, 255, 255));
        num->setToolTip(QString());
    }
    setSaved(false);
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
    if (auto* top = findChild<QFrame*>(QStringLiteral("picTop"))) top->setEnabled(!saved);
    grdMx->setEnabled(!saved);
    btnSave->setEnabled(!saved);
    // Printing follows a save: what is printed is what is stored.
    btnPrint->setEnabled(saved);
    btnPreview->setEnabled(saved);
}

void DocHeaderEditForm::CheckNum()
{
    auto* num = qobject_cast<TextBox*>(Input("txtNum"));
    if (!num) return;
    const DocKind& k = Row().Kind();
    const QString text = num->Text().trimmed(), stem = QString::fromLatin1(k.headStem);
    const bool taken = !text.isEmpty() && ValueIsExistInMainDB4Edit(k.HeadTable(), stem + QStringLiteral("Num"), text, stem + QStringLiteral("Id"), mdblId);
    num->SetBackColor(taken ? QColor(255, 0, 0) : QColor(255, 255, 255));
    num->setToolTip(taken ? QStringLiteral("“单号”已经被占用；") : QString());
}

DocDraft DocHeaderEditForm::HeaderDraft() const
{
    DocDraft d;
    for (const DocHeaderField& f : Row().header.fields) {
        QWidget* in = Input(f.control);
        if (!in) continue;
        const QString column = QString::fromLatin1(f.column);
        if (auto* cbo = qobject_cast<ComboBox*>(in))
            d.header.insert(column, qlonglong(cbo->ListIndex() >= 0 ? cbo->ItemData(cbo->ListIndex()) : -1));
        else if (auto* t = qobject_cast<TextBox*>(in))
            d.header.insert(column, t->Text());
        else if (auto* p = qobject_cast<DatePicker*>(in)) {
            const QDateTime v = p->Value();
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
    for (int r = grdMx->FixedRows(); r < grdMx->Rows() && c >= 0; ++r) ids.push_back(grdMx->ValueMatrix(r, c));
    return {DocMainLineOrder(Row().Kind(), std::move(ids))};
}

void DocHeaderEditForm::btnSave_Click()
{
    if (m_saved || !mdblId) return;
    const DocDraft d = HeaderDraft();
    const QStringList faults = GatherHeaderEditFaults(Row(), d, mdblId);
    if (!faults.isEmpty()) return ShowRefusal(DocFaultsRefusal(faults));
    const DocSaveOutcome out = SaveDocHeaderEdit(Row(), d, mdblId, m_version, LineOrders());
    if (!out.saved) return ShowRefusal(out.refusal);
    DocListForm::ReloadOneRowOfOpenList(Row(), mdblId);
    MsgBox(QString::fromUtf8(Row().header.faults.editSaved), vb::vbOKOnly | vb::vbInformation, QStringLiteral("提示信息"));
    setSaved(true);
}
