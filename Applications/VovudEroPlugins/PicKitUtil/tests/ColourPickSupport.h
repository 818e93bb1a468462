#pragma once

// What the colour-picking tests share: the two-screen server with or without a window manager
// (openbox) and a compositing manager (xcompmgr), windows of another program in a known colour,
// and a colour picker row on a window of its own.

#include "ControlsSupport.h"

#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>
#include <Korvel/VovudEro/PicKitUtil/FloatingPalette.h>
#include <Korvel/VovudEro/PicKitUtil/PipetteButton.h>

#include <Native/Testing/TestWindowProcess.h>
#include <Native/Testing/XServerFixture.h>

#include <QColor>
#include <QRect>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace PicKitUtilTesting
{
// The desktop as a window manager and a compositing manager make it: (window manager, compositor).
using Desktop = std::tuple<bool, bool>;

std::string DesktopName(const testing::TestParamInfo<Desktop>& info);

// The grabber a host of the pipette hands in: the product's screenshot taker.
std::shared_ptr<const Korvel::Gui::IScreenGrabber> SystemGrabber();

// Another program's window in a colour, which reports the clicks it gets.
std::unique_ptr<Native::Testing::TestWindowProcess> ColouredWindow(const QRect& rect, const QColor& colour);

class ColourPickTest : public testing::TestWithParam<Desktop>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A colour picker row shown on a frameless window at `at`.
    void ShowPickerAt(const QPoint& at);
    Korvel::Gui::PipetteButton& Pipette() const;
    Korvel::VovudEro::FloatingPalette& Palette() const;
    QPoint PipetteCentre() const;

    Native::Testing::XServerFixture m_server;
    Lumetra::Testing::UserInput m_input;
    std::unique_ptr<QWidget> m_host;
    Korvel::VovudEro::ColorPickerWidget* m_picker = nullptr;
};
}
