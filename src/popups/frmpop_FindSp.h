#pragma once
// The goods pickers by part of the barcode (frmpop_FindSpByTm), the own number
// (frmpop_FindSpByNum) and the name (frmpop_FindSpByName): one design over three
// columns of TSp.  Modal pop-ups: the caller places the picker below its grid cell,
// writes the typed text into txtWhere, runs it (Init searches with that text), and when
// the operator confirmed reads mlngSpId (RunSpPicker does all of it).
#include "popups/sppopup.h"
#include <QString>

class ActiveBar;
class QCheckBox;
class QLabel;
class QPushButton;
class TextBox;
class VSFlexGrid;

class FindSpPicker : public SpPopup {
    Q_OBJECT
public:
    // strColumn: SpTm, SpNum or SpName; strCaption: the search box's caption;
    // blnScrollOnUpDown: whether Up and Down in the search box scroll the list.
    FindSpPicker(const QString& strFormName, const QString& strColumn, const QString& strCaption,
                 bool blnScrollOnUpDown, QWidget* parent = nullptr);
    ~FindSpPicker() override;

    long mlngSpId = 0;  // the chosen goods; meaningful only when mblnIsCancel is false

    // Lists the goods whose searched column contains every comma-separated term of
    // the text (blanks around a term dropped, empty terms skipped), only the goods on
    // sale while chkOnlyVisible is ticked; a blank text lists nothing and runs no query.
    void ShowSpList(const QString& strLike);
    // The statement ShowSpList runs for a text, or an empty text when it runs none.
    QString SearchSql(const QString& strLike) const;
    // The initialiser: ShowSpList with the text of txtWhere.
    void Init() override;
    // Confirming: "请选择一个商品。" without a current data row, else mlngSpId and hide.
    void Ok();
    // The picture list of the row's goods item, centred on the screen.
    void ShowPictures(int row);

    TextBox* txtWhere;
    QCheckBox* chkOnlyVisible;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    VSFlexGrid* grdSp;
    QLabel* lblHint;
    ActiveBar* abrPopMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_column;
    bool m_scroll;
    bool atPictureCol() const;
    void onToolClick(const QString& tool);
};

class frmpop_FindSpByTm : public FindSpPicker {
    Q_OBJECT
public:
    explicit frmpop_FindSpByTm(QWidget* parent = nullptr);
};

class frmpop_FindSpByNum : public FindSpPicker {
    Q_OBJECT
public:
    explicit frmpop_FindSpByNum(QWidget* parent = nullptr);
};

class frmpop_FindSpByName : public FindSpPicker {
    Q_OBJECT
public:
    explicit frmpop_FindSpByName(QWidget* parent = nullptr);
};

class VSFlexGrid;
// The caller's side for a goods line: the picker strFormName (one of the three) is
// placed below the current cell of grdLine, given strText as its search text, shown and
// unloaded.  True, with the chosen goods in lngSpId, when the operator confirmed; a
// cancelled pick leaves lngSpId as it was.
bool RunSpPicker(const QString& strFormName, VSFlexGrid* grdLine, const QString& strText, long& lngSpId);
