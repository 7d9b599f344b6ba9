#pragma once
// The font the forms are laid out for.  Their widths and heights, in twips, were made
// for a 9-point Song font, whose Latin letters and digits are half as wide as a
// Chinese character; the program's font keeps those proportions (Noto Sans Mono CJK
// SC, of fonts-noto-cjk), so that a 13-digit barcode or a date with its time fits the
// column made for it.  The desktop's own font would be wider.
#include <QFont>

QFont FormsFont();
// Pixels between a grid or list cell's edge and its text, on each side, as the forms'
// widths expect (UseFormsFont sets the style that keeps it).
int FormsCellTextMargin();
// Makes FormsFont the application's font (and the family for the Song font the forms
// name); false (the desktop's font stays) when the
// family is not installed.
bool UseFormsFont();
