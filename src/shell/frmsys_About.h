#pragma once
// The About box: product title, version and the reseller's contact and bank data,
// with the developer's credit behind nine right-button presses on the left picture
// and a double click on it.
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmsys_About : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_About(QWidget* parent = nullptr);

    void Form_Load();
    void btnExit_Click();
    void imgLeft_MouseDown(Qt::MouseButton button);
    void imgLeft_DblClick();

    // Right-button presses on the left picture since the box loaded or the last double click.
    short mintRightClickCount = 0;

    // The reseller text from the reseller globals: labelled lines, empty values left
    // out, the default company line when the company name is empty.
    static QString AgentInfoText();
    // The built-in left picture (the picture file replaces it when it can be read).
    static QPixmap BuiltInLeftPicture();

    // The box closes only through btnExit.
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* imgLeft;
    QLabel* Image2;
    QLabel* lblProductName;
    QLabel* Label4;
    QLabel* lblVersion;
    QPlainTextEdit* txtAgentInfo;
    QPushButton* btnExit;
};
