/*
 * Builds the XML description dialog as a sample dialog whose sample is a run of paired small and
 * capital letters.
 */
#include "views/dialogs/TREditPropertiesViewXMLDescription.h"

TREditPropertiesViewXMLDescription::TREditPropertiesViewXMLDescription()
    : TREditPropertiesViewSampleBase(QStringLiteral("Edit XML description view properties"),
                                     QStringLiteral("aAbBcCdDeEfF"))
{}
