// When the accessibility request dialog is shown: the occasions counted in the application
// settings, and the conditions under which no request is due at all.

#include "ObserverRig.h"

#include "Accessibility/AccessibilityHelper.h"
#include "Preset/Preset.h"

#include "AccessibilityRequestDialog/AccessibilityRequestDialog.h"
#include "Korvel/Rv/IIsFirstLaunch.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using Korvel::Rv::Module::Capturing::AccessibilityHelper;
using Korvel::Rv::Module::Capturing::Preset;

namespace
{
// The settings key under which the helper keeps its count. A renamed key would make the helper
// start counting afresh.
const char COUNTER_KEY[] = "eventAccessibilityRequestCount";

struct FirstLaunch : Korvel::Rv::IIsFirstLaunch
{
    bool IsFirstLaunch() const override { return first; }
    bool first = false;
};

// A prompt manager that only answers whether a prompt is enabled. Show and Hide do nothing, since
// the tests look only at how the answer affects the request.
struct ScreenPrompts : Korvel::Rv::Service::ScreenPrompt::IScreenPromptManager
{
    bool IsEnabled(ScreenPromptType) const override { return enabled; }
    void Show(ScreenPromptType, const std::function<void()>&) override {}
    void Hide() override {}
    bool enabled = false;
};

// Answers every request dialog that comes up with the named button, counting them.
class DialogAnswerer
{
public:
    DialogAnswerer()
    {
        // The request returns only after the dialog is answered, so the test cannot click by
        // itself. The timer keeps firing inside the dialog's own event loop and clicks from there.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Korvel::Rv::UI::AccessibilityRequestDialog*>(QApplication::activeModalWidget());
            // Skips a dialog already answered but still on its way out, which would otherwise be
            // counted twice. The QPointer turns null when that dialog is deleted, so a later
            // dialog at the same address is still answered.
            if (!dialog || !dialog->isVisible() || dialog == m_last)
                return;
            // Remembered and counted before the click, because the click closes the dialog.
            m_last = dialog;
            ++shown;
            dialog->findChild<QPushButton*>(button)->click();
        });
        m_timer.start(10);
    }
    // Object name of the button to press. It is read at the moment of the click, so a test may
    // change it between two requests.
    const char* button = "denyButton";
    int shown = 0;

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

class AccessibilityRequest : public testing::Test, public Korvel::Testing::PanelRig
{
public:
    // Sets up the one situation in which a request is due: access refused, picking of window panes
    // on, and a last area smaller than the screen. Each test then changes what it needs.
    AccessibilityRequest()
    {
        Native::PrivacyStore::Instance().Set(Native::kPrivacyAccessibility, Native::kAccessRefused);
        settings.ui->SetSelectingWindowPanesEnabled(true);
        // Moves every edge 10 pixels inwards, so a 1280x800 screen gives an area of 1260x780,
        // which does not count as the whole screen.
        preset->SetArea(Preset::Area{0, Screen().adjusted(10, 10, -10, -10)});
    }

    static QRect Screen() { return QGuiApplication::primaryScreen()->geometry(); }

    // A new helper, as in a new run or a new factory.
    std::unique_ptr<AccessibilityHelper> Helper()
    {
        auto helper = std::make_unique<AccessibilityHelper>(settings.ui, firstLaunch, prompts, stores.customization,
                                                            links, stores.application);
        // Hands over the preset as it is at this moment, so a test has to change or reset it
        // before it calls Helper().
        helper->SetRepeatLastPreset(preset);
        return helper;
    }
    // The default of -1 tells a count that was never written from any stored one.
    int Counter() const { return stores.application->GetInt(COUNTER_KEY, -1); }

    std::shared_ptr<FirstLaunch> firstLaunch = std::make_shared<FirstLaunch>();
    std::shared_ptr<ScreenPrompts> prompts = std::make_shared<ScreenPrompts>();
    std::shared_ptr<Korvel::Testing::CountingLinks> links = std::make_shared<Korvel::Testing::CountingLinks>();
    std::shared_ptr<Preset> preset = std::make_shared<Preset>("repeat-last", std::map<std::string, std::function<std::string()>>{},
                                                              nullptr);
    DialogAnswerer answerer;
};

TEST_F(AccessibilityRequest, TheDialogComesAtTheFirstSecondAndTenthOccasionOnly)
{
    // Runs two occasions past the last chosen one to show that the counting ends.
    for (int occasion = 1; occasion <= 12; ++occasion)
    {
        const bool chosen = occasion == 1 || occasion == 2 || occasion == 10;
        // The second occasion is answered with the preferences button, which is the one answer
        // that counts as accepted.
        answerer.button = occasion == 2 ? "preferencesButton" : "denyButton";
        const int shownBefore = answerer.shown;
        // A new helper for each occasion, so the count can only survive in the application
        // settings.
        const bool accepted = Helper()->RequestAccessibilityAccessIfRequired(true);
        EXPECT_EQ(answerer.shown - shownBefore, chosen ? 1 : 0) << "occasion " << occasion;
        EXPECT_EQ(accepted, occasion == 2) << "occasion " << occasion;
        // The stored value is the number of the next occasion: 2 after the first, 11 after the
        // tenth. Beyond the tenth it stays at 11, since no further dialog can come.
        EXPECT_EQ(Counter(), std::min(occasion + 1, 11)) << "occasion " << occasion;
    }
}

// One reason for not asking. The function breaks a single condition of the otherwise complete
// setup, so a failing case points to the condition that was ignored.
struct NoRequestCase
{
    const char* name;
    std::function<void(AccessibilityRequest&)> arrange;
};

class NoRequest : public AccessibilityRequest, public testing::WithParamInterface<NoRequestCase>
{
};

TEST_P(NoRequest, NothingIsShownAndTheCounterIsLeftAlone)
{
    // Has to run before Helper(), which passes the preset on; after it, the case that resets the
    // preset would have no effect.
    GetParam().arrange(*this);
    auto helper = Helper();
    EXPECT_FALSE(helper->IsRequestAccessibilityAccessRequired(true));
    EXPECT_FALSE(helper->RequestAccessibilityAccessIfRequired(true));
    EXPECT_EQ(answerer.shown, 0);
    // Such a situation is not an occasion at all: nothing is written, so the dialog still comes at
    // the next real first, second and tenth one.
    EXPECT_EQ(Counter(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoRequest,
    testing::Values(
        NoRequestCase{"PermissionGranted",
                      [](auto&) { Native::PrivacyStore::Instance().Set(Native::kPrivacyAccessibility, Native::kAccessGranted); }},
        NoRequestCase{"FirstLaunch", [](auto& t) { t.firstLaunch->first = true; }},
        NoRequestCase{"WholeScreenArea", [](auto& t) { t.preset->SetArea(Preset::Area{0, t.Screen()}); }},
        NoRequestCase{"AreaLargerThanAScreen", [](auto& t) { t.preset->SetArea(Preset::Area{0, t.Screen().adjusted(-5, -5, 5, 5)}); }},
        NoRequestCase{"WindowPanesNotPicked", [](auto& t) { t.settings.ui->SetSelectingWindowPanesEnabled(false); }},
        NoRequestCase{"ScreenPromptFirst", [](auto& t) { t.prompts->enabled = true; }},
        NoRequestCase{"PresetUnavailable", [](auto& t) { t.preset->SetIsAvailableChecker([] { return false; }); }},
        NoRequestCase{"NoRecordingYet", [](auto& t) { t.preset.reset(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The argument false leaves the screen prompts out of the decision. The same enabled prompt
// suppresses the request in the ScreenPromptFirst case, which passes true.
TEST_F(AccessibilityRequest, WithoutScreenPromptTheManagerIsNotAsked)
{
    prompts->enabled = true;
    // Only asks whether a request is due and must not count: after this call and the next, one
    // dialog was shown and the stored number is 2, as after a single occasion.
    EXPECT_TRUE(Helper()->IsRequestAccessibilityAccessRequired(false));
    EXPECT_FALSE(Helper()->RequestAccessibilityAccessIfRequired(false));
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(Counter(), 2);
}

TEST(AccessibilityRequestCounts, CustomTexts)
{
    EXPECT_EQ(AccessibilityHelper::ParseRequestCounts(""), QList<int>({1, 2, 10}));
    // The numbers come back sorted and without duplicates. The word, the -1 and the 0 are dropped,
    // since occasions are counted from 1.
    EXPECT_EQ(AccessibilityHelper::ParseRequestCounts(" 5  3 x 3 -1 0 7 "), QList<int>({3, 5, 7}));
    // A text without one usable number yields a single 0 and not the default list, so a custom
    // text can be told from a missing one.
    EXPECT_EQ(AccessibilityHelper::ParseRequestCounts("none -4"), QList<int>({0}));
}
}
