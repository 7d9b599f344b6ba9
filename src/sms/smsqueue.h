#pragma once
// The recipients queue of the bulk SMS sender (TMobileWillSendSm in the configuration
// store): every add, removal and state change is written at once, so that a list
// being sent survives a crash of the program.  A row being sent is marked 4 before the
// modem is asked and 2 or 3 after; a row found at 4 when the queue is read again was
// cut off mid-send and reads as failed, so it goes out again only when the operator
// asks for it.  Failures are reported through ErrHandle and give false.
#include <QString>
#include <vector>

namespace smsqueue {
constexpr int kWaiting = 1, kSent = 2, kFailed = 3, kInFlight = 4;
// "等待发送", "发送成功", "发送失败" (and "正在发送" for a row in flight).
QString StateCaption(int state);

struct Row {
    long id = 0;
    QString mobileFrom;
    QString mobileFromTable;
    double mobileFromTableId = 0;
    QString mobileNo;
    QString mobileOwner;
    QString stateCaption;
    int state = kWaiting;
};

// Creates the table in the configuration store when it is missing.
bool EnsureTable();
// The rows in id order; 0 (a row from outside) reads as waiting, 4 as failed, and
// both are written back so.
std::vector<Row> Load();
// Appends the rows in one transaction and gives each its id; false (nothing added)
// when a row is refused.
bool Add(std::vector<Row>& rows);
bool Remove(const std::vector<long>& ids);
bool SetState(long id, int state);
bool SetNumber(long id, const QString& number);
// Empties the queue (a normal close).
bool Clear();
} // namespace smsqueue
