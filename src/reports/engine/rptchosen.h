#pragma once
// The chosen-master piece of the report forms restricted to one master record.  The
// kind of record (an enmTjZdxx value) comes from the report tree through menmTjZdxx;
// the piece knows the kinds its form accepts and, for the current kind, the kind word
// and table stem of the statistics print's table (TjZdxxPart).  Its record list shows
// every record of the kind by name and carries the ids; only an entry picked from the
// list counts, typed text never reaches a query.
#include <QObject>
#include <QString>
#include <vector>

class ComboBox;
class QGridLayout;
class QLabel;
class QWidget;

class RptChosenMaster : public QObject {
    Q_OBJECT
public:
    // Places lblXx "指定xx(&1)" and cboXx on a row of the criteria grid.
    RptChosenMaster(QWidget* panel, QGridLayout* grid, int row, std::vector<long> accepted);

    // Ready: an accepted kind becomes the current one, any other keeps the previous
    // (none on a new form).  The list is refilled with the current kind's records, none
    // picked (empty and disabled without a kind or without records), and the label
    // reads the kind word + "(&1)".
    void Ready(long menmTjZdxx);

    bool Accepts(long enmZdxx) const;
    const std::vector<long>& Accepted() const { return m_accepted; }
    long Kind() const { return m_kind; }
    QString KindWord() const;  // "仓库"; empty without a kind
    QString Stem() const;      // "Ck"; empty without a kind

    // Whether an entry of the list is picked (and not typed over since).
    bool Picked() const;
    long PickedId() const;      // 0 when none is picked
    QString PickedName() const; // the text shown
    // Shows the refusal and gives false when no entry is picked.
    bool RequirePicked() const;

    ComboBox* cboXx = nullptr;
    QLabel* lblXx = nullptr;

private:
    std::vector<long> m_accepted;
    long m_kind = 0;
    bool m_typed = false;
};

// The refusal of a run without a picked record (icon vbCritical, title "提示信息").
QString RptChosenRefusal(const QString& strKindWord);
