/*
 * Manages the arrows shown among the icons of the desktop pages: their types, their rows in the
 * table TArrow of the configuration database, and the default layouts that place icons and arrows.
 * The row id ties the parts together, since an arrow's key is "Arrow_" plus that id.
 * ApplyPageLayout runs the steps of PageLayout in order, gets each arrow from its callback and
 * works out positions from items already placed, so the order of steps matters. The storage
 * functions report an error caught while they use a recordset and return an empty, zero or false
 * result.
 */
#include "desktoparrows.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/listview.h"
#include <QHash>
#include <QStringList>

namespace {
const QString kArrowPrefix = QStringLiteral("Arrow_");

// Called from catch blocks, while the exception is still being handled. `names` and `values` are
// parallel comma lists: "intPage,strArrowType" goes with "3,UpArrow".
void reportArrowFailure(const char* proc, const QString& names, const QString& values)
{
    CaptureCurrentError();
    ErrHandle(QStringLiteral("desktoparrows"), QString::fromLatin1(proc), names, values);
}
} // namespace

const std::vector<ArrowTypeDef>& ArrowTypes()
{
    // The layouts below use these codes as plain numbers (4 is the right arrow), so renumbering
    // would change the arrows they draw. Codes start at 1, which leaves 0 for "no arrow".
    static const std::vector<ArrowTypeDef> types = {
        {1, QStringLiteral("UpArrow"), QStringLiteral("mnuAddArrowUp"), QStringLiteral("添加箭头_上")},
        {2, QStringLiteral("DownArrow"), QStringLiteral("mnuAddArrowDown"), QStringLiteral("添加箭头_下")},
        {3, QStringLiteral("LeftArrow"), QStringLiteral("mnuAddArrowLeft"), QStringLiteral("添加箭头_左")},
        {4, QStringLiteral("RightArrow"), QStringLiteral("mnuAddArrowRight"), QStringLiteral("添加箭头_右")},
        {5, QStringLiteral("TopLeftArrow"), QStringLiteral("mnuAddArrowTopLeft"), QStringLiteral("添加箭头_左上")},
        {6, QStringLiteral("TopRightArrow"), QStringLiteral("mnuAddArrowTopRight"), QStringLiteral("添加箭头_右上")},
        {7, QStringLiteral("BottomLeftArrow"), QStringLiteral("mnuAddArrowBottomLeft"), QStringLiteral("添加箭头_左下")},
        {8, QStringLiteral("BottomRightArrow"), QStringLiteral("mnuAddArrowBottomRight"), QStringLiteral("添加箭头_右下")},
    };
    return types;
}

QString ArrowTypeName(int code)
{
    for (const ArrowTypeDef& t : ArrowTypes())
        if (t.code == code) return t.type;
    return QString();
}

int ArrowCodeOfTool(const QString& toolName)
{
    for (const ArrowTypeDef& t : ArrowTypes())
        if (t.tool.compare(toolName, Qt::CaseInsensitive) == 0) return t.code;
    return 0;
}

QStringList AddArrowToolOrder()
{
    return {QStringLiteral("mnuAddArrowLeft"),     QStringLiteral("mnuAddArrowRight"),       QStringLiteral("mnuAddArrowUp"),
            QStringLiteral("mnuAddArrowDown"),     QStringLiteral("mnuAddArrowTopLeft"),     QStringLiteral("mnuAddArrowTopRight"),
            QStringLiteral("mnuAddArrowBottomRight"), QStringLiteral("mnuAddArrowBottomLeft")};
}

QString ArrowKey(long arrowId) { return kArrowPrefix + QString::number(arrowId); }
bool IsArrowKey(const QString& key) { return key.startsWith(kArrowPrefix, Qt::CaseInsensitive); }
// Cuts off the first six characters without looking at them, so the key should have passed
// IsArrowKey: "Arrow_17" gives 17.
long ArrowIdOfKey(const QString& key) { return long(conv::CLngRound(conv::Val(key.mid(kArrowPrefix.size())))); }

std::vector<StoredArrow> ReadStoredArrows()
{
    std::vector<StoredArrow> out;
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select * from TArrow"));
    if (!rs) return out;
    try {
        for (; !rs->IsEOF(); rs->MoveNext()) {
            StoredArrow a;
            a.id = long(conv::ToLong(rs->Value(QStringLiteral("ArrowId"))));
            a.page = short(conv::ToLong(rs->Value(QStringLiteral("ArrowListviewIndex"))));
            a.type = conv::ToText(rs->Value(QStringLiteral("ArrowType")));
            out.push_back(a);
        }
    } catch (...) {
        reportArrowFailure("LoadArrows", QString(), QString());
        // Drops the rows already read, so the caller gets the whole set or nothing; an empty
        // result can thus mean an error as well as no arrows.
        out.clear();
    }
    return out;
}

long StoreNewArrow(short page, const QString& type)
{
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select * from TArrow limit 1"));
    if (!rs) return 0;
    try {
        rs->AddNew();
        rs->SetValue(QStringLiteral("ArrowListviewIndex"), int(page));
        rs->SetValue(QStringLiteral("ArrowType"), type);
        rs->Update();
        // The id is given by the database, so it is read back only after Update.
        const long id = long(conv::ToLong(rs->Value(QStringLiteral("ArrowId"))));
        // Caught just below, so a missing id is reported like other errors and the caller sees 0.
        if (id <= 0) throw VbError(errnum::kBadId, QStringLiteral("配置库没有为新箭头分配编号。"));
        return id;
    } catch (...) {
        reportArrowFailure("AddArrow", QStringLiteral("intPage,strArrowType"), QString::number(page) + u',' + type);
        return 0;
    }
}

bool DeleteStoredArrow(long arrowId)
{
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select * from TArrow where ArrowId=") + QString::number(arrowId));
    if (!rs) return false;
    try {
        if (rs->IsEOF()) return false;
        rs->Delete();
        return true;
    } catch (...) {
        reportArrowFailure("DelArrow", QStringLiteral("lngArrowId"), QString::number(arrowId));
        return false;
    }
}

// ---------------------------------------------------------------- default layouts

const std::vector<LayoutStep>& PageLayout(int page)
{
    using S = LayoutStep;
    static const std::vector<LayoutStep> none;
    // Each step is item, arrow code, top, left. With icons 100 wide and 80 high and arrows 40 by
    // 40, A1 starts at 100, Cgjhd at 140 and Cgjhjsd at 280; A3 hangs below Cgjhd at top 80, and
    // Cgthd follows at 120.
    static const std::vector<LayoutStep> p0 = {
        S{"Cgdd", 0, "0", "0"},
        S{"A1", 4, "0", "Cgdd.L + Cgdd.W"},
        S{"Cgjhd", 0, "0", "A1.L + A1.W"},
        S{"A2", 4, "0", "Cgjhd.L + Cgjhd.W"},
        S{"Cgjhjsd", 0, "0", "A2.L + A2.W"},
        S{"A3", 2, "Cgjhd.H", "Cgjhd.L"},
        S{"Cgthd", 0, "A3.H + Cgjhd.H", "Cgjhd.L"},
        S{"A4", 4, "Cgthd.T", "Cgthd.L + Cgthd.W"},
        S{"Cgthjsd", 0, "Cgthd.T", "A4.L + A4.W"},
    };
    // The first step uses the icon's own height, which is known before it is placed: 80 high puts
    // the main row at 80 and leaves the row above free for Pfxsd.
    static const std::vector<LayoutStep> p1 = {
        S{"Xsbjd", 0, "Xsbjd.H", "0"},
        S{"A1", 4, "Xsbjd.T", "Xsbjd.L + Xsbjd.W"},
        S{"Xsdd", 0, "Xsbjd.T", "A1.L + A1.W"},
        S{"A2", 6, "0", "Xsdd.L + 0.5 * Xsdd.W"},
        S{"Pfxsd", 0, "0", "A2.L + A2.W"},
        S{"A3", 4, "0", "Pfxsd.L + Pfxsd.W"},
        S{"Pfxsjsd", 0, "0", "A3.L + A3.W"},
        S{"A4", 8, "Xsbjd.T", "Pfxsd.L + 0.5 * Pfxsd.W"},
        S{"Pfthd", 0, "Xsbjd.T", "A4.L + A4.W"},
        S{"A5", 4, "Xsbjd.T", "Pfthd.L + Pfthd.W"},
        S{"Pfthjsd", 0, "Xsbjd.T", "A5.L + A5.W"},
        S{"A6", 8, "Xsbjd.T + Xsbjd.H", "Xsdd.L + 0.5 * Xsdd.W"},
        S{"Lsxsd", 0, "A6.T", "A6.L + A6.W"},
        S{"A7", 4, "Lsxsd.T", "Lsxsd.L + Lsxsd.W"},
        S{"Lsthd", 0, "Lsxsd.T", "A7.L + A7.W"},
    };
    // The factor 1.5 leaves a gap of half an icon: at a width of 100 the columns start at 0, 150,
    // 300 and 450.
    static const std::vector<LayoutStep> p2 = {
        S{"Spcld", 0, "0", "0"},
        S{"Spzzd", 0, "1.5 * Spcld.H", "0"},
        S{"Qtjcd", 0, "0", "1.5 * Spcld.W"},
        S{"Qtccd", 0, "1.5 * Spcld.H", "1.5 * Spzzd.W"},
        S{"Dkd", 0, "0", "Qtjcd.L + 1.5 * Qtjcd.W"},
        S{"Tjd", 0, "1.5 * Spcld.H", "Qtccd.L + 1.5 * Qtccd.W"},
        S{"Pd", 0, "0", "Dkd.L + 1.5 * Dkd.W"},
    };
    static const std::vector<LayoutStep> p3 = {
        S{"Pfxsjsd", 0, "0", "0"},
        S{"Pfthjsd", 0, "1.5 * Pfxsjsd.H", "0"},
        S{"Cgjhjsd", 0, "0", "1.5 * Pfxsjsd.W"},
        S{"Cgthjsd", 0, "1.5 * Cgjhjsd.H", "1.5 * Cgjhjsd.W"},
        S{"Qtszd", 0, "0", "Cgjhjsd.L + 1.5 * Cgjhjsd.W"},
    };
    static const std::vector<LayoutStep> p5 = {
        S{"QtgnKc", 0, "0", "0"},
        S{"QtgnCrm", 0, "0", "1.5 * QtgnKc.W"},
    };
    // Later rows take their left edge from the first row, so the columns stay in line even if
    // icons differ in width.
    static const std::vector<LayoutStep> p6 = {
        S{"Ck", 0, "0", "0"},
        S{"Sp", 0, "0", "Ck.L + 1.5 * Ck.W"},
        S{"Tjyy", 0, "0", "Sp.L + 1.5 * Sp.W"},
        S{"Yhfs", 0, "0", "Tjyy.L + 1.5 * Tjyy.W"},
        S{"Gys", 0, "1.5 * Ck.H", "0"},
        S{"Kh", 0, "Gys.T", "Sp.L"},
        S{"Qtjcyy", 0, "Gys.T", "Tjyy.L"},
        S{"Qtccyy", 0, "Gys.T", "Yhfs.L"},
        S{"Ywy", 0, "Gys.T + 1.5 * Gys.H", "0"},
        S{"Szxm", 0, "Ywy.T", "Sp.L"},
        S{"Zffs", 0, "Ywy.T", "Tjyy.L"},
        S{"Jsfs", 0, "Ywy.T", "Yhfs.L"},
    };
    static const std::vector<LayoutStep> p7 = {
        S{"Czy", 0, "0", "0"},
        S{"GsInfo", 0, "0", "Czy.L + 1.5 * Czy.W"},
        S{"Printer", 0, "0", "GsInfo.L + 1.5 * GsInfo.W"},
        S{"Szqc", 0, "1.5 * Czy.H", "0"},
        S{"Hospital", 0, "Szqc.T", "GsInfo.L"},
        S{"DbMng", 0, "Szqc.T", "Printer.L"},
    };
    switch (page) {
    case 0: return p0;
    case 1: return p1;
    case 2: return p2;
    case 3: return p3;
    case 5: return p5;
    case 6: return p6;
    case 7: return p7;
    // Page 4 and unknown pages have no steps, so ApplyPageLayout moves nothing there.
    default: return none;
    }
}

double EvalLayoutFormula(const QString& formula, const std::function<double(const QString&, QChar)>& value)
{
    double sum = 0;
    // A formula is a sum of terms, each a number or name.field with an optional factor before it.
    // "Xsdd.L + 0.5 * Xsdd.W" with L 200 and W 100 gives 250.
    for (const QString& rawTerm : formula.split(u'+')) {
        const QString term = rawTerm.trimmed();
        if (term.isEmpty()) continue;
        double factor = 1;
        QString ref = term;
        if (const int star = term.indexOf(u'*'); star >= 0) {
            factor = term.left(star).trimmed().toDouble();
            ref = term.mid(star + 1).trimmed();
        }
        // The factor is off by now, so a dot here parts name and field; a constant term must
        // therefore be a whole number.
        const int dot = ref.lastIndexOf(u'.');
        if (dot < 0) {
            sum += factor * ref.toDouble();
            continue;
        }
        sum += factor * value(ref.left(dot), ref.at(dot + 1).toUpper());
    }
    return sum;
}

void ApplyPageLayout(int page, ListView& lvw, const std::function<QString(int code)>& addArrow)
{
    // Names such as A1 hold only within one call; the real key is known once the callback has made
    // the arrow.
    QHash<QString, QString> arrowKeys;  // "a1" -> "Arrow_17"
    auto itemOf = [&](const QString& name) -> ListItem* {
        const QString lower = name.toLower();
        if (arrowKeys.contains(lower)) return lvw.Find(arrowKeys.value(lower));
        return lvw.Find(name);
    };
    auto value = [&](const QString& name, QChar field) -> double {
        ListItem* it = itemOf(name);
        if (!it) return 0;
        switch (field.unicode()) {
        case 'L': return it->Left();
        case 'T': return it->Top();
        case 'W': return it->Width();
        default: return it->Height();
        }
    };
    for (const LayoutStep& step : PageLayout(page)) {
        if (step.arrowCode) {
            const QString key = addArrow(step.arrowCode);
            if (key.isEmpty()) continue;
            // Must come before itemOf below, which finds the new arrow only through this entry.
            arrowKeys.insert(step.item.toLower(), key);
        }
        ListItem* it = itemOf(step.item);
        if (!it) continue;
        // Positions are read from the items as they stand, so this step's values must be set
        // before the next step is worked out.
        it->SetTop(float(EvalLayoutFormula(step.top, value)));
        it->SetLeft(float(EvalLayoutFormula(step.left, value)));
    }
    lvw.Refresh();
}
