#include "dispatch.h"
#include "data/dal.h"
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
#include <QPointer>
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
    };
    using K = ToolKind;
    using G = ToolGuide;
    // clang-format off
    static const Other others[] = {
        {{"tolPdKchc", "tolQtgnKcKchc"}, "SpKchc",       "frmtj_Spkchc",            K::Child,       G::None},
        {{"tolQtgnKcKccx"},              "",             "frmtj_Spkc",              K::Modal,       G::None},
        {{"tolQtgnKcSpkcLsz", "tolPdSpkcLsz"}, "SpkcLsz", "frmpop_SpkcLsz",         K::ModalUnload, G::None},
        {{"tolQtgnCrmSendSm"},           "",             "frmtol_TC35SendSM",       K::Modal,       G::None},
        {{"tolGysZlgl"},                 "Gys_Zlgl",     "frmyw_Gys_Syb",           K::Child,       G::Gys},
        {{"tolKhZlgl"},                  "Kh_Zlgl",      "frmyw_Kh_Syb",            K::Child,       G::Kh},
        {{"tolSpZlgl"},                  "Sp_Zlgl",      "frmyw_Sp_Syb",            K::Child,       G::Sp},
        {{"tolJsfsZlgl"},                "Jsfs_Zlgl",    "frmyw_Jsfs_View",         K::Modal,       G::None},
        {{"tolYhfsZlgl"},                "Yhfs_Zlgl",    "frmyw_Yhfs_View",         K::Modal,       G::None},
        {{"tolTjyyZlgl"},                "Tjyy_Zlgl",    "frmyw_Tjyy_View",         K::Modal,       G::None},
        {{"tolQtjcyyZlgl"},              "Qtjcyy_Zlgl",  "frmyw_Qtjcyy_View",       K::Modal,       G::None},
        {{"tolQtccyyZlgl"},              "Qtccyy_Zlgl",  "frmyw_Qtccyy_View",       K::OwnWindow,   G::None},
        {{"tolZffsZlgl"},                "Zffs_Zlgl",    "frmyw_Zffs_View",         K::Modal,       G::None},
        {{"tolCkZlgl"},                  "Ck_Zlgl",      "frmyw_Ck_View",           K::Modal,       G::None},
        {{"tolYwyZlgl"},                 "Ywy_Zlgl",     "frmyw_Ywy_View",          K::Modal,       G::None},
        {{"tolSzxmZlgl"},                "Szxm_Zlgl",    "frmyw_Szxm_View",         K::Modal,       G::None},
        {{"tolCzyZlgl"},                 "Czy_Zlgl",     "frmyw_Czy_View",          K::Modal,       G::None},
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
    for (const Other& o : others) {
        ToolRow r;
        for (const char* n : o.names) r.names << QString::fromLatin1(n);
        r.right = QString::fromLatin1(o.right);
        r.target = QString::fromLatin1(o.form);
        r.kind = o.kind;
        r.guide = o.guide;
        rows.push_back(std::move(r));
    }
    return rows;
}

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
