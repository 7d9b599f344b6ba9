#pragma once
// Two criteria pieces of the statements: the customer or supplier whose documents are
// listed (RptPartnerPicker: its list of names with the ids, and the find button that
// opens the customer or supplier picker), and the comparison of an outstanding amount
// with a number (RptCompareFilter: "不过滤", ">", ">=", "=", "<=", "<" and the number).
// Both give their condition as a statement part with bound values; only an entry
// picked from the list counts as the partner, typed text never reaches a statement.
#include "platform/recordset.h"
#include "reports/engine/rptfragment.h"
#include <QObject>
#include <QString>

class ComboBox;
class NumberBox;
class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;

enum class RptPartnerKind { Customer, Supplier };

class RptPartnerPicker : public QObject {
    Q_OBJECT
public:
    // Places the label ("客户(&1)" or "供应商(&1)", unless strLabel is given), the list
    // cboKh / cboGys and the find button btnFindKh / btnFindGys on a row of the
    // criteria grid, from column intCol on (three columns).
    RptPartnerPicker(QWidget* panel, QGridLayout* grid, int row, RptPartnerKind kind, int intCol = 0,
                     const QString& strLabel = QString());

    RptPartnerKind Kind() const { return m_kind; }
    QString KindWord() const;  // "客户" / "供应商"
    QString Stem() const;      // "Kh" / "Gys"

    // Ready: the list refilled with every record by name (emptied first), none picked;
    // disabled when there are none.
    void Ready();
    // The find button: the picker locates the picked record, or searches for the typed
    // text; a confirmed record is picked in the list (none when the list lacks it).
    // A cancelled picker changes nothing.
    void btnFind_Click();
    // Enter in the list while no entry is picked opens the picker.
    void cboPartner_KeyPress(int KeyAscii);

    bool Picked() const;
    long PickedId() const;  // 0 when none is picked
    QString PickedName() const;
    // Picks the record lngId (a statement opened for one partner); false when the list
    // lacks it.
    bool Pick(long lngId);
    // The fault line of a query without a partner ("请选择“客户”；"), empty when one is
    // picked.
    QString Fault() const;
    // Shows the statistics refusal and gives false when none is picked.
    bool RequirePicked() const;

    // The documents of the picked partner: "<strColumn> = ?" with its id; empty when
    // none is picked.  The column is the report's own (PfxsdKhId ...).
    RptSqlFragment Fragment(const QString& strColumn) const;
    // The picked record for the print ("select * from TKh where KhId=?"); null when
    // none is picked or after a reported failure.
    RecordsetPtr ReadPickedRecord() const;

    QLabel* lblPartner = nullptr;
    ComboBox* cboPartner = nullptr;      // "cboKh" / "cboGys"
    QToolButton* btnFindPartner = nullptr;  // "btnFindKh" / "btnFindGys"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    RptPartnerKind m_kind;
    bool m_typed = false;
};

// The comparisons of RptCompareFilter in its list's order; None is "不过滤".
enum class RptCompareOp { None, Greater, GreaterEqual, Equal, LessEqual, Less };

// One comparison with its number, without a window.
struct RptCompare {
    RptCompareOp op = RptCompareOp::None;
    double value = 0;

    // "<strColumn> > ?" with the number bound; empty for None.  A column that is not a
    // plain name is refused (VbError): it comes from the report's definition.
    RptSqlFragment Fragment(const QString& strColumn) const;
};
// The operator of a comparison (">" ...), empty for None.
QString RptCompareOperator(RptCompareOp op);
// The list's items: "不过滤", ">", ">=", "=", "<=", "<".
QStringList RptCompareCaptions();

class RptCompareFilter : public QObject {
    Q_OBJECT
public:
    // Places strLabel ("欠收(&4)", "欠付(&4)" ...), the list strComboName (cboQjs ...)
    // and the number box strBoxName (txtQjs ...) on a row of the criteria grid, from
    // column intCol on (three columns).
    RptCompareFilter(QWidget* panel, QGridLayout* grid, int row, int intCol, const QString& strLabel,
                     const QString& strComboName = QStringLiteral("cboQjs"), const QString& strBoxName = QStringLiteral("txtQjs"));

    // Ready: the list refilled and "不过滤" chosen; the number stays as it was.
    void Ready();
    // The list's click: the number box is enabled exactly while a comparison is chosen.
    void cboCompare_Click();

    RptCompare Value() const;
    RptSqlFragment Fragment(const QString& strColumn) const { return Value().Fragment(strColumn); }
    // The printed filter note: the list's text, one blank, the number's text (">" " " "0").
    QString Note() const;

    QLabel* lblCompare = nullptr;
    ComboBox* cboCompare = nullptr;
    NumberBox* txtCompare = nullptr;
};
