#pragma once
// Choosing one record of the goods library (the store Spk, SYS/Env.sys) for a goods item
// being entered: by name (frmpop_FindSpkByName) or by barcode (frmpop_FindSpkByTm),
// titled "查找条码库".  Modal: the caller sets mblnIsJqcz, then writes its typed text
// into txtWhere (which searches), shows the search and copies the chosen record's texts
// when the operator confirmed (RunFindSpk).
#include "popups/sppopup.h"
#include <QString>

class QPushButton;
class TextBox;
class VSFlexGrid;

class FindSpkPicker : public SpPopup {
    Q_OBJECT
public:
    FindSpkPicker(const QString& strFormName, const QString& strColumn, bool blnScrollOnUpDown, QWidget* parent = nullptr);
    ~FindSpkPicker() override;

    bool mblnIsJqcz = false;  // true: every term equals the column; false: is contained in it
    QString mstrSpTm, mstrSpName, mstrSpGgxh, mstrSpJldw, mstrSpCd, mstrSpBz;

    // The condition of a text ("where SpName like '%a%' And ..."); empty when no term
    // remains, and then nothing is searched and the rows stay.
    QString SearchCondition(const QString& strText) const;
    void Search(const QString& strText);
    void Ok();

    TextBox* txtWhere;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    VSFlexGrid* grdSp;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_column;
    bool m_scroll;
};

class frmpop_FindSpkByName : public FindSpkPicker {
    Q_OBJECT
public:
    explicit frmpop_FindSpkByName(QWidget* parent = nullptr);
};

class frmpop_FindSpkByTm : public FindSpkPicker {
    Q_OBJECT
public:
    explicit frmpop_FindSpkByTm(QWidget* parent = nullptr);
};

// The chosen library record.
struct SpkRecord {
    QString SpTm, SpName, SpGgxh, SpJldw, SpCd, SpBz;
};
// The caller's side: the search strFormName (one of the two) with the typed text;
// true, with the record, when the operator chose one.
bool RunFindSpk(const QString& strFormName, bool blnIsJqcz, const QString& strText, SpkRecord& rec);
