#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>

// Points the program root folder at an empty temporary folder for the lifetime
// of the object.
class TemporaryRootDir
{
public:
    TemporaryRootDir();
    ~TemporaryRootDir();
    TemporaryRootDir(const TemporaryRootDir&) = delete;
    TemporaryRootDir& operator=(const TemporaryRootDir&) = delete;

    bool IsValid() const { return folder.isValid(); }
    // The full path of Name in the folder.
    QString FilePath(const QString& Name) const { return folder.filePath(Name); }
    // Writes Picture as Name, in the format of its extension.
    bool WritePicture(const QString& Name, const QImage& Picture) const;
    bool WriteFile(const QString& Name, const QByteArray& Content) const;

private:
    QTemporaryDir folder;
};
