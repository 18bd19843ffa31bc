#include "support/TemporarySettings.h"

#include "foundation/regSettings.h"
#include "platform/SettingsStore.h"

TemporarySettings::TemporarySettings()
{
    CloseSettingsKey();
    SettingsStore::SetFolderForTests(folder.path());
}

TemporarySettings::~TemporarySettings()
{
    CloseSettingsKey();
    SettingsStore::SetFolderForTests(QString());
}
