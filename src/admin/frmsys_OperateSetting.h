#pragma once
// "包装说明/库存说明 构成设定": how the package texts of all workstations spell a
// quantity (penmSetting_PackageNoteType, kept in TPara).
#include <QDialog>

class QButtonGroup;
class QPushButton;

class frmsys_OperateSetting : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_OperateSetting(QWidget* parent = nullptr);
    void btnOk_Click();
    void btnCancel_Click();

private:
    QButtonGroup* m_group;
};
