/*
 * A minimal TRViewBase that shows one caption on a QLabel and counts the object events and
 * refreshes it receives. It saves the caption as a "caption" child of the viewer element and reads
 * it back from a setting with that tag.
 */
#pragma once

#include "foundation/TextCompare.h"
#include "views/TRViewBase.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLabel>
#include <QMenu>

// The smallest real view: a label showing one "caption" setting, counting the
// events of its channels.
class LabelTestView : public TRViewBase
{
public:
    LabelTestView(QWidget* Parent, QString Caption, QStringList Channels = {},
                  bool EndUserMode = BuildSwitches::EndUserMode)
        : TRViewBase(QStringLiteral("LabelTestView"), new QLabel(Parent), std::move(Channels),
                     EndUserMode)
        , Caption(std::move(Caption))
    {
        GetPopupMenu()->addAction(QStringLiteral("Properties"));
        // Refresh runs here so that the label shows the caption from the start. As a result,
        // Refreshes is already 1 once the constructor returns.
        Refresh();
    }

    QString GetViewClassName() const override { return QStringLiteral("LabelTestView"); }
    void ObjectEvent(TRInfoObject*) override { ++Events; }

    // The static_cast holds because the constructor hands the base a QLabel as its control.
    QLabel* Label() const { return static_cast<QLabel*>(GetControl()); }
    int Events = 0;
    int Refreshes = 0;

protected:
    void SaveSettings(QDomElement& Viewer) override
    {
        QDomDocument document = Viewer.ownerDocument();
        QDomElement caption = document.createElement(QStringLiteral("caption"));
        caption.appendChild(document.createTextNode(Caption));
        Viewer.appendChild(caption);
    }
    void LoadSetting(const QDomElement& Setting) override
    {
        // Settings with any other tag are ignored, so the caption keeps its value.
        if (SameCompareText(Setting.tagName(), u"caption"))
            Caption = Setting.text();
    }
    void Refresh() override
    {
        ++Refreshes;
        Label()->setText(Caption);
    }

private:
    QString Caption;
};
