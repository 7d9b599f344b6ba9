#pragma once
// The new-goods form frmyw_Sp_New ("新增《商品》"): collects the fields of one new goods
// item, empty or as a copy of another, fills the descriptive fields from the goods
// library, builds the own number from the pinyin initials of the name and picks the
// main supplier.  It writes no goods row: its caller reads the members after a save
// and inserts the row with the category and code it works out.  The six search and
// number choices are remembered per workstation under the keys of the quick goods-add
// pop-up ("frmpop_AddSp_…"), read when the form is made and written when it goes.
#include "engine/masterentry.h"

class ComboBox;
class QCheckBox;
class QPushButton;
class QRadioButton;

class frmyw_Sp_New : public masterentry::EntryDialog {
    Q_OBJECT
public:
    explicit frmyw_Sp_New(QWidget* parent = nullptr);
    ~frmyw_Sp_New() override;

    bool blnIsCopy = false;
    QString strTm, strNum, strName, strGgxh, strCd, strJldw, strBz;
    double dblJhj = 0, dblPfj = 0, dblPfj2 = 0, dblPfj3 = 0, dblPfj4 = 0, dblPfj5 = 0, dblLsj = 0, dblCbj = 0;
    long mlngMainGysId = 0;
    bool mblnVisible = true;

    // The goods-library searches (also the Enter key in the name and barcode boxes);
    // nothing unless chkFindSpk is ticked.
    void SearchSpkByName();
    void SearchSpkByTm();
    void btnFindGys_Click();

    ComboBox* cboGys = nullptr;
    QPushButton* btnFindGys = nullptr;
    QPushButton* btnSearchSpkByName = nullptr;
    QPushButton* btnSearchSpkByTm = nullptr;
    QCheckBox* chkVisible = nullptr;
    QCheckBox* chkTmCantDouble = nullptr;
    QCheckBox* chkNameCantDouble = nullptr;
    QCheckBox* chkBuildNumByPY = nullptr;
    QCheckBox* chkKeepEnChar = nullptr;
    QCheckBox* chkKeepNumChar = nullptr;
    QCheckBox* chkFindSpk = nullptr;
    QRadioButton* optJqcz = nullptr;
    QRadioButton* optMhcz = nullptr;

protected:
    void InitExtra() override;
    QStringList ExtraFaults(const masterentry::EntryValues& values, int stage) override;
    void ExtraValues(masterentry::EntryValues& values) const override;
    void AfterSave(const masterentry::EntryValues& values) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildExtras();
    void loadChoices();
    void saveChoices();
    void applyPyRule();
    void applyFindSpkRule();
    void fillFromSpk(bool byName);
};
