#pragma once
// The three pick lists that copy mobile numbers of master records into the bulk SMS
// sender's list: suppliers and customers through their category trees (each master
// optionally followed by its other contacts, as a two-level outline), and all
// salesmen in a plain list.  Chosen rows are pushed top to bottom; the form stays open.
#include <QDialog>
#include <QString>

class ActiveBar;
class ImageList;
class QCheckBox;
class QPushButton;
class SmsRecipientTarget;
class TreeNode;
class TreeView;
class VSFlexGrid;

struct SmsImportKind {
    const char* formName;
    const char* caption;
    const char* stem;         // "Gys", "Kh", "Ywy"
    const char* rootText;     // category tree root; null for the salesman list
    const char* subBoxName;
    const char* subBoxCaption;
    const char* master;       // source caption of a master row
    const char* contact;      // of a contact row
    int fromTableWidth;       // twips of the hidden MobileFromTable column
    int treeWidthTwips;
    int designWidthTwips, designHeightTwips;
};

class SmsImportForm : public QDialog {
    Q_OBJECT
public:
    SmsImportForm(const SmsImportKind& kind, QWidget* parent);
    ~SmsImportForm() override;

    // Where the chosen rows go; without one, the open sender form found by its name.
    void SetTarget(SmsRecipientTarget* target) { m_target = target; }
    // Lists the masters of a node (the list stays as it is for the node already shown).
    void LoadNode(TreeNode* node);
    // Pushes the selected rows, top to bottom.
    void PushSelected();

    const SmsImportKind& kind;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr;
    QCheckBox* chkLoadSubKind = nullptr;  // chkLoadSubKindGys / chkLoadSubKindKh
    QCheckBox* chkLoadQtlxr = nullptr;
    TreeView* tvwSyb = nullptr;
    VSFlexGrid* grdView = nullptr;
    ActiveBar* abrPopMenu = nullptr;
    ImageList* imlIcons = nullptr;
    QString mstrLastNodeKey;

public slots:
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SmsRecipientTarget* m_target = nullptr;
    bool m_saved = false;
    bool twin() const { return kind.rootText != nullptr; }
    QString key(const char* what) const;  // "GysOrLxrName", "YwyName", …
    void loadContacts(double masterId);
    void afterFill();
    void reloadSelectedNode();
};

class frmtol_TC35SendSM_ImportGys : public SmsImportForm {
    Q_OBJECT
public:
    explicit frmtol_TC35SendSM_ImportGys(QWidget* parent = nullptr);
};

class frmtol_TC35SendSM_ImportKh : public SmsImportForm {
    Q_OBJECT
public:
    explicit frmtol_TC35SendSM_ImportKh(QWidget* parent = nullptr);
};

class frmtol_TC35SendSM_ImportYwy : public SmsImportForm {
    Q_OBJECT
public:
    explicit frmtol_TC35SendSM_ImportYwy(QWidget* parent = nullptr);
};
