/*
 * Checks the flag-picture view through the shared view fixture and check helpers. It covers flag
 * choice by status, accessibility role and name, a fixed-size picture in a larger control,
 * following the model until detached, and bounds save and load. It also checks that a status
 * giving the same flag does not repaint, which is counted with an event filter. Paint output is
 * compared with a reference built from the flag picture.
 */
#include "views/values/TRViewFlagPicture.h"

#include "support/ViewChecks.h"
#include "support/ViewFixture.h"
#include "views/Pictures.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using Fixture = ViewFixture<TRViewFlagPicture>;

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
    // The flag is clipped to the control, so only its top-left part that fits is compared.
    QImage expected(control->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(control->palette().color(QPalette::Window));
    QPainter painter(&expected);
    painter.drawPixmap(0, 0, LoadPicture(flag));
    return expected;
}

// Counts the paints of a widget.
class PaintCount : public QObject
{
public:
    // Installs itself as an event filter on the widget and counts from then on.
    explicit PaintCount(QWidget* Widget) { Widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event, including paints, continue to the widget.
        return false;
    }
};

QString Saved(TRViewFlagPicture& view)
{
    // -1 writes without indentation, and trimmed drops the trailing newline.
    return SaveViewer(view).toString(-1).trimmed();
}
} // namespace

class tst_TRViewFlagPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureByFlagStatus_data()
    {
        QTest::addColumn<bool>("withModel");
        QTest::addColumn<QString>("status");
        QTest::addColumn<PictureId>("flag");
        QTest::addColumn<QString>("description");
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
        f.model.SetFlagStatus(status);
        if (withModel)
            f.view->SetInfo(&f.model);

        f.view->Update();

        QCOMPARE(Painted(f.Control()), Expected(f.Control(), flag));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(f.Control());
        QVERIFY(accessible);
        // The control is exposed to accessibility as a graphic whose name describes the flag.
        QCOMPARE(accessible->role(), QAccessible::Graphic);
        QTEST(accessible->text(QAccessible::Name), "description");
    }

    void pictureKeepsItsSizeInLargerControl()
    {
        Fixture f;
        f.view->SetInfo(&f.model);
        f.model.SetFlagStatus(u"yellow"_s);
        f.Control()->resize(200, 150);

        const QImage painted = Painted(f.Control());

        QCOMPARE(painted, Expected(f.Control(), PictureId::FlagYellow));
        const QColor background = f.Control()->palette().color(QPalette::Window);
        // Column 128 and row 96 lie just past the 128x96 flag, so both must show the background.
        QCOMPARE(painted.pixelColor(128, 50), background);
        QCOMPARE(painted.pixelColor(50, 96), background);
    }

    void followsMonitorInfoUntilDetached()
    {
        Fixture f;
        QCOMPARE(Painted(f.Control()), Expected(f.Control(), PictureId::FlagGray));
        f.view->SetInfo(&f.model);

        f.model.SetFlagStatus(u"red"_s);
        QCOMPARE(Painted(f.Control()), Expected(f.Control(), PictureId::FlagRed));

        f.view->Detach();
        f.model.SetFlagStatus(u"finish"_s);
        // After Detach, the model's change to finish is ignored and the red flag stays.
        QCOMPARE(Painted(f.Control()), Expected(f.Control(), PictureId::FlagRed));
    }

    // Status lines that leave the flag as it is do not repaint the picture.
    void unchangedFlagKeepsThePicture()
    {
        Fixture f;
        f.view->SetInfo(&f.model);
        f.model.SetFlagStatus(u"green"_s);
        f.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        // Paints still pending from showing the panel are run before counting starts.
        QCoreApplication::processEvents();
        PaintCount paints(f.Control());

        // A race-time change and "Green", which names the same flag regardless of case, must cause
        // no paint.
        f.model.SetRaceTime(MicroTime::MicrosecondsPerSecond);
        f.model.SetFlagStatus(u"Green"_s);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);

        f.model.SetFlagStatus(u"yellow"_s);
        // A real flag change schedules a paint, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(paints.count > 0);
        QCOMPARE(Painted(f.Control()), Expected(f.Control(), PictureId::FlagYellow));
    }

    void savesAndLoadsBounds()
    {
        Fixture f;
        f.Control()->setGeometry(1, -2, 300, 400);
        const QString saved = Saved(*f.view);
        QCOMPARE(saved, u"<Viewer><className>ViewFlagPicture</className><left>1</left>"
                        u"<top>-2</top><width>300</width><height>400</height></Viewer>"_s);

        Fixture target;
        target.model.SetFlagStatus(u"green"_s);
        target.view->SetInfo(&target.model);
        // Tag names match regardless of case, order is free, and fileName is ignored; the resave
        // matches exactly.
        LoadViewer(*target.view, u"<fileName>x.png</fileName><HEIGHT>400</HEIGHT>"
                                 u"<Width>300</Width><top>-2</top><left>1</left>"_s);

        QCOMPARE(Saved(*target.view), saved);
        QCOMPARE(Painted(target.Control()), Expected(target.Control(), PictureId::FlagGreen));
    }

    void popupMenuOnlyOutsideEndUserMode_data() { AddEndUserModeRows(); }
    void popupMenuOnlyOutsideEndUserMode()
    {
        QFETCH(bool, endUserMode);
        Fixture f(endUserMode);
        // The expected entries are the view's own menu texts: here a single entry with empty text.
        VerifyPopupMenu(*f.view, f.panel, endUserMode, {QString()});
    }
};

QTEST_MAIN(tst_TRViewFlagPicture)
#include "tst_TRViewFlagPicture.moc"
