#pragma once
// The goods picture list frmpop_SpPicList (every picture of one goods item, with a
// preview; Enter or a double click shows the current one large) and the picture viewer
// frmpop_SpPicViewer (one picture large, with Save as).  Both are modal pop-ups: the
// caller sets the inputs, runs them through RunModalPopup / ShowPopup and unloads them.
#include "platform/commondialog.h"
#include "popups/sppopup.h"
#include <QDateTime>
#include <QString>

class QLabel;
class QPushButton;
class TextBox;
class VSFlexGrid;

class frmpop_SpPicList : public SpPopup {
    Q_OBJECT
public:
    explicit frmpop_SpPicList(QWidget* parent = nullptr);

    long mlngSpId = 0;  // the goods item whose pictures are listed; set before Init

    void Init() override;
    // The large view of the current picture (nothing without a current data row).
    void ShowLargePicture();

    VSFlexGrid* grdPictures;
    QLabel* picPicture;
    QLabel* lblNoPic;
    QPushButton* btnCancel;

    void OnEnter() override { ShowLargePicture(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showPreview(int row);
};

class frmpop_SpPicViewer : public SpPopup {
    Q_OBJECT
public:
    explicit frmpop_SpPicViewer(QWidget* parent = nullptr);

    double mdblId = 0;      // the picture (SpPicId)
    QString mstrNum;        // its number, shown in txtNum
    QString mstrName;       // its name, shown in txtName
    QDateTime mdatEditDate; // its SpPicEDate (the files are found through mdblId)

    void Init() override;
    // Saves a copy of the large file where the operator says; true when a copy was made.
    bool SaveAs();
    // The large file shown; empty until Init finds the picture.
    QString LargeFile() const { return m_large; }

    TextBox* txtNum;
    TextBox* txtName;
    QLabel* picPicture;
    QLabel* lblNoPic;
    QPushButton* btnSaveAs;
    QPushButton* btnExit;
    CommonDialog dlgDialog;

    void OnEnter() override { Cancel(); }

private:
    QString m_large;
};

// The caller's side of the picture list for one goods item: the list is made, given
// the goods, placed (centred on the screen for the pop-ups, below the grid's current
// cell for the others), shown modally and unloaded.
void ShowSpPicList(long lngSpId, bool blnCentre, VSFlexGrid* grdBelowCell = nullptr);
