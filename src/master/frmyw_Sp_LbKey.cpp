/*
 * Maintains the keyword list of one goods category in an editable grid backed by TSplbKey. Init
 * loads the rows of the given category; after that, adding, editing a cell and deleting each write
 * to the database first and then adjust only the row concerned. The hidden link between grid and
 * table is the SplbKeyId cell, from which edits and deletions take the row to change. Failed
 * inserts and edits are reported and leave the grid as it was.
 */
#include "frmyw_Sp_LbKey.h"
#include "data/serverloss.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "engine/masterentry.h"
#include "engine/masterlist.h"
#include "grids/gridfw.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include "records/writer.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Describes the keyword table for DeleteSplbKey, which hands it to the shared delete routine.
masterlist::ListDef keyListDef()
{
    masterlist::ListDef d;
    d.formName = QStringLiteral("frmyw_Sp_LbKey");
    d.table = QStringLiteral("TSplbKey");
    d.idColumn = QStringLiteral("SplbKeyId");
    d.nameColumn = QStringLiteral("SplbKeyName");
    d.kindWord = QStringLiteral("关键词");
    return d;
}

// Takes the id from the row's cell and not from its position, so it stays right after rows were
// added or removed.
long keyId(const VSFlexGrid& g, int row) { return long(conv::Val(g.TextMatrix(row, g.ColIndex(QStringLiteral("SplbKeyId"))))); }
} // namespace

frmyw_Sp_LbKey::frmyw_Sp_LbKey(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmyw_Sp_LbKey"));
    setWindowTitle(QStringLiteral("自动归类关键词"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("tlbTools"));
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    btnNew = new QPushButton(QStringLiteral("添加(&A)"), bar);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnDel = new QPushButton(QStringLiteral("删除(&D)"), bar);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnExit = new QPushButton(QStringLiteral("退出(&U)"), bar);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton* b : {btnNew, btnDel, btnExit}) {
        b->setAutoDefault(false);
        bl->addWidget(b);
    }
    bl->addStretch();
    lay->addWidget(bar);
    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    // SplbKeyId must remain a grid column although it is no text for the operator: keyId reads it
    // for every update and deletion.
    masterlist::MasterListEngine::SetupListGrid(
        *grdView, {{QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30},
                   {QStringLiteral("SplbKeyName"), QStringLiteral("关键词"), 3105, flex::flexAlignLeftCenter, flex::flexDTString, false, 0},
                   {QStringLiteral("SplbKeyId"), QStringLiteral("SplbKeyId"), 600, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
                   {QStringLiteral("RowState"), QStringLiteral("RowState"), 600, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30}});
    masterlist::MasterListEngine::WireListGrid(*grdView);
    grdView->SetEditable(flex::flexEDKbdMouse);
    lay->addWidget(grdView);
    // Refuses editing in the header rows and in each column whose ColIndent is not 0, so that
    // value acts as the lock mark for a column.
    connect(grdView, &VSFlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) {
        cancel = row < grdView->FixedRows() || grdView->ColIndent(col) != 0;
    });
    // Stores a changed keyword while the edit is still open: EditText() holds the new text, and
    // the cell takes it only if cancel stays false.
    connect(grdView, &VSFlexGrid::ValidateEdit, this, [this](int row, int col, bool& cancel) {
        if (grdView->ColKey(col).compare(QStringLiteral("SplbKeyName"), Qt::CaseInsensitive) != 0) return;
        MainDbOperation operation;  // a lost server told once
        try {
            MainTransaction t;
            RequireStep(t.Active(), QStringLiteral("frmyw_Sp_LbKey"));
            // The text is bound as a parameter, so a quote in a keyword cannot break the
            // statement. TrimBlanks is applied before storing.
            UpdateRowOrRefuse(QStringLiteral("update TSplbKey set SplbKeyName=? where SplbKeyId=?"),
                              {TrimBlanks(grdView->EditText()), qlonglong(keyId(*grdView, row))}, QStringLiteral("grdView_ValidateEdit"),
                              QStringLiteral("关键字"));
            RequireStep(t.Commit(), QStringLiteral("frmyw_Sp_LbKey"));
        } catch (...) {
            masterentry::ReportEntryFailure(QStringLiteral("frmyw_Sp_LbKey"), QStringLiteral("grdView_ValidateEdit"));
            cancel = true;  // the cell keeps the stored keyword
        }
    });
    connect(btnNew, &QPushButton::clicked, this, [this] { AddnewSplbKey(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteSplbKey(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    resize(320, 360);
}

// Needs mlngSplbId and mstrSplbName. The category name is added to the caption here, because it is
// not yet known in the constructor.
void frmyw_Sp_LbKey::Init()
{
    setWindowTitle(QStringLiteral("自动归类关键词--") + mstrSplbName);
    // The id as second sort key gives equal names a fixed order, which matters because new
    // keywords all start with an empty name.
    FillGrdFromRs(GetRecordSetFromMainDB(QStringLiteral("select * from TSplbKey where SplbKeySplbId=") + QString::number(mlngSplbId) +
                                         QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("SplbKeyName")) + QStringLiteral(", SplbKeyId")),
                  *grdView, true);
    SetGrdRowsColor(*grdView, -1);
    ShowRowIcons(*grdView);
}

// Inserts a keyword with an empty name at once and selects its row; the operator then types the
// text into the cell, which saves it through ValidateEdit.
void frmyw_Sp_LbKey::AddnewSplbKey()
{
    MainDbOperation operation;  // a lost server told once, the row read after the write included
    // Kept outside the try block, since the read after the commit needs it.
    long id = 0;
    try {
        MainTransaction t;
        RequireStep(t.Active(), QStringLiteral("AddnewSplbKey"));
        id = TSplbKey_Addnew(mlngSplbId, QString());
        RequireStep(t.Commit(), QStringLiteral("AddnewSplbKey"));
    } catch (...) {
        masterentry::ReportEntryFailure(QStringLiteral("frmyw_Sp_LbKey"), QStringLiteral("AddnewSplbKey"));
        return;
    }
    // The stored row is read back so that the grid shows what the database holds, including the
    // new id. If it cannot be read, no grid row is added, though the insert stands.
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TSplbKey where SplbKeyId=") + QString::number(id));
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    // AddItem appends at the end, so the new row is Rows() - 1. With one header row and three
    // keywords there are 4 rows; afterwards there are 5 and the new index is 4.
    grdView->AddItem(QString());
    FillGrdRowFromRs(*rs, *grdView, grdView->Rows() - 1);
    grdView->SetRow(grdView->Rows() - 1);
    // Colours and icons are renewed after each change to the set of rows, here as in Init and
    // DeleteSplbKey.
    SetGrdRowsColor(*grdView, -1);
    ShowRowIcons(*grdView);
}

void frmyw_Sp_LbKey::DeleteSplbKey()
{
    const int row = grdView->Row();
    // Covers a header row, an empty grid and an index past the end; without a keyword row there is
    // nothing to delete.
    if (row < grdView->FixedRows() || row >= grdView->Rows()) return;
    const QString name = grdView->TextMatrix(row, grdView->ColIndex(QStringLiteral("SplbKeyName")));
    QString refusal;
    // The question is passed in as a callback, so the delete routine decides when to ask it; a
    // refusal comes back as text.
    const auto outcome = masterlist::DeleteMasterRow(keyListDef(), double(keyId(*grdView, row)), refusal, [&] {
        // The second button, No, is the default, so a stray Enter does not delete.
        return MsgBox(QStringLiteral("确认删除关键词“") + name + QStringLiteral("”吗？"), vb::vbYesNo + vb::vbDefaultButton2 + vb::vbInformation,
                      QStringLiteral("请确认")) == vb::vbYes;
    });
    if (outcome == masterlist::DeleteOutcome::Refused) {
        MsgBox(refusal, vb::vbOKOnly, QStringLiteral("TVRN"));
    } else if (outcome == masterlist::DeleteOutcome::Deleted) {
        // Removed from the grid only once the database row is gone. An outcome other than Refused
        // or Deleted changes nothing here.
        grdView->RemoveItem(row);
        SetGrdRowsColor(*grdView, -1);
        ShowRowIcons(*grdView);
    }
}

static const bool lbKeyRegistered = TVRN_REGISTER_FORM(frmyw_Sp_LbKey);
