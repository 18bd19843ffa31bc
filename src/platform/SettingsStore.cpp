/*
 * Keeps typed settings as JSON files, one per key, under one folder. The constructor fixes the
 * file path from the folder and sub-key once. Every read and write loads the whole file through
 * Load, finds the value name through StoredName and judges the entry with TypeOf. Writes save the
 * whole object again after that same Load, so a file that Load rejects stops the write before
 * anything is replaced.
 */
#include "platform/SettingsStore.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <limits>

namespace {
namespace Field {
const QString Type = QStringLiteral("type");
const QString Value = QStringLiteral("value");
} // namespace Field

namespace TypeName {
const QString Integer = QStringLiteral("integer");
const QString String = QStringLiteral("string");
} // namespace TypeName

QString& FolderOverride()
{
    static QString folder;
    return folder;
}

QString GetFailure(const QString& Name)
{
    return QStringLiteral("Failed to get data for '%1'").arg(Name);
}

QString SetFailure(const QString& Name)
{
    return QStringLiteral("Failed to set data for '%1'").arg(Name);
}

// Sub-key parts become file names: case folded, and every character that could
// leave the folder or upset the file system ("." included) percent-encoded.
QString FilePathFor(const QString& folder, const QString& subKey)
{
    QStringList parts;
    // Empty parts are skipped, so "A\B", "\A\B\" and "a\b" all give "settings/a/b.json" under the
    // folder. "x.y" becomes "x%2Ey", so no part can be "." or "..".
    for (const QStringView part : QStringView(subKey).split(u'\\', Qt::SkipEmptyParts))
        parts.append(QString::fromLatin1(
            QUrl::toPercentEncoding(part.toString().toCaseFolded(), QByteArray(), ".")));
    // An empty sub-key, or one made only of backslashes, is the main key.
    if (parts.isEmpty())
        return folder + u"/settings.json";
    return folder + u"/settings/" + parts.join(u'/') + u".json";
}

// The stored name that matches Name without regard to case, or Name itself.
QString StoredName(const QJsonObject& values, const QString& Name)
{
    // QJsonObject iterates its keys in sorted order, so when stored names differ only in case, the
    // first in that order wins.
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key().compare(Name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return Name;
}

SettingsType TypeOf(const QJsonValue& entry)
{
    if (entry.isUndefined())
        return SettingsType::Missing;
    const QJsonValue type = entry[Field::Type];
    const QJsonValue value = entry[Field::Value];
    if (type == TypeName::String && value.isString())
        return SettingsType::String;
    // JSON numbers are doubles: 999.0 counts as an integer, while 1.5 or 3000000000 is Other,
    // which keeps the cast in ReadInteger exact and in range.
    if (type == TypeName::Integer && value.isDouble()) {
        const double number = value.toDouble();
        if (number == std::trunc(number) && number >= std::numeric_limits<qint32>::min() &&
            number <= std::numeric_limits<qint32>::max())
            return SettingsType::Integer;
    }
    return SettingsType::Other;
}
} // namespace

SettingsStore::SettingsStore(const QString& SubKey)
    : OpenSubKey(SubKey)
    , Path(FilePathFor(Folder(), SubKey))
{}

QString SettingsStore::Folder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    // The application configuration folder of organisation "Dorvane" and
    // application "Varlix Monitor", whatever names the running process has set.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/Dorvane/Varlix Monitor";
}

void SettingsStore::SetFolderForTests(const QString& Folder)
{
    FolderOverride() = Folder;
}

SettingsType SettingsStore::GetDataType(const QString& Name) const
{
    const QJsonObject values = Load(GetFailure(Name));
    return TypeOf(values.value(StoredName(values, Name)));
}

qint32 SettingsStore::ReadInteger(const QString& Name) const
{
    const QJsonObject values = Load(GetFailure(Name));
    const QJsonValue entry = values.value(StoredName(values, Name));
    if (TypeOf(entry) != SettingsType::Integer)
        throw Exception(GetFailure(Name));
    return qint32(entry[Field::Value].toDouble());
}

QString SettingsStore::ReadString(const QString& Name) const
{
    const QJsonObject values = Load(GetFailure(Name));
    const QJsonValue entry = values.value(StoredName(values, Name));
    if (TypeOf(entry) != SettingsType::String)
        throw Exception(GetFailure(Name));
    return entry[Field::Value].toString();
}

void SettingsStore::WriteInteger(const QString& Name, qint32 Value)
{
    Write(Name, QJsonObject{{Field::Type, TypeName::Integer}, {Field::Value, Value}});
}

void SettingsStore::WriteString(const QString& Name, const QString& Value)
{
    Write(Name, QJsonObject{{Field::Type, TypeName::String}, {Field::Value, Value}});
}

QJsonObject SettingsStore::Load(const QString& FailureMessage) const
{
    QFile file(Path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(FailureMessage);
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(FailureMessage);
    if (content.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    // Valid JSON whose top level is an array or a scalar also raises, since values are looked up
    // by name.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Exception(FailureMessage);
    return document.object();
}

void SettingsStore::Write(const QString& Name, const QJsonObject& Entry)
{
    // Raises with the set message, so a file that cannot be read or parsed is never replaced by
    // one holding only this value.
    QJsonObject values = Load(SetFailure(Name));
    const QString storedName = StoredName(values, Name);
    // The same value again leaves the file alone, so that a store that cannot
    // be written keeps working for what it already holds.
    if (values.value(storedName) == Entry)
        return;
    // Inserting under the stored name keeps the first-written case: writing "monitornumber" over
    // "MonitorNumber" replaces the entry under "MonitorNumber".
    values.insert(storedName, Entry);

    QSaveFile file(Path);
    // mkpath creates the settings folder and any sub-key folders first. The chain stops at the
    // first failure, and QSaveFile replaces the file only on commit, so a failed write leaves the
    // old file whole.
    const bool written = QDir().mkpath(QFileInfo(Path).path()) && file.open(QIODevice::WriteOnly) &&
                         file.write(QJsonDocument(values).toJson()) >= 0 && file.commit();
    if (!written)
        throw Exception(SetFailure(Name));
}
