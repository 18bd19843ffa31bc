#include "support/DialogControls.h"

#include <QLineEdit>
#include <QTest>

void TypeText(QWidget& Field, const QString& Text)
{
    auto* edit = qobject_cast<QLineEdit*>(&Field);
    if (!edit)
        edit = Field.findChild<QLineEdit*>();
    if (!edit)
        qFatal("no line edit in %s", qPrintable(Field.objectName()));
    edit->selectAll();
    QTest::keyClick(&Field, Qt::Key_Delete);
    QTest::keyClicks(&Field, Text);
}
