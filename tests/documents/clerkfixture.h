#pragma once
// A clerk at the keyboard with a scanner: the program's frame, a kind's New form opened
// in it, the scanner's keys, the kinds with goods lines, goods with traded barcodes.
#include "everykindfixture.h"
#include "found.h"
#include "forms/openform.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace clerkfx {

// What a scanner sends: the barcode's digits, one key at a time to whatever has the
// focus (in a grid the first opens the cell's editor, the rest go into it), then Enter.
inline void Scan(const QString& barcode)
{
    for (const QChar ch : barcode) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// A New form of the kind, shown in the program's frame as the clerk opens it.
inline DocNewForm* OpenNew(const QString& code)
{
    auto* f = qobject_cast<DocNewForm*>(OpenForm(QString::fromLatin1(testsupport::Found(FindDocKind(code), code).formNew)));
    if (!f) return nullptr;
    qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
    QCoreApplication::processEvents();
    return f;
}

// Goods with the barcodes of traded goods besides the ground's short ones: 22 an
// EAN-13, 23 an EAN-8.
inline void TradeBarcodes()
{
    testsupport::Exec("update TSp set SpTm='6940000000028' where SpId=22");
    testsupport::Exec("update TSp set SpTm='69400035' where SpId=23");
}

// The kinds whose New form has goods lines, on both engines.
inline void LineKindsData()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("code");
    for (DbEngine e : testsupport::Engines())
        for (const QString& code : everykindfx::EngineFormKinds())
            if (testsupport::Found(FindDocFormRow(code), code).save.hasLines)
                QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e))) << int(e) << code;
}

// The frame the forms open in, active as the clerk's desktop is.
struct Frame {
    frmxt_MDI frame;
    Frame()
    {
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        (void)QTest::qWaitForWindowActive(&frame);
    }
    ~Frame() { frame.MdiArea()->closeAllSubWindows(); }
};

} // namespace clerkfx
