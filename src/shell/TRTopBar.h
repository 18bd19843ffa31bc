#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class TRPanel;

// The bar above the layout panel: the two logos with filler tiles between
// them, the connection icon, the mode label and the run name. It keeps itself
// as wide as the panel and directly above it.
class TRTopBar : public QObject
{
    Q_OBJECT

public:
    static constexpr int Height = 73;

    // The run name the bar shows once it is arranged: the race model's.
    using TRunNameSource = std::function<QString()>;

    // Builds the bar on Window, above pCentral.
    TRTopBar(QWidget* Window, TRPanel* pCentral, TRunNameSource RunName = {});

    TRPanel* GetPanel() const { return pTop; }
    // The widest the bar was at its last arrangement; 0 asks for a new one.
    int GetTopBarWidth() const { return topBarWidth; }
    void ForgetTopBarWidth() { topBarWidth = 0; }
    const std::vector<QLabel*>& GetFillerImages() const { return fillerImages; }

    // Keeps the bar above the panel, moving the panel down or right when the bar
    // would leave the window, and arranges the bar again when its width changed.
    void FormPaint();
    // Places the logos, icons and labels for the bar's width, tiles the room
    // between the logos and shows the run name of the source afresh.
    void ArrangeTopBar();
    void UpdateConnectionIcon(bool Connected);
    void SetRunName(const QString& Text);
    void SetModeCaption(const QString& Text);
    void FreeFillerImages();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TRPanel* pCentral;
    TRPanel* pTop;
    QLabel* iRight;
    QLabel* lMode;
    QLabel* iNotConnected;
    QLabel* iConnected;
    QLabel* Image3;
    QLabel* iLeft;
    QLabel* lRun;
    std::vector<QLabel*> fillerImages;
    TRunNameSource runName;
    int topBarWidth = 0;
};
