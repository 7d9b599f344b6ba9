#pragma once
// The picture desktop "主界面", the main window a reseller may choose instead of the
// icon desktop: a column of nine module pictures chooses one of nine pages; seven are
// fixed diagrams of function icons with their captions, each popping its command band
// of mnuMain; the other two are the report panel and the common queries.
#include <QString>
#include <QWidget>
#include <vector>

class ActiveBar;
class ImageList;
class QLabel;
class TabStrip;

// One icon of the picture desktop: image box img<Key> and label lbl<Key> (with
// "_<index>" for the settlement kinds that stand on two pages).
struct VantaIconDef {
    int page;
    QString key;
    int index;  // -1: a single control; 0 / 1: element of a control array
    QString caption;
    QString band;
    double col, row;  // place in cells of the page's diagram
};
const std::vector<VantaIconDef>& VantaIcons();

struct VantaModuleDef {
    int index;
    QString key;      // "Cggl"
    QString caption;  // "采购管理"
};
const std::vector<VantaModuleDef>& VantaModules();

class frmxt_Main_Vanta : public QWidget {
    Q_OBJECT
public:
    explicit frmxt_Main_Vanta(QWidget* parent = nullptr);
    ~frmxt_Main_Vanta() override;

    inline static const QString kFormName = QStringLiteral("frmxt_Main_Vanta");

    bool PointToNode(const QString& strNodeKey);
    void SelectModule(short intIndex);
    // The image box of a module (img<module key>) and the picture key it shows now.
    QLabel* ModuleImage(int index) const;
    static QString ModulePictureKey(const QLabel* image);

    // A button released over an icon or its label: its band pops up.
    void Icon_MouseUp(const QString& key, int button);
    void abrPopMenu_ToolClick(const QString& toolName);
    void tabMain_Click(int index);
    void Form_Unload();

    TabStrip* tabMain;
    ImageList* imlLeftMenu;
    ActiveBar* mnuMain;
    ActiveBar* abrPopMenu;
    QWidget* ReportPanel() const { return m_rpt; }
    QWidget* QueryPage() const { return m_qry; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    QWidget* buildIconPanel(int page, const QString& name);
    QWidget* m_rpt = nullptr;
    QWidget* m_qry = nullptr;
    std::vector<QLabel*> m_modules;
    bool m_unloaded = false;
};
