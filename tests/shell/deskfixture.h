#pragma once
// A program folder with its configuration store and a main database, for the tests
// of the main windows.
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include <QApplication>
#include <QMenu>
#include <QtTest>

namespace deskfx {

struct Folder {
    testsupport::ProgramFolder pf;
    explicit Folder(DbEngine engine)
    {
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(engine);
    }
};

// A desktop the operator has arranged: each icon page keeps a stored place, so that
// none is laid out anew when the window opens (the arrow tests start from no arrows).
inline void ArrangedDesktop()
{
    const std::pair<int, const char*> first[] = {{0, "Cgdd"}, {1, "Xsdd"}, {2, "Dkd"}, {3, "Pfxsjsd"},
                                                 {5, "QtgnKc"}, {6, "Kh"}, {7, "Czy"}};
    for (const auto& [page, key] : first)
        SaveCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_%1_Item_%2_Left").arg(page).arg(QLatin1String(key)), QStringLiteral("0"));
}

// Rows of the configuration store's arrows on a page.
inline long ArrowRows(int page = -1)
{
    RecordsetPtr rs = GetRecordSetFromCfgDB(page < 0 ? QStringLiteral("select count(*) from TArrow")
                                                     : QStringLiteral("select count(*) from TArrow where ArrowListviewIndex=") +
                                                           QString::number(page));
    if (!rs || rs->IsEOF()) return -1;
    return long(conv::ToLong(rs->Fields(0).Value()));
}

// Closes every menu that is open.
inline void CloseMenus()
{
    while (QWidget* w = QApplication::activePopupWidget()) w->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(w) && w->isVisible()) w->hide();
}

} // namespace deskfx
