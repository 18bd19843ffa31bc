/*
 * Builds the best name dialog as a sample dialog whose sample text is "999".
 */
#include "views/dialogs/TREditPropertiesViewBestName.h"

TREditPropertiesViewBestName::TREditPropertiesViewBestName()
    : TREditPropertiesViewSampleBase(QStringLiteral("Edit best name view properties"),
                                     QStringLiteral("999"))
{}
