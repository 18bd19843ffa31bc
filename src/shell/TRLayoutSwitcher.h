#pragma once

#include "views/BuildSwitches.h"
#include "views/IRViewBase.h"

#include <QObject>
#include <QString>

#include <functional>

class TRPanel;
class TRVelmoraInfo;

// Chooses and loads the layout files of the main window: by the mode prefix
// (the first letter of a file's name, kept across runs), by the keys for the
// next and previous layout, and by the run descriptions of the feed. Every
// load first clears the screen and remembers the file for its mode.
class TRLayoutSwitcher : public QObject
{
    Q_OBJECT

public:
    // What the switcher needs of the main window.
    struct TWindowParts
    {
        TRPanel* pCentral = nullptr;
        TRPanel* pTop = nullptr;
        // Empties the screen (ClearView of the window).
        std::function<void()> ClearView;
        // Takes each view a load creates (RegisterView of the window).
        TRViewPopupEvent RegisterView;
        // The race model; none before the window's deferred start-up.
        std::function<TRVelmoraInfo*()> Model;
    };

    explicit TRLayoutSwitcher(TWindowParts Parts, QObject* Parent = nullptr,
                              bool ShowFilename = BuildSwitches::ShowFilename);

    // The stored prefix; read from the settings when none is stored yet.
    QString GetModePrefix();
    // Stores the prefix as it is, also for the next run of the program.
    void SetModePrefix(const QString& Prefix);

    // The full path of the loaded layout; empty when none is loaded.
    QString GetCurrentLayoutFile() const { return currentLayoutFile; }
    // Forgets the loaded layout, as clearing the screen does.
    void ForgetCurrentLayout();

    QString GetLastLoadedFile(const QString& Prefix) const;
    void RememberLoadedFile(const QString& Prefix, const QString& FileName);

    struct TAdjacentLayouts
    {
        QString Next;
        QString Previous;
    };
    // The files after and before Current among the mode's layouts, wrapping
    // round; both the first file when Current is not among them.
    TAdjacentLayouts FindAdjacentLayouts(const QString& Current);

    void LoadNextLayout();
    void LoadPreviousLayout();
    // The last layout of the mode, else the mode's first, else any layout; the
    // screen stays as it is when there is none. Used at start-up too.
    void LoadModeLayout();
    // The layout that a run description's bracketed suffix asks for.
    void LoadLastLayoutForPrefix(const QString& Prefix);

    // Clears the screen and loads File into Panel. An error of the load passes
    // on once the panel shows again; views made before it stay.
    void LoadViewFile(const QString& File, TRPanel* Panel, bool ShowName,
                      const TRViewPopupEvent& OnViewCreated);
    void LoadView(const QString& File, bool ShowName);

Q_SIGNALS:
    // The mode label and the mode menu checks follow the prefix.
    void ModePrefixChanged(const QString& Prefix);
    // The menu item that names the loaded layout: its caption, and whether it shows.
    void CurrentLayoutItemChanged(const QString& Caption, bool Shown);

private:
    void LoadAdjacent(QString TAdjacentLayouts::*Which);

    TWindowParts parts;
    const bool showFilename;
    QString modePrefix;
    QString currentLayoutFile;
};
