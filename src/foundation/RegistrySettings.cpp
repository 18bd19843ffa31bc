#include "foundation/RegistrySettings.h"

#include "foundation/TextCompare.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>

#include <memory>

namespace {
std::unique_ptr<SettingsStore>& OpenKey()
{
    static std::unique_ptr<SettingsStore> key;
    return key;
}

SettingsStore& Key(const QString& SubKey)
{
    OpenSettingsKey(SubKey);
    return *OpenKey();
}

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// Drops the last folder of Dir when it is named Name (ASCII case ignored);
// Dir ends in a separator before and after.
QStringView DropLastFolderNamed(QStringView Dir, QStringView Name)
{
    const qsizetype length = Name.size() + 2;
    if (Dir.size() < length)
        return Dir;
    const QStringView tail = Dir.last(length);
    if (IsSeparator(tail.front()) && IsSeparator(tail.back()) &&
        SameCompareText(tail.sliced(1, Name.size()), Name))
        return Dir.chopped(length - 1);
    return Dir;
}
} // namespace

void OpenSettingsKey(const QString& SubKey)
{
    std::unique_ptr<SettingsStore>& key = OpenKey();
    if (key && key->SubKey() == SubKey)
        return;
    key = std::make_unique<SettingsStore>(SubKey);
}

void CloseSettingsKey()
{
    OpenKey().reset();
}

qint32 ReadRegInteger(const QString& Name, qint32 Default, const QString& SubKey)
{
    SettingsStore& key = Key(SubKey);
    if (key.GetDataType(Name) != SettingsType::Integer)
        key.WriteInteger(Name, Default);
    return key.ReadInteger(Name);
}

QString ReadRegString(const QString& Name, const QString& Default, const QString& SubKey)
{
    SettingsStore& key = Key(SubKey);
    if (key.GetDataType(Name) != SettingsType::String)
        key.WriteString(Name, Default);
    return key.ReadString(Name);
}

void WriteRegString(const QString& Name, const QString& Value, const QString& SubKey)
{
    Key(SubKey).WriteString(Name, Value);
}

namespace {
QString& RootDirCache()
{
    static QString cache;
    return cache;
}
} // namespace

QString GetProgramRootDir()
{
    QString& cache = RootDirCache();
    if (cache.isEmpty())
        cache = ProgramRootDirOf(QCoreApplication::applicationDirPath());
    return cache;
}

void OverrideProgramRootDir(const QString& Folder)
{
    RootDirCache() = ProgramRootDirOf(Folder);
}

QString ProgramRootDirOf(QStringView Folder)
{
    if (Folder.isEmpty())
        return {};
    QString dir = Folder.toString();
    if (!IsSeparator(dir.back()))
        dir += u'/';
    return DropLastFolderNamed(DropLastFolderNamed(dir, u"BIN"), u"SERVER").toString();
}
