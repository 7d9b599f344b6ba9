#pragma once
// Choosing one goods category ("商品类别浏览器") for a category box: the box's text
// shows the category's code and name, its tag the id.  Modal: the caller sets
// mlngSplbId (0 selects the root), calls Init, shows it, and reads mstrCode and
// mlngSplbId when the operator confirmed (RunSpCodeViewer).  The title bar's close
// counts as "关闭(&U)".
#include "popups/sppopup.h"
#include <QString>

class ImageList;
class QPushButton;
class TreeView;

class frmpop_SpCodeViewer : public SpPopup {
    Q_OBJECT
public:
    explicit frmpop_SpCodeViewer(QWidget* parent = nullptr);

    long mlngSplbId = 0;
    QString mstrCode;

    // Builds the tree and selects (and expands) the node of mlngSplbId; an id without a
    // node selects nothing.
    void Init() override;
    void Ok();

    QPushButton* btnInsert;
    QPushButton* btnExit;
    TreeView* tvwSyb;
    ImageList* imlIcons;

protected:
    // Keys are not the picker's: only its two buttons act.
    void keyPressEvent(QKeyEvent* e) override;
};

// The caller's side of a category box: the picker with the box's trimmed text and its
// kept id; true, with the new text and id, when the operator confirmed.
bool RunSpCodeViewer(QString& strCode, long& lngSplbId);
