#include "views/BuiltInViews.h"

#include "views/ViewRegistry.h"
#include "views/values/TRViewFlagPicture.h"
#include "views/values/TRViewFlagState.h"
#include "views/values/TRViewPicture.h"

void RegisterBuiltInViews()
{
    RegisterViewClass(QStringLiteral("ViewFlagState"), CreateViewFlagState);
    RegisterViewClass(QStringLiteral("ViewFlagPicture"), CreateViewFlagPicture);
    RegisterViewClass(QStringLiteral("ViewPicture"), CreateViewPicture);
}
