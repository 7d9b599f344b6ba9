#pragma once
// The print form: the one window through which every document and report is
// previewed and printed.  The caller sets the caption, the report name and the
// recordsets, then calls PreViewReport (shown modally) or PrintReport (printed through
// the default template without a window while there is one).
#include "platform/recordset.h"
#include "printing/layout/layout.h"
#include <QDialog>
#include <functional>
#include <memory>

class ActiveBar;
class ImageList;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolBar;
class RptPreview;
class TreeNode;
class TreeView;

class frmyw_Bill_Print;
// A command of the template tree's menu or of a viewer's tool bar that another part of
// the program provides (file commands, designers, exports), by its item name.
using BillPrintCommand = std::function<void(frmyw_Bill_Print& form)>;
// A second command of an item name (case ignored) is refused: the first stays and the
// clash is noted with both places (`place`, TVRN_HERE).  A null command drops the item's.
void RegisterBillPrintCommand(const QString& itemName, BillPrintCommand command, const QString& place = QString());

class frmyw_Bill_Print : public QDialog {
    Q_OBJECT
public:
    explicit frmyw_Bill_Print(QWidget* parent = nullptr);
    ~frmyw_Bill_Print() override;

    QString mstrCaption;
    QString mstrReportName;
    RecordsetPtr mrecDt;
    RecordsetPtr mrecMx;
    RecordsetPtr mrecMxFields;

    void PreViewReport();
    void PrintReport();

    // What the tree's commands work on.
    QString RptFolder() const { return mstrRptFolder; }
    QString DefRptFile() const { return mstrDefRptFile; }
    bool HasDefRpt() const { return mblnHasDefRpt; }
    QString DefRptKey() const { return mstrDefRptKey; }
    // Fills the tree from the template folder (made when missing); false when the
    // folder cannot be made (the operator has been told).
    bool LoadRptList();
    // A click on a node: shows the template in its viewer.
    void tvwList_NodeClick(TreeNode* node);
    // Enables the menu's items for the selected node; false (and no menu) when no
    // node is selected.
    bool PrepareRptListMenu();
    // Runs a menu item or tool bar command by its name.
    void RunCommand(const QString& itemName);
    void SetDefRpt();
    // Gives every template node the picture of its kind and default state.
    void ResetRptNodeImages();
    // The picture key a template node shows.
    QString RptNodeImage(const QString& fileName) const;
    // The viewer shown now, and the page of tabMain (0 .rpt, 1 .xml, 2 .rpx).
    RptPreview* CurrentViewer() const;
    int CurrentPageIndex() const;
    // Prints what the viewer shows; without a default printer through the print
    // dialog, which can write a PDF file.  False when nothing was printed.
    bool PrintViewer(RptPreview* viewer);

    // The report a viewer shows, in reading order with the form's rows and parameters
    // (the text exports); empty when the viewer shows nothing.
    std::vector<layout::FlowBlock> ViewerFlow(RptPreview* viewer) const;

    TreeView* tvwList = nullptr;
    ImageList* imlIcons = nullptr;
    ActiveBar* abrPopMenu = nullptr;
    QLabel* lblCaption = nullptr;
    QStackedWidget* tabMain = nullptr;
    RptPreview* crvCrystalReport = nullptr;
    RptPreview* vspVSPrinter = nullptr;
    RptPreview* arvActiveReportViewer = nullptr;
    QToolBar* tlbCrReportToolBar = nullptr;
    QToolBar* tlbVsReportToolBar = nullptr;
    QToolBar* tlbAcReportToolBar = nullptr;
    QLabel* PicExportToPicture = nullptr;
    QProgressBar* pgbGoing = nullptr;
    QLabel* lblGoing = nullptr;
    QPushButton* btnShowRptFields = nullptr;
    QPushButton* btnViewDataSource = nullptr;
    QPushButton* btnExit = nullptr;

private:
    QString mstrRptFolder;
    QString mstrDefRptFile;
    bool mblnHasDefRpt = false;
    QString mstrDefRptKey;
    struct Loaded {
        const RptPreview* viewer;
        layout::Report report;
        layout::Binding binding;
    };
    std::vector<Loaded> m_loaded;  // the template each viewer shows

    // Renders a template of the folder into its viewer (preview) or prints it; false
    // when it cannot be opened (the operator has been told; the viewer keeps what it
    // showed).
    bool RenderTemplate(const QString& fileName, bool blnPreview);
    bool RenderCrRpt(const QString& path, bool blnPreview);
    bool RenderVsRpt(const QString& path, bool blnPreview);
    bool RenderAcRpt(const QString& path, bool blnPreview);
    bool render(const QString& path, layout::Binding binding, RptPreview* viewer, bool blnPreview);
    // The default template passes the report-name check of its kind.
    bool DefaultNameFits();
    void onToolClick(RptPreview* viewer, const QString& key);
    QToolBar* makeViewerBar(const QString& name, RptPreview* viewer, bool vsPrinter);
    void onMouseUp(int button);
};
