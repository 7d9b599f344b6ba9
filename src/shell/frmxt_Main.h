#pragma once
// The icon desktop "主界面", the default main window: ten pages on tabMain.  Seven
// are icon pages (lvwMain(0..7), page 4 holding a hidden empty one beside the report
// panel); an icon pops its command band of mnuMain; icons and flow arrows are dragged
// freely and keep their places on the workstation; the last pages are the common
// queries and "我的桌面" with the company notice board.
#include <QString>
#include <QWidget>
#include <vector>

class ActiveBar;
class ImageList;
class ListView;
class QLabel;
class QLineEdit;
class QPushButton;
class TabStrip;
class VSFlexGrid;

// One icon of the desktop.
struct DesktopIconDef {
    int page;
    QString key;
    QString caption;
    QString picture;
    QString band;
};
// The icons in page and table order (the database icon included).
const std::vector<DesktopIconDef>& DesktopIcons();
// The band of an icon key, compared without regard to case; empty when none.
QString DesktopIconBand(const QString& key);

class frmxt_Main : public QWidget {
    Q_OBJECT
public:
    explicit frmxt_Main(QWidget* parent = nullptr);
    ~frmxt_Main() override;

    static constexpr int kPages = 8;  // lvwMain(0) .. lvwMain(7)
    inline static const QString kFormName = QStringLiteral("frmxt_Main");

    // Selects the report node of the key, expanding its path; false when no node has it.
    bool PointToNode(const QString& strNodeKey);

    // Controls (object names as the program knows them).
    QLineEdit* txtGsName;
    QLabel* picTopLeft;
    QLabel* lblVer;
    QLabel* imgTopCenter;
    QLabel* imgTopRight;
    TabStrip* tabMain;
    TabStrip* tabAd;
    VSFlexGrid* grdNote;
    QPushButton* btnAddNote;
    QPushButton* btnEditNote;
    QPushButton* btnDelNote;
    ImageList* imlMain;
    ActiveBar* mnuMain;
    ActiveBar* abrPopMenu;
    ListView* lvwMain(int index) const { return m_lvw[size_t(index)]; }
    QWidget* ReportPanel() const { return m_rpt; }
    QWidget* QueryPage() const { return m_qry; }

    // The arrow routines.
    void LoadArrows();
    QString AddArrow(short intPage, long lngArrowType);
    void DelArrow(short intPage, const QString& strKey);
    void ResetIconPositions(short intPage);
    // The places of the items.
    void LoadIconPositions();
    void SaveIconPositions();
    void SavePageIconPositions(int page);

    // The notice board.
    void LoadNotes();
    void btnAddNote_Click();
    void btnEditNote_Click();
    void btnDelNote_Click();

    // Event handlers.
    void lvwMain_MouseMove(int index, int button, int shift, float x, float y);
    void lvwMain_MouseUp(int index, int button, int shift, float x, float y);
    void abrPopMenu_ToolClick(const QString& toolName);
    void tabMain_Click(int index);

    // The unload: layouts and places stored.  Runs once.
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void BuildDesktopPages();
    void appendNoteRow(const QString& title, const QString& time, const QString& text, long id);
    void finishNoteGrid();
    std::vector<ListView*> m_lvw;
    QWidget* m_rpt = nullptr;
    QWidget* m_qry = nullptr;
    bool m_unloaded = false;
};
