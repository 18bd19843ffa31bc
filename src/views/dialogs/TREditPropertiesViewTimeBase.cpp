/*
 * Adds a format row and a repeating timer to the sample dialog. The chosen format is kept as text
 * in timeFormat. The timer, SetTimeFormat and the user's pick in the combo box all redraw the
 * sample through RefreshSample, which formats the present date-time with that text.
 */
#include "views/dialogs/TREditPropertiesViewTimeBase.h"

#include "foundation/DateTimeFormat.h"
#include "platform/gui/TRStaticText.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {
constexpr auto SampleInterval = std::chrono::milliseconds(300);
} // namespace

TREditPropertiesViewTimeBase::TREditPropertiesViewTimeBase(const QString& Caption,
                                                           const QStringList& Formats)
    : TREditPropertiesViewSampleBase(Caption, QStringLiteral("11:23:24"))
    , cbFormat(new QComboBox(this))
    , Timer1(new QTimer(this))
{
    auto* label = new QLabel(QStringLiteral("Format:"), this);
    label->setObjectName(QStringLiteral("StaticText3"));
    cbFormat->setObjectName(QStringLiteral("cbFormat"));
    cbFormat->addItems(Formats);
    // No entry is selected until SetTimeFormat runs or the user picks one.
    cbFormat->setCurrentIndex(-1);
    label->setBuddy(cbFormat);
    AddRow(label, cbFormat);
    // Only a choice of the user's changes the format.
    connect(cbFormat, &QComboBox::activated, this, &TREditPropertiesViewTimeBase::cbFormatChange);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &TREditPropertiesViewTimeBase::RefreshSample);
    // The timer is a child of the dialog, so it is deleted with the dialog; it runs from
    // construction on.
    Timer1->start(SampleInterval);
}

void TREditPropertiesViewTimeBase::SetTimeFormat(const QString& Value)
{
    timeFormat = Value;
    // Case is ignored when matching: "HH:NN" selects the entry "hh:nn", but the stored format
    // keeps the capitals; findText returns -1 when nothing matches, which clears the selection.
    cbFormat->setCurrentIndex(cbFormat->findText(Value, Qt::MatchFixedString));
    RefreshSample();
}

void TREditPropertiesViewTimeBase::cbFormatChange(int Item)
{
    // The stored format becomes exactly the text of the activated entry.
    timeFormat = cbFormat->itemText(Item);
    RefreshSample();
}

void TREditPropertiesViewTimeBase::RefreshSample()
{
    Sample()->setText(GeneralDateTimeToText(timeFormat, GetCurrentDateTime()));
}
