#pragma once
// The New window of the ordinary stock-take: a layout without behaviour.  It opens
// maximised inside the frame without a close box; its exit button closes it, and
// every other control is inert.
#include <QWidget>

class QShowEvent;

class frmyw_Ptpdd_New : public QWidget {
    Q_OBJECT
public:
    explicit frmyw_Ptpdd_New(QWidget* parent = nullptr);
    void btnExit_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_framed = false;
};
