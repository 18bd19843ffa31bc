#include "foundation/RegistrySettings.h"

#include "foundation/TRLogClient.h"
#include "foundation/TextCompare.h"
#include "platform/ErrorDisplay.h"
#include "platform/Exception.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QHash>
#include <QVariant>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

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

// Values that could not be stored this run, by sub-key and name (case ignored,
// as the store ignores it). They stand in for the store until the program ends.
struct TKeptSettings
{
    QHash<QString, QVariant> Values;
    bool FailureReported = false;
};

TKeptSettings& Kept()
{
    static TKeptSettings kept;
    return kept;
}

QHash<QString, QVariant>& KeptValues()
{
    return Kept().Values;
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
    Kept() = {};
}

namespace {
QString KeptName(const QString& SubKey, const QString& Name)
{
    return SubKey + u'\n' + Name.toCaseFolded();
}

template <class T>
std::optional<T> KeptValue(const QString& SubKey, const QString& Name)
{
    const QVariant kept = KeptValues().value(KeptName(SubKey, Name));
    if (kept.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return kept.value<T>();
}

TRLogClient& SettingsLog()
{
    static TRLogClient log(QStringLiteral("RegistrySettings"));
    return log;
}

// A display that cannot store its settings goes on with them in memory. The
// first failure of a run is logged and shown, once the event loop is back, so
// that a failing store neither stops a layout load halfway nor piles up boxes.
template <class T>
void KeepAfterFailure(const QString& SubKey, const QString& Name, const T& Value)
{
    KeptValues().insert(KeptName(SubKey, Name), QVariant::fromValue(Value));
    if (std::exchange(Kept().FailureReported, true))
        return;
    LogCaughtException(SettingsLog(), u"Settings kept in memory for this run");
    ShowExceptionLater(std::current_exception());
}

void Store(SettingsStore& Store, const QString& Name, qint32 Value)
{
    Store.WriteInteger(Name, Value);
}

void Store(SettingsStore& Store, const QString& Name, const QString& Value)
{
    Store.WriteString(Name, Value);
}

template <class T>
T Fetch(const SettingsStore& Store, const QString& Name)
{
    if constexpr (std::is_same_v<T, qint32>)
        return Store.ReadInteger(Name);
    else
        return Store.ReadString(Name);
}

template <class T>
T ReadSetting(const QString& Name, const T& Default, const QString& SubKey, SettingsType StoredType)
{
    if (const std::optional<T> kept = KeptValue<T>(SubKey, Name))
        return *kept;
    try {
        SettingsStore& key = Key(SubKey);
        if (key.GetDataType(Name) != StoredType)
            Store(key, Name, Default);
        return Fetch<T>(key, Name);
    } catch (const Exception&) {
        KeepAfterFailure(SubKey, Name, Default);
        return Default;
    }
}
} // namespace

qint32 ReadRegInteger(const QString& Name, qint32 Default, const QString& SubKey)
{
    return ReadSetting(Name, Default, SubKey, SettingsType::Integer);
}

QString ReadRegString(const QString& Name, const QString& Default, const QString& SubKey)
{
    return ReadSetting(Name, Default, SubKey, SettingsType::String);
}

void WriteRegString(const QString& Name, const QString& Value, const QString& SubKey)
{
    try {
        Store(Key(SubKey), Name, Value);
        KeptValues().remove(KeptName(SubKey, Name));
    } catch (const Exception&) {
        KeepAfterFailure(SubKey, Name, Value);
    }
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
