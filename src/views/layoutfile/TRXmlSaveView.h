#pragma once

#include <QString>

#include <memory>
#include <vector>

class IRViewBase;
class TRPanel;

// Writes a layout file: the panel's colours and bounds, then one "Viewer"
// element per view with the view's own settings.
class TRXmlSaveView
{
public:
    // Replaces FileName as a whole or, on failure, leaves it as it was and
    // raises Exception naming the file and the reason. ViewList may be null.
    void Save(const QString& FileName, TRPanel* Panel,
              const std::vector<std::shared_ptr<IRViewBase>>* ViewList) const;

    // The text that Save writes: indented lines ending in CR LF.
    QString SaveToString(TRPanel* Panel,
                         const std::vector<std::shared_ptr<IRViewBase>>* ViewList) const;
};
