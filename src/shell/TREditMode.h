#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class TRMainMenus;
class TStretchHandle;

// Edit mode of the layout editor: the stretch handle frames the selected
// view's control, or the whole layout panel when no view is selected, and
// removing, saving, loading and clearing wait until edit mode ends.
class TREditMode : public QObject
{
    Q_OBJECT

public:
    // Edit mode begins on the control that Framed gives (the selected view's,
    // else the layout panel).
    TREditMode(TRMainMenus& Menus, std::function<QWidget*()> Framed, QObject* Parent = nullptr);

    // The handle exists from the window's deferred start-up on.
    void SetStretchHandle(TStretchHandle* Handle);

    bool Editing() const;
    void BeginEdit();
    void EndEdit();
    // Shows "begin edit" or "end edit" in the editor menu as it opens.
    void EditorMenuOpening();

private:
    void EnableLayoutActions(bool Enabled);

    TRMainMenus& menus;
    std::function<QWidget*()> framed;
    QPointer<TStretchHandle> handle;
};
