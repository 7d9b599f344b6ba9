#pragma once
// Quick add and quick edit of suppliers and customers, for a clerk entering a
// document: frmpop_AddGys / frmpop_AddKh insert a row into TGys / TKh (category from
// the tree, record code from the category), frmpop_EditGys / frmpop_EditKh change one
// row (never its category, code or id).  All four are rows of the master entry engine;
// the supplier and customer differ only by their kind row below.
#include "master/engine/masterentry.h"

class TreeView;
class QCheckBox;

// One partner kind: "Gys" or "Kh", its word ("供应商"), and what differs between them.
struct QuickPartnerKind {
    QString stem;
    QString word;
    bool hasCredit = false;
};
const QuickPartnerKind& QuickGysKind();
const QuickPartnerKind& QuickKhKind();

// The engine row of a kind (fields, messages, tab order, writers).
masterentry::EntryDef QuickPartnerDef(const QuickPartnerKind& kind, masterentry::EntryMode mode);

class QuickPartnerDialog : public masterentry::EntryDialog {
    Q_OBJECT
public:
    QuickPartnerDialog(const QuickPartnerKind& kind, masterentry::EntryMode mode, QWidget* parent = nullptr);
    TreeView* Tree() const { return m_tvw; }
    QCheckBox* DefUseBox() const { return m_chkDefUse; }
    QCheckBox* AutoUpdateBox() const { return m_chkAutoUpdate; }

protected:
    void InitExtra() override;
    QStringList ExtraFaults(const masterentry::EntryValues& values, int stage) override;
    // A save refused because the chosen category was deleted elsewhere: the tree is
    // read again.
    void SaveFailed() override;
    void ExtraValues(masterentry::EntryValues& values) const override;
    const QuickPartnerKind& Kind() const { return m_kind; }

private:
    QuickPartnerKind m_kind;
    TreeView* m_tvw = nullptr;
    QCheckBox* m_chkDefUse = nullptr;
    QCheckBox* m_chkAutoUpdate = nullptr;
};

class frmpop_AddGys : public QuickPartnerDialog {
    Q_OBJECT
public:
    explicit frmpop_AddGys(QWidget* parent = nullptr);
};

class frmpop_AddKh : public QuickPartnerDialog {
    Q_OBJECT
public:
    explicit frmpop_AddKh(QWidget* parent = nullptr);
};

class frmpop_EditGys : public QuickPartnerDialog {
    Q_OBJECT
public:
    explicit frmpop_EditGys(QWidget* parent = nullptr);
    long& mlngGysId = mlngId;
    QString& mstrGysNum = mstrNum;
    QString& mstrGysName = mstrName;
    QString mstrGysQc, mstrGysTel, mstrGysFax, mstrGysMobile, mstrGysAdr, mstrGysYb, mstrGysLxr, mstrGysEmail,
        mstrGysWeb, mstrGysQQ, mstrGysMsn, mstrGysAlibaba, mstrGysBank, mstrGysBankNum, mstrGysSh;
    QString& mstrGysBz = mstrBz;
    bool mblnDefUseGysSpDj = false;
    bool mblnAutoUpdateGysSpDj = false;

protected:
    void AfterSave(const masterentry::EntryValues& values) override;
};

class frmpop_EditKh : public QuickPartnerDialog {
    Q_OBJECT
public:
    explicit frmpop_EditKh(QWidget* parent = nullptr);
    long& mlngKhId = mlngId;
    QString& mstrKhNum = mstrNum;
    QString& mstrKhName = mstrName;
    double mdblKhXyd = 0;
    QString mstrKhQc, mstrKhTel, mstrKhFax, mstrKhMobile, mstrKhAdr, mstrKhYb, mstrKhLxr, mstrKhEmail, mstrKhWeb,
        mstrKhQQ, mstrKhMsn, mstrKhAlibaba, mstrKhBank, mstrKhBankNum, mstrKhSh;
    QString& mstrKhBz = mstrBz;
    bool mblnDefUseKhSpDj = false;
    bool mblnAutoUpdateKhSpDj = false;

protected:
    void AfterSave(const masterentry::EntryValues& values) override;
};
