#pragma once

#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"
#include "views/TRViewBase.h"
#include "views/values/FlagStatus.h"

#include <array>
#include <utility>

class TRStaticText;

// Shows the race's flag state as text on a background of the flag's colour:
// one colour each for green, red, yellow and finish, and one for any other
// text. Follows the model through "MonitorInfo".
class TRViewFlagState : public TRViewBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewFlagState";

    explicit TRViewFlagState(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

    QString GetViewClassName() const override { return ViewClassName.toString(); }
    void ObjectEvent(TRInfoObject* Obj) override;

    // Shows the model's flag state; without a model nothing changes.
    void Update();

    TColor GetGreenColor() const { return greenColor; }
    TColor GetRedColor() const { return redColor; }
    TColor GetYellowColor() const { return yellowColor; }
    TColor GetFinishColor() const { return finishColor; }
    TColor GetUndefinedColor() const { return undefinedColor; }
    // Each setter shows the flag state again.
    void SetGreenColor(TColor Value);
    void SetRedColor(TColor Value);
    void SetYellowColor(TColor Value);
    void SetFinishColor(TColor Value);
    void SetUndefinedColor(TColor Value);

    // The control's font; the default font when the control is gone.
    TRFont GetFont() const;

    // Edits the colours and the font in the property dialog.
    void PropertiesClick();

protected:
    void SaveSettings(QDomElement& Viewer) override;
    void LoadSetting(const QDomElement& Setting) override;
    void Refresh() override;

private:
    TRStaticText* Text() const;
    void SetColor(TColor& Field, TColor Value);
    TColor ColorOf(TRFlag Flag) const;
    // The colour fields under their element names, in the order written.
    std::array<std::pair<QStringView, TColor*>, 5> ColorElements();

    TColor greenColor = Colors::clGreen;
    TColor finishColor = Colors::clSilver;
    TColor undefinedColor = Colors::clInactiveCaptionText;
    TColor yellowColor = Colors::clYellow;
    TColor redColor = Colors::clRed;
};
