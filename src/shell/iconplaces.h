#pragma once
// The places of the icons and arrows of the icon desktop, kept per workstation in the
// configuration store: two keys per item,
//   "<form>_lvwMain_<page>_Item_<item key>_Left" and "..._Top",
// each the coordinate in twips as decimal text.  A missing key or a text that does not
// begin with a number reads as 0.  Places beyond the right or bottom edge of the page
// are pulled back 50 twips inside it; other places (negative ones too) stand as stored.
#include <QString>
#include <vector>

class ListView;

QString IconPlaceKey(const QString& formName, int page, const QString& itemKey, const QString& side);
// A stored coordinate pulled inside the edge: at most viewExtent - itemExtent - 50,
// compared in single precision.
float ClampIconPlace(float stored, float viewExtent, float itemExtent);
// Applies the stored places to every item of every page, lowest page first (`views`
// by page index; a null entry is skipped), from one read of the store.  Gives for
// each page whether the store keeps any place of it (PageHasStoredPlaces).
std::vector<bool> LoadIconPositions(const QString& formName, const std::vector<ListView*>& views);
// Whether the store keeps a place for any item of the page (a workstation whose
// desktop was never saved keeps none).
bool PageHasStoredPlaces(const QString& formName, int page);
// Stores the places of every item of one page, Left then Top per item.
void SavePageIconPositions(const QString& formName, int page, ListView& lvw);
// The same for every page, lowest first.
void SaveIconPositions(const QString& formName, const std::vector<ListView*>& views);
