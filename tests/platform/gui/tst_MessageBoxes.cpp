/*
 * Checks the message-box handler that ModalDialogs::ShowMessage is routed to. The boxes are modal,
 * so each test answers them from a QTimer that fires while the box's own event loop is running.
 * The timer looks at the visible QMessageBox top-levels through OpenBoxes. init installs the
 * handler before each test and cleanup removes it, so no test inherits a handler.
 */
#include "platform/gui/MessageBoxes.h"

#include "platform/ModalDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class tst_MessageBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { InstallMessageBoxHandler(); }
    void cleanup() { ModalDialogs::SetMessageHandler({}); }

    // Messages that come while a box is open open none of their own; the
    // newest that differs from the one shown follows it.
    void oneBoxAtATime()
    {
        QStringList shown;
        int mostOpen = 0;
        // Runs every 20 ms inside the modal loop. At the first box it sends four more messages,
        // two of them repeating the text on screen, and then records how many boxes are open. None
        // may open then. Once the first box is accepted, only the newest differing text, "third
        // failure", follows.
        const auto answer = [&] {
            const QList<QMessageBox*> open = OpenBoxes();
            mostOpen = std::max(mostOpen, int(open.size()));
            if (open.isEmpty())
                return false;
            shown.append(open.first()->text());
            if (shown.size() == 1) {
                ModalDialogs::ShowMessage(u"layout failed"_s);
                ModalDialogs::ShowMessage(u"second failure"_s);
                ModalDialogs::ShowMessage(u"layout failed"_s);
                ModalDialogs::ShowMessage(u"third failure"_s);
                mostOpen = std::max(mostOpen, int(OpenBoxes().size()));
            }
            open.first()->accept();
            return true;
        };
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &closer, answer);
        closer.start(20);

        ModalDialogs::ShowMessage(u"layout failed"_s);

        QCOMPARE(shown, (QStringList{u"layout failed"_s, u"third failure"_s}));
        QCOMPARE(mostOpen, 1);

        // With no box open the next message shows again.
        ModalDialogs::ShowMessage(u"layout failed"_s);
        // The timer still runs and answers this third box as well. shown.size() is past 1 by then,
        // so no further messages are sent.
        QCOMPARE(shown.size(), 3);
    }

    // Texts from the feed and from layout files may look like markup; the box
    // shows them as they are.
    void markupShowsAsText()
    {
        const QString message = u"Connect to <b>10.0.0.7</b> failed because: <img src=x> & co"_s;
        QString shownText;
        Qt::TextFormat shownFormat = Qt::AutoText;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
            const QList<QMessageBox*> open = OpenBoxes();
            if (open.isEmpty())
                return;
            shownText = open.first()->text();
            shownFormat = open.first()->textFormat();
            open.first()->accept();
        });
        closer.start(20);

        ModalDialogs::ShowMessage(message);

        QCOMPARE(shownText, message);
        // Plain text keeps the tags and the ampersand from being read as markup, so the text shows
        // exactly as given.
        QCOMPARE(shownFormat, Qt::PlainText);
    }

private:
    // Lists only visible boxes, because boxes that were accepted stay top-level widgets but are
    // hidden.
    static QList<QMessageBox*> OpenBoxes()
    {
        QList<QMessageBox*> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                open.append(box);
        return open;
    }
};

QTEST_MAIN(tst_MessageBoxes)
#include "tst_MessageBoxes.moc"
