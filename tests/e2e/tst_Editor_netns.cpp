// The layout editor (varlix-monitor-editor-e2e) driven as a person builds a
// layout with it: right clicks, menu keys, a drag of the stretch handle,
// colours typed into the colour dialog and paths typed into the file dialogs,
// all through the X server. The hook's state tells what the window shows.

#include "support/FileContents.h"
#include "support/RunningProgram.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int StartMs = 60000;
constexpr int StepMs = 30000;
constexpr int ExitMs = 30000;
// Room the search for a free spot of the panel keeps from views and edges.
constexpr int FreeSpotStep = 40;

// A layout with the panel alone, as the editor starts from.
constexpr char EmptyLayout[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<view>\r\n"
                               "  <panelColor>clWhite</panelColor>\r\n"
                               "  <panelBGColor>clBlack</panelBGColor>\r\n"
                               "  <panelLeft>0</panelLeft>\r\n"
                               "  <panelTop>73</panelTop>\r\n"
                               "  <panelWidth>1920</panelWidth>\r\n"
                               "  <panelHeight>1007</panelHeight></view>\r\n";

QJsonArray Views(const RunningProgram& Program)
{
    return Program.State().value(u"views").toArray();
}

QStringList ClassNames(const QJsonArray& Views)
{
    QStringList names;
    for (const QJsonValue& view : Views)
        names.append(view[u"className"].toString());
    return names;
}

QRect GeometryOf(const QJsonArray& Views, qsizetype Index)
{
    return RectOf(Views.at(Index)[u"geometry"]);
}

// The spots of the layout panel, on the screen, that no view covers, nor
// the edit frame around one, from the bottom right.
QList<QPoint> FreeSpotsOfPanel(const QJsonObject& State)
{
    QList<QRect> taken;
    for (const QJsonValue& view : State.value(u"views").toArray())
        taken.append(RectOf(view[u"geometry"]).adjusted(-2, -2, 3, 3));
    const QRect panel = RectOf(State.value(u"panelGeometry"));
    QList<QPoint> spots;
    for (int y = panel.bottom() - FreeSpotStep; y > panel.top(); y -= FreeSpotStep) {
        for (int x = panel.right() - FreeSpotStep; x > panel.left(); x -= FreeSpotStep) {
            const QRect around(x - FreeSpotStep / 2, y - FreeSpotStep / 2, FreeSpotStep,
                               FreeSpotStep);
            if (std::none_of(taken.cbegin(), taken.cend(),
                             [&](const QRect& Rect) { return Rect.intersects(around); }))
                spots.append(OnScreen(State, QPoint(x, y)));
        }
    }
    return spots;
}

bool DialogOnTop(const RunningProgram& Program, const QString& ClassName)
{
    return QTest::qWaitFor(
        [&] { return Program.State().value(u"dialog")[u"className"].toString() == ClassName; },
        StepMs);
}

// The dialog on top has the keyboard focus. Without a window manager nobody
// gives it back to a dialog once the dialog it opened closes; a click does.
bool DialogTakesKeys(const RunningProgram& Program, const QString& ClassName)
{
    return DialogOnTop(Program, ClassName) &&
           QTest::qWaitFor(
               [&] { return !Program.State().value(u"dialog")[u"focus"].toString().isEmpty(); },
               StepMs);
}

// Clicks the "..." button of the screen-properties dialog and types the
// colour into the colour dialog's "HTML:" field.
bool PickColorByKeys(const RunningProgram& Editor, const QString& Button, const QString& Html)
{
    return Editor.Click(DialogWidget(Editor.State(), Button).center()) &&
           DialogTakesKeys(Editor, u"QColorDialog"_s) &&
           Editor.PressKeys({u"alt+h"_s, u"ctrl+a"_s}) && Editor.TypeText(Html) &&
           Editor.PressKeys({u"Return"_s}) &&
           DialogOnTop(Editor, u"TREditPropertiesMainScreenForm"_s);
}

// Types Path into the file name of the file dialog and takes it.
bool ChooseFile(const RunningProgram& Editor, const QString& Title, const QString& Path)
{
    return DialogTakesKeys(Editor, u"QFileDialog"_s) &&
           Editor.State().value(u"dialog")[u"title"].toString() == Title &&
           Editor.State().value(u"dialog")[u"focus"].toString() == u"QLineEdit" &&
           Editor.PressKeys({u"ctrl+a"_s}) && Editor.TypeText(Path) &&
           Editor.PressKeys({u"Return"_s}) &&
           QTest::qWaitFor([&] { return Editor.State().value(u"dialog").isNull(); }, StepMs);
}

// A person at the editor, who opens the editor menu with a right click on a
// free spot of the panel, each time on another one: two right clicks on one
// spot in quick succession make a double click, which opens no menu.
class EditorUser
{
public:
    explicit EditorUser(const RunningProgram& Editor)
        : editor(Editor)
    {}

    bool OpenMenu()
    {
        const QList<QPoint> spots = FreeSpotsOfPanel(editor.State());
        return !spots.isEmpty() && editor.Click(spots.at(menusOpened++ % spots.size()), 3);
    }

    bool Choose(const QString& Item) { return OpenMenu() && editor.ChooseMenuItem(Item); }

    // "add view" in the editor menu, then the item that adds ClassName.
    bool AddView(const QString& Item, const QString& ClassName)
    {
        const qsizetype count = Views(editor).size();
        return OpenMenu() && editor.OpenSubmenu(u"add view"_s) && editor.ChooseMenuItem(Item) &&
               QTest::qWaitFor(
                   [&] {
                       const QJsonArray views = Views(editor);
                       return views.size() == count + 1 &&
                              views.last()[u"className"].toString() == ClassName;
                   },
                   StepMs);
    }

    // Types Typed into the save dialog; the layout goes to Written.
    bool Save(const QString& Typed, const QString& Written)
    {
        return Choose(u"Save view"_s) && ChooseFile(editor, u"Save view"_s, Typed) &&
               QTest::qWaitFor([&] { return QFile::exists(Written); }, StepMs);
    }

    bool Load(const QString& Path)
    {
        return Choose(u"Load view"_s) && ChooseFile(editor, u"Load view"_s, Path) &&
               QTest::qWaitFor(
                   [&] { return editor.State().value(u"layoutFile").toString() == Path; }, StepMs);
    }

private:
    const RunningProgram& editor;
    int menusOpened = 0;
};
} // namespace

class tst_Editor_netns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildSaveClearAndLoadALayout();
};

void tst_Editor_netns::buildSaveClearAndLoadALayout()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString empty = work.filePath(u"Q-Empty.xml"_s);
    const QString built = work.filePath(u"Q-Built.xml"_s);
    const QString again = work.filePath(u"Q-Again.xml"_s);
    QFile emptyFile(empty);
    QVERIFY(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.write(EmptyLayout);
    emptyFile.close();
    RunningProgram editor(RunningProgram::Editor(), QSize(1920, 1080),
                          {{u"lastXmlFilePrefix"_s, StringSetting(u"Q"_s)},
                           {u"lastLoadedXmlFile_Q"_s, StringSetting(empty)}});
    QVERIFY(editor.Started());
    QTRY_COMPARE_WITH_TIMEOUT(editor.State().value(u"layoutFile").toString(), empty, StartMs);
    QTRY_VERIFY_WITH_TIMEOUT(editor.State().value(u"visible").toBool(), StartMs);
    QVERIFY(Views(editor).isEmpty());
    EditorUser user(editor);

    // A race table and two value views from the editor menu's "add view".
    QVERIFY(user.AddView(u"add Race table"_s, u"ViewRaceInfo"_s));
    QVERIFY(user.AddView(u"add laps to go"_s, u"ViewLapsToGo"_s));
    QVERIFY(user.AddView(u"add current time"_s, u"ViewCurrentTime"_s));
    const QStringList classes{u"ViewRaceInfo"_s, u"ViewLapsToGo"_s, u"ViewCurrentTime"_s};
    QCOMPARE(ClassNames(Views(editor)), classes);

    // The view added last lies on top of the other value view. Its own menu
    // begins edit mode on it; a drag moves it, pixel for pixel.
    QJsonObject state = editor.State();
    const QRect laps = GeometryOf(Views(editor), 1);
    const QRect before = GeometryOf(Views(editor), 2);
    QVERIFY(editor.Click(OnScreen(state, before.center()), 3));
    QTRY_VERIFY_WITH_TIMEOUT(!editor.State().value(u"popupMenu").isNull(), StepMs);
    const QJsonArray items = editor.State().value(u"popupMenu")[u"items"].toArray();
    QCOMPARE(items.at(0)[u"text"].toString(), u"properties"_s);
    QCOMPARE(items.at(1)[u"text"].toString(), u"-"_s);
    QCOMPARE(items.at(2)[u"text"].toString(), u"begin edit"_s);
    QVERIFY(editor.ChooseMenuItem(u"begin edit"_s));
    QTRY_COMPARE_WITH_TIMEOUT(RectOf(editor.State().value(u"editFrame")),
                              before.adjusted(-2, -2, 3, 3), StepMs);
    const QPoint offset(760, 560);
    QVERIFY(
        editor.Drag(OnScreen(state, before.center()), OnScreen(state, before.center() + offset)));
    QTRY_COMPARE_WITH_TIMEOUT(GeometryOf(Views(editor), 2), before.translated(offset), StepMs);
    QCOMPARE(GeometryOf(Views(editor), 1), laps);
    // The arrow keys move it a pixel at a time.
    QVERIFY(editor.PressKeys({u"Left"_s, u"Left"_s, u"Up"_s}));
    const QRect moved = before.translated(offset + QPoint(-2, -1));
    QTRY_COMPARE_WITH_TIMEOUT(GeometryOf(Views(editor), 2), moved, StepMs);
    QVERIFY(user.Choose(u"end edit"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!editor.State().value(u"editing").toBool(), StepMs);

    // From the editor menu edit mode frames the whole panel, which the keys
    // push neither above the top bar nor off the window's left edge.
    const QRect panel = RectOf(state.value(u"panelGeometry"));
    QVERIFY(user.Choose(u"begin edit"_s));
    QTRY_COMPARE_WITH_TIMEOUT(RectOf(editor.State().value(u"editFrame")),
                              panel.adjusted(-2, -2, 3, 3), StepMs);
    QVERIFY(editor.PressKeys({u"Up"_s, u"Left"_s, u"Down"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(RectOf(editor.State().value(u"panelGeometry")),
                              panel.translated(0, 1), StepMs);
    QVERIFY(editor.PressKeys({u"Up"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(RectOf(editor.State().value(u"panelGeometry")), panel, StepMs);
    QVERIFY(user.Choose(u"end edit"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!editor.State().value(u"editing").toBool(), StepMs);

    // The screen colours, typed into the colour dialogs of "screen properties".
    QVERIFY(user.Choose(u"screen properties"_s));
    QVERIFY(DialogOnTop(editor, u"TREditPropertiesMainScreenForm"_s));
    QVERIFY(PickColorByKeys(editor, u"bCelltextColor"_s, u"#123456"_s));
    QVERIFY(PickColorByKeys(editor, u"bGridColor"_s, u"#e0f0d0"_s));
    QVERIFY(editor.Click(DialogWidget(editor.State(), u"bOK"_s).center()));
    QTRY_COMPARE_WITH_TIMEOUT(editor.State().value(u"windowColor").toInt(), 0x00563412, StepMs);
    QCOMPARE(editor.State().value(u"panelColor").toInt(), 0x00D0F0E0);
    const QJsonObject saved = editor.State();

    QVERIFY(user.Save(built, built));
    const QByteArray bytes = ReadFile(built);
    QVERIFY(bytes.contains("<panelColor>$00D0F0E0</panelColor>"));
    QVERIFY(bytes.contains("<panelBGColor>$00563412</panelBGColor>"));

    // A right click on the top bar opens the editor menu as well.
    QVERIFY(editor.Click(
        OnScreen(state, QPoint(RectOf(state.value(u"panelGeometry")).center().x(), 10)), 3));
    QVERIFY(editor.ChooseMenuItem(u"Clear view"_s));
    QTRY_VERIFY_WITH_TIMEOUT(Views(editor).isEmpty(), StepMs);
    QCOMPARE(editor.State().value(u"layoutFile").toString(), QString());

    // The empty layout brings its own colours back before the built one loads.
    QVERIFY(user.Load(empty));
    QTRY_COMPARE_WITH_TIMEOUT(editor.State().value(u"panelColor").toInt(), 0x00FFFFFF, StepMs);
    QCOMPARE(editor.State().value(u"windowColor").toInt(), 0);
    QVERIFY(Views(editor).isEmpty());

    QVERIFY(user.Load(built));
    QTRY_COMPARE_WITH_TIMEOUT(ClassNames(Views(editor)), classes, StepMs);
    state = editor.State();
    const QJsonArray loaded = state.value(u"views").toArray();
    const QJsonArray original = saved.value(u"views").toArray();
    for (qsizetype i = 0; i < original.size(); ++i)
        QCOMPARE(GeometryOf(loaded, i), GeometryOf(original, i));
    QCOMPARE(GeometryOf(loaded, 2), moved);
    for (const char16_t* value : {u"panelGeometry", u"panelColor", u"windowColor"})
        QCOMPARE(state.value(value), saved.value(value));

    // Saved again, the loaded layout gives the very same bytes; the dialog
    // adds the extension to a name typed without one.
    QVERIFY(user.Save(work.filePath(u"Q-Again"_s), again));
    QCOMPARE(ReadFile(again), bytes);

    QVERIFY(editor.Quit(ExitMs));
    const QString errors = editor.Errors();
    QCOMPARE(editor.ExitStatus(), QProcess::NormalExit);
    QVERIFY2(editor.ExitCode() == 0, qPrintable(errors));
}

QTEST_GUILESS_MAIN(tst_Editor_netns)
#include "tst_Editor_netns.moc"
