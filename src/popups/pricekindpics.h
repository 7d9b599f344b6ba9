#pragma once
// The pictures of the customer categories' sale price kinds, added to the category-tree
// image list (MakeLbTreeImages: 7 closed, 8 open, 9 root):
//   10  kind 0 with the same-price flag ("同"), 11 unused,
//   12 .. 17  kinds 1 to 6: wholesale prices 1 to 5 and the retail price.
// The customer window and the category-move dialog show a customer category with
// KhlbPictureIndex of its KhlbDefPrice and KhlbKhPriceSameStep.
#include <QPixmap>

class ImageList;
class QObject;
class Recordset;

// The picture of a price kind (0 to 6; blnSameStep only matters for kind 0).
QPixmap PriceKindPicture(long lngDefPrice, bool blnSameStep);
// Appends pictures 10 to 17 to an image list made by MakeLbTreeImages.
void AddPriceKindImages(ImageList& images);
// MakeLbTreeImages with the price-kind pictures.
ImageList* MakeKhLbTreeImages(QObject* owner);
// The picture index of a customer category: 7 for kind 0 (10 with the flag), 12 .. 17
// for kinds 1 to 6, 7 for a value outside them.
int KhlbPictureIndex(long lngDefPrice, bool blnSameStep);
// The picture of a customer category from its TKhlb row: LoadLbTree's pictureOf of the
// customer trees.
int KhLbPictureOfRow(Recordset& row);
