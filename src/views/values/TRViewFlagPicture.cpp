#include "views/values/TRViewFlagPicture.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/layoutfile/ViewBounds.h"
#include "views/values/FlagStatus.h"
#include "views/values/TRPictureLabel.h"

#include <QMenu>

#include <utility>

namespace {
// The picture of Flag and what screen readers say of it.
std::pair<PictureId, QString> FlagPicture(TRFlag Flag)
{
    switch (Flag) {
    case TRFlag::Green:
        return {PictureId::FlagGreen, QStringLiteral("green flag")};
    case TRFlag::Red:
        return {PictureId::FlagRed, QStringLiteral("red flag")};
    case TRFlag::Yellow:
        return {PictureId::FlagYellow, QStringLiteral("yellow flag")};
    case TRFlag::Finish:
        return {PictureId::Finish, QStringLiteral("finish flag")};
    case TRFlag::Undefined:
        break;
    }
    return {PictureId::FlagGray, QStringLiteral("grey flag")};
}
} // namespace

TRViewFlagPicture::TRViewFlagPicture(QWidget* Parent, bool EndUserMode)
    : TRViewBase(QStringLiteral("TRViewFlagPicture"),
                 new TRPictureLabel(Parent, TRPictureLabel::Fit::OwnSize),
                 {ChannelName::MonitorInfo.toString()}, EndUserMode)
{
    // No properties to edit, but the menu keeps the empty first item it has always had.
    GetPopupMenu()->addAction(QString());
    Picture()->setGeometry(DefaultValueViewBounds);
    Picture()->show();
    Update();
}

void TRViewFlagPicture::ObjectEvent(TRInfoObject*)
{
    Update();
}

void TRViewFlagPicture::Update()
{
    TRPictureLabel* picture = Picture();
    if (!picture)
        return;
    const TRFlag flag = GetInfo() ? FlagOf(GetInfo()->GetFlagStatus()) : TRFlag::Undefined;
    const auto [id, description] = FlagPicture(flag);
    // Every status line of the feed comes here; most leave the flag as it is.
    if (id == shownPicture)
        return;
    shownPicture = id;
    picture->SetPicture(LoadPicture(id), description);
}

void TRViewFlagPicture::SaveSettings(QDomElement& Viewer)
{
    if (const TRPictureLabel* picture = Picture())
        XmlSaveBounds(Viewer, picture->geometry());
}

void TRViewFlagPicture::LoadSetting(const QDomElement& Setting)
{
    if (TRPictureLabel* picture = Picture())
        XmlLoadBound(Setting, *picture);
}

void TRViewFlagPicture::Refresh()
{
    Update();
}

TRPictureLabel* TRViewFlagPicture::Picture() const
{
    return static_cast<TRPictureLabel*>(GetControl());
}
