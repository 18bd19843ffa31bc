#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Picture files that the picture view shows; the file's extension selects the
// format.

// The extensions of the formats that can be read, lower case, without the dot.
QStringList PictureFileExtensions();
// A file-dialog filter offering every readable format.
QString PictureFileFilter();
// Reads the picture at Path. Raises Exception "Unknown picture file extension
// (.<extension>)" when the extension names no readable format, and another
// Exception when the file cannot be read as a picture, which includes a
// picture too large for the image allocation limit.
QImage ReadPictureFile(const QString& Path);
