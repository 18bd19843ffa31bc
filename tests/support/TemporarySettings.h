#pragma once

#include <QTemporaryDir>

// Points the settings at an empty temporary folder for the lifetime of the
// object, with no settings key left open from before.
class TemporarySettings
{
public:
    enum class TAccess { Writable, ReadOnly };

    // ReadOnly gives a folder that cannot be made, beneath a plain file: every
    // write fails as in a read-only folder, for root as well.
    explicit TemporarySettings(TAccess Access = TAccess::Writable);
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

    bool IsValid() const { return valid; }

private:
    QTemporaryDir folder;
    bool valid = folder.isValid();
};
