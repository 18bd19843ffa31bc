/*
 * Exercises TPBSpinEdit, a numeric field with a minimum and maximum, through its setters, typed
 * text, arrow keys, focus changes, mouse clicks and dialog keys. SetValue clamps to the range at
 * once. Typed text is read without bound and is only clamped when focus leaves the field.
 * FieldDialog builds a shown, active dialog with two fields above OK and Cancel, so that focus
 * moves and default-button keys can be checked as a user would meet them.
 */
#include "views/dialogs/TPBSpinEdit.h"

#include "support/DialogControls.h"
#include "views/dialogs/OkCancelButtons.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

// Lets TAlignment serve as a test data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(TAlignment)

namespace {
QLineEdit& EditOf(TPBSpinEdit& field)
{
    // Takes the first QLineEdit child; tests use it to reach selection and cursor, so the field
    // must hold one.
    return *field.findChild<QLineEdit*>();
}

// A dialog with two fields (1 to 1000) above OK and Cancel, shown and active.
struct FieldDialog
{
    QDialog dialog;
    // Created without a parent; the layout reparents both fields to the dialog, which then deletes
    // them.
    TPBSpinEdit* first = new TPBSpinEdit;
    TPBSpinEdit* second = new TPBSpinEdit;

    FieldDialog()
    {
        auto* page = new QVBoxLayout(&dialog);
        for (TPBSpinEdit* field : {first, second}) {
            field->SetMinValue(1);
            field->SetMaxValue(1000);
            field->SetValue(10);
            page->addWidget(field);
        }
        // OK and Cancel sit below both fields, with OK as the default button that Enter clicks.
        page->addWidget(CreateOkCancelButtons(dialog));
    }

    bool Show()
    {
        dialog.show();
        // Keys and focus changes only reach a widget in the active window; Show reports whether
        // activation arrived in time, so callers QVERIFY it.
        QApplication::setActiveWindow(&dialog);
        return QTest::qWaitForWindowActive(&dialog);
    }
};

} // namespace

class tst_TPBSpinEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newField()
    {
        TPBSpinEdit field;
        QCOMPARE(field.Version(), u"4.00.00.00"_s);
        QVERIFY(field.AutoSelect());
        QCOMPARE(field.Alignment(), TAlignment::taLeftJustify);
        QCOMPARE(field.text(), QString());
        // A new field's minimum and maximum are both 0, and equal bounds mean no clamping.
        QCOMPARE(field.Value(), 0);
        QCOMPARE(field.MinValue(), 0);
        QCOMPARE(field.MaxValue(), 0);
    }

    void writtenValueIsBroughtIntoRange_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside") << 1 << 1000 << 250 << u"250"_s;
        // 0 is below 1, so SetValue shows the minimum.
        QTest::newRow("below") << 1 << 1000 << 0 << u"1"_s;
        QTest::newRow("above") << 1 << 1000 << 1001 << u"1000"_s;
        // The lowest int clamps to 1 like any other value below the range.
        QTest::newRow("lowest int") << 1 << 1000 << std::numeric_limits<int>::min() << u"1"_s;
        // Equal bounds, 5 and 5, leave -7 as written.
        QTest::newRow("no bound when equal") << 5 << 5 << -7 << u"-7"_s;
        // 3 lies above -2, the maximum of a range of negatives, so -2 is shown.
        QTest::newRow("negative range") << -10 << -2 << 3 << u"-2"_s;
    }
    void writtenValueIsBroughtIntoRange()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(QString, shown);
        TPBSpinEdit field;
        field.SetMinValue(min);
        field.SetMaxValue(max);

        field.SetValue(value);

        QCOMPARE(field.text(), shown);
        // The stored value always matches the shown text.
        QCOMPARE(field.Value(), shown.toInt());
    }

    void typedTextReadsWithoutBound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("number") << u"42"_s << u"42"_s << 42;
        QTest::newRow("above the range") << u"5000"_s << u"5000"_s << 5000;
        QTest::newRow("below the range") << u"-3"_s << u"-3"_s << -3;
        // The text keeps its plus sign while the value reads 7.
        QTest::newRow("plus sign") << u"+7"_s << u"+7"_s << 7;
        QTest::newRow("empty") << QString() << QString() << 0;
        // Text that does not parse as a 32-bit int reads as 0: a sign between digits, a decimal
        // separator, or 99,999,999,999, beyond 2,147,483,647.
        QTest::newRow("signs between digits") << u"1-2"_s << u"1-2"_s << 0;
        QTest::newRow("decimal separator") << u"1.5"_s << u"1.5"_s << 0;
        QTest::newRow("beyond 32 bits") << u"99999999999"_s << u"99999999999"_s << 0;
        // Letters and blanks are refused as they are typed, so only the digits 1 and 2 reach the
        // text.
        QTest::newRow("letters and blanks refused") << u"1a b2"_s << u"12"_s << 12;
    }
    void typedTextReadsWithoutBound()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);
        TPBSpinEdit field;
        field.SetMinValue(1);
        field.SetMaxValue(1000);
        field.SetValue(10);

        TypeText(field, typed);

        QCOMPARE(field.text(), shown);
        QCOMPARE(field.Value(), value);
    }

    void arrowKeysStepWithinRange()
    {
        TPBSpinEdit field;
        field.SetMinValue(1);
        field.SetMaxValue(1000);
        field.SetValue(999);
        // From 999, Up reaches the maximum 1000; a second Up stays there.
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.Value(), 1000);
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.Value(), 1000);
        TypeText(field, QString());
        // With empty text, Down shows the minimum, 1.
        QTest::keyClick(&field, Qt::Key_Down);
        QCOMPARE(field.text(), u"1"_s);
    }

    void leavingBringsNumbersIntoRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("above") << u"5000"_s << u"1000"_s;
        QTest::newRow("below") << u"0"_s << u"1"_s;
        QTest::newRow("inside") << u"77"_s << u"77"_s;
        QTest::newRow("empty stays") << QString() << QString();
        QTest::newRow("no number stays") << u"1-2"_s << u"1-2"_s;
    }
    // Moving focus to the second field clamps a number in the first one, and leaves empty or
    // unparsable text alone.
    void leavingBringsNumbersIntoRange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FieldDialog form;
        QVERIFY(form.Show());
        form.first->setFocus();
        // Focus changes may arrive through the event loop, hence the retrying check.
        QTRY_VERIFY(form.first->hasFocus());
        TypeText(*form.first, typed);
        QCOMPARE(form.first->text(), typed);

        form.second->setFocus();

        QTRY_VERIFY(form.second->hasFocus());
        QCOMPARE(form.first->text(), left);
    }

    void enterClicksTheDefaultButtonEscapeTheCancelButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void enterClicksTheDefaultButtonEscapeTheCancelButton()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        FieldDialog form;
        // A result that neither button gives, so that only a click changes it.
        form.dialog.setResult(-1);
        QVERIFY(form.Show());
        form.second->setFocus();
        QTRY_VERIFY(form.second->hasFocus());

        // Enter and keypad Enter click the default OK; Escape clicks Cancel; either way the dialog
        // must end up hidden.
        QTest::keyClick(form.second, Qt::Key(key));

        QCOMPARE(form.dialog.result(), result);
        QVERIFY(form.dialog.isHidden());
    }

    void enterKeepsTheSelectionWhenTheFieldKeepsTheFocus()
    {
        FieldDialog form;
        auto* stay = new QPushButton(u"Stay"_s);
        // Without focus the button cannot take the focus from the field when clicked, so the
        // field's selection can be checked afterwards.
        stay->setFocusPolicy(Qt::NoFocus);
        form.dialog.layout()->addWidget(stay);
        int clicks = 0;
        connect(stay, &QPushButton::clicked, &form.dialog, [&clicks] { ++clicks; });
        QVERIFY(form.Show());
        form.first->setFocus();
        QTRY_VERIFY(form.first->hasFocus());
        TypeText(*form.first, u"12345"_s);
        // Selects two characters from index 1 of "12345", that is "23".
        EditOf(*form.first).setSelection(1, 2);
        // Takes the default from OK.
        stay->setDefault(true);

        // Return clicks Stay once, and the dialog stays open because OK is no longer the default.
        QTest::keyClick(form.first, Qt::Key_Return);

        QCOMPARE(clicks, 1);
        QVERIFY(form.dialog.isVisible());
        QCOMPARE(EditOf(*form.first).selectionStart(), 1);
        QCOMPARE(EditOf(*form.first).selectedText(), u"23"_s);
    }

    void enterWithoutButtonsChangesNothing()
    {
        QWidget window;
        auto* field = new TPBSpinEdit(&window);
        // Value 5 stays unclamped because a new field's equal bounds of 0 set no bound.
        field->SetValue(5);

        // With no dialog and no buttons, Return and Escape must leave the text alone.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Escape);

        QCOMPARE(field->text(), u"5"_s);
    }

    void entrySelectsTheWholeText()
    {
        FieldDialog form;
        QVERIFY(form.Show());
        form.second->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(form.second->hasFocus());
        // The cursor is set inside the text first, so a whole selection can only come from the
        // focus entry.
        EditOf(*form.first).setCursorPosition(1);

        form.first->setFocus(Qt::OtherFocusReason);

        QTRY_VERIFY(form.first->hasFocus());
        // All of the text, "10", is selected on entry, not just the part after the cursor.
        QCOMPARE(EditOf(*form.first).selectedText(), u"10"_s);
    }

    void clickSelectsTheWholeTextOnRelease_data()
    {
        QTest::addColumn<bool>("autoSelect");
        QTest::newRow("auto select") << true;
        QTest::newRow("no auto select") << false;
    }
    void clickSelectsTheWholeTextOnRelease()
    {
        QFETCH(bool, autoSelect);
        FieldDialog form;
        form.first->SetValue(123);
        form.first->SetAutoSelect(autoSelect);
        QVERIFY(form.Show());
        form.second->setFocus();
        QTRY_VERIFY(form.second->hasFocus());
        QLineEdit& edit = EditOf(*form.first);
        // The centre of the edit, so that press and release land inside it.
        const QPoint inside(edit.width() / 2, edit.height() / 2);

        QTest::mousePress(&edit, Qt::LeftButton, {}, inside);
        QTRY_VERIFY(form.first->hasFocus());
        QTest::mouseRelease(&edit, Qt::LeftButton, {}, inside);

        // What the release queued has run before a call queued after it.
        bool queuedAfter = false;
        // Queued calls run in order, so once this one runs, whatever the release queued has run
        // too.
        QMetaObject::invokeMethod(
            &edit, [&queuedAfter] { queuedAfter = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(queuedAfter);
        // With auto select off, a click leaves nothing selected.
        QCOMPARE(edit.selectedText(), autoSelect ? u"123"_s : QString());
    }

    void alignmentShowsInTheEdit_data()
    {
        QTest::addColumn<TAlignment>("alignment");
        QTest::addColumn<int>("horizontal");
        QTest::newRow("left") << TAlignment::taLeftJustify << int(Qt::AlignLeft);
        QTest::newRow("right") << TAlignment::taRightJustify << int(Qt::AlignRight);
        QTest::newRow("centre") << TAlignment::taCenter << int(Qt::AlignHCenter);
    }
    void alignmentShowsInTheEdit()
    {
        QFETCH(TAlignment, alignment);
        QFETCH(int, horizontal);
        TPBSpinEdit field;
        field.SetAlignment(alignment);
        QCOMPARE(field.Alignment(), alignment);
        // Only the horizontal bits are compared, as the edit's alignment also carries vertical
        // flags.
        QCOMPARE(int(EditOf(field).alignment() & Qt::AlignHorizontal_Mask), horizontal);
    }
};

// A full application is needed, since the tests show widgets and send them keys and mouse events.
QTEST_MAIN(tst_TPBSpinEdit)
#include "tst_TPBSpinEdit.moc"
