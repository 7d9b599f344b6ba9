#include "owedlists.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "grids/gridfw.h"
#include "grids/scannedfigure.h"
#include "platform/conv.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QPushButton>

namespace {
const QColor kOwedDaysLockedColour(0xD9, 0xD0, 0xC8);   // &H00C8D0D9&
const QColor kOwedDaysEditingColour(0xFF, 0xFF, 0xFF);  // &H00FFFFFF&

// The date columns show date and time.
void showOwedDateTimes(VSFlexGrid& grd, const OwedListKind& kind)
{
    for (const QString& key : {kind.stem + QStringLiteral("Jsqx"), kind.stem + QStringLiteral("Date")}) {
        const int c = grd.ColIndex(key);
        if (c < 0) continue;
        for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
            // A date-time at midnight reads as its date alone.
            const QString text = grd.TextMatrix(r, c);
            if (text.size() == conv::kDateFormat.size()) grd.SetTextMatrix(r, c, text + QStringLiteral(" 00:00:00"));
        }
    }
}
} // namespace

const OwedListKind& PfxsdOwedList()
{
    static const OwedListKind k{QStringLiteral("TPfxsd"), QStringLiteral("Pfxsd"), QStringLiteral("TKh"), QStringLiteral("Kh"),
                                QStringLiteral("PfxsdQs"), QStringLiteral("PfxsdJqyjsDays"), &pintPfxsdJqyjsDays,
                                QStringList{"Num", "Jsqx", "Qs", "Jsbz", "Date", "Shdz", "Bz", "Jls", "Slh", "Jeh", "Qtfy",
                                            "Zje", "Ys"}};
    return k;
}

const OwedListKind& CgjhdOwedList()
{
    static const OwedListKind k{QStringLiteral("TCgjhd"), QStringLiteral("Cgjhd"), QStringLiteral("TGys"), QStringLiteral("Gys"),
                                QStringLiteral("CgjhdQf"), QStringLiteral("CgjhdJqyjsDays"), &pintCgjhdJqyjsDays,
                                QStringList{"Num", "Jsqx", "Qf", "Jsbz", "Date", "Lhdh", "Bz", "Jls", "Slh", "Jeh", "Qtfy",
                                            "Zje", "Yf"}};
    return k;
}

QDateTime OwedListCutOff(short intDays, const QDate& today) { return QDateTime(today.addDays(intDays), QTime(0, 0)); }

QString OwedListSql(const OwedListKind& kind, const QDateTime& datCutOff)
{
    const QString& t = kind.table;
    const QString& s = kind.stem;
    auto join = [&](const QString& master, const QString& masterStem, const QString& column) {
        return QStringLiteral("inner join ") + master + QStringLiteral(" on ") + t + u'.' + s + column + u'=' + master + u'.' +
               masterStem + QStringLiteral("Id) ");
    };
    // The document columns the list shows, its id, and the six names.  Not every column
    // of every joined table: those the list never shows (the operator's password hash
    // among them) are not read into memory for each of possibly many thousand documents.
    QStringList cols{t + u'.' + s + QStringLiteral("Id")};
    for (const QString& field : kind.fields) cols << t + u'.' + s + field;
    cols << QStringLiteral("TCk.CkName") << QStringLiteral("TYwy.YwyName")
         << kind.partnerTable + u'.' + kind.partnerStem + QStringLiteral("Name") << QStringLiteral("TCzy.CzyName")
         << QStringLiteral("TYhfs.YhfsName") << QStringLiteral("TJsfs.JsfsName");
    const QString columns = cols.join(QStringLiteral(", "));
    return QStringLiteral("select ") + columns + QStringLiteral(" from ((((((") + t + u' ' + join(QStringLiteral("TCk"), QStringLiteral("Ck"), QStringLiteral("CkId")) +
           join(QStringLiteral("TYwy"), QStringLiteral("Ywy"), QStringLiteral("YwyId")) +
           join(kind.partnerTable, kind.partnerStem, kind.partnerStem + QStringLiteral("Id")) +
           join(QStringLiteral("TCzy"), QStringLiteral("Czy"), QStringLiteral("ECzyId")) +
           join(QStringLiteral("TYhfs"), QStringLiteral("Yhfs"), QStringLiteral("YhfsId")) +
           join(QStringLiteral("TJsfs"), QStringLiteral("Jsfs"), QStringLiteral("JsfsId")) + QStringLiteral(" where ") + t + u'.' +
           kind.openColumn + QStringLiteral(">0 and ") + t + u'.' + s + QStringLiteral("Date < ") + CnvrtDateForSql(datCutOff) +
           QStringLiteral(" order by ") + t + u'.' + s + QStringLiteral("Date");
}

bool LoadOwedList(const OwedListKind& kind, VSFlexGrid& grd, NumberBox& txtJls, NumberBox& txtHj)
{
    // The rows shown go before the query runs: a long list then reads its new rows
    // into the memory of the old ones instead of holding both.
    grd.SetRows(grd.FixedRows());
    RecordsetPtr rs = GetRecordSetFromMainDB(OwedListSql(kind, OwedListCutOff(*kind.days)));
    if (!rs) {
        txtJls.clear();
        txtHj.clear();
        return false;
    }
    double total = 0;
    const int open = rs->FieldIndex(kind.openColumn);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) total = RoundNum(total + conv::ToDouble(rs->Fields(open).Value()));
    FillGrdFromRs(rs, grd, true);
    // The grid is drawn once, when the rows are coloured and their dates complete.
    grd.SetRedraw(false);
    SetGrdRowsColor(grd, -1);
    showOwedDateTimes(grd, kind);
    grd.SetRedraw(true);
    txtJls.SetValue(rs->RecordCount());
    txtHj.SetValue(total);
    return true;
}

bool LoadPfxsdJqyjsList(VSFlexGrid& grdYs, NumberBox& txtQsJls, NumberBox& txtQshj)
{
    return LoadOwedList(PfxsdOwedList(), grdYs, txtQsJls, txtQshj);
}

bool LoadCgjhdJqyjsList(VSFlexGrid& grdYf, NumberBox& txtQfJls, NumberBox& txtQfhj)
{
    return LoadOwedList(CgjhdOwedList(), grdYf, txtQfJls, txtQfhj);
}

void SetOwedDaysLocked(NumberBox& txtDays, QPushButton& btnReset, bool blnLocked)
{
    txtDays.SetReadOnly(blnLocked);
    txtDays.SetBackColor(blnLocked ? kOwedDaysLockedColour : kOwedDaysEditingColour);
    txtDays.SetSpinButtons(!blnLocked);
    btnReset.setText(blnLocked ? QStringLiteral("<-重新设定") : QStringLiteral("<-保存设定"));
}

bool OwedDaysLocked(const NumberBox& txtDays) { return txtDays.ReadOnly(); }

void ResetOwedDays(const OwedListKind& kind, const OwedDayEditor& e)
{
    if (OwedDaysLocked(e.txtDays)) {
        SetOwedDaysLocked(e.txtDays, e.btnReset, false);
        return;
    }
    // A text typed but not confirmed counts when it reads whole as a figure (refused in
    // its box otherwise, the box left open); an empty or unfinished one leaves the last
    // number, so the box is never empty when it is locked.
    if (QWidget* page = e.txtDays.parentWidget(); page && RefuseUncheckedFigures(*page)) return;
    e.txtDays.interpretText();
    e.txtDays.SetValue(e.txtDays.Value());
    SetOwedDaysLocked(e.txtDays, e.btnReset, true);
    *kind.days = short(conv::ToLong(e.txtDays.Value()));
    SaveCfgParaValue(kind.daysKey, QString::number(*kind.days));
    LoadOwedList(kind, e.grd, e.txtJls, e.txtHj);
}

void ResetPfxsdJqyjsDays(const OwedDayEditor& e) { ResetOwedDays(PfxsdOwedList(), e); }
void ResetCgjhdJqyjsDays(const OwedDayEditor& e) { ResetOwedDays(CgjhdOwedList(), e); }
