/*
 * Tests the time-format dialogs under a fixed English locale and a fixed clock set to the
 * afternoon above. Setting a format keeps the text as given and selects the list entry that
 * matches it ignoring case, or no entry. The sample shows the clock's time in that format, and
 * picking an entry takes over its text. Each of the four dialog kinds redraws its sample when the
 * clock moves. `init` builds a fresh clock and dialog for every test, and `cleanup` releases the
 * dialog before the clock.
 */
#include "views/dialogs/TREditPropertiesViewTimeBase.h"

#include "foundation/FixedClock.h"
#include "foundation/LocaleSettings.h"
#include "platform/gui/TRStaticText.h"
#include "views/dialogs/TREditPropertiesViewBestLapTime.h"
#include "views/dialogs/TREditPropertiesViewCurrentRaceTime.h"
#include "views/dialogs/TREditPropertiesViewCurrentTime.h"
#include "views/dialogs/TREditPropertiesViewRaceTimeToGo.h"

#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using TimeDialogFactory = std::function<std::unique_ptr<TREditPropertiesViewTimeBase>()>;
// Registering the factory type lets `QTest::addColumn` and `QFETCH` carry it as a data column.
Q_DECLARE_METATYPE(TimeDialogFactory)

namespace {
// Tuesday 2024-09-03 13:45:10.123
const QDateTime Afternoon(QDate(2024, 9, 3), QTime(13, 45, 10, 123));

template <class Dialog>
TimeDialogFactory Make()
{
    // The lambda captures nothing, so every call of the factory builds a new dialog of that kind.
    return [] { return std::make_unique<Dialog>(); };
}

QString SampleOf(const QDialog& Dialog)
{
    // The sample is the text of the static text child named "stFont".
    return Dialog.findChild<TRStaticText*>(u"stFont"_s)->text();
}
} // namespace

class tst_TREditPropertiesViewTimeBase : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<TREditPropertiesViewCurrentRaceTime> dialog;

    QComboBox* List() const { return dialog->findChild<QComboBox*>(u"cbFormat"_s); }
    QString SampleText() const { return SampleOf(*dialog); }

private Q_SLOTS:
    void init()
    {
        SetLocaleSettings(LocaleSettings::FixedEnglish());
        clock = std::make_unique<FixedClock>(Afternoon);
        dialog = std::make_unique<TREditPropertiesViewCurrentRaceTime>();
    }
    void cleanup()
    {
        dialog.reset();
        clock.reset();
    }

    void setTimeFormatSelectsAndShows_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("sample");
        // The sample renders 13:45:10.123 from the clock. The "bb" row shows that b is not a
        // format letter and is copied as it stands, and the quoted "h" is literal text.
        QTest::newRow("an entry") << u"hh:nn:ss.zzz"_s << 3 << u"13:45:10.123"_s;
        QTest::newRow("an entry in other case") << u"HH:NN:SS"_s << 2 << u"13:45:10"_s;
        QTest::newRow("not in the list") << u"hh:mm:ss"_s << -1 << u"13:45:10"_s;
        QTest::newRow("b is a letter") << u"bb:nn:ss"_s << 5 << u"bb:45:10"_s;
        QTest::newRow("quoted text") << u"h \"h\""_s << -1 << u"13 h"_s;
    }
    void setTimeFormatSelectsAndShows()
    {
        QFETCH(QString, format);
        QFETCH(int, entry);
        QFETCH(QString, sample);

        dialog->SetTimeFormat(format);

        QCOMPARE(dialog->GetTimeFormat(), format);
        // A format that matches no entry leaves the list with index -1.
        QCOMPARE(List()->currentIndex(), entry);
        QCOMPARE(SampleText(), sample);
    }

    void choosingAnEntryTakesItsText()
    {
        dialog->SetTimeFormat(u"HH:NN"_s);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        // End moves the list to its last entry, which the data rows above place at index 5,
        // "bb:nn:ss".
        QTest::keyClick(List(), Qt::Key_End);

        QCOMPARE(dialog->GetTimeFormat(), u"bb:nn:ss"_s);
        QCOMPARE(SampleText(), u"bb:45:10"_s);
    }

    void sampleFollowsTheClock_data()
    {
        QTest::addColumn<TimeDialogFactory>("make");
        QTest::newRow("best lap time") << Make<TREditPropertiesViewBestLapTime>();
        QTest::newRow("current time") << Make<TREditPropertiesViewCurrentTime>();
        QTest::newRow("current race time") << Make<TREditPropertiesViewCurrentRaceTime>();
        QTest::newRow("race time to go") << Make<TREditPropertiesViewRaceTimeToGo>();
    }
    void sampleFollowsTheClock()
    {
        QFETCH(TimeDialogFactory, make);
        const std::unique_ptr<TREditPropertiesViewTimeBase> timed = make();
        timed->SetTimeFormat(u"nn:ss"_s);
        QCOMPARE(SampleOf(*timed), u"45:10"_s);

        // 65 seconds on from 13:45:10 is 13:46:15, so "nn:ss" should read 46:15.
        clock->Advance(65 * MicroTime::MicrosecondsPerSecond);

        // The sample may change only after events are processed, so the comparison is retried for
        // up to 10000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(SampleOf(*timed), u"46:15"_s, 10000);
    }
};

QTEST_MAIN(tst_TREditPropertiesViewTimeBase)
#include "tst_TREditPropertiesViewTimeBase.moc"
