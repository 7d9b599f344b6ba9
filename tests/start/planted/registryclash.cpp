// Linked into a copy of the build's folder maker (tests/CMakeLists.txt), never into the
// program: two forms registered under names the program's own forms already have, one
// the same name and one that differs only in letter case, as a slip in a row file
// would register them.  The program's forms are registered first (their libraries load
// before this executable's own statics), so these are the second entries.
#include "platform/formregistry.h"
#include <QWidget>

namespace planted {
class frmsys_About : public QWidget {};
class FRMXT_main : public QWidget {};

[[maybe_unused]] const bool kSameName = TVRN_REGISTER_FORM(frmsys_About);
[[maybe_unused]] const bool kCaseOnly = TVRN_REGISTER_FORM(FRMXT_main);
} // namespace planted
