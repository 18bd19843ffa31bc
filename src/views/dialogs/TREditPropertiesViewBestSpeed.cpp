/*
 * Builds the best speed dialog as a sample dialog whose sample text is "999".
 */
#include "views/dialogs/TREditPropertiesViewBestSpeed.h"

TREditPropertiesViewBestSpeed::TREditPropertiesViewBestSpeed()
    : TREditPropertiesViewSampleBase(QStringLiteral("Edit best speed view properties"),
                                     QStringLiteral("999"))
{}
