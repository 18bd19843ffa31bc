#include "platform/gui/PointerHiding.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int displayCount = 0;
// Whether our blank cursor is on the application's override stack, so that we
// never take off a cursor that someone else put there.
bool blankCursorSet = false;
} // namespace

int ShowCursor(bool Show)
{
    displayCount += Show ? 1 : -1;
    if (IsPointerHidden() && !blankCursorSet && qGuiApp) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        blankCursorSet = true;
    } else if (!IsPointerHidden() && blankCursorSet) {
        QGuiApplication::restoreOverrideCursor();
        blankCursorSet = false;
    }
    return displayCount;
}

bool IsPointerHidden()
{
    return displayCount < 0;
}
