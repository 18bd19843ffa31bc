/*
 * Tests TRLayoutSwitcher against a temporary layout folder that is set as the program root,
 * temporary settings that are writable or read-only, two panels inside an unshown window, and a
 * model. SwitcherFixture builds these and hands the switcher three callbacks: one detaches and
 * drops every collected view and counts its calls, one collects each view the switcher makes, and
 * one returns the model. Each layout that Add writes by default holds one SwitcherLabel view
 * captioned with its own file name, so Shown tells which layout loaded last. initTestCase
 * registers that view class before any test creates a switcher.
 */
#include "shell/TRLayoutSwitcher.h"

#include "foundation/RegistrySettings.h"
#include "platform/Exception.h"
#include "platform/gui/TRPanel.h"
#include "racedata/TRVelmoraInfo.h"
#include "support/MessageCapture.h"
#include "support/TemporarySettings.h"
#include "views/support/LabelTestView.h"
#include "views/ViewRegistry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// A layout of one label view whose caption names the file.
QByteArray LayoutText(const QString& Caption)
{
    // The clYellow panel colour is what firstStartLoadsTheModesFirstLayout expects both panels to
    // take after a load.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<view><panelColor>clYellow</panelColor><Viewer><className>SwitcherLabel</className>"
           "<caption>" +
           Caption.toUtf8() + "</caption></Viewer></view>";
}

// A layout folder, the settings, the two panels and a model, as the main window
// gives them to its switcher.
class SwitcherFixture
{
public:
    // Members are built in declaration order, and the switcher is declared last. Its callbacks
    // capture this, so views, clears and model already exist when it is made. The panels are
    // children of window, which deletes them.
    explicit SwitcherFixture(bool ShowFilename = false, TemporarySettings::TAccess Access =
                                                            TemporarySettings::TAccess::Writable)
        : settings(Access)
        , pCentral(new TRPanel(u"pCentral"_s, Colors::clWhite, &window))
        , pTop(new TRPanel(u"pTop"_s, Colors::clWhite, &window))
        , switcher({pCentral, pTop, [this] { Clear(); },
                    [this](const std::shared_ptr<IRViewBase>& View) { views.push_back(View); },
                    [this] { return &model; }},
                   nullptr, ShowFilename)
    {
        // Path and the switcher look for layouts under the program root. The destructor resets it
        // so no later code reads the deleted temporary folder.
        OverrideProgramRootDir(folder.path());
    }
    ~SwitcherFixture()
    {
        // Detaches the collected views while the panels and window still exist. This also adds one
        // to clears, after every test has read it.
        Clear();
        OverrideProgramRootDir(QString());
    }

    // The default Text is a null QByteArray, which selects the generated layout. A file that
    // cannot be opened is skipped silently, and its path is still returned.
    QString Add(const QString& Name, const QByteArray& Text = {})
    {
        const QString path = Path(Name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(Text.isNull() ? LayoutText(Name) : Text);
        return path;
    }
    // Adds no separator between the root and Name.
    QString Path(const QString& Name) const { return GetProgramRootDir() + Name; }
    // The caption of the view that the last load made; empty with none.
    QString Shown() const
    {
        // The static_cast holds because every test layout makes only SwitcherLabel views, which
        // are LabelTestView.
        return views.empty() ? QString()
                             : static_cast<LabelTestView&>(*views.back()).Label()->text();
    }
    // The "(absent)" default tells a missing setting apart from one stored empty.
    QString Read(const QString& Name) const { return ReadRegString(Name, u"(absent)"_s); }

    TemporarySettings settings;
    QTemporaryDir folder;
    QWidget window;
    TRPanel* pCentral;
    TRPanel* pTop;
    TRVelmoraInfo model;
    std::vector<std::shared_ptr<IRViewBase>> views;
    // Counts calls of the clear callback, so a test can tell whether a load wiped the screen.
    int clears = 0;
    TRLayoutSwitcher switcher;

private:
    // Detaches each view before dropping it, so nothing is left on a panel after the vector is
    // cleared.
    void Clear()
    {
        ++clears;
        for (const std::shared_ptr<IRViewBase>& view : views)
            view->Detach();
        views.clear();
    }
};
} // namespace

class tst_TRLayoutSwitcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The factory gives an empty caption, and the layout's caption element replaces it.
        RegisterViewClass(u"SwitcherLabel"_s, [](QWidget* Parent) {
            return TRViewBase::Create<LabelTestView>(Parent, QString());
        });
    }

    // The mode's layouts sort as Qa, Qb, Qc, and stepping wraps at both ends. A current file
    // outside the mode, or none at all, gives Qa both ways. The current file is matched without
    // regard to case.
    void adjacentLayouts_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        QTest::newRow("last") << u"Qc.xml"_s << u"Qa.xml"_s << u"Qb.xml"_s;
        QTest::newRow("first") << u"Qa.xml"_s << u"Qb.xml"_s << u"Qc.xml"_s;
        QTest::newRow("case ignored") << u"QB.XML"_s << u"Qc.xml"_s << u"Qa.xml"_s;
        QTest::newRow("another mode") << u"R-Final.xml"_s << u"Qa.xml"_s << u"Qa.xml"_s;
        QTest::newRow("none") << QString() << u"Qa.xml"_s << u"Qa.xml"_s;
    }
    void adjacentLayouts()
    {
        QFETCH(QString, current);
        SwitcherFixture f;
        for (const QString& name : {u"Qc.xml"_s, u"Qa.xml"_s, u"Qb.xml"_s, u"R-Final.xml"_s})
            f.Add(name);
        f.switcher.SetModePrefix(u"Q"_s);

        // An empty current is passed through as is, not turned into the folder path.
        const auto adjacent =
            f.switcher.FindAdjacentLayouts(current.isEmpty() ? current : f.Path(current));

        QFETCH(QString, next);
        QFETCH(QString, previous);
        QCOMPARE(adjacent.Next, f.Path(next));
        QCOMPARE(adjacent.Previous, f.Path(previous));
    }

    void nextAndPreviousStepThroughTheMode()
    {
        SwitcherFixture f;
        for (const QString& name : {u"Qa.xml"_s, u"Qb.xml"_s, u"R-Final.xml"_s})
            f.Add(name);
        f.switcher.SetModePrefix(u"Q"_s);

        // With nothing loaded yet, Next starts at Qa. The third step wraps to Qa, and Previous
        // from Qa wraps back to Qb.
        f.switcher.LoadNextLayout();
        QCOMPARE(f.Shown(), u"Qa.xml"_s);
        f.switcher.LoadNextLayout();
        QCOMPARE(f.Shown(), u"Qb.xml"_s);
        f.switcher.LoadNextLayout();
        QCOMPARE(f.Shown(), u"Qa.xml"_s);
        f.switcher.LoadPreviousLayout();
        QCOMPARE(f.Shown(), u"Qb.xml"_s);
        QCOMPARE(f.switcher.GetCurrentLayoutFile(), f.Path(u"Qb.xml"_s));

        // No layout of the mode: nothing happens.
        f.switcher.SetModePrefix(u"P"_s);
        f.switcher.LoadNextLayout();
        QCOMPARE(f.Shown(), u"Qb.xml"_s);
    }

    // The first start: the mode's value is created empty, the mode's first
    // layout is loaded and remembered, and the model takes its description.
    void firstStartLoadsTheModesFirstLayout()
    {
        // Nothing is stored, so the mode comes from the first layout by name, Q-Practice, giving
        // "Q". Its description is the text after the dash.
        SwitcherFixture f;
        f.Add(u"Q-Practice.xml"_s);
        f.Add(u"R-Final.xml"_s);
        QSignalSpy modes(&f.switcher, &TRLayoutSwitcher::ModePrefixChanged);

        f.switcher.LoadModeLayout();

        QCOMPARE(f.switcher.GetModePrefix(), u"Q"_s);
        QCOMPARE(f.Shown(), u"Q-Practice.xml"_s);
        QCOMPARE(f.Read(u"lastLoadedXmlFile_Q"_s), f.Path(u"Q-Practice.xml"_s));
        QCOMPARE(f.Read(u"lastLoadedXmlFile"_s), f.Path(u"Q-Practice.xml"_s));
        QCOMPARE(f.model.GetXmlDescription(), u"Practice"_s);
        // The last emission's first argument is the new prefix.
        QCOMPARE(modes.constLast().constFirst().toString(), u"Q"_s);
        // The panel shows again and the top bar takes its colour.
        QVERIFY(!f.pCentral->isHidden());
        QCOMPARE(f.pCentral->GetColor(), Colors::clYellow);
        QCOMPARE(f.pTop->GetColor(), Colors::clYellow);
    }

    void modeChoice_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("loaded");
        // A remembered file that no longer exists falls back to the mode's first layout by name,
        // R-Final before R-Heat.
        QTest::newRow("remembered layout") << u"R"_s << u"R-Heat.xml"_s << u"R-Heat.xml"_s;
        QTest::newRow("remembered layout gone") << u"R"_s << u"R-Gone.xml"_s << u"R-Final.xml"_s;
        QTest::newRow("first of the mode") << u"R"_s << QString() << u"R-Final.xml"_s;
        // No layout of the mode: any layout, and the mode becomes its letter.
        QTest::newRow("no layout of the mode") << u"P"_s << QString() << u"Q-Practice.xml"_s;
    }
    void modeChoice()
    {
        QFETCH(QString, mode);
        QFETCH(QString, remembered);
        QFETCH(QString, loaded);
        SwitcherFixture f;
        for (const QString& name : {u"Q-Practice.xml"_s, u"R-Final.xml"_s, u"R-Heat.xml"_s})
            f.Add(name);
        if (!remembered.isEmpty())
            WriteRegString(u"lastLoadedXmlFile_"_s + mode, f.Path(remembered));
        f.switcher.SetModePrefix(mode);

        f.switcher.LoadModeLayout();

        QCOMPARE(f.Shown(), loaded);
        // The mode afterwards is the loaded file's first letter, including the P case, which
        // becomes Q.
        QCOMPARE(f.switcher.GetModePrefix(), loaded.left(1));
    }

    // A layout's description is the part of its own name between the last "-"
    // and the ".", whatever the folders above it are called.
    void descriptionFromTheFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("no dash") << u"QTop.xml"_s << QString();
        QTest::newRow("dash") << u"Q-Top 10.xml"_s << u"Top 10"_s;
        QTest::newRow("last dash") << u"R-Final-Heat.xml"_s << u"Heat"_s;
    }
    void descriptionFromTheFileName()
    {
        QFETCH(QString, name);
        SwitcherFixture f;
        // The folder path itself contains a dash, so a passing result shows that only the file's
        // own name is searched.
        QVERIFY(f.Path(name).chopped(name.size()).contains(u'-'));
        // A value set beforehand shows that the no-dash case clears the description rather than
        // leaving it.
        f.model.SetXmlDescription(u"before"_s);

        f.switcher.LoadView(f.Add(name), false);

        QTEST(f.model.GetXmlDescription(), "description");
    }

    // Names that differ only in case are different files here: the keys step
    // through each of them.
    void namesDifferingInCaseAreEachVisited()
    {
        SwitcherFixture f;
        for (const QString& name : {u"Qb.xml"_s, u"QA.xml"_s, u"Qa.xml"_s})
            f.Add(name);
        f.switcher.SetModePrefix(u"Q"_s);

        QStringList shown;
        for (int i = 0; i < 4; ++i) {
            f.switcher.LoadNextLayout();
            shown << f.Shown();
        }
        for (int i = 0; i < 3; ++i) {
            f.switcher.LoadPreviousLayout();
            shown << f.Shown();
        }

        // The names sort with upper case first ('A' before 'a' before 'b'), giving QA, Qa, Qb.
        // Next wraps to QA after Qb, and Previous then walks back Qb, Qa, QA.
        QCOMPARE(shown, QStringList({u"QA.xml"_s, u"Qa.xml"_s, u"Qb.xml"_s, u"QA.xml"_s,
                                     u"Qb.xml"_s, u"Qa.xml"_s, u"QA.xml"_s}));
    }

    // Settings that cannot be stored do not keep a layout off the screen: it
    // loads and shows, the files it chose stay known for the run, and the
    // failure is told once.
    void layoutShowsWhenSettingsCannotBeStored()
    {
        SwitcherFixture f(false, TemporarySettings::TAccess::ReadOnly);
        QVERIFY(f.settings.IsValid());
        MessageCapture messages;
        f.Add(u"Q-Practice.xml"_s);
        f.Add(u"R-Final.xml"_s);

        // Each load tries to store settings in the read-only store. The loads still show, and the
        // Q file chosen first is found again by LoadLastLayoutForPrefix in the same run.
        f.switcher.LoadModeLayout();
        QCOMPARE(f.Shown(), u"Q-Practice.xml"_s);
        QVERIFY(!f.pCentral->isHidden());
        f.switcher.SetModePrefix(u"R"_s);
        f.switcher.LoadModeLayout();
        QCOMPARE(f.Shown(), u"R-Final.xml"_s);
        f.switcher.LoadLastLayoutForPrefix(u"Q"_s);
        QCOMPARE(f.Shown(), u"Q-Practice.xml"_s);
        QVERIFY(!f.pCentral->isHidden());
        QCOMPARE(f.switcher.GetModePrefix(), u"Q"_s);

        // Runs pending events before reading the captured messages. Only one failure message is
        // expected across all the failed writes.
        QCoreApplication::processEvents();
        QCOMPARE(messages.Messages(), QStringList{u"Failed to set data for 'lastXmlFilePrefix'"_s});
    }

    void noLayoutFileLeavesTheScreen()
    {
        SwitcherFixture f;
        // With no layout files, the clear callback never runs, so whatever was on screen stays.
        f.switcher.LoadModeLayout();
        QCOMPARE(f.clears, 0);
        QVERIFY(f.views.empty());
    }

    void layoutForRunDescription_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("mode letter") << u"R"_s << u"R-Heat.xml"_s;
        // Setting names ignore case, so "r" reads the value of "R".
        QTest::newRow("lower-case letter") << u"r"_s << u"R-Heat.xml"_s;
        // No setting is named for "Q-Top", so the layout is found as the file whose name starts
        // with it. "X" matches no setting and no file, so nothing loads and Shown is empty.
        QTest::newRow("start of a name") << u"Q-Top"_s << u"Q-Top 10.xml"_s;
        QTest::newRow("no suffix: last of any mode") << QString() << u"Q-Practice.xml"_s;
        QTest::newRow("nothing matches") << u"X"_s << QString();
    }
    void layoutForRunDescription()
    {
        QFETCH(QString, prefix);
        SwitcherFixture f;
        for (const QString& name :
             {u"Q-Practice.xml"_s, u"Q-Top 10.xml"_s, u"R-Final.xml"_s, u"R-Heat.xml"_s})
            f.Add(name);
        // Stores the per-mode value for R and the overall value that an empty prefix reads.
        WriteRegString(u"lastLoadedXmlFile_R"_s, f.Path(u"R-Heat.xml"_s));
        WriteRegString(u"lastLoadedXmlFile"_s, f.Path(u"Q-Practice.xml"_s));

        f.switcher.LoadLastLayoutForPrefix(prefix);

        QTEST(f.Shown(), "loaded");
    }

    void currentLayoutItem_data()
    {
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<bool>("padded");
        QTest::newRow("short path") << 8 << true;
        QTest::newRow("path of 70 characters") << 0 << false;
    }
    void currentLayoutItem()
    {
        QFETCH(int, nameLength);
        QFETCH(bool, padded);
        SwitcherFixture f;
        QSignalSpy item(&f.switcher, &TRLayoutSwitcher::CurrentLayoutItemChanged);
        QString file =
            nameLength ? u"/Q-x.xml"_s : u"/"_s + QString(65, u'a') + u".xml"_s; // 70 characters

        f.switcher.RememberLoadedFile(u"Q"_s, file);

        const QString caption = item.constLast().at(0).toString();
        QVERIFY(item.constLast().at(1).toBool());
        // The caption is the file without its leading "/", padded with spaces: 8 - 1 = 7
        // characters grow to 59, while the 69 characters of the long name stay unpadded.
        QCOMPARE(caption.trimmed(), file.mid(1));
        QCOMPARE(caption.size(), padded ? 60 - 1 : file.size() - 1);

        f.switcher.ForgetCurrentLayout();
        // Forgetting emits an empty caption with a false flag, where a remembered file gives true.
        QCOMPARE(item.constLast(), QVariantList({QString(), false}));
    }

    // The panel is hidden while the views are made, and shown again when the
    // load fails; the views made before the error stay.
    void loadHidesThePanelAndKeepsViewsBeforeAnError()
    {
        SwitcherFixture f;
        // The Viewer comes before the bad panelColor, so one view is made before the load throws.
        const QString file = f.Add(
            u"Q-Broken.xml"_s,
            "<view><Viewer><className>SwitcherLabel</className><caption>one</caption></Viewer>"
            "<panelColor>noColour</panelColor></view>");
        bool hiddenWhileMade = false;

        QVERIFY_THROWS_EXCEPTION(
            Exception, f.switcher.LoadViewFile(file, f.pCentral, false,
                                               [&](const std::shared_ptr<IRViewBase>& View) {
                                                   hiddenWhileMade = f.pCentral->isHidden();
                                                   f.views.push_back(View);
                                               }));

        QVERIFY(hiddenWhileMade);
        QVERIFY(!f.pCentral->isHidden());
        QCOMPARE(f.views.size(), std::size_t(1));
        // The failed file still counts as the current layout. The earlier views were cleared once,
        // at the start of the load.
        QCOMPARE(f.switcher.GetCurrentLayoutFile(), file);
        QCOMPARE(f.clears, 1);
    }

    void fileNameWindowShowsDuringALoad()
    {
        // Both the fixture flag and the load's third argument ask for the file-name window.
        SwitcherFixture f(true);
        const QString file = f.Add(u"R-Final.xml"_s);
        QString shownName;

        f.switcher.LoadViewFile(file, f.pCentral, true, [&](const std::shared_ptr<IRViewBase>&) {
            // Searches the top-level widgets from inside the view callback, that is, while the
            // load is still running.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == u"ShowFilename" && window->isVisible())
                    shownName = window->findChild<QLabel*>(u"StaticText1"_s)->text();
            }
        });

        QCOMPARE(shownName, file);
        // topLevelWidgets also lists hidden windows, so this shows that the ShowFilename window is
        // gone after the load, not merely hidden.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(window->objectName() != u"ShowFilename");
    }
};

QTEST_MAIN(tst_TRLayoutSwitcher)
#include "tst_TRLayoutSwitcher.moc"
