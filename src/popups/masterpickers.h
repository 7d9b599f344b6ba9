#pragma once
// The modal pickers of the master records: the supplier and customer pickers
// (frmpop_GysViewer, frmpop_KhViewer: one engine over a row per kind) and the income and
// expense item picker (frmpop_SzxmViewer).  Each follows the modal pop-up protocol: the
// caller sets the typed inputs, calls Init, shows it, reads mblnIsCancel and the id.
#include "platform/recordset.h"
#include "popups/partnerpickers.h"
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class ActiveBar;
class ComboBox;
class PopupDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class TabStrip;
class TextBox;
class TreeNode;
class TreeView;
class VSFlexGrid;

// The common behaviour of a picker's record list: list-box selection, one fixed row and
// the marker column, the first data column frozen, sorting and moving by the header,
// least row and column sizes; Enter and double click choose; the focus makes the first
// row current; moving the current row redraws the markers; sorting brings the first
// selected row forward and recolours; the right button opens the band strMenuBand.
void SetupPickerList(VSFlexGrid& grd, ActiveBar* abrPopMenu, const QString& strMenuBand,
                     const std::function<void()>& choose);
// Fills a picker list from a recordset, row by row with the progress bar (maximum the
// record count plus one), then recolours it, makes the first data row current when
// none is and redraws the markers.  No recordset leaves the list empty.
void FillPickerList(const RecordsetPtr& rs, VSFlexGrid& grd, QProgressBar* pgbGoing);
// The id of the current data row's column strIdKey, or -1 when no data row is current.
long PickerListCurrentId(const VSFlexGrid& grd, const QString& strIdKey);

// What tells the supplier picker and the customer picker apart.
struct PartnerPickerKind {
    QString stem;        // "Gys" or "Kh": the record table T<stem>, its columns <stem>...
    QString formName;    // "frmpop_GysViewer"
    QString caption;     // "供应商浏览器"
    QString rootText;    // "供应商分类"
    QString noChoice;    // "请先选择一个供应商。"
    bool withXyd;        // the customer list has the credit column and a row state
    long idWidth;        // width of the hidden id column
    long (*categoryOf)(long lngId);  // GetGyslbIdByGysId / GetKhlbIdByKhId
};
const PartnerPickerKind& GysPickerKind();
const PartnerPickerKind& KhPickerKind();

// The engine of both pickers: builds the controls into its dialog and does all the work;
// the id and the search text are the dialog's own typed members.
class PartnerPickerEngine : public QObject {
    Q_OBJECT
public:
    PartnerPickerEngine(PopupDialog& dlg, const PartnerPickerKind& kind, long& lngId, QString& strName);
    ~PartnerPickerEngine() override;  // saves the list layouts

    void Init();
    void Choose();
    void Cancel();
    // Lists the records of a category node (its own records only); the node already
    // listed is not read again.
    void ListCategory(TreeNode* node);
    // Runs the search of the chosen field on the search text.
    void Search();
    // The statement and value Search runs, or an empty statement when it runs none.
    QString SearchSql(QVariantList& params) const;

    const PartnerPickerKind& kind;
    QLabel* lblBanner;
    QProgressBar* pgbGoing;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    TabStrip* tabMain;
    TreeView* tvwSyb;
    VSFlexGrid* grdList1;
    VSFlexGrid* grdList2;
    ComboBox* cboSearchWhere;
    TextBox* txtSearchWhat;
    ActiveBar* abrPopMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    PopupDialog& m_dlg;
    long& m_id;
    QString& m_name;
    QString m_listedKey;  // the node whose records grdList1 shows
    void locate(long lngId);
    void fitNumbers(VSFlexGrid& grd) const;
    void onToolClick(const QString& tool);
};

class frmpop_GysViewer : public GysPickerPopup {
    Q_OBJECT
public:
    explicit frmpop_GysViewer(QWidget* parent = nullptr);
    ~frmpop_GysViewer() override;
    void Init() override;
    PartnerPickerEngine& Engine() { return *m_engine; }

private:
    PartnerPickerEngine* m_engine;
};

class frmpop_KhViewer : public KhPickerPopup {
    Q_OBJECT
public:
    explicit frmpop_KhViewer(QWidget* parent = nullptr);
    ~frmpop_KhViewer() override;
    void Init() override;
    PartnerPickerEngine& Engine() { return *m_engine; }

private:
    PartnerPickerEngine* m_engine;
};

// The income and expense item picker.
class frmpop_SzxmViewer : public PopupDialog {
    Q_OBJECT
public:
    explicit frmpop_SzxmViewer(QWidget* parent = nullptr);
    ~frmpop_SzxmViewer() override;  // saves the list layout

    long mlngSzxmId = -1;  // out: the chosen item (what the caller puts in is not read)
    QString mstrSzxmName;  // in: the text to search for

    void Init() override;
    void Search();
    QString SearchSql(QVariantList& params) const;
    void Choose();
    void Cancel();

    QLabel* lblBanner;
    QProgressBar* pgbGoing;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    ComboBox* cboSearchWhere;
    TextBox* txtSearchWhat;
    VSFlexGrid* grdView;
    ActiveBar* abrPopMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
