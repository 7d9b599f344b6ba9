/*
 * Lists the pictures of one goods item with a small image in each row and a preview beside the
 * grid, and opens the current one in a second, larger pop-up that can save a copy. GetSpPicFiles
 * turns a picture id into three file names: the grid uses the small file, the preview the middle
 * one and the viewer the large one. The list hands the viewer its inputs from the current row
 * before running it modally. Where no file is found, a "没有图片" label takes the place of the image.
 */
#include "frmpop_SpPic.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/popupprotocol.h"
#include "rules/pictures.h"
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kSpPicListRegistered = TVRN_REGISTER_FORM(frmpop_SpPicList);
[[maybe_unused]] const bool kSpPicViewerRegistered = TVRN_REGISTER_FORM(frmpop_SpPicViewer);

// Shrinks a picture that exceeds the box and leaves a smaller one at its own size. In a 210 by 210
// box, 840 by 420 becomes 210 by 105, while 100 by 80 stays. The box's size at the time of the
// call counts, so a later resize doesn't rescale. A file that can't be read gives a null pixmap,
// which leaves the box empty.
void showScaled(QLabel& box, const QString& file)
{
    QPixmap pm(file);
    if (!pm.isNull() && (pm.width() > box.width() || pm.height() > box.height()))
        pm = pm.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    box.setPixmap(pm);
}

// Auto-default is off so that Enter isn't taken by a button as the dialog's default; both pop-ups
// give Enter a meaning of their own.
QPushButton* noDefaultButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

// ---------------------------------------------------------------- picture list

frmpop_SpPicList::frmpop_SpPicList(QWidget* parent) : SpPopup(parent)
{
    setObjectName(QStringLiteral("frmpop_SpPicList"));
    setWindowTitle(QStringLiteral("商品图片"));
    grdPictures = new VSFlexGrid(this, QStringLiteral("grdPictures"));
    // Init's query has no SpPicture field: that column is filled row by row afterwards. SpPicId
    // has width 0 but is what the preview and the viewer look pictures up by.
    grdPictures->DefineColumns({{"Fix", "", 300, 30},
                                {"SpPicIndex", "序号", 600, 15},
                                {"SpPicture", "图片", 900, 15},
                                {"SpPicNum", "图片编号", 1200, 15},
                                {"SpPicName", "图片名称", 1800, 15},
                                {"SpPicBz", "备注", 1800, 15},
                                {"SpPicEDate", "修改时间", 2000, 30, true},
                                {"SpPicId", "", 0, 30, true},
                                {"RowState", "", 0, 30, true}});
    grdPictures->SetFixedCols(1);
    grdPictures->SetEditable(flex::flexEDNone);
    grdPictures->SetSelectionMode(flex::flexSelectionByRow);
    grdPictures->SetRowHeightMin(350);
    grdPictures->AllowUserResizing = 1;

    auto* previewLabel = new QLabel(QStringLiteral("图片预览，回车或双击看大图："), this);
    picPicture = new QLabel(this);
    picPicture->setObjectName(QStringLiteral("picPicture"));
    picPicture->setFixedSize(210, 210);
    picPicture->setAlignment(Qt::AlignCenter);
    picPicture->setFrameShape(QFrame::StyledPanel);
    // A QLabel takes no focus by default; with this the preview can be reached by Tab or click,
    // and Enter there goes through the event filter.
    picPicture->setFocusPolicy(Qt::StrongFocus);
    // Child of the preview box and as large as it, so showing or hiding this label is enough to
    // switch between the notice and the picture.
    lblNoPic = new QLabel(QStringLiteral("没有图片"), picPicture);
    lblNoPic->setObjectName(QStringLiteral("lblNoPic"));
    lblNoPic->setAlignment(Qt::AlignCenter);
    lblNoPic->setGeometry(0, 0, 210, 210);
    btnCancel = noDefaultButton(QStringLiteral("btnCancel"), QStringLiteral("取消(&U)"), this);
    btnCancel->setToolTip(QStringLiteral("取消"));

    auto* side = new QVBoxLayout;
    side->addWidget(previewLabel);
    side->addWidget(picPicture);
    side->addStretch();
    side->addWidget(btnCancel, 0, Qt::AlignRight);
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(grdPictures, 1);
    lay->addLayout(side);
    resize(780, 330);

    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(grdPictures, &VSFlexGrid::DblClick, this, [this] { ShowLargePicture(); });
    // A move between columns of the same row doesn't load the file again, and heading rows are
    // ignored.
    connect(grdPictures, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (newRow != oldRow && newRow >= grdPictures->FixedRows()) showPreview(newRow);
    });
    // The button is filtered too, so Enter opens the large picture from there as well, while a
    // click on it cancels.
    grdPictures->installEventFilter(this);
    picPicture->installEventFilter(this);
    btnCancel->installEventFilter(this);
    LoadGrdSetting(objectName(), *grdPictures);
}

bool frmpop_SpPicList::eventFilter(QObject* o, QEvent* e)
{
    // Both gestures are consumed by returning true, so the grid, the label or the button doesn't
    // handle them a second time.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ShowLargePicture();
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonDblClick && o == picPicture) {
        ShowLargePicture();
        return true;
    }
    return SpPopup::eventFilter(o, e);
}

void frmpop_SpPicList::Init()
{
    // The preview is reset before the query, so an item without pictures can't keep showing one
    // from an earlier Init.
    picPicture->clear();
    lblNoPic->show();
    grdPictures->SetRows(grdPictures->FixedRows());
    RecordsetPtr rs = GetRecordSetFromMainDB(
        QStringLiteral(" select SpPicId,SpPicSpId,SpPicNum,SpPicName,SpPicIndex,SpPicBz,SpPicNDate,SpPicEDate ") +
        QStringLiteral(" from TSpPic ") + QStringLiteral(" where SpPicSpId = ") + QString::number(mlngSpId) +
        QStringLiteral(" Order by SpPicIndex "));
    FillGrdFromRs(rs, *grdPictures, true);
    const int idCol = grdPictures->ColIndex(QStringLiteral("SpPicId"));
    const int picCol = grdPictures->ColIndex(QStringLiteral("SpPicture"));
    for (int r = grdPictures->FixedRows(); r < grdPictures->Rows(); ++r) {
        const QString t = grdPictures->TextMatrix(r, grdPictures->ColIndex(QStringLiteral("SpPicEDate")));
        const QDateTime d = conv::ToDate(t);
        // A date that is empty or can't be parsed keeps its text as it came; others are rewritten
        // in one fixed form down to the second.
        if (!t.isEmpty() && d.isValid())
            grdPictures->SetTextMatrix(r, grdPictures->ColIndex(QStringLiteral("SpPicEDate")),
                                       d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QString small, middle, large;
        QPixmap pm;
        // pm stays null both when no files are found and when the small file can't be loaded, so
        // both cases end in the "无图片" text below.
        if (GetSpPicFiles(grdPictures->ValueMatrix(r, idCol), small, middle, large)) pm = QPixmap(small);
        if (!pm.isNull()) {
            grdPictures->SetCellPicture(r, picCol, pm);
            grdPictures->SetTextMatrix(r, picCol, QString());
        } else {
            // Picture and text exclude each other in this cell: each branch sets one and clears
            // the other.
            grdPictures->SetCellPicture(r, picCol, QPixmap());
            grdPictures->SetTextMatrix(r, picCol, QStringLiteral("无图片"));
        }
    }
    if (grdPictures->Rows() > grdPictures->FixedRows()) {
        grdPictures->SetRow(grdPictures->FixedRows());
        // Called directly because the row-change handler ignores a row that was already current,
        // and the preview would then stay empty.
        showPreview(grdPictures->FixedRows());
    }
}

void frmpop_SpPicList::showPreview(int row)
{
    QString small, middle, large;
    // The bounds are tested before the id is read; && stops there for a row outside the data,
    // which then shows the notice.
    if (row >= grdPictures->FixedRows() && row < grdPictures->Rows() &&
        GetSpPicFiles(grdPictures->ValueMatrix(row, grdPictures->ColIndex(QStringLiteral("SpPicId"))), small, middle,
                      large)) {
        showScaled(*picPicture, middle);
        lblNoPic->hide();
    } else {
        picPicture->clear();
        lblNoPic->show();
    }
}

void frmpop_SpPicList::ShowLargePicture()
{
    const int row = grdPictures->Row();
    // An empty list, or a current row in the headings, opens nothing.
    if (row < grdPictures->FixedRows() || row >= grdPictures->Rows()) return;
    auto col = [this](const char* key) { return grdPictures->ColIndex(QString::fromLatin1(key)); };
    // The viewer lives on the stack for the length of the modal run. Its inputs are set here
    // first, which is why the run gets an empty set-up function.
    frmpop_SpPicViewer viewer;
    viewer.mdblId = grdPictures->ValueMatrix(row, col("SpPicId"));
    viewer.mstrNum = grdPictures->TextMatrix(row, col("SpPicNum"));
    viewer.mstrName = grdPictures->TextMatrix(row, col("SpPicName"));
    viewer.mdatEditDate = conv::ToDate(grdPictures->TextMatrix(row, col("SpPicEDate")));
    RunModalPopupOn<frmpop_SpPicViewer>(viewer, {}, {}, PopupPlace::ScreenCentre);
}

// ---------------------------------------------------------------- picture viewer

frmpop_SpPicViewer::frmpop_SpPicViewer(QWidget* parent) : SpPopup(parent), dlgDialog(this)
{
    setObjectName(QStringLiteral("frmpop_SpPicViewer"));
    setWindowTitle(QStringLiteral("浏览《商品图片》"));
    txtNum = new TextBox(this, QStringLiteral("txtNum"));
    txtName = new TextBox(this, QStringLiteral("txtName"));
    txtNum->SetLocked(true);
    txtName->SetLocked(true);
    picPicture = new QLabel(this);
    picPicture->setObjectName(QStringLiteral("picPicture"));
    picPicture->setMinimumSize(480, 360);
    picPicture->setAlignment(Qt::AlignCenter);
    picPicture->setFrameShape(QFrame::StyledPanel);
    picPicture->setFocusPolicy(Qt::StrongFocus);
    lblNoPic = new QLabel(QStringLiteral("没有图片"), this);
    lblNoPic->setObjectName(QStringLiteral("lblNoPic"));
    lblNoPic->setAlignment(Qt::AlignCenter);
    btnSaveAs = noDefaultButton(QStringLiteral("btnSaveAs"), QStringLiteral("另存为&S"), this);
    btnExit = noDefaultButton(QStringLiteral("btnExit"), QStringLiteral("关闭&U"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("图片编号："), this));
    top->addWidget(txtNum);
    top->addWidget(new QLabel(QStringLiteral("图片名称："), this));
    top->addWidget(txtName, 1);
    auto* pictureArea = new QGridLayout;
    // Both widgets share one grid cell, so the notice lies over the picture area and only its
    // visibility has to change.
    pictureArea->addWidget(picPicture, 0, 0);
    pictureArea->addWidget(lblNoPic, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSaveAs);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(pictureArea, 1);
    lay->addLayout(buttons);
    resize(640, 520);

    connect(btnExit, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(btnSaveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
}

void frmpop_SpPicViewer::Init()
{
    // Cleared before the lookup, so a picture without files leaves LargeFile empty and SaveAs has
    // nothing to copy.
    m_large.clear();
    txtNum->SetText(mstrNum);
    txtName->SetText(mstrName);
    QString small, middle, large;
    if (GetSpPicFiles(mdblId, small, middle, large)) {
        m_large = large;
        showScaled(*picPicture, large);
        lblNoPic->hide();
    } else {
        picPicture->clear();
        lblNoPic->show();
    }
}

bool frmpop_SpPicViewer::SaveAs()
{
    dlgDialog.FileName.clear();
    dlgDialog.Filter = QStringLiteral("JPG文件|*.JPG");
    // With CancelError off, cancelling comes back as false from ShowSave instead of as an error to
    // catch.
    dlgDialog.CancelError = false;
    if (!dlgDialog.ShowSave(this)) return false;  // cancelled: silent
    const QString chosen = dlgDialog.FileName;
    if (chosen.isEmpty() || m_large.isEmpty()) return false;
    // The question is asked only if the file exists, and any answer but Yes leaves it untouched.
    if (QFileInfo::exists(chosen) &&
        MsgBox(QStringLiteral("文件“") + chosen + QStringLiteral("”将会被覆盖，是否继续保存？"),
               vb::vbYesNo | vb::vbInformation, QStringLiteral("提示信息")) != vb::vbYes)
        return false;
    try {
        // The last argument allows overwriting, which the operator has agreed to above if the file
        // was there. A failure arrives as VbError and becomes a message and a false result.
        pobjFileSystem->CopyFile(m_large, chosen, true);
        return true;
    } catch (const VbError&) {
        // A failed copy is told, as the exports tell it; the operator can choose again.
        MsgBox(QStringLiteral("无法写入文件“") + chosen +
                   QStringLiteral("”，请确认该文件没有被其他程序打开，并且所在的文件夹可以写入。"),
               vb::vbExclamation, QStringLiteral("提示信息"));
        return false;
    }
}

void ShowSpPicList(long lngSpId, bool blnCentre, VSFlexGrid* grdBelowCell)
{
    // The goods id is set on the list before Init needs it for its query; blnCentre decides
    // between the screen centre and the cell of grdBelowCell.
    RunModalPopup<frmpop_SpPicList>(
        QStringLiteral("frmpop_SpPicList"), [lngSpId](frmpop_SpPicList& l) { l.mlngSpId = lngSpId; }, {},
        blnCentre ? PopupPlace::ScreenCentre : PopupPlace::BelowCell, grdBelowCell);
}
