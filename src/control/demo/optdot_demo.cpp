// A small host of the radio-button control: the eight looks of the mark, two frames
// with both groups each, a disabled control, a log of every event, and the controls'
// properties saved to JSON and read back.
//
//   optdot_demo                      opens the window
//   optdot_demo --screenshot a.png   renders the window (with one control focused) and quits
#include "optdot.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The index is the one Optdot::markPicture takes: 0 to 3 unchecked, 4 to 7 checked, each half in
// the order normal, hover, pressed, disabled. Index 6 is thus checked and pressed. A change of
// order here would put wrong names under the pictures.
const char* const LookNames[8] = {"未选·常态", "未选·悬停", "未选·按下", "未选·禁用",
                                  "选中·常态", "选中·悬停", "选中·按下", "选中·禁用"};

// The form as it was saved last: captions, one control of each frame in the second
// group, checked controls, a disabled one.
const char* const InitialForm = R"({
  "optA": {"Caption": "现金", "Value": true},
  "optB": {"Caption": "转账"},
  "optC": {"Caption": "含税", "Group": true, "Value": true},
  "optD": {"Caption": "按商品"},
  "optE": {"Caption": "按客户", "Value": true},
  "optF": {"Caption": "明细", "Group": true, "ForeColor": 255},
  "optG": {"Caption": "不可选", "Enabled": false}
})";

// The constructor builds the window from top to bottom; control() makes every radio button and
// puts it in m_controls, the list that saveForm and loadForm walk. The object name ties a control
// to its entry in the JSON text, to its lines in the log and to find().
class DemoWindow : public QWidget {
public:
    DemoWindow()
    {
        setWindowTitle(QStringLiteral("Optdot 单选按钮演示"));
        auto* layout = new QVBoxLayout(this);

        auto* looks = new QGroupBox(QStringLiteral("标记的八种外观"), this);
        auto* looksRow = new QHBoxLayout(looks);
        for (int i = 0; i < 8; ++i) {
            auto* cell = new QVBoxLayout;
            auto* picture = new QLabel(looks);
            picture->setPixmap(QPixmap::fromImage(Optdot::markPicture(i).scaled(39, 39)));
            picture->setAlignment(Qt::AlignCenter);
            auto* name = new QLabel(QStringLiteral("%1 %2").arg(i).arg(QString::fromUtf8(LookNames[i])), looks);
            name->setAlignment(Qt::AlignCenter);
            cell->addWidget(picture);
            cell->addWidget(name);
            looksRow->addLayout(cell);
        }
        layout->addWidget(looks);

        auto* frames = new QHBoxLayout;
        frames->addWidget(frame(QStringLiteral("框架一"), {"optA", "optB", "optC"}));
        frames->addWidget(frame(QStringLiteral("框架二"), {"optD", "optE", "optF"}));
        layout->addLayout(frames);
        layout->addWidget(new QLabel(
            QStringLiteral("“含税”和“明细”的 Group 为真：在各自的框架里自成一组，与同框架的另两个互不影响。"), this));
        auto* loose = new QHBoxLayout;
        loose->addWidget(control("optG", this));
        loose->addStretch();
        layout->addLayout(loose);

        auto* buttons = new QHBoxLayout;
        auto* save = new QPushButton(QStringLiteral("保存属性"), this);
        auto* load = new QPushButton(QStringLiteral("读回属性"), this);
        auto* clear = new QPushButton(QStringLiteral("清空记录"), this);
        buttons->addWidget(save);
        buttons->addWidget(load);
        buttons->addWidget(clear);
        buttons->addStretch();
        layout->addLayout(buttons);

        auto* texts = new QHBoxLayout;
        m_log = new QPlainTextEdit(this);
        m_log->setReadOnly(true);
        m_log->setPlaceholderText(QStringLiteral("事件记录"));
        m_saved = new QPlainTextEdit(this);
        m_saved->setPlaceholderText(QStringLiteral("保存的属性（JSON，可修改后读回）"));
        texts->addWidget(m_log, 3);
        texts->addWidget(m_saved, 2);
        layout->addLayout(texts, 1);
        m_status = new QLabel(this);
        layout->addWidget(m_status);

        connect(save, &QPushButton::clicked, this, [this] { saveForm(); });
        connect(load, &QPushButton::clicked, this, [this] { loadForm(m_saved->toPlainText().toUtf8()); });
        connect(clear, &QPushButton::clicked, m_log, &QPlainTextEdit::clear);

        // The starting form goes through the same loadForm as the button, and its text is shown
        // too, so it can be edited and read back without a save first.
        m_saved->setPlainText(QString::fromUtf8(InitialForm));
        loadForm(InitialForm);
        // Drops whatever events the loading raised, so the log starts with the user's own actions.
        m_log->clear();
        resize(760, 560);
    }

    // Searches through the frames as well, since findChild is recursive; null when no control has
    // the name.
    Optdot* find(const char* name) const { return findChild<Optdot*>(QString::fromLatin1(name)); }

private:
    QGroupBox* frame(const QString& title, std::initializer_list<const char*> names)
    {
        auto* box = new QGroupBox(title, this);
        auto* column = new QVBoxLayout(box);
        for (const char* name : names)
            column->addWidget(control(name, box));
        column->addStretch();
        return box;
    }

    // The parent is the frame the control belongs to, or the window itself for optG.
    Optdot* control(const char* name, QWidget* parent)
    {
        auto* c = new Optdot(parent);
        c->setObjectName(QString::fromLatin1(name));
        // Runs before the connections below, so nothing it raises is logged.
        c->InitProperties();
        c->setFixedSize(c->sizeHint().width(), 28);
        m_controls.append(c);
        const QString who = QString::fromLatin1(name);
        // Holds the name by value because the handlers outlive this call. m_log is looked up when
        // an event arrives: the controls are made before the log box exists, so a copy of the
        // pointer taken here would be null.
        auto log = [this, who](const QString& line) { m_log->appendPlainText(who + QStringLiteral("  ") + line); };
        // Makes a handler for one named event, so the three mouse signals share one format.
        // Keeping the bare pointer is enough, as the names passed are string literals.
        auto mouse = [log](const char* event) {
            return [log, event](short button, short shift, float x, float y) {
                log(QStringLiteral("%1(Button=%2, Shift=%3, x=%4, Y=%5)")
                        .arg(QString::fromLatin1(event))
                        .arg(button)
                        .arg(shift)
                        .arg(x)
                        .arg(y));
            };
        };
        auto key = [log](const char* event) {
            return [log, event](short code, short shift) {
                log(QStringLiteral("%1(KeyCode=%2, Shift=%3)").arg(QString::fromLatin1(event)).arg(code).arg(shift));
            };
        };
        connect(c, &Optdot::Click, this, [log] { log(QStringLiteral("Click")); });
        connect(c, &Optdot::KeyDown, this, key("KeyDown"));
        connect(c, &Optdot::KeyPress, this, [log](short ascii) { log(QStringLiteral("KeyPress(KeyAscii=%1)").arg(ascii)); });
        connect(c, &Optdot::KeyUp, this, key("KeyUp"));
        connect(c, &Optdot::MouseOut, this, [log] { log(QStringLiteral("MouseOut")); });
        connect(c, &Optdot::MouseDown, this, mouse("MouseDown"));
        connect(c, &Optdot::MouseMove, this, mouse("MouseMove"));
        connect(c, &Optdot::MouseUp, this, mouse("MouseUp"));
        return c;
    }

    // Each control writes into a bag of its own, which is then stored under its object name. The
    // result has the shape of InitialForm, so loadForm can take it back.
    void saveForm()
    {
        QJsonObject form;
        for (Optdot* c : m_controls) {
            OptdotJsonBag bag;
            c->WriteProperties(bag);
            form.insert(c->objectName(), QJsonObject::fromVariantMap(bag.values()));
        }
        m_saved->setPlainText(QString::fromUtf8(QJsonDocument(form).toJson()));
        m_status->setText(QStringLiteral("已保存 %1 个控件的属性。").arg(m_controls.size()));
    }

    void loadForm(const QByteArray& text)
    {
        OptdotJsonBag whole;
        QString message;
        // Text that does not parse leaves the controls as they were and shows only the message.
        if (!whole.fromJson(text, &message)) {
            m_status->setText(message);
            return;
        }
        for (Optdot* c : m_controls) {
            OptdotJsonBag bag;
            // A control the text leaves out gives an empty map and still reads its properties,
            // from an empty bag. With only optA in the text, the other six read from "{}" and the
            // status line still counts seven. Entries that match no control are ignored.
            const QJsonObject saved = QJsonObject::fromVariantMap(whole.values().value(c->objectName()).toMap());
            bag.fromJson(QJsonDocument(saved).toJson());
            c->ReadProperties(bag);
        }
        m_status->setText(QStringLiteral("已读回 %1 个控件的属性。").arg(m_controls.size()));
    }

    QList<Optdot*> m_controls;
    QPlainTextEdit* m_log = nullptr;
    QPlainTextEdit* m_saved = nullptr;
    QLabel* m_status = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own options are taken by QApplication; what is left is "--screenshot <file>"
    // or nothing.  Anything else ("--help" among them) gets the usage, and no window.
    const QStringList args = app.arguments();
    // Holds the position of the option, or -1 without one. "--screenshot a.png" makes three
    // arguments, so shot is 1 and the file is args[2]; "--screenshot" alone makes two and ends in
    // the usage with code 2.
    const qsizetype shot = args.size() == 3 && args[1] == QStringLiteral("--screenshot") ? 1 : -1;
    if (args.size() > 1 && shot < 0) {
        fprintf(stderr, "usage: optdot_demo [--screenshot <file.png>]\n"
                        "  shows the demo host; with --screenshot saves its picture to the file and ends\n");
        return 2;
    }
    DemoWindow window;
    window.show();
    if (shot < 0)
        return app.exec();
    // The focused control shows the focus look.
    window.activateWindow();
    // The timers fire only inside app.exec() below. The first wait gives the window time to appear
    // and become active before the focus is set, the second gives the control time to repaint.
    // Capturing by reference works because window, app and args live until exec() returns.
    QTimer::singleShot(100, &window, [&] {
        window.find("optB")->setFocus(Qt::TabFocusReason);
        QTimer::singleShot(100, &window, [&] {
            const bool saved = window.grab().save(args.at(shot + 1));
            // The exit code tells a calling script whether the picture was written: 0 when saved,
            // 1 when not.
            app.exit(saved ? 0 : 1);
        });
    });
    return app.exec();
}
