/*
 * Drives the label view's properties dialog through DialogAnswers, which receives each dialog the
 * view opens and returns its result in place of a user. One test types into the caption editor and
 * checks that Enter keeps the edit while Escape drops it. The other loads very long captions from
 * layout XML and checks that accepting the dialog without edits returns them whole, both from
 * GetCaption and in the saved XML.
 */
#include "views/values/TRViewLabel.h"

#include "platform/gui/TRStaticText.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/support/DialogAnswers.h"
#include "views/support/ViewChecks.h"

#include <QDomElement>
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
        // The handler records the editor text seen on opening, then types at its end, so a
        // confirmed edit gives "Start" followed by " & go".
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
            // dialog.result() reports what the key press did to the dialog, so the test follows
            // the dialog's own handling of Enter and Escape instead of a fixed answer.
            return dialog.result();
        });

        view->GetPopupMenu()->actions().constFirst()->trigger();

        QCOMPARE(atOpen, u"Start"_s);
        QCOMPARE(view->GetCaption(), expected);
        // SetCaption alone leaves the control text empty; only an accepted dialog puts the caption
        // on the control, so a cancelled edit still shows nothing.
        QCOMPARE(qobject_cast<TRStaticText*>(view->GetControl())->text(),
                 confirm ? expected : QString());
    }

    // Layouts set no limit on a caption; OK in the dialog gives it back whole.
    void dialogKeepsLongCaptionFromLayout_data()
    {
        QTest::addColumn<QString>("caption");
        // A QLineEdit's default maxLength is 32767, so these rows sit at and past the point where
        // an editor with that limit would cut the text.
        QTest::newRow("at the one-line editor's default limit") << QString(32767, u'x');
        QTest::newRow("one beyond it") << QString(32767, u'x') + u'y';
        QTest::newRow("100,000 characters") << QString(99999, u'x') + u'y';
        // 34,000 UTF-16 units, so a cut at the default limit would split a pair.
        QTest::newRow("flags") << u"\U0001F3C1"_s.repeated(17000);
    }
    void dialogKeepsLongCaptionFromLayout()
    {
        QFETCH(QString, caption);
        QWidget panel;
        const auto view = TRViewBase::Create<TRViewLabel>(&panel);
        LoadViewer(*view, u"<caption>"_s + caption + u"</caption>"_s);
        QCOMPARE(view->GetCaption().size(), caption.size());
        DialogAnswers answers([](QDialog&) { return int(QDialog::Accepted); });

        view->GetPopupMenu()->actions().constFirst()->trigger();

        QCOMPARE(view->GetCaption().size(), caption.size());
        QCOMPARE(view->GetCaption(), caption);
        QCOMPARE(SaveViewer(*view).documentElement().firstChildElement(u"caption"_s).text(),
                 caption);
    }
};

QTEST_MAIN(tst_TRViewLabel)
#include "tst_TRViewLabel.moc"
