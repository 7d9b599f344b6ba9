// The radio-button control as a host sees it: looks, groups, events, saved data and
// layout.  Linked against the control and Qt alone.
#include "optdot.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Every event of one control, as "Name(args)" lines in the order raised.
class Recorder : public QObject {
public:
    // One lambda per signal appends to the same list, so the order across different signals is
    // kept, which a QSignalSpy for each signal could not show. The recorder is the context object
    // of the connections: they end with it, so it may be destroyed before the control.
    explicit Recorder(Optdot* c)
    {
        // Called with a signal's name, this returns the slot to connect. The inner lambda copies
        // just the pointer `name`, so the text must outlive the connection; string literals do.
        // Expected lines in the tests are built with arg() on numbers too, so both sides share its
        // default number format.
        auto mouse = [this](const char* name) {
            return [this, name](short b, short s, float x, float y) {
                lines << QStringLiteral("%1(%2,%3,%4,%5)").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
            };
        };
        auto key = [this](const char* name) {
            return [this, name](short code, short s) {
                lines << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(code).arg(s);
            };
        };
        connect(c, &Optdot::Click, this, [this] { lines << QStringLiteral("Click"); });
        connect(c, &Optdot::KeyDown, this, key("KeyDown"));
        connect(c, &Optdot::KeyPress, this, [this](short a) { lines << QStringLiteral("KeyPress(%1)").arg(a); });
        connect(c, &Optdot::KeyUp, this, key("KeyUp"));
        connect(c, &Optdot::MouseOut, this, [this] { lines << QStringLiteral("MouseOut"); });
        connect(c, &Optdot::MouseDown, this, mouse("MouseDown"));
        connect(c, &Optdot::MouseMove, this, mouse("MouseMove"));
        connect(c, &Optdot::MouseUp, this, mouse("MouseUp"));
    }
    // Hands over the lines and empties the list, so a later comparison covers just what was raised
    // since the previous take().
    QStringList take()
    {
        QStringList out = lines;
        lines.clear();
        return out;
    }
    QStringList lines;
};

// The parts are found by object name, so these helpers depend on the names the control gives them.
// findChild returns null for an unknown name, and the callers dereference the result unchecked.
QLabel* lblOf(Optdot& c) { return c.findChild<QLabel*>(QStringLiteral("lbl")); }
QWidget* pOf(Optdot& c) { return c.findChild<QWidget*>(QStringLiteral("p")); }
QTimer* timerOf(Optdot& c) { return c.findChild<QTimer*>(QStringLiteral("Timer1")); }
// Names the Active group outright: QWidget::palette() picks its current group from whether the
// widget is enabled and its window active, so a plain color(role) could change with the state
// under test.
QColor captionColour(Optdot& c) { return lblOf(c)->palette().color(QPalette::Active, QPalette::WindowText); }

// The name is set before InitProperties because a new control takes its caption from its host, and
// without a special host that is the object name. The parent owns the result, so tests do not
// delete it.
Optdot* placed(QWidget* parent, const QString& name)
{
    auto* c = new Optdot(parent);
    c->setObjectName(name);
    c->InitProperties();
    return c;
}

// Group has no setter, so it can come in only through saved data. The caption goes into the same
// bag because ReadProperties sets it as well: with no entry it would become "Option1" instead of
// the name.
Optdot* withGroup(QWidget* parent, const QString& name, bool group)
{
    Optdot* c = placed(parent, name);
    OptdotJsonBag bag;
    bag.WriteProperty(QStringLiteral("Group"), group, false);
    bag.WriteProperty(QStringLiteral("Caption"), name, QString());
    c->ReadProperties(bag);
    return c;
}

// Delivers the move directly, before returning, and leaves the real cursor where it is. A move has
// no causing button, hence NoButton; `buttons` tells which ones are held down meanwhile.
void sendMove(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Goes straight to the widget, so it needs neither a shown window nor the keyboard focus. The
// auto-repeat flag is the reason for building the event by hand: QTest's key functions offer no
// way to set it.
void sendKey(QWidget* w, QEvent::Type type, int key, const QString& text, bool autoRepeat = false,
             Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(type, key, mods, text, autoRepeat);
    QApplication::sendEvent(w, &e);
}

// Delivers the event alone; the application's idea of the focus widget does not change, so gain
// and loss can be played on a hidden form.
void sendFocus(QWidget* w, QEvent::Type type)
{
    QFocusEvent e(type, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// Pointer for the hover tick: a point in the control's own pixels.
void pointerAt(Optdot& c, QPoint at)
{
    // The point is copied but the control is held by reference, so it must outlive the pointer
    // source. The mapping to global coordinates runs at each call and therefore follows a control
    // that has moved since.
    c.setPointerSource([&c, at] { return c.mapToGlobal(at); });
}

// Twips are 1/1440 inch and the two axes may differ in resolution, so the axis must be named. At
// 96 dpi a pixel is 15 twips: 30 px give 450.
double tw(double px, bool vertical, const QWidget& w)
{
    return optdotPixelsToTwips(px, vertical ? w.logicalDpiY() : w.logicalDpiX());
}

// Puts the rendered images beside the test executable; that directory must be writable, as the
// tests verify the save.
QString outputPath(const QString& name) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name; }

}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it supplies the rows for the slot of the same name without the ending. The class has no
// fields, so no test hands state to the next through it.
class TestOptdot : public QObject {
    Q_OBJECT

private slots:
    void newInstanceTakesTheHostsAmbience();
    void emptyBagGivesTheDefaults();
    void bagRoundTrip();
    void jsonBagKeepsItsContentsOnBadText();
    void everySetterTellsTheHost_data();
    void everySetterTellsTheHost();
    void enabledReadCopiesWithoutRedrawing();

    void clickSelectsWithinContainerAndGroup();
    void clickOnCheckedRaisesOnlyDownAndUp();
    void valueFromCodeTouchesNoOther();
    void controlWithoutParentIsItsOwnContainer();
    void hostDecidesNamesFontsAndContainers();
    void doubleClickPressesOncePerClick_data();
    void doubleClickPressesOncePerClick();

    void spaceKeySelectsOnTheWayUp();
    void otherKeysRaiseOnlyKeyDown_data();
    void otherKeysRaiseOnlyKeyDown();
    void everyKeyHasItsVirtualKeyCode();
    void everySystemColourHasItsRole();
    void autoRepeatPressesAgainAndReleasesOnce();

    void buttonsAndShift_data();
    void buttonsAndShift();
    void positionsAreTwipsOfThePart_data();
    void positionsAreTwipsOfThePart();

    void disabledShowsGreyAndTakesNoInput();
    void foreColorWhileDisabledWaits();
    void colours_data();
    void colours();

    void hoverEntersOnceAndTickRestores();
    void hoverEdgeLinesCountInside_data();
    void hoverEdgeLinesCountInside();
    void pressHoldsTheLookUntilReleased();
    void leaveEndsTheHover();
    void focusGivesTheHoverLook();

    void layoutFromHeight_data();
    void layoutFromHeight();
    void controlPlacesItsParts();

    void picturesFollowTheSpans_data();
    void picturesFollowTheSpans();
    void controlDrawsItsOwnMark();
};

void TestOptdot::newInstanceTakesTheHostsAmbience()
{
    QWidget form;
    QFont formFont(QStringLiteral("Sans"), 13);
    form.setFont(formFont);
    auto* c = new Optdot(&form);
    // The mark index is a look plus 4 when checked: 0 normal, 1 hover, 2 pressed, 3 disabled. So 3
    // is unchecked and disabled, and 7 is its checked counterpart (4 + 3).
    QCOMPARE(c->currentMarkIndex(), 3);  // before any properties: not yet enabled
    c->setObjectName(QStringLiteral("optCash"));
    c->InitProperties();
    QCOMPARE(c->Caption(), QStringLiteral("optCash"));
    QVERIFY(c->Enabled());
    QVERIFY(!c->Value());
    QCOMPARE(c->currentMarkIndex(), 0);
    QCOMPARE(c->Font(), formFont);
    QCOMPARE(lblOf(*c)->font(), formFont);
    // BackColor() gives back the stored number, not the colour it resolves to. The high bit marks
    // a system colour index, here 0x0F, the button face, and the next check sees it resolved in
    // the palette.
    QCOMPARE(c->BackColor(), 0x8000000Fu);
    QCOMPARE(c->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    QCOMPARE(c->ForeColor(), 0u);
    QCOMPARE(captionColour(*c), QColor(Qt::black));
    // The starting size is fixed in twips, so its pixels depend on the screen: at 96 dpi 1920 by
    // 885 twips are 128 by 59 px.
    QCOMPARE(c->size(), QSize(optdotTwipsToPixels(1920, c->logicalDpiX()), optdotTwipsToPixels(885, c->logicalDpiY())));
    // The timer runs only during a hover that the pointer started, so an idle control costs no
    // ticks; the interval of 50 is in milliseconds.
    QVERIFY(!timerOf(*c)->isActive());
    QCOMPARE(timerOf(*c)->interval(), 50);
}

void TestOptdot::emptyBagGivesTheDefaults()
{
    QWidget form;
    // On the stack, a child must be declared after its parent: it is then destroyed first and
    // takes itself out of the form. The other way round the form would delete an object it does
    // not own.
    Optdot c(&form);
    c.setObjectName(QStringLiteral("optX"));
    c.ReadProperties(OptdotJsonBag());
    // The object name plays no part here: a control loaded from data without a caption shows the
    // fixed default, unlike a new one, which is named by its host.
    QCOMPARE(c.Caption(), QStringLiteral("Option1"));
    QVERIFY(c.Enabled());
    QVERIFY(!c.Value());
    QVERIFY(!c.Group());
    QCOMPARE(c.currentMarkIndex(), 0);
    QCOMPARE(c.Font(), form.font());
    QCOMPARE(c.BackColor(), 0x8000000Fu);
    QCOMPARE(c.ForeColor(), 0u);
}

void TestOptdot::bagRoundTrip()
{
    QWidget form;
    Optdot fresh(&form);
    fresh.ReadProperties(OptdotJsonBag());
    OptdotJsonBag defaults;
    fresh.WriteProperties(defaults);
    // A property at its default must leave no entry; the JSON text is printed on failure to show
    // which one did.
    QVERIFY2(defaults.values().isEmpty(), qPrintable(QString::fromUtf8(defaults.toJson())));

    // One character short of the default "Option1", yet it must be stored, and as the sole key:
    // the other properties still stand at their defaults.
    fresh.setCaption(QStringLiteral("Option"));
    OptdotJsonBag one;
    fresh.WriteProperties(one);
    QCOMPARE(one.values().keys(), QStringList{QStringLiteral("Caption")});

    // Every property away from its default, through JSON text and back.
    OptdotJsonBag source;
    // The group must be in the data before the control exists as a grouped one, since no call can
    // set it later. It is the seventh property counted below.
    source.WriteProperty(QStringLiteral("Group"), true, false);
    Optdot c(&form);
    c.ReadProperties(source);
    const QFont font(QStringLiteral("Serif"), 17, QFont::Bold);
    c.setCaption(QStringLiteral("含税"));
    c.setValue(true);
    c.setFont(font);
    c.setBackColor(0x00336699);
    // This value lies above the signed 32-bit range, so the trip through JSON also proves that it
    // comes back unsigned and whole.
    c.setForeColor(0x80000008);
    c.setEnabled(false);
    OptdotJsonBag saved;
    c.WriteProperties(saved);
    // Enabled, Value, Group, Font, Caption, BackColor and ForeColor: one entry each, as all seven
    // now differ from their defaults.
    QCOMPARE(saved.values().size(), 7);
    OptdotJsonBag loaded;
    QVERIFY(loaded.fromJson(saved.toJson()));
    Optdot back(&form);
    back.ReadProperties(loaded);
    QVERIFY(!back.Enabled());
    QVERIFY(back.Value());
    QVERIFY(back.Group());
    QCOMPARE(back.Font(), font);
    QCOMPARE(back.Caption(), QStringLiteral("含税"));
    QCOMPARE(back.BackColor(), 0x00336699u);
    QCOMPARE(back.ForeColor(), 0x80000008u);
    // Checked (4) and disabled (3): the restored properties must reach the drawn look, not just
    // the getters.
    QCOMPARE(back.currentMarkIndex(), 7);
}

void TestOptdot::jsonBagKeepsItsContentsOnBadText()
{
    OptdotJsonBag bag;
    bag.WriteProperty(QStringLiteral("Caption"), QStringLiteral("甲"), QStringLiteral("Option1"));
    QString message;
    // Text cut off in the middle is refused and the reason put in `message`. The next call is
    // sound JSON but an array, which is refused as well, since a bag needs an object with names.
    QVERIFY(!bag.fromJson("{\"Caption\": ", &message));
    QVERIFY(message.startsWith(QStringLiteral("保存的属性无法读取")));
    QVERIFY(!bag.fromJson("[1, 2]", &message));
    // The default passed is an empty string, so this text can come only from the entry written
    // before the two failed loads.
    QCOMPARE(bag.ReadProperty(QStringLiteral("Caption"), QString()).toString(), QStringLiteral("甲"));
    // A value of the wrong kind in edited data reads as its default.
    QVERIFY(bag.fromJson("{\"Font\": 12, \"BackColor\": \"red\"}"));
    // The load succeeded because the text is a JSON object. The unfit entries, a number for a font
    // and a word for a colour, show up as ReadProperty returning the default it was given.
    const QFont ambient(QStringLiteral("Sans"), 9);
    QCOMPARE(bag.ReadProperty(QStringLiteral("Font"), ambient).value<QFont>(), ambient);
    QCOMPARE(bag.ReadProperty(QStringLiteral("BackColor"), 0x8000000Fu).toUInt(), 0x8000000Fu);
}

// Each value differs from what placed() leaves behind, so every row is a real change. The name
// serves twice: as the Qt property to set and as the text expected in the signal.
void TestOptdot::everySetterTellsTheHost_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("Enabled") << "Enabled" << QVariant(false);
    QTest::newRow("Value") << "Value" << QVariant(true);
    QTest::newRow("Font") << "Font" << QVariant(QFont(QStringLiteral("Serif"), 20));
    QTest::newRow("Caption") << "Caption" << QVariant(QStringLiteral("乙"));
    QTest::newRow("BackColor") << "BackColor" << QVariant(0x00FFFFFFu);
    QTest::newRow("ForeColor") << "ForeColor" << QVariant(0x000000FFu);
}

void TestOptdot::everySetterTellsTheHost()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QWidget form;
    Optdot* c = placed(&form, QStringLiteral("optA"));
    // Created after placed(), so signals raised while the control is set up do not count.
    QSignalSpy changed(c, &Optdot::PropertyChanged);
    // setProperty returns true only for a declared property that accepts the value. An unknown
    // name would become a dynamic property and return false, so a misspelt or missing declaration
    // fails here.
    QVERIFY(c->setProperty(property.toLatin1().constData(), value));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), property);
    QCOMPARE(c->property(property.toLatin1().constData()), value);
    // Group has no setter: only the saved data sets it.
    QVERIFY(!c->setProperty("Group", true));
}

// The control draws from its own copy of the enabled state. Before any properties are set the copy
// says disabled (look 3) although the widget is enabled. Enabled() brings the copy up to date but
// draws nothing, so 3 stays until setValue draws again, and then gives 4, not 7.
void TestOptdot::enabledReadCopiesWithoutRedrawing()
{
    QWidget form;
    Optdot c(&form);
    QCOMPARE(c.currentMarkIndex(), 3);
    QVERIFY(c.Enabled());
    QCOMPARE(c.currentMarkIndex(), 3);
    // The copy now serves the next drawing step.
    c.setValue(true);
    QCOMPARE(c.currentMarkIndex(), 4);
}

void TestOptdot::clickSelectsWithinContainerAndGroup()
{
    QWidget form;
    // The first frame holds two sets, A, B, C without Group and E, F with it; the second frame
    // holds D. A click may clear only controls that share both the frame and the Group value.
    auto* frame1 = new QFrame(&form);
    auto* frame2 = new QFrame(&form);
    Optdot* a = placed(frame1, QStringLiteral("A"));
    Optdot* b = placed(frame1, QStringLiteral("B"));
    Optdot* c = placed(frame1, QStringLiteral("C"));
    Optdot* e = withGroup(frame1, QStringLiteral("E"), true);
    Optdot* f = withGroup(frame1, QStringLiteral("F"), true);
    Optdot* d = placed(frame2, QStringLiteral("D"));
    // Setting a value from code clears no other control, so three controls can start out checked,
    // one in each set.
    a->setValue(true);
    d->setValue(true);
    e->setValue(true);

    // This point lies on the control's background, clear of the mark box at the left edge and of
    // the one-letter caption. C's click must clear A and leave D (other frame) and E (other group)
    // alone.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(100, 5));
    QCOMPARE(QList<bool>({a->Value(), b->Value(), c->Value(), d->Value(), e->Value(), f->Value()}),
             QList<bool>({false, false, true, true, true, false}));
    QCOMPARE(c->currentMarkIndex(), 4);

    // The other group of the same frame: the caption and the mark box select too.
    QTest::mouseClick(lblOf(*f), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(QList<bool>({c->Value(), e->Value(), f->Value()}), QList<bool>({true, false, true}));
    // focusWidget() on the form remembers which child last took the focus, so this holds although
    // the form is not shown.
    QCOMPARE(form.focusWidget(), pOf(*f));  // the mark box holds the control's focus
    QTest::mouseClick(pOf(*b), Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(QList<bool>({a->Value(), b->Value(), c->Value(), d->Value(), f->Value()}),
             QList<bool>({false, true, false, true, true}));

    // A right click or a release outside the control selects nothing.
    QTest::mouseClick(a, Qt::RightButton, {}, QPoint(100, 5));
    QVERIFY(!a->Value());
    // The selection is decided at the release: pressed inside but let go 20 px past the right
    // edge, A stays unchecked and B keeps its value.
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(a->width() + 20, 5));
    QVERIFY(!a->Value());
    QVERIFY(b->Value());
}

void TestOptdot::clickOnCheckedRaisesOnlyDownAndUp()
{
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    Optdot* b = placed(&form, QStringLiteral("B"));
    a->setValue(true);
    Recorder events(a);
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(30, 15));
    // Pressed and checked: 2 + 4. The release brings the checked normal look, 4, back.
    QCOMPARE(a->currentMarkIndex(), 6);
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(30, 15));
    QCOMPARE(a->currentMarkIndex(), 4);
    const QString at = QStringLiteral("%1,%2").arg(tw(30, false, *a)).arg(tw(15, true, *a));
    // At 96 dpi the point (30, 15) reads 450,225, so the first line would be
    // "MouseDown(1,0,450,225)". The whole list is compared, so an extra Click would fail the test.
    QCOMPARE(events.take(), QStringList({QStringLiteral("MouseDown(1,0,%1)").arg(at), QStringLiteral("MouseUp(1,0,%1)").arg(at)}));
    QVERIFY(a->Value());
    QVERIFY(!b->Value());

    // A mouse click on an unchecked control raises no Click either.
    Recorder eventsB(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, 15));
    // The two lines are the press and the release. Click comes from the space key instead, as
    // spaceKeySelectsOnTheWayUp shows.
    QCOMPARE(eventsB.take().size(), 2);
    QVERIFY(b->Value());
}

void TestOptdot::valueFromCodeTouchesNoOther()
{
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    Optdot* b = placed(&form, QStringLiteral("B"));
    Recorder events(a);
    a->setValue(true);
    b->setValue(true);
    QVERIFY(a->Value());
    QVERIFY(b->Value());
    // Recorder does not listen to PropertyChanged, so this speaks of user events only; the setters
    // do raise that signal.
    QVERIFY(events.take().isEmpty());
}

// With no parent there is no container to search for neighbours. The click must still select the
// control, and must not reach a checked one in some other form.
void TestOptdot::controlWithoutParentIsItsOwnContainer()
{
    Optdot lone;
    lone.InitProperties();
    QWidget form;
    Optdot* other = placed(&form, QStringLiteral("B"));
    other->setValue(true);
    QTest::mouseClick(&lone, Qt::LeftButton, {}, QPoint(100, 5));
    QVERIFY(lone.Value());
    QVERIFY(other->Value());
}

// A host with its own notion of a form: every control it lists lies in one container.
class OneContainerHost : public OptdotHost {
public:
    QString AmbientDisplayName(const Optdot&) const override { return QStringLiteral("选项甲"); }
    QFont AmbientFont(const Optdot&) const override { return QFont(QStringLiteral("Serif"), 15); }
    // The same address for every control, so controls in different frames count as neighbours. The
    // object serves only as an identity.
    const QObject* Container(const Optdot&) const override { return &container; }
    // The list is of plain QObjects, so whoever walks it has to pick out the option controls; the
    // test puts a foreign object in to prove it.
    QList<QObject*> Controls(const Optdot&) const override { return controls; }
    QObject container;
    QList<QObject*> controls;
};

void TestOptdot::hostDecidesNamesFontsAndContainers()
{
    // Declared before the form, so the form and the controls under it are destroyed first and do
    // not outlive the host they were given by pointer.
    OneContainerHost host;
    QWidget form;
    auto* frame1 = new QFrame(&form);
    auto* frame2 = new QFrame(&form);
    auto* a = new Optdot(frame1);
    auto* b = new Optdot(frame2);
    auto* notListed = new Optdot(frame2);
    QObject stranger;
    // The third control is left out on purpose. It has the same container as the others, but a
    // selection reaches only what Controls() returns, so it keeps its value when A is clicked.
    host.controls = {&stranger, a, b};
    for (Optdot* c : {a, b, notListed})
        c->InitProperties(&host);
    QCOMPARE(a->Caption(), QStringLiteral("选项甲"));
    QCOMPARE(a->Font(), QFont(QStringLiteral("Serif"), 15));
    b->setValue(true);
    notListed->setValue(true);
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(100, 5));
    QVERIFY(a->Value());
    QVERIFY(!b->Value());
    QVERIFY(notListed->Value());
}

void TestOptdot::doubleClickPressesOncePerClick_data()
{
    // The second click's double-click event comes in place of its press, or after it.
    QTest::addColumn<QList<int>>("events");
    // The event types are held as int because the column is a QList<int>; the test turns each one
    // back into an event type.
    const int press = QEvent::MouseButtonPress, release = QEvent::MouseButtonRelease, dbl = QEvent::MouseButtonDblClick;
    QTest::newRow("in place of the press") << QList<int>{press, release, dbl, release};
    QTest::newRow("after the press") << QList<int>{press, release, press, dbl, release};
}

void TestOptdot::doubleClickPressesOncePerClick()
{
    QFETCH(QList<int>, events);
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    QSignalSpy down(a, &Optdot::MouseDown);
    QSignalSpy up(a, &Optdot::MouseUp);
    const QPoint at(60, 10);
    for (int type : events) {
        // For a release Qt lists the buttons still held after it, hence none; for a press or a
        // double click the left button is down.
        QMouseEvent e(QEvent::Type(type), at, a->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(a, &e);
    }
    // Both rows must come to two presses. In the first the double-click event stands for the
    // second press; in the second that press has already been counted, so the double-click event
    // must add nothing.
    QCOMPARE(down.count(), 2);
    QCOMPARE(up.count(), 2);
    QVERIFY(a->Value());
}

// Space acts as a left button press at 0,0 followed by a release that selects. All of the events
// but KeyUp belong to the way down, and no MouseUp is raised.
void TestOptdot::spaceKeySelectsOnTheWayUp()
{
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    Optdot* b = placed(&form, QStringLiteral("B"));
    b->setValue(true);
    Recorder events(a);
    sendKey(pOf(*a), QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(events.take(), QStringList({QStringLiteral("KeyDown(32,0)"), QStringLiteral("KeyPress(32)"),
                                         QStringLiteral("Click"), QStringLiteral("MouseDown(1,0,0,0)")}));
    // Click has already been raised, yet the value is still false: a host that reads Value in its
    // Click handler sees the state before the selection.
    QVERIFY(!a->Value());
    QCOMPARE(a->currentMarkIndex(), 2);
    sendKey(pOf(*a), QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(events.take(), QStringList({QStringLiteral("KeyUp(32,0)")}));
    QVERIFY(a->Value());
    QVERIFY(!b->Value());
    QCOMPARE(a->currentMarkIndex(), 4);
}

// The first number is a virtual-key code, the same for "a" and "A" (65); Shift shows in the second
// number. That one is a sum of Shift 1, Ctrl 2 and Alt 4, so Ctrl with Alt gives 6.
void TestOptdot::otherKeysRaiseOnlyKeyDown_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("keyDown");
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << 0 << "KeyDown(65,0)";
    QTest::newRow("shifted letter") << int(Qt::Key_A) << "A" << int(Qt::ShiftModifier) << "KeyDown(65,1)";
    QTest::newRow("digit") << int(Qt::Key_7) << "7" << 0 << "KeyDown(55,0)";
    QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << 0 << "KeyDown(13,0)";
    QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << 0 << "KeyDown(27,0)";
    QTest::newRow("left") << int(Qt::Key_Left) << "" << 0 << "KeyDown(37,0)";
    QTest::newRow("down") << int(Qt::Key_Down) << "" << 0 << "KeyDown(40,0)";
    QTest::newRow("F1") << int(Qt::Key_F1) << "" << 0 << "KeyDown(112,0)";
    QTest::newRow("ctrl alt F12") << int(Qt::Key_F12) << "" << int(Qt::ControlModifier | Qt::AltModifier)
                                  << "KeyDown(123,6)";
}

void TestOptdot::otherKeysRaiseOnlyKeyDown()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, keyDown);
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    Recorder events(a);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    sendKey(pOf(*a), QEvent::KeyPress, key, text, false, mods);
    // The release is sent too, to show that these keys raise no KeyUp, unlike space.
    sendKey(pOf(*a), QEvent::KeyRelease, key, text, false, mods);
    QCOMPARE(events.take(), QStringList{keyDown});
    QVERIFY(!a->Value());
    QCOMPARE(a->currentMarkIndex(), 0);
}

// The Windows virtual-key code hosts expect for each key, as the system's own list
// names them (WinUser.h, VK_...): every key Qt knows is held, on the keypad and off it,
// so that a row of the control's table copied with another key's code, or a key left
// out, is told by its key.  Keys not listed have no code (0).
namespace {
// One expected pair: the Qt key and its Windows code. The name serves the failure message alone.
struct Vk {
    int qt;
    const char* name;
    int code;
};
// Qt names a key by the character typed, Windows by the key on the board, so several Qt keys share
// a code: ";" and ":" are both 0xBA. Letters, digits and F1 to F24 are absent because virtualKey
// works them out from their ranges.
const Vk kVirtualKeys[] = {
    {Qt::Key_Backspace, "VK_BACK", 0x08},       {Qt::Key_Tab, "VK_TAB", 0x09},          {Qt::Key_Backtab, "VK_TAB", 0x09},
    {Qt::Key_Clear, "VK_CLEAR", 0x0C},          {Qt::Key_Return, "VK_RETURN", 0x0D},    {Qt::Key_Enter, "VK_RETURN", 0x0D},
    {Qt::Key_Shift, "VK_SHIFT", 0x10},          {Qt::Key_Control, "VK_CONTROL", 0x11},  {Qt::Key_Alt, "VK_MENU", 0x12},
    {Qt::Key_Pause, "VK_PAUSE", 0x13},          {Qt::Key_CapsLock, "VK_CAPITAL", 0x14}, {Qt::Key_Escape, "VK_ESCAPE", 0x1B},
    {Qt::Key_Space, "VK_SPACE", 0x20},          {Qt::Key_PageUp, "VK_PRIOR", 0x21},     {Qt::Key_PageDown, "VK_NEXT", 0x22},
    {Qt::Key_End, "VK_END", 0x23},              {Qt::Key_Home, "VK_HOME", 0x24},        {Qt::Key_Left, "VK_LEFT", 0x25},
    {Qt::Key_Up, "VK_UP", 0x26},                {Qt::Key_Right, "VK_RIGHT", 0x27},      {Qt::Key_Down, "VK_DOWN", 0x28},
    {Qt::Key_Print, "VK_SNAPSHOT", 0x2C},       {Qt::Key_Insert, "VK_INSERT", 0x2D},    {Qt::Key_Delete, "VK_DELETE", 0x2E},
    {Qt::Key_Help, "VK_HELP", 0x2F},            {Qt::Key_Meta, "VK_LWIN", 0x5B},        {Qt::Key_Menu, "VK_APPS", 0x5D},
    {Qt::Key_NumLock, "VK_NUMLOCK", 0x90},      {Qt::Key_ScrollLock, "VK_SCROLL", 0x91},
    // The punctuation keys of a US keyboard, with Shift or without.
    {Qt::Key_Semicolon, "VK_OEM_1", 0xBA},      {Qt::Key_Colon, "VK_OEM_1", 0xBA},      {Qt::Key_Equal, "VK_OEM_PLUS", 0xBB},
    {Qt::Key_Plus, "VK_OEM_PLUS", 0xBB},        {Qt::Key_Comma, "VK_OEM_COMMA", 0xBC},  {Qt::Key_Less, "VK_OEM_COMMA", 0xBC},
    {Qt::Key_Minus, "VK_OEM_MINUS", 0xBD},      {Qt::Key_Underscore, "VK_OEM_MINUS", 0xBD},
    {Qt::Key_Period, "VK_OEM_PERIOD", 0xBE},    {Qt::Key_Greater, "VK_OEM_PERIOD", 0xBE},
    {Qt::Key_Slash, "VK_OEM_2", 0xBF},          {Qt::Key_Question, "VK_OEM_2", 0xBF},   {Qt::Key_QuoteLeft, "VK_OEM_3", 0xC0},
    {Qt::Key_AsciiTilde, "VK_OEM_3", 0xC0},     {Qt::Key_BracketLeft, "VK_OEM_4", 0xDB}, {Qt::Key_BraceLeft, "VK_OEM_4", 0xDB},
    {Qt::Key_Backslash, "VK_OEM_5", 0xDC},      {Qt::Key_Bar, "VK_OEM_5", 0xDC},        {Qt::Key_BracketRight, "VK_OEM_6", 0xDD},
    {Qt::Key_BraceRight, "VK_OEM_6", 0xDD},     {Qt::Key_Apostrophe, "VK_OEM_7", 0xDE}, {Qt::Key_QuoteDbl, "VK_OEM_7", 0xDE},
    // The digit keys typed with Shift: the digit's code.
    {Qt::Key_ParenRight, "'0'", 0x30},          {Qt::Key_Exclam, "'1'", 0x31},          {Qt::Key_At, "'2'", 0x32},
    {Qt::Key_NumberSign, "'3'", 0x33},          {Qt::Key_Dollar, "'4'", 0x34},          {Qt::Key_Percent, "'5'", 0x35},
    {Qt::Key_AsciiCircum, "'6'", 0x36},         {Qt::Key_Ampersand, "'7'", 0x37},       {Qt::Key_Asterisk, "'8'", 0x38},
    {Qt::Key_ParenLeft, "'9'", 0x39},
};
// The keypad's own keys; its other keys (its arrows, Home ...) are the keys off it.
const Vk kKeypadKeys[] = {
    {Qt::Key_Asterisk, "VK_MULTIPLY", 0x6A}, {Qt::Key_Plus, "VK_ADD", 0x6B},    {Qt::Key_Minus, "VK_SUBTRACT", 0x6D},
    {Qt::Key_Period, "VK_DECIMAL", 0x6E},    {Qt::Key_Slash, "VK_DIVIDE", 0x6F}, {Qt::Key_Enter, "VK_RETURN", 0x0D},
};

// The expected code of `key` and the name it goes by; 0 and "" for a key without one.
std::pair<int, QString> virtualKey(int key, bool keypad)
{
    // The keypad cases must come first, since some keys occur in both tables with different codes:
    // "*" is 0x6A on the keypad but 0x38, the digit 8, off it. Keypad digits count from 0x60, so 5
    // gives 0x65. A keypad key found in neither step, such as Home, falls through to the common
    // codes.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return {0x60 + key - Qt::Key_0, QStringLiteral("VK_NUMPAD%1").arg(key - Qt::Key_0)};
    if (keypad)
        for (const Vk& v : kKeypadKeys)
            if (v.qt == key) return {v.code, QLatin1String(v.name)};
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return {0x41 + key - Qt::Key_A, QStringLiteral("'%1'").arg(QChar(key))};
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return {0x30 + key - Qt::Key_0, QStringLiteral("'%1'").arg(QChar(key))};
    // The function keys run on from 0x70 without a gap: F12 gives 0x70 + 11 = 0x7B, or 123, the
    // number expected in otherKeysRaiseOnlyKeyDown.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return {0x70 + key - Qt::Key_F1, QStringLiteral("VK_F%1").arg(key - Qt::Key_F1 + 1)};
    for (const Vk& v : kVirtualKeys)
        if (v.qt == key) return {v.code, QLatin1String(v.name)};
    return {0, QString()};
}
}  // namespace

void TestOptdot::everyKeyHasItsVirtualKeyCode()
{
    // Takes the keys from Qt's own enum, so a key that a newer Qt adds is checked as well, with 0
    // expected until it is listed here.
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    // Guards against an empty or cut list, with which the loop would pass without testing
    // anything.
    QVERIFY(keys.keyCount() > 400);
    // Mismatches are gathered and reported together, so one run shows every wrong key rather than
    // the first.
    QStringList wrong;
    for (int i = 0; i < keys.keyCount(); ++i) {
        const int key = keys.value(i);
        for (const bool keypad : {false, true}) {
            const auto [code, name] = virtualKey(key, keypad);
            const short got = optdotKeyCode(key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
            if (got != code)
                wrong << QStringLiteral("%1%2 gives %3, not %4%5")
                             .arg(QLatin1String(keys.key(i)), keypad ? QStringLiteral(" on the keypad") : QString())
                             .arg(got)
                             .arg(code)
                             .arg(name.isEmpty() ? QStringLiteral(" (no code)") : QStringLiteral(" (") + name + u')');
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// Every system colour index (the high bit set, WinUser.h's COLOR_ names) against a
// palette whose every group and role has a colour of its own, so that a row of the
// control's table copied with its neighbour's role or group is told by its index.
void TestOptdot::everySystemColourHasItsRole()
{
    struct Row {
        const char* name;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // A row's position is its colour index, so rows must keep this order: the button face is the
    // sixteenth row and thus index 15, or 0x0F. A row put in or taken out would shift all those
    // after it.
    const Row rows[] = {
        {"COLOR_SCROLLBAR", QPalette::Active, QPalette::Button},
        {"COLOR_BACKGROUND", QPalette::Active, QPalette::Dark},
        {"COLOR_ACTIVECAPTION", QPalette::Active, QPalette::Highlight},
        {"COLOR_INACTIVECAPTION", QPalette::Inactive, QPalette::Highlight},
        {"COLOR_MENU", QPalette::Active, QPalette::Window},
        {"COLOR_WINDOW", QPalette::Active, QPalette::Base},
        {"COLOR_WINDOWFRAME", QPalette::Active, QPalette::Shadow},
        {"COLOR_MENUTEXT", QPalette::Active, QPalette::WindowText},
        {"COLOR_WINDOWTEXT", QPalette::Active, QPalette::Text},
        {"COLOR_CAPTIONTEXT", QPalette::Active, QPalette::HighlightedText},
        {"COLOR_ACTIVEBORDER", QPalette::Active, QPalette::Window},
        {"COLOR_INACTIVEBORDER", QPalette::Inactive, QPalette::Window},
        {"COLOR_APPWORKSPACE", QPalette::Active, QPalette::Dark},
        {"COLOR_HIGHLIGHT", QPalette::Active, QPalette::Highlight},
        {"COLOR_HIGHLIGHTTEXT", QPalette::Active, QPalette::HighlightedText},
        {"COLOR_BTNFACE", QPalette::Active, QPalette::Button},
        {"COLOR_BTNSHADOW", QPalette::Active, QPalette::Dark},
        {"COLOR_GRAYTEXT", QPalette::Disabled, QPalette::Text},
        {"COLOR_BTNTEXT", QPalette::Active, QPalette::ButtonText},
        {"COLOR_INACTIVECAPTIONTEXT", QPalette::Inactive, QPalette::HighlightedText},
        {"COLOR_BTNHIGHLIGHT", QPalette::Active, QPalette::Light},
        {"COLOR_3DDKSHADOW", QPalette::Active, QPalette::Shadow},
        {"COLOR_3DLIGHT", QPalette::Active, QPalette::Midlight},
        {"COLOR_INFOTEXT", QPalette::Active, QPalette::ToolTipText},
        {"COLOR_INFOBK", QPalette::Active, QPalette::ToolTipBase},
    };
    QPalette pal;
    // Red tells the group and green the role, so a wrong colour in the message can be read back:
    // Active (0) with Button (1) is 10, 21, 30, or #0a151e.
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            pal.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor(10 + g, 20 + r, 30));
    QStringList wrong;
    for (quint32 i = 0; i < std::size(rows); ++i) {
        const QColor want = pal.color(rows[i].group, rows[i].role), got = optdotColor(0x80000000u | i, pal);
        if (got != want)
            wrong << QStringLiteral("%1 (%2) gives %3, not %4").arg(i).arg(QLatin1String(rows[i].name), got.name(), want.name());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // The first index past the table, 25, must give an invalid colour rather than some fallback.
    QVERIFY(!optdotColor(0x80000000u | quint32(std::size(rows)), pal).isValid());
}

void TestOptdot::autoRepeatPressesAgainAndReleasesOnce()
{
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    Optdot* b = placed(&form, QStringLiteral("B"));
    // B is not checked, but being cleared raises its PropertyChanged all the same. That makes this
    // count a count of how often A's selection ran.
    QSignalSpy valueChanges(b, &Optdot::PropertyChanged);
    Recorder events(a);
    QWidget* p = pOf(*a);
    sendKey(p, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    // While a key is held, the repeats arrive as pairs of release and press, both flagged. Flagged
    // releases must be ignored, or A would be selected before the key is let go.
    for (int i = 0; i < 2; ++i) {
        sendKey(p, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "), true);
        sendKey(p, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "), true);
    }
    QVERIFY(!a->Value());
    sendKey(p, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    const QStringList down = {QStringLiteral("KeyDown(32,0)"), QStringLiteral("KeyPress(32)"),
                              QStringLiteral("Click"), QStringLiteral("MouseDown(1,0,0,0)")};
    // Three presses, the first and two repeats, give the four lines each; only the last, unflagged
    // release gives KeyUp.
    QCOMPARE(events.take(), down + down + down + QStringList{QStringLiteral("KeyUp(32,0)")});
    QVERIFY(a->Value());
    QCOMPARE(valueChanges.count(), 1);  // the selection ran once
}

// Button codes are 1 left, 2 right and 4 middle. Shift codes add up: Shift 1, Ctrl 2 and Alt 4
// make 7 in the last row.
void TestOptdot::buttonsAndShift_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("buttonCode");
    QTest::addColumn<int>("shiftCode");
    QTest::newRow("left") << int(Qt::LeftButton) << 0 << 1 << 0;
    QTest::newRow("right shift") << int(Qt::RightButton) << int(Qt::ShiftModifier) << 2 << 1;
    QTest::newRow("middle ctrl") << int(Qt::MiddleButton) << int(Qt::ControlModifier) << 4 << 2;
    QTest::newRow("left alt") << int(Qt::LeftButton) << int(Qt::AltModifier) << 1 << 4;
    QTest::newRow("right shift ctrl alt") << int(Qt::RightButton)
                                          << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 2 << 7;
}

void TestOptdot::buttonsAndShift()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(int, buttonCode);
    QFETCH(int, shiftCode);
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    QSignalSpy down(a, &Optdot::MouseDown);
    QSignalSpy up(a, &Optdot::MouseUp);
    QTest::mouseClick(a, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(60, 30));
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);
    // The release must report the same button and shift codes as the press, not the buttons still
    // held, which are none by then.
    for (const QList<QVariant>& args : {down.at(0), up.at(0)}) {
        QCOMPARE(args.at(0).toInt(), buttonCode);
        QCOMPARE(args.at(1).toInt(), shiftCode);
    }
}

// The rows are object names of the child parts; the empty one stands for the control itself.
void TestOptdot::positionsAreTwipsOfThePart_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("background") << "";
    QTest::newRow("caption") << "lbl";
    QTest::newRow("mark box") << "p";
}

void TestOptdot::positionsAreTwipsOfThePart()
{
    QFETCH(QString, part);
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    QWidget* target = part.isEmpty() ? static_cast<QWidget*>(a) : a->findChild<QWidget*>(part);
    const QPoint at(3, 4);
    Recorder events(a);
    sendMove(target, at);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    // Positions count from the corner of the part that was hit, not of the control, though the
    // scale is the control's. At 96 dpi (3, 4) reads 45,60 in each part.
    const QString inPart = QStringLiteral("%1,%2").arg(tw(at.x(), false, *a)).arg(tw(at.y(), true, *a));
    // A move over the mark box tells where the mark box stands instead.
    const QString move = part == QLatin1String("p")
                             ? QStringLiteral("%1,%2").arg(tw(target->x(), false, *a)).arg(tw(target->y(), true, *a))
                             : inPart;
    QCOMPARE(events.take(), QStringList({QStringLiteral("MouseMove(0,0,%1)").arg(move),
                                         QStringLiteral("MouseDown(1,0,%1)").arg(inPart),
                                         QStringLiteral("MouseUp(1,0,%1)").arg(inPart)}));
}

void TestOptdot::disabledShowsGreyAndTakesNoInput()
{
    QWidget form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Optdot* a = placed(&form, QStringLiteral("A"));
    Optdot* b = placed(&form, QStringLiteral("B"));
    // A child created after its parent was shown stays hidden until it is shown itself.
    a->show();
    b->setValue(true);
    b->setEnabled(false);
    QCOMPARE(b->currentMarkIndex(), 7);
    a->setEnabled(false);
    QCOMPARE(a->currentMarkIndex(), 3);
    QCOMPARE(captionColour(*a), QApplication::palette().color(QPalette::Disabled, QPalette::Text));

    Recorder events(a);
    // Each part gets every kind of input. Focus needs its own check: Qt drops mouse and key events
    // for a disabled widget but still delivers focus events, so the control has to ignore those
    // itself.
    for (QWidget* part : {static_cast<QWidget*>(a), static_cast<QWidget*>(lblOf(*a)), pOf(*a)}) {
        sendMove(part, QPoint(2, 2));
        QTest::mouseClick(part, Qt::LeftButton, {}, QPoint(2, 2));
        sendKey(part, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
        sendKey(part, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
        sendFocus(part, QEvent::FocusIn);
    }
    QCOMPARE(events.take(), QStringList());
    QVERIFY(!a->Value());
    QCOMPARE(a->currentMarkIndex(), 3);
    QVERIFY(!timerOf(*a)->isActive());

    a->setEnabled(true);
    b->setEnabled(true);
    QCOMPARE(a->currentMarkIndex(), 0);
    QCOMPARE(b->currentMarkIndex(), 4);
    QCOMPARE(captionColour(*a), QColor(Qt::black));

    // Switched off through QWidget, it looks disabled all the same.
    static_cast<QWidget*>(a)->setEnabled(false);
    // The cast calls QWidget's own setEnabled, which is not virtual, so the control's setter does
    // not run. The look has to follow from the change of state alone.
    QVERIFY(!a->Enabled());
    QCOMPARE(a->currentMarkIndex(), 3);
}

void TestOptdot::foreColorWhileDisabledWaits()
{
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    a->setEnabled(false);
    // The new colour is stored but the grey stays on show; enabling the control then brings out
    // the red.
    a->setForeColor(0x000000FF);
    QCOMPARE(captionColour(*a), QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    a->setEnabled(true);
    QCOMPARE(captionColour(*a), QColor(Qt::red));
}

void TestOptdot::colours_data()
{
    const QPalette pal = QApplication::palette();
    QTest::addColumn<uint>("ole");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("red") << 0x000000FFu << QColor(Qt::red);
    QTest::newRow("blue") << 0x00FF0000u << QColor(Qt::blue);
    // Plain colours have red in the lowest byte, the reverse of the usual web order: 0x00336699 is
    // red 0x99, green 0x66, blue 0x33.
    QTest::newRow("mixed") << 0x00336699u << QColor(0x99, 0x66, 0x33);
    QTest::newRow("button face") << 0x8000000Fu << pal.color(QPalette::Button);
    QTest::newRow("grey text") << 0x80000011u << pal.color(QPalette::Disabled, QPalette::Text);
    QTest::newRow("window text") << 0x80000008u << pal.color(QPalette::Text);
    QTest::newRow("window") << 0x80000005u << pal.color(QPalette::Base);
    QTest::newRow("tool tip back") << 0x80000018u << pal.color(QPalette::ToolTipBase);
    // One past the last known index, 0x18.
    QTest::newRow("no such index") << 0x80000019u << QColor();
}

void TestOptdot::colours()
{
    QFETCH(uint, ole);
    QFETCH(QColor, expected);
    QCOMPARE(optdotColor(ole, QApplication::palette()), expected);
    if (!expected.isValid())
        return;
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    // The same number goes to both properties, so caption and background are shown to use the same
    // translation.
    a->setForeColor(ole);
    a->setBackColor(ole);
    QCOMPARE(captionColour(*a), expected);
    QCOMPARE(a->palette().color(QPalette::Window), expected);
}

void TestOptdot::hoverEntersOnceAndTickRestores()
{
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    Recorder events(a);
    sendMove(a, QPoint(40, 10));
    sendMove(a, QPoint(41, 10));
    // The move onto the caption is still inside the control, so it is no new entry. Of the three
    // moves just the first is reported.
    sendMove(lblOf(*a), QPoint(3, 3));
    QCOMPARE(a->currentMarkIndex(), 1);
    QCOMPARE(events.take(), QStringList{QStringLiteral("MouseMove(0,0,%1,%2)").arg(tw(40, false, *a)).arg(tw(10, true, *a))});
    QVERIFY(timerOf(*a)->isActive());

    pointerAt(*a, QPoint(40, 10));
    // The tick is called by hand, so the test does not wait for the timer, and the pointer source
    // stands in for the real cursor. With the pointer still inside, the tick must change nothing.
    a->Timer1_Timer();
    QCOMPARE(a->currentMarkIndex(), 1);
    pointerAt(*a, QPoint(-1, 10));
    a->Timer1_Timer();
    QCOMPARE(a->currentMarkIndex(), 0);
    QVERIFY(!timerOf(*a)->isActive());
    QCOMPARE(events.take(), QStringList{QStringLiteral("MouseOut")});

    // Entering again, checked: the checked hover look.
    a->setValue(true);
    sendMove(pOf(*a), QPoint(5, 5));
    QCOMPARE(a->currentMarkIndex(), 5);
    QCOMPARE(events.take().size(), 1);
}

void TestOptdot::hoverEdgeLinesCountInside_data()
{
    QTest::addColumn<QPoint>("offset");  // from the control's lower right corner
    QTest::addColumn<bool>("inside");
    QTest::newRow("right edge line") << QPoint(0, -5) << true;
    QTest::newRow("bottom edge line") << QPoint(-5, 0) << true;
    QTest::newRow("corner") << QPoint(0, 0) << true;
    QTest::newRow("past the right") << QPoint(1, -5) << false;
    QTest::newRow("past the bottom") << QPoint(-5, 1) << false;
}

void TestOptdot::hoverEdgeLinesCountInside()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, inside);
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    sendMove(a, QPoint(10, 10));
    // (width, height) is already one pixel beyond the last row and column, yet it counts as
    // inside. For a width of 128, x = 128 keeps the hover and 129 ends it.
    pointerAt(*a, QPoint(a->width(), a->height()) + offset);
    QSignalSpy out(a, &Optdot::MouseOut);
    a->Timer1_Timer();
    QCOMPARE(out.count(), inside ? 0 : 1);
    QCOMPARE(a->currentMarkIndex(), inside ? 1 : 0);
}

void TestOptdot::pressHoldsTheLookUntilReleased()
{
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    Recorder events(a);
    sendMove(a, QPoint(10, 10));
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(a->currentMarkIndex(), 2);
    sendMove(a, QPoint(11, 10), Qt::LeftButton);  // no hover step while pressed
    pointerAt(*a, QPoint(-20, -20));
    // The pointer is far outside, but a tick during a press must neither restore the look nor
    // raise MouseOut.
    a->Timer1_Timer();
    QCOMPARE(a->currentMarkIndex(), 2);
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(-20, -20));  // let go outside: no selection
    QVERIFY(!a->Value());
    // A release outside draws nothing, so the pressed look stays until the next tick finds the
    // pointer away and restores the normal one.
    QCOMPARE(a->currentMarkIndex(), 2);
    a->Timer1_Timer();
    QCOMPARE(a->currentMarkIndex(), 0);
    const QStringList got = events.take();
    // Move, press, release and MouseOut: the move with the button held and the tick during the
    // press added no line.
    QCOMPARE(got.size(), 4);
    QVERIFY(got.at(0).startsWith(QLatin1String("MouseMove")));
    QVERIFY(got.at(1).startsWith(QLatin1String("MouseDown")));
    QVERIFY(got.at(2).startsWith(QLatin1String("MouseUp")));
    QCOMPARE(got.at(3), QStringLiteral("MouseOut"));
}

void TestOptdot::leaveEndsTheHover()
{
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    pointerAt(*a, QPoint(10, 10));  // where the window system no longer tells the pointer
    sendMove(a, QPoint(10, 10));
    QSignalSpy out(a, &Optdot::MouseOut);
    QEvent leave(QEvent::Leave);
    // The pointer source still answers with a point inside, so the hover can end here only if the
    // leave event is taken at its word.
    QApplication::sendEvent(a, &leave);
    QCOMPARE(out.count(), 1);
    QCOMPARE(a->currentMarkIndex(), 0);
    QVERIFY(!timerOf(*a)->isActive());

    // The focus look has no timer running: leaving keeps it.
    sendFocus(pOf(*a), QEvent::FocusIn);
    // Still one MouseOut below: leaving acts only while the hover timer runs, and gaining the
    // focus does not start it.
    QApplication::sendEvent(a, &leave);
    QCOMPARE(a->currentMarkIndex(), 1);
    QCOMPARE(out.count(), 1);
}

void TestOptdot::focusGivesTheHoverLook()
{
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    Recorder events(a);
    // With the pointer away, any tick would restore the normal look, so the hover look has to hold
    // by the timer being off.
    pointerAt(*a, QPoint(-50, -50));
    sendFocus(pOf(*a), QEvent::FocusIn);
    QCOMPARE(a->currentMarkIndex(), 1);
    QVERIFY(!timerOf(*a)->isActive());
    QCOMPARE(events.take(), QStringList{QStringLiteral("MouseMove(0,0,0,0)")});

    // Losing it shows the hover look once more with the timer on, so the next tick
    // with the pointer away restores the normal look.
    sendFocus(pOf(*a), QEvent::FocusOut);
    QCOMPARE(a->currentMarkIndex(), 1);
    QVERIFY(timerOf(*a)->isActive());
    a->Timer1_Timer();
    QCOMPARE(a->currentMarkIndex(), 0);
    QCOMPARE(events.take(), QStringList({QStringLiteral("MouseMove(0,0,0,0)"), QStringLiteral("MouseOut")}));

    // Checked, and the pointer over it already: gaining the focus keeps the look.
    a->setValue(true);
    sendMove(a, QPoint(10, 10));
    QCOMPARE(a->currentMarkIndex(), 5);
    events.take();
    sendFocus(pOf(*a), QEvent::FocusIn);
    QCOMPARE(a->currentMarkIndex(), 5);
    // The running hover timer is stopped: from here the focus holds the look, and the pointer
    // leaving no longer ends it. No MouseMove comes, since the look did not change.
    QVERIFY(!timerOf(*a)->isActive());
    QCOMPARE(events.take(), QStringList());
}

void TestOptdot::layoutFromHeight_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("label");
    QTest::addColumn<int>("markTop");
    QTest::addColumn<int>("labelTop");
    // The expected tops take the height less the part's, round that to a whole number with halves
    // to even, then halve it and drop the remainder. Here the mark gives 885 - 195 = 690, so 345,
    // and the caption 885 - 180 = 705, so 352.
    QTest::newRow("new control") << 885.0 << 180.0 << 345 << 352;
    QTest::newRow("odd difference") << 300.0 << 195.0 << 52 << 52;
    // 300.5 - 195 = 105.5 rounds up to 106, so 53; the caption's 106.5 rounds down to 106 and
    // gives 53 too.
    QTest::newRow("half up to even") << 300.5 << 194.0 << 53 << 53;
    // 299.5 - 195 = 104.5 rounds down to 104 and the caption's 103.5 up to 104, so both are 52.
    QTest::newRow("half down to even") << 299.5 << 196.0 << 52 << 52;
    // Parts taller than the control start above it. The remainder is dropped towards zero: 100 -
    // 195 = -95 gives -47, not -48.
    QTest::newRow("lower than the mark") << 100.0 << 240.0 << -47 << -70;
    QTest::newRow("one twip over") << 196.0 << 195.0 << 0 << 0;
}

void TestOptdot::layoutFromHeight()
{
    QFETCH(double, height);
    QFETCH(double, label);
    QFETCH(int, markTop);
    QFETCH(int, labelTop);
    const OptdotLayout l = optdotLayout(height, label);
    QCOMPARE(l.markTop, markTop);
    QCOMPARE(l.labelTop, labelTop);
    QCOMPARE(l.markLeft, 0);
    QCOMPARE(l.markSize, 195);
    QCOMPARE(l.labelLeft, 240);
}

void TestOptdot::controlPlacesItsParts()
{
    QCOMPARE(optdotTwipsToPixels(195, 96), 13);
    QCOMPARE(optdotPixelsToTwips(13, 96), 195.0);
    QWidget form;
    Optdot* a = placed(&form, QStringLiteral("A"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const double dpiX = a->logicalDpiX(), dpiY = a->logicalDpiY();
    // At 96 dpi this is 20 px, down from 59, so the parts must move by themselves on the resize.
    a->resize(a->width(), optdotTwipsToPixels(300, dpiY));
    // The caption's height depends on the font, so the expected layout starts from the height the
    // label really has.
    const OptdotLayout l = optdotLayout(optdotPixelsToTwips(a->height(), dpiY), optdotPixelsToTwips(lblOf(*a)->height(), dpiY));
    QCOMPARE(pOf(*a)->geometry(), QRect(0, optdotTwipsToPixels(l.markTop, dpiY), optdotTwipsToPixels(195, dpiX),
                                        optdotTwipsToPixels(195, dpiY)));
    QCOMPARE(lblOf(*a)->pos(), QPoint(optdotTwipsToPixels(240, dpiX), optdotTwipsToPixels(l.labelTop, dpiY)));
    // Without tracking Qt reports moves only while a button is held, and the hover would not start
    // on a part that lacked it.
    QVERIFY(pOf(*a)->hasMouseTracking() && lblOf(*a)->hasMouseTracking() && a->hasMouseTracking());
    QCOMPARE(pOf(*a)->focusPolicy(), Qt::StrongFocus);

    // A caption wider than the control is cut: the control keeps its size.
    const QSize before = a->size();
    a->setCaption(QString(200, QLatin1Char('W')));
    QCOMPARE(a->size(), before);
    QVERIFY(lblOf(*a)->width() > a->width());
}

void TestOptdot::picturesFollowTheSpans_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 8; ++i)
        QTest::addRow("picture %d", i) << i;
}

void TestOptdot::picturesFollowTheSpans()
{
    QFETCH(int, index);
    // The first and last opaque column of each of the 13 rows, which make a disc: row 0 spans
    // columns 4 to 8, row 6 the full 0 to 12.
    static const int first[13] = {4, 2, 1, 1, 0, 0, 0, 0, 0, 1, 1, 2, 4};
    static const int last[13] = {8, 10, 11, 11, 12, 12, 12, 12, 12, 11, 11, 10, 8};
    const QImage img = Optdot::markPicture(index);
    QCOMPARE(img.size(), QSize(13, 13));
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            const bool opaque = x >= first[y] && x <= last[y];
            // Alpha must be exactly 255 inside the spans and 0 outside, so a picture with softened
            // edges fails.
            QVERIFY2(qAlpha(img.pixel(x, y)) == (opaque ? 255 : 0), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    // Each look differs from the seven others; the checked ones carry the dot.
    for (int other = 0; other < 8; ++other)
        if (other != index)
            QVERIFY(Optdot::markPicture(other) != img);
    const QColor centre = img.pixelColor(6, 6);
    // The dot is green for the checked looks 4, 5 and 6; the disabled one, 7, has no green centre.
    // The margin of 40 below keeps a greyish centre from passing as green.
    const bool greenDot = index >= 4 && index < 7;
    QCOMPARE(centre.green() > centre.red() + 40, greenDot);
    // The topmost pixel of the ring: the two disabled looks, 3 and 7, share one colour and the
    // other six another.
    QCOMPARE(img.pixelColor(6, 0), index % 4 == 3 ? QColor(0xCBC9BB) : QColor(0x215481));
}

void TestOptdot::controlDrawsItsOwnMark()
{
    // Eight controls driven into the eight looks, rendered to a PNG in the build folder;
    // each mark box must show its picture over the control's background.
    QWidget strip;
    // At 96 dpi a control is 128 by 59 px, so a step of 130 and a height of 60 keep the eight from
    // overlapping or being cut.
    strip.resize(8 * 130, 60);
    QList<Optdot*> controls;
    for (int i = 0; i < 8; ++i) {
        Optdot* c = placed(&strip, QStringLiteral("opt%1").arg(i));
        c->move(i * 130, 0);
        c->setCaption(QStringLiteral("外观 %1").arg(i));
        c->setValue(i >= 4);
        // The checked state is set first, then i % 4 picks the look to drive the control into, so
        // 5 is checked and hovered. No event loop runs before the grab, so the hover timer cannot
        // tick and undo look 1; the press is left without a release to hold look 2.
        switch (i % 4) {
        case 1: sendMove(c, QPoint(60, 10)); break;
        case 2: QTest::mousePress(c, Qt::LeftButton, {}, QPoint(60, 10)); break;
        case 3: c->setEnabled(false); break;
        default: break;
        }
        QCOMPARE(c->currentMarkIndex(), i);
        controls << c;
    }
    const QImage shot = strip.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(shot.save(outputPath(QStringLiteral("optdot_looks.png"))));
    const QColor back = QApplication::palette().color(QPalette::Button);
    for (int i = 0; i < 8; ++i) {
        QImage expected(13, 13, QImage::Format_ARGB32);
        expected.fill(back);
        // The painter is a temporary that ends with this statement, so the image is finished
        // before it is read. Drawing over the filled background makes the transparent corners part
        // of the comparison too.
        QPainter(&expected).drawImage(0, 0, Optdot::markPicture(i));
        const QPoint origin = controls[i]->pos() + pOf(*controls[i])->pos();
        // A grab has device pixels, so on a scaled screen each logical position must be
        // multiplied: at a ratio of 2, mark pixel 3 is read 6 further on.
        const qreal dpr = shot.devicePixelRatio();
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                QCOMPARE(shot.pixelColor(QPoint(qRound((origin.x() + x) * dpr), qRound((origin.y() + y) * dpr))),
                         expected.pixelColor(x, y));
    }
    // The pictures alone, enlarged, for a look by eye.
    QImage big(8 * 120, 120, QImage::Format_ARGB32);
    big.fill(back);
    QPainter painter(&big);
    // Each picture is enlarged eight times, 13 to 104 px, with a margin of 8 on either side in a
    // cell of 120.
    for (int i = 0; i < 8; ++i)
        painter.drawImage(QRect(i * 120 + 8, 8, 104, 104), Optdot::markPicture(i));
    // Ends the painting before the image is saved.
    painter.end();
    QVERIFY(big.save(outputPath(QStringLiteral("optdot_pictures.png"))));
}

// Creates the application object the widgets need, then runs the slots. The include after it is
// there because a class with Q_OBJECT in a .cpp file needs its moc output compiled into the same
// file.
QTEST_MAIN(TestOptdot)
#include "tst_optdot.moc"
