/*
 * Tests the label view dialog, whose line editor both holds the caption and previews the look. The
 * view colour, font and alignment set on the dialog are expected to show on the editor itself, and
 * the caption is read back from whatever the editor currently contains.
 */
#include "views/dialogs/TREditPropertiesViewLabel.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_TREditPropertiesViewLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editorHoldsCaptionAndShowsTheLook()
    {
        TREditPropertiesViewLabel dialog;
        auto* editor = dialog.findChild<QLineEdit*>(u"eLabel"_s);
        const TRFont font{u"Serif"_s, Colors::clRed, 18, false, true, false, false};

        // The ampersand and angle brackets must come back literally, not treated as markup or a
        // mnemonic.
        dialog.SetCaption(u"Pit & <lane>"_s);
        dialog.SetViewColor(Colors::clYellow);
        dialog.SetFont(font);
        dialog.SetAlignment(TAlignment::taRightJustify);

        QCOMPARE(editor->text(), u"Pit & <lane>"_s);
        QCOMPARE(dialog.GetCaption(), u"Pit & <lane>"_s);
        editor->setText(u"Typed"_s);
        QCOMPARE(dialog.GetCaption(), u"Typed"_s);
        // The view colour becomes the editor's Base palette role and the font colour its Text
        // role. The font's second flag is expected to show as italic.
        QCOMPARE(editor->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(editor->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(editor->font().pointSize(), 18);
        QVERIFY(editor->font().italic());
        QCOMPARE(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(dialog.GetFont(), font);
    }
};

QTEST_MAIN(tst_TREditPropertiesViewLabel)
#include "tst_TREditPropertiesViewLabel.moc"
