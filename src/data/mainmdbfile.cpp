#include "mainmdbfile.h"
#include "globals.h"
#include "platform/err.h"

bool PrepareMainMdb()
{
    if (!pobjFileSystem) return false;
    const QString dataFolder = pstrAppPath + QStringLiteral("Data");
    try {
        if (!pobjFileSystem->FolderExists(dataFolder)) pobjFileSystem->CreateFolder(dataFolder);
        pobjFileSystem->SetAttributes(dataFolder, fsattr::Normal);
        if (!pobjFileSystem->FileExists(pstrMainMdbFilePath) && pobjFileSystem->FileExists(pstrDataTmpMdbFilePath))
            pobjFileSystem->CopyFile(pstrDataTmpMdbFilePath, pstrMainMdbFilePath, false);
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
