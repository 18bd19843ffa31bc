#pragma once

#include <QDomDocument>
#include <QString>
#include <QStringList>

class IRViewBase;
class QDomElement;
class QWidget;
class TRViewBase;

// A document whose "Viewer" element holds what View saved.
QDomDocument SaveViewer(IRViewBase& View);
// Loads View from Settings, the elements that follow its "className".
void LoadViewer(IRViewBase& View, const QString& Settings);

// The names of Element's child elements, in document order.
QStringList ChildNames(const QDomElement& Element);

// The data of a test run once in end-user mode and once outside it: a column
// "endUserMode" and a row for each.
void AddEndUserModeRows();

// Opens View's context menu on Panel as a right click would. Checks that the
// popup menu holds OwnItems ("-" for a separator) followed by a shell action,
// and that it opens, calling the popup callback, only outside end-user mode.
void VerifyPopupMenu(TRViewBase& View, QWidget& Panel, bool EndUserMode,
                     const QStringList& OwnItems);
