#include "views/values/PictureFile.h"

#include "platform/Exception.h"

#include <QFileInfo>
#include <QImageReader>

QStringList PictureFileExtensions()
{
    QStringList extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        extensions.append(QString::fromLatin1(format).toLower());
    return extensions;
}

QString PictureFileFilter()
{
    return u"Pictures (*." % PictureFileExtensions().join(u" *.") % u")";
}

QImage ReadPictureFile(const QString& Path)
{
    const QFileInfo file(Path);
    const QString extension = file.suffix();
    if (!PictureFileExtensions().contains(extension.toLower()))
        throw Exception(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    // The reader refuses pictures above Qt's image allocation limit, so a file
    // cannot make it allocate more than that, whatever its header claims.
    QImageReader reader(Path, extension.toLower().toLatin1());
    QImage picture = reader.read();
    if (picture.isNull())
        throw Exception(QStringLiteral("Cannot read the picture file %1: %2")
                            .arg(file.fileName(), reader.errorString()));
    return picture;
}
