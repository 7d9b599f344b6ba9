#pragma once
// What the recipient import forms push into: the bulk SMS sender's list.
#include <QString>
#include <vector>

struct SmsRecipient {
    QString mobileNum;
    QString mobileOwner;
    QString mobileFromTable;  // "TKh", "TKhlxr", "TGys", "TGyslxr", "TYwy" or "InputByHand"
    double mobileFromTableId = 0;
};

class SmsRecipientTarget {
public:
    virtual ~SmsRecipientTarget() = default;
    // Appends one recipient unless the list holds one of the same source table and id
    // (hand entries are never the same).
    virtual void AddNewRowToGridMobile(const QString& strMobileNum, const QString& strMobileOwner,
                                       const QString& strMobileFromTable, double dblMobileFromTableId) = 0;
    // The same for many rows, top to bottom: one write of the queue, one recolouring.
    virtual void AddNewRowsToGridMobile(const std::vector<SmsRecipient>& rows) = 0;
};

// The caption of a source table, compared without regard to case: "客户", "客户.其他联系人",
// "供应商", "供应商.其他联系人", "业务员", "[直接输入]", otherwise "未知".
QString SmsSourceCaption(const QString& strMobileFromTable);
