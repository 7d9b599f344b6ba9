/*
 * Lists the report template files kept for one kind of bill in a tree, shows the chosen one filled
 * with the bill's records in one of three preview viewers, and prints it to a printer or a PDF
 * file. PreViewReport and PrintReport are the ways in: both run LoadRptList first, which sets the
 * template folder, the default template and the tree nodes that the other methods rely on. A
 * template then goes through RenderTemplate to render(), which paginates it over mrecMx and
 * mrecDt, hands the pages to the viewer and keeps the parsed layout in m_loaded for ViewerFlow.
 * Tool bar buttons pass through onToolClick and menu items through RunCommand, where a name not
 * handled here is looked up among the commands registered with RegisterBillPrintCommand.
 */
#include "printing/printform/frmyw_Bill_Print.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/filesystem.h"
#include "platform/formkeys.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/modal.h"
#include "platform/registryfaults.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "printing/paper.h"
#include "printing/paramset.h"
#include "printing/printform/rptpreview.h"
#include "printing/rptfiles.h"
#include "forms/notavailable.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTip = QStringLiteral("提示信息");
// The two node tags tell the tree's levels apart: kTagRpt marks a template file, kTagKind one of
// the three format folders above them. The menu, click and expand code goes by the tag, so a node
// added without one is ignored by it.
const QString kTagRpt = QStringLiteral("RPT");
const QString kTagKind = QStringLiteral("Kind");

// A static inside the function is built at the first call, so a command registered while other
// static objects are still being set up finds the map ready, whatever the order of initialisation.
QHash<QString, BillPrintCommand>& billPrintCommands()
{
    static QHash<QString, BillPrintCommand> commands;
    return commands;
}
// Where each command was registered, under the same lower-case key as billPrintCommands. The two
// maps are filled and emptied together; this one serves to name the first holder when a second
// registration clashes.
QHash<QString, QString>& billPrintCommandPlaces()
{
    static QHash<QString, QString> places;
    return places;
}

// The pictures of the tree and the tool bars: the system's icons, tinted by kind, with
// a star on the default template and a figure on one of the operator's own.
QPixmap billPrintIcon(QStyle::StandardPixmap base, QColor tint, bool star, bool own)
{
    QPixmap p = QApplication::style()->standardIcon(base).pixmap(16, 16);
    // A style may have no picture for an icon, and QPainter cannot paint on a null pixmap, so a
    // white square takes its place.
    if (p.isNull()) {
        p = QPixmap(16, 16);
        p.fill(Qt::white);
    }
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A default-made QColor is invalid; callers pass {} for a picture without the coloured bar.
    if (tint.isValid()) {
        g.setPen(Qt::NoPen);
        g.setBrush(tint);
        g.drawRect(1, 11, 7, 4);
    }
    if (star) {
        g.setPen(QColor(160, 100, 0));
        g.setBrush(QColor(250, 190, 30));
        g.drawEllipse(QRectF(9, 0.5, 6.5, 6.5));
    }
    if (own) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(40, 120, 40));
        g.drawEllipse(QRectF(10.5, 9, 4, 4));
        g.drawRect(QRectF(9.5, 13, 6, 3));
    }
    return p;
}

// The keys are the names by which RptNodeImage, the folder nodes and makeViewerBar ask for a
// picture, so a key renamed here has to be renamed there as well. Only the Vs pictures come with a
// _UsrDef pair, because RptNodeImage looks for the operator's own mark on XML templates alone.
void fillBillPrintIcons(ImageList& iml)
{
    const QColor cr(200, 60, 60), vs(40, 90, 200), ac(40, 150, 60);
    iml.Add(QStringLiteral("FolderOpen"), billPrintIcon(QStyle::SP_DirOpenIcon, {}, false, false));
    iml.Add(QStringLiteral("FolderClose"), billPrintIcon(QStyle::SP_DirClosedIcon, {}, false, false));
    iml.Add(QStringLiteral("CrRpt"), billPrintIcon(QStyle::SP_FileIcon, cr, false, false));
    iml.Add(QStringLiteral("CrRptSelected"), billPrintIcon(QStyle::SP_FileIcon, cr, true, false));
    iml.Add(QStringLiteral("VsRpt"), billPrintIcon(QStyle::SP_FileIcon, vs, false, false));
    iml.Add(QStringLiteral("VsRptSelected"), billPrintIcon(QStyle::SP_FileIcon, vs, true, false));
    iml.Add(QStringLiteral("VsRpt_UsrDef"), billPrintIcon(QStyle::SP_FileIcon, vs, false, true));
    iml.Add(QStringLiteral("VsRptSelected_UsrDef"), billPrintIcon(QStyle::SP_FileIcon, vs, true, true));
    iml.Add(QStringLiteral("AcRpt"), billPrintIcon(QStyle::SP_FileIcon, ac, false, false));
    iml.Add(QStringLiteral("AcRptSelected"), billPrintIcon(QStyle::SP_FileIcon, ac, true, false));
    iml.Add(QStringLiteral("Bof"), billPrintIcon(QStyle::SP_MediaSkipBackward, {}, false, false));
    iml.Add(QStringLiteral("Pre"), billPrintIcon(QStyle::SP_MediaSeekBackward, {}, false, false));
    iml.Add(QStringLiteral("Next"), billPrintIcon(QStyle::SP_MediaSeekForward, {}, false, false));
    iml.Add(QStringLiteral("Eof"), billPrintIcon(QStyle::SP_MediaSkipForward, {}, false, false));
    iml.Add(QStringLiteral("Size"), billPrintIcon(QStyle::SP_TitleBarMaxButton, {}, false, false));
    iml.Add(QStringLiteral("Printer"), billPrintIcon(QStyle::SP_DialogSaveButton, {}, false, false));
    iml.Add(QStringLiteral("Export"), billPrintIcon(QStyle::SP_DialogOpenButton, {}, false, false));
    iml.Add(QStringLiteral("PrinterSeting"), billPrintIcon(QStyle::SP_FileDialogDetailedView, {}, false, false));
}

// Accepts null, so the result of SelectedItem() can be passed straight in when nothing is
// selected.
bool isTemplateNode(const TreeNode* n) { return n && n->Tag().compare(kTagRpt, Qt::CaseInsensitive) == 0; }

} // namespace

// Names are kept in lower case, as RunCommand looks them up, so letter case does not matter. An
// empty command removes the entry. The first registration of a name stays in force: a second one
// is noted as a clash and dropped, so replacing a command takes a call with an empty command
// first.
void RegisterBillPrintCommand(const QString& itemName, BillPrintCommand command, const QString& place)
{
    const QString key = itemName.toLower();
    if (!command) {
        billPrintCommands().remove(key);
        billPrintCommandPlaces().remove(key);
    } else if (billPrintCommands().contains(key)) {
        registryfaults::NoteClash(registryfaults::Cause::Prints, QStringLiteral("print form commands (RegisterBillPrintCommand)"), itemName, itemName,
                                  billPrintCommandPlaces().value(key), place);
    } else {
        billPrintCommands().insert(key, std::move(command));
        billPrintCommandPlaces().insert(key, place);
    }
}

frmyw_Bill_Print::frmyw_Bill_Print(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmyw_Bill_Print"));
    setWindowTitle(QStringLiteral("打印《某某单》"));
    resize(980, 680);
    setWindowFlag(Qt::WindowMaximizeButtonHint);  // a page reads better on the whole screen
    // The image list is filled before the tree and the tool bars are made: makeViewerBar copies
    // its pictures into the actions while it builds them, so a picture added later would not reach
    // the buttons.
    imlIcons = new ImageList(this, QStringLiteral("imlIcons"));
    fillBillPrintIcons(*imlIcons);

    lblCaption = new QLabel(QStringLiteral("打印《某某单》"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont big = lblCaption->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblCaption->setFont(big);

    auto* Label1 = new QLabel(QStringLiteral("打印格式(&F):"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    tvwList = new TreeView(this, QStringLiteral("tvwList"));
    tvwList->SetImageList(imlIcons);
    tvwList->setToolTip(QStringLiteral("如果想选定一个格式作为默认格式，清在空白处单击鼠标右键。"));
    Label1->setBuddy(tvwList);
    connect(tvwList, &TreeView::NodeClick, this, &frmyw_Bill_Print::tvwList_NodeClick);
    connect(tvwList, &TreeView::MouseUp, this, [this](int button, int, int, int) { onMouseUp(button); });
    // The folder picture follows the open state. Both the plain and the selected picture are set,
    // or a selected folder would go on showing the old one. The cast relies on the tree holding
    // nothing but TreeNode items, and the tag check leaves template nodes alone.
    connect(tvwList, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* i) {
        auto* n = static_cast<TreeNode*>(i);
        if (n->Tag().compare(kTagKind, Qt::CaseInsensitive) == 0) {
            n->SetImage(QStringLiteral("FolderOpen"));
            n->SetSelectedImage(QStringLiteral("FolderOpen"));
        }
    });
    connect(tvwList, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* i) {
        auto* n = static_cast<TreeNode*>(i);
        if (n->Tag().compare(kTagKind, Qt::CaseInsensitive) == 0) {
            n->SetImage(QStringLiteral("FolderClose"));
            n->SetSelectedImage(QStringLiteral("FolderClose"));
        }
    });

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    Band* pop = abrPopMenu->AddBand(QStringLiteral("popRptList"), Band::PopUp, QStringLiteral("报表格式列表右键菜单"));
    pop->AddTool(QStringLiteral("mnuRptListIsDef"), QStringLiteral("设为首选格式"));
    pop->AddSeparator();
    pop->AddTool(QStringLiteral("mnuRptListRename"), QStringLiteral("重命名"))->SetDescription(QStringLiteral("重新命名改所选的报表格式文件"));
    pop->AddTool(QStringLiteral("mnuRptListSaveAs"), QStringLiteral("另存为"))->SetDescription(QStringLiteral("复制所选的报表格式文件，另存为另一名称。"));
    pop->AddTool(QStringLiteral("mnuRptListDelete"), QStringLiteral("删除"))->SetDescription(QStringLiteral("删除所选的报表格式文件"));
    pop->AddTool(QStringLiteral("mnuRptListEdit"), QStringLiteral("编辑"))->SetDescription(QStringLiteral("编辑所选的报表格式文件"));
    pop->AddTool(QStringLiteral("mnuRptListExport"), QStringLiteral("所选报表格式文件导出到..."))
        ->SetDescription(QStringLiteral("把所选的报表格式文件保存到系统以外的地方，以便备份留底。"));
    pop->AddTool(QStringLiteral("mnuRptListImport"), QStringLiteral("导入报表格式文件"))->SetDescription(QStringLiteral("从系统以外引进一个报表格式到这里。"));
    pop->AddSeparator();
    pop->AddTool(QStringLiteral("mnuRptListNotUserDefReport"), QStringLiteral("标记为系统自带报表格式"));
    pop->AddTool(QStringLiteral("mnuRptListIsUserDefReport"), QStringLiteral("标记为我自定义的报表格式"));
    // Every item of this menu arrives in RunCommand under its tool name; only mnuRptListIsDef is
    // carried out by this class itself.
    connect(abrPopMenu, &ActiveBar::ToolClick, this, &frmyw_Bill_Print::RunCommand);

    tabMain = new QStackedWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    // Adds one viewer page to tabMain. The order of the calls fixes the page index, 0 for RPT, 1
    // for XML and 2 for RPX, and CurrentViewer, tvwList_NodeClick and PreViewReport use those
    // numbers directly, so the pages must not be reordered on their own.
    auto page = [this](const QString& name, RptPreview* viewer, QToolBar* bar) {
        auto* w = new QWidget(tabMain);
        w->setObjectName(name);
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        if (bar) v->addWidget(bar);
        if (viewer) v->addWidget(viewer, 1);
        tabMain->addWidget(w);
    };
    // The viewers come before their tool bars, because makeViewerBar captures the viewer pointer
    // in each button's handler.
    crvCrystalReport = new RptPreview(this);
    crvCrystalReport->setObjectName(QStringLiteral("crvCrystalReport"));
    vspVSPrinter = new RptPreview(this);
    vspVSPrinter->setObjectName(QStringLiteral("vspVSPrinter"));
    arvActiveReportViewer = new RptPreview(this);
    arvActiveReportViewer->setObjectName(QStringLiteral("arvActiveReportViewer"));
    tlbCrReportToolBar = makeViewerBar(QStringLiteral("tlbCrReportToolBar"), crvCrystalReport, false);
    tlbVsReportToolBar = makeViewerBar(QStringLiteral("tlbVsReportToolBar"), vspVSPrinter, true);
    tlbAcReportToolBar = makeViewerBar(QStringLiteral("tlbAcReportToolBar"), arvActiveReportViewer, false);
    page(QStringLiteral("pagCrystal"), crvCrystalReport, tlbCrReportToolBar);
    page(QStringLiteral("pnlVsReport"), vspVSPrinter, tlbVsReportToolBar);
    page(QStringLiteral("pagActiveReport"), arvActiveReportViewer, tlbAcReportToolBar);
    // Becomes page 3, which holds no viewer; CurrentViewer answers with the XML viewer while it is
    // showing.
    PicExportToPicture = new QLabel(tabMain);
    PicExportToPicture->setObjectName(QStringLiteral("PicExportToPicture"));
    tabMain->addWidget(PicExportToPicture);
    tabMain->setCurrentIndex(1);

    pgbGoing = new QProgressBar(this);
    pgbGoing->setObjectName(QStringLiteral("pgbGoing"));
    pgbGoing->hide();
    lblGoing = new QLabel(QStringLiteral("正在导出，请稍候:"), this);
    lblGoing->setObjectName(QStringLiteral("lblGoing"));
    lblGoing->hide();
    btnShowRptFields = new QPushButton(QStringLiteral("显示参数表(&V)"), this);
    btnShowRptFields->setObjectName(QStringLiteral("btnShowRptFields"));
    btnViewDataSource = new QPushButton(QStringLiteral("查看数据源(&W)"), this);
    btnViewDataSource->setObjectName(QStringLiteral("btnViewDataSource"));
    btnExit = new QPushButton(QStringLiteral("关闭(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // The viewers of the parameter names and values are commands provided by their
    // own forms (RegisterBillPrintCommand under the button's name).
    connect(btnShowRptFields, &QPushButton::clicked, this, [this] { RunCommand(QStringLiteral("btnShowRptFields")); });
    connect(btnViewDataSource, &QPushButton::clicked, this, [this] { RunCommand(QStringLiteral("btnViewDataSource")); });
    // Closing by this button lets go of the record sets. A later render would get null pointers
    // from them, so whoever shows the form again has to supply the records anew.
    connect(btnExit, &QPushButton::clicked, this, [this] {
        mrecDt.reset();
        mrecMx.reset();
        mrecMxFields.reset();
        hide();
        reject();
    });

    auto* left = new QWidget(this);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(Label1);
    lv->addWidget(tvwList, 1);
    lv->addWidget(btnShowRptFields);
    lv->addWidget(btnViewDataSource);
    lv->addWidget(lblGoing);
    lv->addWidget(pgbGoing);
    lv->addWidget(btnExit);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(tabMain);
    // Extra width goes to the preview, the second pane, while the list keeps its size.
    split->setStretchFactor(1, 1);
    split->setSizes({220, 760});
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblCaption);
    main->addWidget(split, 1);
}

frmyw_Bill_Print::~frmyw_Bill_Print() = default;

// Builds the tool bar of one viewer. Each action's object name is the key that onToolClick
// receives, together with the viewer the bar belongs to, so the three bars share one handler. With
// vsPrinter the bar also gets the fit-to-page zooms, the export menu and the printer setup button.
QToolBar* frmyw_Bill_Print::makeViewerBar(const QString& name, RptPreview* viewer, bool vsPrinter)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto add = [&](const QString& key, const QString& caption, const QString& icon) {
        QAction* a = bar->addAction(QIcon(imlIcons->Picture(icon)), caption);
        a->setObjectName(key);
        // A tool bar's buttons take no focus: their letters are the keyboard's way to
        // them.  The button shows and takes its letter (the icon text Qt makes of a
        // caption drops it), behind the bar's extension too.
        a->setIconText(caption);
        formkeys::KeepLetterBehindExtension(*bar, *a);
        // The viewer and the key are captured by value, since the parameters of add are gone by
        // the time the button is pressed.
        connect(a, &QAction::triggered, this, [this, bar, a, viewer, key] {
            // A button that only drops its menu (导出) runs nothing of its own: its letter,
            // with the button behind the bar's extension, drops the menu under the bar's
            // end.
            auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            if (QMenu* m = a->menu(); m && b && b->popupMode() == QToolButton::InstantPopup) {
                // A button hidden behind the extension has no place of its own, so the menu is
                // lined up with the bar's right end: with a bar 600 wide and a menu 150 wide it
                // opens at x = 450. Otherwise it opens right under the button.
                m->popup(b->isHidden() ? bar->mapToGlobal(QPoint(bar->width() - m->sizeHint().width(), bar->height()))
                                       : b->mapToGlobal(QPoint(0, b->height())));
                return;
            }
            onToolClick(viewer, key);
        });
        return a;
    };
    // Hangs a menu on a button. A pair with an empty key becomes a separator. With buttonActs the
    // button keeps its own action and the arrow beside it opens the menu; without it, pressing the
    // button does nothing but open the menu.
    auto drop = [&](QAction* a, const std::vector<std::pair<QString, QString>>& items, bool buttonActs) {
        auto* m = new QMenu(bar);
        for (const auto& [key, caption] : items) {
            if (key.isEmpty()) {
                m->addSeparator();
                continue;
            }
            QAction* i = m->addAction(caption);
            i->setObjectName(key);
            // The init capture key = key stores a copy of the key, so the handler does not depend
            // on the item list, which is gone once the bar is built.
            connect(i, &QAction::triggered, this, [this, viewer, key = key] { onToolClick(viewer, key); });
        }
        a->setMenu(m);
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            b->setPopupMode(buttonActs ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    };
    // The access letters on a bar differ from one another and from F, V, W and U, which the form's
    // own controls use. A new button needs a letter that is still free, or Qt treats the shortcut
    // as ambiguous.
    add(QStringLiteral("btnBof"), QStringLiteral("首页(&H)"), QStringLiteral("Bof"));
    add(QStringLiteral("btnPre"), QStringLiteral("上页(&B)"), QStringLiteral("Pre"));
    add(QStringLiteral("btnNext"), QStringLiteral("下页(&N)"), QStringLiteral("Next"));
    add(QStringLiteral("btnEof"), QStringLiteral("尾页(&E)"), QStringLiteral("Eof"));
    QAction* zoom = add(QStringLiteral("btnZoom"), QStringLiteral("缩放(&Z)"), QStringLiteral("Size"));
    // The percentage is read from the end of the key by onToolClick, so another step such as
    // btnZoom125 needs only an entry in this list.
    if (vsPrinter)
        drop(zoom,
             {{QStringLiteral("btnZoomFullPage"), QStringLiteral("整页")}, {QStringLiteral("btnZoomFitWidth"), QStringLiteral("页宽")},
              {QStringLiteral("btnZoom2Pages"), QStringLiteral("两页")},   {QStringLiteral("btnZoomAllPages"), QStringLiteral("所有页")},
              {QString(), QString()},                                      {QStringLiteral("btnZoom150"), QStringLiteral("150%")},
              {QStringLiteral("btnZoom100"), QStringLiteral("100%")},      {QStringLiteral("btnZoom75"), QStringLiteral("75%")},
              {QStringLiteral("btnZoom50"), QStringLiteral("50%")},        {QStringLiteral("btnZoom25"), QStringLiteral("25%")}},
             true);
    else
        drop(zoom,
             {{QStringLiteral("btnZoom200"), QStringLiteral("200%")}, {QStringLiteral("btnZoom150"), QStringLiteral("150%")},
              {QStringLiteral("btnZoom100"), QStringLiteral("100%")}, {QStringLiteral("btnZoom75"), QStringLiteral("75%")},
              {QStringLiteral("btnZoom50"), QStringLiteral("50%")},   {QStringLiteral("btnZoom25"), QStringLiteral("25%")}},
             true);
    add(QStringLiteral("btnPrint"), QStringLiteral("打印(&P)"), QStringLiteral("Printer"));
    // The bar of the RPT viewer has no export button. On the RPX bar it is a plain button that
    // passes btnExport on, while on the XML bar it only opens its menu, so there the three format
    // keys are what arrives.
    if (name != QStringLiteral("tlbCrReportToolBar")) {
        QAction* exp = add(QStringLiteral("btnExport"), QStringLiteral("导出(&X)"), QStringLiteral("Export"));
        if (vsPrinter)
            drop(exp,
                 {{QStringLiteral("btnExportHtml"), QStringLiteral("网页(*.htm)")},
                  {QStringLiteral("btnExportRtf"), QStringLiteral("RTF文件(*.rtf)")},
                  {QStringLiteral("btnExportPic"), QStringLiteral("图片文件")}},
                 false);
    }
    if (vsPrinter) {
        // The button and its three menu entries all lead to the same printer dialog in
        // onToolClick.
        QAction* set = add(QStringLiteral("btnPrinterSeting"), QStringLiteral("设置(&S)"), QStringLiteral("PrinterSeting"));
        drop(set,
             {{QStringLiteral("btnPrinterSetingA"), QStringLiteral("打印机设置(风格一)")},
              {QStringLiteral("btnPrinterSetingB"), QStringLiteral("打印机设置(风格二)")},
              {QStringLiteral("btnPrinterSetingC"), QStringLiteral("打印机设置(风格三)")}},
             true);
    }
    return bar;
}

namespace {
// Each operator's own last print file, kept by the workstation: the dialog offers it
// again in place of Qt's "print.pdf" in the home folder.
QString lastPrintFileKey() { return QStringLiteral("LastPrintFile_") + conv::NumText(pdblCurrentCzyId); }

// The print dialog on `printer`; one that prints to a file starts with the operator's
// last file (while its folder exists), and the file chosen is remembered for him.  A
// file that exists is replaced only when he says so, 否 the answer a Return gives: the
// remembered file is offered again each time, and a Return too many would print over it.
bool askPrinter(QPrinter& printer, QWidget* parent)
{
    // Only a printer already set to PDF is given the remembered file. If its folder has gone, for
    // instance with a removed drive, the name is not offered and Qt's own suggestion stands.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString last = GetCfgParaValue(lastPrintFileKey());
        if (!last.isEmpty() && QFileInfo(QFileInfo(last).absolutePath()).isDir()) printer.setOutputFileName(last);
    }
    QPrintDialog dlg(&printer, parent);
    if (ShowModal(dlg) != QDialog::Accepted) return false;
    // Looked at again after the dialog, because the operator may have switched between a printer
    // and a file there.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (!toFile) return true;
    // The absolute path makes the check, the question and the remembered value speak of the same
    // file, whatever the working folder is at the next start.
    const QString file = QFileInfo(printer.outputFileName()).absoluteFilePath();
    if (QFileInfo::exists(file) &&
        MsgBox(QStringLiteral("文件“%1”已经存在，是否要覆盖该文件？").arg(QDir::toNativeSeparators(file)),
               vb::vbQuestion | vb::vbYesNo | vb::vbDefaultButton2, QStringLiteral("请确认")) != vb::vbYes)
        return false;  // nothing printed, the file as it was
    // Reached only once the operator has agreed to the file, so a refused overwrite leaves the
    // earlier remembered name in place.
    SaveCfgParaValue(lastPrintFileKey(), file);
    return true;
}
} // namespace

// Handles the buttons that act on the viewer itself and passes other keys to RunCommand in their
// original spelling. The order of the tests matters: the named zoom modes must come before the
// general btnzoom prefix, which would otherwise take them, find no number and do nothing. The
// viewer must not be null.
void frmyw_Bill_Print::onToolClick(RptPreview* viewer, const QString& key)
{
    const QString k = key.toLower();
    const int pages = viewer->PageCount();
    // With no pages, paging and printing do nothing; the zoom keys work all the same.
    auto needPages = [&] { return pages > 0; };
    if (k == QStringLiteral("btnbof")) {
        if (needPages()) viewer->SetCurrentPage(1);
    } else if (k == QStringLiteral("btnpre")) {
        if (needPages() && viewer->CurrentPage() > 1) viewer->SetCurrentPage(viewer->CurrentPage() - 1);
    } else if (k == QStringLiteral("btnnext")) {
        if (needPages() && viewer->CurrentPage() < pages) viewer->SetCurrentPage(viewer->CurrentPage() + 1);
    } else if (k == QStringLiteral("btneof")) {
        if (needPages()) viewer->SetCurrentPage(pages);
    } else if (k == QStringLiteral("btnzoom")) {
        // On the XML viewer the button switches to and fro: from any other mode to the full page,
        // from the full page to 100%. On the other two viewers it goes to 100% every time.
        if (viewer == vspVSPrinter && viewer->ZoomMode() != RptPreview::ZoomFullPage) {
            viewer->SetZoomMode(RptPreview::ZoomFullPage);
        } else {
            viewer->SetZoom(100);
            viewer->SetZoomMode(RptPreview::ZoomPercent);
        }
    } else if (k == QStringLiteral("btnzoomfullpage")) {
        viewer->SetZoomMode(RptPreview::ZoomFullPage);
    } else if (k == QStringLiteral("btnzoomfitwidth")) {
        viewer->SetZoomMode(RptPreview::ZoomPageWidth);
    } else if (k == QStringLiteral("btnzoom2pages")) {
        viewer->SetZoomMode(RptPreview::ZoomTwoPages);
    } else if (k.startsWith(QStringLiteral("btnzoomallpages"))) {
        viewer->SetZoomMode(RptPreview::ZoomAllPages);
    } else if (k.startsWith(QStringLiteral("btnzoom"))) {
        bool ok = false;
        // Skips the seven letters of "btnzoom" and reads the rest as a number: btnzoom75 gives 75.
        // A tail that is not a number leaves the zoom as it was.
        const int percent = k.mid(7).toInt(&ok);
        if (ok) {
            viewer->SetZoom(percent);
            viewer->SetZoomMode(RptPreview::ZoomPercent);
        }
    } else if (k == QStringLiteral("btnprint")) {
        if (needPages()) PrintViewer(viewer);
    } else if (k.startsWith(QStringLiteral("btnprintersetingc")) || k.startsWith(QStringLiteral("btnprinterseting"))) {
        // The printer dialog, whichever style: there the operator picks the printer
        // (or a PDF file) and prints.
        if (needPages()) {
            QPrinter printer(QPrinter::HighResolution);
            // Without a default printer the dialog starts on PDF output, which also makes
            // askPrinter offer the last file.
            if (ThePrinterService().DefaultPrinterName().isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
            if (askPrinter(printer, this)) layout::PrintDocument(*viewer->Document(), printer);
        }
    } else {
        RunCommand(key);
    }
}

// Prints the viewer's document on the default printer without asking; only when there is none does
// the dialog come up. The result is false when there is nothing to print or the dialog is refused,
// and otherwise whatever layout::PrintDocument returns.
bool frmyw_Bill_Print::PrintViewer(RptPreview* viewer)
{
    if (!viewer || !viewer->Document() || viewer->PageCount() == 0) return false;
    const auto doc = viewer->Document();
    const QString name = ThePrinterService().DefaultPrinterName();
    std::unique_ptr<QPrinter> printer;
    if (name.isEmpty()) {
        // No printer to print on at once: the dialog, which can print to a file.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        if (!askPrinter(*printer, this)) return false;
    } else {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
    printer->setDocName(mstrCaption);
    QProgressDialog progress(this);
    progress.setWindowTitle(QStringLiteral("正在打印..."));
    progress.setCancelButtonText(QStringLiteral("取消"));
    progress.setRange(0, doc->PageCount());
    // A job that is expected to end within half a second shows no progress window at all.
    progress.setMinimumDuration(500);
    // The message names the target: the file when printing to one, otherwise the printer.
    const QString where = printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
    return layout::PrintDocument(*doc, *printer, [&](int page, int count) {
        progress.setLabelText(QStringLiteral("正在把《%1》打印到%2\n").arg(mstrCaption, where) +
                              QStringLiteral("正在打印第 %1 页，共 %2 页").arg(page).arg(count));
        // The bar counts finished pages: while page 3 of 5 is being printed it stands at 2.
        progress.setValue(page - 1);
        // The loop runs in the interface thread, so without this the window would not repaint and
        // a press on 取消 would go unnoticed. The return value turns false once it has been pressed.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
}

// Rebuilds the title, the folder path, the default template and the whole tree from mstrCaption
// and mstrReportName, which must be set beforehand. Returns false, after a message, when the
// template folder cannot be had; PreViewReport and PrintReport then stop without showing the form.
bool frmyw_Bill_Print::LoadRptList()
{
    setWindowTitle(QStringLiteral("打印《") + mstrCaption + QStringLiteral("》"));
    lblCaption->setText(windowTitle());
    mstrDefRptFile = GetCfgParaValue(mstrReportName + QStringLiteral("_Print_DefRpt"));
    // The report name becomes a folder: only a bare name stays inside "Rpt".
    const QString folderName = SafeFileName(mstrReportName);
    mstrRptFolder = pstrAppPath + QStringLiteral("Rpt/") + folderName + u'/';
    // The old nodes and what was known of the default go first, so that a failed load leaves no
    // key pointing to a node that no longer exists.
    tvwList->Nodes().Clear();
    mblnHasDefRpt = false;
    mstrDefRptKey.clear();
    // An empty name is refused before mkpath: the path would be "Rpt//", which is the common Rpt
    // folder itself and not one belonging to this report.
    if (folderName.isEmpty() || !QDir().mkpath(mstrRptFolder) || !QDir(mstrRptFolder).exists()) {
        MsgBox(QStringLiteral("无法建立报表格式文件夹“") + mstrRptFolder + QStringLiteral("”，请确认程序文件夹可以写入。"),
               vb::vbExclamation, kTip);
        return false;
    }
    for (const auto& [key, text] : {std::pair{QStringLiteral("AcReports"), QStringLiteral("RPX格式")},
                                    std::pair{QStringLiteral("VsReports"), QStringLiteral("XML格式")},
                                    std::pair{QStringLiteral("CrReports"), QStringLiteral("RPT格式")}}) {
        // The keys of the folder nodes are fixed names; the files below are attached by them, and
        // ResetRptNodeImages finds the folders by them.
        TreeNode* n = tvwList->Nodes().Add(QString(), tvw::Last, key, text, QStringLiteral("FolderOpen"), QStringLiteral("FolderOpen"));
        n->SetTag(kTagKind);
        n->SetExpanded(true);
    }
    // Name filters of QDir ignore letter case unless told otherwise, so BILL.XML is listed too;
    // the sorting ignores case as well.
    const QStringList files = QDir(mstrRptFolder).entryList({QStringLiteral("*.rpt"), QStringLiteral("*.xml"), QStringLiteral("*.rpx")},
                                                            QDir::Files, QDir::Name | QDir::IgnoreCase);
    int i = 0;
    for (const QString& file : files) {
        const QString kind = RptKindOf(file);
        if (kind.isEmpty()) continue;
        // Keys run 0k, 1k, 2k in the order of the listing, so adding or deleting a file shifts
        // them. They hold only until the next load, which is why the default is saved by file name
        // and its key is worked out again here.
        const QString key = QString::number(i++) + u'k';
        if (file == mstrDefRptFile) {  // letter case counts
            // The flag is set only when the remembered file is really in the folder. If it was
            // deleted or renamed the flag stays false, and PrintReport asks for a new default.
            mblnHasDefRpt = true;
            mstrDefRptKey = key;
        }
        const QString parent = kind == QStringLiteral(".rpx")   ? QStringLiteral("AcReports")
                               : kind == QStringLiteral(".xml") ? QStringLiteral("VsReports")
                                                                : QStringLiteral("CrReports");
        // RptNodeImage compares with mstrDefRptFile and builds the path from mstrRptFolder, so
        // both have to be set before the files are listed.
        const QString pic = RptNodeImage(file);
        tvwList->Nodes().Add(parent, tvw::Child, key, file, pic, pic)->SetTag(kTagRpt);
    }
    for (const QString& k : {QStringLiteral("AcReports"), QStringLiteral("VsReports"), QStringLiteral("CrReports")})
        tvwList->Nodes().Item(k)->SetExpanded(true);
    if (mblnHasDefRpt) tvwList->SetSelectedItem(tvwList->Nodes().Item(mstrDefRptKey));
    return true;
}

// Chooses the picture from the format, from whether the file is the default and, for XML, from
// whether it is marked as the operator's own. A name that is neither .rpt nor .rpx is treated as
// XML. For example, a default XML template with the mark gets VsRptSelected_UsrDef.
QString frmyw_Bill_Print::RptNodeImage(const QString& fileName) const
{
    const bool def = fileName == mstrDefRptFile;
    const QString kind = RptKindOf(fileName);
    if (kind == QStringLiteral(".rpt")) return def ? QStringLiteral("CrRptSelected") : QStringLiteral("CrRpt");
    if (kind == QStringLiteral(".rpx")) return def ? QStringLiteral("AcRptSelected") : QStringLiteral("AcRpt");
    const bool own = IsUserDefXmlRpt(mstrRptFolder + fileName);
    if (own) return def ? QStringLiteral("VsRptSelected_UsrDef") : QStringLiteral("VsRpt_UsrDef");
    return def ? QStringLiteral("VsRptSelected") : QStringLiteral("VsRpt");
}

// Takes the star off every template by drawing the nodes anew while mstrDefRptFile is empty, since
// no listed file has an empty name. The name is put back at the end, so a return added in between
// would lose the default.
void frmyw_Bill_Print::ResetRptNodeImages()
{
    const QString saved = mstrDefRptFile;
    mstrDefRptFile.clear();  // every node as not the default
    for (const QString& k : {QStringLiteral("AcReports"), QStringLiteral("VsReports"), QStringLiteral("CrReports")}) {
        TreeNode* kind = tvwList->Nodes().Find(k);
        if (!kind) continue;
        for (int i = 0; i < kind->Children(); ++i) {
            TreeNode* n = kind->Child(i);
            const QString pic = RptNodeImage(n->Text());
            n->SetImage(pic);
            n->SetSelectedImage(pic);
        }
    }
    mstrDefRptFile = saved;
}

// Makes the selected template the default, on the tree and in the saved settings. Nothing is
// rendered: the viewer goes on showing what it had.
void frmyw_Bill_Print::SetDefRpt()
{
    TreeNode* n = tvwList->SelectedItem();
    if (!isTemplateNode(n)) {
        MsgBox(QStringLiteral("选中的节点不是有效的报表格式。"), vb::vbOKOnly, kTip);
        return;
    }
    // Must run before the new picture is set, or it would wipe the new star along with the old
    // one.
    ResetRptNodeImages();
    mstrDefRptFile = n->Text();
    mstrDefRptKey = n->Key();
    const QString pic = RptNodeImage(n->Text());
    n->SetImage(pic);
    n->SetSelectedImage(pic);
    SaveCfgParaValue(mstrReportName + QStringLiteral("_Print_DefRpt"), n->Text());
}

// Enables the menu's items to suit the selected node and returns false only when nothing is
// selected, in which case no menu is shown. On a format folder just the import is left enabled.
bool frmyw_Bill_Print::PrepareRptListMenu()
{
    TreeNode* n = tvwList->SelectedItem();
    if (!n) return false;
    Band* band = abrPopMenu->Bands(QStringLiteral("popRptList"));
    const bool tpl = isTemplateNode(n);
    const QString kind = tpl ? RptKindOf(n->Text()) : QString();
    const bool xml = kind == QStringLiteral(".xml");
    // Only an XML file is asked for the mark. Of the two marking items below, one is enabled for
    // an XML template and neither for other formats, so the menu offers just the change that is
    // possible.
    const bool own = xml && IsUserDefXmlRpt(mstrRptFolder + n->Text());
    // XML and RPX templates can be edited, RPT ones cannot.
    band->Tools(QStringLiteral("mnuRptListEdit"))->SetEnabled(tpl && (xml || kind == QStringLiteral(".rpx")));
    band->Tools(QStringLiteral("mnuRptListNotUserDefReport"))->SetEnabled(xml && own);
    band->Tools(QStringLiteral("mnuRptListIsUserDefReport"))->SetEnabled(xml && !own);
    for (const char* item : {"mnuRptListIsDef", "mnuRptListRename", "mnuRptListSaveAs", "mnuRptListDelete", "mnuRptListExport"})
        band->Tools(QString::fromLatin1(item))->SetEnabled(tpl);
    band->Tools(QStringLiteral("mnuRptListImport"))->SetEnabled(true);
    return true;
}

void frmyw_Bill_Print::onMouseUp(int button)
{
    if (button != 2 || !PrepareRptListMenu()) return;  // the menu acts on the selected node
    abrPopMenu->Bands(QStringLiteral("popRptList"))->PopupMenu();
}

// Runs a menu item or button by name: setting the default is done here, the rest goes to the
// registered command, which receives this form and works through it. A name that nobody registered
// gets the notice that the function is not available.
void frmyw_Bill_Print::RunCommand(const QString& itemName)
{
    if (itemName.compare(QStringLiteral("mnuRptListIsDef"), Qt::CaseInsensitive) == 0) {
        SetDefRpt();
        return;
    }
    // The commands that work on a template file. They are checked here as well as in the menu, so
    // a call by name is stopped too when a folder or nothing is selected. Import is left out
    // because it needs no template.
    static const QStringList needTemplate = {QStringLiteral("mnuRptListRename"), QStringLiteral("mnuRptListSaveAs"),
                                             QStringLiteral("mnuRptListDelete"), QStringLiteral("mnuRptListEdit"),
                                             QStringLiteral("mnuRptListExport")};
    if (needTemplate.contains(itemName, Qt::CaseInsensitive) && !isTemplateNode(tvwList->SelectedItem())) {
        MsgBox(QStringLiteral("选中的节点不是有效的报表格式。"), vb::vbOKOnly, kTip);
        return;
    }
    const auto it = billPrintCommands().constFind(itemName.toLower());
    if (it == billPrintCommands().constEnd()) {
        ShowFunctionNotAvailable();
        return;
    }
    (*it)(*this);
}

// Gives the contents of the viewer's last rendered template in reading order. It is worked out
// anew at each call from the layout kept by render() and the records the form holds now. A viewer
// that has not rendered anything gives an empty list.
std::vector<layout::FlowBlock> frmyw_Bill_Print::ViewerFlow(RptPreview* viewer) const
{
    for (const Loaded& l : m_loaded)
        if (l.viewer == viewer) {
            const RowSet rows(mrecMx.get());
            const ParaLookup paras(mrecDt.get());
            return layout::ReadingOrder(l.report, rows, paras, l.binding);
        }
    return {};
}

// The numbers are the order in which the constructor added the pages; the default case covers page
// 1, the XML viewer, and page 3, the picture page.
RptPreview* frmyw_Bill_Print::CurrentViewer() const
{
    switch (tabMain->currentIndex()) {
    case 0: return crvCrystalReport;
    case 2: return arvActiveReportViewer;
    default: return vspVSPrinter;
    }
}

int frmyw_Bill_Print::CurrentPageIndex() const { return tabMain->currentIndex(); }

// The common path of the three formats: load the layout, settle the paper, paginate, show and,
// unless blnPreview is set, print. It returns false only when the layout cannot be loaded, and
// then the viewer and m_loaded are untouched. True means that the document was rendered; the
// outcome of printing is not part of it.
bool frmyw_Bill_Print::render(const QString& path, layout::Binding binding, RptPreview* viewer, bool blnPreview)
{
    layout::Report report;
    if (!layout::LoadLayout(path, report)) {
        MsgBox(QStringLiteral("报表格式“") + QFileInfo(path).fileName() + QStringLiteral("”无法打开，请选择其他报表格式。"),
               vb::vbExclamation, kTip);
        return false;
    }
    // A paper that the operator added to the printer by name: its stored size, and
    // the name goes with the page to the printer.
    PaperForm form;
    const bool named = FindPrinterForm(report.page.paper, form);
    if (named) {
        // The layout gives up the paper's name and carries the stored measures instead.
        report.page.paper.clear();
        // Converts the stored measure to the layout's unit and rounds to the nearest whole number:
        // 210000 gives 11905.5 and so 11906, 297000 gives 16837.8 and so 16838.
        report.page.width = int(std::lround(form.width * 1440.0 / 25400.0));
        report.page.height = int(std::lround(form.height * 1440.0 / 25400.0));
    }
    const RowSet rows(mrecMx.get());
    const ParaLookup paras(mrecDt.get());
    auto doc = layout::Paginate(report, rows, paras, binding);
    if (named) doc->paperName = form.name;
    viewer->SetDocument(doc);
    // Keeps one entry per viewer. ViewerFlow takes the first match, so an old entry left here
    // would go on answering for the new document.
    std::erase_if(m_loaded, [viewer](const Loaded& l) { return l.viewer == viewer; });
    // The report is moved away here and must not be used below this line; Paginate has already had
    // it.
    m_loaded.push_back({viewer, std::move(report), binding});
    if (!blnPreview) PrintViewer(viewer);
    return true;
}

bool frmyw_Bill_Print::RenderCrRpt(const QString& path, bool blnPreview)
{
    return render(path, layout::Binding::Rpt, crvCrystalReport, blnPreview);
}

bool frmyw_Bill_Print::RenderVsRpt(const QString& path, bool blnPreview)
{
    // Has to come before render(), which reads the same file from disk.
    FixXmlRptEncoding(path);
    return render(path, layout::Binding::Xml, vspVSPrinter, blnPreview);
}

bool frmyw_Bill_Print::RenderAcRpt(const QString& path, bool blnPreview)
{
    return render(path, layout::Binding::Rpx, arvActiveReportViewer, blnPreview);
}

// Picks the renderer by the file's extension. The name is taken relative to mstrRptFolder, so
// LoadRptList must have run. An unknown extension returns false without a message.
bool frmyw_Bill_Print::RenderTemplate(const QString& fileName, bool blnPreview)
{
    const QString kind = RptKindOf(fileName), path = mstrRptFolder + fileName;
    if (kind == QStringLiteral(".rpt")) return RenderCrRpt(path, blnPreview);
    if (kind == QStringLiteral(".xml")) return RenderVsRpt(path, blnPreview);
    if (kind == QStringLiteral(".rpx")) return RenderAcRpt(path, blnPreview);
    return false;
}

// Shows the clicked template in the viewer of its format; a click on a format folder does nothing.
// The page is switched before rendering and switched back if the template cannot be opened.
void frmyw_Bill_Print::tvwList_NodeClick(TreeNode* node)
{
    if (!isTemplateNode(node)) return;
    // Override cursors are stacked, so every way out below has to restore exactly once. The
    // mismatch branch does so before its message, which then appears with the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = node->Text(), kind = RptKindOf(text);
    const int oldPage = tabMain->currentIndex();
    // An XML template names the report it was made for; one made for another report is turned down
    // before the page changes. The other two formats are not checked this way.
    if (kind == QStringLiteral(".xml") && GetXmlRptName(mstrRptFolder + text).compare(mstrReportName, Qt::CaseInsensitive) != 0) {
        QApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("报表格式“") + text + QStringLiteral("”不是当前报表适用的格式，请使用其他报表格式。"), vb::vbOKOnly, kTip);
        return;
    }
    tabMain->setCurrentIndex(kind == QStringLiteral(".rpt") ? 0 : kind == QStringLiteral(".xml") ? 1 : 2);
    if (!RenderTemplate(text, true)) tabMain->setCurrentIndex(oldPage);  // the viewer keeps what it showed
    QApplication::restoreOverrideCursor();
}

// The same test of the report name for the default template, used by both ways in. Templates other
// than XML pass. On a mismatch it shows the message itself, so callers need only act on the
// result.
bool frmyw_Bill_Print::DefaultNameFits()
{
    if (RptKindOf(mstrDefRptFile) != QStringLiteral(".xml")) return true;
    if (GetXmlRptName(mstrRptFolder + mstrDefRptFile).compare(mstrReportName, Qt::CaseInsensitive) == 0) return true;
    MsgBox(QStringLiteral("报表格式“") + mstrDefRptFile + QStringLiteral("”不是当前报表适用的格式，请使用其他报表格式。"),
           vb::vbOKOnly, kTip);
    return false;
}

// Opens the form for preview, with the default template already rendered if there is a usable one.
// Without it the form opens all the same, and the operator picks a template from the tree.
void frmyw_Bill_Print::PreViewReport()
{
    if (!LoadRptList()) return;
    if (mblnHasDefRpt && DefaultNameFits()) {
        const QString kind = RptKindOf(mstrDefRptFile);
        tabMain->setCurrentIndex(kind == QStringLiteral(".rpt") ? 0 : kind == QStringLiteral(".xml") ? 1 : 2);
        RenderTemplate(mstrDefRptFile, true);
    }
    ShowModal(*this);
}

// Prints the default template straight away without showing the form. The form opens as a fallback
// when no default is set, when the default belongs to another report or when it cannot be loaded,
// so that another template can be chosen.
void frmyw_Bill_Print::PrintReport()
{
    if (!LoadRptList()) return;
    if (!mblnHasDefRpt) {
        MsgBox(QStringLiteral("请先指定一个默认的单据格式。"), vb::vbInformation, kTip);
        ShowModal(*this);
        return;
    }
    // The name is tested first, so a template that does not fit is never rendered. Passing false
    // for blnPreview is what makes render() go on to PrintViewer.
    if (!DefaultNameFits() || !RenderTemplate(mstrDefRptFile, false)) ShowModal(*this);
}

namespace {
// The constant exists for the sake of its initialiser, which registers the form before main() gets
// to use it.
const bool kBillPrintRegistered = TVRN_REGISTER_FORM(frmyw_Bill_Print);
} // namespace
