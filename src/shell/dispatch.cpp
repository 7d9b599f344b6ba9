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
#include "records/dockinds.h"
#include "rules/guides.h"
#include "rules/permissions.h"
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <array>
#include <memory>

namespace {
// The frame's own dialogs are opened by name like every other window of the table.
[[maybe_unused]] const bool kDispatchRegIdleLock = TVRN_REGISTER_FORM(frmsys_Login_Idle);
[[maybe_unused]] const bool kDispatchRegChangeUser = TVRN_REGISTER_FORM(frmsys_Login_ChangeUser);
[[maybe_unused]] const bool kDispatchRegIdleSetting = TVRN_REGISTER_FORM(frmxt_IdleSetting);

struct BuiltRows {
    std::vector<ToolRow> rows;
    QStringList faults;  // of the derivation
};

BuiltRows dispatchBuildRows()
{
    BuiltRows built;
    std::vector<ToolRow>& rows = built.rows;
    // Document kinds: "tol<Kind>New" goes to the kind's opener, "tol<Kind>View" to its
    // list; a kind that is no stored kind lists with the one it is made as.
    for (const QString& kind : NewDocumentKinds()) {
        rows.push_back({{QStringLiteral("tol") + kind + QStringLiteral("New")}, QString(), kind, ToolKind::Opener});
        rows.push_back({{QStringLiteral("tol") + kind + QStringLiteral("View")}, ViewDocumentRight(kind), ViewDocumentForm(kind), ToolKind::Child});
        rows.back().sharesForm = !FindDocKind(kind);
    }
    using O = ToolOpening;
    using G = ToolGuide;
    constexpr ToolGuard kOpen = ToolGuard::Open;
    constexpr ToolGuard kRight = ToolGuard::Right;
    // The master data's "资料管理": tol<M>Zlgl under the right <M>_Zlgl opens
    // frmyw_<M>_<form>, all three of the master's name, so that a row copied from the
    // master above keeps none of its names.
    struct Master {
        const char* master;
        const char* form;  // "View", or "Syb" for a master with its own window of pages
        ToolGuide guide = G::None;
        ToolOpening opening = O::AsItsClass;
        registryfaults::Where where = {};  // given by its builder
    };
    // The other tools: the tool names and the form, and what the form's class and the
    // tools' captions do not say.  The right is the function tree's captioned as the
    // tool (ToolGuard::Open: none), the window opens as its class says (a dialog
    // modally) unless the row says otherwise.
    struct Other {
        std::array<const char*, 2> names;  // one or two; copied with the row by its builder
        const char* form;
        ToolGuard guard = kRight;
        ToolOpening opening = O::AsItsClass;
        registryfaults::Where where = {};  // given by its builder
    };
    // A row with the line it is written on, which the rows' checks name.
    const auto MasterRow = [](Master m, registryfaults::Where where = registryfaults::Where::Here()) { return registryfaults::Placed(m, where); };
    const auto OtherRow = [](Other o, registryfaults::Where where = registryfaults::Where::Here()) { return registryfaults::Placed(o, where); };
    // clang-format off
    static const Master masters[] = {
        MasterRow({"Gys",    "Syb",  G::Gys}),
        MasterRow({"Kh",     "Syb",  G::Kh}),
        MasterRow({"Sp",     "Syb",  G::Sp}),
        MasterRow({"Jsfs",   "View"}),
        MasterRow({"Yhfs",   "View"}),
        MasterRow({"Tjyy",   "View"}),
        MasterRow({"Qtjcyy", "View"}),
        MasterRow({"Qtccyy", "View", G::None, O::OwnWindow}),
        MasterRow({"Zffs",   "View"}),
        MasterRow({"Ck",     "View"}),
        MasterRow({"Ywy",    "View"}),
        MasterRow({"Szxm",   "View"}),
        MasterRow({"Czy",    "View"}),
    };
    static const Other others[] = {
        OtherRow({{"tolPdKchc", "tolQtgnKcKchc"},       "frmtj_Spkchc"}),
        OtherRow({{"tolQtgnKcKccx"},                    "frmtj_Spkc",              kOpen}),
        OtherRow({{"tolQtgnKcSpkcLsz", "tolPdSpkcLsz"}, "frmpop_SpkcLsz",          kRight, O::ModalUnload}),
        OtherRow({{"tolQtgnCrmSendSm"},                 "frmtol_TC35SendSM",       kOpen}),
        OtherRow({{"tolPwd"},                           "frmxt_Pwd_Edit",          kOpen}),
        OtherRow({{"tolJsZlgl"},                        "frmyw_Js_View"}),
        OtherRow({{"tolJsCzy"},                         "frmyw_Js_Czy"}),
        OtherRow({{"tolCzyJs"},                         "frmyw_Czy_Js"}),
        OtherRow({{"tolGsInfo"},                        "frmxt_GsInfo"}),
        OtherRow({{"tolSzqcSetNowAsQc"},                "frmxt_Szqc_New"}),
        OtherRow({{"tolSzqcView"},                      "frmxt_Szqc_View"}),
        OtherRow({{"tolSzqcCw"},                        "frmxt_Szqc_Cw"}),
        OtherRow({{"tolSzqcClearOldBill"},              "frmXt_ClearOldBill"}),
        OtherRow({{"tolUserDefPage"},                   "frmxt_UserDefPage"}),
        OtherRow({{"tolPrinterExportVsReport"},         "frmpop_ExportRpt",        kOpen,  O::ModalUnload}),
        OtherRow({{"tolPrinterImportVsReport"},         "frmpop_ImportRpt",        kOpen,  O::ModalUnload}),
        OtherRow({{"tolDatabaseBackup"},                "",                        kRight, O::Backup}),
        OtherRow({{"tolHospitalSqlQuery"},              "frmxt_SQL"}),
        OtherRow({{"tolAboutConntectUs", "tolAboutNews"}, "frmsys_About",          kOpen}),
        OtherRow({{"tolExitIdleSetting"},               "frmxt_IdleSetting",       kOpen,  O::FrameDialog}),
        OtherRow({{"tolExitIdle"},                      "frmsys_Login_Idle",       kOpen,  O::FrameDialog}),
        OtherRow({{"tolExitChangerUser"},               "frmsys_Login_ChangeUser", kOpen,  O::FrameDialog}),
        OtherRow({{"tolExitEnd"},                       "frmxt_MDI",               kOpen,  O::Exit}),
    };
    // clang-format on
    built.faults << registryfaults::RowLineFaults(QStringLiteral("the master tools (masters, src/shell/dispatch.cpp)"), QStringLiteral("MasterRow"),
                                                  masters, [](const Master& m) { return QString::fromLatin1(m.master); })
                 << registryfaults::RowLineFaults(QStringLiteral("the other tools (others, src/shell/dispatch.cpp)"), QStringLiteral("OtherRow"),
                                                  others, [](const Other& o) { return QString::fromLatin1(o.names[0]); });
    for (const Master& m : masters) {
        const QString master = QString::fromLatin1(m.master);
        const QString form = QStringLiteral("frmyw_") + master + u'_' + QLatin1String(m.form);
        rows.push_back({{QStringLiteral("tol") + master + QStringLiteral("Zlgl")}, master + QStringLiteral("_Zlgl"), form,
                        DerivedToolKind(form, m.opening), m.guide, m.where});
    }
    for (const Other& o : others) {
        ToolEntry e;
        for (const char* n : o.names)
            if (n) e.names << QString::fromLatin1(n);
        e.form = QString::fromLatin1(o.form);
        e.guard = o.guard;
        e.opening = o.opening;
        e.where = o.where;
        rows.push_back(DeriveToolRow(e, built.faults));
    }
    return built;
}

const BuiltRows& dispatchRows()
{
    static const BuiltRows built = dispatchBuildRows();
    return built;
}

// The faults of the derivation first: a right or kind that could not be derived is the
// cause of what the rows then disagree in.
[[maybe_unused]] const bool kToolRowsChecked =
    registryfaults::AddCheck(registryfaults::Cause::Tools, [] { return ToolRowDerivationFaults() + ToolRowFaults(ToolRows()) + BandToolFaults(ToolRows()); });

// Spaces do not count in a caption: the function tree spaces its "修改 公司资料".
QString dispatchBareCaption(QString caption) { return caption.remove(u' '); }

bool dispatchIsDialog(const QString& form)
{
    const QMetaObject* cls = formregistry::Class(form);
    return cls && cls->inherits(&QDialog::staticMetaObject);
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

const std::vector<ToolRow>& ToolRows() { return dispatchRows().rows; }

const QStringList& ToolRowDerivationFaults() { return dispatchRows().faults; }

ToolKind DerivedToolKind(const QString& form, ToolOpening opening)
{
    switch (opening) {
    case ToolOpening::AsItsClass: return dispatchIsDialog(form) ? ToolKind::Modal : ToolKind::Child;
    case ToolOpening::OwnWindow: return ToolKind::OwnWindow;
    case ToolOpening::ModalUnload: return ToolKind::ModalUnload;
    case ToolOpening::FrameDialog: return ToolKind::FrameDialog;
    case ToolOpening::Backup: return ToolKind::Backup;
    case ToolOpening::Exit: return ToolKind::Exit;
    }
    return ToolKind::Child;
}

ToolRow DeriveToolRow(const ToolEntry& entry, QStringList& faults)
{
    ToolRow r{entry.names, QString(), entry.form, DerivedToolKind(entry.form, entry.opening), entry.guide, entry.where};
    const QString head = QStringLiteral("the tool row ") + entry.names.join(u'/') + QStringLiteral(" at ") +
                         registryfaults::Place(entry.where) + QStringLiteral(": ");
    const QString mend = QStringLiteral(" (dispatchBuildRows, src/shell/dispatch.cpp).");
    // The captions of the row's tools, as the bands of either desktop show them.
    QStringList captions;
    for (const bool pictures : {false, true})
        for (const CommandBandDef& b : CommandBands(pictures))
            for (const CommandToolDef& t : b.tools)
                for (const QString& n : entry.names)
                    if (t.name.compare(n, Qt::CaseInsensitive) == 0 && !captions.contains(t.caption)) captions << t.caption;
    // A tool no band has is told by ToolRowFaults; its right is not looked for.
    if (captions.isEmpty()) return r;
    QStringList rights;
    for (const FunctionNode& n : FunctionTreeNodes()) {
        if (!n.isFunction) continue;
        const QString caption = dispatchBareCaption(QString::fromUtf8(n.caption));
        for (const QString& c : captions)
            if (dispatchBareCaption(c) == caption && !rights.contains(QString::fromLatin1(n.name))) rights << QString::fromLatin1(n.name);
    }
    const QString told = u'"' + captions.join(QStringLiteral("\", \"")) + u'"';
    if (entry.guard == ToolGuard::Open) {
        if (!rights.isEmpty())
            faults << head + QStringLiteral("it is marked ToolGuard::Open, and the function tree's right \"") + rights.join(QStringLiteral("\", \"")) +
                          QStringLiteral("\" is captioned ") + told + QStringLiteral(" as its tool is; drop the mark, so that the right guards the tool") + mend;
        return r;
    }
    if (rights.size() == 1) r.right = rights.front();
    else if (rights.isEmpty())
        faults << head + QStringLiteral("no right of the function tree (src/data/functiontree.cpp) is captioned ") + told +
                      QStringLiteral(" as its tool is, so none guards it; caption its right so, or mark the row ToolGuard::Open when no right guards it") + mend;
    else
        faults << head + QStringLiteral("the rights \"") + rights.join(QStringLiteral("\", \"")) + QStringLiteral("\" of the function tree are all captioned ") +
                      told + QStringLiteral(", so which guards the tool is not told; give each its own caption (src/data/functiontree.cpp)") + mend;
    return r;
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
    QHash<QString, const ToolRow*> firstOf;      // a tool's first row, by its lower-case name
    QHash<QString, const ToolRow*> firstOpening;  // a form's first row, by its lower-case name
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
        // The form is the one field written beside the tools: nothing derives it, and a
        // copy that keeps its neighbour's opens that window under its own right.
        if (form && !r.target.isEmpty()) {
            if (const ToolRow* first = firstOpening.value(r.target.toLower()); first && !r.sharesForm)
                faults << head + QStringLiteral("its form \"") + r.target + QStringLiteral("\" is the row's ") + first->names.join(u'/') +
                              QStringLiteral(" at ") +
                              (first->where.line ? registryfaults::Place(first->where) : QStringLiteral("src/shell/dispatch.cpp")) +
                              QStringLiteral(" too, so both open one window; name the form its own tools open, or give the tools "
                                             "one row when they open that window by design") +
                              mend;
            else if (!first) firstOpening.insert(r.target.toLower(), &r);
        }
        if (form && !formregistry::IsRegistered(r.target))
            faults << head + QStringLiteral("its form \"") + r.target + QStringLiteral("\" is no registered form; name a form the program has") + mend;
        else if ((r.kind == ToolKind::Modal || r.kind == ToolKind::ModalUnload || r.kind == ToolKind::FrameDialog) && !dispatchIsDialog(r.target))
            faults << head + QStringLiteral("it opens its form \"") + r.target + QStringLiteral("\" modally, and the form's class ") +
                          QString::fromLatin1(formregistry::Class(r.target)->className()) +
                          QStringLiteral(" is no dialog; let it open as its class says (ToolOpening::AsItsClass), or name a dialog") + mend;
    }
    return faults;
}

QStringList BandToolFaults(const std::vector<ToolRow>& rows)
{
    QSet<QString> named;
    for (const ToolRow& r : rows)
        for (const QString& n : r.names) named.insert(n.toLower());
    QStringList faults;
    for (const bool pictures : {false, true}) {
        QSet<QString> bands;
        for (const CommandBandDef& b : CommandBands(pictures)) bands.insert(b.name.toLower());
        for (const CommandBandDef& b : CommandBands(pictures))
            for (const CommandToolDef& t : b.tools) {
                if (t.IsSeparator()) continue;
                const QString head = QStringLiteral("the command band ") + b.name + QStringLiteral(" (src/shell/commandbands.cpp): its tool \"") +
                                     t.name + QStringLiteral("\" (") + t.caption + QStringLiteral(") ");
                QString fault;
                if (!t.subBand.isEmpty() && !bands.contains(t.subBand.toLower()))
                    fault = head + QStringLiteral("opens the band \"") + t.subBand + QStringLiteral("\", which the table lacks; name a band of it.");
                else if (t.subBand.isEmpty() && !named.contains(t.name.toLower()))
                    fault = head + QStringLiteral("opens no band, and no tool row has it, so a click on it does nothing; give it its row "
                                                  "(dispatchBuildRows, src/shell/dispatch.cpp) or a band to open.");
                if (!fault.isEmpty() && !faults.contains(fault)) faults << fault;
            }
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
