/*
 * Checks the settings store, which keeps named integer and string values in settings.json inside a
 * folder. Each value is a JSON object holding a type tag and a value. Sub-keys are kept as further
 * files under settings/. Each test gets a fresh temporary folder through SetFolderForTests, and
 * cleanup clears that setting so the default folder applies again. The tests cover round trips,
 * names that ignore case, how stored entries map to SettingsType, the failure messages for
 * damaged, unreadable and unwritable files, and writes that change nothing and so leave the file
 * untouched.
 */
#include "platform/SettingsStore.h"

#include "platform/Exception.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// Makes the parent folders first, then writes the content in one call; a short write fails the
// test.
void WriteFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}
} // namespace

class tst_SettingsStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // emplace destroys the previous QTemporaryDir, which removes its folder, before it makes a
        // new one. So no test sees files left by another.
        folder.emplace();
        QVERIFY(folder->isValid());
        SettingsStore::SetFolderForTests(folder->path());
    }
    // An empty path returns the store to its default location, which userFolderByDefault relies
    // on.
    void cleanup() { SettingsStore::SetFolderForTests(QString()); }

    void userFolderByDefault()
    {
        SettingsStore::SetFolderForTests(QString());
        QVERIFY(SettingsStore::Folder().endsWith(u"/Dorvane/Varlix Monitor"));
    }

    void valuesPersistInTheKeyFile()
    {
        // An empty key name selects the main file settings.json. Creating the store writes
        // nothing; the file appears only with the first write.
        SettingsStore store{QString()};
        QCOMPARE(store.FilePath(), folder->filePath(u"settings.json"_s));
        QCOMPARE(store.GetDataType(u"MonitorNumber"_s), SettingsType::Missing);
        QVERIFY(!QFile::exists(store.FilePath()));

        store.WriteInteger(u"MonitorNumber"_s, -7);
        // Non-ASCII text, CR LF and double quotes must come back unchanged through the fresh store
        // below, which reads the file again.
        store.WriteString(u"lastXmlFilePrefix"_s, u"Q \u00e9\r\n\"x\""_s);

        const SettingsStore reopened{QString()};
        QCOMPARE(reopened.GetDataType(u"MonitorNumber"_s), SettingsType::Integer);
        QCOMPARE(reopened.ReadInteger(u"MonitorNumber"_s), -7);
        QCOMPARE(reopened.GetDataType(u"lastXmlFilePrefix"_s), SettingsType::String);
        QCOMPARE(reopened.ReadString(u"lastXmlFilePrefix"_s), u"Q \u00e9\r\n\"x\""_s);
        // The raw file must show each value as an object with a "type" tag and a "value".
        const QJsonObject stored = QJsonDocument::fromJson(ReadFile(store.FilePath())).object();
        QCOMPARE(stored[u"MonitorNumber"_s][u"type"_s].toString(), u"integer"_s);
        QCOMPARE(stored[u"MonitorNumber"_s][u"value"_s].toInt(), -7);
        QCOMPARE(stored[u"lastXmlFilePrefix"_s][u"type"_s].toString(), u"string"_s);
    }

    void writingOneValueKeepsTheOthers()
    {
        // A binary entry the store cannot read as integer or string must survive the three
        // rewrites caused by the writes below.
        const QByteArray other = R"({"blob": {"type": "binary", "value": "AAEC"}})";
        WriteFile(folder->filePath(u"settings.json"_s), other);
        SettingsStore store{QString()};
        store.WriteString(u"a"_s, u"1"_s);
        // Writing an integer under a name that held a string replaces the entry, type included.
        store.WriteInteger(u"a"_s, 2);
        store.WriteString(u"b"_s, u"3"_s);
        QCOMPARE(store.GetDataType(u"blob"_s), SettingsType::Other);
        QCOMPARE(store.ReadInteger(u"a"_s), 2);
        QCOMPARE(store.ReadString(u"b"_s), u"3"_s);
        const QJsonObject stored = QJsonDocument::fromJson(ReadFile(store.FilePath())).object();
        QCOMPARE(stored[u"blob"_s][u"value"_s].toString(), u"AAEC"_s);
    }

    void valueNamesIgnoreCase()
    {
        SettingsStore store{QString()};
        store.WriteInteger(u"MonitorNumber"_s, 1);
        store.WriteInteger(u"MONITORNUMBER"_s, 2);
        QCOMPARE(store.ReadInteger(u"monitornumber"_s), 2);
        const QJsonObject stored = QJsonDocument::fromJson(ReadFile(store.FilePath())).object();
        // Only one key remains, and it keeps the spelling from the first write.
        QCOMPARE(stored.keys(), QStringList{u"MonitorNumber"_s});
    }

    void typesOfStoredEntries_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<SettingsType>("expected");
        // 2147483647 and -2147483648 are the 32-bit limits. The row one past them, 2147483648,
        // must come out as Other.
        QTest::newRow("integer") << R"({"type": "integer", "value": 2147483647})"_ba
                                 << SettingsType::Integer;
        QTest::newRow("lowest integer")
            << R"({"type": "integer", "value": -2147483648})"_ba << SettingsType::Integer;
        QTest::newRow("string") << R"({"type": "string", "value": ""})"_ba << SettingsType::String;
        QTest::newRow("expandable string")
            << R"({"type": "expandable", "value": "%HOME%"})"_ba << SettingsType::Other;
        QTest::newRow("binary") << R"({"type": "binary", "value": "AAE="})"_ba
                                << SettingsType::Other;
        QTest::newRow("integer type, text value")
            << R"({"type": "integer", "value": "12"})"_ba << SettingsType::Other;
        QTest::newRow("integer type, fraction")
            << R"({"type": "integer", "value": 1.5})"_ba << SettingsType::Other;
        QTest::newRow("integer type, beyond 32 bits")
            << R"({"type": "integer", "value": 2147483648})"_ba << SettingsType::Other;
        QTest::newRow("string type, number value")
            << R"({"type": "string", "value": 5})"_ba << SettingsType::Other;
        QTest::newRow("no value") << R"({"type": "string"})"_ba << SettingsType::Other;
        QTest::newRow("bare number") << "5"_ba << SettingsType::Other;
    }
    void typesOfStoredEntries()
    {
        QFETCH(QByteArray, entry);
        QFETCH(SettingsType, expected);
        // Stores the entry as the value of the name "v" in a file with one key.
        WriteFile(folder->filePath(u"settings.json"_s), "{\"v\": " + entry + "}");
        const SettingsStore store{QString()};
        QCOMPARE(store.GetDataType(u"v"_s), expected);
        // Reading with the wrong type is a failure, not a conversion.
        if (expected != SettingsType::Integer)
            QVERIFY_THROWS_EXCEPTION(Exception, store.ReadInteger(u"v"_s));
        if (expected != SettingsType::String)
            QVERIFY_THROWS_EXCEPTION(Exception, store.ReadString(u"v"_s));
    }

    void emptyFileIsAnEmptyKey()
    {
        // A zero-length file counts as having no values, not as damage, unlike the corrupt
        // contents below. The first write then succeeds.
        WriteFile(folder->filePath(u"settings.json"_s), QByteArray());
        SettingsStore store{QString()};
        QCOMPARE(store.GetDataType(u"x"_s), SettingsType::Missing);
        store.WriteInteger(u"x"_s, 3);
        QCOMPARE(store.ReadInteger(u"x"_s), 3);
    }

    // A damaged file is reported and left as it is, never replaced.
    void corruptFileRaisesAndIsKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("cut short") << "{\"MonitorNumber\": {\"type\": \"integer\", \"val"_ba;
        QTest::newRow("not an object") << R"([1, 2])"_ba;
        QTest::newRow("not JSON") << "MonitorNumber=2\n"_ba;
    }
    void corruptFileRaisesAndIsKept()
    {
        QFETCH(QByteArray, content);
        const QString path = folder->filePath(u"settings.json"_s);
        WriteFile(path, content);
        SettingsStore store{QString()};
        // Reads report "Failed to get data" and writes report "Failed to set data", and each
        // message names the value asked for.
        ExpectFailure([&] { store.GetDataType(u"MonitorNumber"_s); },
                      u"Failed to get data for 'MonitorNumber'"_s);
        ExpectFailure([&] { store.ReadString(u"MonitorNumber"_s); },
                      u"Failed to get data for 'MonitorNumber'"_s);
        ExpectFailure([&] { store.WriteInteger(u"MonitorNumber"_s, 1); },
                      u"Failed to set data for 'MonitorNumber'"_s);
        // The damaged bytes must remain exactly as written, even after the failed write.
        QCOMPARE(ReadFile(path), content);
    }

    void unreadableFileRaises()
    {
        // A folder in place of the file cannot be read, even by root.
        QVERIFY(QDir().mkpath(folder->filePath(u"settings.json"_s)));
        SettingsStore store{QString()};
        ExpectFailure([&] { store.GetDataType(u"x"_s); }, u"Failed to get data for 'x'"_s);
        ExpectFailure([&] { store.WriteString(u"x"_s, u"y"_s); }, u"Failed to set data for 'x'"_s);
    }

    void unwritableFolderRaises()
    {
        // A file in place of the settings folder: the folder cannot be made.
        const QString blocked = folder->filePath(u"blocked"_s);
        WriteFile(blocked, "x");
        SettingsStore::SetFolderForTests(blocked);
        SettingsStore store{QString()};
        // Reading where the folder cannot exist gives Missing and no failure; only the write
        // fails.
        QCOMPARE(store.GetDataType(u"x"_s), SettingsType::Missing);
        ExpectFailure([&] { store.WriteInteger(u"x"_s, 1); }, u"Failed to set data for 'x'"_s);
        // The file blocking the folder must be left as it was.
        QCOMPARE(ReadFile(blocked), "x"_ba);
    }

    // Writing the value a setting already holds leaves the file alone, so
    // that a store that cannot be written takes it without a failure. Every
    // write that changes something replaces the file.
    void unchangedValueLeavesTheFileAlone()
    {
        SettingsStore store{QString()};
        store.WriteString(u"lastXmlFilePrefix"_s, u"Q"_s);
        store.WriteInteger(u"MonitorNumber"_s, 999);
        // The file's inode: each replacement of the file gives a new one.
        const auto fileId = [&store] {
            struct stat status = {};
            return ::stat(QFile::encodeName(store.FilePath()).constData(), &status) == 0
                       ? status.st_ino
                       : ino_t(0);
        };
        const auto written = fileId();

        // The same value under a name in other case must cause no rewrite, so the inode stays the
        // same.
        store.WriteString(u"LASTXMLFILEPREFIX"_s, u"Q"_s);
        QCOMPARE(fileId(), written);
        store.WriteInteger(u"MonitorNumber"_s, 999);
        QCOMPARE(fileId(), written);

        // The same digits written as a string change the type, so the file is replaced and the
        // entry now reads as String.
        store.WriteString(u"MonitorNumber"_s, u"999"_s);
        QVERIFY(fileId() != written);
        QCOMPARE(store.GetDataType(u"MonitorNumber"_s), SettingsType::String);
    }

    void subKeysAreSeparateFilesInsideTheFolder()
    {
        SettingsStore mainKey{QString()};
        SettingsStore sub(u"Layouts\\Recent"_s);
        // Parts such as .. and a forward slash must not lead out of the folder. The loop below
        // checks each file's canonical path against the folder.
        SettingsStore escaping(u"..\\..\\x/y"_s);
        mainKey.WriteInteger(u"v"_s, 1);
        sub.WriteInteger(u"v"_s, 2);
        escaping.WriteInteger(u"v"_s, 3);
        QCOMPARE(mainKey.ReadInteger(u"v"_s), 1);
        QCOMPARE(sub.ReadInteger(u"v"_s), 2);
        QCOMPARE(escaping.ReadInteger(u"v"_s), 3);
        // Backslashes separate key levels, and the names are lowercased in the path.
        QCOMPARE(sub.FilePath(), folder->filePath(u"settings/layouts/recent.json"_s));
        for (const SettingsStore* store : {&mainKey, &sub, &escaping}) {
            const QString canonical = QFileInfo(store->FilePath()).canonicalFilePath();
            QVERIFY2(canonical.startsWith(QDir(folder->path()).canonicalPath() + u'/'),
                     qPrintable(canonical));
        }
        // Key names ignore case, as registry keys do.
        QCOMPARE(SettingsStore(u"LAYOUTS\\recent\\"_s).ReadInteger(u"v"_s), 2);
    }

private:
    // Fails the test when call returns normally. An exception of any other type than Exception is
    // not caught here and propagates.
    template <typename Call>
    void ExpectFailure(Call call, const QString& message)
    {
        try {
            call();
            QFAIL("no exception");
        } catch (const Exception& error) {
            QCOMPARE(error.GetMessage(), message);
        }
    }

    // Kept in an optional so init can build a new temporary folder for every test.
    std::optional<QTemporaryDir> folder;
};

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_SettingsStore.moc"
