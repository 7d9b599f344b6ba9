/*
 * Builds a window for one stored document from a table row that describes its kind, then fills it
 * whenever it is handed an id. The constructor lays out header boxes, line grid, totals and
 * buttons, registering controls in lower-case name maps that loading later looks up. SetDocumentId
 * reads header, lines and combo lists in one batch, fills the boxes, hides the cost figures, shows
 * the lines and finally sums the totals that are not stored. With an edit spec the same layout
 * gives chosen header fields entry controls instead of locked boxes. Whether cost is shown lives
 * in the checked state of one menu tool.
 */
#include "docreadform.h"
#include "docopening.h"
#include "doclinegrid.h"
#include "docsave.h"
#include "docdialogs.h"
#include "data/roundnum.h"
#include "grids/gridfw.h"
#include "grids/gridservices.h"
#include "grids/gridlayout.h"
#include "grids/popupforms.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/datetexts.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_PriceViewer.h"
#include "popups/frmpop_SpPic.h"
#include "popups/gridmenus.h"
#include "printing/billprint.h"
#include "rules/permissions.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/controlhelpers.h"
#include "grids/combos.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Both the constructor and SetDocumentId derive the box name here, so a box is found again under
// the name it was made with. The first three characters of a combo or date control name are
// dropped unchecked, so such names must carry a three-letter prefix.
QString DocReadBoxName(const DocHeaderField& f)
{
    const QString c = QString::fromLatin1(f.control);
    if (f.kind == DocHeaderKind::Combo || f.kind == DocHeaderKind::Date) return QStringLiteral("txt") + c.mid(3);
    return c;
}

// Delegates with no edit spec, which leaves m_edit null and m_inputs empty: each header field then
// becomes a locked box.
DocReadForm::DocReadForm(const DocFormRow& row, QWidget* parent) : DocReadForm(row, parent, nullptr) {}

// The form keeps a reference to `row` and pointers into its totals, so the row must outlive the
// form; `edit` is likewise kept by pointer. Column definitions, object name and controls must all
// be in place before the saved grid layout is loaded at the end.
DocReadForm::DocReadForm(const DocFormRow& row, QWidget* parent, const DocHeaderEditSpec* edit) : QWidget(parent), m_edit(edit), m_row(row)
{
    const DocKind& kind = row.Kind();
    const QString caption = QString::fromUtf8(edit ? edit->caption : row.header.captions.readForm);
    // The object name is also a key: the grid layout is loaded and saved under it, and the
    // document's opening reads are noted under it.
    setObjectName(QString::fromLatin1(edit ? edit->form : kind.formRead));
    setWindowTitle(caption);
    auto* root = new QVBoxLayout(this);
    mnuMain = new ActiveBar(this, QStringLiteral("mnuMain"));
    mnuMain->hide();
    Band* quick = mnuMain->AddBand(QStringLiteral("bndQuick"), Band::PopUp, QStringLiteral("快捷功能(&K)"));
    quick->AddTool(QStringLiteral("tolQuickPriceViewer"), QStringLiteral("商品询价"));
    Band* bar = mnuMain->AddBand(QStringLiteral("bndMenu"), Band::MenuBar);
    // The goods price query serves the documents with goods; the header-only edit lays
    // out its own bar around it.
    if (row.save.hasLines && !edit) bar->AddEntry(*quick);
    // The band and its tool exist only for kinds that keep cost, so code reaching for them tests
    // KeepsCost() first. The tool's check mark is the record of whether cost is shown; there is no
    // separate flag.
    if (row.KeepsCost())
        mnuMain->AddBand(QStringLiteral("popMxBtn"), Band::PopUp)->AddTool(QStringLiteral("tolMxBtnShowLr"), QStringLiteral("显示成本"))->setCheckable(true);
    connect(mnuMain, &ActiveBar::ToolClick, this, [this](const QString& t) { ToolClick(t); });
    connect(mnuMain, &ActiveBar::BandOpen, this, [this](const QString& b) { BandOpen(b); });
    root->setMenuBar(mnuMain->MenuBarWidget());

    // The header-only edit keeps its own caption as heading; a kind may head its review
    // apart from its window caption.
    const DocCaptions& cap = row.header.captions;
    // An empty readHeading falls back to the window caption. The text is tested by its first
    // character, so the pointer itself must not be null.
    root->addWidget(DocHeadingLabel(edit ? caption : QString::fromUtf8(*cap.readHeading ? cap.readHeading : cap.readForm), this));

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("picTop"));
    top->setFrameStyle(QFrame::StyledPanel);
    auto* g = new QGridLayout(top);
    // Counts header cells, three to a row, each taking a label column and a control column. Slot 5
    // gives row 1, with the label in column 4 and the control in column 5.
    int slot = 0;
    auto place = [&](const QString& label, QWidget* w, QLayout* lay, bool wide) {
        // A wide field starts a fresh row and fills it. At slot 4 the remainder is 1, so 2 is
        // added: the field lands at slot 6, row 2, its control spans columns 1 to 5, and the next
        // field starts at slot 9.
        if (wide && slot % 3 != 0) slot += 3 - slot % 3;
        const int r = slot / 3, c = (slot % 3) * 2;
        auto* l = new QLabel(label, top);
        l->setBuddy(w);
        g->addWidget(l, r, c);
        if (lay) g->addLayout(lay, r, c + 1, 1, wide ? 5 : 1);
        else g->addWidget(w, r, c + 1, 1, wide ? 5 : 1);
        slot += wide ? 3 : 1;
    };
    // Makes a locked box and registers it under its lower-case name, which is how Box() finds it
    // whatever the case asked for.
    auto box = [&](const QString& name) {
        auto* t = new TextBox(top, name);
        t->SetLocked(true);
        t->SetBackColor(t->palette().color(QPalette::Window));  // looks read-only, as it is
        m_boxes.insert(name.toLower(), t);
        return t;
    };
    for (const DocHeaderField& f : row.header.fields) {
        // A fixed field keeps its entry control, disabled.
        const bool open = edit && (edit->IsEditable(f.column) || edit->IsFixed(f.column));
        // Only the control is made here. Its list is filled in SetDocumentId, together with the
        // document, before the stored record is selected.
        if (open && f.kind == DocHeaderKind::Combo) {
            auto* cbo = new ComboBox(top, QString::fromLatin1(f.control));
            if (*f.table) OfferAddedMasterRecords(*cbo, QString::fromLatin1(f.table));
            m_inputs.insert(cbo->objectName().toLower(), cbo);
            place(QString::fromUtf8(f.label), cbo, nullptr, false);
            continue;
        }
        if (open && f.kind == DocHeaderKind::Date) {
            // A header-only edit may move the document's date (a price adjustment's effective date).
            auto* d = new DatePicker(top, QString::fromLatin1(f.control), true);
            d->setDisplayFormat(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
            d->setEnabled(!edit->IsFixed(f.column));
            m_inputs.insert(d->objectName().toLower(), d);
            place(QString::fromUtf8(f.label), d, nullptr, false);
            continue;
        }
        // Reached by text-like fields and by combos and dates that are not open. An open field
        // keeps its entry name and goes into m_inputs; otherwise the box takes its read name and
        // goes into m_boxes. A field is in one map or the other, and SetDocumentId relies on that
        // to choose how to fill it.
        TextBox* t = open ? new TextBox(top, QString::fromLatin1(f.control)) : box(DocReadBoxName(f));
        if (open) m_inputs.insert(t->objectName().toLower(), t);
        // The operator's box is placed just before the remark, and it is made nowhere else.
        // SetDocumentId writes txtCzy without a null test, so the row's header fields must include
        // a remark.
        if (f.kind == DocHeaderKind::Remark) {
            place(QStringLiteral("操作员"), box(QStringLiteral("txtCzy")), nullptr, false);
            btnEditBz = new QToolButton(top);
            btnEditBz->setObjectName(QStringLiteral("btnEditBz"));
            btnEditBz->setText(QStringLiteral("…"));
            btnEditBz->setToolTip(QStringLiteral("备注编辑器"));
            connect(btnEditBz, &QToolButton::clicked, this, [this] { btnEditBz_Click(); });
            auto* h = new QHBoxLayout;
            h->setSpacing(2);
            h->addWidget(t, 1);
            h->addWidget(btnEditBz);
            place(QString::fromUtf8(f.label), t, h, true);
        } else {
            place(QString::fromUtf8(f.label), t, nullptr, false);
        }
    }
    // Columns 1, 3 and 5 hold the controls and share the spare width; the label columns keep their
    // natural size.
    for (int c = 1; c < 6; c += 2) g->setColumnStretch(c, 1);
    root->addWidget(top);

    auto* gridLabel = new QLabel(QString::fromUtf8(row.header.captions.grid), this);
    root->addWidget(gridLabel);
    // The grid is created even for a kind without lines and merely hidden, because loading,
    // summing and the destructor all use it without a null test.
    grdMx = new VSFlexGrid(this, QStringLiteral("grdMx"));
    // A document without lines shows its header alone.
    if (!row.save.hasLines) {
        gridLabel->hide();
        grdMx->hide();
    }
    const std::vector<DocLineColumn> cols = row.LineColumns(DocColumnUse::All);
    DefineDocColumns(*grdMx, kind, cols, true);
    for (size_t i = 0; i < cols.size(); ++i) {
        if (QLatin1String(cols[i].key) == QLatin1String("SpPicture")) grdMx->SetColComboList(int(i), QStringLiteral("..."));
    }
    grdMx->SetFixedCols(1);
    grdMx->SetRowHeightMin(350);
    grdMx->SetSelectionMode(flex::flexSelectionByRow);
    grdMx->SetExplorerBar(flex::flexExSortAndMove);
    connect(grdMx, &VSFlexGrid::BeforeEdit, this, [this](int, int c, bool& cancel) {
        // Nothing is edited; the picture cell's button stays usable.
        cancel = grdMx->ColKey(c).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) != 0;
    });
    // BeforeEdit lets the picture cell through so that its button works; refusing every validation
    // here keeps a changed value from being accepted in it.
    connect(grdMx, &VSFlexGrid::ValidateEdit, this, [](int, int, bool& cancel) { cancel = true; });
    connect(grdMx, &VSFlexGrid::CellButtonClick, this, [this](int r, int c) {
        if (grdMx->ColKey(c).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) != 0) return;
        // A blank row carries no goods, so there is no id to show pictures for.
        if (grdMx->TextMatrix(r, grdMx->ColIndex(QStringLiteral("RowState"))) == rowstate::kBlank) return;
        ShowSpPicList(long(grdMx->ValueMatrix(r, grdMx->ColIndex(QStringLiteral("SpId")))), false, grdMx);
        grdMx->setFocus();
    });
    connect(grdMx, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grdMx);
    });
    // Sorting moves the rows, so colours and row icons are worked out again for the new order.
    connect(grdMx, &VSFlexGrid::AfterSort, this, [this](int, int) {
        SetGrdRowsColor(*grdMx, -1);
        ShowRowIcons(*grdMx);
    });
    root->addWidget(grdMx, 1);
    // With the grid hidden nothing else takes up the spare height; the stretch keeps the header at
    // the top and the buttons at the bottom.
    if (!row.save.hasLines) root->addStretch(1);
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdMx, QStringLiteral("popMx"), QStringLiteral("Mx"), DocFormRow::CostSkipList(cols));

    // The row's totals as stored, read-only: the cost group on a line of its own.
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    // Stays null until the first cost total turns up, so a row without cost totals gets no second
    // line.
    QHBoxLayout* costs = nullptr;
    for (const DocTotal& t : row.lines.totals) {
        QHBoxLayout* line = foot;
        if (t.place == DocTotalPlace::Cost) {
            if (!costs) {
                costs = new QHBoxLayout;
                costs->addStretch(1);
            }
            line = costs;
        }
        NumberBox* n = DocAmountBox(this, QString::fromLatin1(t.box), true, 100);
        n->SetBackColor(n->palette().color(QPalette::Window));
        // A null readLabel means the Read form uses the same label as elsewhere.
        auto* l = new QLabel(QString::fromUtf8(t.readLabel ? t.readLabel : t.label), this);
        // ShowLr finds the cost labels by this name, for example lblCaptionCbhj for column Cbhj,
        // so the prefix and the column names must stay in step with its list.
        l->setObjectName(QStringLiteral("lblCaption") + QString::fromLatin1(t.column));
        l->setBuddy(n);
        line->addWidget(l);
        line->addWidget(n);
        if (DocHidesFigure(kind, QString::fromLatin1(t.column))) {
            l->hide();
            n->hide();
        }
        m_totals.emplace_back(&t, n);
    }
    root->addLayout(foot);
    if (costs) root->addLayout(costs);
    // Looks a total up by box name and gives nullptr when the row has no such total, so any of the
    // members set below may be null.
    auto totalBox = [this](const QString& name) -> NumberBox* {
        for (const auto& [t, n] : m_totals)
            if (name.compare(QLatin1String(t->box), Qt::CaseInsensitive) == 0) return n;
        return nullptr;
    };
    txtJls = totalBox(QStringLiteral("txtJls"));
    txtSlh = totalBox(QStringLiteral("txtSlh"));
    txtJeh = totalBox(QStringLiteral("txtJeh"));
    txtQtfy = totalBox(QStringLiteral("txtQtfy"));
    txtYs = totalBox(QStringLiteral("txtYs"));
    txtSd = totalBox(QStringLiteral("txtSd"));
    txtZl = totalBox(QStringLiteral("txtZl"));
    // The grand total's box name is built from the row's total column, so this member can point to
    // the same box as one of the others.
    txtZje = totalBox(QStringLiteral("txt") + row.TotalColumn());
    txtCbhj = totalBox(QStringLiteral("txtCbhj"));
    txtLrhj = totalBox(QStringLiteral("txtLrhj"));
    txtZlr = totalBox(QStringLiteral("txtZlr"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    if (row.KeepsCost()) {
        btnOtherFunc = button("btnOtherFunc", "其他功能(&C)");
        connect(btnOtherFunc, &QPushButton::clicked, this, [this] { btnOtherFunc_Click(); });
    }
    if (edit) m_save = button("btnSave", "保存(&S)");
    btnPreview = button("btnPreview", "预览(&V)");
    btnPrint = button("btnPrint", "打印(&P)");
    btnExit = button("btnExit", "退出(&U)");
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreview_Click(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    root->addLayout(buttons);
    // Restores the layout over the columns defined above; the destructor saves it under the same
    // name.
    LoadGrdSetting(objectName(), *grdMx);
    resize(1000, 600);
}

// The grid is a child widget, deleted by the QWidget base destructor after this body has run, so
// it can still be read here.
DocReadForm::~DocReadForm() { SaveGrdSetting(objectName(), *grdMx); }

// Gives nullptr for an unknown name, and also for a field that is open for entry, since that
// control is held in m_inputs.
TextBox* DocReadForm::Box(const char* name) const { return m_boxes.value(QString::fromLatin1(name).toLower()); }

// Tells the user first, then closes the window if it is showing; a form not yet shown is left to
// its caller, which learns of the failure by SetDocumentId's false.
void TellDocGoneAndClose(QWidget* form, const QString& title)
{
    MsgBox(kDocGone, vb::vbOKOnly | vb::vbInformation, title);
    if (!form->isVisible()) return;
    // Inside an MDI area the surrounding subwindow has to be closed, or its empty frame would stay
    // behind.
    QWidget* w = qobject_cast<QMdiSubWindow*>(form->parentWidget()) ? form->parentWidget() : form;
    // Closing waits for the event loop because the caller is still running a method of this form.
    // With `w` as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, w, [w] { w->close(); });
}

// mdblId and the controls change only once the header has been found, so after a failed read or a
// missing document the form still stands for the one it had. A false return covers both cases.
bool DocReadForm::SetDocumentId(double dblId)
{
    // The header, the lines with their goods' first pictures and the lists of the open
    // combos are read together: the showing waits one round trip for them all.
    std::vector<CboTableFill> fills;
    // Only open combos end up in `fills`: a missing name gives a null pointer, and qobject_cast
    // passes null through.
    for (const DocHeaderField& f : m_row.header.fields)
        if (auto* cbo = qobject_cast<ComboBox*>(m_inputs.value(QString::fromLatin1(f.control).toLower())))
            fills.push_back({cbo, QString::fromLatin1(f.table), QString::fromLatin1(f.idColumn), QString::fromLatin1(f.textColumn),
                             QString::fromLatin1(f.order)});
    const DocOpeningReads opening{&m_row, m_edit != nullptr, linePictureColumns(), CboTablesSql(fills)};
    const QString& listsSql = opening.listsSql;
    const QString& picColumns = opening.pictureColumns;
    const std::vector<Connection::Query> reads = opening.Of(dblId);
    // The texts must be noted exactly as they are sent below, since a later window's reads are
    // matched by statement. The noting comes before the result is known, so it happens even if the
    // document turns out to be gone.
    NoteDocOpeningReads(objectName(), reads, dblId);
    const std::vector<RecordsetPtr> got = GetRecordSetsFromMainDBBound(reads);
    if (got.size() != reads.size()) return false;  // the failed read has been told
    Recordset& h = *got[0];
    if (h.RecordCount() == 0) {
        TellDocGoneAndClose(this, QStringLiteral("提示信息"));
        return false;
    }
    mdblId = dblId;
    h.MoveFirst();
    const QString stem = QString::fromLatin1(m_row.Kind().headStem);
    if (m_edit) m_version = conv::ToLong(h.Value(stem + QStringLiteral("Ver")));
    // DocOpeningReads::Of appends the lists third, and only when their text is not empty, so
    // got[2] exists exactly under this condition. The lists must be in place before the loop
    // selects an entry by id.
    if (!listsSql.isEmpty()) FillCbosFromRows(fills, *got[2]);
    for (const DocHeaderField& f : m_row.header.fields) {
        if (QWidget* in = m_inputs.value(QString::fromLatin1(f.control).toLower())) {
            const QVariant v = h.Value(stem + QString::fromLatin1(f.column));
            if (auto* cbo = qobject_cast<ComboBox*>(in)) {
                // A list of another shape than the others is read by itself.
                if (listsSql.isEmpty())
                    FillCboFromTable(*cbo, QString::fromLatin1(f.table), QString::fromLatin1(f.idColumn), QString::fromLatin1(f.textColumn),
                                     QString::fromLatin1(f.order));
                // The header stores the record's id; the entry is found by the id kept as its item
                // data, not by its text.
                cbo->SetListIndex(GetCboIndexByItemData(*cbo, int(conv::ToLong(v))));
                // m_edit needs no null test here: m_inputs has entries only when the form was
                // built with an edit spec.
                if (m_edit->IsFixed(f.column)) cbo->SetEnabled(false);
            } else if (auto* t = qobject_cast<TextBox*>(in)) {
                t->SetText(conv::ToText(v));
            } else if (auto* d = qobject_cast<DatePicker*>(in)) {
                d->SetValue(conv::ToDate(v));
            }
            continue;
        }
        TextBox* t = Box(DocReadBoxName(f).toLatin1().constData());
        switch (f.kind) {
        // A closed combo shows the name that the header query joined in, not the stored id.
        case DocHeaderKind::Combo: t->SetText(conv::ToText(h.Value(DocComboNameColumn(f)))); break;
        case DocHeaderKind::Date: t->SetText(GetChsDateTimeString(conv::ToDate(h.Value(stem + QString::fromLatin1(f.column))))); break;
        default: t->SetText(conv::ToText(h.Value(stem + QString::fromLatin1(f.column)))); break;
        }
    }
    Box("txtCzy")->SetText(conv::ToText(h.Value(QStringLiteral("CzyName"))));
    // Totals with a shownSum are skipped because the header does not supply them; GetHj fills
    // those once the lines are shown.
    for (const auto& [t, n] : m_totals)
        if (!*t->shownSum) n->SetValue(conv::ToDouble(h.Value(stem + QString::fromLatin1(t->column))));
    ShowStoredHeader(h);
    // Every showing starts with the cost hidden.
    if (m_row.KeepsCost()) ShowLr(false);
    // GetHj sums the cells of the grid, so the lines have to be shown before it runs.
    showLines(*got[1], picColumns);
    GetHj();
    return true;
}

// Adds up the grid column named by each shownSum. A column the grid lacks (index -1) or a grid
// without lines gives 0, which replaces whatever the previous document left in the box.
void DocReadForm::GetHj()
{
    for (const auto& [t, n] : m_totals) {
        if (!*t->shownSum) continue;
        const int c = grdMx->ColIndex(QString::fromLatin1(t->shownSum));
        double total = 0;
        // Rounding after every addition, not just at the end, keeps floating-point drift from
        // building up over many rows.
        for (int r = grdMx->FixedRows(); c >= 0 && r < grdMx->Rows(); ++r) total = RoundNum(total + grdMx->ValueMatrix(r, c));
        n->SetValue(total);
    }
}

QString DocReadForm::linePictureColumns() const
{
    // Lines of goods show each goods' first picture, read with the lines; a grid without
    // the column has none.
    const int pic = grdMx->ColIndex(QStringLiteral("SpPicture")), sp = grdMx->ColIndex(QStringLiteral("SpId"));
    return pic >= 0 && sp >= 0 ? DocLinePictureColumns(m_row) : QString();
}

// Reads the lines again for the current mdblId without touching the header or the totals; callers
// that need the sums renewed must call GetHj afterwards. A failed read leaves the grid as it was.
void DocReadForm::ShowMx()
{
    const QString picColumns = linePictureColumns();
    RecordsetPtr l = ReadDocLines(m_row, mdblId, picColumns);
    if (l) showLines(*l, picColumns);
}

// Shared by SetDocumentId and ShowMx. `lines` must be owned by a shared_ptr, as shared_from_this
// requires, and `picColumns` must be the same text its query was built with, because it decides
// where the pictures come from.
void DocReadForm::showLines(Recordset& lines, const QString& picColumns)
{
    const int pic = grdMx->ColIndex(QStringLiteral("SpPicture")), sp = grdMx->ColIndex(QStringLiteral("SpId"));
    FillGrdFromRs(lines.shared_from_this(), *grdMx, true);
    // Without picture columns in the read, the pictures are worked out from the grid's rows; with
    // them, the file names are taken from the rows just read.
    if (picColumns.isEmpty()) ShowSpPicsInGrdRows(*grdMx, grdMx->FixedRows(), grdMx->Rows(), pic, sp);
    else ShowSpPicFilesInGrdRows(*grdMx, grdMx->FixedRows(), grdMx->Rows(), pic, sp, gridservices::SpFirstPicSmallFilesOfRows(lines, QStringLiteral("SpId")));
    SetGrdRowsColor(*grdMx, -1);
    ShowRowIcons(*grdMx);
    FitDocColumns(*grdMx, m_row.LineColumns(DocColumnUse::All));
}

// Print and preview each check a right of their own, then run the same report, differing only in
// the flag passed to PrintBill.
void DocReadForm::btnPrint_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Print"))) return;
    PrintBill(QString::fromLatin1(m_row.Kind().reportName), false, qint64(mdblId));
    if (m_row.counter) btnExit->setFocus();
}

void DocReadForm::btnPreview_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Preview"))) return;
    PrintBill(QString::fromLatin1(m_row.Kind().reportName), true, qint64(mdblId));
}

void DocReadForm::btnEditBz_Click()
{
    // The remark is in m_inputs only when it is open for entry: then the editor gets the box
    // itself to work on. Otherwise the locked box's text is merely shown. A document number that
    // is not open is passed as an empty text.
    if (auto* bz = qobject_cast<TextBox*>(m_inputs.value(QStringLiteral("txtbz")))) {
        auto* num = qobject_cast<TextBox*>(m_inputs.value(QStringLiteral("txtnum")));
        EditBillBz(objectName(), num ? num->Text() : QString(), *bz);
    } else if (TextBox* bz = Box("txtBz")) {
        ShowBillBz(bz->Text());
    }
}

void DocReadForm::btnExit_Click()
{
    // Closes the MDI subwindow when the form sits in one, otherwise the form itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void DocReadForm::ToolClick(const QString& strTool)
{
    if (strTool.compare(QStringLiteral("tolQuickPriceViewer"), Qt::CaseInsensitive) == 0) ShowPriceViewer();
    // The right is checked here as well: a hidden tool can still be clicked by its key.
    else if (strTool.compare(QStringLiteral("tolMxBtnShowLr"), Qt::CaseInsensitive) == 0 && m_row.KeepsCost()) {
        // Hiding the cost needs no right: IsLrShown() is tested first, so the right is asked for
        // only when the switch would reveal it.
        if (IsLrShown() || CanUseFunctionOrTell(QString::fromLatin1(m_row.CostRight()))) SwitchShowLr();
    }
}

// Sets the menu check, the three labels and boxes, and the cost columns together so they cannot
// disagree. It does nothing for a kind without cost, which has no such tool.
void DocReadForm::ShowLr(bool blnShow)
{
    if (!m_row.KeepsCost()) return;
    mnuMain->Bands(QStringLiteral("popMxBtn"))->Tools(QStringLiteral("tolMxBtnShowLr"))->setChecked(blnShow);
    for (const char* n : {"lblCaptionCbhj", "lblCaptionLrhj", "lblCaptionZlr"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(n))) l->setVisible(blnShow);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCbhj, txtLrhj, txtZlr})
        if (w) w->setVisible(blnShow);
    for (const DocLineColumn& c : m_row.LineColumns(DocColumnUse::All))
        if (c.cost) {
            const int i = grdMx->ColIndex(QString::fromLatin1(c.key));
            // Showing the group does not override a column's own restriction: a column whose
            // indent is kPriceByRight or higher stays hidden even when blnShow is true.
            if (i >= 0) grdMx->SetColHidden(i, !blnShow || grdMx->ColIndent(i) >= colclass::kPriceByRight);
        }
}

bool DocReadForm::IsLrShown() const
{
    return m_row.KeepsCost() && mnuMain->Bands(QStringLiteral("popMxBtn"))->Tools(QStringLiteral("tolMxBtnShowLr"))->isChecked();
}

void DocReadForm::SwitchShowLr() { ShowLr(!IsLrShown()); }

// The right is looked up each time the menu opens, not once at construction, so the tool's
// visibility follows the rights in force at that moment.
void DocReadForm::BandOpen(const QString& strBand)
{
    if (strBand.compare(QStringLiteral("popMxBtn"), Qt::CaseInsensitive) != 0 || !m_row.KeepsCost()) return;
    mnuMain->Bands(QStringLiteral("popMxBtn"))->Tools(QStringLiteral("tolMxBtnShowLr"))->SetVisible(CanUseFunction(QString::fromLatin1(m_row.CostRight())));
}

void DocReadForm::btnOtherFunc_Click()
{
    if (!m_row.KeepsCost()) return;
    PopupMenuAboveButton(mnuMain->Bands(QStringLiteral("popMxBtn"))->Menu(), plngPopMenuItemHeight * 4, 2300, btnOtherFunc);
}

QLabel* DocHeadingLabel(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    // Scales the label's own font, so a 10 point font gives a 14 point heading.
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    tf.setBold(true);
    title->setFont(tf);
    return title;
}
