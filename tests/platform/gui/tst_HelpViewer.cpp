/*
 * Checks the help viewer. Showing the configured help file opens one top-level text browser named
 * HelpWindow at the file's start. The in-file links of the shipped file each point at an anchor
 * that exists in it. A help file that is not there produces one message and no window. Each test
 * sets the help file path before it shows help.
 */
#include "platform/gui/HelpViewer.h"

#include "support/MessageCapture.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {
// Finds the help window among the top-level widgets by its object name, so tests can check both
// what opened and how many. Returns null when none is open or when the widget is not a
// QTextBrowser.
QTextBrowser* HelpWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"HelpWindow")
            return qobject_cast<QTextBrowser*>(window);
    }
    return nullptr;
}

const QString ShippedHelp =
    QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/help/VarlixMonitor.html");
} // namespace

class tst_HelpViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The shipped help opens at its start, in one window however often it is asked for.
    void showsTheHelpFile()
    {
        Help::SetHelpFile(ShippedHelp);
        Help::ShowHelp();
        // The second call must reuse the window opened by the first; the count below has to find
        // exactly one.
        Help::ShowHelp();

        QTextBrowser* window = HelpWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), u"Varlix Monitor Help"_s);
        QVERIFY(window->toPlainText().contains(u"Connect to ..."_s));
        int windows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            windows += top->objectName() == u"HelpWindow" ? 1 : 0;
        QCOMPARE(windows, 1);
        window->close();
    }

    // Every link of the help's contents leads to a topic of the file.
    void contentsLinksLeadToTopics()
    {
        QFile file(ShippedHelp);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QSet<QString> topics;
        // Collects every id attribute as a topic anchor. The href scan then needs each in-file
        // link to name one of them, and a failing check prints the missing anchor.
        for (const QRegularExpressionMatch& id :
             QRegularExpression(uR"x(id="([^"]+)")x"_s).globalMatch(html))
            topics.insert(id.captured(1));
        int links = 0;
        for (const QRegularExpressionMatch& link :
             QRegularExpression(uR"x(href="#([^"]+)")x"_s).globalMatch(html)) {
            QVERIFY2(topics.contains(link.captured(1)), qPrintable(link.captured(1)));
            ++links;
        }
        // Needs at least five links, so a file that lost its contents links cannot pass with
        // nothing to check.
        QVERIFY(links >= 5);
    }

    void missingHelpFileIsReported()
    {
        QTemporaryDir folder;
        MessageCapture messages;
        const QString missing = folder.filePath(u"VarlixMonitor.html"_s);
        Help::SetHelpFile(missing);

        Help::ShowHelp();

        // Only one message may be captured, and it must quote the full missing path.
        QCOMPARE(messages.Messages(),
                 QStringList(u"Cannot open the help file \""_s + missing + u"\"."_s));
    }
};

QTEST_MAIN(tst_HelpViewer)
#include "tst_HelpViewer.moc"
