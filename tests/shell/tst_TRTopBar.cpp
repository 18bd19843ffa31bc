#include "shell/TRTopBar.h"

#include "platform/gui/TRPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRegion>
#include <QTest>

#include <memory>

namespace {
constexpr int LeftLogoWidth = 308;
constexpr int RightLogoWidth = 151;
constexpr int TileWidth = 15;
// The stripes along the foot of every bar picture, below every text.
constexpr int FootStripesTop = 63;

// A window with the panel and the bar, as the main window builds them.
struct BarFixture
{
    explicit BarFixture(const QRect& PanelBounds)
        : window(std::make_unique<QWidget>())
    {
        window->resize(1600, 900);
        pCentral = new TRPanel(QStringLiteral("pCentral"), Colors::clWhite, window.get());
        pCentral->setGeometry(PanelBounds);
        bar = new TRTopBar(window.get(), pCentral);
    }

    QWidget* Find(const char* Name) const
    {
        return window->findChild<QWidget*>(QString::fromLatin1(Name));
    }
    QLabel* Run() const { return static_cast<QLabel*>(Find("lRun")); }
    QLabel* Label(const char* Name) const { return static_cast<QLabel*>(Find(Name)); }

    // Where a label's picture is not transparent above the foot stripes, in
    // the bar's coordinates.
    QRegion DrawnPart(const char* Name) const
    {
        const QLabel* label = Label(Name);
        const QImage image = label->pixmap().toImage();
        QRegion drawn;
        for (int y = 0; y < std::min(image.height(), FootStripesTop); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) != 0)
                    drawn += QRect(x, y, 1, 1);
            }
        }
        return drawn.translated(label->pos());
    }
    // Where a label's text is drawn, in the bar's coordinates.
    QRect TextPart(const char* Name) const
    {
        const QLabel* label = Label(Name);
        const QRect text = label->fontMetrics().boundingRect(label->text());
        const int left = label->alignment() & Qt::AlignRight ? label->width() - text.width() : 0;
        return QRect(label->x() + left, label->y(), text.width(), label->height());
    }

    std::unique_ptr<QWidget> window;
    TRPanel* pCentral = nullptr;
    TRTopBar* bar = nullptr;
};
} // namespace

class tst_TRTopBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrangement_data();
    void arrangement();
    void paintKeepsBarAbovePanel_data();
    void paintKeepsBarAbovePanel();
    void paintArrangesOnlyForANewWidth();
    void panelResizeArranges();
    void connectionIcon();
    void textsAndPicturesStayApart_data();
    void textsAndPicturesStayApart();
    void feedTextsArePlain();
};

void tst_TRTopBar::arrangement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("lastTileWidth");
    // 1280: the right logo starts at 1129; 55 tiles from 308, the last cut to 11.
    QTest::newRow("1280") << 1280 << 55 << 11;
    // The 50th tile ends exactly where the logo begins, so one more of width 0 follows.
    QTest::newRow("tiles end at the logo")
        << LeftLogoWidth + 50 * TileWidth + RightLogoWidth << 51 << 0;
    // The logos overlap: one tile, cut to nothing.
    QTest::newRow("narrower than the logos") << 400 << 1 << 0;
    // Tiles stop at the window's right edge (1600): 87 from 308, the last one whole.
    QTest::newRow("wider than the window") << 1'000'000 << 87 << TileWidth;
}

void tst_TRTopBar::arrangement()
{
    QFETCH(int, width);
    QFETCH(int, tiles);
    QFETCH(int, lastTileWidth);
    BarFixture f(QRect(0, 100, width, 500));
    f.Run()->setText(QStringLiteral("Heat 1"));

    // The bar takes the panel's width, which it has not had yet, and is arranged.
    f.bar->FormPaint();

    const int rightLeft = width - RightLogoWidth;
    QCOMPARE(f.bar->GetPanel()->y(), 100 - TRTopBar::Height);
    QCOMPARE(f.Find("iLeft")->pos(), QPoint(0, 0));
    QCOMPARE(f.Find("iRight")->pos(), QPoint(rightLeft, 0));
    QCOMPARE(f.Find("iConnected")->x(), rightLeft + 17);
    QCOMPARE(f.Find("iNotConnected")->x(), rightLeft + 17);
    QCOMPARE(f.Find("lMode")->x(), rightLeft + 41);
    QCOMPARE(f.Run()->geometry().x(), rightLeft - 256);
    QCOMPARE(f.Run()->width(), 400);
    QVERIFY(f.Run()->text().isEmpty());
    QCOMPARE(f.bar->GetTopBarWidth(), width);

    const std::vector<QLabel*>& filler = f.bar->GetFillerImages();
    QCOMPARE(int(filler.size()), tiles);
    const QList<QObject*> stacking = f.bar->GetPanel()->children();
    for (int i = 0; i < tiles; ++i) {
        const QLabel* tile = filler[i];
        QCOMPARE(tile->pos(), QPoint(LeftLogoWidth + i * TileWidth, 0));
        QCOMPARE(tile->height(), 74);
        QCOMPARE(tile->width(), i + 1 < tiles ? TileWidth : lastTileWidth);
        QVERIFY(!tile->pixmap().isNull());
        // Behind every other control of the bar.
        QVERIFY(stacking.indexOf(tile) < tiles);
    }

    // A second arrangement replaces the tiles instead of adding to them.
    f.bar->ArrangeTopBar();
    QCOMPARE(int(f.bar->GetFillerImages().size()), tiles);
    QCOMPARE(f.bar->GetPanel()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(),
             7 + tiles);
}

void tst_TRTopBar::paintKeepsBarAbovePanel_data()
{
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("panelAfter");
    QTest::addColumn<QRect>("barAfter");
    QTest::newRow("room above") << QRect(50, 200, 600, 300) << QRect(50, 200, 600, 300)
                                << QRect(50, 127, 600, 73);
    QTest::newRow("exactly the bar's height")
        << QRect(0, 73, 800, 300) << QRect(0, 73, 800, 300) << QRect(0, 0, 800, 73);
    QTest::newRow("too high") << QRect(0, 10, 800, 300) << QRect(0, 73, 800, 300)
                              << QRect(0, 0, 800, 73);
    QTest::newRow("left of the window")
        << QRect(-20, 100, 800, 300) << QRect(0, 100, 800, 300) << QRect(0, 27, 800, 73);
}

void tst_TRTopBar::paintKeepsBarAbovePanel()
{
    QFETCH(QRect, panel);
    BarFixture f(panel);

    f.bar->FormPaint();

    QTEST(f.pCentral->geometry(), "panelAfter");
    QTEST(f.bar->GetPanel()->geometry(), "barAfter");
    QCOMPARE(f.bar->GetTopBarWidth(), panel.width());
    QCOMPARE(f.Find("iRight")->x(), panel.width() - RightLogoWidth);
}

void tst_TRTopBar::paintArrangesOnlyForANewWidth()
{
    BarFixture f(QRect(0, 73, 1000, 500));
    f.bar->FormPaint();
    f.Run()->setText(QStringLiteral("Heat 1"));

    f.bar->FormPaint();
    QCOMPARE(f.Run()->text(), QStringLiteral("Heat 1"));

    f.bar->ForgetTopBarWidth();
    f.bar->FormPaint();
    QVERIFY(f.Run()->text().isEmpty());
    QCOMPARE(f.bar->GetTopBarWidth(), 1000);
}

void tst_TRTopBar::panelResizeArranges()
{
    BarFixture f(QRect(0, 73, 1000, 500));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.bar->GetPanel()->resize(700, TRTopBar::Height);
    f.Run()->setText(QStringLiteral("Heat 1"));

    f.pCentral->resize(700, 500);

    QVERIFY(f.Run()->text().isEmpty());
    QCOMPARE(f.Find("iRight")->x(), 700 - RightLogoWidth);
}

void tst_TRTopBar::connectionIcon()
{
    BarFixture f(QRect(0, 73, 1000, 500));
    f.window->show();
    QWidget* connected = f.Find("iConnected");
    QWidget* notConnected = f.Find("iNotConnected");
    for (const bool isConnected : {true, false, true}) {
        f.bar->UpdateConnectionIcon(isConnected);
        QWidget* shown = isConnected ? connected : notConnected;
        QVERIFY(shown->isVisible());
        QVERIFY((isConnected ? notConnected : connected)->isHidden());
        QCOMPARE(f.bar->GetPanel()->children().constLast(), shown);
        // A screen reader tells the state the icon shows.
        QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name),
                 isConnected ? u"connected to the timing computer"
                             : u"not connected to the timing computer");
    }
}

void tst_TRTopBar::textsAndPicturesStayApart_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("mode");
    QTest::newRow("1920, qualify") << 1920 << QStringLiteral("Qualify");
    QTest::newRow("1280, race") << 1280 << QStringLiteral("Race");
}

// A run name as wide as its label, the mode label, the connection icons and the
// right logo's drawing never cover each other.
void tst_TRTopBar::textsAndPicturesStayApart()
{
    QFETCH(int, width);
    QFETCH(QString, mode);
    BarFixture f(QRect(0, 73, width, 500));
    f.bar->FormPaint();
    f.bar->SetModeCaption(mode);
    QString name = QStringLiteral("Test Session 5");
    while (f.Run()->fontMetrics().horizontalAdvance(name + u'W') <= f.Run()->width())
        name += u'W';
    f.bar->SetRunName(name);

    const QRect run = f.TextPart("lRun");
    QVERIFY(run.width() > f.Run()->width() - 30);
    const QRect modeText = f.TextPart("lMode");
    const QRegion logo = f.DrawnPart("iRight");
    for (const char* icon : {"iConnected", "iNotConnected"}) {
        const QRegion drawn = f.DrawnPart(icon);
        QVERIFY2(!drawn.intersects(run), icon);
        QVERIFY2(!drawn.intersects(modeText), icon);
        QVERIFY2(!drawn.intersects(logo), icon);
    }
    QVERIFY(!run.intersects(modeText));
    QVERIFY(!logo.intersects(run));
    QVERIFY(!logo.intersects(modeText));
    // Everything stays above the foot stripes that run along the whole bar.
    QVERIFY(run.bottom() < FootStripesTop && modeText.bottom() < FootStripesTop);
}

// A run name or a mode that looks like markup is shown as it stands, tags and
// all, as screen readers read it.
void tst_TRTopBar::feedTextsArePlain()
{
    BarFixture f(QRect(0, 100, 1280, 500));
    const QString markup = QStringLiteral("Race <i>one</i> &amp; <b>two</b>");
    f.bar->SetRunName(markup);
    f.bar->SetModeCaption(markup);

    for (QLabel* label : {f.Run(), f.Label("lMode")}) {
        QCOMPARE(label->text(), markup);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), markup);
    }
}

QTEST_MAIN(tst_TRTopBar)
#include "tst_TRTopBar.moc"
