// The pages below the list of the partner windows: the further contacts, the agreed
// prices and the trade history of the current record.  The grids are read anew at every
// change of that record; every accepted change is written at once, in a transaction of
// its own (the copy to other customers in one for the whole copy).  A failed write is
// reported and leaves the grid as it was before the edit.
#include "mastersearch.h"
#include "partnerwindow.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/serverloss.h"
#include "grids/gridfw.h"
#include "grids/scannedfigure.h"
#include "masterentry.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include "platform/vsgrid.h"
#include "popups/frmpop_SpPic.h"
#include "popups/lbdialogs.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include "printing/catbuild.h"
#include "records/master_writers.h"
#include "records/writer.h"
#include "rules/permissions.h"
#include "rules/refcheck.h"
#include <algorithm>

namespace partnerwin {

namespace {
const QString kPagesProgramTitle = QStringLiteral("TVRN");

bool sameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool pageHasDataRow(const VSFlexGrid& g) { return g.Rows() > g.FixedRows() && g.Row() >= g.FixedRows() && g.Row() < g.Rows(); }

QString pageLxrStem(const PartnerKind& k) { return k.stem + QStringLiteral("lxr"); }

// Whether the key names one of the kind's editable contact columns: only those ever
// reach the text of a statement.
bool pageIsContactText(const PartnerKind& k, const QString& key)
{
    return std::any_of(k.lxrColumns.begin(), k.lxrColumns.end(),
                       [&](const masterlist::ListColumn& c) { return c.indent == 0 && sameKey(c.key, key); });
}

// A contact as the look-up after a lost COMMIT answer sees it: `count` over its row.
WriteLookUp contactLookUp(const PartnerKind& k, const QString& count, const QVariantList& params, const QString& name,
                          const QString& done)
{
    const QString l = pageLxrStem(k);
    return WriteLookUp{QStringLiteral("select ") + count + QStringLiteral(" from T") + l + QStringLiteral(" where ") + l +
                           QStringLiteral("Id=?"),
                       params,
                       name.isEmpty() ? k.word + QStringLiteral("的该联系人") : k.word + QStringLiteral("的联系人“") + name + QStringLiteral("”"),
                       done, k.caption + QStringLiteral("窗口的“其它联系人”页")};
}

} // namespace

// ---------------------------------------------------------------- contact rows

double AddContact(const PartnerKind& kind, long lngPartnerId, const ContactTexts& t)
{
    MainTransaction tr;
    RequireStep(tr.Active(), QStringLiteral("AddContact"));
    const double id = kind.hasCredit
                          ? TKhlxr_Addnew(lngPartnerId, t.name, t.zw, t.tel, t.fax, t.mobile, t.email, t.qq, t.msn, t.alibaba, t.bz)
                          : TGyslxr_Addnew(lngPartnerId, t.name, t.zw, t.tel, t.fax, t.mobile, t.email, t.qq, t.msn, t.alibaba, t.bz);
    CommitOutcomeWatch watch([&] { return contactLookUp(kind, QStringLiteral("count(*)"), {id}, t.name, QStringLiteral("保存")); });
    RequireStep(tr.Commit(), QStringLiteral("AddContact"));
    return id;
}

void SetContactText(const PartnerKind& kind, double dblLxrId, const QString& strColumn, const QString& strText)
{
    if (!pageIsContactText(kind, strColumn)) throw VbError(errnum::kInvalidUse, QStringLiteral("无效的过程调用或参数"));
    const QString l = pageLxrStem(kind);
    MainTransaction tr;
    RequireStep(tr.Active(), QStringLiteral("SetContactText"));
    UpdateRowOrRefuse(QStringLiteral("update T") + l + QStringLiteral(" set ") + strColumn + QStringLiteral("=? where ") + l +
                          QStringLiteral("Id=?"),
                      {TrimBlanks(strText), dblLxrId}, QStringLiteral("SetContactText"), QStringLiteral("联系人"));
    CommitOutcomeWatch watch([&] {
        WriteLookUp w = contactLookUp(kind, QStringLiteral("count(*)"), {dblLxrId, TrimBlanks(strText)}, QString(), QStringLiteral("修改"));
        w.countSql += QStringLiteral(" and ") + strColumn + QStringLiteral("=?");
        return w;
    });
    RequireStep(tr.Commit(), QStringLiteral("SetContactText"));
}

bool DeleteContact(const PartnerKind& kind, double dblLxrId, QString& strRefusal)
{
    const QString l = pageLxrStem(kind);
    MainTransaction tr;
    RequireStep(tr.Active(), QStringLiteral("DeleteContact"));
    // Checked again under the row's lock: the answer may have changed while the
    // question was open.
    QString reasons;
    if (!LockAndCheckBeforeDel(dblLxrId, QStringLiteral("T") + l, l + QStringLiteral("Id"), reasons)) {
        strRefusal = QStringLiteral("不能删除该联系人，详细原因如下：") + reasons;
        return false;
    }
    RequireStep(ExecSql4MainDBBound(QStringLiteral("delete from T") + l + QStringLiteral(" where ") + l + QStringLiteral("Id=?"), {dblLxrId}),
                QStringLiteral("DeleteContact"));
    CommitOutcomeWatch watch([&] { return contactLookUp(kind, QStringLiteral("1 - count(*)"), {dblLxrId}, QString(), QStringLiteral("删除")); });
    RequireStep(tr.Commit(), QStringLiteral("DeleteContact"));
    return true;
}

// ---------------------------------------------------------------- wiring

QString PartnerWindow::infoStemCol(const char* suffix) const { return m_kind.infoTable.mid(1) + QString::fromLatin1(suffix); }

void PartnerWindow::wirePages()
{
    for (VSFlexGrid* g : {grdLxr, grdInfo}) g->SetEditable(flex::flexEDKbdMouse);
    for (VSFlexGrid* g : {grdInfo, grdHistory}) g->SetColComboList(g->ColIndex(QStringLiteral("SpPicture")), QStringLiteral("..."));
    // Only the columns of role 0 take typed text; the picture cell opens for its button.
    for (VSFlexGrid* g : {grdLxr, grdInfo, grdHistory}) {
        connect(g, &VSFlexGrid::BeforeEdit, this, [g](int row, int c, bool& cancel) {
            cancel = row < g->FixedRows() || (g->ColIndent(c) != 0 && !sameKey(g->ColKey(c), QStringLiteral("SpPicture")));
        });
        if (g == grdLxr) continue;
        connect(g, &VSFlexGrid::CellButtonClick, this, [g](int row, int) {
            if (row >= g->FixedRows() && row < g->Rows())
                ShowSpPicList(long(conv::Val(CellText(*g, row, QStringLiteral("SpId")))), false, g);
            g->setFocus();
        });
    }
    connect(grdLxr, &VSFlexGrid::ValidateEdit, this, &PartnerWindow::onLxrValidate);
    connect(grdInfo, &VSFlexGrid::ValidateEdit, this, &PartnerWindow::onInfoValidate);
    // Text typed into a picture cell is never kept.
    connect(grdHistory, &VSFlexGrid::ValidateEdit, this, [](int, int, bool& cancel) { cancel = true; });
}

// ---------------------------------------------------------------- loaders

void PartnerWindow::FillLxr(long lngId)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from T") + pageLxrStem(m_kind) + QStringLiteral(" where ") +
                                             pageLxrStem(m_kind) + m_kind.stem + QStringLiteral("Id=") + QString::number(lngId) +
                                             QStringLiteral(" order by ") + pageLxrStem(m_kind) + QStringLiteral("Id"));
    if (rs) FillGrdFromRs(rs, *grdLxr, true);
    masterlist::MasterListEngine::FitTextColumns(*grdLxr, m_kind.lxrColumns);
    SetGrdRowsColor(*grdLxr, -1);
}

void PartnerWindow::FillInfo(long lngId)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(m_kind.infoLoadSql + QString::number(lngId) + QStringLiteral(" order by ") +
                                             SqlOrderText(QStringLiteral("TSp.SpCode")) + QStringLiteral(", ") + m_kind.infoTable + u'.' + infoStemCol("Id"));
    if (!rs) return;
    GrdRedrawOff off(*grdInfo);
    FillGrdFromRs(rs, *grdInfo, true);
    FormatGrdDateTimeCol(*grdInfo, infoStemCol("EDate"));
    SetGrdRowsColor(*grdInfo, -1);
    FillSpNotesAndPictures(*grdInfo, grdInfo->FixedRows());
}

void PartnerWindow::FillHistory(long lngId)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(m_kind.historyHeadSql + QString::number(lngId) + m_kind.historyTailSql);
    if (!rs) return;
    GrdRedrawOff off(*grdHistory);
    FillGrdFromRs(rs, *grdHistory, true);
    FormatGrdDateTimeCol(*grdHistory, m_kind.historyDate);
    SetGrdRowsColor(*grdHistory, -1);
    FillSpNotesAndPictures(*grdHistory, grdHistory->FixedRows());
}

void PartnerWindow::fillPageRow(VSFlexGrid& grd, int row, const QString& sql)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs || rs->RecordCount() == 0) return;  // the row stays empty until the record is selected again
    rs->MoveFirst();
    FillGrdRowFromRs(*rs, grd, row);
}

// ---------------------------------------------------------------- contacts

void PartnerWindow::AddLxr()
{
    if (!HasListRow()) return;
    frmyw_Lxr dlg(window());
    const bool saved = ShowPopup(dlg);
    const long partner = CurrentRecordId();
    if (!saved || partner == 0) return;
    const ContactTexts texts = dlg.mTexts;
    double id = 0;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    if (!WriteStep(m_kind, "AddLxr", [&] { id = AddContact(m_kind, partner, texts); })) return;
    grdLxr->AddItem(QString());
    const int row = grdLxr->Rows() - 1;
    fillPageRow(*grdLxr, row, QStringLiteral("select * from T") + pageLxrStem(m_kind) + QStringLiteral(" where ") + pageLxrStem(m_kind) +
                                  QStringLiteral("Id=") + conv::NumText(id));
    grdLxr->SetRow(row);
    grdLxr->ShowCell(row, std::max(grdLxr->Col(), grdLxr->FixedCols()));
    SetGrdRowsColor(*grdLxr, -1);
}

void PartnerWindow::DelLxr()
{
    if (!pageHasDataRow(*grdLxr)) return;
    const int row = grdLxr->Row();
    const QString idKey = pageLxrStem(m_kind) + QStringLiteral("Id");
    const double id = conv::Val(CellText(*grdLxr, row, idKey));
    // The check, the question and the delete: a lost server told once, a check it cut
    // short refusing without a box of its own.
    MainDbOperation operation;
    QString reasons;
    if (!CheckBeforeDel(id, QStringLiteral("T") + pageLxrStem(m_kind), idKey, reasons)) {
        if (!ServerLossTold()) MsgBox(QStringLiteral("不能删除该联系人，详细原因如下：") + reasons, vb::vbOKOnly, kPagesProgramTitle);
        return;
    }
    if (MsgBox(QStringLiteral("确认删除联系人“") + CellText(*grdLxr, row, pageLxrStem(m_kind) + QStringLiteral("Name")) + QStringLiteral("”吗？"),
               vb::vbYesNo + vb::vbDefaultButton2 + vb::vbInformation, QStringLiteral("请确认")) != vb::vbYes)
        return;
    bool deleted = false;
    QString refusal;
    if (!WriteStep(m_kind, "DelLxr", [&] { deleted = DeleteContact(m_kind, id, refusal); })) return;
    if (!deleted) {
        if (!ServerLossTold()) MsgBox(refusal, vb::vbOKOnly, kPagesProgramTitle);
        return;
    }
    grdLxr->RemoveItem(row);
    SetGrdRowsColor(*grdLxr, -1);
}

void PartnerWindow::onLxrValidate(int row, int c, bool& cancel)
{
    if (row < grdLxr->FixedRows() || row >= grdLxr->Rows()) return;
    const QString key = grdLxr->ColKey(c);
    if (!pageIsContactText(m_kind, key)) return;
    const QString before = grdLxr->TextMatrix(row, c);
    const QString edited = grdLxr->EditText();
    if (sameKey(key, pageLxrStem(m_kind) + QStringLiteral("Name")) && TrimBlanks(edited).isEmpty()) {
        MsgBox(QStringLiteral("姓名不能空。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        grdLxr->SetEditText(before);
        cancel = true;
        return;
    }
    // The database gets the trimmed text; the cell keeps it as typed.
    const double id = conv::Val(CellText(*grdLxr, row, pageLxrStem(m_kind) + QStringLiteral("Id")));
    MainDbOperation operation;  // a lost server told once
    if (!WriteStep(m_kind, "grdLxr_ValidateEdit", [&] { SetContactText(m_kind, id, key, edited); })) {
        grdLxr->SetEditText(before);
        cancel = true;
    }
}

// ---------------------------------------------------------------- agreed prices

void PartnerWindow::OpenSpViewer4Info()
{
    if (!m_infoOffered || !HasListRow()) return;
    ShowSpViewer(this, grdInfo, -1, -1);
}

void PartnerWindow::InitRowById(long lngSpId, long lngRow, bool blnUseThisPrice, double dblPrice)
{
    if (!m_infoOffered) return;
    const int spCol = grdInfo->ColIndex(QStringLiteral("SpId"));
    for (int r = grdInfo->FixedRows(); r < grdInfo->Rows(); ++r)
        if (long(conv::Val(grdInfo->TextMatrix(r, spCol))) == lngSpId) return;
    if (!HasListRow()) return;
    const long partner = CurrentRecordId();
    // The price read, the write and the row read after it: a lost server told once.
    MainDbOperation operation;
    double price = dblPrice;
    if (!blnUseThisPrice) {
        // A price the browser withheld is not read behind the operator's back either.
        price = 0;
        if (CanUseFunction(m_kind.defaultPrice + QStringLiteral("_Gl"))) {
            RecordsetPtr sp = GetRecordSetFromMainDB(QStringLiteral("select * from TSp where SpId=") + QString::number(lngSpId));
            if (!sp) return;
            if (sp->RecordCount() > 0) {
                sp->MoveFirst();
                price = conv::ToDouble(sp->Fields(m_kind.defaultPrice).Value());
            }
        }
    }
    double id = 0;
    bool added = false;
    if (!WriteStep(m_kind, "InitRowById", [&] { id = agreedprices::AddAgreedPriceOnce(m_kind.side, lngSpId, partner, price, added); }))
        return;
    // A row that another workstation made is shown as it is stored, not made twice.
    const int row = (lngRow >= grdInfo->FixedRows() && lngRow < grdInfo->Rows()) ? int(lngRow) + 1 : grdInfo->FixedRows();
    grdInfo->AddItem(QString(), row);
    fillPageRow(*grdInfo, row, m_kind.infoRowSql + conv::NumText(id));
    FormatGrdDateTimeCol(*grdInfo, infoStemCol("EDate"));
    ShowSpPicInGrdCell(*grdInfo, row, grdInfo->ColIndex(QStringLiteral("SpPicture")), lngSpId);
    SetGrdRowsColor(*grdInfo, -1);
    grdInfo->ShowCell(row, std::max(grdInfo->Col(), grdInfo->FixedCols()));
    grdInfo->SetRow(row);
}

void PartnerWindow::onInfoValidate(int row, int c, bool& cancel)
{
    if (row < grdInfo->FixedRows() || row >= grdInfo->Rows()) return;
    const QString key = grdInfo->ColKey(c);
    const QString before = grdInfo->TextMatrix(row, c);
    const double id = conv::Val(CellText(*grdInfo, row, infoStemCol("Id")));
    MainDbOperation operation;  // a lost server told once
    bool ok = true;
    if (sameKey(key, QStringLiteral("SpPicture"))) {
        cancel = true;  // the picture cell takes no text
        return;
    } else if (m_kind.hasCredit && sameKey(key, infoStemCol("Dfhh"))) {
        // Stored trimmed and stamped; the cell keeps the text as typed.
        const QString edited = grdInfo->EditText();
        ok = WriteStep(m_kind, "grdInfo_ValidateEdit", [&] { agreedprices::SetAgreedPriceText(m_kind.side, id, QStringLiteral("Dfhh"), edited); });
    } else if (sameKey(key, infoStemCol("Dj"))) {
        // A scan is refused before anything is stored; otherwise the price is the number
        // the text begins with (0 without one), shown as stored.
        if (RefuseScannedCell(*grdInfo, c, m_kind.formName)) {
            cancel = true;
            return;
        }
        const double dj = conv::Val(grdInfo->EditText());
        const long partner = CurrentRecordId();
        const long spId = long(conv::Val(CellText(*grdInfo, row, QStringLiteral("SpId"))));
        ok = WriteStep(m_kind, "grdInfo_ValidateEdit", [&] { agreedprices::SetAgreedPrice(m_kind.side, id, partner, spId, dj); });
        if (ok) grdInfo->SetEditText(conv::NumText(dj));
    }
    if (!ok) {
        grdInfo->SetEditText(before);
        cancel = true;
    }
}

void PartnerWindow::DelInfo()
{
    if (!m_infoOffered || !pageHasDataRow(*grdInfo)) return;
    const int row = grdInfo->Row();
    const double id = conv::Val(CellText(*grdInfo, row, infoStemCol("Id")));
    // The check, the question and the delete: a lost server told once, a check it cut
    // short refusing without a box of its own.
    MainDbOperation operation;
    QString reasons;
    if (!CheckBeforeDel(id, m_kind.infoTable, infoStemCol("Id"), reasons)) {
        if (!ServerLossTold())
            MsgBox(QStringLiteral("不能删除该") + m_kind.infoWord + QStringLiteral("信息，详细原因如下：") + reasons, vb::vbOKOnly,
                   kPagesProgramTitle);
        return;
    }
    if (MsgBox(QStringLiteral("确认删除商品“") + CellText(*grdInfo, row, QStringLiteral("SpName")) + QStringLiteral("”的") + m_kind.infoWord +
                   QStringLiteral("信息吗？"),
               vb::vbYesNo + vb::vbDefaultButton2 + vb::vbInformation, QStringLiteral("请确认")) != vb::vbYes)
        return;
    bool deleted = false;
    reasons.clear();
    if (!WriteStep(m_kind, "DelInfo", [&] { deleted = agreedprices::DeleteAgreedPrice(m_kind.side, id, reasons); })) return;
    if (!deleted) {
        if (!ServerLossTold())
            MsgBox(QStringLiteral("不能删除该") + m_kind.infoWord + QStringLiteral("信息，详细原因如下：") + reasons, vb::vbOKOnly,
                   kPagesProgramTitle);
        return;
    }
    grdInfo->RemoveItem(row);
    SetGrdRowsColor(*grdInfo, -1);
}

void PartnerWindow::CopyInfoTo(bool blnAll)
{
    if (!m_infoOffered || !m_kind.infoCopyTools) return;
    std::vector<agreedprices::SpPrice> prices;
    const auto priceOf = [this](int r) {
        return agreedprices::SpPrice{long(conv::Val(CellText(*grdInfo, r, QStringLiteral("SpId")))),
                                     conv::Val(CellText(*grdInfo, r, infoStemCol("Dj")))};
    };
    if (blnAll) {
        for (int r = grdInfo->FixedRows(); r < grdInfo->Rows(); ++r) prices.push_back(priceOf(r));
    } else {
        if (!pageHasDataRow(*grdInfo)) return;
        prices.push_back(priceOf(grdInfo->Row()));
    }
    std::vector<long> targets;
    const bool confirmed = RunModalPopup<frmpop_SellInfo_CopyTo>(QStringLiteral("frmpop_SellInfo_CopyTo"), {}, [&](frmpop_SellInfo_CopyTo& d) {
        RecordsetPtr ids = d.mrecKhIdReturn ? d.mrecKhIdReturn->Clone() : RecordsetPtr();
        if (!ids || ids->RecordCount() == 0) return;
        for (ids->MoveFirst(); !ids->IsEOF(); ids->MoveNext()) targets.push_back(long(conv::ToLong(ids->Fields(QStringLiteral("KhId")).Value())));
    });
    if (!confirmed) return;  // cancelled: nothing written, nothing said
    MainDbOperation operation;  // a lost server told once
    if (!WriteStep(m_kind, "CopyInfoTo", [&] { agreedprices::CopyKhSpDjTo(targets, prices); })) return;
    MsgBox(QStringLiteral("同步完成。"), vb::vbOKOnly, QStringLiteral("提示信息"));
}

// ---------------------------------------------------------------- prints

void PartnerWindow::PrintInfo(bool blnPreview)
{
    // As the band enables it: the operator holds the page's right and it has a current row.
    if (!m_infoOffered || !HasListRow() || !pageHasDataRow(*grdInfo)) return;
    if (m_kind.hasCredit) PrintKhSpList(blnPreview, CurrentRecordId());
    else PrintGysSpList(blnPreview, CurrentRecordId());
}

void PartnerWindow::PrintHistory(bool blnPreview)
{
    if (!m_kind.historyPrintTools || !HasListRow()) return;  // no current supplier: nothing
    PrintGysBuyHistory(blnPreview, CurrentRecordId());
}

} // namespace partnerwin
