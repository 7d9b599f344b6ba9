#pragma once
// "报表样本浏览器": the sample picture of the report chosen on the report page, over
// the whole work area.  The caller puts the picture into PicRptDemo before showing
// the form; a second double click on the sample while the viewer is open puts the new
// picture into the same viewer (ShowRptDemoViewer).
#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

class frmtj_DemoViewer : public QWidget {
    Q_OBJECT
public:
    explicit frmtj_DemoViewer(QWidget* parent = nullptr);

    QLabel* PicRptDemo;
    QPushButton* btnExit;

    // "退出&U": unloads the form.
    void btnExit_Click();

private:
    QScrollArea* m_scroll;
};

// Opens the viewer (or takes the open one) as a maximised child of the MDI frame with
// the picture; the viewer, or nullptr when it cannot be opened (already told).
frmtj_DemoViewer* ShowRptDemoViewer(const QPixmap& picture);
