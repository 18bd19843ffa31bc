/*
 * Tests the common text view properties dialog through thirteen concrete dialogs that derive from
 * it. A data-driven test builds each dialog from a factory and checks its caption, sample widget,
 * shared labels and buttons, alignment group and optional format list. Further tests use single
 * subclasses to check that setters update the sample, that the alignment radios set the alignment,
 * and that the colour and font pickers change only their own property. Nested modal dialogs are
 * answered by a hook installed per test, and cleanup clears that hook.
 */
#include "views/dialogs/TREditPropertiesViewTextBase.h"

#include "platform/gui/TRStaticText.h"
#include "views/dialogs/TREditPropertiesViewBestLap.h"
#include "views/dialogs/TREditPropertiesViewBestLapTime.h"
#include "views/dialogs/TREditPropertiesViewBestName.h"
#include "views/dialogs/TREditPropertiesViewBestSpeed.h"
#include "views/dialogs/TREditPropertiesViewCurrentRaceTime.h"
#include "views/dialogs/TREditPropertiesViewCurrentTime.h"
#include "views/dialogs/TREditPropertiesViewLabel.h"
#include "views/dialogs/TREditPropertiesViewLapsToGo.h"
#include "views/dialogs/TREditPropertiesViewRaceTimeToGo.h"
#include "views/dialogs/TREditPropertiesViewRunDescription.h"
#include "views/dialogs/TREditPropertiesViewTrackLength.h"
#include "views/dialogs/TREditPropertiesViewTrackName.h"
#include "views/dialogs/TREditPropertiesViewXMLDescription.h"
#include "views/support/DialogAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using DialogFactory = std::function<std::unique_ptr<TREditPropertiesViewTextBase>()>;
// Registering these types lets QTest data columns hold a dialog factory and an alignment value.
Q_DECLARE_METATYPE(DialogFactory)
Q_DECLARE_METATYPE(TAlignment)

namespace {
// Returns a factory rather than a dialog, so each data row builds a fresh dialog only when its
// test body runs.
template <class Dialog>
DialogFactory Make()
{
    return [] { return std::make_unique<Dialog>(); };
}

// The radio buttons are indexed as left, center, right, which relies on findChildren returning
// them in creation order. The same order is checked in membersAsBuilt.
QList<QRadioButton*> AlignItems(QDialog& dialog)
{
    return dialog.findChild<QGroupBox*>(u"rgAlign"_s)->findChildren<QRadioButton*>();
}
} // namespace

class tst_TREditPropertiesViewTextBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the modal dialog hook after every test function, so an answer installed by one test
    // cannot answer dialogs opened by the next.
    void cleanup() { ModalDialogs::SetDialogAnswer({}); }

    void membersAsBuilt_data()
    {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("sample"); // null: the label's editor instead
        QTest::addColumn<QStringList>("formats");

        // The lap time list holds 13 entries: 8 short formats followed by the 5 time-of-day
        // formats. The duration list is the time-of-day list plus "bb:nn:ss", giving 6 entries.
        const QStringList timeOfDay{u"h:n"_s, u"hh:nn"_s, u"hh:nn:ss"_s, u"hh:nn:ss.zzz"_s,
                                    u"h:n:s.z"_s};
        const QStringList lapTime = QStringList{u"ss"_s, u"ss.zzz"_s, u"s.z"_s,       u"n"_s,
                                                u"nn"_s, u"nn:ss"_s,  u"nn:ss.zzz"_s, u"n:s.z"_s} +
                                    timeOfDay;
        const QStringList duration = timeOfDay + QStringList{u"bb:nn:ss"_s};
        const QString clock = u"11:23:24"_s;
        const QString number = u"999"_s;

        QTest::newRow("best lap time")
            << Make<TREditPropertiesViewBestLapTime>() << u"Edit best lap time view properties"_s
            << clock << lapTime;
        QTest::newRow("current time")
            << Make<TREditPropertiesViewCurrentTime>() << u"Edit Current time view properties"_s
            << clock << timeOfDay;
        QTest::newRow("current race time")
            << Make<TREditPropertiesViewCurrentRaceTime>()
            << u"Edit Current race time view properties"_s << clock << duration;
        QTest::newRow("race time to go")
            << Make<TREditPropertiesViewRaceTimeToGo>() << u"Edit race time to go view properties"_s
            << clock << duration;
        QTest::newRow("run description")
            << Make<TREditPropertiesViewRunDescription>()
            << u"Edit run description view properties"_s << number << QStringList();
        QTest::newRow("laps to go")
            << Make<TREditPropertiesViewLapsToGo>() << u"Edit laps to go view properties"_s
            << number << QStringList();
        QTest::newRow("best lap") << Make<TREditPropertiesViewBestLap>()
                                  << u"Edit best lap view properties"_s << number << QStringList();
        QTest::newRow("best name")
            << Make<TREditPropertiesViewBestName>() << u"Edit best name view properties"_s << number
            << QStringList();
        QTest::newRow("best speed")
            << Make<TREditPropertiesViewBestSpeed>() << u"Edit best speed view properties"_s
            << number << QStringList();
        QTest::newRow("track length")
            << Make<TREditPropertiesViewTrackLength>() << u"Edit track length view properties"_s
            << number << QStringList();
        QTest::newRow("track name")
            << Make<TREditPropertiesViewTrackName>() << u"Edit track name view properties"_s
            << number << QStringList();
        QTest::newRow("layout description")
            << Make<TREditPropertiesViewXMLDescription>()
            << u"Edit XML description view properties"_s << u"aAbBcCdDeEfF"_s << QStringList();
        QTest::newRow("label") << Make<TREditPropertiesViewLabel>()
                               << u"Edit Label view properties"_s << QString() << QStringList();
    }
    void membersAsBuilt()
    {
        QFETCH(DialogFactory, make);
        QFETCH(QString, caption);
        QFETCH(QString, sample);
        QFETCH(QStringList, formats);
        const std::unique_ptr<TREditPropertiesViewTextBase> dialog = make();

        QCOMPARE(dialog->windowTitle(), caption);
        QVERIFY(!dialog->parent());
        const auto* sampleText = dialog->findChild<TRStaticText*>(u"stFont"_s);
        const auto* editor = dialog->findChild<QLineEdit*>(u"eLabel"_s);
        // The label dialog has an editable caption field instead of a static sample, and its
        // caption starts empty.
        if (sample.isNull()) {
            QVERIFY(!sampleText);
            QVERIFY(editor);
            QCOMPARE(editor->text(), QString());
        } else {
            QVERIFY(!editor);
            QVERIFY(sampleText);
            QCOMPARE(sampleText->text(), sample);
        }

        for (const auto& [name, text] : {std::pair{u"StaticText1"_s, u"Font:"_s},
                                         {u"StaticText4"_s, u"Font color:"_s},
                                         {u"StaticText2"_s, u"Color:"_s}})
            QCOMPARE(dialog->findChild<QLabel*>(name)->text(), text);
        for (const QString& name : {u"bFont"_s, u"bFontColor"_s, u"bViewColor"_s})
            QCOMPARE(dialog->findChild<QPushButton*>(name)->text(), u"..."_s);
        QCOMPARE(dialog->findChild<QGroupBox*>(u"rgAlign"_s)->title(), u"align"_s);
        const QList<QRadioButton*> items = AlignItems(*dialog);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0]->text(), u"left"_s);
        QCOMPARE(items[1]->text(), u"center"_s);
        QCOMPARE(items[2]->text(), u"right"_s);
        // Left is the checked alignment on a new dialog.
        QVERIFY(items[0]->isChecked());
        const auto* ok = dialog->findChild<QPushButton*>(u"BitBtn1"_s);
        QCOMPARE(ok->text(), u"OK"_s);
        QVERIFY(ok->isDefault());
        QCOMPARE(dialog->findChild<QPushButton*>(u"BitBtn2"_s)->text(), u"Cancel"_s);

        const auto* list = dialog->findChild<QComboBox*>(u"cbFormat"_s);
        const auto* listLabel = dialog->findChild<QLabel*>(u"StaticText3"_s);
        // Only the three time dialogs carry a format list and its label. Rows with an empty list
        // stop after checking that both are absent.
        QCOMPARE(bool(list), !formats.isEmpty());
        QCOMPARE(bool(listLabel), !formats.isEmpty());
        if (formats.isEmpty())
            return;
        QCOMPARE(listLabel->text(), u"Format:"_s);
        QVERIFY(!list->isEditable());
        // The list starts with no selection, so -1 is the current index even though items are
        // present.
        QCOMPARE(list->currentIndex(), -1);
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries.append(list->itemText(i));
        QCOMPARE(entries, formats);
    }

    void settersShowOnTheSampleOnly()
    {
        TREditPropertiesViewBestLap dialog;
        auto* sample = dialog.findChild<TRStaticText*>(u"stFont"_s);
        const TRFont font{u"Serif"_s, Colors::clRed, 21, false, true, true, false};

        dialog.SetViewColor(Colors::clBtnFace);
        dialog.SetFont(font);
        dialog.SetAlignment(TAlignment::taRightJustify);

        // SetViewColor, SetFont and SetAlignment are expected to reach the sample too. The radio
        // group is expected to keep its left item checked, because a setter does not move it.
        QCOMPARE(dialog.GetViewColor(), Colors::clBtnFace);
        QCOMPARE(sample->GetColor(), Colors::clBtnFace);
        QCOMPARE(dialog.GetFont(), font);
        QCOMPARE(sample->GetFont(), font);
        QCOMPARE(dialog.GetAlignment(), TAlignment::taRightJustify);
        QCOMPARE(sample->GetAlignment(), TAlignment::taRightJustify);
        QVERIFY(AlignItems(dialog)[0]->isChecked());
    }

    void alignGroupSetsTheAlignment_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<TAlignment>("expected");
        QTest::newRow("left") << 0 << TAlignment::taLeftJustify;
        QTest::newRow("center") << 1 << TAlignment::taCenter;
        QTest::newRow("right") << 2 << TAlignment::taRightJustify;
    }
    void alignGroupSetsTheAlignment()
    {
        QFETCH(int, item);
        QFETCH(TAlignment, expected);
        TREditPropertiesViewTrackName dialog;
        // The alignment is preset to one that differs from the item about to be clicked, so only
        // the click can produce the expected value. Item 2 (right) starts from center, while items
        // 0 and 1 start from right.
        dialog.SetAlignment(item == 2 ? TAlignment::taCenter : TAlignment::taRightJustify);

        AlignItems(dialog)[item]->click();

        QCOMPARE(dialog.GetAlignment(), expected);
        QCOMPARE(dialog.findChild<TRStaticText*>(u"stFont"_s)->GetAlignment(), expected);
    }

    void colourButtonsPickTheirColour_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("view colour") << u"bViewColor"_s << true;
        QTest::newRow("view colour cancelled") << u"bViewColor"_s << false;
        QTest::newRow("font colour") << u"bFontColor"_s << true;
        QTest::newRow("font colour cancelled") << u"bFontColor"_s << false;
    }
    void colourButtonsPickTheirColour()
    {
        QFETCH(QString, button);
        QFETCH(bool, confirm);
        TREditPropertiesViewLapsToGo dialog;
        TRFont font;
        font.Color = Colors::clBlue;
        dialog.SetFont(font);
        dialog.SetViewColor(Colors::clYellow);
        QColor offered;
        // The hook stands in for the colour dialog. It records the colour offered, selects RGB
        // 0x12,0x34,0x56, and accepts or rejects as the row says.
        ModalDialogs::SetDialogAnswer([&](QDialog& nested) {
            auto& colors = dynamic_cast<QColorDialog&>(nested);
            offered = colors.currentColor();
            colors.setCurrentColor(QColor(0x12, 0x34, 0x56));
            return confirm ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });

        dialog.findChild<QPushButton*>(button)->click();

        const bool viewColour = button == u"bViewColor"_s;
        // Each button seeds its picker with the value it edits: the view colour button with
        // yellow, the font colour button with blue.
        QCOMPARE(offered, viewColour ? QColor(Qt::yellow) : QColor(Qt::blue));
        // TColor keeps red in the low byte and blue in the high byte, so RGB 0x12,0x34,0x56 reads
        // back as 0x563412.
        const TColor chosen = confirm ? TColor(0x563412) : TColor(-1);
        QCOMPARE(dialog.GetViewColor(), viewColour && confirm ? chosen : Colors::clYellow);
        QCOMPARE(dialog.GetFont().Color, !viewColour && confirm ? chosen : Colors::clBlue);
        const auto* sample = dialog.findChild<TRStaticText*>(u"stFont"_s);
        QCOMPARE(sample->GetColor(), dialog.GetViewColor());
        QCOMPARE(sample->GetFont(), dialog.GetFont());
    }

    void fontButtonKeepsTheFontColour_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void fontButtonKeepsTheFontColour()
    {
        QFETCH(bool, confirm);
        TREditPropertiesViewBestSpeed dialog;
        const TRFont before{u"Serif"_s, Colors::clGreen, 10, true, false, false, false};
        dialog.SetFont(before);
        // Any dialog other than the font picker is rejected. A font picker is confirmed only when
        // NextFont is set, and then the font it returns is recorded in ChosenFont.
        DialogAnswers answers([](QDialog&) { return int(QDialog::Rejected); });
        if (confirm) {
            QFont wanted = QApplication::font();
            wanted.setPointSize(22);
            answers.NextFont = wanted;
        }

        dialog.findChild<QPushButton*>(u"bFont"_s)->click();

        // The expected font is built from the font that was picked, combined with the earlier
        // green colour. The font picker is expected to keep the colour; when cancelled, the whole
        // font stays as before.
        const TRFont expected =
            confirm ? TRFont::FromQFont(answers.ChosenFont, Colors::clGreen) : before;
        QCOMPARE(dialog.GetFont(), expected);
        QCOMPARE(dialog.findChild<TRStaticText*>(u"stFont"_s)->GetFont(), expected);
        if (confirm)
            QCOMPARE(dialog.GetFont().Size, 22);
    }

    void opensCentredOnTheScreen()
    {
        TREditPropertiesViewTrackLength dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint screenCentre = dialog.screen()->availableGeometry().center();
        const QPoint offset = dialog.frameGeometry().center() - screenCentre;
        // Frame centre and screen centre may differ by up to 4 pixels in total across both axes,
        // to allow for rounding.
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(u"%1,%2"_s.arg(offset.x()).arg(offset.y())));
    }
};

QTEST_MAIN(tst_TREditPropertiesViewTextBase)
#include "tst_TREditPropertiesViewTextBase.moc"
