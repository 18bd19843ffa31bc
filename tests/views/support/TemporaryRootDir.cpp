/*
 * Makes the program root point at a fresh temporary folder while the object lives, and writes test
 * files into it. The override is cleared on destruction.
 */
#include "support/TemporaryRootDir.h"

#include "foundation/RegistrySettings.h"

#include <QFile>

TemporaryRootDir::TemporaryRootDir()
{
    OverrideProgramRootDir(folder.path());
}

TemporaryRootDir::~TemporaryRootDir()
{
    OverrideProgramRootDir(QString());
}

bool TemporaryRootDir::WritePicture(const QString& Name, const QImage& Picture) const
{
    return Picture.save(FilePath(Name));
}

bool TemporaryRootDir::WriteFile(const QString& Name, const QByteArray& Content) const
{
    QFile file(FilePath(Name));
    // A short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(Content) == Content.size();
}
