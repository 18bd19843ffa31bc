#include "shell/LayoutFiles.h"

#include "foundation/RegistrySettings.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {
QStringList MatchingNames(const QString& Folder, const QString& Pattern)
{
    // Matched as the original platform does: case ignored, hidden files included.
    return QDir(Folder).entryList({Pattern}, QDir::Files | QDir::Hidden,
                                  QDir::Name | QDir::IgnoreCase);
}
} // namespace

QString FindFirstLayoutFile(const QString& Prefix)
{
    const QString folder = GetProgramRootDir();
    const QStringList names = MatchingNames(folder, Prefix + QStringLiteral("*.xml"));
    return names.isEmpty() ? QString() : folder + names.constFirst();
}

QString LayoutCaptionFromFileName(QStringView FileName)
{
    qsizetype dot = -1;
    for (qsizetype i = FileName.size() - 1; i >= 0; --i) {
        if (FileName[i] == u'.') {
            dot = i;
        } else if (FileName[i] == u'-') {
            return dot < 0 ? QString() : FileName.mid(i + 1, dot - i - 1).toString();
        }
    }
    return {};
}

QStringList ListLayoutFiles(const QString& Mask)
{
    const QFileInfo mask(Mask);
    QStringList names = MatchingNames(mask.path(), mask.fileName());
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in case keep one order, so that stepping through
    // the list visits each of them.
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}
