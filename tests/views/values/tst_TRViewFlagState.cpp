/*
 * Checks the flag-state view. It shows the model's flag status as text in a colour chosen per flag
 * (green, red, yellow, finish, or undefined for anything else), with a bold centred font. The
 * tests cover the initial look, status matching, updates until detached, XML save order, lenient
 * loading, a full round trip, and editing colours and font through the properties dialog. Helpers
 * reach the control as static text, set all five colours at once and save to one trimmed line.
 */
#include "views/values/TRViewFlagState.h"

#include "platform/gui/TRStaticText.h"
#include "support/DialogScript.h"
#include "support/ViewChecks.h"
#include "support/ViewFixture.h"
#include "views/dialogs/TREditPropertiesViewFlagState.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using Fixture = ViewFixture<TRViewFlagState>;

TRStaticText* Text(const Fixture& f)
{
    // The view's control is assumed to be a TRStaticText.
    return static_cast<TRStaticText*>(f.Control());
}

QString Saved(TRViewFlagState& view)
{
    return SaveViewer(view).toString(-1).trimmed();
}

// Arguments follow the flag order green, red, yellow, finish, undefined.
void SetColors(TRViewFlagState& view, TColor green, TColor red, TColor yellow, TColor finish,
               TColor undefined)
{
    view.SetGreenColor(green);
    view.SetRedColor(red);
    view.SetYellowColor(yellow);
    view.SetFinishColor(finish);
    view.SetUndefinedColor(undefined);
}

// The font element as saved for the view's default font: Tahoma, size 12, bold.
const QString DefaultFont = u"<font><name>Tahoma</name><color>-16777208</color><size>12</size>"
                            u"<style>fsBold</style></font>"_s;
} // namespace

class tst_TRViewFlagState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsGreenUntilUpdatedWithModel()
    {
        Fixture f;
        TRStaticText* text = Text(f);
        QCOMPARE(text->geometry(), QRect(40, 40, 100, 25));
        QCOMPARE(text->text(), u"Green"_s);
        QCOMPARE(text->GetColor(), Colors::clGreen);
        QCOMPARE(text->GetAlignment(), TAlignment::taCenter);
        QCOMPARE(f.view->GetFont().Size, 12);
        QVERIFY(f.view->GetFont().Bold);
        QVERIFY(text->isVisibleTo(&f.panel));
        QCOMPARE(f.view->GetUndefinedColor(), Colors::clInactiveCaptionText);

        f.view->SetRedColor(Colors::clBlue);
        f.model.SetFlagStatus(u"red"_s);
        f.view->SetInfo(&f.model);
        // SetInfo alone does not refresh, so "Green" stays even though the model says red.
        QCOMPARE(text->text(), u"Green"_s);
        QCOMPARE(text->GetColor(), Colors::clGreen);

        f.model.SetFlagStatus(u"Red"_s);
        // A status change does refresh, and red now uses the blue set above.
        QCOMPARE(text->text(), u"Red"_s);
        QCOMPARE(text->GetColor(), Colors::clBlue);
        const QImage painted = text->grab().toImage();
        // The red colour shows at pixel (2,2) of the painted control.
        QCOMPARE(painted.pixelColor(2, 2), QColor(Qt::blue));

        f.view->Detach();
        f.model.SetFlagStatus(u"yellow"_s);
        // After Detach, the yellow status is not shown.
        QCOMPARE(text->text(), u"Red"_s);
    }

    void textAndColorByFlagStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<TColor>("color");
        // Small distinct numbers stand in for colours, so the chosen number names which slot was
        // picked.
        constexpr TColor green = 1, red = 2, yellow = 3, finish = 4, undefined = 5;
        QTest::newRow("green") << u"green"_s << green;
        QTest::newRow("capitals") << u"GREEN"_s << green;
        QTest::newRow("capital first letter") << u"Green"_s << green;
        // Case is ignored, but any blank makes the status undefined.
        QTest::newRow("leading blank") << u" green"_s << undefined;
        QTest::newRow("trailing blank") << u"green "_s << undefined;
        QTest::newRow("red") << u"rEd"_s << red;
        QTest::newRow("yellow") << u"yellow"_s << yellow;
        QTest::newRow("finish") << u"Finish"_s << finish;
        QTest::newRow("other word") << u"purple"_s << undefined;
        QTest::newRow("ampersand") << u"a & b"_s << undefined;
        QTest::newRow("empty") << QString() << undefined;
    }
    void textAndColorByFlagStatus()
    {
        QFETCH(QString, status);
        Fixture f;
        SetColors(*f.view, 1, 2, 3, 4, 5);
        f.view->SetInfo(&f.model);

        f.model.SetFlagStatus(status);
        f.view->Update();

        // The text is the status exactly as given, in its own case, even for unknown words or an
        // empty string.
        QCOMPARE(Text(f)->text(), status);
        QTEST(Text(f)->GetColor(), "color");
    }

    void savesElementsInOrder()
    {
        Fixture f;
        Text(f)->setGeometry(-5, 7, 300, 60);
        // 0x00B9FFFF is saved in decimal as 12189695 (185·65536 + 255·256 + 255).
        f.view->SetFinishColor(TColor(0x00B9FFFF));
        QCOMPARE(
            Saved(*f.view),
            u"<Viewer><className>ViewFlagState</className><left>-5</left><top>7</top>"
            u"<width>300</width><height>60</height><greenColor>32768</greenColor>"
            u"<redColor>255</redColor><yellowColor>65535</yellowColor>"
            u"<finishColor>12189695</finishColor><undefinedColor>-16777197</undefinedColor>"_s +
                DefaultFont + u"</Viewer>"_s);
    }

    void loadsElementsThenUpdates()
    {
        Fixture f;
        f.model.SetFlagStatus(u"finish"_s);
        f.view->SetInfo(&f.model);
        f.view->SetUndefinedColor(Colors::clRed);

        // Unknown tags are skipped and tags match regardless of case. "x" for top reads as 0, and
        // "$10" for height reads as 16, giving (3,0,50,16). An unreadable colour gives clBlack,
        // "-1" stays -1, and " 7" gives 7. The two style elements leave italic on and bold off.
        LoadViewer(*f.view, u"<unknown>1</unknown>"
                            u"<WIDTH>50</WIDTH><Left>3</Left><top>x</top><height>$10</height>"
                            u"<greenColor>not a colour</greenColor><REDCOLOR>-1</REDCOLOR>"
                            u"<yellowColor> 7</yellowColor><finishColor>16711680</finishColor>"
                            u"<undefinedColor>-16777197</undefinedColor>"
                            u"<font><name>Arial</name><color>255</color><size>20</size>"
                            u"<style>fsItalic</style><style>fsbold</style></font>"_s);

        QCOMPARE(Text(f)->geometry(), QRect(3, 0, 50, 16));
        QCOMPARE(f.view->GetGreenColor(), Colors::clBlack);
        QCOMPARE(f.view->GetRedColor(), -1);
        QCOMPARE(f.view->GetYellowColor(), 7);
        // The loaded undefinedColor replaces the clRed set before loading.
        QCOMPARE(f.view->GetUndefinedColor(), Colors::clInactiveCaptionText);
        const TRFont font = f.view->GetFont();
        QCOMPARE(font.Name, u"Arial"_s);
        QCOMPARE(font.Size, 20);
        QVERIFY(font.Italic);
        QVERIFY(!font.Bold);
        QCOMPARE(Text(f)->text(), u"finish"_s);
        // Loading ends with an update. The finish status now shows the loaded finishColor
        // 16711680, which the test expects to be clBlue.
        QCOMPARE(Text(f)->GetColor(), Colors::clBlue);
    }

    void saveLoadRoundTrip()
    {
        Fixture source;
        Text(source)->setGeometry(10, 20, 30, 40);
        SetColors(*source.view, Colors::clAqua, Colors::clMaroon, Colors::clNone, Colors::clBtnFace,
                  Colors::clBlack);
        TRFont font;
        font.Name = u"Courier & Co"_s;
        font.Size = 9;
        font.Color = Colors::clRed;
        font.Underline = font.StrikeOut = true;
        Text(source)->SetFont(font);
        // The "&" in the font name checks escaping through save and load.
        const QDomDocument saved = SaveViewer(*source.view);

        Fixture target;
        target.view->LoadFromXml(saved.documentElement().firstChildElement());

        QCOMPARE(Saved(*target.view), saved.toString(-1).trimmed());
        QCOMPARE(target.view->GetFont(), font);
    }

    void dialogEditsColorsAndFont_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void dialogEditsColorsAndFont()
    {
        QFETCH(bool, accept);
        // Editor mode, so the popup menu's properties action is enabled.
        Fixture f(false);
        SetColors(*f.view, 1, 2, 3, 4, 5);
        f.view->SetInfo(&f.model);
        f.model.SetFlagStatus(u"green"_s);
        const TRFont oldFont = f.view->GetFont();
        // The script answers the properties dialog and each colour or font dialog that its buttons
        // open, counting them.
        DialogScript script;
        script.Result = accept ? QDialog::Accepted : QDialog::Rejected;
        script.Fill = [&](QDialog& dialog) {
            auto* edit = qobject_cast<TREditPropertiesViewFlagState*>(&dialog);
            QVERIFY(edit);
            QCOMPARE(edit->windowTitle(), u"Edit Flag view properties"_s);
            QCOMPARE(edit->GetGreenColor(), 1);
            QCOMPARE(edit->GetRedColor(), 2);
            QCOMPARE(edit->GetYellowColor(), 3);
            QCOMPARE(edit->GetFinishColor(), 4);
            QCOMPARE(edit->GetUndefinedColor(), 5);
            QCOMPARE(edit->GetFont(), oldFont);

            script.Color = QColor(0x11, 0x22, 0x33);
            ClickButton(dialog, u"bColorGreen"_s);
            // The green picker is offered the current green, TColor 1, as QColor(1,0,0); the low
            // byte becomes red.
            QCOMPARE(script.OfferedColor, QColor(1, 0, 0));
            script.Color = QColor(0x44, 0x55, 0x66);
            ClickButton(dialog, u"bColorUndefined"_s);
            // The font colour button receives the same colour as the one set for undefined.
            ClickButton(dialog, u"bFontColor"_s);
            script.Font = QFont(QFontDatabase::families().constFirst(), 20);
            ClickButton(dialog, u"bFont"_s);
            // The font dialog is offered the current size, 12.
            QCOMPARE(script.OfferedFont.pointSize(), 12);
        };

        // The first popup action opens the properties dialog.
        f.view->GetPopupMenu()->actions().constFirst()->trigger();

        // Five dialogs: the properties dialog plus the four opened by the button clicks.
        QCOMPARE(script.Dialogs, 5);
        if (!accept) {
            QCOMPARE(f.view->GetGreenColor(), 1);
            QCOMPARE(f.view->GetUndefinedColor(), 5);
            QCOMPARE(f.view->GetFont(), oldFont);
            // After Cancel, nothing changes, and the green text keeps colour 1.
            QCOMPARE(Text(f)->GetColor(), 1);
            return;
        }
        // The picked colour 0x11,0x22,0x33 is stored as TColor 0x332211, with red in the low byte.
        QCOMPARE(f.view->GetGreenColor(), 0x332211);
        QCOMPARE(f.view->GetRedColor(), 2);
        QCOMPARE(f.view->GetUndefinedColor(), 0x665544);
        QCOMPARE(Text(f)->GetColor(), 0x332211);
        const TRFont font = f.view->GetFont();
        QCOMPARE(font.Color, 0x665544);
        QCOMPARE(font.Name, QFontDatabase::families().constFirst());
        QCOMPARE(font.Size, 20);
    }

    void popupMenuOnlyOutsideEndUserMode_data() { AddEndUserModeRows(); }
    void popupMenuOnlyOutsideEndUserMode()
    {
        QFETCH(bool, endUserMode);
        Fixture f(endUserMode);
        // The expected entries are "properties" followed by a separator.
        VerifyPopupMenu(*f.view, f.panel, endUserMode, {u"properties"_s, u"-"_s});
    }
};

QTEST_MAIN(tst_TRViewFlagState)
#include "tst_TRViewFlagState.moc"
