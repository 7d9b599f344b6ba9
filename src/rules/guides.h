#pragma once
// The first-use guides of an empty database: which basic lists are still empty, and
// the hints of the goods, customer and supplier windows.
#include <QString>

// The labels of the basic lists that are still empty, in their fixed order.
QString EmptyJczlLabels();
// The guide text that CheckEmptyJczl shows for the given labels.
QString EmptyJczlMessage(const QString& labels);
// Shows one information box listing the basic lists that are still empty.
void CheckEmptyJczl();

// First-use hints of the goods, customer and supplier windows.
void ShowSpGuide();
void ShowKhGuide();
void ShowGysGuide();
