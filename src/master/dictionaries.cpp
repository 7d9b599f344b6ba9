/*
 * Describes eight small number, name and remark dictionaries as rows of one table and turns a row
 * into the definitions that the shared entry and list engines run on. A window's constructor takes
 * a stem, looks up its row, builds an EntryDef or ListDef from it and hands that to its base
 * class; a list window then loads its rows. Table, column and form names are all put together from
 * the stem, so its spelling in the row matters. Static initialisers at the end register the
 * windows and a consistency check, which compares the rows with the forms, writers and tables that
 * exist elsewhere.
 */
#include "dictionaries.h"
#include "data/dialect.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include "records/tabledef.h"
#include "records/writer.h"

namespace {

// TVRN_DICT_ROW passes no `where`, so the default argument is evaluated at each row's own call and
// the place kept is that of the row, not of this function. The stem is plain ASCII because it
// becomes part of identifiers; the captions hold Chinese text and must be read as UTF-8.
DictKind dictRow(const char* stem, const char* kindWord, const char* listCaption, const char* dialogWord, int w, int h,
                 bool listCentred, bool dialogCentred, long (*addnew)(const QString&, const QString&, const QString&),
                 bool (*update)(const QString&, const QString&, const QString&, long),
                 registryfaults::Where where = registryfaults::Where::Here())
{
    DictKind k;
    k.where = where;
    k.stem = QString::fromLatin1(stem);
    k.kindWord = QString::fromUtf8(kindWord);
    k.listCaption = QString::fromUtf8(listCaption);
    k.newCaption = QStringLiteral("新增《") + QString::fromUtf8(dialogWord) + QStringLiteral("》");
    k.editCaption = QStringLiteral("修改《") + QString::fromUtf8(dialogWord) + QStringLiteral("》");
    k.listTwips = QSize(w, h);
    k.listCentred = listCentred;
    k.dialogCentred = dialogCentred;
    k.addnew = addnew;
    k.update = update;
    return k;
}

// A row's writers are its stem's (TCk_Addnew, TCk_Update): written once, as the stem, so
// that a row copied from the one above writes into no table of that one.
#define TVRN_DICT_ROW(stem, ...) dictRow(#stem, __VA_ARGS__, T##stem##_Addnew, T##stem##_Update)

// Each v.back() line changes the row pushed just before it, so a new row must go in after those
// lines, not between them and their push_back. Sizes are in twips, 15 to a pixel at 96 dpi: 5550
// by 3960 is 370 by 264 pixels.
std::vector<DictKind> buildDictKinds()
{
    std::vector<DictKind> v;
    v.push_back(TVRN_DICT_ROW(Ck, "仓库", "仓库", "仓库", 5550, 3960, true, true));
    // Changes only the tip shown on leaving the name box; the duplicate line set in DictEntryDef
    // still says 名称 for this row too.
    v.back().nameLeaveTip = QStringLiteral("数据库中已存在一条相同简称的记录!");
    v.push_back(TVRN_DICT_ROW(Jsfs, "结算方式", "浏览结算方式", "结算方式", 5895, 3915, false, false));
    v.push_back(TVRN_DICT_ROW(Qtccyy, "出仓原因", "其他出仓原因", "其他出仓原因", 5685, 3795, true, true));
    v.back().boxWidthPixels = 320;
    v.push_back(TVRN_DICT_ROW(Qtjcyy, "进仓原因", "其他进仓原因", "其他进仓原因", 5670, 3630, true, true));
    v.back().boxWidthPixels = 320;
    v.push_back(TVRN_DICT_ROW(Szxm, "收支项目", "浏览《收支项目》", "收支项目", 6030, 4320, false, false));
    v.back().closeBox = true;
    // The names here must match the control names given in DictEntryDef. The edit order differs
    // from the new one: exit comes before save, and the boxes run from remark back to number.
    v.back().newTabOrder = {QStringLiteral("btnSave"), QStringLiteral("btnExit"), QStringLiteral("txtNum"),
                            QStringLiteral("txtName"), QStringLiteral("txtBz")};
    v.back().editTabOrder = {QStringLiteral("btnExit"), QStringLiteral("btnSave"), QStringLiteral("txtBz"),
                             QStringLiteral("txtName"), QStringLiteral("txtNum")};
    v.push_back(TVRN_DICT_ROW(Tjyy, "调价原因", "调价原因", "调价原因", 5595, 3675, true, true));
    // Used in edit mode only; the dialog for a new record keeps the 名称 label.
    v.back().editNameLabel = QStringLiteral("*原因(&N)");
    v.push_back(TVRN_DICT_ROW(Yhfs, "运货方式", "运货方式", "运货方式", 5505, 3600, true, true));
    v.push_back(TVRN_DICT_ROW(Zffs, "支付方式", "支付方式", "支付方式", 5490, 3495, true, true));
    return v;
}

// Lets the window constructors use the row as a reference inside their initialiser lists: an
// unknown stem throws here, before the base class is built.
const DictKind& dictKindOrRaise(const QString& stem)
{
    const DictKind* k = FindDictKind(stem);
    if (!k) throw VbError(errnum::kInvalidUse, QStringLiteral("没有这种字典：") + stem);
    return *k;
}

} // namespace

// Built on the first call, so static initialisers in other source files can use it whatever their
// order. The vector is const and never grows afterwards, which keeps pointers and references to
// its rows valid.
const std::vector<DictKind>& DictKinds()
{
    static const std::vector<DictKind> kinds = buildDictKinds();
    return kinds;
}

// "ck" finds the row Ck, and callers then build names from the row's own spelling, not from the
// text they passed in.
const DictKind* FindDictKind(const QString& stem)
{
    for (const DictKind& k : DictKinds())
        if (k.stem.compare(stem, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// For the stem Ck this gives table TCk with columns CkId, CkNum, CkName and CkBz. The mode picks
// the caption, the name label and the tab order; everything else is the same for new and edit.
masterentry::EntryDef DictEntryDef(const DictKind& kind, masterentry::EntryMode mode)
{
    using namespace masterentry;
    const bool edit = mode == EntryMode::Edit;
    EntryDef d;
    d.table = kind.Table();
    d.idColumn = kind.stem + QStringLiteral("Id");
    d.caption = edit ? kind.editCaption : kind.newCaption;
    EntryField num;
    num.control = QStringLiteral("txtNum");
    num.label = QStringLiteral("*编号(&B)");
    num.column = kind.stem + QStringLiteral("Num");
    num.emptyLine = QStringLiteral("编号不能为空；");
    num.duplicateLine = QStringLiteral("数据库中已存在一条相同编号的记录!");
    num.leaveTip = num.duplicateLine;
    EntryField name;
    name.control = QStringLiteral("txtName");
    name.label = edit ? kind.editNameLabel : QStringLiteral("*名称(&N)");
    name.column = kind.stem + QStringLiteral("Name");
    name.emptyLine = QStringLiteral("名称不能为空；");
    name.duplicateLine = QStringLiteral("数据库中已存在一条相同名称的记录!");
    name.leaveTip = kind.nameLeaveTip;
    EntryField bz;
    // Unlike the number and the name, the remark gets no empty or duplicate line, only a length
    // limit.
    bz.control = QStringLiteral("txtBz");
    bz.label = QStringLiteral("备注(&1)");
    bz.column = kind.stem + QStringLiteral("Bz");
    bz.maxLength = 100;
    d.fields = {num, name, bz};
    d.centred = kind.dialogCentred;
    d.closeBox = kind.closeBox;
    d.tabOrder = edit ? kind.editTabOrder : kind.newTabOrder;
    d.boxWidthPixels = kind.boxWidthPixels;
    // Copied into locals so that the lambda holds values and does not depend on `kind` still
    // existing when the user saves.
    auto addnew = kind.addnew;
    auto update = kind.update;
    const QString updateName = kind.Table() + QStringLiteral("_Update");
    // The keys must equal the control names set above.
    d.write = [addnew, update, updateName](const EntryValues& v, long id) -> long {
        const QString n = v.Text(QStringLiteral("txtNum")), m = v.Text(QStringLiteral("txtName")),
                      b = v.Text(QStringLiteral("txtBz"));
        // Id 0 means a new record, and the id from addnew is returned as it came. Otherwise the
        // row is updated, its bool result goes through RequireStep under a name such as
        // TCk_Update, and the same id is returned.
        if (id == 0) return addnew(n, m, b);
        RequireStep(update(n, m, b, id), updateName);
        return id;
    };
    return d;
}

masterlist::ListDef DictListDef(const DictKind& kind)
{
    using namespace masterlist;
    ListDef d;
    d.formName = QStringLiteral("frmyw_") + kind.stem + QStringLiteral("_View");
    d.caption = kind.listCaption;
    d.table = kind.Table();
    d.idColumn = kind.stem + QStringLiteral("Id");
    d.nameColumn = kind.stem + QStringLiteral("Name");
    d.kindWord = kind.kindWord;
    // The id after the number settles the order of rows whose numbers are equal.
    d.listSql = QStringLiteral("select * from ") + d.table + QStringLiteral(" order by ") + SqlOrderText(kind.stem + QStringLiteral("Num")) +
                QStringLiteral(", ") + d.idColumn;
    // Ends at the equals sign, as in "select * from TCk where CkId=", so the id has to be appended
    // before it can run.
    d.rowSql = QStringLiteral("select * from ") + d.table + QStringLiteral(" where ") + d.idColumn + QStringLiteral("=");
    d.columns = {
        {QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30},
        {kind.stem + QStringLiteral("Num"), QStringLiteral("编号"), 720, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {kind.stem + QStringLiteral("Name"), QStringLiteral("名称"), 1860, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {kind.stem + QStringLiteral("Bz"), QStringLiteral("备注"), 2010, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {d.idColumn, d.idColumn, 1305, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
        {QStringLiteral("RowState"), QStringLiteral("RowState"), 960, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
    };
    // The factories capture a copy of the stem, and each dialog looks its row up again when it is
    // made.
    const QString stem = kind.stem;
    d.makeNew = [stem] { return std::make_unique<DictEntryDialog>(stem, masterentry::EntryMode::New); };
    d.makeEdit = [stem] { return std::make_unique<DictEntryDialog>(stem, masterentry::EntryMode::Edit); };
    d.clientTwips = kind.listTwips;
    d.centred = kind.listCentred;
    return d;
}

DictEntryDialog::DictEntryDialog(const QString& stem, masterentry::EntryMode mode, QWidget* parent)
    : EntryDialog(DictEntryDef(dictKindOrRaise(stem), mode), mode, parent)
{
}

DictListDialog::DictListDialog(const QString& stem, QWidget* parent)
    : MasterListDialog(DictListDef(dictKindOrRaise(stem)), parent)
{
    // Must stay in the body: the engine belongs to the base class, which is complete only by this
    // point.
    Engine()->Load();
}

DictListWidget::DictListWidget(const QString& stem, QWidget* parent)
    : MasterListWidget(DictListDef(dictKindOrRaise(stem)), parent)
{
    Engine()->Load();
}

namespace {
// A dictionary's three forms, registered by its stem.
#define TVRN_DICT_REGISTER(stem)                \
    TVRN_REGISTER_FORM(frmyw_##stem##_New);  \
    TVRN_REGISTER_FORM(frmyw_##stem##_Edit); \
    TVRN_REGISTER_FORM(frmyw_##stem##_View)
// The lambda gives the registration statements a place to run during static initialisation. A new
// dictionary needs its line here as well as its row and its classes.
const bool dictFormsRegistered = [] {
    TVRN_DICT_REGISTER(Ck);
    TVRN_DICT_REGISTER(Jsfs);
    TVRN_DICT_REGISTER(Qtccyy);
    TVRN_DICT_REGISTER(Qtjcyy);
    TVRN_DICT_REGISTER(Szxm);
    TVRN_DICT_REGISTER(Tjyy);
    TVRN_DICT_REGISTER(Yhfs);
    TVRN_DICT_REGISTER(Zffs);
    return true;
}();

// The constant exists for its initialiser. The lambda fetches the rows when it is called, not when
// it is registered.
[[maybe_unused]] const bool kDictRowsChecked =
    registryfaults::AddCheck(registryfaults::Cause::Masters, [] { return DictKindFaults(DictKinds()); });

} // namespace

// Each row's forms are registered, its table has the columns the list and the entry
// read, and its stem's writers are the master writers' (which the writers' layer lists
// apart, below the rows): a row added without its forms or writers, or under a stem no
// table has, is told at the build.
QStringList DictKindFaults(const std::vector<DictKind>& kinds)
{
    // Faults are gathered rather than stopping at the first, so one row can add several; an empty
    // list means that all rows agree.
    QStringList faults;
    for (const DictKind& k : kinds) {
        const QString head = QStringLiteral("the dictionary row \"") + k.stem + QStringLiteral("\" at ") + registryfaults::Place(k.where) +
                             QStringLiteral(" (buildDictKinds, src/master/dictionaries.cpp): ");
        for (const char* role : {"_New", "_Edit", "_View"})
            if (const QString form = QStringLiteral("frmyw_") + k.stem + QLatin1String(role); !formregistry::IsRegistered(form))
                faults << head + QStringLiteral("its form ") + form +
                              QStringLiteral(" is not registered; declare its forms (TVRN_DICT_FORMS, TVRN_DICT_VIEW, "
                                             "src/master/dictionaries.h) and register them (TVRN_DICT_REGISTER).");
        // TVRN_DICT_ROW names the stem's writers, which find their columns by the routine's name.
        for (const char* routine : {"_Addnew", "_Update"})
            if (const QString name = k.Table() + QLatin1String(routine); !FindMasterWriter(name))
                faults << head + QStringLiteral("its writer ") + name +
                              QStringLiteral(" is no master writer (MasterWriterDefs()), so its saving would fail; add \"") + k.Table() +
                              QStringLiteral("\" to kDictionaries (src/records/master_writers.cpp).");
        // The list's delete messages name its rows as the writers' refusals do.
        if (const QString word = MasterThingWord(k.Table()); word.isEmpty())
            faults << head + QStringLiteral("its table ") + k.Table() + QStringLiteral(" has no word for its rows; give it \"") + k.kindWord +
                          QStringLiteral("\" (MasterThingWord, src/records/master_writers.cpp).");
        else if (k.kindWord != word)
            faults << head + QStringLiteral("its kind word \"") + k.kindWord + QStringLiteral("\" is not \"") + word +
                          QStringLiteral("\", the word of its table's rows (MasterThingWord, src/records/master_writers.cpp); give it that word.");
        const TableDef* t = FindMainTable(k.Table());
        if (!t) {
            faults << head + QStringLiteral("its table ") + k.Table() + QStringLiteral(" is not in the table list (src/records/schema_*.cpp).");
            // Without a table definition the column checks below would dereference null. The form,
            // writer and word checks come earlier, so they are reported for such a row too.
            continue;
        }
        for (const char* c : {"Id", "Num", "Name", "Bz"})
            if (!t->Column(k.stem + QLatin1String(c)))
                faults << head + QStringLiteral("its table ") + t->name + QStringLiteral(" has no column ") + k.stem + QLatin1String(c) +
                              QStringLiteral(", which its list and entry read; a dictionary's table has <stem>Id, Num, Name and Bz.");
    }
    return faults;
}
