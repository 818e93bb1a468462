/*
 * Works as a chain of refusals that ends in a persistent counter spacing out the accessibility
 * dialog. The request counts are parsed once, at construction, into an ascending list that is
 * never empty, and the asking method relies on both properties. The counter moves only when a
 * request is required, so situations that need no permission use up no occasion. The preset to
 * repeat arrives later through its setter, and until then no request is made.
 */
#include "Accessibility/AccessibilityHelper.h"

#include "Preset/Preset.h"

#include "AccessibilityRequestDialog/AccessibilityRequestDialog.h"
#include "Common/Helpers.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/App/SettingsWrapper.h"
#include "Korvel/Rv/IIsFirstLaunch.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Native/Privacy.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
const char REQUEST_COUNTER_KEY[] = "eventAccessibilityRequestCount";
constexpr int FIRST_COUNT = 1;
const QList<int> DEFAULT_REQUEST_COUNTS = {1, 2, 10};

// Maps the two corners separately. QRect's bottomRight is inclusive (1919 for a screen 1920 wide
// at 0), and this constructor takes it the same way, so the size does not shift by one.
QRect NativeRect(const QRect& rect)
{
    return QRect(Korvel::Rv::MapGlobalToNative(rect.topLeft()), Korvel::Rv::MapGlobalToNative(rect.bottomRight()));
}
}

struct AccessibilityHelper::Impl
{
    std::shared_ptr<const Korvel::Rv::IUiSettings> uiSettings;
    std::shared_ptr<const Korvel::Rv::IIsFirstLaunch> firstLaunch;
    std::shared_ptr<const Korvel::Rv::Service::ScreenPrompt::IScreenPromptManager> screenPrompts;
    std::shared_ptr<const Korvel::App::ICustomizationManager> customization;
    std::shared_ptr<Korvel::App::ILinksOpener> linksOpener;
    std::shared_ptr<Korvel::App::ISettingsManager> settings;
    std::shared_ptr<const Preset> repeatLastPreset;
    QList<int> requestCounts;

    // Whether the repeat-last area covers a whole screen.
    bool CoversAScreen(const QRect& area) const
    {
        // Each screen is tested alone and edges count as inside: an area equal to one screen
        // covers it, while one spanning halves of two screens covers neither.
        const QList<QScreen*> screens = QGuiApplication::screens();
        return std::any_of(screens.begin(), screens.end(),
                           [&](const QScreen* screen) { return area.contains(NativeRect(screen->geometry())); });
    }
};

// Impl is an aggregate, so these values must follow the order of its fields. The nullptr is the
// preset that SetRepeatLastPreset fills in.
AccessibilityHelper::AccessibilityHelper(
    const std::shared_ptr<const Korvel::Rv::IUiSettings>& uiSettings,
    const std::shared_ptr<const Korvel::Rv::IIsFirstLaunch>& firstLaunch,
    const std::shared_ptr<const Korvel::Rv::Service::ScreenPrompt::IScreenPromptManager>& screenPrompts,
    const std::shared_ptr<const Korvel::App::ICustomizationManager>& customization,
    const std::shared_ptr<Korvel::App::ILinksOpener>& linksOpener,
    const std::shared_ptr<Korvel::App::ISettingsManager>& applicationSettings)
    : m_impl(std::make_unique<Impl>(Impl{uiSettings, firstLaunch, screenPrompts, customization, linksOpener,
                                         applicationSettings, nullptr,
                                         ParseRequestCounts(QString::fromUtf8(
                                             Korvel::Rv::AccessibilityHelperConfig::CUSTOM_REQUEST_ACCESSIBILITY_ACCESS_COUNT))}))
{
}

AccessibilityHelper::~AccessibilityHelper() = default;

QList<int> AccessibilityHelper::ParseRequestCounts(const QString& text)
{
    // Only a text of length zero gives the defaults; one made of blanks yields no parts and ends
    // as {0}.
    if (text.isEmpty())
        return DEFAULT_REQUEST_COUNTS;
    QList<int> counts;
    for (const QString& part : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
    {
        bool ok = false;
        const int count = part.toInt(&ok, 10);
        // "10 2 x 2 -1" becomes 2, 10: the word, the repeat and the negative number are dropped.
        if (ok && count > 0 && !counts.contains(count))
            counts.append(count);
    }
    // A counter starting at 1 is already past 0, so this value turns the dialog off while keeping
    // last() valid for the caller.
    if (counts.isEmpty())
        return {0};
    std::sort(counts.begin(), counts.end());
    return counts;
}

void AccessibilityHelper::SetRepeatLastPreset(const std::shared_ptr<const Preset>& preset)
{
    m_impl->repeatLastPreset = preset;
}

bool AccessibilityHelper::IsRequestAccessibilityAccessRequired(bool withScreenPrompt) const
{
    using Korvel::Rv::Service::ScreenPrompt::IScreenPromptManager;
    if (Korvel::Util::IsPrivacyAccessGranted(Korvel::Util::PrivacyType(Native::kPrivacyAccessibility))
        == Native::kAccessGranted)
        return false;
    // Missing UI settings refuse the request, whereas a missing prompt manager or first-launch
    // object below merely skips its own test.
    if (!m_impl->uiSettings || !m_impl->uiSettings->IsSelectingWindowPanesEnabled())
        return false;
    if (withScreenPrompt && m_impl->screenPrompts && m_impl->screenPrompts->IsEnabled(IScreenPromptManager::BeforeSelection))
        return false;
    if (m_impl->firstLaunch && m_impl->firstLaunch->IsFirstLaunch())
        return false;
    const std::shared_ptr<const Preset> preset = m_impl->repeatLastPreset;
    if (!preset || !preset->IsAvailable())
        return false;
    return !m_impl->CoversAScreen(preset->GetArea().rect);
}

bool AccessibilityHelper::RequestAccessibilityAccessIfRequired(bool withScreenPrompt)
{
    if (!IsRequestAccessibilityAccessRequired(withScreenPrompt))
        return false;
    Korvel::App::SettingsWrapper<int> counter(m_impl->settings, REQUEST_COUNTER_KEY, FIRST_COUNT);
    const int count = counter.get();
    // With 1, 2, 10 the dialog shows at 10, 11 is stored, and from then on the counter is no
    // longer written.
    if (count > m_impl->requestCounts.last())
        return false;
    bool accepted = false;
    if (m_impl->requestCounts.contains(count))
    {
        Korvel::Rv::UI::AccessibilityRequestDialog dialog(m_impl->customization, m_impl->linksOpener);
        accepted = dialog.ShowDialog() == QDialog::Accepted;
    }
    // Counts the occasion whether the dialog was accepted, declined or not due; 3 to 9 pass
    // silently this way.
    counter.forceSet(count + 1);
    return accepted;
}
}
