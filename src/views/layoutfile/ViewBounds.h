#pragma once

#include <QRect>

class QDomElement;
class QWidget;

// Where the control of a value, flag or picture view stands when the view is
// made, until a layout or the stretch handle moves it.
inline constexpr QRect DefaultValueViewBounds(40, 40, 100, 25);

// The bounds of a view's control in its layout file: "left", "top", "width"
// and "height" as decimal integers, written right after "className".

void XmlSaveBounds(QDomElement& Viewer, const QRect& Bounds);
// Applies Setting to Control when it names one of the bounds (CompareText),
// limited as the layout panel's bounds are (XmlToCoordinate, XmlToExtent);
// false for any other element.
bool XmlLoadBound(const QDomElement& Setting, QWidget& Control);
