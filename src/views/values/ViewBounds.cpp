/*
 * Writes a control's position and size as four child values of a viewer element and reads them
 * back one element at a time. A loader can offer each setting to XmlLoadBound and try other
 * handlers when it returns false.
 */
#include "views/values/ViewBounds.h"

#include "foundation/TextCompare.h"
#include "views/layoutfile/XmlFunctions.h"

#include <QDomElement>
#include <QWidget>

void XmlSaveBounds(QDomElement& Viewer, const QWidget& Control)
{
    XmlAddValue(Viewer, QStringLiteral("left"), QString::number(Control.x()));
    XmlAddValue(Viewer, QStringLiteral("top"), QString::number(Control.y()));
    XmlAddValue(Viewer, QStringLiteral("width"), QString::number(Control.width()));
    XmlAddValue(Viewer, QStringLiteral("height"), QString::number(Control.height()));
}

bool XmlLoadBound(const QDomElement& Setting, QWidget& Control)
{
    const QString name = Setting.tagName();
    const int value = XmlToInteger(Setting.text());
    // Each bound changes only its own coordinate and keeps the current value of the other, so the
    // four elements may come in any order.
    if (SameCompareText(name, u"left"))
        Control.move(value, Control.y());
    else if (SameCompareText(name, u"top"))
        Control.move(Control.x(), value);
    else if (SameCompareText(name, u"width"))
        Control.resize(value, Control.height());
    else if (SameCompareText(name, u"height"))
        Control.resize(Control.width(), value);
    else
        return false;
    return true;
}
