// Keys typed as soon as the selector comes up reach it, while the pointer rests where it was:
// driven as the recording module drives it (hidden first, then shown to select or with a fixed
// area), with openbox and without a window manager. Nothing runs the event loop between showing
// the selector and the key, as when the user types before the program has seen its window mapped.

#include "AreaSelector/DesktopAreaSelector.h"
#include "AreaSelector/Selector.h"

#include "DesktopCanvas/DesktopView.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"

#include <QCoreApplication>
#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Native::Testing::XServerFixture;

const QRect kArea(400, 300, 640, 360);

struct KeyCase
{
    const char* name;
    // Brings the selector up as the module does; returns when it has asked for the canvas.
    std::function<void(Selector&, QStringList& log)> bringUp;
    std::uint32_t keysym;
    // What the key must have done.
    std::function<bool(Selector&, const QStringList& log)> done;
};

void PrintTo(const KeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.name;
}

// Every preset starts from a quiet, hidden selector.
void HideAsEachPresetStarts(Selector& selector)
{
    selector.SetFreeze(false, false);
    selector.SetStaysAboveOnTop(false);
    selector.SetBlinkingEnabled(false);
    selector.SetVisible(false);
}

const KeyCase kCases[] = {
    {"EscapeCancelsTheFirstSelection",
     [](Selector& selector, QStringList& log) {
         HideAsEachPresetStarts(selector);
         selector.SetFreeze(false, false);
         selector.SetStaysAboveOnTop(true);
         selector.SetVisible(true);
         selector.StartSelectArea([&log](bool accepted, const Area&) { log << QString::number(accepted); }, QString());
     },
     XK_Escape, [](Selector&, const QStringList& log) { return log == QStringList{"0"}; }},
    {"ArrowNudgesAFixedArea",
     [](Selector& selector, QStringList&) {
         HideAsEachPresetStarts(selector);
         selector.SetVisible(true);
         selector.RequestArea(kArea);
         selector.SetVisible(true);
         selector.SetFreeze(false, false);
         selector.SetStaysAboveOnTop(false);
     },
     XK_Right, [](Selector& selector, const QStringList&) { return selector.GetSelectedArea().rect == kArea.translated(1, 0); }},
};

class SelectorKeyboardTest : public testing::TestWithParam<std::tuple<bool, KeyCase>>
{
protected:
    void SetUp() override
    {
        if (!XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
        if (std::get<0>(GetParam()) && !server.StartWindowManager())
            GTEST_SKIP() << "openbox could not be started";
        // The pointer rests away from the area and does not move again.
        injector.MoveTo(200, 900);
        injector.Sync();
    }

    void TearDown() override
    {
        selector.SetVisible(false);
        server.StopWindowManager();
    }

    XServerFixture server;
    Native::Testing::XTestInjector injector;
    std::shared_ptr<Korvel::Rv::Service::DesktopCanvas::IDesktopView> canvas =
        std::make_shared<Korvel::Rv::Service::DesktopCanvas::DesktopView>();
    Selector selector{canvas};
};

TEST_P(SelectorKeyboardTest, TheKeyReachesTheSelectorWithoutThePointerMoving)
{
    const KeyCase& keyCase = std::get<1>(GetParam());
    QStringList log;
    // A selector that was up before and went: its canvas had the keyboard and gave it back.
    selector.SetVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->IsActive(); }, 5000));
    selector.SetVisible(false);
    QCoreApplication::processEvents();

    keyCase.bringUp(selector, log);
    injector.KeyDown(keyCase.keysym);
    injector.KeyUp(keyCase.keysym);
    injector.Sync();
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyCase.done(selector, log); }, 5000))
        << "the key never reached the selector; answers: " << log.join(',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, SelectorKeyboardTest, testing::Combine(testing::Values(false, true), testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<std::tuple<bool, KeyCase>>& info) {
                             return std::string(std::get<0>(info.param) ? "Openbox_" : "NoWm_") + std::get<1>(info.param).name;
                         });
}
