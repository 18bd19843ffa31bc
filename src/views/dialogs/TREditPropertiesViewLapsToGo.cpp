/*
 * Builds the laps to go dialog as a sample dialog whose sample text is "999".
 */
#include "views/dialogs/TREditPropertiesViewLapsToGo.h"

TREditPropertiesViewLapsToGo::TREditPropertiesViewLapsToGo()
    : TREditPropertiesViewSampleBase(QStringLiteral("Edit laps to go view properties"),
                                     QStringLiteral("999"))
{}
