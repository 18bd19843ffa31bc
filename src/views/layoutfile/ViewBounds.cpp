/*
 * Writes a view control's rectangle as four value elements and reads them back one element at a
 * time. XmlLoadBound changes one side per element and keeps the others, so the four may come in
 * any order. Its result tells the caller whether the element was one of the bounds. Example:
 * "width" with "-20" gives width 0, and "left" with "99999" gives x 32767.
 */
#include "views/layoutfile/ViewBounds.h"

#include "foundation/TextCompare.h"
#include "views/layoutfile/XmlFunctions.h"

#include <QDomElement>
#include <QWidget>

void XmlSaveBounds(QDomElement& Viewer, const QRect& Bounds)
{
    XmlAddValue(Viewer, QStringLiteral("left"), QString::number(Bounds.x()));
    XmlAddValue(Viewer, QStringLiteral("top"), QString::number(Bounds.y()));
    XmlAddValue(Viewer, QStringLiteral("width"), QString::number(Bounds.width()));
    XmlAddValue(Viewer, QStringLiteral("height"), QString::number(Bounds.height()));
}

bool XmlLoadBound(const QDomElement& Setting, QWidget& Control)
{
    const QString name = Setting.tagName();
    const QString value = Setting.text();
    if (SameCompareText(name, u"left"))
        Control.move(XmlToCoordinate(value), Control.y());
    else if (SameCompareText(name, u"top"))
        Control.move(Control.x(), XmlToCoordinate(value));
    else if (SameCompareText(name, u"width"))
        Control.resize(XmlToExtent(value), Control.height());
    else if (SameCompareText(name, u"height"))
        Control.resize(Control.width(), XmlToExtent(value));
    else
        return false;
    return true;
}
