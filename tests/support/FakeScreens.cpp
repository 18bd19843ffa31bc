/*
 * Writes a screen list for Qt's offscreen platform as JSON into a temporary folder and selects
 * that platform with the file through QT_QPA_PLATFORM. Screens are named screen-0, screen-1 and so
 * on in list order, each at 96 DPI with a device pixel ratio of 1.
 */
#include "support/FakeScreens.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

void UseFakeScreens(const QList<QRect>& Geometries)
{
    // The platform reads the file when the application starts; it lives until exit.
    static QTemporaryDir folder;
    QJsonArray screens;
    for (const QRect& geometry : Geometries) {
        screens.append(
            QJsonObject{{QStringLiteral("name"), QStringLiteral("screen-%1").arg(screens.size())},
                        {QStringLiteral("x"), geometry.x()},
                        {QStringLiteral("y"), geometry.y()},
                        {QStringLiteral("width"), geometry.width()},
                        {QStringLiteral("height"), geometry.height()},
                        {QStringLiteral("logicalDpi"), 96},
                        {QStringLiteral("dpr"), 1}});
    }
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    // Failing to create the folder, open the file or write it stops the program with exit code 1.
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), screens}}).toJson()) < 0) {
        std::fprintf(stderr, "cannot write the screen configuration %s\n", qPrintable(path));
        std::exit(1);
    }
    // configfile passes the JSON path in the platform's argument syntax.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}
