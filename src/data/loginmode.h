#pragma once
// The names of the network login modes that the connection settings store as 0, 1, 2.
#include <QString>

// Caption of a network login mode (0, 1, 2); empty text for any other.
QString GetSqlLoginModeCaption(long mode);
