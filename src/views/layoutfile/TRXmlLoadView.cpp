/*
 * Loads a saved layout onto a panel. Load reads a bounded number of bytes, LoadFromBytes or
 * LoadFromString parses them, and Apply walks the root's children in file order, counting "viewer"
 * elements against LayoutFileLimits::MostViews. ApplyElement routes each child to one of four
 * places: the panel's colour, the parent form's colour, view creation, or the bounds table.
 * CreateOneView makes the view, hands it to the caller's callback, and only then lets it read its
 * own settings.
 */
#include "views/layoutfile/TRXmlLoadView.h"

#include "foundation/TextCompare.h"
#include "platform/Exception.h"
#include "platform/gui/TRForm.h"
#include "views/ViewRegistry.h"
#include "views/layoutfile/ColorText.h"
#include "views/layoutfile/XmlDocumentText.h"
#include "views/layoutfile/XmlFunctions.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <array>

namespace {
// Pairs an element name with the change it makes to a rectangle. Apply is a captureless lambda
// turned into a function pointer, so the table can be constexpr.
struct BoundsElement
{
    QStringView Name;
    void (*Apply)(QRect& Bounds, QStringView Text);
};

// Left and top move the rectangle and keep its size; width and height resize it and keep the
// top-left corner. The four elements therefore give the same bounds in any order: panelWidth 300
// then panelLeft 50, or the reverse, both give x 50 and width 300.
constexpr std::array<BoundsElement, 4> PanelBounds{{
    {u"panelLeft", [](QRect& Bounds, QStringView Text) { Bounds.moveLeft(XmlToCoordinate(Text)); }},
    {u"panelTop", [](QRect& Bounds, QStringView Text) { Bounds.moveTop(XmlToCoordinate(Text)); }},
    {u"panelWidth", [](QRect& Bounds, QStringView Text) { Bounds.setWidth(XmlToExtent(Text)); }},
    {u"panelHeight", [](QRect& Bounds, QStringView Text) { Bounds.setHeight(XmlToExtent(Text)); }},
}};

// Applies Element when it is one of the panel's bounds; any other is skipped.
void ApplyBounds(const QDomElement& Element, TRPanel* Panel)
{
    // The geometry is read, changed and written back for each element, so every element changes
    // one side and leaves the sides the file does not name as they were.
    const QString name = Element.tagName();
    for (const BoundsElement& bounds : PanelBounds) {
        if (SameCompareText(name, bounds.Name)) {
            QRect geometry = Panel->geometry();
            bounds.Apply(geometry, Element.text());
            Panel->setGeometry(geometry);
            return;
        }
    }
}
} // namespace

void TRXmlLoadView::Load(const QString& FileName, TRPanel* Panel,
                         TRViewPopupEvent OnViewCreated) const
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(u"Cannot open file \"" + FileName + u"\". " + file.errorString());
    // Layouts hold tens of views; one byte more than the limit tells a file
    // (or a device) that would only fill memory.
    const QByteArray data = file.read(LayoutFileLimits::MostBytes + 1);
    if (data.size() > LayoutFileLimits::MostBytes)
        throw Exception(u"Cannot read file \"" + FileName +
                        u"\". It is larger than a layout file can be.");
    // A read error is checked after the size test. An empty file passes both, and LoadFromBytes
    // then does nothing.
    if (file.error() != QFileDevice::NoError)
        throw Exception(u"Cannot read file \"" + FileName + u"\". " + file.errorString());
    LoadFromBytes(data, Panel, std::move(OnViewCreated));
}

void TRXmlLoadView::LoadFromBytes(const QByteArray& Data, TRPanel* Panel,
                                  TRViewPopupEvent OnViewCreated) const
{
    // Empty input is not parsed and leaves the panel as it was.
    if (!Data.isEmpty())
        Apply(ParseXmlBytes(Data), Panel, OnViewCreated);
}

void TRXmlLoadView::LoadFromString(const QString& Text, TRPanel* Panel,
                                   TRViewPopupEvent OnViewCreated) const
{
    if (!Text.isEmpty())
        Apply(ParseXmlText(Text), Panel, OnViewCreated);
}

// Each viewer is counted as it is reached, so the first MostViews views are created before the
// Exception stops the load. Example: with 1001 viewer elements, 1000 views are made, then the
// 1001st raises without being applied, and no element after it is applied either. Colours and
// bounds applied earlier stay.
void TRXmlLoadView::Apply(const QDomDocument& Document, TRPanel* Panel,
                          const TRViewPopupEvent& OnViewCreated) const
{
    const QDomElement root = Document.documentElement();
    int viewers = 0;
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        if (SameCompareText(element.tagName(), u"viewer") &&
            ++viewers > LayoutFileLimits::MostViews)
            throw Exception(QStringLiteral("The layout holds more than %1 views. The views after "
                                           "the first %1 are not shown.")
                                .arg(LayoutFileLimits::MostViews));
        ApplyElement(element, Panel, OnViewCreated);
    }
}

// Matching on names that SameCompareText judges equal, so "Viewer" as written by the saver matches
// "viewer". panelBGColor applies only when the panel's parent is a TRForm. A viewer whose first
// child element is not className is skipped. Any other name goes to ApplyBounds, which skips
// unknown names.
void TRXmlLoadView::ApplyElement(const QDomElement& Element, TRPanel* Panel,
                                 const TRViewPopupEvent& OnViewCreated) const
{
    const QString name = Element.tagName();
    if (SameCompareText(name, u"panelColor")) {
        Panel->SetColor(TextToColor(Element.text()));
    } else if (SameCompareText(name, u"panelBGColor")) {
        if (auto* form = qobject_cast<TRForm*>(Panel->parentWidget()))
            form->SetColor(TextToColor(Element.text()));
    } else if (SameCompareText(name, u"viewer")) {
        const QDomElement className = Element.firstChildElement();
        if (!className.isNull() && SameCompareText(className.tagName(), u"className"))
            CreateOneView(className, Panel, OnViewCreated);
    } else {
        ApplyBounds(Element, Panel);
    }
}

// CreateView gets the className element's text; when it yields no view, the element is skipped.
// The callback runs before LoadFromXml, so the caller already holds the view when an Exception
// from its settings ends the load.
void TRXmlLoadView::CreateOneView(const QDomElement& ClassName, TRPanel* Panel,
                                  const TRViewPopupEvent& OnViewCreated) const
{
    const std::shared_ptr<IRViewBase> view = CreateView(ClassName.text(), Panel);
    if (!view)
        return;
    if (OnViewCreated)
        OnViewCreated(view);
    view->LoadFromXml(ClassName);
}
