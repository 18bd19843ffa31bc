/*
 * Every IntervalMs, writes the window's observable state as compact JSON to state.json in a
 * folder, and closes the program when a file named "quit" appears there. Each tick gathers the
 * top-bar labels, the connection and pointer states, geometries, each view with any table
 * contents, the edit frame, and the open popup menu and modal dialog. QSaveFile commits the file
 * at once, so a reader sees either the previous file or the new one in full.
 */
#include "shell/testhook/TRTestHook.h"

#include "platform/gui/PointerHiding.h"
#include "platform/gui/TRPanel.h"
#include "shell/TREditMode.h"
#include "shell/TRLayoutSwitcher.h"
#include "shell/TStretchHandle.h"
#include "shell/TVarlixMonitorMainForm.h"
#include "views/TRViewBase.h"
#include "views/ViewRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QScreen>
#include <QTableView>
#include <QTimer>

namespace {
QJsonArray RectJson(const QRect& Rect)
{
    // The rectangle as [x, y, width, height].
    return QJsonArray{Rect.x(), Rect.y(), Rect.width(), Rect.height()};
}

QString LabelText(const QWidget* Window, const QString& Name)
{
    const auto* label = Window->findChild<QLabel*>(Name);
    // Gives an empty string when the window has no label of that name.
    return label ? label->text() : QString();
}

// The headings and the rows of a table as its model tells them to screen
// readers: the shown rows, each with the texts of its shown columns from the
// left.
QJsonObject TableJson(const QTableView& Table)
{
    const QAbstractItemModel* model = Table.model();
    const QHeaderView* header = Table.horizontalHeader();
    QList<int> columns;
    // Columns are read in visual order, so moved columns come out as shown. For example, if visual
    // position 0 holds logical column 2, columns becomes [2, 0, 1]; hidden sections are left out.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns.append(logical);
    }
    QJsonArray headings;
    for (int column : columns)
        headings.append(model->headerData(column, Qt::Horizontal).toString());
    QJsonArray rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        // Hidden rows are skipped.
        if (Table.isRowHidden(row))
            continue;
        QJsonArray cells;
        for (int column : columns)
            cells.append(model->index(row, column).data().toString());
        rows.append(cells);
    }
    return {{QStringLiteral("headings"), headings}, {QStringLiteral("rows"), rows}};
}

// Each view of the layout: its class name, where it stands in the window, and
// what its control tells a screen reader.
QJsonArray ViewsJson(const TVarlixMonitorMainForm* Window)
{
    QJsonArray views;
    for (const std::shared_ptr<IRViewBase>& view : Window->GetViews()) {
        // Only a TRViewBase gives a class name; any other view kind reports an empty one.
        const auto* base = dynamic_cast<const TRViewBase*>(view.get());
        const QWidget* control = view->GetControl();
        // A view without a control is left out of the array.
        if (!control)
            continue;
        const auto* label = qobject_cast<const QLabel*>(control);
        // "text" is the label's text, or the accessible name when the control is no label or its
        // text is empty.
        QJsonObject json{
            {QStringLiteral("className"), base ? base->GetViewClassName() : QString()},
            {QStringLiteral("text"),
             label && !label->text().isEmpty() ? label->text() : control->accessibleName()},
            {QStringLiteral("geometry"),
             RectJson(QRect(control->mapTo(Window, QPoint(0, 0)), control->size()))},
        };
        if (const auto* table = qobject_cast<const QTableView*>(control))
            json.insert(QStringLiteral("table"), TableJson(*table));
        views.append(json);
    }
    return views;
}

bool ShownOnScreen(const QWidget* Window, const QString& Name)
{
    const auto* widget = Window->findChild<QWidget*>(Name);
    // False both when no widget has that name and when it or an ancestor is hidden.
    return widget && widget->isVisible();
}

QJsonArray ScreenRectJson(const QWidget& Widget)
{
    // These are global screen coordinates, unlike the window-relative geometry of the views.
    return RectJson(QRect(Widget.mapToGlobal(QPoint(0, 0)), Widget.size()));
}

// The menu open on top (a submenu over the menu it came from): its items as a
// person reads them, key names after a tab and separators as "-", and the item
// that the arrow keys stand on. Null while no menu is open.
QJsonValue PopupMenuJson()
{
    // A topmost popup that is not a QMenu also gives null.
    const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return QJsonValue();
    QJsonArray items;
    for (const QAction* action : menu->actions()) {
        // Invisible actions are skipped; separators show as "-".
        if (!action->isVisible())
            continue;
        items.append(QJsonObject{
            {QStringLiteral("text"), action->isSeparator() ? QStringLiteral("-") : action->text()},
            {QStringLiteral("enabled"), action->isEnabled()},
            {QStringLiteral("checked"), action->isChecked()},
            {QStringLiteral("submenu"), action->menu() != nullptr},
        });
    }
    // "activeItem" is empty when no item is highlighted.
    const QAction* active = menu->activeAction();
    return QJsonObject{
        {QStringLiteral("title"), menu->title()},
        {QStringLiteral("geometry"), ScreenRectJson(*menu)},
        {QStringLiteral("items"), items},
        {QStringLiteral("activeItem"), active ? active->text() : QString()},
    };
}

// The modal dialog on top: its class and title, a message box's text, the
// widget that has the keyboard focus, and where on the screen each of its
// named widgets stands. Null while no dialog is open.
QJsonValue DialogJson()
{
    const QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return QJsonValue();
    QJsonObject widgets;
    for (const QWidget* child : dialog->findChildren<QWidget*>()) {
        // Only named, visible children are listed. With duplicate names, the last child inserted
        // wins.
        if (!child->objectName().isEmpty() && child->isVisible())
            widgets.insert(child->objectName(), ScreenRectJson(*child));
    }
    const QWidget* focus = QApplication::focusWidget();
    const auto* box = qobject_cast<const QMessageBox*>(dialog);
    return QJsonObject{
        {QStringLiteral("className"), QString::fromLatin1(dialog->metaObject()->className())},
        {QStringLiteral("title"), dialog->windowTitle()},
        {QStringLiteral("text"), box ? box->text() : QString()},
        {QStringLiteral("geometry"), ScreenRectJson(*dialog)},
        {QStringLiteral("focus"), focus && dialog->isAncestorOf(focus)
                                      ? QString::fromLatin1(focus->metaObject()->className())
                                      : QString()},
        {QStringLiteral("widgets"), widgets},
    };
}

// What the stretch handle frames, in window coordinates; empty outside edit
// mode.
QJsonArray EditFrameJson(const TVarlixMonitorMainForm* Window)
{
    const TStretchHandle* handle = Window->GetStretchHandle();
    // Before the deferred start-up there is no handle; with nothing attached the result is an
    // empty array.
    if (!handle || !handle->Attached())
        return {};
    return RectJson(QRect(handle->mapTo(Window, QPoint(0, 0)), handle->size()));
}
} // namespace

TRTestHook::TRTestHook(TVarlixMonitorMainForm* Window, QString Folder)
    : QObject(Window)
    , window(Window)
    , folder(std::move(Folder))
{
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TRTestHook::Tick);
    // The timer is a child of this hook and starts at construction.
    timer->start(IntervalMs);
}

void TRTestHook::Tick()
{
    // The state is written before the quit check, so the last state on disk comes before the
    // close.
    WriteState();
    QFile quit(QDir(folder).filePath(QStringLiteral("quit")));
    if (quit.exists()) {
        // The file is removed first, so it does not close the next run that uses the folder.
        quit.remove();
        window->CloseProgram();
    }
}

void TRTestHook::WriteState() const
{
    // Null when no override cursor is set.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    const QScreen* screen = window->screen();
    const QJsonObject state{
        {QStringLiteral("runName"), LabelText(window, QStringLiteral("lRun"))},
        {QStringLiteral("mode"), LabelText(window, QStringLiteral("lMode"))},
        {QStringLiteral("connected"), window->GetReader() && window->GetReader()->IsConnected()},
        {QStringLiteral("connectedIconShown"), ShownOnScreen(window, QStringLiteral("iConnected"))},
        {QStringLiteral("cursorHidden"), window->GetCursorHidden()},
        {QStringLiteral("pointerHidden"), IsPointerHidden()},
        {QStringLiteral("blankCursor"), cursor && cursor->shape() == Qt::BlankCursor},
        {QStringLiteral("visible"), window->isVisible()},
        {QStringLiteral("rightToLeft"), QGuiApplication::isRightToLeft()},
        {QStringLiteral("windowGeometry"), RectJson(window->geometry())},
        {QStringLiteral("screenGeometry"), RectJson(screen ? screen->geometry() : QRect())},
        {QStringLiteral("viewClasses"), QJsonArray::fromStringList(RegisteredViewClasses())},
        {QStringLiteral("layoutFile"), window->GetLayoutSwitcher()->GetCurrentLayoutFile()},
        {QStringLiteral("views"), ViewsJson(window)},
        {QStringLiteral("modePrefix"), window->GetModePrefix()},
        {QStringLiteral("panelGeometry"), RectJson(window->pCentral->geometry())},
        {QStringLiteral("panelColor"), window->pCentral->GetColor()},
        {QStringLiteral("windowColor"), window->GetColor()},
        {QStringLiteral("readerAddress"),
         window->GetReader() ? window->GetReader()->GetAddress() : QString()},
        {QStringLiteral("editing"), window->GetEditMode()->Editing()},
        {QStringLiteral("editFrame"), EditFrameJson(window)},
        {QStringLiteral("popupMenu"), PopupMenuJson()},
        {QStringLiteral("dialog"), DialogJson()},
    };
    QSaveFile file(QDir(folder).filePath(QStringLiteral("state.json")));
    // If the file cannot be opened, nothing is written and the previous state.json stays.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(state).toJson(QJsonDocument::Compact));
        file.commit();
    }
}
