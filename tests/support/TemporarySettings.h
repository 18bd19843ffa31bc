#pragma once

#include <QTemporaryDir>

// Points the settings at an empty temporary folder for the lifetime of the
// object, with no settings key left open from before.
class TemporarySettings
{
public:
    TemporarySettings();
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

    bool IsValid() const { return folder.isValid(); }

private:
    QTemporaryDir folder;
};
