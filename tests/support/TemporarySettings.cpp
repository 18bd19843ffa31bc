/*
 * Points the settings store at a temporary folder for one test and clears it again on destruction.
 * In read-only mode a file named blocked takes the place of a folder, so the config folder under
 * it cannot be created.
 */
#include "support/TemporarySettings.h"

#include "foundation/RegistrySettings.h"
#include "platform/SettingsStore.h"

#include <QFile>

TemporarySettings::TemporarySettings(TAccess Access)
{
    // Closes any settings key held open before the folder changes.
    CloseSettingsKey();
    QString path = folder.path();
    if (Access == TAccess::ReadOnly) {
        path = folder.filePath(QStringLiteral("blocked"));
        // valid can only turn false here, when the blocking file cannot be created.
        valid = valid && QFile(path).open(QIODevice::WriteOnly);
        path += QStringLiteral("/config");
    }
    SettingsStore::SetFolderForTests(path);
}

TemporarySettings::~TemporarySettings()
{
    CloseSettingsKey();
    SettingsStore::SetFolderForTests(QString());
}
