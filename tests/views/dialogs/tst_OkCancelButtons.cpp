/*
 * Checks the OK and Cancel buttons that CreateOkCancelButtons adds to a dialog: each is found by
 * its object name and shows its caption, only OK is the default, and a click closes the shown
 * dialog with Accepted or Rejected.
 */
#include "views/dialogs/OkCancelButtons.h"

#include "support/DialogScript.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_OkCancelButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsCloseWithTheirResult_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << u"bOK"_s << u"OK"_s << int(QDialog::Accepted);
        QTest::newRow("Cancel") << u"bCancel"_s << u"Cancel"_s << int(QDialog::Rejected);
    }
    void buttonsCloseWithTheirResult()
    {
        QFETCH(QString, button);
        QDialog dialog;
        CreateOkCancelButtons(dialog);
        auto* pushButton = dialog.findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        QTEST(pushButton->text(), "caption");
        QCOMPARE(pushButton->isDefault(), button == u"bOK");
        // Shown first, so that the hidden check after the click proves the button closed the
        // dialog.
        dialog.show();

        ClickButton(dialog, button);

        QTEST(dialog.result(), "result");
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(tst_OkCancelButtons)
#include "tst_OkCancelButtons.moc"
