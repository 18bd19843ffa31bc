#pragma once

class QDomElement;
class QWidget;

// The bounds of a view's control in its layout file: "left", "top", "width"
// and "height" as decimal integers, written right after "className".

void XmlSaveBounds(QDomElement& Viewer, const QWidget& Control);
// Applies Setting when it names one of the bounds (CompareText), a text that
// is no integer giving 0; false for any other element.
bool XmlLoadBound(const QDomElement& Setting, QWidget& Control);
