/*
 * Checks the settings helpers (ReadRegInteger, ReadRegString, WriteRegString, CloseSettingsKey)
 * and the program root folder functions against a SettingsStore that points at a fresh temporary
 * folder for each test. init and cleanup close any key the helpers hold open, then point the store
 * at a new folder or clear the redirect. Each test drives the helpers and then opens a
 * SettingsStore of its own to see what actually reached the store. The tests cover writing back
 * defaults, replacing mistyped values, reusing the open key, keeping values in memory when the
 * store fails with a deferred report, and deriving the root folder.
 */
#include "foundation/RegistrySettings.h"

#include "platform/SettingsStore.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

class tst_RegistrySettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The helpers keep their key open and bound to the folder it was opened in, so the key
        // must be closed before the new folder is set or it would still use the previous test's
        // folder.
        CloseSettingsKey();
        // emplace destroys the previous QTemporaryDir, which removes its folder, before making a
        // new one.
        folder.emplace();
        QVERIFY(folder->isValid());
        SettingsStore::SetFolderForTests(folder->path());
    }
    void cleanup()
    {
        CloseSettingsKey();
        // An empty path clears the redirect.
        SettingsStore::SetFolderForTests(QString());
    }

    void firstReadStoresTheDefault()
    {
        // With nothing stored, each read returns its default and also stores it with the reader's
        // type, even an empty string, as the checks on key below show.
        QCOMPARE(ReadRegInteger(u"MonitorNumber"_s, 999), 999);
        QCOMPARE(ReadRegString(u"lastXmlFilePrefix"_s, u"Q"_s), u"Q"_s);
        QCOMPARE(ReadRegString(u"lastLoadedXmlFile"_s, QString()), QString());
        // An empty sub-key opens the same key the helpers use when they are given no sub-key.
        const SettingsStore key{QString()};
        QCOMPARE(key.GetDataType(u"MonitorNumber"_s), SettingsType::Integer);
        QCOMPARE(key.ReadInteger(u"MonitorNumber"_s), 999);
        QCOMPARE(key.ReadString(u"lastXmlFilePrefix"_s), u"Q"_s);
        QCOMPARE(key.GetDataType(u"lastLoadedXmlFile"_s), SettingsType::String);
    }

    void storedValuesWinOverTheDefault()
    {
        SettingsStore key{QString()};
        key.WriteInteger(u"MonitorNumber"_s, 2);
        key.WriteString(u"lastXmlFilePrefix"_s, u"R"_s);
        QCOMPARE(ReadRegInteger(u"MonitorNumber"_s, 999), 2);
        QCOMPARE(ReadRegString(u"lastXmlFilePrefix"_s, u"Q"_s), u"R"_s);
        QCOMPARE(key.ReadInteger(u"MonitorNumber"_s), 2);
    }

    // A value of another type is replaced by the default, with the reader's type.
    void mistypedValueIsReplaced()
    {
        SettingsStore key{QString()};
        // The stored string "1" is not parsed as a number; the integer reader treats it as the
        // wrong type.
        key.WriteString(u"MonitorNumber"_s, u"1"_s);
        key.WriteInteger(u"lastXmlFilePrefix"_s, 5);
        QCOMPARE(ReadRegInteger(u"MonitorNumber"_s, 999), 999);
        QCOMPARE(key.GetDataType(u"MonitorNumber"_s), SettingsType::Integer);
        QCOMPARE(ReadRegString(u"lastXmlFilePrefix"_s, u"Q"_s), u"Q"_s);
        QCOMPARE(key.GetDataType(u"lastXmlFilePrefix"_s), SettingsType::String);
    }

    void expandableStringIsReplaced()
    {
        QFile file(folder->filePath(u"settings.json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes the JSON file by hand because a value of type "expandable" is not a string to
        // ReadRegString, so the default replaces it.
        file.write(R"({"lastXmlFilePrefix": {"type": "expandable", "value": "R"}})");
        file.close();
        QCOMPARE(ReadRegString(u"lastXmlFilePrefix"_s, u"Q"_s), u"Q"_s);
        QCOMPARE(SettingsStore{QString()}.GetDataType(u"lastXmlFilePrefix"_s),
                 SettingsType::String);
    }

    void writeThenRead()
    {
        WriteRegString(u"lastLoadedXmlFile_Q"_s, u"Q race.xml"_s);
        QCOMPARE(ReadRegString(u"lastLoadedXmlFile_Q"_s, QString()), u"Q race.xml"_s);
    }

    // The open key stays bound to where it was opened until another sub-key is asked for.
    void openKeyIsReusedForTheSameSubKey()
    {
        QTemporaryDir second;
        QVERIFY(second.isValid());
        // This read opens the root key in the first folder; switching folders afterwards does not
        // move that key.
        ReadRegInteger(u"first"_s, 1);
        SettingsStore::SetFolderForTests(second.path());

        ReadRegInteger(u"same"_s, 2);
        // "same" went to the still open key in the first folder, so the second folder has nothing
        // under that name.
        QCOMPARE(SettingsStore{QString()}.GetDataType(u"same"_s), SettingsType::Missing);

        // A different sub-key closes the old key and opens "Sub" in the folder that is current
        // now, the second one.
        ReadRegInteger(u"other"_s, 3, u"Sub"_s);
        QCOMPARE(SettingsStore{u"Sub"_s}.ReadInteger(u"other"_s), 3);

        // Sub-keys are compared with case: "sub" opens the key afresh, in the new folder.
        SettingsStore::SetFolderForTests(folder->path());
        ReadRegInteger(u"third"_s, 4, u"sub"_s);
        QCOMPARE(SettingsStore{u"sub"_s}.ReadInteger(u"third"_s), 4);
        SettingsStore::SetFolderForTests(second.path());
        // "third" exists only in the first folder, which was current when "sub" was opened afresh.
        QCOMPARE(SettingsStore{u"sub"_s}.GetDataType(u"third"_s), SettingsType::Missing);

        SettingsStore::SetFolderForTests(folder->path());
        // Both reads under the root key landed in the first folder, where the key was first
        // opened.
        const SettingsStore firstKey{QString()};
        QCOMPARE(firstKey.ReadInteger(u"first"_s), 1);
        QCOMPARE(firstKey.ReadInteger(u"same"_s), 2);
    }

    // A store that cannot be used leaves the values in memory for the run and
    // is reported once, after the caller has gone on.
    void failingStoreKeepsValuesInMemory_data()
    {
        QTest::addColumn<bool>("damaged");
        // The "damaged" row leaves corrupt JSON in place; the other row also makes the store's
        // folder a path beneath that regular file, so the folder can never be created.
        QTest::newRow("damaged file") << true;
        QTest::newRow("folder that cannot be made") << false;
    }
    void failingStoreKeepsValuesInMemory()
    {
        QFETCH(bool, damaged);
        QFile file(folder->filePath(u"settings.json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{ damaged");
        file.close();
        if (!damaged)
            SettingsStore::SetFolderForTests(file.fileName() + u"/config"_s);
        MessageCapture messages;

        QCOMPARE(ReadRegInteger(u"MonitorNumber"_s, 999), 999);
        WriteRegString(u"lastXmlFilePrefix"_s, u"R"_s);
        // Names held in memory match without regard to case, so this write replaces "R" and the
        // read below returns "P".
        WriteRegString(u"LASTXMLFILEPREFIX"_s, u"P"_s);
        QCOMPARE(ReadRegString(u"lastXmlFilePrefix"_s, u"Q"_s), u"P"_s);
        // The earlier default 999 is still held in memory, so the new default 1 is ignored.
        QCOMPARE(ReadRegInteger(u"MonitorNumber"_s, 1), 999);
        // Nothing is reported yet: the failure message waits for the event loop.
        QVERIFY(messages.Messages().isEmpty());

        // Only the first failure is reported. A damaged file fails when the value is read. A
        // folder that cannot be made fails when the default is stored.
        QCoreApplication::processEvents();
        const QString first = damaged ? u"Failed to get data for 'MonitorNumber'"_s
                                      : u"Failed to set data for 'MonitorNumber'"_s;
        QCOMPARE(messages.Messages(), QStringList{first});
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The damaged file is left unchanged, not overwritten with the values held in memory.
        QCOMPARE(file.readAll(), "{ damaged");
        file.close();

        // The memory lasts for one run, and the next run tells again.
        CloseSettingsKey();
        QCOMPARE(ReadRegString(u"lastXmlFilePrefix"_s, u"Q"_s), u"Q"_s);
        QCoreApplication::processEvents();
        // The second message comes from the fresh key that was opened after CloseSettingsKey.
        QCOMPARE(messages.Messages().size(), 2);
    }

    // Once the store takes writes again, it holds the value.
    void storeThatRecoversHoldsTheValue()
    {
        // A plain file named "blocked" keeps any folder beneath it from being created.
        const QString blocked = folder->filePath(u"blocked"_s);
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SettingsStore::SetFolderForTests(blocked + u"/config"_s);
        MessageCapture messages;
        WriteRegString(u"lastLoadedXmlFile"_s, u"R-Race.xml"_s);
        // The write could not reach the store, but the value is still returned from memory.
        QCOMPARE(ReadRegString(u"lastLoadedXmlFile"_s, QString()), u"R-Race.xml"_s);

        QVERIFY(file.remove());
        WriteRegString(u"lastLoadedXmlFile"_s, u"Q-Top.xml"_s);
        // Reading through a new SettingsStore shows the value reached the file, not just memory.
        QCOMPARE(SettingsStore{QString()}.ReadString(u"lastLoadedXmlFile"_s), u"Q-Top.xml"_s);
        QCOMPARE(ReadRegString(u"lastLoadedXmlFile"_s, QString()), u"Q-Top.xml"_s);
    }

    void programRootDir_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        // A trailing BIN, SERVER\BIN or SERVER component is dropped without regard to case, and
        // the result always ends with a separator. For C:\x\SERVER\BIN\, BIN goes and then SERVER,
        // which leaves C:\x\.
        QTest::newRow("server bin") << u"C:\\x\\SERVER\\BIN\\"_s << u"C:\\x\\"_s;
        QTest::newRow("bin") << u"C:\\x\\bin\\"_s << u"C:\\x\\"_s;
        QTest::newRow("Bin") << u"C:\\x\\Bin\\"_s << u"C:\\x\\"_s;
        QTest::newRow("server") << u"C:\\x\\Server\\"_s << u"C:\\x\\"_s;
        // BIN is checked before SERVER: here SERVER is dropped, and BIN is not checked again
        // afterwards.
        QTest::newRow("bin tested first") << u"C:\\x\\BIN\\SERVER\\"_s << u"C:\\x\\BIN\\"_s;
        QTest::newRow("no trailing separator") << u"/opt/varlix/bin"_s << u"/opt/varlix/"_s;
        QTest::newRow("server bin, slashes") << u"/opt/x/server/bin/"_s << u"/opt/x/"_s;
        QTest::newRow("mixed separators") << u"C:/x\\bin"_s << u"C:/x\\"_s;
        QTest::newRow("other folder") << u"/opt/x/tests"_s << u"/opt/x/tests/"_s;
        // Only a whole component counts, so "cabin" and "myserver" stay.
        QTest::newRow("name ending in bin") << u"/opt/cabin/"_s << u"/opt/cabin/"_s;
        QTest::newRow("name ending in server") << u"/opt/myserver"_s << u"/opt/myserver/"_s;
        QTest::newRow("bin at the root") << u"/bin"_s << u"/"_s;
        // A "bin" with no separator before it is kept and only gets a separator added.
        QTest::newRow("bin alone") << u"bin"_s << u"bin/"_s;
        QTest::newRow("dotless i is not I") << u"/opt/b\u0131n/"_s << u"/opt/b\u0131n/"_s;
        // An empty folder gives an empty result, with no separator added.
        QTest::newRow("empty") << QString() << QString();
    }
    void programRootDir()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(ProgramRootDirOf(folder), expected);
    }

    void programRootDirOfThisProgram()
    {
        const QString root = GetProgramRootDir();
        // GetProgramRootDir applies ProgramRootDirOf to the application folder; the second call
        // below must return the same text.
        QCOMPARE(root, ProgramRootDirOf(QCoreApplication::applicationDirPath()));
        QVERIFY(root.endsWith(u'/'));
        QCOMPARE(GetProgramRootDir(), root);
    }

private:
    // An optional, so that init can destroy the previous temporary folder and make a new one for
    // each test.
    std::optional<QTemporaryDir> folder;
};

QTEST_GUILESS_MAIN(tst_RegistrySettings)
#include "tst_RegistrySettings.moc"
