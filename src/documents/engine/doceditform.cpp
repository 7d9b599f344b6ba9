/*
 * Loads a stored goods document into the entry form, tracks what the operator does to each line,
 * and hands the save a draft together with the state as loaded. SetDocumentId reads everything
 * first, then empties the form, fills header and grid, and takes a fingerprint of the draft last.
 * While the operator works, the line hooks move each row's RowState and collect the ids of stored
 * lines to delete. SaveEdited compares the draft with the loaded basis, asks what must be asked,
 * and saves. Basis, deletion list and fingerprint belong to one load and must be renewed together.
 */
#include "doceditform.h"
#include "doclistform.h"
#include "docdialogs.h"
#include "docrefusal.h"
#include "docopening.h"
#include "docsave.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "grids/gridservices.h"
#include "grids/newrow.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
const QString kDocEditTitle = QStringLiteral("提示信息");
}

DocEditForm::DocEditForm(const DocFormRow& row, QWidget* parent) : DocNewForm(row, parent, DocFormMode::Edit) {}

// Everything is read and checked before the first field changes, so a failed read returns false
// with the form still holding what it had.
bool DocEditForm::SetDocumentId(double dblId)
{
    // The header, the lines with their goods' first pictures and the header's lists are
    // read together: the opening waits one round trip for them all.
    const int pic = col(QStringLiteral("SpPicture")), sp = col(QStringLiteral("SpId"));
    // The same fills make the list query and later take its rows, so both sides see the combos in
    // one order.
    const std::vector<CboTableFill> fills = headerListFills();
    // Pictures come with the lines only if the grid has both a picture and a goods id column; an
    // empty text here makes the fill below use ShowSpPicsInGrdRows instead.
    const DocOpeningReads opening{&Row(), false, pic >= 0 && sp >= 0 ? DocLinePictureColumns(Row()) : QString(), CboTablesSql(fills)};
    const QString& picColumns = opening.pictureColumns;
    const std::vector<Connection::Query> reads = opening.Of(dblId);
    NoteDocOpeningReads(objectName(), reads, dblId);
    const std::vector<RecordsetPtr> got = GetRecordSetsFromMainDBBound(reads);
    if (got.size() != reads.size()) return false;  // the failed read has been told
    // Results stand in the order of the reads: header, lines, then the combo lists, which are
    // there only when listsSql is not empty.
    const RecordsetPtr& h = got[0];
    const RecordsetPtr& l = got[1];
    if (h->RecordCount() == 0) {
        TellDocGoneAndClose(this, kDocEditTitle);
        return false;
    }
    mdblId = dblId;
    m_header = h;
    m_basis = DocEditBasisOf(Row(), *h, *l);
    mdblDelMxIds.clear();
    const QString ck = QString::fromLatin1(Kind().headStem) + QStringLiteral("CkId");
    // Stays -1 for a kind whose header has no warehouse column.
    mlngOldCkId = h->HasField(ck) ? long(conv::ToLong(h->Value(ck))) : -1;
    mdatOldDate = m_basis.oldDate;
    readyForEdit(fills, opening.listsSql.isEmpty() ? nullptr : got[2].get());
    // Every opening starts with the cost hidden.
    if (Row().KeepsCost()) ShowLr(false);
    // Runs after readyForEdit, because a combo finds its stored id only in a list already filled.
    ShowDt();
    FillGrdFromRs(l, *grdMx, true);
    const int st = col(QStringLiteral("RowState"));
    // Done before the blank row is added, so that the entry row is not marked as a stored line.
    for (int r = FirstLineRow(); r < grdMx->Rows(); ++r) grdMx->SetTextMatrix(r, st, rowstate::kLoaded);
    if (Row().lines.addBlankRow) Row().lines.addBlankRow(*grdMx, Row().lines.blankQtyZero ? 0 : 1);  // none for a kind without lines
    if (picColumns.isEmpty()) ShowSpPicsInGrdRows(*grdMx, FirstLineRow(), BlankRow(), pic, sp);
    else ShowSpPicFilesInGrdRows(*grdMx, FirstLineRow(), BlankRow(), pic, sp, gridservices::SpFirstPicSmallFilesOfRows(*l, QStringLiteral("SpId")));
    SetGrdRowsColor(*grdMx, signCol());
    ShowRowIcons(*grdMx);
    FitDocColumns(*grdMx, LineGrid().Columns());
    // Coming into the lines, the clerk adds goods on the blank row, as in a new document:
    // a scan never lands on a stored line and replaces its goods.
    if (Row().lines.addBlankRow) LineGrid().GoToEntryRow();
    // Taken after the last step of the fill, so that loading by itself never counts as an unsaved
    // change.
    m_loadedDraft = DocDraftFingerprint(Draft());
    return true;
}

bool DocEditForm::HasUnsavedChanges() const
{
    // An id of 0 means no document has been loaded yet, so there is nothing to lose.
    return mdblId != 0 && !IsSaved() && DocDraftFingerprint(Draft()) != m_loadedDraft;
}

std::vector<CboTableFill> DocEditForm::headerListFills()
{
    std::vector<CboTableFill> fills;
    for (const DocHeaderField& f : Row().header.fields)
        if (f.kind == DocHeaderKind::Combo)
            fills.push_back({Combo(f.control), QString::fromLatin1(f.table), QString::fromLatin1(f.idColumn), QString::fromLatin1(f.textColumn),
                             QString::fromLatin1(f.order)});
    return fills;
}

void DocEditForm::ReadyForEdit() { readyForEdit(headerListFills(), nullptr); }

void DocEditForm::readyForEdit(const std::vector<CboTableFill>& fills, Recordset* lists)
{
    setSaved(false);
    // The lists from the rows read with the document, else every list in one read.
    if (lists) FillCbosFromRows(fills, *lists);
    else FillCbosFromTables(fills);
    for (const DocHeaderField& f : Row().header.fields)
        if (f.kind == DocHeaderKind::Combo && f.locked) Combo(f.control)->SetEnabled(false);
    txtNum->SetBackColor(QColor(255, 255, 255));
    txtNum->setToolTip(QString());
    // Only the heading rows stay; the lines of a document shown earlier go before new ones are
    // filled in.
    grdMx->SetRows(grdMx->FixedRows());
}

void DocEditForm::ShowDt()
{
    if (!m_header || m_header->RecordCount() == 0) return;
    Recordset& h = *m_header;
    h.MoveFirst();
    const QString stem = QString::fromLatin1(Kind().headStem);
    auto v = [&](const char* suffix) { return h.Value(stem + QString::fromLatin1(suffix)); };
    for (const DocHeaderField& f : Row().header.fields) {
        switch (f.kind) {
        case DocHeaderKind::Number: txtNum->SetText(conv::ToText(v(f.column))); break;
        case DocHeaderKind::Combo: {
            ComboBox* c = Combo(f.control);
            c->SetListIndex(GetCboIndexByItemData(*c, int(conv::ToLong(v(f.column)))));
            // A stored id the list lacks selects nothing, and an editable box is emptied too, so
            // no text stands there without a record behind it.
            if (c->ListIndex() < 0 && c->isEditable()) c->setEditText(QString());
            break;
        }
        case DocHeaderKind::Date: DateBox(f.control)->SetValue(conv::ToDate(v(f.column))); break;
        case DocHeaderKind::Text:
        case DocHeaderKind::Remark: TextBoxOf(f.control)->SetText(conv::ToText(v(f.column))); break;
        case DocHeaderKind::Amount: AmountBox(f.control)->SetValue(conv::ToDouble(v(f.column))); break;
        }
    }
    lblCzy->setText(conv::ToText(h.Value(QStringLiteral("CzyName"))));
    // The totals as stored; the first change of a line works them out from the grid.
    LineGrid().ShowStoredTotals(h, stem);
    ShowStoredHeader(h);
}

// Reads the whole document again, header as well as lines, so edits not yet saved are dropped.
void DocEditForm::ShowMx() { SetDocumentId(mdblId); }

void DocEditForm::LineChanged(int row)
{
    // Only 0 becomes 1. A row in state 2 keeps it however often it is edited, since it has no
    // stored line to update and must still be inserted.
    if (cell(row, QStringLiteral("RowState")) == rowstate::kLoaded) setCell(row, QStringLiteral("RowState"), rowstate::kChanged);
}

void DocEditForm::forgetStoredLine(int row)
{
    const QString st = cell(row, QStringLiteral("RowState"));
    if (st != rowstate::kLoaded && st != rowstate::kChanged) return;
    const double id = conv::Val(cell(row, key("Id")));
    if (std::find(mdblDelMxIds.begin(), mdblDelMxIds.end(), id) == mdblDelMxIds.end()) mdblDelMxIds.push_back(id);
}

void DocEditForm::GoodsReplacing(int row)
{
    // A stored line whose goods change is deleted and its new content inserted.
    const QString st = cell(row, QStringLiteral("RowState"));
    if (st != rowstate::kLoaded && st != rowstate::kChanged) return;
    // Must come before the state is set to new, as it recognises a stored line by that state.
    forgetStoredLine(row);
    setCell(row, QStringLiteral("RowState"), rowstate::kNew);
}

void DocEditForm::LineLeaving(int row) { forgetStoredLine(row); }

void DocEditForm::SaveEdited()
{
    DocDraft d = Draft();
    // A save of this form whose outcome stayed unknown may have stored the edit: then
    // the counter moved by it is this form's own, not another user's change.
    if (m_unknownEdit.Any()) {
        // Below 0 the outcome is still unknown and nothing is sent; above 0 the edit is already
        // stored and the form finishes as saved; 0 goes on to an ordinary save.
        const double id = m_unknownEdit.TakeStoredEdit(Kind(), DocDraftFingerprint(d), kDocEditTitle);
        if (id < 0) return;  // still unknown: told so
        if (id > 0) {
            DocListForm::ReloadOneRowOfOpenList(Row(), mdblId);
            setSaved(true);
            if (Row().counter) btnPrint->setFocus();
            return;
        }
    }
    const QDateTime opening = OpeningDate();
    // Works on a copy: m_basis stays as loaded, and a save tried again after a refusal picks up
    // the deletions as they stand then.
    DocEditBasis basis = m_basis;
    basis.delMxIds = mdblDelMxIds;
    const QStringList faults = GatherEditFaults(Row(), d, basis, opening);
    if (!faults.isEmpty()) return ShowRefusal(DocFaultsRefusal(faults));
    const QString crossing = DocEditCrossingFault(Row(), d, basis, opening);
    if (!crossing.isEmpty()) {
        MsgBox(crossing, vb::vbOKOnly | vb::vbInformation, kDocEditTitle);
        return;
    }
    // Asked only for kinds with the opening date rule. Any answer but yes stops before anything is
    // written, and a yes travels on to the save as giveBack.
    const bool giveBack = Row().save.openingDateRule && DocEditLeavesStock(d, basis, opening);
    if (giveBack &&
        MsgBox(QString::fromUtf8(Row().header.faults.editLeavesStockQuestion), vb::vbYesNo | vb::vbInformation, kDocEditTitle) != vb::vbYes)
        return;
    const DocSaveOutcome out = SaveEditedDocument(Row(), std::move(d), basis, opening, giveBack);
    if (!out.saved) {
        // The draft is built again from the form because d was moved into the save and can no
        // longer be read.
        if (DocUnknownSaves::LeftUnknown(out)) m_unknownEdit.Note(Kind(), out, DocDraftFingerprint(Draft()), m_basis.version);
        return ShowRefusal(out.refusal);
    }
    // The list is refreshed before the message, which holds this method until it is answered.
    DocListForm::ReloadOneRowOfOpenList(Row(), mdblId);
    MsgBox(QString::fromUtf8(Row().header.faults.editSaved), vb::vbOKOnly | vb::vbInformation, kDocEditTitle);
    setSaved(true);
    if (Row().counter) btnPrint->setFocus();
}
