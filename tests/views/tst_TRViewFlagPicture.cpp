/*
 * Checks the flag-picture view. It shows one flag picture chosen from the model's flag status, or
 * grey without a model or for an unknown status. It follows the model until detached. It saves and
 * loads only its bounds, and offers a popup menu outside end-user mode. Paint output is compared
 * pixel by pixel against a reference image built from the same flag picture. A fixture owns the
 * panel, the model and the view.
 */
#include "views/values/TRViewFlagPicture.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/BuiltInViews.h"
#include "views/Pictures.h"
#include "views/ViewRegistry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QMenu>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Members are built in declaration order (panel, model, view), so the panel exists before the
// view's control is parented to it. Destruction runs in reverse after the destructor body.
struct Fixture
{
    explicit Fixture(bool endUserMode = BuildSwitches::EndUserMode)
        : view(TRViewBase::Create<TRViewFlagPicture>(&panel, endUserMode))
    {}
    // Detach runs before any member is destroyed, so the view lets go of its channels while the
    // model and panel still exist.
    ~Fixture() { view->Detach(); }

    QWidget* Control() const { return view->GetControl(); }

    QWidget panel;
    TRVelmoraInfo model;
    std::shared_ptr<TRViewFlagPicture> view;
};

QImage Painted(QWidget* control)
{
    // Converting to the reference image's premultiplied format makes QCOMPARE compare pixels, not
    // formats.
    return control->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The flag at its own size from the top-left corner, on the control's
// background, cut at the control's edges.
QImage Expected(QWidget* control, PictureId flag)
{
    // The flag is clipped to the control. A 128x96 flag on the default 100x25 control shows only
    // its top-left 100x25.
    QImage expected(control->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(control->palette().color(QPalette::Window));
    QPainter painter(&expected);
    painter.drawPixmap(0, 0, LoadPicture(flag));
    return expected;
}

QString Saved(TRViewFlagPicture& view)
{
    QDomDocument document;
    QDomElement viewer = document.createElement(u"Viewer"_s);
    document.appendChild(viewer);
    view.SaveToXml(viewer);
    // -1 writes without indentation, and trimmed drops the trailing newline, so the text can be
    // compared as one line.
    return document.toString(-1).trimmed();
}
} // namespace

class tst_TRViewFlagPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // CreateView can find the flag view by name only after the built-in views are registered.
    void initTestCase() { RegisterBuiltInViews(); }

    void registeredAsViewFlagPicture()
    {
        QWidget panel;
        // The upper-case name still finds the class saved as "ViewFlagPicture". The view starts at
        // 40,40 with size 100x25.
        const auto view =
            std::dynamic_pointer_cast<TRViewFlagPicture>(CreateView(u"VIEWFLAGPICTURE", &panel));
        QVERIFY(view);
        QCOMPARE(view->GetControl()->parentWidget(), &panel);
        QCOMPARE(view->GetControl()->geometry(), QRect(40, 40, 100, 25));
        QCOMPARE(view->GetReceiverName(), u"TRViewFlagPicture"_s);
        view->Detach();
    }

    void pictureByFlagStatus_data()
    {
        QTest::addColumn<bool>("withModel");
        QTest::addColumn<QString>("status");
        QTest::addColumn<PictureId>("flag");
        QTest::addColumn<QString>("description");
        // Without a model, the view shows grey whatever the status. With one, case is ignored but
        // blanks are not: " green" and "purple" both give grey.
        QTest::newRow("no model") << false << u"green"_s << PictureId::FlagGray << u"grey flag"_s;
        QTest::newRow("green") << true << u"green"_s << PictureId::FlagGreen << u"green flag"_s;
        QTest::newRow("capitals") << true << u"GREEN"_s << PictureId::FlagGreen << u"green flag"_s;
        QTest::newRow("leading blank")
            << true << u" green"_s << PictureId::FlagGray << u"grey flag"_s;
        QTest::newRow("red") << true << u"Red"_s << PictureId::FlagRed << u"red flag"_s;
        QTest::newRow("yellow") << true << u"yellow"_s << PictureId::FlagYellow << u"yellow flag"_s;
        QTest::newRow("finish") << true << u"Finish"_s << PictureId::Finish << u"finish flag"_s;
        QTest::newRow("purple") << true << u"purple"_s << PictureId::FlagGray << u"grey flag"_s;
        QTest::newRow("empty") << true << QString() << PictureId::FlagGray << u"grey flag"_s;
    }
    void pictureByFlagStatus()
    {
        QFETCH(bool, withModel);
        QFETCH(QString, status);
        QFETCH(PictureId, flag);
        Fixture f;
        // The status is set before SetInfo, so Update is what makes the view read it.
        f.model.SetFlagStatus(status);
        if (withModel)
            f.view->SetInfo(&f.model);

        f.view->Update();

        QCOMPARE(Painted(f.Control()), Expected(f.Control(), flag));
        // The accessible name describes the shown flag.
        QTEST(f.Control()->accessibleName(), "description");
    }

    void pictureKeepsItsSizeInLargerControl()
    {
        Fixture f;
        f.view->SetInfo(&f.model);
        f.model.SetFlagStatus(u"yellow"_s);
        // The control grows to 200x150, but the picture keeps its 128x96 size at the top-left.
        f.Control()->resize(200, 150);

        const QImage painted = Painted(f.Control());

        QCOMPARE(painted, Expected(f.Control(), PictureId::FlagYellow));
        const QColor background = f.Control()->palette().color(QPalette::Window);
        // Column 128 is the first column right of the flag, and row 96 is the first row below it.
        // Both show the background.
        QCOMPARE(painted.pixelColor(128, 50), background);
        QCOMPARE(painted.pixelColor(50, 96), background);
    }

    void followsMonitorInfoUntilDetached()
    {
        Fixture f;
        QCOMPARE(Painted(f.Control()), Expected(f.Control(), PictureId::FlagGray));
        f.view->SetInfo(&f.model);

        f.model.SetFlagStatus(u"red"_s);
        // No Update call is needed here: a status change after SetInfo repaints the view.
        QCOMPARE(Painted(f.Control()), Expected(f.Control(), PictureId::FlagRed));

        f.view->Detach();
        f.model.SetFlagStatus(u"finish"_s);
        // After Detach, further status changes are ignored and the red flag stays.
        QCOMPARE(Painted(f.Control()), Expected(f.Control(), PictureId::FlagRed));
    }

    void savesAndLoadsBounds()
    {
        Fixture f;
        // A negative top is kept as given.
        f.Control()->setGeometry(1, -2, 300, 400);
        const QString saved = Saved(*f.view);
        QCOMPARE(saved, u"<Viewer><className>ViewFlagPicture</className><left>1</left>"
                        u"<top>-2</top><width>300</width><height>400</height></Viewer>"_s);

        Fixture target;
        target.model.SetFlagStatus(u"green"_s);
        target.view->SetInfo(&target.model);
        QDomDocument document;
        // On load, fileName is ignored, tag names match regardless of case, and order does not
        // matter. The save that follows is identical.
        QVERIFY(document.setContent(u"<Viewer><className>ViewFlagPicture</className>"
                                    u"<fileName>x.png</fileName><HEIGHT>400</HEIGHT>"
                                    u"<Width>300</Width><top>-2</top><left>1</left></Viewer>"_s));
        target.view->LoadFromXml(document.documentElement().firstChildElement());

        QCOMPARE(Saved(*target.view), saved);
        // Loading keeps the model attached, so green is still shown.
        QCOMPARE(Painted(target.Control()), Expected(target.Control(), PictureId::FlagGreen));
    }

    void popupMenuOnlyOutsideEndUserMode_data()
    {
        QTest::addColumn<bool>("endUserMode");
        QTest::newRow("end user") << true;
        QTest::newRow("editor") << false;
    }
    void popupMenuOnlyOutsideEndUserMode()
    {
        QFETCH(bool, endUserMode);
        Fixture f(endUserMode);
        QAction shellAction(u"Shell"_s);
        f.view->AddActions({&shellAction});
        int popups = 0;
        f.view->SetOnPopup([&](const std::shared_ptr<IRViewBase>&) { ++popups; });
        f.panel.resize(200, 100);
        f.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));

        QMenu* menu = f.view->GetPopupMenu();
        const QList<QAction*> items = menu->actions();
        // The menu holds the view's own entry, with empty text but not a separator, then the added
        // action.
        QCOMPARE(items.size(), 2);
        QVERIFY(items.at(0)->text().isEmpty());
        QVERIFY(!items.at(0)->isSeparator());
        QCOMPARE(items.at(1), &shellAction);

        const QPoint pos(5, 5);
        // A mouse context-menu request at (5,5), with the matching global position.
        QContextMenuEvent request(QContextMenuEvent::Mouse, pos, f.Control()->mapToGlobal(pos));
        QApplication::sendEvent(f.Control(), &request);
        // In end-user mode, the request opens no menu and the popup callback is not called.
        if (endUserMode) {
            QVERIFY(!menu->isVisible());
            QCOMPARE(popups, 0);
            return;
        }
        // QTRY_VERIFY keeps the event loop running until the menu shows.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(popups, 1);
        menu->close();
    }
};

QTEST_MAIN(tst_TRViewFlagPicture)
#include "tst_TRViewFlagPicture.moc"
