#include "iconplaces.h"
#include "data/cfgtransaction.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/listview.h"
#include "platform/recordset.h"
#include <QHash>

QString IconPlaceKey(const QString& formName, int page, const QString& itemKey, const QString& side)
{
    return formName + QStringLiteral("_lvwMain_") + QString::number(page) + QStringLiteral("_Item_") + itemKey + u'_' + side;
}

float ClampIconPlace(float stored, float viewExtent, float itemExtent)
{
    const float limit = viewExtent - itemExtent - 50.0f;
    return stored > limit ? limit : stored;
}

namespace {
// Every place the store keeps for the form's desktop, by its key in lower case (the
// store compares keys without regard to case), in one read: a desktop of a hundred
// icons asks once, not twice per icon.
QHash<QString, QString> storedPlaces(const QString& formName)
{
    QHash<QString, QString> out;
    const QString prefix = formName + QStringLiteral("_lvwMain_");
    RecordsetPtr rs = GetRecordSetFromCfgDBBound(
        QStringLiteral("select ParaName, ParaValue from tblPara where lower(substr(ParaName, 1, ?)) = lower(?)"),
        {int(prefix.size()), prefix});
    if (!rs) return out;  // the store said why; nothing is known to be stored
    try {
        for (; !rs->IsEOF(); rs->MoveNext())
            out.insert(conv::ToText(rs->Fields(0).Value()).toLower(), conv::ToText(rs->Fields(1).Value()));
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlIconPlaces"), QStringLiteral("LoadIconPositions"), QStringLiteral("strFormName"), formName);
        out.clear();
    }
    return out;
}

bool hasPage(const QHash<QString, QString>& places, const QString& formName, int page)
{
    const QString prefix = IconPlaceKey(formName, page, QString(), QString()).chopped(1).toLower();  // "…_item_"
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        if (it.key().startsWith(prefix)) return true;
    return false;
}
} // namespace

std::vector<bool> LoadIconPositions(const QString& formName, const std::vector<ListView*>& views)
{
    const QHash<QString, QString> places = storedPlaces(formName);
    auto place = [&places](const QString& key) { return float(conv::Val(places.value(key.toLower()))); };
    std::vector<bool> stored(views.size(), false);
    for (int page = 0; page < int(views.size()); ++page) {
        stored[size_t(page)] = hasPage(places, formName, page);
        ListView* lvw = views[size_t(page)];
        if (!lvw) continue;
        for (int i = 1; i <= lvw->Count(); ++i) {
            ListItem* it = lvw->ItemAt(i);
            const float left = place(IconPlaceKey(formName, page, it->Key(), QStringLiteral("Left")));
            const float top = place(IconPlaceKey(formName, page, it->Key(), QStringLiteral("Top")));
            it->SetLeft(ClampIconPlace(left, lvw->WidthTwips(), it->Width()));
            it->SetTop(ClampIconPlace(top, lvw->HeightTwips(), it->Height()));
        }
    }
    return stored;
}

bool PageHasStoredPlaces(const QString& formName, int page) { return hasPage(storedPlaces(formName), formName, page); }

namespace {
// The places of one page within the caller's transaction; false at the first write
// that fails (reported), after which nothing more is written: the rest would fail for
// the same cause, each with a box of its own.
bool savePagePlaces(const QString& formName, int page, ListView& lvw)
{
    for (int i = 1; i <= lvw.Count(); ++i) {
        ListItem* it = lvw.ItemAt(i);
        if (!SaveCfgParaValue(IconPlaceKey(formName, page, it->Key(), QStringLiteral("Left")), conv::NumText(double(it->Left()))) ||
            !SaveCfgParaValue(IconPlaceKey(formName, page, it->Key(), QStringLiteral("Top")), conv::NumText(double(it->Top()))))
            return false;
    }
    return true;
}
} // namespace

void SavePageIconPositions(const QString& formName, int page, ListView& lvw)
{
    // Two settings per item: one write to disk for them all, and all or none stored.
    StoreWorkScope layout(StoreWork::Layout);
    CfgTransaction trans(QStringLiteral("mdlIconPlaces"), QStringLiteral("SaveIconPositions"));
    if (savePagePlaces(formName, page, lvw)) trans.Commit();
}

void SaveIconPositions(const QString& formName, const std::vector<ListView*>& views)
{
    StoreWorkScope layout(StoreWork::Layout);
    CfgTransaction trans(QStringLiteral("mdlIconPlaces"), QStringLiteral("SaveIconPositions"));
    for (int page = 0; page < int(views.size()); ++page)
        if (ListView* lvw = views[size_t(page)]; lvw && !savePagePlaces(formName, page, *lvw)) return;
    trans.Commit();
}
