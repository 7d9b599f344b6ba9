#pragma once
// Moments written as the Chinese date-time text the program shows and as the digit
// stamps it puts into file names.  They need nothing but the moment, so every layer
// (the backup names of the data layer among them) writes them the same way.
#include <QDateTime>
#include <QString>

// "2008年03月05日07时08分09秒"
QString GetChsDateTimeString(const QDateTime& datDateTime);
// "20080305070809": the current moment, or the given one.
QString GetNowStamp();
QString GetDateTimeStamp(const QDateTime& datDateTime);
