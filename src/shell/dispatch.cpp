#include "dispatch.h"
#include "commandbands.h"
#include "data/dal.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "data/idletimer.h"
#include "frmsys_Login_Idle.h"
#include "frmxt_MDI.h"
#include "forms/notavailable.h"
#include "openers.h"
#include "forms/openform.h"
#include "platform/commondialog.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include "rules/guides.h"
#include "rules/permissions.h"
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>

namespace {
// The frame's own dialogs are opened by name like every other window of the table.
[[maybe_unused]] const bool kDispatchRegIdleLock = TVRN_REGISTER_FORM(frmsys_Login_Idle);
[[maybe_unused]] const bool kDispatchRegChangeUser = TVRN_REGISTER_FORM(frmsys_Login_ChangeUser);
[[maybe_unused]] const bool kDispatchRegIdleSetting = TVRN_REGISTER_FORM(frmxt_IdleSetting);

std::vector<ToolRow> dispatchBuildRows()
{
    std::vector<ToolRow> rows;
    // Document kinds: "tol<Kind>New" goes to the kind's opener, "tol<Kind>View" to its list.
    for (const QString& kind : NewDocumentKinds()) {
        rows.push_back({{QStringLiteral("tol") + kind + QStringLiteral("New")}, QString(), kind, ToolKind::Opener});
        rows.push_back({{QStringLiteral("tol") + kind + QStringLiteral("View")}, ViewDocumentRight(kind), ViewDocumentForm(kind), ToolKind::Child});
    }
    struct Other {
        std::initializer_list<const char*> names;
        const char* right;
        const char* form;
        ToolKind kind;
        ToolGuide guide;
        registryfaults::Where where = registryfaults::Where::Here();
    };
    using K = ToolKind;
    using G = ToolGuide;
    // The master data's "资料管理": tol<M>Zlgl under the right <M>_Zlgl opens
    // frmyw_<M>_<form>, all three of the master's name, so that a row copied from the
    // master above keeps none of its names.
    struct Master {
        const char* master;
        const char* form;  // "View", or "Syb" for a master with its own window of pages
        ToolKind kind;
        ToolGuide guide;
        registryfaults::Where where = registryfaults::Where::Here();
    };
    // clang-format off
    static const Master masters[] = {
        {"Gys",    "Syb",  K::Child,     G::Gys},
        {"Kh",     "Syb",  K::Child,     G::Kh},
        {"Sp",     "Syb",  K::Child,     G::Sp},
        {"Jsfs",   "View", K::Modal,     G::None},
        {"Yhfs",   "View", K::Modal,     G::None},
        {"Tjyy",   "View", K::Modal,     G::None},
        {"Qtjcyy", "View", K::Modal,     G::None},
        {"Qtccyy", "View", K::OwnWindow, G::None},
        {"Zffs",   "View", K::Modal,     G::None},
        {"Ck",     "View", K::Modal,     G::None},
        {"Ywy",    "View", K::Modal,     G::None},
        {"Szxm",   "View", K::Modal,     G::None},
        {"Czy",    "View", K::Modal,     G::None},
    };
    static const Other others[] = {
        {{"tolPdKchc", "tolQtgnKcKchc"}, "SpKchc",       "frmtj_Spkchc",            K::Child,       G::None},
        {{"tolQtgnKcKccx"},              "",             "frmtj_Spkc",              K::Modal,       G::None},
        {{"tolQtgnKcSpkcLsz", "tolPdSpkcLsz"}, "SpkcLsz", "frmpop_SpkcLsz",         K::ModalUnload, G::None},
        {{"tolQtgnCrmSendSm"},           "",             "frmtol_TC35SendSM",       K::Modal,       G::None},
        {{"tolPwd"},                     "",             "frmxt_Pwd_Edit",          K::Modal,       G::None},
        {{"tolJsZlgl"},                  "Js_Zlgl",      "frmyw_Js_View",           K::Modal,       G::None},
        {{"tolJsCzy"},                   "JsCzy",        "frmyw_Js_Czy",            K::Modal,       G::None},
        {{"tolCzyJs"},                   "CzyJs",        "frmyw_Czy_Js",            K::Modal,       G::None},
        {{"tolGsInfo"},                  "Gszl_Edit",    "frmxt_GsInfo",            K::Modal,       G::None},
        {{"tolSzqcSetNowAsQc"},          "Szqc_New",     "frmxt_Szqc_New",          K::Modal,       G::None},
        {{"tolSzqcView"},                "Szqc_View",    "frmxt_Szqc_View",         K::Modal,       G::None},
        {{"tolSzqcCw"},                  "Szqc_Cw",      "frmxt_Szqc_Cw",           K::Modal,       G::None},
        {{"tolSzqcClearOldBill"},        "ClearOldBill", "frmXt_ClearOldBill",      K::Modal,       G::None},
        {{"tolUserDefPage"},             "Dyj_Zdyzz",    "frmxt_UserDefPage",       K::Modal,       G::None},
        {{"tolPrinterExportVsReport"},   "",             "frmpop_ExportRpt",        K::ModalUnload, G::None},
        {{"tolPrinterImportVsReport"},   "",             "frmpop_ImportRpt",        K::ModalUnload, G::None},
        {{"tolDatabaseBackup"},          "Sjk_Backup",   "",                        K::Backup,      G::None},
        {{"tolHospitalSqlQuery"},        "Xtjx_SqlRunner", "frmxt_SQL",             K::Child,       G::None},
        {{"tolAboutConntectUs", "tolAboutNews"}, "",     "frmsys_About",            K::Modal,       G::None},
        {{"tolExitIdleSetting"},         "",             "frmxt_IdleSetting",       K::FrameDialog, G::None},
        {{"tolExitIdle"},                "",             "frmsys_Login_Idle",       K::FrameDialog, G::None},
        {{"tolExitChangerUser"},         "",             "frmsys_Login_ChangeUser", K::FrameDialog, G::None},
        {{"tolExitEnd"},                 "",             "frmxt_MDI",               K::Exit,        G::None},
    };
    // clang-format on
    for (const Master& m : masters) {
        const QString master = QString::fromLatin1(m.master);
        rows.push_back({{QStringLiteral("tol") + master + QStringLiteral("Zlgl")}, master + QStringLiteral("_Zlgl"),
                        QStringLiteral("frmyw_") + master + u'_' + QLatin1String(m.form), m.kind, m.guide, m.where});
    }
    for (const Other& o : others) {
        ToolRow r;
        for (const char* n : o.names) r.names << QString::fromLatin1(n);
        r.right = QString::fromLatin1(o.right);
        r.target = QString::fromLatin1(o.form);
        r.kind = o.kind;
        r.guide = o.guide;
        r.where = o.where;
        rows.push_back(std::move(r));
    }
    return rows;
}

[[maybe_unused]] const bool kToolRowsChecked = registryfaults::AddCheck([] { return ToolRowFaults(ToolRows()); });

void dispatchGuide(ToolGuide g)
{
    switch (g) {
    case ToolGuide::Sp: ShowSpGuide(); break;
    case ToolGuide::Kh: ShowKhGuide(); break;
    case ToolGuide::Gys: ShowGysGuide(); break;
    case ToolGuide::None: break;
    }
}

// The registered form as a dialog; a form of another kind is refused plainly.
std::unique_ptr<QDialog> dispatchMakeDialog(const QString& form)
{
    std::unique_ptr<QWidget> w(formregistry::Create(form));
    if (auto* d = qobject_cast<QDialog*>(w.get())) {
        w.release();
        return std::unique_ptr<QDialog>(d);
    }
    TellFormUnavailable(form);
    return nullptr;
}

// Modal: an instance that is already loaded is shown as it is and left loaded; one
// made here lives only for the call, since a closed dialog of this program counts as
// unloaded (a dialog kept hidden would keep, for instance, a typed password).  With
// `unload` even a loaded instance is unloaded afterwards, so the next call starts fresh.
// A pop-up of the typed contract is prepared through its Init before it shows.
void dispatchRunModal(QDialog& dlg)
{
    if (auto* popup = qobject_cast<PopupDialog*>(&dlg)) ShowPopup(*popup);
    else ShowModal(dlg);
}

void dispatchShowModal(const QString& form, bool unload)
{
    QPointer<QDialog> loaded = qobject_cast<QDialog*>(formregistry::FindLoaded(form));
    if (loaded && !loaded->isVisible()) {
        dispatchRunModal(*loaded);
        if (unload && loaded) delete loaded.data();
        return;
    }
    std::unique_ptr<QDialog> dlg = dispatchMakeDialog(form);
    if (!dlg) return;
    QPointer<QDialog> alive(dlg.get());
    dispatchRunModal(*dlg);
    if (!alive) dlg.release();  // the dialog deleted itself on closing
}

void dispatchShowOwnWindow(const QString& form)
{
    QWidget* w = formregistry::FindLoaded(form);
    if (!w || !w->isWindow()) {
        w = formregistry::Create(form);
        if (!w) {
            TellFormUnavailable(form);
            return;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (w->isMinimized()) w->showNormal();
    else w->show();
    w->raise();
    w->activateWindow();
}

// The idle lock is off while the dialog is open and follows the setting afterwards,
// whatever the dialog did to it.
void dispatchShowFrameDialog(const QString& form)
{
    frmxt_MDI* frame = TheMdiFrame();
    std::unique_ptr<QDialog> dlg = dispatchMakeDialog(form);
    if (!dlg) return;
    if (frame) {
        dlg->setParent(frame, dlg->windowFlags() | Qt::Dialog);
        frame->IdleTimer1()->SetEnabled(false);
    }
    QPointer<QDialog> alive(dlg.get());
    dispatchRunModal(*dlg);
    if (!alive) dlg.release();
    dlg.reset();
    if (frame && TheMdiFrame() == frame) frame->IdleTimer1()->SetEnabled(pblnIdleTimerEnabled);
}

void dispatchBackup()
{
    frmxt_MDI* frame = TheMdiFrame();
    CommonDialog dlgDialog(frame);
    BackupMainMdb(dlgDialog);
}

void dispatchAct(const ToolRow& row)
{
    if (row.kind == ToolKind::Opener) {
        OpenNewDocument(row.target);
        return;
    }
    if (!row.right.isEmpty() && !CanUseFunctionOrTell(row.right)) return;
    switch (row.kind) {
    case ToolKind::Backup: dispatchBackup(); return;
    case ToolKind::Exit:
        // From the event loop, not from inside the menu: the program's end destroys the
        // windows, the desktop with the menu this tool was chosen in among them.
        if (frmxt_MDI* frame = TheMdiFrame()) QTimer::singleShot(0, frame, [frame] { frame->close(); });
        return;
    default: break;
    }
    if (!FormIsAvailable(row.target)) return;
    switch (row.kind) {
    case ToolKind::Child:
        if (!OpenForm(row.target)) return;
        break;
    case ToolKind::OwnWindow: dispatchShowOwnWindow(row.target); break;
    case ToolKind::Modal: dispatchShowModal(row.target, false); break;
    case ToolKind::ModalUnload: dispatchShowModal(row.target, true); break;
    case ToolKind::FrameDialog: dispatchShowFrameDialog(row.target); break;
    default: return;
    }
    dispatchGuide(row.guide);
}
} // namespace

const std::vector<ToolRow>& ToolRows()
{
    static const std::vector<ToolRow> rows = dispatchBuildRows();
    return rows;
}

QStringList ToolRowFaults(const std::vector<ToolRow>& rows)
{
    QSet<QString> tools, rights;
    for (const bool pictures : {false, true})
        for (const CommandBandDef& b : CommandBands(pictures))
            for (const CommandToolDef& t : b.tools) tools.insert(t.name.toLower());
    for (const FunctionNode& n : FunctionTreeNodes())
        if (n.isFunction) rights.insert(QString::fromUtf8(n.name).toLower());
    QStringList faults;
    QHash<QString, const ToolRow*> firstOf;  // a tool's first row, by its lower-case name
    for (const ToolRow& r : rows) {
        const QString head = QStringLiteral("the tool row ") + r.names.join(u'/') + QStringLiteral(" at ") +
                             (r.where.line ? registryfaults::Place(r.where) : QStringLiteral("src/shell/dispatch.cpp")) + QStringLiteral(": ");
        const QString mend = QStringLiteral(" (dispatchBuildRows, src/shell/dispatch.cpp).");
        for (const QString& n : r.names)
            if (const ToolRow* first = firstOf.value(n.toLower()); first && first != &r)
                faults << head + QStringLiteral("the tool \"") + n + QStringLiteral("\" is the row's at ") +
                              registryfaults::Place(first->where) +
                              QStringLiteral(" too, which alone is reached; give the row its own tool's name") + mend;
            else firstOf.insert(n.toLower(), &r);
        for (const QString& n : r.names)
            if (!tools.contains(n.toLower()))
                faults << head + QStringLiteral("no command band has the tool \"") + n +
                              QStringLiteral("\", so nothing reaches the row; name a tool of src/shell/commandbands.cpp") + mend;
        if (!r.right.isEmpty() && !rights.contains(r.right.toLower()))
            faults << head + QStringLiteral("its right \"") + r.right +
                          QStringLiteral("\" is no right of the function tree (src/data/functiontree.cpp); name one") + mend;
        const bool form = r.kind != ToolKind::Opener && r.kind != ToolKind::Backup && r.kind != ToolKind::Exit;
        if (form && !formregistry::IsRegistered(r.target))
            faults << head + QStringLiteral("its form \"") + r.target + QStringLiteral("\" is no registered form; name a form the program has") + mend;
    }
    return faults;
}

const ToolRow* FindToolRow(const QString& strToolName)
{
    const QString wanted = strToolName.toUpper();
    for (const ToolRow& r : ToolRows())
        for (const QString& n : r.names)
            if (n.toUpper() == wanted) return &r;
    return nullptr;
}

void ExecToolByName(const QString& strToolName)
{
    if (const ToolRow* row = FindToolRow(strToolName)) dispatchAct(*row);
}
