#include "platform/ErrorDisplay.h"

#include "platform/Exception.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>
#include <QTest>

#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

class tst_ErrorDisplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An error at a handler's edge is shown once, with its own text: at once,
    // or only when the event loop is back, outside the handler's caller.
    void errorAtTheEdgeIsShownOnce_data()
    {
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("ownException");
        for (const bool later : {false, true}) {
            const char* when = later ? "later" : "at once";
            QTest::addRow("%s, Exception", when) << later << true;
            QTest::addRow("%s, std::exception", when) << later << false;
        }
    }
    void errorAtTheEdgeIsShownOnce()
    {
        QFETCH(bool, later);
        QFETCH(bool, ownException);
        MessageCapture messages;
        RunHandler(
            [ownException] {
                if (ownException)
                    throw Exception(u"Address was cleared."_s);
                throw std::runtime_error("Address was cleared.");
            },
            later ? ShowExceptionLater : ShowException);
        QCOMPARE(messages.Messages().size(), later ? 0 : 1);

        QCoreApplication::processEvents();
        QCOMPARE(messages.Messages(), QStringList{u"Address was cleared."_s});
    }

    // Errors shown while the start holds them, at once or later, wait until
    // the event loop is back after the hold has ended, and keep their order.
    void heldErrorsFollowTheHold()
    {
        MessageCapture messages;
        std::optional<THeldErrors> held(std::in_place);
        RunHandler([] { throw Exception(u"Parser error."_s); });
        RunHandler([] { throw Exception(u"Failed to set data for 'x'"_s); }, ShowExceptionLater);
        QCoreApplication::processEvents();
        QVERIFY(messages.Messages().isEmpty());

        held.reset();
        QVERIFY(messages.Messages().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(messages.Messages(),
                 QStringList({u"Parser error."_s, u"Failed to set data for 'x'"_s}));
        RunHandler([] { throw Exception(u"after"_s); });
        QCOMPARE(messages.Messages().size(), 3);
    }
};

QTEST_GUILESS_MAIN(tst_ErrorDisplay)
#include "tst_ErrorDisplay.moc"
