#pragma once
// The keyboard's ways to a list's pop-up menu, for a list whose menu opens on a
// right-click (Qt::CustomContextMenu): Shift+F10 and the menu key, pressed with the list
// focused, ask for its menu at its current row (customContextMenuRequested with the
// middle of that row's cell, in the viewport's coordinates, as a right-click there
// gives).  X reports the menu key as a request at the mouse pointer, and Shift+F10 not at
// all; a clerk at the keyboard would otherwise never reach what only that menu offers.
class QAbstractItemView;

void OpenMenuByKeys(QAbstractItemView& view);
