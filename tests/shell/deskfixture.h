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
