/*
 * Tests TRMainMenus built on a plain window. It checks the item lists of the end-user and editor
 * menus, the editor's add submenu, and the order in which the editor's actions reach a view's own
 * menu. It also covers the view class each add action names, the check marks for the Q and R
 * modes, the current-layout item, and opening the right menu on a right click. Items flattens a
 * menu into strings so that whole menus compare as one list.
 */
#include "shell/TRMainMenus.h"

#include "views/values/TRViewLabel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
// A menu as a person reads it: "-" for a separator, else the caption, with
// the key name behind a "|" where the item shows one.
QStringList Items(const QMenu& Menu)
{
    QStringList items;
    // An action's text carries a shortcut after a tab. Showing it as "|" keeps the expected lists
    // readable.
    for (const QAction* action : Menu.actions()) {
        if (action->isSeparator())
            items.append(u"-"_s);
        else
            items.append(QString(action->text()).replace(u'\t', u'|'));
    }
    return items;
}

} // namespace

class tst_TRMainMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endUserMenu()
    {
        QWidget window;
        TRMainMenus menus(&window);

        // The first item is the current-layout placeholder, padded to 64 characters. "Qualify mode
        // " keeps a space before its key name.
        QCOMPARE(
            Items(*menus.PopupMenuEndUser),
            QStringList({u"No layout loaded"_s.leftJustified(64, u' '), u"-"_s, u"&Open ..."_s,
                         u"Close"_s, u"-"_s, u"Qualify mode |Ctrl+Q"_s, u"Race mode|Ctrl+R"_s,
                         u"-"_s, u"Next layout|Page-Down"_s, u"Previous layout|Page-Up"_s, u"-"_s,
                         u"Help|F1"_s, u"-"_s, u"Connect &to ..."_s, u"Exit Varlix Monitor"_s}));
        // The window takes the keys; the items only name them.
        for (const QAction* action : menus.PopupMenuEndUser->actions())
            QVERIFY(action->shortcut().isEmpty());
    }

    void editorMenuAndActions()
    {
        QWidget window;
        TRMainMenus menus(&window);

        QCOMPARE(Items(*menus.PopupMenuEditor),
                 QStringList({u"begin edit"_s, u"remove"_s, u"end edit"_s, u"-"_s,
                              u"screen properties"_s, u"-"_s, u"Save view"_s, u"Load view"_s,
                              u"Clear view"_s, u"Close Varlix Monitor"_s, u"-"_s, u"add view"_s}));
        // The add submenu is found by its object name as a child of the editor menu.
        const QMenu* add = menus.PopupMenuEditor->findChild<QMenu*>(u"addview1"_s);
        QVERIFY(add);
        QCOMPARE(Items(*add),
                 QStringList({u"add Race table"_s, u"add P/Q table"_s, u"add At-the-line table"_s,
                              u"add run description"_s, u"add current time"_s, u"add race time"_s,
                              u"add race time to go"_s, u"add laps to go"_s, u"add flag state"_s,
                              u"add label"_s, u"add best lap"_s, u"add best lap time"_s,
                              u"add best name"_s, u"add best speed"_s, u"add name track"_s,
                              u"add length track"_s, u"add Picture"_s, u"add flag picture"_s,
                              u"add XML description"_s}));
        // Every view's menu shows the editor's actions in this order, behind its
        // own items; the action behind "add race time" keeps its own caption there.
        QWidget panel;
        // The view sits on a throwaway panel and receives the editor's action list. That order
        // differs from the submenu's, and it has "add current race time" where the submenu shows
        // "add race time".
        const auto view = TRViewBase::Create<TRViewLabel>(&panel);
        view->AddActions(menus.GetActionList());
        const QStringList shown = Items(*view->GetPopupMenu());
        const QStringList actions({u"begin edit"_s,
                                   u"end edit"_s,
                                   u"remove"_s,
                                   u"add Race table"_s,
                                   u"add P/Q table"_s,
                                   u"add At-the-line table"_s,
                                   u"add current time"_s,
                                   u"add race time to go"_s,
                                   u"add current race time"_s,
                                   u"add run description"_s,
                                   u"add laps to go"_s,
                                   u"add best lap time"_s,
                                   u"add best lap"_s,
                                   u"add best speed"_s,
                                   u"add best name"_s,
                                   u"add length track"_s,
                                   u"add name track"_s,
                                   u"add flag state"_s,
                                   u"add label"_s,
                                   u"add Picture"_s,
                                   u"add flag picture"_s,
                                   u"Load view"_s,
                                   u"Clear view"_s,
                                   u"Save view"_s,
                                   u"Close Varlix Monitor"_s,
                                   u"add XML description"_s});
        // Only the tail is compared, because the view's own items come before the added actions.
        QCOMPARE(shown.mid(shown.size() - actions.size()), actions);
        // Detaches the view before panel, its parent, is destroyed.
        view->Detach();
        const auto* raceTime = menus.findChild<QAction*>(u"actAddCurrentRaceTime"_s);
        QCOMPARE(raceTime->property("category").toString(), u"add"_s);
    }

    // Each add action names the view class it adds; the submenu item with a
    // caption of its own runs its action.
    void addActionsNameTheirViews()
    {
        QWidget window;
        TRMainMenus menus(&window);
        QStringList added;
        // Each connection records the class name paired with the action when that action fires.
        for (const auto& [action, className] : menus.GetAddActions())
            connect(action, &QAction::triggered, this,
                    [&added, className] { added.append(className); });

        const QMenu* add = menus.PopupMenuEditor->findChild<QMenu*>(u"addview1"_s);
        // Triggers every submenu item, which must in turn fire the paired add action.
        for (QAction* item : add->actions())
            item->trigger();

        // One name per submenu item. Index 5 is the "add race time" item, which runs the
        // ViewCurrentRaceTime action though its caption differs.
        QCOMPARE(added.size(), 19);
        QCOMPARE(added.at(5), u"ViewCurrentRaceTime"_s);
        QCOMPARE(added.at(0), u"ViewRaceInfo"_s);
        QCOMPARE(added.last(), u"ViewXMLDescription"_s);
    }

    void modeChecks_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("qualify");
        QTest::addColumn<bool>("race");
        QTest::newRow("Q") << u"Q"_s << true << false;
        QTest::newRow("r") << u"r"_s << false << true;
        QTest::newRow("P") << u"P"_s << false << false;
        QTest::newRow("empty") << QString() << false << false;
    }
    void modeChecks()
    {
        QFETCH(QString, prefix);
        QWidget window;
        TRMainMenus menus(&window);
        // Checks R first, so each row also shows what becomes of an existing check.
        menus.CheckMode(u"R"_s);

        menus.CheckMode(prefix);

        // "r" checks Race mode, so the letter is matched regardless of case, while P and an empty
        // prefix clear both checks.
        QTEST(menus.pmEndUserQMode->isChecked(), "qualify");
        QTEST(menus.pmEndUserRMode->isChecked(), "race");
    }

    void currentLayoutItem()
    {
        QWidget window;
        TRMainMenus menus(&window);
        // The current-layout item is visible before any layout is shown.
        QVERIFY(menus.pmEndUserOpenCurrentLayout->isVisible());

        menus.ShowCurrentLayout(u"R-Race.xml   "_s, true);
        QCOMPARE(menus.pmEndUserOpenCurrentLayout->text(), u"R-Race.xml   "_s);
        // A file name's "&" is shown, not taken for a mnemonic.
        menus.ShowCurrentLayout(u"R-Q&A.xml"_s, true);
        // iconText drops mnemonic markers, so it keeps the "&" only if the item's text escaped it.
        QCOMPARE(menus.pmEndUserOpenCurrentLayout->iconText(), u"R-Q&A.xml"_s);
        menus.ShowCurrentLayout(QString(), false);
        // A false flag hides the item.
        QVERIFY(!menus.pmEndUserOpenCurrentLayout->isVisible());
    }

    // A right click on any of the widgets opens the configuration's menu.
    void menuOpensOnRightClick_data()
    {
        QTest::addColumn<bool>("endUserMode");
        QTest::newRow("end user") << true;
        QTest::newRow("editor") << false;
    }
    void menuOpensOnRightClick()
    {
        QFETCH(bool, endUserMode);
        QWidget window;
        auto* panel = new QWidget(&window);
        // The panel lies inside the window, below its top 80 pixels, and it is the widget that
        // receives the click.
        panel->setGeometry(0, 80, 400, 300);
        TRMainMenus menus(&window);
        // Both the panel and the window get the menu chosen by endUserMode.
        menus.AttachMenu(endUserMode, {panel, &window});
        window.resize(400, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                                panel->mapToGlobal(QPoint(10, 10)));
        // Delivers the context-menu event straight to the panel, without a real mouse click.
        QApplication::sendEvent(panel, &click);

        QMenu* shown = endUserMode ? menus.PopupMenuEndUser : menus.PopupMenuEditor;
        QMenu* other = endUserMode ? menus.PopupMenuEditor : menus.PopupMenuEndUser;
        // Waits, since the popup may appear only after events are processed. The other
        // configuration's menu must stay hidden.
        QTRY_VERIFY(shown->isVisible());
        QVERIFY(!other->isVisible());
        shown->close();
    }
};

QTEST_MAIN(tst_TRMainMenus)
#include "tst_TRMainMenus.moc"
