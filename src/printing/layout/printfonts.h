#pragma once
// The print fonts: the installed Noto CJK faces (fonts-noto-cjk) written again under
// families of their own whose character maps give no radical an ideograph's glyph, so
// that the text layer of a printed PDF reads back what was printed.  They are made
// from the installed faces where they are needed (the build's folder, or each user's
// cache on first print), never shipped: the faces are the font package's.
//
// This file and its source use Qt Core alone: the build's font tool compiles them too.
#include <QString>
#include <vector>

namespace printfonts {

struct FontFace {
    const char* source;     // file in the Noto CJK folder
    const char* family;     // typographic family of the face in that file
    const char* newFamily;  // the family it is written under
    const char* file;       // file name of the print font
};
// The six print fonts: serif, sans and mono, each regular and bold.
const std::vector<FontFace>& Faces();

// Writes the face of `source` (a collection or a font) whose family is `family` as a
// font of its own named `newFamily`, at `output` through a temporary file renamed
// into place.  Empty on success, else why not; `dropped` gets the number of code
// points left out of the character map.
QString MakeFont(const QString& source, const QString& family, const QString& newFamily, const QString& output,
                 int* dropped = nullptr);

// The English text of the name record `id` (0: the copyright notice) of the face of
// `source` whose family is `family`, which the print font made from it keeps.  Empty
// when the face has no such record; empty with `error` saying why when the file
// cannot be read or holds no face of that family.
QString FaceName(const QString& source, const QString& family, int id, QString* error = nullptr);

// Writes all print fonts into `folder` from the faces in `sourceDir`, then the stamp
// that says from which files they were made.  Empty on success, else why not.
QString MakeFonts(const QString& folder, const QString& sourceDir);

// Sees that `folder` holds the print fonts made from the faces now in `sourceDir`:
// nothing is written when its stamp matches them; otherwise they are made under a
// lock file in `folder`, so that processes starting at once make them only once and
// none reads a half-written font.  Empty on success, else why not; `made` tells
// whether this call wrote them.
QString EnsureFonts(const QString& folder, const QString& sourceDir, bool* made = nullptr);

// Whether `folder` holds a whole set of print fonts (its stamp is written last).
bool HasFonts(const QString& folder);

// The user's cache folder of the print fonts ($XDG_CACHE_HOME/tvrn/printfonts).
QString CacheFolder();
// The folder where the installed package makes them for every user of the computer.
inline constexpr char kSystemFolder[] = "/var/cache/tvrn/printfonts";

// The name of the stamp file in a fonts folder.
inline constexpr char kStampFile[] = "printfonts.stamp";

}  // namespace printfonts
