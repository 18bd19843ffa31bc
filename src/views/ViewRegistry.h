#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

class IRViewBase;
class QWidget;

// Creates one view whose control is placed on Parent.
using TRViewCreateProc = std::function<std::shared_ptr<IRViewBase>(QWidget* Parent)>;

// Appends an entry; a name registered twice keeps both, the earlier one wins.
void RegisterViewClass(const QString& Name, TRViewCreateProc CreateProc);

// The view of the first entry whose name matches by CompareText; nullptr,
// silently, when no entry matches.
std::shared_ptr<IRViewBase> CreateView(QStringView Name, QWidget* Parent);

// The class names registered so far, in registration order.
QStringList RegisteredViewClasses();
