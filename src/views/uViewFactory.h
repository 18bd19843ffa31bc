#pragma once

#include <QString>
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

// Registers a view class while the program starts: one static object per view
// unit. Units register in their initialisation order.
struct ViewRegistration
{
    ViewRegistration(const QString& Name, TRViewCreateProc CreateProc);
};
