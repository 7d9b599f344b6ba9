#pragma once
// Look-ups of one goods item for the goods pickers: stock per warehouse, recent
// wholesale sales, the price list a line may take, and the sales, purchase and retail
// histories and the supplier catalogue.  Each fills a grid handed over by the caller.
#include "platform/vsgrid.h"
#include <QString>

void ShowSpkcOfSp(long lngSpId, const QString& strJldw, VSFlexGrid& grd);
void ShowRecentPfxsdOfSp(long lngSpId, long lngDays, VSFlexGrid& grd);
void ShowPriceListOfSp(long lngSpId, double dblKhId, double dblGysId, VSFlexGrid& grd, const QString& strTargetFormName);
void ShowPfxsdHistoryOfSp(long lngSpId, double dblKhId, VSFlexGrid& grd);
void ShowCgjhdHistoryOfSp(long lngSpId, double dblGysId, VSFlexGrid& grd);
void ShowLsxsdHistoryOfSp(long lngSpId, double dblKhId, VSFlexGrid& grd);
void ShowGysSpOfSp(double dblSpId, VSFlexGrid& grd);

// The class of a target document form for the price list: 1 purchase, 2 sales, 0 other.
int PriceListFormClass(const QString& strTargetFormName);
