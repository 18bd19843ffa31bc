#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// The two popup menus of the main window and the editor's action list. The
// end-user menu opens, closes and steps through layouts, switches the mode,
// sets the timing computer's address, opens help and exits; the editor menu
// and the actions, which every view also offers in its own popup menu, build
// layouts. The menus only trigger; what each item does is connected by the
// window.
class TRMainMenus : public QObject
{
    Q_OBJECT

public:
    explicit TRMainMenus(QWidget* Window);

    // The editor actions in list order: the order in which views append them.
    const QList<QAction*>& GetActionList() const { return actionList; }
    // The add-view actions with the class name each adds.
    const QList<std::pair<QAction*, QString>>& GetAddActions() const { return addActions; }

    // Opens EndUserMode's menu on each of Widgets when it is right-clicked
    // (or, for the window, wherever no child has a menu of its own).
    void AttachMenu(bool EndUserMode, const QList<QWidget*>& Widgets);

    // The item that names the loaded layout.
    void ShowCurrentLayout(const QString& Caption, bool Shown);
    // The mode items are ticked for the prefix "Q" or "R", any case.
    void CheckMode(const QString& Prefix);

    QMenu* PopupMenuEndUser;
    QMenu* PopupMenuEditor;

    QAction* pmEndUserOpenCurrentLayout;
    QAction* pmEndUserOpen;
    QAction* pmEndUserClose;
    QAction* pmEndUserQMode;
    QAction* pmEndUserRMode;
    QAction* pmEndUserNextLayout;
    QAction* pmEndUserOpenPreviouslayout;
    QAction* pmEndUserOpenHelp;
    QAction* pmEndUserConnectto;
    QAction* pmEndUserOpenExitXVelmora;

    QAction* actEditBegin;
    QAction* actEditEnd;
    QAction* actEditRemove;
    QAction* actLoadView;
    QAction* ActClearView;
    QAction* actSaveView;
    QAction* actClose;

    // The editor menu's own items for beginning and ending edit mode, shown
    // one at a time as the menu opens.
    QAction* edit1;
    QAction* endedit1;
    QAction* pmScreenProperties;

Q_SIGNALS:
    // The editor menu is about to open.
    void EditorMenuOpening();

private:
    QAction* AddAction(const char* Name, const QString& Category, const QString& Caption);
    void BuildEndUserMenu();
    void BuildEditorMenu();

    QList<QAction*> actionList;
    QList<std::pair<QAction*, QString>> addActions;
};
