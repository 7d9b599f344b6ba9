#pragma once
// Inside the library only.
#include <QImage>

// Mark picture `index` for a screen of the given pixel ratio, made once per ratio.
QImage optdotScaledPicture(int index, qreal devicePixelRatio);
