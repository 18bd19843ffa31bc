/*
 * Tests for the flag-state view properties dialog, which shows one coloured swatch per flag
 * (Finish, Green, Red, Yellow, Undefined) in a grid inside a "Colors" group, plus a sample text
 * for the font. The tests check the default layout, that colour and font setters round-trip, and
 * that each picker button changes only its own target. Picker dialogs are answered through a
 * DialogScript object created inside each test before the click.
 */
#include "views/dialogs/TREditPropertiesViewFlagState.h"

#include "platform/gui/TRStaticText.h"
#include "support/DialogScript.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Finds a swatch by object name "st" plus the flag name, so "Green" gives "stGreen". The result is
// null when no such child exists, which is why the first test checks it with QVERIFY2 before using
// it.
TRStaticText* Swatch(QDialog& dialog, const QString& flag)
{
    return dialog.findChild<TRStaticText*>(u"st"_s + flag);
}
} // namespace

class tst_TREditPropertiesViewFlagState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void swatchesInOrderWithDefaults()
    {
        TREditPropertiesViewFlagState dialog;
        QCOMPARE(dialog.windowTitle(), u"Edit Flag view properties"_s);
        auto* group = dialog.findChild<QGroupBox*>(u"gbColors"_s);
        QVERIFY(group);
        QCOMPARE(group->title(), u"Colors"_s);

        // The two lists run in parallel: index i pairs a flag with its default colour and with the
        // grid row its swatch must occupy.
        const QStringList flags{u"Finish"_s, u"Green"_s, u"Red"_s, u"Yellow"_s, u"Undefined"_s};
        const QList<TColor> defaults{Colors::clSilver, Colors::clGreen, Colors::clRed,
                                     Colors::clYellow, Colors::clInactiveCaptionText};
        auto* rows = qobject_cast<QGridLayout*>(group->layout());
        QVERIFY(rows);
        for (qsizetype i = 0; i < flags.size(); ++i) {
            TRStaticText* swatch = Swatch(dialog, flags.at(i));
            QVERIFY2(swatch, qPrintable(flags.at(i)));
            QCOMPARE(swatch->parentWidget(), group);
            QCOMPARE(swatch->text(), flags.at(i));
            QCOMPARE(swatch->GetColor(), defaults.at(i));
            QVERIFY(swatch->GetFont().Bold);
            // getItemPosition needs the layout's own index, so each swatch must be a direct item
            // of the group's grid. Finish is expected on row 0 and Undefined on row 4.
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            rows->getItemPosition(rows->indexOf(swatch), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(row, int(i));
        }
        QCOMPARE(dialog.GetFinishColor(), Colors::clSilver);
        QCOMPARE(dialog.GetUndefinedColor(), Colors::clInactiveCaptionText);

        auto* sample = dialog.findChild<TRStaticText*>(u"stFont"_s);
        QVERIFY(sample);
        QCOMPARE(sample->text(), u"Finish - Green - Red - Yellow"_s);
        QCOMPARE(sample->GetColor(), Colors::clSilver);

        ClickButton(dialog, u"bOK"_s);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void settersKeepColorValues()
    {
        TREditPropertiesViewFlagState dialog;
        dialog.SetFinishColor(Colors::clBtnFace);
        dialog.SetGreenColor(Colors::clNone);
        // -1 and the raw 0x123456 show that setters store values unchanged, with no mapping or
        // range check. The Yellow swatch is expected to carry the same raw value.
        dialog.SetRedColor(-1);
        dialog.SetYellowColor(0x123456);
        dialog.SetUndefinedColor(Colors::clDefault);
        QCOMPARE(dialog.GetFinishColor(), Colors::clBtnFace);
        QCOMPARE(dialog.GetGreenColor(), Colors::clNone);
        QCOMPARE(dialog.GetRedColor(), -1);
        QCOMPARE(dialog.GetYellowColor(), 0x123456);
        QCOMPARE(dialog.GetUndefinedColor(), Colors::clDefault);
        QCOMPARE(Swatch(dialog, u"Yellow"_s)->GetColor(), 0x123456);
    }

    void fontGoesToSampleOnly()
    {
        TREditPropertiesViewFlagState dialog;
        TRFont font;
        font.Name = u"Any Face"_s;
        font.Size = 30;
        font.Color = Colors::clRed;
        dialog.SetFont(font);
        QCOMPARE(dialog.GetFont(), font);

        DialogScript script;
        script.Color = QColor(Qt::blue);
        // The font-colour picker is offered the font's current colour (red). Once the script
        // answers blue, only the font's colour changes and its size of 30 is kept.
        QTest::mouseClick(dialog.findChild<QWidget*>(u"bFontColor"_s), Qt::LeftButton);

        QCOMPARE(script.OfferedColor, QColor(Qt::red));
        QCOMPARE(dialog.GetFont().Color, Colors::clBlue);
        QCOMPARE(dialog.GetFont().Size, 30);
        auto* sample = dialog.findChild<TRStaticText*>(u"stFont"_s);
        // SetFont affects the sample's font only. The sample keeps the Finish colour clSilver, and
        // a swatch keeps its size 8 font.
        QCOMPARE(sample->GetColor(), Colors::clSilver);
        QCOMPARE(Swatch(dialog, u"Green"_s)->GetFont().Size, 8);
    }

    void cancelledPickersChangeNothing()
    {
        TREditPropertiesViewFlagState dialog;
        const TRFont font = dialog.GetFont();
        DialogScript script;
        for (const QString& name :
             {u"bColorFinish"_s, u"bColorGreen"_s, u"bColorRed"_s, u"bColorYellow"_s,
              u"bColorUndefined"_s, u"bFont"_s, u"bFontColor"_s})
            ClickButton(dialog, name);

        // No answer is put into the script, so each picker is expected to end without a choice.
        // One dialog per clicked button gives the count of 7.
        QCOMPARE(script.Dialogs, 7);
        QCOMPARE(dialog.GetFinishColor(), Colors::clSilver);
        QCOMPARE(dialog.GetGreenColor(), Colors::clGreen);
        QCOMPARE(dialog.GetRedColor(), Colors::clRed);
        QCOMPARE(dialog.GetYellowColor(), Colors::clYellow);
        QCOMPARE(dialog.GetUndefinedColor(), Colors::clInactiveCaptionText);
        QCOMPARE(dialog.GetFont(), font);
    }

    void eachButtonPicksItsOwnSwatch()
    {
        TREditPropertiesViewFlagState dialog;
        DialogScript script;
        const QStringList flags{u"Finish"_s, u"Green"_s, u"Red"_s, u"Yellow"_s, u"Undefined"_s};
        for (qsizetype i = 0; i < flags.size(); ++i) {
            // Each picker answers with a colour whose red channel is i+1 and whose other channels
            // are 0. Red maps to the low byte of TColor, so Finish reads 1 and Undefined reads 5.
            // This proves each button writes only its own swatch.
            script.Color = QColor(int(i + 1), 0, 0);
            ClickButton(dialog, u"bColor"_s + flags.at(i));
        }
        QCOMPARE(dialog.GetFinishColor(), 1);
        QCOMPARE(dialog.GetGreenColor(), 2);
        QCOMPARE(dialog.GetRedColor(), 3);
        QCOMPARE(dialog.GetYellowColor(), 4);
        QCOMPARE(dialog.GetUndefinedColor(), 5);
    }
};

QTEST_MAIN(tst_TREditPropertiesViewFlagState)
#include "tst_TREditPropertiesViewFlagState.moc"
