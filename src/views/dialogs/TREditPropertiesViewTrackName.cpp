/*
 * Builds the track name dialog as a sample dialog whose sample text is "999".
 */
#include "views/dialogs/TREditPropertiesViewTrackName.h"

TREditPropertiesViewTrackName::TREditPropertiesViewTrackName()
    : TREditPropertiesViewSampleBase(QStringLiteral("Edit track name view properties"),
                                     QStringLiteral("999"))
{}
