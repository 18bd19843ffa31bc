#include "views/values/TRViewLabel.h"

#include "platform/gui/TRStaticText.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/support/DialogAnswers.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_TRViewLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogEditsTheCaption_data()
    {
        QTest::addColumn<bool>("confirm"); // Enter in the editor, else Escape
        QTest::addColumn<QString>("expected");
        QTest::newRow("Enter confirms") << true << u"Start & go"_s;
        QTest::newRow("Escape cancels") << false << u"Start"_s;
    }
    void dialogEditsTheCaption()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, expected);
        QWidget panel;
        TRVelmoraInfo model;
        const auto view = TRViewBase::Create<TRViewLabel>(&panel);
        view->SetInfo(&model);
        view->SetCaption(u"Start"_s);
        QString atOpen;
        DialogAnswers answers([&](QDialog& dialog) {
            auto* editor = dialog.findChild<QLineEdit*>(u"eLabel"_s);
            atOpen = editor->text();
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return int(QDialog::Rejected);
            editor->setFocus();
            editor->end(false);
            QTest::keyClicks(editor, u" & go"_s);
            QTest::keyClick(editor, confirm ? Qt::Key_Return : Qt::Key_Escape);
            return dialog.result();
        });

        view->GetPopupMenu()->actions().constFirst()->trigger();

        QCOMPARE(atOpen, u"Start"_s);
        QCOMPARE(view->GetCaption(), expected);
        QCOMPARE(qobject_cast<TRStaticText*>(view->GetControl())->text(),
                 confirm ? expected : QString());
    }
};

QTEST_MAIN(tst_TRViewLabel)
#include "tst_TRViewLabel.moc"
