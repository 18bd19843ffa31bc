#pragma once

#include <QString>
#include <QStringView>

// The user's settings, kept under one key of the settings store. Reading a value
// that is missing or of another type writes the default back first, so every
// setting read once stands in the store for the user to edit. A store that
// cannot be read or written ("Failed to get data for '<name>'", "Failed to set
// data for '<name>'": a damaged file, a full disk, a read-only folder) raises
// nothing: the default of a read, or the value written, is kept in memory for
// the rest of the run, and the first failure is logged and shown through the
// default error display once the event loop is back. Main thread only.

// Makes the open key the one for SubKey; the open key is kept while the same
// SubKey (compared with case) is asked for again.
void OpenSettingsKey(const QString& SubKey);
// Forgets the open key and the values kept in memory, as at the end of the program.
void CloseSettingsKey();

qint32 ReadRegInteger(const QString& Name, qint32 Default, const QString& SubKey = QString());
// Anything but a plain string, an expandable string included, is replaced by Default.
QString ReadRegString(const QString& Name, const QString& Default,
                      const QString& SubKey = QString());
void WriteRegString(const QString& Name, const QString& Value, const QString& SubKey = QString());

// The folder in which layout files and pictures are looked up, ending in "/":
// the program file's folder without a trailing "bin" folder and then a trailing
// "server" folder (case ignored). Computed once.
QString GetProgramRootDir();
// Tests: the root folder becomes ProgramRootDirOf(Folder); an empty Folder
// goes back to the program file's folder.
void OverrideProgramRootDir(const QString& Folder);
// The same rule for any folder text, with "/" or "\" as separators. An empty
// folder gives the empty text.
QString ProgramRootDirOf(QStringView Folder);
