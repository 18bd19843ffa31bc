/*
 * Picks which layout file the main window shows and loads it into the central panel. The mode
 * prefix and the last loaded file, overall and per mode, live in the settings; currentLayoutFile
 * is the in-memory point from which next and previous stepping start. Every load goes through
 * LoadViewFile, which clears the window, updates the prefix and the settings, then runs the XML
 * loader with the panel hidden and shows it again however the load ends.
 */
#include "shell/TRLayoutSwitcher.h"

#include "foundation/RegistrySettings.h"
#include "platform/gui/TRPanel.h"
#include "racedata/TRVelmoraInfo.h"
#include "shell/LayoutFiles.h"
#include "shell/TRShowFilename.h"
#include "views/layoutfile/TRXmlLoadView.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <memory>

namespace {
const QString LastXmlFilePrefix = QStringLiteral("lastXmlFilePrefix");
const QString DefaultModePrefix = QStringLiteral("Q");
// Read on its own for the overall last file, and with "_" and a prefix appended per mode, such as
// "lastLoadedXmlFile_Q".
const QString LastLoadedXmlFile = QStringLiteral("lastLoadedXmlFile");
// The menu item pads the path to this length before it takes the file's name.
constexpr qsizetype CurrentLayoutCaptionLength = 60;
// How long a load keeps the file-name window up after loading, by blocking the GUI thread.
constexpr unsigned long FileNameShownMs = 500;

bool FileExists(const QString& File)
{
    // An empty path is rejected before the file system is asked; a folder does not count.
    return !File.isEmpty() && QFileInfo(File).isFile();
}

// The part after the last folder separator, "\" included.
QString FileNamePart(const QString& Path)
{
    // The largest index wins; with no separator it is -1 and mid(0) keeps the whole path:
    // "C:\L\Q-A.xml" gives "Q-A.xml".
    const qsizetype separator =
        std::max({Path.lastIndexOf(u'/'), Path.lastIndexOf(u'\\'), Path.lastIndexOf(u':')});
    return Path.mid(separator + 1);
}

bool IsModeLetter(const QString& Prefix)
{
    // Only a single Q or R, in either case, counts.
    return Prefix.size() == 1 && QStringLiteral("QRqr").contains(Prefix[0]);
}
} // namespace

// ShowFilename only decides whether the file-name window can appear during loads.
TRLayoutSwitcher::TRLayoutSwitcher(TWindowParts Parts, QObject* Parent, bool ShowFilename)
    : QObject(Parent)
    , parts(std::move(Parts))
    , showFilename(ShowFilename)
{}

QString TRLayoutSwitcher::GetModePrefix()
{
    // An empty prefix, also one set by SetModePrefix, makes the next call read the settings again.
    if (modePrefix.isEmpty())
        modePrefix = ReadRegString(LastXmlFilePrefix, DefaultModePrefix);
    return modePrefix;
}

void TRLayoutSwitcher::SetModePrefix(const QString& Prefix)
{
    modePrefix = Prefix;
    Q_EMIT ModePrefixChanged(Prefix);
    WriteRegString(LastXmlFilePrefix, Prefix);
}

void TRLayoutSwitcher::ForgetCurrentLayout()
{
    currentLayoutFile.clear();
    Q_EMIT CurrentLayoutItemChanged(QString(), false);
}

QString TRLayoutSwitcher::GetLastLoadedFile(const QString& Prefix) const
{
    // An empty Prefix reads the overall key; any other reads that mode's key.
    return ReadRegString(Prefix.isEmpty() ? LastLoadedXmlFile : LastLoadedXmlFile + u'_' + Prefix,
                         QString());
}

void TRLayoutSwitcher::RememberLoadedFile(const QString& Prefix, const QString& FileName)
{
    // Both keys are written, so the overall last file always follows the latest load of any mode.
    WriteRegString(LastLoadedXmlFile + u'_' + Prefix, FileName);
    WriteRegString(LastLoadedXmlFile, FileName);
    // Padding comes before FileNamePart, so the caption is the file name followed by the spaces
    // that bring the whole path to 60 characters: "C:\L\Q-A.xml" (12) gives "Q-A.xml" and 48
    // spaces; a path of 60 or more gets none.
    const QString padded = FileName.leftJustified(CurrentLayoutCaptionLength, u' ');
    Q_EMIT CurrentLayoutItemChanged(FileNamePart(padded), true);
}

TRLayoutSwitcher::TAdjacentLayouts TRLayoutSwitcher::FindAdjacentLayouts(const QString& Current)
{
    TAdjacentLayouts adjacent;
    // Only the name is compared, since the list holds bare names from the root folder.
    const QString name = FileNamePart(Current);
    const QString folder = GetProgramRootDir();
    const QStringList layouts = ListLayoutFiles(folder + GetModePrefix() + QStringLiteral("*.xml"));
    // The file itself first: names that differ only in case are other files.
    qsizetype index = layouts.indexOf(name);
    // Falls back to a match with case ignored; the loop keeps the last such match.
    if (index == -1) {
        for (qsizetype i = 0; i < layouts.size(); ++i) {
            if (layouts[i].compare(name, Qt::CaseInsensitive) == 0)
                index = i;
        }
    }
    if (index == -1) {
        // Current was not found, as with an empty path after ForgetCurrentLayout: both directions
        // go to the first file.
        if (!layouts.isEmpty())
            adjacent.Next = adjacent.Previous = layouts.constFirst();
    } else {
        // Wraps round: with Q-A, Q-B and Q-C and index 2, Previous is Q-B and Next is Q-A; a
        // single file is both.
        adjacent.Previous = index > 0 ? layouts[index - 1] : layouts.constLast();
        adjacent.Next = index <= layouts.size() - 2 ? layouts[index + 1] : layouts.constFirst();
    }
    // The folder is added only to found names, so an empty result stays empty for the check in
    // LoadAdjacent.
    for (QString* file : {&adjacent.Next, &adjacent.Previous}) {
        if (!file->isEmpty())
            file->prepend(folder);
    }
    return adjacent;
}

void TRLayoutSwitcher::LoadNextLayout()
{
    LoadAdjacent(&TAdjacentLayouts::Next);
}

void TRLayoutSwitcher::LoadPreviousLayout()
{
    LoadAdjacent(&TAdjacentLayouts::Previous);
}

void TRLayoutSwitcher::LoadAdjacent(QString TAdjacentLayouts::*Which)
{
    // Which picks Next or Previous through the member pointer.
    const QString file = FindAdjacentLayouts(currentLayoutFile).*Which;
    if (file.isEmpty())
        return;
    LoadView(file, true);
    currentLayoutFile = file;
}

void TRLayoutSwitcher::LoadModeLayout()
{
    // With prefix "R": the remembered R file, else the first R*.xml, else any layout; if the
    // chosen path no longer exists, the search runs again, now checked against the file system.
    const QString prefix = GetModePrefix();
    QString file = GetLastLoadedFile(prefix);
    if (file.isEmpty())
        file = FindFirstLayoutFile(prefix);
    if (file.isEmpty())
        file = FindFirstLayoutFile(QString());
    if (!FileExists(file)) {
        file = FindFirstLayoutFile(prefix);
        if (!FileExists(file))
            file = FindFirstLayoutFile(QString());
    }
    // When nothing exists the screen is not cleared; the load shows no file-name window, unlike
    // stepping.
    if (FileExists(file))
        LoadViewFile(file, parts.pCentral, false, parts.RegisterView);
}

void TRLayoutSwitcher::LoadLastLayoutForPrefix(const QString& Prefix)
{
    // An empty prefix tries only the overall last file and searches nothing when it is missing.
    if (Prefix.isEmpty()) {
        const QString file = GetLastLoadedFile(QString());
        if (FileExists(file))
            LoadView(file, false);
        return;
    }
    // For a mode letter, that mode's remembered file wins while it exists; any other prefix goes
    // straight to the search.
    if (IsModeLetter(Prefix)) {
        const QString file = GetLastLoadedFile(Prefix);
        if (FileExists(file)) {
            LoadView(file, false);
            return;
        }
    }
    const QString file = FindFirstLayoutFile(Prefix);
    if (!file.isEmpty())
        LoadView(file, false);
}

void TRLayoutSwitcher::LoadViewFile(const QString& File, TRPanel* Panel, bool ShowName,
                                    const TRViewPopupEvent& OnViewCreated)
{
    // Cleared first, so the old views are gone even if the load then fails.
    parts.ClearView();
    // Hidden while the views are built; the guard shows it again when the function leaves, also by
    // exception, and copies the central panel's colour to the top bar.
    Panel->hide();
    const auto showPanelAgain = qScopeGuard([this, Panel] {
        Panel->show();
        parts.pTop->SetColor(parts.pCentral->GetColor());
    });
    const QString fileName = FileNamePart(File);
    // The mode follows the file's first letter as written: "R-Final.xml" switches to "R",
    // "r-x.xml" to "r".
    SetModePrefix(fileName.left(1));
    RememberLoadedFile(GetModePrefix(), File);
    // Model() gives null before the window's deferred start-up; then the description is not set.
    if (TRVelmoraInfo* model = parts.Model())
        model->SetXmlDescription(LayoutCaptionFromFileName(fileName));
    // Set before loading, so a load that fails still counts as the current layout for stepping.
    currentLayoutFile = File;

    TRXmlLoadView loader;
    std::unique_ptr<TRShowFilename> fileNameWindow;
    if (showFilename)
        fileNameWindow = std::make_unique<TRShowFilename>();
    if (fileNameWindow && ShowName) {
        fileNameWindow->SetFileName(File);
        fileNameWindow->show();
        // repaint paints the window at once rather than at the next pass of the event loop.
        fileNameWindow->repaint();
    }
    loader.Load(File, Panel, OnViewCreated);
    if (fileNameWindow && ShowName)
        QThread::msleep(FileNameShownMs);
}

void TRLayoutSwitcher::LoadView(const QString& File, bool ShowName)
{
    // Always into the central panel, with each created view handed to the window's RegisterView.
    LoadViewFile(File, parts.pCentral, ShowName, parts.RegisterView);
}
