#pragma once
// Process-wide settings: filled at start-up, changed afterwards only by the login,
// settings and main windows.
#include "platform/filesystem.h"
#include "platform/recordset.h"
#include <QDateTime>
#include <QString>
#include <functional>

// Fixed values
extern short pintRoundDigits;          // 9
extern long plngPopMenuItemHeight;     // 330 twips
extern long plngJpgOptions;            // the JPEG writer's option word for page pictures (818)

// Paths (all under the program folder, which ends in "/")
extern QString pstrAppPath;
extern QString pstrCfgDBFilePath;
extern QString pstrAgentDBFilePath;
extern QString pstrSpkFilePath;
extern QString pstrMainMdbFilePath;
extern QString pstrDataTmpMdbFilePath;
extern QString pstrDbBackupPath;
extern QString pstrLoginFormLeftPictureFile;
extern QString pstrAboutFormLeftPictureFile;
extern QString pstrMainFormTopLeftPictureFile;
extern QString pstrMainFormTopCenterPictureFile;
extern QString pstrMainFormTopRightPictureFile;

// Store passwords (build settings; SQLite files carry none, never shown or logged)
extern QString pstrCfgDBPwd;
extern QString pstrAgentDBPwd;
extern QString pstrSpkPwd;
extern QString pstrMainMdbPwd;

// Service objects
extern FileSystemObject* pobjFileSystem;
extern Connection* pcnnMainMdb;
extern Connection* pcnnMainSqldb;
extern Connection* pcnnCfgDB;
extern Connection* pcnnAgentDB;
extern Connection* pcnnSpk;

// Connection settings and workstation
extern long plngPcNum;
extern long plngLoginStyle;
extern long plngArchitecture;     // 0 single-user (SQLite), 1 network (PostgreSQL)
extern QString pstrServer;
extern QString pstrSqlDbName;
extern QString pstrSaPwd;
extern long penmSqlLoginMode;     // 0 integrated, 1 and 2 role "sa" with password
extern long plngCurrentDbId;
extern long plngMaxPcNum;

// Current operator
extern double pdblCurrentCzyId;
extern QString pstrCurrentCzyName;

// Own company
extern QString pstrGsName, pstrGsQc, pstrGsTel, pstrFax, pstrMobile, pstrAdr, pstrYb, pstrLxr, pstrEmail,
    pstrWeb, pstrQQ, pstrMsn, pstrAlibaba, pstrBank, pstrBankNum, pstrSh, pstrRptWz;

// Reseller
extern QString pstrMainFormName;
extern QString pstrAgentGsName, pstrAgentGsQc, pstrAgentGsTel, pstrAgentGsFax, pstrAgentGsMobile, pstrAgentGsAdr,
    pstrAgentGsYb, pstrAgentGsLxr, pstrAgentGsEmail, pstrAgentGsWeb, pstrAgentGsQQ, pstrAgentGsMsn,
    pstrAgentGsAlibaba, pstrAgentGsBank, pstrAgentGsBankNum, pstrAgentGsSh;
extern QString pstrAgentProductName;

// Home-page day counts
extern short pintPfxsdJqyjsDays;
extern short pintCgjhdJqyjsDays;

// From the main database after the login
extern long penmSetting_PackageNoteType;
extern QDateTime pdatSzqcDate;

// Idle lock
extern bool pblnIdleTimerEnabled;
extern long plngSeconds4Idle;

// The numeric reading rule: the text's leading number, rounded half to even.
long ReadNumericSetting(const QString& text);
short ReadNumericSetting16(const QString& text);

// Sets the fixed values, the paths under `appPath` and the store passwords, and
// creates the file-system service and the five (closed) connections.
void InitGlobals(const QString& appPath);
// Builds the paths under pstrAppPath.
void BuildPaths();
// Releases the connections and the file-system service.
void ReleaseGlobals();

// Fills the settings kept in the configuration store, reading each key through
// `read`; the connection settings of the single-database login only with login style 0,
// `CurrentDbId` only with login style 1.
void LoadCfgSettings(const std::function<QString(const QString&)>& read);
// Fills the reseller settings, reading each key through `read`.
void LoadAgentSettings(const std::function<QString(const QString&)>& read);
