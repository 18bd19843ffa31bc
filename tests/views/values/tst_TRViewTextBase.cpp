/*
 * Tests the text views built on TRViewTextBase, each showing one value from a TRVelmoraInfo model,
 * a label caption or a formatted time in a TRStaticText control. init gives each test a fresh
 * panel and model, and cleanup clears any scripted dialog answer before releasing both. Views are
 * created by class name from the registry and attached with SetInfo, and most tests call Detach
 * when they finish. Table rows set up the model through ViewStep functions and compare the control
 * text after Update. Other tests cover defaults, the saved element order, load rules, round trips,
 * the popup menu and the properties dialog.
 */
#include "views/values/TRViewTextBase.h"

#include "platform/gui/TRStaticText.h"
#include "racedata/TRVelmoraInfo.h"
#include "support/ViewChecks.h"
#include "views/BuiltInViews.h"
#include "views/ViewRegistry.h"
#include "views/values/TRViewBestLap.h"
#include "views/values/TRViewLabel.h"
#include "views/values/TRViewTimeBase.h"
#include "views/support/DialogAnswers.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

using ViewStep = std::function<void(TRVelmoraInfo&, TRViewTextBase&)>;
// Registers ViewStep with the meta-type system so QTest data columns can carry it.
Q_DECLARE_METATYPE(ViewStep)

namespace {
constexpr TMicroTime Second = MicroTime::MicrosecondsPerSecond;
constexpr TMicroTime Hour = MicroTime::MicrosecondsPerHour;

// Views that save a timeFormat element, as savesElementsInOrder_data lists; OtherViews save none.
const QStringList TimeViews{u"ViewBestLapTime"_s, u"ViewCurrentRaceTime"_s, u"ViewCurrentTime"_s,
                            u"ViewRaceTimeToGo"_s};
const QStringList OtherViews{u"ViewRunDescription"_s, u"ViewLapsToGo"_s,  u"ViewXMLDescription"_s,
                             u"ViewBestLap"_s,        u"ViewBestSpeed"_s, u"ViewTrackLength"_s,
                             u"ViewTrackName"_s,      u"ViewBestName"_s};

QStringList AllViews()
{
    return TimeViews + OtherViews + QStringList{u"ViewLabel"_s};
}

// Sets best lap time and number together; rows pass 0, NoLapTime or a negative time to test what
// counts as no best lap.
ViewStep BestLap(TMicroTime time, qint32 number = 4)
{
    return [=](TRVelmoraInfo& model, TRViewTextBase&) {
        model.SetBestLapTime(time);
        model.SetBestLapNumber(number);
    };
}

ViewStep Track(long double length, const QString& name = u"Ring"_s)
{
    return [=](TRVelmoraInfo& model, TRViewTextBase&) {
        model.GetTrack()->SetLength(length);
        model.GetTrack()->SetName(name);
    };
}

// The reference dynamic_cast throws std::bad_cast for a view that is not a TRViewTimeBase, so only
// time-view rows use this step.
ViewStep TimeFormat(const QString& format, const ViewStep& then)
{
    return [=](TRVelmoraInfo& model, TRViewTextBase& view) {
        dynamic_cast<TRViewTimeBase&>(view).SetTimeFormat(format);
        then(model, view);
    };
}

// Speed depends on both the best lap time and the track length, so this step sets both, and the
// track name stays Ring.
ViewStep Speed(TMicroTime lapTime, long double length)
{
    return [=](TRVelmoraInfo& model, TRViewTextBase& view) {
        BestLap(lapTime)(model, view);
        Track(length)(model, view);
    };
}

ViewStep Holder(const QString& first, const QString& last, TMicroTime lapTime)
{
    return [=](TRVelmoraInfo& model, TRViewTextBase&) {
        TRCompetitorInfo* holder = model.FindCompetitor(u"7"_s);
        holder->SetFirstName(first);
        holder->SetLastName(last);
        model.SetBestLapCompetitor(holder);
        model.SetBestLapTime(lapTime);
    };
}

std::shared_ptr<TRViewTextBase> MakeView(const QString& className, QWidget* parent)
{
    // dynamic_pointer_cast gives a null pointer for a view that is not a TRViewTextBase, which
    // callers catch with QVERIFY(view).
    return std::dynamic_pointer_cast<TRViewTextBase>(CreateView(className, parent));
}

TRStaticText* Text(const TRViewTextBase& view)
{
    return qobject_cast<TRStaticText*>(view.GetControl());
}

void Load(TRViewTextBase& view, const QString& viewerText)
{
    QDomDocument document;
    QVERIFY(document.setContent(viewerText));
    // Hands LoadFromXml the className element rather than the Viewer root, as roundTrip does.
    view.LoadFromXml(document.documentElement().firstChildElement(u"className"_s));
}
} // namespace

class tst_TRViewTextBase : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> panel;
    std::unique_ptr<TRVelmoraInfo> model;

private Q_SLOTS:
    void initTestCase() { RegisterBuiltInViews(); }
    void init()
    {
        panel = std::make_unique<QWidget>();
        model = std::make_unique<TRVelmoraInfo>();
    }
    void cleanup()
    {
        // Clears any scripted dialog answer so it cannot answer a dialog in the next test.
        ModalDialogs::SetDialogAnswer({});
        model.reset();
        panel.reset();
    }

    void registeredInOrder()
    {
        const QStringList ours{
            u"ViewRunDescription"_s, u"ViewLabel"_s,           u"ViewBestLapTime"_s,
            u"ViewLapsToGo"_s,       u"ViewCurrentRaceTime"_s, u"ViewCurrentTime"_s,
            u"ViewXMLDescription"_s, u"ViewBestLap"_s,         u"ViewBestSpeed"_s,
            u"ViewTrackLength"_s,    u"ViewTrackName"_s,       u"ViewRaceTimeToGo"_s,
            u"ViewBestName"_s};
        QStringList registered = RegisteredViewClasses();
        // Classes outside this list are dropped, so the comparison checks only the relative order
        // of these views in the registry.
        registered.removeIf([&](const QString& name) { return !ours.contains(name); });
        QCOMPARE(registered, ours);
    }

    void showsModelValue_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<ViewStep>("step");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const QString& className, const ViewStep& step,
                            const QString& expected) {
            QTest::newRow(name) << className << step << expected;
        };
        const ViewStep nothing = [](TRVelmoraInfo&, TRViewTextBase&) {};
        const long double infinity = std::numeric_limits<long double>::infinity();
        // The infinity and NaN rows check that non-finite numbers give an empty text.
        const long double nan = std::numeric_limits<long double>::quiet_NaN();

        row(
            "run description", u"ViewRunDescription"_s,
            [](TRVelmoraInfo& m, TRViewTextBase&) {
                m.GetRun()->SetDescription(u"Final A & B [R]"_s);
            },
            u"Final A & B [R]"_s);
        row("run description empty", u"ViewRunDescription"_s, nothing, QString());
        row(
            "label", u"ViewLabel"_s,
            [](TRVelmoraInfo&, TRViewTextBase& v) {
                dynamic_cast<TRViewLabel&>(v).SetCaption(u"Start & <finish>"_s);
            },
            u"Start & <finish>"_s);

        // 75,500,000 µs is 1:15.5; the default hh:mm:ss drops the fraction, giving 00:01:15, while
        // nn:ss.zzz keeps it as 01:15.500.
        row("best lap time", u"ViewBestLapTime"_s, BestLap(75'500'000), u"00:01:15"_s);
        row("best lap time formatted", u"ViewBestLapTime"_s,
            TimeFormat(u"nn:ss.zzz"_s, BestLap(75'500'000)), u"01:15.500"_s);
        // Zero, NoLapTime and negative times all count as no best lap and give an empty text.
        row("best lap time 0", u"ViewBestLapTime"_s, BestLap(0), QString());
        row("best lap time of no time", u"ViewBestLapTime"_s, BestLap(RaceModel::NoLapTime),
            QString());
        row("best lap time negative", u"ViewBestLapTime"_s, BestLap(-Second), QString());

        // 9999 laps to go shows "-", while 9998, 0 and negative counts show as plain numbers.
        for (const auto& [laps, text] : {std::pair{9999, u"-"_s},
                                         {12, u"12"_s},
                                         {0, u"0"_s},
                                         {-1, u"-1"_s},
                                         {9998, u"9998"_s}}) {
            QTest::addRow("laps to go %d", laps)
                << u"ViewLapsToGo"_s
                << ViewStep([laps](TRVelmoraInfo& m, TRViewTextBase&) { m.SetLapsToGo(laps); })
                << text;
        }

        const ViewStep longRace = [](TRVelmoraInfo& m, TRViewTextBase&) {
            // 26 hours, 3 minutes and 4 seconds: hh shows the hour within a day, so 26 becomes 02,
            // while bb gives all 26 hours.
            m.SetRaceTime(26 * Hour + 3 * 60 * Second + 4 * Second);
        };
        row("race time 0", u"ViewCurrentRaceTime"_s, nothing, u"00:00:00"_s);
        row("race time", u"ViewCurrentRaceTime"_s, longRace, u"02:03:04"_s);
        row("race time in total hours", u"ViewCurrentRaceTime"_s,
            TimeFormat(u"bb:nn:ss"_s, longRace), u"26:03:04"_s);
        row(
            "current time", u"ViewCurrentTime"_s,
            [](TRVelmoraInfo& m, TRViewTextBase&) {
                // With the default hh:mm:ss format only the time of day appears.
                m.SetCurrentTime(EncodeMicroseconds(2024, 5, 18, 14, 30, 5, 0));
            },
            u"14:30:05"_s);
        row(
            "time to go 0", u"ViewRaceTimeToGo"_s,
            [](TRVelmoraInfo& m, TRViewTextBase&) { m.SetTimeToGo(0); }, u"00:00:00"_s);
        row("time to go", u"ViewRaceTimeToGo"_s,
            TimeFormat(u"n:ss"_s,
                       [](TRVelmoraInfo& m, TRViewTextBase&) { m.SetTimeToGo(300 * Second); }),
            u"5:00"_s);

        row(
            "layout description", u"ViewXMLDescription"_s,
            [](TRVelmoraInfo& m, TRViewTextBase&) { m.SetXmlDescription(u"Sprint"_s); },
            u"Sprint"_s);

        row("best lap", u"ViewBestLap"_s, BestLap(60 * Second, 4), u"4"_s);
        // The lap number shows only with a best lap time; with time 0 the text stays empty even
        // though the number is 4.
        row("best lap without a time", u"ViewBestLap"_s, BestLap(0, 4), QString());

        // Speed is length per hour: 2.5 × 3600 s / 75.5 s = 119.205…, shown with two decimals as
        // 119.21; a whole hour over a length of 1,000,000 gives 1000000.00.
        row("best speed", u"ViewBestSpeed"_s, Speed(75'500'000, 2.5L), u"119.21"_s);
        row("best speed round", u"ViewBestSpeed"_s, Speed(Hour, 1000000), u"1000000.00"_s);
        row("best speed length 0", u"ViewBestSpeed"_s, Speed(75'500'000, 0), QString());
        // A zero, negative, infinite or NaN length, no best lap, or a speed too large to be finite
        // all give an empty text.
        row("best speed length negative", u"ViewBestSpeed"_s, Speed(75'500'000, -2.5L), QString());
        row("best speed without a best lap", u"ViewBestSpeed"_s, Speed(0, 2.5L), QString());
        row("best speed infinite length", u"ViewBestSpeed"_s, Speed(Second, infinity), QString());
        row("best speed NaN length", u"ViewBestSpeed"_s, Speed(Second, nan), QString());
        row("best speed overflows", u"ViewBestSpeed"_s,
            Speed(1, std::numeric_limits<long double>::max()), QString());

        row("track length", u"ViewTrackLength"_s, Track(2.5L), u"2.5"_s);
        row("track length 0", u"ViewTrackLength"_s, Track(0), QString());
        // Track length shows up to 15 significant digits without trailing zeros; only 0 and
        // non-finite lengths are hidden, while a negative one is shown.
        row("track length negative", u"ViewTrackLength"_s, Track(-1.25L), u"-1.25"_s);
        row("track length 15 digits", u"ViewTrackLength"_s, Track(1.0L / 3),
            u"0.333333333333333"_s);
        row("track length whole", u"ViewTrackLength"_s, Track(4000), u"4000"_s);
        row("track length infinite", u"ViewTrackLength"_s, Track(infinity), QString());
        row("track length NaN", u"ViewTrackLength"_s, Track(nan), QString());

        row("track name", u"ViewTrackName"_s, Track(2.5L, u"Ring"_s), u"Ring"_s);
        // The track name is hidden while the length is 0.
        row("track name of length 0", u"ViewTrackName"_s, Track(0, u"Ring"_s), QString());

        row("best name", u"ViewBestName"_s, Holder(u"Ann"_s, u"Berg"_s, Second), u"Ann Berg"_s);
        // An empty first name leaves just the last name, with no leading space.
        row("best name without first name", u"ViewBestName"_s, Holder(QString(), u"Berg"_s, Second),
            u"Berg"_s);
        row("best name without a best lap", u"ViewBestName"_s, Holder(u"Ann"_s, u"Berg"_s, 0),
            QString());
        // A best lap time without a holder competitor gives an empty name.
        row("best name without a holder", u"ViewBestName"_s, BestLap(Second), QString());
    }
    void showsModelValue()
    {
        QFETCH(QString, className);
        QFETCH(ViewStep, step);
        QFETCH(QString, expected);
        const auto view = MakeView(className, panel.get());
        QVERIFY(view);
        // Stale text first, so an empty expected value proves that Update wrote the empty text
        // rather than leaving the old one.
        Text(*view)->setText(u"stale"_s);
        view->SetInfo(model.get());

        step(*model, *view);
        view->Update();

        QCOMPARE(Text(*view)->text(), expected);
        view->Detach();
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("className");
        for (const QString& name : AllViews())
            QTest::newRow(qPrintable(name)) << name;
    }
    void defaults()
    {
        QFETCH(QString, className);
        const auto view = MakeView(className, panel.get());
        QVERIFY(view);
        TRStaticText* text = Text(*view);
        QVERIFY(text);

        QCOMPARE(text->parentWidget(), panel.get());
        // Every text view starts at 40,40, 100×25, in a bold 12-point font, centred, in silver.
        QCOMPARE(text->geometry(), QRect(40, 40, 100, 25));
        TRFont font;
        font.Size = 12;
        font.Bold = true;
        QCOMPARE(text->GetFont(), font);
        QCOMPARE(view->GetFont(), font);
        QCOMPARE(view->GetAlignment(), TAlignment::taCenter);
        QCOMPARE(text->GetAlignment(), TAlignment::taCenter);
        QCOMPARE(view->GetViewColor(), Colors::clSilver);
        QCOMPARE(text->GetColor(), Colors::clSilver);
        QCOMPARE(text->text(), QString());
        QCOMPARE(view->GetViewClassName(), className);
        // The receiver name is the class name with a TR prefix.
        QCOMPARE(view->GetReceiverName(), u"TR"_s + className);
        if (auto* timeView = dynamic_cast<TRViewTimeBase*>(view.get()))
            QCOMPARE(timeView->GetTimeFormat(), u"hh:mm:ss"_s);
        view->Detach();
    }

    void withoutModelOnlyColourShows()
    {
        const auto view = MakeView(u"ViewXMLDescription"_s, panel.get());
        model->SetXmlDescription(u"Sprint"_s);
        view->SetViewColor(Colors::clRed);
        view->Update();
        // Without SetInfo, Update shows no model value, but the view colour still reaches the
        // control.
        QCOMPARE(Text(*view)->text(), QString());
        QCOMPARE(Text(*view)->GetColor(), Colors::clRed);
        view->Detach();
    }

    void monitorInfoUpdatesUntilDetached()
    {
        const auto raceTime = MakeView(u"ViewCurrentRaceTime"_s, panel.get());
        const auto label = MakeView(u"ViewLabel"_s, panel.get());
        raceTime->SetInfo(model.get());
        label->SetInfo(model.get());
        dynamic_cast<TRViewLabel&>(*label).SetCaption(u"waits for an update"_s);

        // The race time view refreshes as soon as the model changes, without an Update call; the
        // label's caption does not appear this way.
        model->SetRaceTime(300 * Second);
        QCOMPARE(Text(*raceTime)->text(), u"00:05:00"_s);
        QCOMPARE(Text(*label)->text(), QString());

        raceTime->Detach();
        // After Detach the view no longer follows the model, so 600 s never shows.
        model->SetRaceTime(600 * Second);
        QCOMPARE(Text(*raceTime)->text(), u"00:05:00"_s);
    }

    void savesElementsInOrder_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("names");
        // Every view saves its bounds first; the label then writes viewColor and caption before
        // alignment, while the others write alignment first.
        const QStringList bounds{u"className"_s, u"left"_s, u"top"_s, u"width"_s, u"height"_s};
        for (const QString& name : TimeViews) {
            QTest::newRow(qPrintable(name))
                << name
                << bounds + QStringList{u"alignment"_s, u"viewColor"_s, u"timeFormat"_s, u"font"_s};
        }
        for (const QString& name : OtherViews) {
            QTest::newRow(qPrintable(name))
                << name << bounds + QStringList{u"alignment"_s, u"viewColor"_s, u"font"_s};
        }
        QTest::newRow("ViewLabel")
            << u"ViewLabel"_s
            << bounds + QStringList{u"viewColor"_s, u"caption"_s, u"alignment"_s, u"font"_s};
    }
    void savesElementsInOrder()
    {
        QFETCH(QString, className);
        QFETCH(QStringList, names);
        const auto view = MakeView(className, panel.get());
        const QDomDocument document = SaveViewer(*view);
        const QDomElement viewer = document.documentElement();

        QCOMPARE(ChildNames(viewer), names);
        const auto value = [&](const QString& name) {
            return viewer.firstChildElement(name).text();
        };
        QCOMPARE(value(u"className"_s), className);
        QCOMPARE(value(u"left"_s), u"40"_s);
        QCOMPARE(value(u"top"_s), u"40"_s);
        QCOMPARE(value(u"width"_s), u"100"_s);
        QCOMPARE(value(u"height"_s), u"25"_s);
        QCOMPARE(value(u"alignment"_s), u"taCenter"_s);
        // 12632256 is how the default clSilver colour checked in defaults is saved.
        QCOMPARE(value(u"viewColor"_s), u"12632256"_s);
        if (names.contains(u"timeFormat"_s))
            QCOMPARE(value(u"timeFormat"_s), u"hh:mm:ss"_s);
        const QDomElement font = viewer.firstChildElement(u"font"_s);
        QCOMPARE(ChildNames(font), (QStringList{u"name"_s, u"color"_s, u"size"_s, u"style"_s}));
        QCOMPARE(font.firstChildElement(u"name"_s).text(), u"Tahoma"_s);
        QCOMPARE(font.firstChildElement(u"color"_s).text(), u"-16777208"_s);
        QCOMPARE(font.firstChildElement(u"size"_s).text(), u"12"_s);
        QCOMPARE(font.firstChildElement(u"style"_s).text(), u"fsBold"_s);
        view->Detach();
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("time view") << u"ViewCurrentRaceTime"_s;
        QTest::newRow("other view") << u"ViewTrackName"_s;
        QTest::newRow("label view") << u"ViewLabel"_s;
    }
    void roundTrip()
    {
        QFETCH(QString, className);
        const auto original = MakeView(className, panel.get());
        // A negative left and a height of 0 must survive the round trip unchanged.
        Text(*original)->setGeometry(-5, 7, 321, 0);
        original->SetViewColor(Colors::clInactiveCaptionText);
        original->SetAlignment(TAlignment::taRightJustify);
        // A font differing from the default, so the loaded copy can match only by reading every
        // field.
        TRFont font{u"Courier New"_s, Colors::clRed, 30, false, true, true, true};
        Text(*original)->SetFont(font);
        auto* timeView = dynamic_cast<TRViewTimeBase*>(original.get());
        if (timeView)
            timeView->SetTimeFormat(u"bb:nn:ss \"h\""_s);
        auto* labelView = dynamic_cast<TRViewLabel*>(original.get());
        if (labelView)
            labelView->SetCaption(u"a & <b>\r\nc"_s);
        const QDomDocument document = SaveViewer(*original);
        const QDomElement viewer = document.documentElement();
        // The system colour is saved as a negative number, -16777197, unlike the default silver.
        QCOMPARE(viewer.firstChildElement(u"viewColor"_s).text(), u"-16777197"_s);

        const auto copy = MakeView(className, panel.get());
        copy->SetInfo(model.get());
        copy->LoadFromXml(viewer.firstChildElement(u"className"_s));

        QCOMPARE(Text(*copy)->geometry(), QRect(-5, 7, 321, 0));
        QCOMPARE(copy->GetViewColor(), Colors::clInactiveCaptionText);
        QCOMPARE(Text(*copy)->GetColor(), Colors::clInactiveCaptionText);
        QCOMPARE(copy->GetAlignment(), TAlignment::taRightJustify);
        QCOMPARE(Text(*copy)->GetAlignment(), TAlignment::taRightJustify);
        QCOMPARE(copy->GetFont(), font);
        if (timeView)
            QCOMPARE(dynamic_cast<TRViewTimeBase&>(*copy).GetTimeFormat(), u"bb:nn:ss \"h\""_s);
        if (labelView) {
            QCOMPARE(dynamic_cast<TRViewLabel&>(*copy).GetCaption(), u"a & <b>\r\nc"_s);
            QCOMPARE(Text(*copy)->text(), u"a & <b>\r\nc"_s);
        }
        original->Detach();
        copy->Detach();
    }

    void loadIgnoresCaseAndForeignElements()
    {
        const auto time = MakeView(u"ViewBestLapTime"_s, panel.get());
        const auto label = MakeView(u"ViewLabel"_s, panel.get());
        // Element names differ in case from the saved ones; width "abc" reads as 0; the second
        // top, 13, replaces the first; the later alignment "nonsense" leaves the earlier one; the
        // later style fsItalic replaces fsbold; unknown elements are ignored.
        const QString elements =
            u"<LEFT>11</LEFT><Top>12</Top><wIDTH>abc</wIDTH><HEIGHT>14</HEIGHT>"
            "<ViewColor>$FF000008</ViewColor><ALIGNMENT>TARIGHTJUSTIFY</ALIGNMENT>"
            "<alignment>nonsense</alignment><TimeFormat>nn:ss</TimeFormat>"
            "<CAPTION>text</CAPTION><unknown>1</unknown>"
            "<FONT><NAME>Serif</NAME><Size>20</Size><STYLE>fsbold</STYLE>"
            "<style>fsItalic</style></FONT><top>13</top>"_s;
        const auto viewer = [&](const QString& className) -> QString {
            // The left of 99 placed before className is not what the view ends up with; the later
            // LEFT of 11 is.
            return u"<Viewer><left>99</left><className>"_s + className + u"</className>"_s +
                   elements + u"</Viewer>"_s;
        };
        time->SetInfo(model.get());
        label->SetInfo(model.get());

        Load(*time, viewer(u"ViewBestLapTime"_s));
        Load(*label, viewer(u"ViewLabel"_s));

        for (const auto& view : {time, label}) {
            QCOMPARE(Text(*view)->geometry(), QRect(11, 13, 0, 14));
            // The value $FF000008 loads as clWindowText.
            QCOMPARE(view->GetViewColor(), Colors::clWindowText);
            QCOMPARE(Text(*view)->GetColor(), Colors::clWindowText);
            QCOMPARE(view->GetAlignment(), TAlignment::taRightJustify);
            QCOMPARE(Text(*view)->GetAlignment(), TAlignment::taRightJustify);
            QCOMPARE(view->GetFont().Name, u"Serif"_s);
            QCOMPARE(view->GetFont().Size, 20);
            QVERIFY(!view->GetFont().Bold);
            QVERIFY(view->GetFont().Italic);
        }
        QCOMPARE(dynamic_cast<TRViewTimeBase&>(*time).GetTimeFormat(), u"nn:ss"_s);
        QCOMPARE(dynamic_cast<TRViewLabel&>(*label).GetCaption(), u"text"_s);
        QCOMPARE(Text(*label)->text(), u"text"_s);

        const auto other = MakeView(u"ViewTrackName"_s, panel.get());
        // ViewTrackName, with no time format or caption, reads the same alignment.
        Load(*other, viewer(u"ViewTrackName"_s));
        QCOMPARE(other->GetAlignment(), TAlignment::taRightJustify);
        time->Detach();
        other->Detach();
    }

    void popupMenuOnlyOutsideEndUserMode_data()
    {
        QTest::addColumn<bool>("endUserMode");
        QTest::newRow("end user") << true;
        QTest::newRow("editor") << false;
    }
    void popupMenuOnlyOutsideEndUserMode()
    {
        QFETCH(bool, endUserMode);
        panel->resize(300, 200);
        const auto view = TRViewBase::Create<TRViewBestLap>(panel.get(), endUserMode);
        QAction first(u"Shell one"_s);
        QAction second(u"Shell two"_s);
        // The added actions follow the view's own properties item and separator.
        view->AddActions({&first, &second});
        int popups = 0;
        view->SetOnPopup([&](const std::shared_ptr<IRViewBase>& v) {
            // Counts only calls that pass this very view.
            popups += v.get() == static_cast<IRViewBase*>(view.get());
        });
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));

        QMenu* menu = view->GetPopupMenu();
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0]->text(), u"properties"_s);
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2], &first);
        QCOMPARE(items[3], &second);

        QWidget* control = view->GetControl();
        const QPoint pos(5, 5);
        // A mouse context-menu request, given in the control's local and global coordinates.
        QContextMenuEvent request(QContextMenuEvent::Mouse, pos, control->mapToGlobal(pos));
        QApplication::sendEvent(control, &request);

        if (endUserMode) {
            // In end-user mode the request opens no menu and never calls the OnPopup handler.
            QVERIFY(!menu->isVisible());
            QVERIFY(!QApplication::activePopupWidget());
            QCOMPARE(popups, 0);
        } else {
            // QTRY_VERIFY polls in case the menu opens only after the event returns; closing it
            // afterwards keeps it from lingering into the next test.
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(popups, 1);
            menu->close();
        }
        view->Detach();
    }

    void propertiesOkAppliesCancelKeepsAll_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << u"BitBtn1"_s;
        QTest::newRow("Cancel") << u"BitBtn2"_s;
    }
    void propertiesOkAppliesCancelKeepsAll()
    {
        QFETCH(QString, button);
        // BitBtn1 is the OK button and BitBtn2 Cancel, as the row names show.
        const bool ok = button == u"BitBtn1"_s;
        const auto view = MakeView(u"ViewBestLap"_s, panel.get());
        view->SetInfo(model.get());
        view->SetAlignment(TAlignment::taRightJustify);
        const TRFont before = view->GetFont();
        QString title;
        TAlignment shownAlignment = TAlignment::taLeftJustify;
        DialogAnswers answers([&](QDialog& dialog) {
            title = dialog.windowTitle();
            auto* sample = dialog.findChild<TRStaticText*>(u"stFont"_s);
            shownAlignment = sample->GetAlignment();
            // NextColor is the answer the next colour dialog receives, so the two clicks set the
            // view colour and then the font colour.
            answers.NextColor = QColor(0x10, 0x20, 0x30);
            dialog.findChild<QAbstractButton*>(u"bViewColor"_s)->click();
            answers.NextColor = QColor(Qt::red);
            dialog.findChild<QAbstractButton*>(u"bFontColor"_s)->click();
            // The second radio button of the alignment group is centre, as the OK branch shows.
            dialog.findChild<QGroupBox*>(u"rgAlign"_s)
                ->findChildren<QRadioButton*>()
                .at(1)
                ->click();
            return DialogAnswers::ShowAndClick(dialog, button);
        });
        // Set after SetInfo and before the menu opens; the view shows the lap number only once OK
        // applies the dialog.
        model->SetBestLapTime(Second);
        model->SetBestLapNumber(3);

        view->GetPopupMenu()->actions().constFirst()->trigger();

        QCOMPARE(title, u"Edit best lap view properties"_s);
        // The dialog's sample text starts with the view's current alignment.
        QCOMPARE(shownAlignment, TAlignment::taRightJustify);
        if (ok) {
            // TColor keeps red in the lowest byte, so QColor(0x10, 0x20, 0x30) becomes 0x302010.
            QCOMPARE(view->GetViewColor(), TColor(0x302010));
            QCOMPARE(Text(*view)->GetColor(), TColor(0x302010));
            QCOMPARE(view->GetFont().Color, Colors::clRed);
            QCOMPARE(view->GetAlignment(), TAlignment::taCenter);
            QCOMPARE(Text(*view)->text(), u"3"_s);
        } else {
            QCOMPARE(view->GetViewColor(), Colors::clSilver);
            QCOMPARE(view->GetFont(), before);
            QCOMPARE(view->GetAlignment(), TAlignment::taRightJustify);
            QCOMPARE(Text(*view)->text(), QString());
        }
        view->Detach();
    }

    void viewDroppedWhileItsDialogIsOpen()
    {
        auto view = MakeView(u"ViewBestLap"_s, panel.get());
        const std::weak_ptr<TRViewTextBase> watch = view;
        DialogAnswers answers([&](QDialog&) {
            // The handler detaches the view and drops the test's pointer while the dialog is still
            // running.
            view->Detach();
            view.reset();
            return int(QDialog::Accepted);
        });
        QAction* properties = view->GetPopupMenu()->actions().constFirst();
        const QPointer<QWidget> text = view->GetControl();

        properties->trigger();

        // The view outlived its handler and goes in an event of its own.
        QVERIFY(!watch.expired());
        // QTRY_VERIFY runs the event loop until the view is released and its control widget
        // deleted.
        QTRY_VERIFY(watch.expired());
        QTRY_VERIFY(!text);
    }
};

QTEST_MAIN(tst_TRViewTextBase)
#include "tst_TRViewTextBase.moc"
