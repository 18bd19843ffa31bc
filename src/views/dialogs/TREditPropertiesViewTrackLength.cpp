/*
 * Builds the track length dialog as a sample dialog whose sample text is "999".
 */
#include "views/dialogs/TREditPropertiesViewTrackLength.h"

TREditPropertiesViewTrackLength::TREditPropertiesViewTrackLength()
    : TREditPropertiesViewSampleBase(QStringLiteral("Edit track length view properties"),
                                     QStringLiteral("999"))
{}
