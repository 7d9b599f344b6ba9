#include "globals.h"
#include "buildsettings.h"
#include "platform/conv.h"
#include <limits>

short pintRoundDigits = 0;
long plngPopMenuItemHeight = 0;
long plngJpgOptions = 0;

QString pstrAppPath;
QString pstrCfgDBFilePath, pstrAgentDBFilePath, pstrSpkFilePath, pstrMainMdbFilePath, pstrDataTmpMdbFilePath,
    pstrDbBackupPath, pstrLoginFormLeftPictureFile, pstrAboutFormLeftPictureFile, pstrMainFormTopLeftPictureFile,
    pstrMainFormTopCenterPictureFile, pstrMainFormTopRightPictureFile;

QString pstrCfgDBPwd, pstrAgentDBPwd, pstrSpkPwd, pstrMainMdbPwd;

FileSystemObject* pobjFileSystem = nullptr;
Connection* pcnnMainMdb = nullptr;
Connection* pcnnMainSqldb = nullptr;
Connection* pcnnCfgDB = nullptr;
Connection* pcnnAgentDB = nullptr;
Connection* pcnnSpk = nullptr;

long plngPcNum = 0, plngLoginStyle = 0, plngArchitecture = 0;
QString pstrServer, pstrSqlDbName, pstrSaPwd;
long penmSqlLoginMode = 0, plngCurrentDbId = 0, plngMaxPcNum = 0;

double pdblCurrentCzyId = 0;
QString pstrCurrentCzyName;

QString pstrGsName, pstrGsQc, pstrGsTel, pstrFax, pstrMobile, pstrAdr, pstrYb, pstrLxr, pstrEmail, pstrWeb, pstrQQ,
    pstrMsn, pstrAlibaba, pstrBank, pstrBankNum, pstrSh, pstrRptWz;

QString pstrMainFormName;
QString pstrAgentGsName, pstrAgentGsQc, pstrAgentGsTel, pstrAgentGsFax, pstrAgentGsMobile, pstrAgentGsAdr,
    pstrAgentGsYb, pstrAgentGsLxr, pstrAgentGsEmail, pstrAgentGsWeb, pstrAgentGsQQ, pstrAgentGsMsn,
    pstrAgentGsAlibaba, pstrAgentGsBank, pstrAgentGsBankNum, pstrAgentGsSh;
QString pstrAgentProductName;

short pintPfxsdJqyjsDays = 0, pintCgjhdJqyjsDays = 0;
long penmSetting_PackageNoteType = 0;
QDateTime pdatSzqcDate;

bool pblnIdleTimerEnabled = false;
long plngSeconds4Idle = 0;

long ReadNumericSetting(const QString& text)
{
    qint64 v = conv::ReadWhole(text);
    // Too large for the setting's type: held at the type's bound.
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<long>(v);
}

short ReadNumericSetting16(const QString& text)
{
    qint64 v = conv::ReadWhole(text);
    if (v > std::numeric_limits<short>::max()) return std::numeric_limits<short>::max();
    if (v < std::numeric_limits<short>::min()) return std::numeric_limits<short>::min();
    return static_cast<short>(v);
}

void BuildPaths()
{
    pstrCfgDBFilePath = pstrAppPath + QStringLiteral("SYS/Config.sys");
    pstrAgentDBFilePath = pstrAppPath + QStringLiteral("SYS/Agent.sys");
    pstrSpkFilePath = pstrAppPath + QStringLiteral("SYS/Env.sys");
    pstrMainMdbFilePath = pstrAppPath + QStringLiteral("Data/Data.mdb");
    pstrDataTmpMdbFilePath = pstrAppPath + QStringLiteral("SYS/DataTmp.mdb");
    pstrDbBackupPath = pstrAppPath + QStringLiteral("Backup/");
    pstrLoginFormLeftPictureFile = pstrAppPath + QStringLiteral("SYS/LoginFormLeftPicture.bmp");
    pstrAboutFormLeftPictureFile = pstrAppPath + QStringLiteral("SYS/AboutFormLeftPicture.bmp");
    pstrMainFormTopLeftPictureFile = pstrAppPath + QStringLiteral("SYS/MainFormTopLeftPicture.bmp");
    pstrMainFormTopCenterPictureFile = pstrAppPath + QStringLiteral("SYS/MainFormTopCenterPicture.bmp");
    pstrMainFormTopRightPictureFile = pstrAppPath + QStringLiteral("SYS/MainFormTopRightPicture.bmp");
}

void ReleaseGlobals()
{
    for (Connection** c : {&pcnnMainMdb, &pcnnMainSqldb, &pcnnCfgDB, &pcnnAgentDB, &pcnnSpk}) {
        delete *c;
        *c = nullptr;
    }
    delete pobjFileSystem;
    pobjFileSystem = nullptr;
}

void InitGlobals(const QString& appPath)
{
    pintRoundDigits = 9;
    plngPopMenuItemHeight = 330;
    pstrAppPath = appPath;
    if (!pstrAppPath.isEmpty() && !pstrAppPath.endsWith(u'/')) pstrAppPath += u'/';
    BuildPaths();
    pstrCfgDBPwd = pstrAgentDBPwd = QStringLiteral(TVRN_CFG_DB_PWD);
    pstrSpkPwd = pstrMainMdbPwd = QStringLiteral(TVRN_DATA_PWD);
    ReleaseGlobals();
    pobjFileSystem = new FileSystemObject();
    pcnnMainMdb = new Connection();
    pcnnMainSqldb = new Connection();
    pcnnCfgDB = new Connection();
    pcnnAgentDB = new Connection();
    pcnnSpk = new Connection();
}

void LoadCfgSettings(const std::function<QString(const QString&)>& read)
{
    plngPcNum = ReadNumericSetting(read(QStringLiteral("PcNum")));
    plngLoginStyle = ReadNumericSetting(read(QStringLiteral("LoginStyle")));
    if (plngLoginStyle == 0) {
        plngArchitecture = ReadNumericSetting(read(QStringLiteral("Architecture")));
        pstrServer = read(QStringLiteral("Server"));
        pstrSqlDbName = read(QStringLiteral("DbName"));
        pstrSaPwd = read(QStringLiteral("Pwd"));
        penmSqlLoginMode = ReadNumericSetting(read(QStringLiteral("SqlServerLoginMode")));
    } else if (plngLoginStyle == 1) {
        plngCurrentDbId = ReadNumericSetting(read(QStringLiteral("CurrentDbId")));
    }
    pstrGsName = read(QStringLiteral("GsName"));
    pstrGsQc = read(QStringLiteral("GsQc"));
    pstrGsTel = read(QStringLiteral("GsTel"));
    pstrFax = read(QStringLiteral("GsFax"));
    pstrMobile = read(QStringLiteral("GsMobile"));
    pstrAdr = read(QStringLiteral("GsAdr"));
    pstrYb = read(QStringLiteral("GsYb"));
    pstrLxr = read(QStringLiteral("GsLxr"));
    pstrEmail = read(QStringLiteral("GsEmail"));
    pstrWeb = read(QStringLiteral("GsWeb"));
    pstrQQ = read(QStringLiteral("GsQQ"));
    pstrMsn = read(QStringLiteral("GsMsn"));
    pstrAlibaba = read(QStringLiteral("GsAlibaba"));
    pstrBank = read(QStringLiteral("GsBank"));
    pstrBankNum = read(QStringLiteral("GsBankNum"));
    pstrSh = read(QStringLiteral("GsSh"));
    pstrRptWz = read(QStringLiteral("WeiZhu"));
    plngMaxPcNum = ReadNumericSetting(read(QStringLiteral("MaxPcNum")));
    if (plngMaxPcNum == 0) plngMaxPcNum = 99;
    pintPfxsdJqyjsDays = ReadNumericSetting16(read(QStringLiteral("PfxsdJqyjsDays")));
    if (pintPfxsdJqyjsDays == 0) pintPfxsdJqyjsDays = 10;
    pintCgjhdJqyjsDays = ReadNumericSetting16(read(QStringLiteral("CgjhdJqyjsDays")));
    if (pintCgjhdJqyjsDays == 0) pintCgjhdJqyjsDays = 10;
    pblnIdleTimerEnabled = read(QStringLiteral("IdleTimerEnabled")).trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    plngSeconds4Idle = ReadNumericSetting(read(QStringLiteral("Seconds4Idle")));
    if (plngSeconds4Idle == 0) plngSeconds4Idle = 30;
}

void LoadAgentSettings(const std::function<QString(const QString&)>& read)
{
    pstrMainFormName = read(QStringLiteral("MainFormName"));
    if (pstrMainFormName.isEmpty()) pstrMainFormName = QStringLiteral("frmxt_Main");
    QString* targets[] = {&pstrAgentGsName, &pstrAgentGsQc, &pstrAgentGsTel, &pstrAgentGsFax, &pstrAgentGsMobile,
                          &pstrAgentGsAdr, &pstrAgentGsYb, &pstrAgentGsLxr, &pstrAgentGsEmail, &pstrAgentGsWeb,
                          &pstrAgentGsQQ, &pstrAgentGsMsn, &pstrAgentGsAlibaba, &pstrAgentGsBank,
                          &pstrAgentGsBankNum, &pstrAgentGsSh};
    const char* keys[] = {"AgentGsName", "AgentGsQc", "AgentGsTel", "AgentGsFax", "AgentGsMobile", "AgentGsAdr",
                          "AgentGsYb", "AgentGsLxr", "AgentGsEmail", "AgentGsWeb", "AgentGsQQ", "AgentGsMsn",
                          "AgentGsAlibaba", "AgentGsBank", "AgentGsBankNum", "AgentGsSh"};
    for (int i = 0; i < 16; ++i) *targets[i] = read(QString::fromLatin1(keys[i]));
    pstrAgentProductName = read(QStringLiteral("AgentProductName"));
    if (pstrAgentProductName.isEmpty()) pstrAgentProductName = QStringLiteral(TVRN_PRODUCT_NAME);
}
