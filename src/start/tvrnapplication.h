#pragma once
// The program's application object: the net under the event loop.  An exception that
// leaves an event handler would end the program (Qt gives up on it and the process
// aborts, taking whatever the operator typed with it); here it becomes the system's
// error box and log line, and the program goes on.  Each action of the clerk's (a
// click, a key) it delivers is one operation of the main database (ClerkAction).
#include <QApplication>

class TvrnApplication : public QApplication {
public:
    TvrnApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
