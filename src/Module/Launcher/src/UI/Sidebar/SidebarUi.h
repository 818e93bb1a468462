#pragma once

#include "Korvel/Rv/UI/Sidebar.h"

#include <QString>

#include <functional>

class KFrame;
class QPushButton;

namespace Korvel::Rv::UI
{
// The sidebar's widgets (owned by Qt's parent chain below the window), the four edge layouts,
// the Edge and State style properties and the texts.
class Sidebar::UI
{
public:
    explicit UI(Sidebar* window);

    // Empties every frame's layout (the widgets survive), then builds the edge's layouts.
    void BuildSidebarForEdge(ScreenEdge edge);
    // Sets "Edge" and "State" on the window and every descendant, then the tail's tooltip.
    void ApplySidebarStyles(ScreenEdge edge, SidebarUiState state);

    void Retranslate();
    void UpdateTextGlobalHotkeyTakeScreenshot(const QString& text);
    void UpdateTextGlobalHotkeyStartStopCapture(const QString& text);
    void UpdateTextHotkeyPreferences(const QString& text);

    Sidebar* window;
    KFrame* mainFrame;
    KFrame* tailAndBodyFrame;
    KFrame* tailButtonFrame;
    QPushButton* tailButton;
    KFrame* bodyFrame;
    KFrame* bodyContentFrame;
    KFrame* smallButtonsFrame;
    QPushButton* settingsButton;
    QPushButton* closeButton;
    QPushButton* screenshotButton;
    QPushButton* recordButton;
    QPushButton* plusButton;
    QPushButton* openLibraryButton;

    std::function<void()> tailTooltipUpdater;
    QString takeScreenshotHotkeyText;
    QString startStopCaptureHotkeyText;
    QString preferencesHotkeyText;

private:
    void ClearLayouts();
    void BuildSidebarForTopEdge();
    void BuildSidebarForBottomEdge();
    void BuildSidebarForLeftEdge();
    void BuildSidebarForRightEdge();
    // Everything the four builders share but the order of the small buttons and of tail and body.
    void BuildLayouts(bool horizontalEdge, QWidget* firstSmallButton, QWidget* secondSmallButton, bool tailFirst);
};
}
