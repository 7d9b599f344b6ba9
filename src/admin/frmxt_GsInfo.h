#pragma once
// The own company's data that documents and reports print and the main desktop shows,
// kept per workstation in the configuration store and in the program's globals.
#include <QDialog>
#include <QString>
#include <vector>

class TextBox;

class frmxt_GsInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmxt_GsInfo(QWidget* parent = nullptr);

    void btnOk_Click();
    void btnExit_Click();
    void reject() override { btnExit_Click(); }

    // One value of the window: its box, configuration key and global.
    struct Field {
        const char* label;
        const char* box;
        const char* key;
        QString* global;
    };
    // In the order the keys are saved.
    static const std::vector<Field>& Fields();
};
