/*
 * Keeps the view classes in a process-wide list in registration order. CreateView takes the first
 * entry whose name matches by SameCompareText, and RegisteredViewClasses lists the names.
 */
#include "views/ViewRegistry.h"

#include "foundation/TextCompare.h"

#include <vector>

namespace {

struct ViewClassEntry
{
    TRViewCreateProc CreateProc;
    QString Name;
};

std::vector<ViewClassEntry>& Registry()
{
    // The function-local static is built on first use, so registering works from any start-up code
    // whatever the order of static initialisation.
    static std::vector<ViewClassEntry> entries;
    return entries;
}

} // namespace

void RegisterViewClass(const QString& Name, TRViewCreateProc CreateProc)
{
    Registry().push_back({std::move(CreateProc), Name});
}

std::shared_ptr<IRViewBase> CreateView(QStringView Name, QWidget* Parent)
{
    for (const ViewClassEntry& entry : Registry()) {
        if (SameCompareText(entry.Name, Name))
            return entry.CreateProc ? entry.CreateProc(Parent) : nullptr;
    }
    return nullptr;
}

QStringList RegisteredViewClasses()
{
    QStringList names;
    for (const ViewClassEntry& entry : Registry())
        names.append(entry.Name);
    return names;
}
