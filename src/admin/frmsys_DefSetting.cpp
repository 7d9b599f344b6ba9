#include "frmsys_DefSetting.h"
#include "forms/modal.h"
#include "settingsui.h"
#include "data/dal.h"
#include "platform/formregistry.h"
#include "platform/widgets.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include "grids/combos.h"
#include "rules/mrzsz.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace {
[[maybe_unused]] const bool kDefSettingRegistered = TVRN_REGISTER_FORM(frmsys_DefSetting);

// The fields of each kind, top to bottom; the calling forms and the caption come from
// the kind's row in the table of document kinds.
// A row with the line it is written on, which the rows' check names.
constexpr DefSettingKindRow DefKindRow(DefSettingKindRow r, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(r, where);
}
const DefSettingKindRow kDefSettingKindRows[] = {
    DefKindRow({"Cgdd", "Gys Yhfs Ywy", ""}),
    DefKindRow({"Cgjhd", "Gys Yhfs Jsfs Ywy Ck", ""}),
    DefKindRow({"Cgthd", "Gys Yhfs Jsfs Ywy Ck", ""}),
    DefKindRow({"Cgjhjsd", "Zffs Ywy Gys", ""}),
    DefKindRow({"Cgthjsd", "Zffs Ywy Gys", ""}),
    DefKindRow({"Xsbjd", "Kh Ywy", ""}),
    DefKindRow({"Xsdd", "Kh Yhfs Ywy", ""}),
    DefKindRow({"Pfxsd", "Kh Yhfs Jsfs Ywy Ck", ""}),
    DefKindRow({"Pfthd", "Kh Yhfs Jsfs Ywy Ck", ""}),
    DefKindRow({"Pfxsjsd", "Zffs Ywy Kh", ""}),
    DefKindRow({"Pfthjsd", "Zffs Ywy Kh", ""}),
    DefKindRow({"Lsxsd", "Kh Yhfs Zffs Ywy Ck", ""}),
    DefKindRow({"Lsthd", "Kh Yhfs Zffs Ywy Ck", ""}),
    DefKindRow({"Tjd", "Ywy Tjyy", ""}),
    DefKindRow({"Spcld", "Ywy Ck", ""}),
    DefKindRow({"Spzzd", "Ywy Ck", ""}),
    DefKindRow({"Dkd", "Ywy CkIn CkOut", ""}),
    DefKindRow({"Qtjcd", "Qtjcyy Ck Ywy", ""}),
    DefKindRow({"Qtccd", "Qtccyy Ck Ywy", ""}),
    DefKindRow({"Fqpdd", "Ck Ywy", "frmyw_Fqpdd_Show"}),
    DefKindRow({"Pdhzd", "Ywy", ""}),
};

// Twips of the layout, as pixels.
constexpr int defPx(int twips) { return TwipsToPx(twips); }
const int kDefSettingRowTops[] = {360, 840, 1320, 1800, 2280};

int defSettingItemData(double stored)
{
    // An id that no 32-bit item data can carry selects nothing.
    if (!std::isfinite(stored) || stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max())
        return -1;
    return int(std::lround(stored));
}
} // namespace

const std::vector<DefSettingField>& DefSettingFields()
{
    static const std::vector<DefSettingField> fields = [] {
        std::vector<DefSettingField> f;
        auto add = [&](const char* stem, const char* table, const char* idStem, const char* label) {
            const QString s = QString::fromLatin1(idStem);
            f.push_back({QString::fromLatin1(stem), QString::fromLatin1(table), s + QStringLiteral("Id"),
                         s + QStringLiteral("Name"), QString::fromUtf8(label)});
        };
        add("Ywy", "TYwy", "Ywy", "“业务员”默认为");
        add("Ck", "TCk", "Ck", "“仓库”默认为");
        add("CkOut", "TCk", "Ck", "“调出仓”默认为");
        add("CkIn", "TCk", "Ck", "“调入仓”默认为");
        add("Gys", "TGys", "Gys", "“供应商”默认为");
        add("Kh", "TKh", "Kh", "“客户”默认为");
        add("Yhfs", "TYhfs", "Yhfs", "“运货方式”默认为");
        add("Jsfs", "TJsfs", "Jsfs", "“结算方式”默认为");
        add("Zffs", "TZffs", "Zffs", "“支付方式”默认为");
        add("Qtjcyy", "TQtjcyy", "Qtjcyy", "“进仓原因”默认为");
        add("Qtccyy", "TQtccyy", "Qtccyy", "“出仓原因”默认为");
        add("Tjyy", "TTjyy", "Tjyy", "“调价原因”默认为");
        return f;
    }();
    return fields;
}

std::span<const DefSettingKindRow> DefSettingKindRows() { return kDefSettingKindRows; }

// Each row's fields are remembered masters its kind's header links: a row copied from
// the kind above with a field left (a supplier on a customer's bill) would remember a
// default its forms have no box for.
QStringList DefSettingKindRowFaults(std::span<const DefSettingKindRow> rows)
{
    QStringList faults = registryfaults::RowLineFaults(QStringLiteral("the remembered defaults' rows (kDefSettingKindRows, src/admin/frmsys_DefSetting.cpp)"),
                                                       QStringLiteral("DefKindRow"), rows,
                                                       [](const DefSettingKindRow& r) { return QString::fromLatin1(r.stem); });
    for (size_t i = 0; i < rows.size(); ++i) {
        const DefSettingKindRow& row = rows[i];
        // A stem no kind has is told at the row's own line, as every row built on a kind.
        const DocKind& dk = RowDocKind(row.stem, row.where);
        if (!*dk.code) continue;
        // The first row of a kind is the one its forms find: a second is a copy whose
        // stem was left.
        for (size_t j = 0; j < i; ++j)
            if (FindDocKind(QString::fromLatin1(rows[j].stem)) == &dk) {
                faults << QStringLiteral("the remembered defaults' row \"%1\" at %2: the row at %3 is its kind's already, and "
                                         "its forms find that one alone; give the row its own kind's code "
                                         "(kDefSettingKindRows, src/admin/frmsys_DefSetting.cpp).")
                              .arg(dk.Code(), registryfaults::Place(row.where), registryfaults::Place(rows[j].where));
                break;
            }
        const TableDef* head = FindMainTable(dk.HeadTable());
        const QString at = QStringLiteral("the remembered defaults' row \"") + dk.Code() + QStringLiteral("\" at ") +
                           registryfaults::Place(row.where) + QStringLiteral(": ");
        const QString mend = QStringLiteral(" (kDefSettingKindRows, src/admin/frmsys_DefSetting.cpp).");
        for (const QString& stem : QString::fromLatin1(row.fields).split(u' ', Qt::SkipEmptyParts)) {
            const DefSettingField* f = FindDefSettingField(stem);
            if (!f) {
                faults << at + QStringLiteral("its field \"") + stem + QStringLiteral("\" is none of DefSettingFields(); name one") + mend;
                continue;
            }
            // "CkIn" is the header's <stem>InCkId, "Ywy" its <stem>YwyId.
            const QString idStem = f->idField.chopped(2);
            const QString column = QString::fromLatin1(dk.headStem) + stem.mid(idStem.size()) + f->idField;
            if (head && !head->Column(column))
                faults << at + QStringLiteral("its field \"") + stem + QStringLiteral("\" is no master of its kind's header: ") + head->name +
                              QStringLiteral(" has no column ") + column + QStringLiteral("; take it out, or name the kind's own") + mend;
        }
    }
    return faults;
}

namespace {
[[maybe_unused]] const bool kDefSettingRowsChecked =
    registryfaults::AddCheck(registryfaults::Cause::KindLists, [] { return DefSettingKindRowFaults(kDefSettingKindRows); });
} // namespace

const DefSettingField* FindDefSettingField(const QString& stem)
{
    for (const auto& f : DefSettingFields())
        if (f.stem == stem) return &f;
    return nullptr;
}

const std::vector<DefSettingKind>& DefSettingKinds()
{
    static const std::vector<DefSettingKind> kinds = [] {
        std::vector<DefSettingKind> out;
        for (const auto& row : kDefSettingKindRows) {
            const DocKind& dk = RowDocKind(row.stem, row.where);
            DefSettingKind k;
            k.stem = QString::fromLatin1(row.stem);
            k.forms << QString::fromLatin1(dk.formNew) << QString::fromLatin1(dk.formEdit);
            if (*row.extraForms) k.forms << QString::fromLatin1(row.extraForms);
            k.caption = QStringLiteral("《") + dk.CnName() + QStringLiteral("》中的");
            k.fields = QString::fromLatin1(row.fields).split(u' ');
            out.push_back(k);
        }
        return out;
    }();
    return kinds;
}

const DefSettingKind* FindDefSettingKind(const QString& strUserFormName)
{
    const QString name = strUserFormName.toUpper();
    for (const auto& k : DefSettingKinds())
        for (const QString& f : k.forms)
            if (f.toUpper() == name) return &k;
    return nullptr;
}

QString DefSettingLabel(const DefSettingKind& kind, const DefSettingField& field)
{
    if (kind.stem == QStringLiteral("Cgjhd") && field.stem == QStringLiteral("Ck")) return QStringLiteral("“进货仓库”默认为");
    return field.label;
}

frmsys_DefSetting::frmsys_DefSetting(QWidget* parent) : ComboDefSettingPopup(parent)
{
    setWindowTitle(QStringLiteral("默认值设置"));
    MakeFixedDialog(this);
    setFixedSize(defPx(5625), defPx(4020));
    auto* btnSave = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setGeometry(defPx(3600), defPx(3120), defPx(900), defPx(375));
    auto* btnExit = new QPushButton(QStringLiteral("取消(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setGeometry(defPx(4560), defPx(3120), defPx(900), defPx(375));
    connect(btnSave, &QPushButton::clicked, this, &frmsys_DefSetting::btnSave_Click);
    connect(btnExit, &QPushButton::clicked, this, &frmsys_DefSetting::btnExit_Click);
}

void frmsys_DefSetting::Init()
{
    mblnIsCancel = true;
    delete m_frame;
    m_frame = nullptr;
    const DefSettingKind* kind = FindDefSettingKind(strUserFormName);
    if (!kind) return;
    m_frame = new QGroupBox(kind->caption, this);
    m_frame->setObjectName(QStringLiteral("fra") + kind->stem);
    m_frame->setGeometry(defPx(120), defPx(120), defPx(5295), defPx(2895));
    std::vector<std::pair<ComboBox*, QString>> combos;
    int row = 0;
    for (const QString& stem : kind->fields) {
        const DefSettingField* f = FindDefSettingField(stem);
        if (!f) continue;
        auto* lbl = new QLabel(DefSettingLabel(*kind, *f), m_frame);
        lbl->setGeometry(defPx(120), defPx(kDefSettingRowTops[row]), defPx(1800), defPx(315));
        lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* cbo = new ComboBox(m_frame, kind->Key(stem));
        cbo->setGeometry(defPx(1920), defPx(kDefSettingRowTops[row]), defPx(3195), defPx(315));
        lbl->setBuddy(cbo);
        FillCboFromTable(*cbo, f->table, f->idField, f->textField, QStringLiteral("Order by ") + f->textField);
        combos.emplace_back(cbo, kind->Key(stem));
        ++row;
    }
    // Preselected only once every combo is filled; a record that no longer exists, and
    // -1, leave the combo without a selection.
    for (auto& [cbo, key] : combos) cbo->SetListIndex(GetCboIndexByItemData(*cbo, defSettingItemData(GetMrzszIndex(key))));
    m_frame->show();
}

void frmsys_DefSetting::btnSave_Click()
{
    const DefSettingKind* kind = FindDefSettingKind(strUserFormName);
    if (!kind || !m_frame) {
        QDialog::reject();
        return;
    }
    // A field the store refuses is reported by SaveMrsz; the others are still written.
    for (const QString& stem : kind->fields)
        if (auto* cbo = m_frame->findChild<ComboBox*>(kind->Key(stem))) SaveMrsz(*cbo, kind->Key(stem));
    Confirm();
}

void frmsys_DefSetting::btnExit_Click() { QDialog::reject(); }
