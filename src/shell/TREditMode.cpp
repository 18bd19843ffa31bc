/*
 * Puts the layout editor in and out of edit mode: the stretch handle is attached to whatever
 * Framed gives, the layout actions are disabled while it is attached, and the begin and end items
 * follow Editing().
 */
#include "shell/TREditMode.h"

#include "shell/TRMainMenus.h"
#include "shell/TStretchHandle.h"

#include <QAction>

TREditMode::TREditMode(TRMainMenus& Menus, std::function<QWidget*()> Framed, QObject* Parent)
    : QObject(Parent)
    , menus(Menus)
    , framed(std::move(Framed))
{}

void TREditMode::SetStretchHandle(TStretchHandle* Handle)
{
    handle = Handle;
}

bool TREditMode::Editing() const
{
    // The handle is a QPointer, so a handle that has been destroyed reads as null and means not
    // editing.
    return handle && handle->Attached();
}

void TREditMode::BeginEdit()
{
    // Before SetStretchHandle the call does nothing, and the actions stay enabled.
    if (!handle)
        return;
    // framed() is asked anew on each begin, so the current selection decides what is framed.
    handle->Attach(framed());
    EnableLayoutActions(false);
}

void TREditMode::EndEdit()
{
    if (handle)
        handle->Detach();
    // The actions are enabled again even when there is no handle.
    EnableLayoutActions(true);
}

void TREditMode::EditorMenuOpening()
{
    menus.endedit1->setVisible(Editing());
    menus.edit1->setVisible(!Editing());
}

void TREditMode::EnableLayoutActions(bool Enabled)
{
    for (QAction* action :
         {menus.actEditRemove, menus.actSaveView, menus.actLoadView, menus.ActClearView})
        action->setEnabled(Enabled);
}
