/*
 * Builds the run description dialog as a sample dialog whose sample text is "999".
 */
#include "views/dialogs/TREditPropertiesViewRunDescription.h"

TREditPropertiesViewRunDescription::TREditPropertiesViewRunDescription()
    : TREditPropertiesViewSampleBase(QStringLiteral("Edit run description view properties"),
                                     QStringLiteral("999"))
{}
