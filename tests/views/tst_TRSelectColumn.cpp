/*
 * Checks the column-choice dialog: its fixed layout and buttons, adding checkable lines and
 * reading their state back by index, and closing by OK, Cancel or Escape with the matching result.
 * Widgets are found by object name.
 */
#include "views/tables/TRSelectColumn.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_TRSelectColumn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void form()
    {
        TRSelectColumn dialog;
        QCOMPARE(dialog.windowTitle(), u"Select one or more columns."_s);
        // The dialog opens at a fixed size of 301 by 551.
        QCOMPARE(dialog.size(), QSize(301, 551));
        auto* ok = dialog.findChild<QPushButton*>(u"bOK"_s);
        auto* cancel = dialog.findChild<QPushButton*>(u"bCancel"_s);
        QVERIFY(ok && cancel);
        QCOMPARE(ok->text(), u"OK"_s);
        QVERIFY(ok->isDefault());
        QCOMPARE(cancel->text(), u"Cancel"_s);
        QCOMPARE(ok->size(), QSize(75, 25));
        // The panel holding the buttons is 43 pixels high.
        QCOMPARE(dialog.findChild<QWidget*>(u"Panel1"_s)->height(), 43);
    }

    void linesAndChecks()
    {
        TRSelectColumn dialog;
        dialog.AddColumn(u"position"_s, true);
        dialog.AddColumn(u"mark"_s, false);
        auto* list = dialog.findChild<QListWidget*>(u"CheckListBoxColumns"_s);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), u"mark"_s);
        QVERIFY(dialog.IsColumnChecked(0));
        QVERIFY(!dialog.IsColumnChecked(1));
        // Indexes past either end report unchecked instead of failing.
        QVERIFY(!dialog.IsColumnChecked(2));
        QVERIFY(!dialog.IsColumnChecked(-1));
        // The check state is read from the list item itself, so a change made in the list shows up
        // at once.
        list->item(1)->setCheckState(Qt::Checked);
        QVERIFY(dialog.IsColumnChecked(1));
    }

    void buttonsAndKeysClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << u"bOK"_s << int(QDialog::Accepted);
        QTest::newRow("Cancel") << u"bCancel"_s << int(QDialog::Rejected);
        // An empty name stands for pressing Escape instead of clicking a button.
        QTest::newRow("Escape") << QString() << int(QDialog::Rejected);
    }

    void buttonsAndKeysClose()
    {
        QFETCH(QString, how);
        TRSelectColumn dialog;
        dialog.show();
        // Key and mouse events need a shown, exposed window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (how.isEmpty())
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QPushButton*>(how), Qt::LeftButton);
        // Every path hides the dialog; only the result tells OK from the others.
        QVERIFY(!dialog.isVisible());
        QTEST(dialog.result(), "result");
    }
};

QTEST_MAIN(tst_TRSelectColumn)
#include "tst_TRSelectColumn.moc"
