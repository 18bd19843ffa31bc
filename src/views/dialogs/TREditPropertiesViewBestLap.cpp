/*
 * Builds the best lap property dialog by giving the shared base its title and "999".
 */
#include "views/dialogs/TREditPropertiesViewBestLap.h"

TREditPropertiesViewBestLap::TREditPropertiesViewBestLap()
    : TREditPropertiesViewSampleBase(QStringLiteral("Edit best lap view properties"),
                                     QStringLiteral("999"))
{}
