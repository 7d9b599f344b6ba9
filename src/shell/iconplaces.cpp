#include "iconplaces.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "platform/listview.h"
#include "platform/recordset.h"

QString IconPlaceKey(const QString& formName, int page, const QString& itemKey, const QString& side)
{
    return formName + QStringLiteral("_lvwMain_") + QString::number(page) + QStringLiteral("_Item_") + itemKey + u'_' + side;
}

float ClampIconPlace(float stored, float viewExtent, float itemExtent)
{
    const float limit = viewExtent - itemExtent - 50.0f;
    return stored > limit ? limit : stored;
}

void LoadIconPositions(const QString& formName, const std::vector<ListView*>& views)
{
    for (int page = 0; page < int(views.size()); ++page) {
        ListView* lvw = views[size_t(page)];
        if (!lvw) continue;
        for (int i = 1; i <= lvw->Count(); ++i) {
            ListItem* it = lvw->ItemAt(i);
            const float left = float(conv::Val(GetCfgParaValue(IconPlaceKey(formName, page, it->Key(), QStringLiteral("Left")))));
            const float top = float(conv::Val(GetCfgParaValue(IconPlaceKey(formName, page, it->Key(), QStringLiteral("Top")))));
            it->SetLeft(ClampIconPlace(left, lvw->WidthTwips(), it->Width()));
            it->SetTop(ClampIconPlace(top, lvw->HeightTwips(), it->Height()));
        }
    }
}

bool PageHasStoredPlaces(const QString& formName, int page)
{
    const QString prefix = IconPlaceKey(formName, page, QString(), QString()).chopped(1);  // "…_Item_"
    RecordsetPtr rs = GetRecordSetFromCfgDBBound(
        QStringLiteral("select count(*) from tblPara where lower(substr(ParaName, 1, ?)) = lower(?)"),
        {int(prefix.size()), prefix});
    return rs && !rs->IsEOF() && conv::ToLong(rs->Fields(0).Value()) > 0;
}

void SavePageIconPositions(const QString& formName, int page, ListView& lvw)
{
    for (int i = 1; i <= lvw.Count(); ++i) {
        ListItem* it = lvw.ItemAt(i);
        SaveCfgParaValue(IconPlaceKey(formName, page, it->Key(), QStringLiteral("Left")), conv::NumText(double(it->Left())));
        SaveCfgParaValue(IconPlaceKey(formName, page, it->Key(), QStringLiteral("Top")), conv::NumText(double(it->Top())));
    }
}

void SaveIconPositions(const QString& formName, const std::vector<ListView*>& views)
{
    for (int page = 0; page < int(views.size()); ++page)
        if (ListView* lvw = views[size_t(page)]) SavePageIconPositions(formName, page, *lvw);
}
