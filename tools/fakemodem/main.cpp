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
    // Only "--fail <text>" pairs: anything else ("--help" among them) gets the usage,
    // and no port is opened.
    const QStringList args = app.arguments();
    QStringList fails;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] != QStringLiteral("--fail") || i + 1 == args.size()) {
            QTextStream(stderr) << "usage: fakemodem [--fail <text>]...\n"
                                   "  opens a pseudo-terminal pair, prints the port to open and answers as a modem;\n"
                                   "  messages whose PDU contains <text> are refused (\"+CMS ERROR: 500\")\n";
            return 2;
        }
        fails << args[++i];
    }
    PtyPair pty;
    if (!pty.Open()) {
        QTextStream(stderr) << "fakemodem: no pseudo-terminal could be opened\n";
        return 1;
    }
    FakeModem modem(pty.master);
    for (const QString& f : fails) modem.FailWhenContains(f);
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
