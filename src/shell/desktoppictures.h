#pragma once
// The pictures of both main windows, drawn by code so that nothing binary is kept in
// the sources: the desktop icons, the eight arrows, the branding strip and the module
// pictures of the picture desktop in both states.
#include <QIcon>
#include <QPixmap>
#include <QString>

class ImageList;

// The icon of a picture key of the desktop ("Cgdd", "Pdd", "Zf" ...), square.
QPixmap DesktopIconPicture(const QString& pictureKey, int pixels = 48);
// The program's own icon, of the frame and of every window in it (16 to 64 pixels).
QIcon ProgramIcon();
// An arrow of one of the eight types ("UpArrow" ... "BottomRightArrow"), square.
QPixmap DesktopArrowPicture(const QString& arrowType, int pixels = 48);
// The desktop image list imlMain: every icon picture key and the eight arrow names.
void FillDesktopImages(ImageList& imlMain, int pixels = 48);
// The branding strip: 0 left (with room for the version), 1 centre, 2 right.
QPixmap BrandingPicture(int part, int width, int height);
// A module picture of the picture desktop (192 x 46): symbol and caption.
QPixmap ModulePicture(const QString& moduleKey, const QString& caption, bool selected);
