#include "support/TemporarySettings.h"

#include "foundation/RegistrySettings.h"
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
