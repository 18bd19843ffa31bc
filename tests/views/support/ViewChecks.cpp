/*
 * Helpers for view checks. They round-trip a view's settings through a "Viewer" XML element and
 * list child element names. They also add end-user-mode data rows and open a view's popup menu
 * with a synthetic right click to check its items and whether it appears.
 */
#include "support/ViewChecks.h"

#include "views/TRViewBase.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDomElement>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

QDomDocument SaveViewer(IRViewBase& View)
{
    QDomDocument document;
    QDomElement viewer = document.createElement(u"Viewer"_s);
    document.appendChild(viewer);
    // SaveToXml writes into the element that is already attached to the document, so the returned
    // document holds the result.
    View.SaveToXml(viewer);
    return document;
}

void LoadViewer(IRViewBase& View, const QString& Settings)
{
    QDomDocument document;
    // If the text does not parse, QVERIFY fails and returns from this function before anything is
    // loaded.
    QVERIFY(document.setContent(u"<Viewer><className>ignored</className>"_s + Settings +
                                u"</Viewer>"_s));
    // LoadFromXml receives the leading className element; the given settings follow it as
    // siblings.
    View.LoadFromXml(document.documentElement().firstChildElement());
}

QStringList ChildNames(const QDomElement& Element)
{
    QStringList names;
    for (QDomElement child = Element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        names.append(child.tagName());
    return names;
}

void AddEndUserModeRows()
{
    QTest::addColumn<bool>("endUserMode");
    QTest::newRow("end user") << true;
    QTest::newRow("editor") << false;
}

void VerifyPopupMenu(TRViewBase& View, QWidget& Panel, bool EndUserMode,
                     const QStringList& OwnItems)
{
    QAction shellAction(u"Shell"_s);
    View.AddActions({&shellAction});
    // The view keeps the callback beyond this function.
    const auto popups = std::make_shared<int>(0);
    View.SetOnPopup([popups](const std::shared_ptr<IRViewBase>&) { ++*popups; });
    Panel.resize(200, 100);
    Panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Panel));

    QMenu* menu = View.GetPopupMenu();
    QStringList items;
    for (const QAction* item : menu->actions())
        items.append(item->isSeparator() ? u"-"_s : item->text());
    QCOMPARE(items, OwnItems + QStringList{u"Shell"_s});
    // Comparing pointers shows that the last entry is the very action that was added, not just one
    // with the same text.
    QCOMPARE(menu->actions().constLast(), &shellAction);

    // A right click on a scroll area, such as a table, lands on its viewport.
    QWidget* control = View.GetControl();
    const auto* area = qobject_cast<QAbstractScrollArea*>(control);
    QWidget* target = area ? area->viewport() : control;
    const QPoint pos(5, 5);
    // The event carries the local position and its global equivalent, as a real right click does.
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &request);
    // sendEvent delivers the event before it returns, so these checks see how the view handled it.
    if (EndUserMode) {
        QVERIFY(!menu->isVisible());
        QCOMPARE(*popups, 0);
        return;
    }
    // The menu may show only after further event processing, so this polls. Closing it keeps it
    // from staying open after this function.
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(*popups, 1);
    menu->close();
}
