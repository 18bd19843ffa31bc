#pragma once

#include "views/IRViewBase.h"

#include <QByteArray>
#include <QString>

class QDomDocument;
class QDomElement;
class TRPanel;

namespace LayoutFileLimits {
// Bytes; a larger file is refused before it is read.
inline constexpr qint64 MostBytes = 16 * 1024 * 1024;
// Views of one layout; every view is a control on the screen.
inline constexpr int MostViews = 1000;
} // namespace LayoutFileLimits

// Reads a layout file onto a panel: its colours and bounds, then one view per
// "Viewer" element, each created by class name, handed to OnViewCreated and
// then given its own settings. The whole text is parsed before anything is
// applied; an error while applying (a colour that is no colour, an error of a
// view, a view beyond MostViews) ends the load and keeps what was applied
// before it.
class TRXmlLoadView
{
public:
    // Raises Exception naming the file when it cannot be read.
    void Load(const QString& FileName, TRPanel* Panel, TRViewPopupEvent OnViewCreated) const;
    // The file's bytes, decoded as their byte-order mark or XML declaration
    // says. Empty data does nothing.
    void LoadFromBytes(const QByteArray& Data, TRPanel* Panel,
                       TRViewPopupEvent OnViewCreated) const;
    // A text already decoded. An empty text does nothing.
    void LoadFromString(const QString& Text, TRPanel* Panel, TRViewPopupEvent OnViewCreated) const;

private:
    void Apply(const QDomDocument& Document, TRPanel* Panel,
               const TRViewPopupEvent& OnViewCreated) const;
    void ApplyElement(const QDomElement& Element, TRPanel* Panel,
                      const TRViewPopupEvent& OnViewCreated) const;
    void CreateOneView(const QDomElement& ClassName, TRPanel* Panel,
                       const TRViewPopupEvent& OnViewCreated) const;
};
