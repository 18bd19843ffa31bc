/*
 * Creates the main window's actions and its two context menus, one for end users and one for the
 * layout editor. Every action made by AddAction is a child of this object, listed in actionList
 * with a "category" property, and the editor menu later finds the add-view actions among those
 * children by object name, so the menus are built only after all actions exist. addActions pairs
 * each add-view action with the name of the view class it stands for. AttachMenu hooks one of the
 * menus to the right-click of given widgets; ShowCurrentLayout and CheckMode update items of the
 * end-user menu.
 */
#include "shell/TRMainMenus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {
// The end-user menu's first item until a layout is loaded: 64 characters.
const QString NoLayoutCaption = QStringLiteral("No layout loaded").leftJustified(64, u' ');

struct AddViewAction
{
    const char* Name;
    const char* Caption;
    const char* ClassName;
};

// In the order of the action list.
constexpr AddViewAction AddViewActions[] = {
    {"actAddRaceTable", "add Race table", "ViewRaceInfo"},
    {"actAddPQTable", "add P/Q table", "ViewPQInfo"},
    {"actAddAtTheLineTable", "add At-the-line table", "ViewAtTheLineInfo"},
    {"actAddCurrentTime", "add current time", "ViewCurrentTime"},
    {"actAddRacetimeToGo", "add race time to go", "ViewRaceTimeToGo"},
    {"actAddCurrentRaceTime", "add current race time", "ViewCurrentRaceTime"},
    {"actAddRunDescription", "add run description", "ViewRunDescription"},
    {"actAddLapsToGo", "add laps to go", "ViewLapsToGo"},
    {"actAddBestLapTime", "add best lap time", "ViewBestLapTime"},
    {"actAddBestLap", "add best lap", "ViewBestLap"},
    {"actAddBestSpeed", "add best speed", "ViewBestSpeed"},
    {"actAddBestName", "add best name", "ViewBestName"},
    {"actAddLengthTrack", "add length track", "ViewTrackLength"},
    {"actAddNameTrack", "add name track", "ViewTrackName"},
    {"actAddFlagState", "add flag state", "ViewFlagState"},
    {"actAddLabel", "add label", "ViewLabel"},
    {"actAddPicture", "add Picture", "ViewPicture"},
    {"actAddFlagPicture", "add flag picture", "ViewFlagPicture"},
};

// The editor menu's "add view" submenu, by action name; one item has a
// caption of its own.
constexpr std::pair<const char*, const char*> AddViewMenu[] = {
    {"actAddRaceTable", nullptr},      {"actAddPQTable", nullptr},
    {"actAddAtTheLineTable", nullptr}, {"actAddRunDescription", nullptr},
    {"actAddCurrentTime", nullptr},    {"actAddCurrentRaceTime", "add race time"},
    {"actAddRacetimeToGo", nullptr},   {"actAddLapsToGo", nullptr},
    {"actAddFlagState", nullptr},      {"actAddLabel", nullptr},
    {"actAddBestLap", nullptr},        {"actAddBestLapTime", nullptr},
    {"actAddBestName", nullptr},       {"actAddBestSpeed", nullptr},
    {"actAddNameTrack", nullptr},      {"actAddLengthTrack", nullptr},
    {"actAddPicture", nullptr},        {"actAddFlagPicture", nullptr},
    {"actAddXMLDescription", nullptr},
};

// A menu item of its own that runs Target: the menu can show or name it
// without touching the action that views share.
QAction* ItemFor(QAction* Target, const char* Name, const QString& Caption, QObject* Parent)
{
    // A child of Parent, so it lives as long as the menus object; triggering it triggers Target.
    auto* item = new QAction(Caption, Parent);
    item->setObjectName(QString::fromLatin1(Name));
    QObject::connect(item, &QAction::triggered, Target, &QAction::trigger);
    return item;
}

// An item that shows the name of its key in the menu's key column; the key
// itself is handled by the window, so the item registers no shortcut.
QAction* KeyItem(const char* Name, const QString& Caption, const QString& KeyName, QObject* Parent)
{
    // QMenu shows the text after the tab in its shortcut column, as in "Next layout", tab,
    // "Page-Down", without binding that key.
    auto* item = new QAction(Caption + u'\t' + KeyName, Parent);
    item->setObjectName(QString::fromLatin1(Name));
    return item;
}
} // namespace

// Both menus are children of Window, while every action is a child of this object.
TRMainMenus::TRMainMenus(QWidget* Window)
    : QObject(Window)
    , PopupMenuEndUser(new QMenu(Window))
    , PopupMenuEditor(new QMenu(Window))
{
    PopupMenuEndUser->setObjectName(QStringLiteral("PopupMenuEndUser"));
    PopupMenuEditor->setObjectName(QStringLiteral("PopupMenuEditor"));
    // actionList order: the edit actions, then the add-view actions, then the misc ones, and
    // finally actAddXMLDescription.
    actEditBegin = AddAction("actEditBegin", QStringLiteral("edit"), QStringLiteral("begin edit"));
    actEditEnd = AddAction("actEditEnd", QStringLiteral("edit"), QStringLiteral("end edit"));
    actEditRemove = AddAction("actEditRemove", QStringLiteral("edit"), QStringLiteral("remove"));
    for (const AddViewAction& add : AddViewActions) {
        // Each add-view action is paired with the class name of the view it adds.
        addActions.append(
            {AddAction(add.Name, QStringLiteral("add"), QString::fromLatin1(add.Caption)),
             QString::fromLatin1(add.ClassName)});
    }
    actLoadView = AddAction("actLoadView", QStringLiteral("misc"), QStringLiteral("Load view"));
    ActClearView = AddAction("ActClearView", QStringLiteral("misc"), QStringLiteral("Clear view"));
    actSaveView = AddAction("actSaveView", QStringLiteral("misc"), QStringLiteral("Save view"));
    actClose =
        AddAction("actClose", QStringLiteral("misc"), QStringLiteral("Close Varlix Monitor"));
    // Appended after the misc actions, so it is the last entry of both actionList and addActions.
    addActions.append({AddAction("actAddXMLDescription", QStringLiteral("add"),
                                 QStringLiteral("add XML description")),
                       QStringLiteral("ViewXMLDescription")});
    // The builders run last: they use the actions made above, and the editor menu looks some of
    // them up by name.
    BuildEndUserMenu();
    BuildEditorMenu();
}

QAction* TRMainMenus::AddAction(const char* Name, const QString& Category, const QString& Caption)
{
    auto* action = new QAction(Caption, this);
    action->setObjectName(QString::fromLatin1(Name));
    action->setProperty("category", Category);
    // actionList holds every action made here, in creation order.
    actionList.append(action);
    return action;
}

void TRMainMenus::BuildEndUserMenu()
{
    QMenu* menu = PopupMenuEndUser;
    // Shows the 64-character placeholder until ShowCurrentLayout replaces it.
    pmEndUserOpenCurrentLayout = menu->addAction(NoLayoutCaption);
    pmEndUserOpenCurrentLayout->setObjectName(QStringLiteral("pmEndUserOpenCurrentLayout"));
    menu->addSeparator();
    pmEndUserOpen = menu->addAction(QStringLiteral("&Open ..."));
    pmEndUserOpen->setObjectName(QStringLiteral("pmEndUserOpen"));
    pmEndUserClose = menu->addAction(QStringLiteral("Close"));
    pmEndUserClose->setObjectName(QStringLiteral("pmEndUserClose"));
    menu->addSeparator();
    pmEndUserQMode =
        KeyItem("pmEndUserQMode", QStringLiteral("Qualify mode "), QStringLiteral("Ctrl+Q"), this);
    pmEndUserRMode =
        KeyItem("pmEndUserRMode", QStringLiteral("Race mode"), QStringLiteral("Ctrl+R"), this);
    // Checkable so that CheckMode can mark the current mode; Qt also toggles a checkable item each
    // time it is triggered.
    for (QAction* mode : {pmEndUserQMode, pmEndUserRMode}) {
        mode->setCheckable(true);
        menu->addAction(mode);
    }
    menu->addSeparator();
    pmEndUserNextLayout = KeyItem("pmEndUserNextLayout", QStringLiteral("Next layout"),
                                  QStringLiteral("Page-Down"), this);
    pmEndUserOpenPreviouslayout =
        KeyItem("pmEndUserOpenPreviouslayout", QStringLiteral("Previous layout"),
                QStringLiteral("Page-Up"), this);
    menu->addActions({pmEndUserNextLayout, pmEndUserOpenPreviouslayout});
    menu->addSeparator();
    pmEndUserOpenHelp =
        KeyItem("pmEndUserOpenHelp", QStringLiteral("Help"), QStringLiteral("F1"), this);
    menu->addAction(pmEndUserOpenHelp);
    menu->addSeparator();
    pmEndUserConnectto = menu->addAction(QStringLiteral("Connect &to ..."));
    pmEndUserConnectto->setObjectName(QStringLiteral("pmEndUserConnectto"));
    pmEndUserOpenExitXVelmora = menu->addAction(QStringLiteral("Exit Varlix Monitor"));
    pmEndUserOpenExitXVelmora->setObjectName(QStringLiteral("pmEndUserOpenExitXVelmora"));
}

void TRMainMenus::BuildEditorMenu()
{
    QMenu* menu = PopupMenuEditor;
    // Separate begin and end items, of which EditorMenuOpening in TREditMode shows only one;
    // actEditRemove is the shared action itself, so its disabling in edit mode shows here.
    edit1 = ItemFor(actEditBegin, "edit1", actEditBegin->text(), this);
    endedit1 = ItemFor(actEditEnd, "endedit1", actEditEnd->text(), this);
    menu->addActions({edit1, actEditRemove, endedit1});
    menu->addSeparator();
    pmScreenProperties = menu->addAction(QStringLiteral("screen properties"));
    pmScreenProperties->setObjectName(QStringLiteral("pmScreenProperties"));
    menu->addSeparator();
    // The shared actions themselves, so their enabled state in edit mode shows in this menu.
    menu->addActions({actSaveView, actLoadView, ActClearView, actClose});
    menu->addSeparator();
    QMenu* add = menu->addMenu(QStringLiteral("add view"));
    add->setObjectName(QStringLiteral("addview1"));
    for (const auto& [name, caption] : AddViewMenu) {
        // Found among the direct children by object name; every name in AddViewMenu must be one
        // given to AddAction above.
        auto* action = findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        // Only actAddCurrentRaceTime gets an item of its own, captioned "add race time"; the
        // others are the shared actions.
        add->addAction(caption ? ItemFor(action, name, QString::fromLatin1(caption), this)
                               : action);
    }
    // Every opening of the editor menu calls EditorMenuOpening.
    connect(menu, &QMenu::aboutToShow, this, &TRMainMenus::EditorMenuOpening);
}

void TRMainMenus::AttachMenu(bool EndUserMode, const QList<QWidget*>& Widgets)
{
    QMenu* menu = EndUserMode ? PopupMenuEndUser : PopupMenuEditor;
    for (QWidget* widget : Widgets) {
        // With CustomContextMenu the widget emits customContextMenuRequested with a position in
        // its own coordinates, hence mapToGlobal before popup.
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, menu,
                [widget, menu](const QPoint& Pos) { menu->popup(widget->mapToGlobal(Pos)); });
    }
}

void TRMainMenus::ShowCurrentLayout(const QString& Caption, bool Shown)
{
    // A file name's "&" is no mnemonic.
    pmEndUserOpenCurrentLayout->setText(
        QString(Caption).replace(QStringLiteral("&"), QStringLiteral("&&")));
    // Hidden when the switcher forgets its layout, which passes false.
    pmEndUserOpenCurrentLayout->setVisible(Shown);
}

void TRMainMenus::CheckMode(const QString& Prefix)
{
    // Upper-cased first, so "q" checks the Qualify item; any other prefix, the empty one included,
    // unchecks both.
    const QString mode = Prefix.toUpper();
    pmEndUserQMode->setChecked(mode == u"Q");
    pmEndUserRMode->setChecked(mode == u"R");
}
