#include "mainmdbfile.h"
#include "globals.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/recordset.h"
#include <QFileInfo>

bool PrepareMainMdb()
{
    if (!pobjFileSystem) return false;
    const QString dataFolder = pstrAppPath + QStringLiteral("Data");
    try {
        if (!pobjFileSystem->FolderExists(dataFolder)) pobjFileSystem->CreateFolder(dataFolder);
        pobjFileSystem->SetAttributes(dataFolder, fsattr::Normal);
        // The template may be readable by all; the copy holds this user's business data.
        if (!pobjFileSystem->FileExists(pstrMainMdbFilePath) && pobjFileSystem->FileExists(pstrDataTmpMdbFilePath))
            ReplaceFileByCopy(pstrDataTmpMdbFilePath, pstrMainMdbFilePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!pobjFileSystem->FileExists(pstrMainMdbFilePath)) return false;
        pobjFileSystem->SetAttributes(pstrMainMdbFilePath, fsattr::Normal);
        return true;
    } catch (...) {
        // A folder that cannot be made or a copy that fails leaves the file missing;
        // start-up reports a missing main database file itself.
        Err().Clear();
        return pobjFileSystem->FileExists(pstrMainMdbFilePath);
    }
}

void ClearFileAttr(const QString& path)
{
    if (!pobjFileSystem) return;
    try {
        pobjFileSystem->SetAttributes(path, fsattr::Normal);
    } catch (...) {
        Err().Clear();
    }
}

bool RecoverHotJournal(const QString& file)
{
    // A rollback journal beside the file means a writer may have been stopped inside a
    // commit: a read-only connection can neither read past it nor roll it back.  The
    // first read on a read-write connection rolls it back (or finds it cold and leaves).
    const QFileInfo journal(file + QStringLiteral("-journal"));
    if (!journal.isFile() || journal.size() == 0) return true;
    try {
        Connection c;
        ConnectionSettings cs;
        cs.engine = DbEngine::SQLite;
        cs.database = file;
        c.Open(cs);
        c.OpenRecordset(QStringLiteral("select count(*) from sqlite_master"));
        c.Close();
        return true;
    } catch (...) {
        Err().Clear();  // the read-only open that follows reports what is wrong
        return false;
    }
}

void OpenSqliteFileReadOnly(Connection& c, const QString& file)
{
    RecoverHotJournal(file);
    ConnectionSettings cs;
    cs.engine = DbEngine::SQLite;
    cs.database = file;
    cs.readOnly = true;
    c.Open(cs);
}
