// A simulated GSM modem for manual runs: it opens a pseudo-terminal pair, prints the
// slave's device path for the program to open as its port ("发送短信" → the port box
// takes a full path), and answers like a modem in PDU mode, printing what it receives.
//   fakemodem [--fail <text>]...   messages whose PDU contains <text> are refused ("+CMS ERROR: 500")
#include "fakemodem.h"
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PtyPair pty;
    if (!pty.Open()) {
        QTextStream(stderr) << "fakemodem: no pseudo-terminal could be opened\n";
        return 1;
    }
    FakeModem modem(pty.master);
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QStringLiteral("--fail")) modem.FailWhenContains(args[++i]);
    QTextStream out(stdout);
    out << "fakemodem: port " << pty.slavePath << "\n";
    out.flush();
    int shown = 0;
    QObject::connect(&modem, &FakeModem::MessageReceived, [&] {
        const QStringList c = modem.Commands();
        for (; shown < c.size(); ++shown) out << c[shown] << "\n";
        out.flush();
    });
    return app.exec();
}
