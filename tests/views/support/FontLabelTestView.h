#pragma once

#include "support/LabelTestView.h"
#include "views/layoutfile/XmlFunctions.h"

// A label view that keeps a font behind its caption, as the text views of the
// display do, so that layouts hold nested elements.
class FontLabelTestView : public LabelTestView
{
public:
    using LabelTestView::LabelTestView;

    QString GetViewClassName() const override { return QStringLiteral("FontLabelTestView"); }

    TRFont Font;

protected:
    void SaveSettings(QDomElement& Viewer) override
    {
        LabelTestView::SaveSettings(Viewer);
        QDomElement font = Viewer.ownerDocument().createElement(QStringLiteral("font"));
        XmlSaveFont(font, Font);
        Viewer.appendChild(font);
    }
    void LoadSetting(const QDomElement& Setting) override
    {
        if (SameCompareText(Setting.tagName(), u"font"))
            XmlLoadFont(Setting, Font);
        else
            LabelTestView::LoadSetting(Setting);
    }
};
