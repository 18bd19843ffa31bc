/*
 * Checks that the time-format dialog of a current-race-time view hands the format back and forth.
 * The view opens the dialog from its popup menu, the dialog shows the view's format, and OK or
 * Cancel decides what the view keeps. Each data row gives a starting format, whether the last list
 * entry is picked, the button to press, the list entry expected to be selected when the dialog
 * opens, and the format expected afterwards.
 */
#include "views/values/TRViewTimeBase.h"

#include "platform/gui/TRStaticText.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/support/DialogAnswers.h"
#include "views/values/TRViewCurrentRaceTime.h"

#include <QComboBox>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_TRViewTimeBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogExchangesTheTimeFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("choose"); // the last entry, by keyboard
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("shownEntry");
        QTest::addColumn<QString>("expected");

        QTest::newRow("choice and OK")
            << u"hh:mm:ss"_s << true << u"BitBtn1"_s << -1 << u"bb:nn:ss"_s;
        QTest::newRow("choice and Cancel")
            << u"hh:mm:ss"_s << true << u"BitBtn2"_s << -1 << u"hh:mm:ss"_s;
        // HH:NN:SS is expected to be entry 2 of the list, and pressing OK with no pick leaves the
        // format unchanged.
        QTest::newRow("OK without a choice keeps the text")
            << u"HH:NN:SS"_s << false << u"BitBtn1"_s << 2 << u"HH:NN:SS"_s;
    }
    void dialogExchangesTheTimeFormat()
    {
        QFETCH(QString, format);
        QFETCH(bool, choose);
        QFETCH(QString, button);
        QFETCH(int, shownEntry);
        QFETCH(QString, expected);
        QWidget panel;
        TRVelmoraInfo model;
        const auto view = TRViewBase::Create<TRViewCurrentRaceTime>(&panel);
        view->SetInfo(&model);
        view->SetTimeFormat(format);
        // 26 h 3 min 4 s in microseconds, which is more than a day, so the text check below shows
        // whether the chosen format keeps 26 hours as 26:03:04.
        model.SetRaceTime(26 * MicroTime::MicrosecondsPerHour + 3 * 60'000'000 + 4'000'000);
        // A QComboBox index is never -2, so if this value stays unchanged the dialog handler never
        // ran.
        int entryAtOpen = -2;
        DialogAnswers answers([&](QDialog& dialog) {
            auto* list = dialog.findChild<QComboBox*>(u"cbFormat"_s);
            entryAtOpen = list->currentIndex();
            dialog.show();
            if (choose)
                QTest::keyClick(list, Qt::Key_End);
            return DialogAnswers::ShowAndClick(dialog, button);
        });

        // The first popup action opens the format dialog, and the handler answers it during this
        // call, so the checks below see the result after it has closed.
        view->GetPopupMenu()->actions().constFirst()->trigger();

        QCOMPARE(entryAtOpen, shownEntry);
        QCOMPARE(view->GetTimeFormat(), expected);
        // Only the newly accepted format is checked against the text the control shows.
        if (expected == u"bb:nn:ss"_s)
            QCOMPARE(qobject_cast<TRStaticText*>(view->GetControl())->text(), u"26:03:04"_s);
        view->Detach();
    }
};

QTEST_MAIN(tst_TRViewTimeBase)
#include "tst_TRViewTimeBase.moc"
