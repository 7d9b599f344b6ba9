#pragma once
// The template files of the prints, kept under "Rpt/<report>/" of the program folder:
// the report name and the user-defined mark inside an .Xml template, copies of a
// template with the pictures it names, and the copy of every user-defined template
// from one template root to another.
#include <QDomDocument>
#include <QString>

class QProgressBar;

// Reads a template as an XML document.  A file that declares gb2312, GBK or
// windows-936 is read as GB18030; any other as its declaration says (UTF-8 when it
// names none).  False when the file cannot be read or is no XML.
bool ReadXmlRptDocument(const QString& path, QDomDocument& doc);

// Rewrites the declaration encoding="windows-936" to encoding="gb2312", byte for
// byte, and only when it occurs; any other file is left as it is (never rewritten).
// The file's attributes are made plain first.
void FixXmlRptEncoding(const QString& path);

// The text of the first <Report>'s <Name> child (name case ignored), after the
// encoding fix; empty when there is none or the file is no XML.
QString GetXmlRptName(const QString& path);
// The <Tag> of the header section of <Sections> holds exactly "IsUserDefReport".
bool IsUserDefXmlRpt(const QString& path);
// Sets (appending a <Tag> when needed) or empties the mark and saves the file back;
// false when the sections or the header section (or, to clear, the tag) are missing.
// A file that is no XML is left unchanged and gives false.
bool SetUserDefXmlRpt(const QString& path);
bool ClearUserDefXmlRpt(const QString& path);

// Copies a template and the picture files its <Picture> elements name (bare names
// beside the template; a name that would leave the folder is passed over), replacing
// files of the same names.  Raises VbError when a copy fails.
void CopyXmlRptWithPics(const QString& source, const QString& target);
// Copies every user-defined .Xml template of each report folder of `sourceRoot` into
// the same-named folder of `targetRoot` (made when missing), with the two progress
// bars (either may be null).  Raises VbError when a folder or a copy fails.
void CopyRptFolders(const QString& sourceRoot, const QString& targetRoot, QProgressBar* pgbFolder,
                    QProgressBar* pgbFile);

// The kind of a template by the last four characters of its name, case ignored:
// ".rpt", ".xml", ".rpx"; empty for any other file.
QString RptKindOf(const QString& fileName);
