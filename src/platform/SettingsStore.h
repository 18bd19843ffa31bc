#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringView>

// The type of a stored setting. Other stands for anything that is neither a
// 32-bit integer nor a plain string (binary data, expandable strings, entries
// that do not hold the value their type names).
enum class SettingsType { Missing, Integer, String, Other };

// The user's settings under one key, kept in place of a registry key.
//
// Each key is one JSON file in the settings folder: the main key is
// "settings.json", a sub-key "A\B" is "settings/a/b.json" (sub-keys ignore case,
// as registry keys do). The file holds one object per value name:
//   { "MonitorNumber": { "type": "integer", "value": 999 },
//     "lastXmlFilePrefix": { "type": "string", "value": "Q" } }
// Value names ignore case and keep the case they were first written with.
//
// Every call reads the file afresh, so edits made while the program runs are
// seen. Writes replace the file atomically. A file that cannot be read or
// parsed raises "Failed to get data for '<name>'" on reading and "Failed to set
// data for '<name>'" on writing and is never overwritten; a missing or empty
// file is an empty key.
class SettingsStore
{
public:
    explicit SettingsStore(const QString& SubKey);

    // The folder of the user's configuration for this program.
    static QString Folder();
    // Points every store created afterwards at Folder; an empty text restores the
    // user's folder.
    static void SetFolderForTests(const QString& Folder);

    const QString& SubKey() const { return OpenSubKey; }
    const QString& FilePath() const { return Path; }

    SettingsType GetDataType(const QString& Name) const;
    // Both raise "Failed to get data for '<name>'" unless the value has their type.
    qint32 ReadInteger(const QString& Name) const;
    QString ReadString(const QString& Name) const;

    void WriteInteger(const QString& Name, qint32 Value);
    void WriteString(const QString& Name, const QString& Value);

private:
    QJsonObject Load(const QString& FailureMessage) const;
    void Write(const QString& Name, const QJsonObject& Entry);

    QString OpenSubKey;
    QString Path;
};
