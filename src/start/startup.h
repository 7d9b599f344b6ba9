#pragma once
// The program's start-up and its one way to end.
#include <QString>
#include <functional>
#include <memory>

class QApplication;
class QLockFile;
class frmxt_MDI;

// The start-up routine.  RunProgram runs it and then the event loop; tests run it
// directly, with the login windows driven through SetModalRunner.
class ProgramStart {
public:
    ProgramStart();
    ~ProgramStart();
    // The executable's path, for the name check (the running program's by default).
    void SetExecutablePath(const QString& path) { m_exePath = path; }

    // Runs start-up from the name check to the empty-data guide.  True when the MDI
    // frame is shown and the program runs on; false when start-up ended it.
    bool Main();
    // The process exit code after start-up ended the program.
    int ExitCode() const { return m_exitCode; }
    frmxt_MDI* Frame() const { return m_frame.get(); }

    // Start-up in parts (Main runs them in order).
    // The executable's own name, and no other program on this folder.
    bool CheckNameAndInstance();
    // The program folder, the settings and stores, and the local main database file.
    bool PrepareSettings();
    // The login window of the configured login style; false when it was left, or when
    // the local main database logged in to cannot be written.
    bool Login();
    // The rights tables, the period opening, the frame and the empty-data guide; false
    // when the rights tables could not be stored for a cause the system names (a disk
    // full or failing), which ends start-up.
    bool OpenFrame();

private:
    bool end(int code);
    bool storeMissing(const QString& path);
    bool refuse(const QString& text);  // one box, and the end
    // Runs start-up's own stores with their failures told once; false (the end) when
    // a store took no write.
    bool startUpStores(const std::function<void()>& stores);
    QString m_exePath;
    int m_exitCode = 0;
    std::unique_ptr<frmxt_MDI> m_frame;
};

// Loads Qt's own translation for zh_CN from `folder` (Qt's translations folder when
// empty), so that its print, page and file dialogs speak Chinese.  A missing
// translation is written to the log and the program goes on in Qt's English.
bool LoadQtTranslation(QApplication& app, const QString& folder = QString());

// A write past the process's file size limit fails (EFBIG) instead of ending the
// program (SIGXFSZ): RunProgram's first step.
void LetWritesPastTheSizeLimitFail();

// Runs the program from start-up to shut-down; returns the process exit code.
// (The program ends through EndProgram, shell/programend.h.)
int RunProgram(QApplication& app);

// The file that keeps a second program on the same program folder away, whoever runs
// it, however the folder's path is spelled and whatever its environment: "TVRN.lock"
// inside the folder.  A copy of the folder takes the file with it; nobody holds it
// there, and the copy's first start takes it over.
QString InstanceLockPath(const QString& appPath);
// Whether the executable's name is the program's own ("TVRN" in any letter case).
bool ExecutableNameIsOwn(const QString& exePath);
// A program folder other than the executable's own (the user's data folder when the
// executable's folder is not writable) starts out empty: the files the program
// ships beside the executable ("SYS/", "Rpt/", "Doc/") are copied into it.  Files
// already there are never replaced; the copies are readable by this user only.  A new
// folder (no configuration store yet) beside a program that is no installation (a
// build, whose folder is used in place) is filled as new, from a program folder made
// afresh (MakeProgramFolder, WriteDefaultTemplates), never from the used one; no
// folder gets another's "SYS/Key.sys".
// Returns false when a copy failed, with the first failure's cause in `failure`.
// A store already there keeps its own values, and learns the default-template keys the
// shipped store has and it lacks (AddMissingDefaultKeys), as the folder learns the
// shipped template files it lacks.
bool FillProgramFolder(const QString& appPath, const QString& exeDir, QString* failure = nullptr);
// The default-template keys ("<Name>_Print_DefRpt") of configuration store `shipped`
// that store `cfgStore` lacks are added to it with their shipped values; a key it has
// stays as the shop set it, empty included.  A file that is not an SQLite store is left
// alone (the start checks its stores itself).  Returns the keys added; raises VbError
// when the store cannot be changed.
QStringList AddMissingDefaultKeys(const QString& cfgStore, const QString& shipped);

// The program's own date and time formats (the program applies them to its own
// conversions; the user's system formats are left as they are).  Always true.
bool SetSystemDateFormat();
