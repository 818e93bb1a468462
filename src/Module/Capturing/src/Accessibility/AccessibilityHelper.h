#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksOpener;
class ISettingsManager;
}

namespace Korvel::Rv
{
class IIsFirstLaunch;
class IUiSettings;
namespace Service::ScreenPrompt
{
class IScreenPromptManager;
}

namespace AccessibilityHelperConfig
{
// Replaces the occasions of the request when not empty: counts separated by blanks. A build can
// set it with the compile definition LUMETRA_ACCESSIBILITY_REQUEST_COUNTS.
#ifdef LUMETRA_ACCESSIBILITY_REQUEST_COUNTS
inline const char* const CUSTOM_REQUEST_ACCESSIBILITY_ACCESS_COUNT = LUMETRA_ACCESSIBILITY_REQUEST_COUNTS;
#else
inline const char* const CUSTOM_REQUEST_ACCESSIBILITY_ACCESS_COUNT = "";
#endif
}
}

namespace Korvel::Rv::Module::Capturing
{
class Preset;

// Decides, before the user selects an area, whether to ask for the accessibility permission
// that picking the parts of a window needs, and asks at a few chosen occasions only (by default
// the 1st, 2nd and 10th), counted across runs in the application settings. GUI thread.
class AccessibilityHelper
{
public:
    AccessibilityHelper(const std::shared_ptr<const Korvel::Rv::IUiSettings>& uiSettings,
                        const std::shared_ptr<const Korvel::Rv::IIsFirstLaunch>& firstLaunch,
                        const std::shared_ptr<const Korvel::Rv::Service::ScreenPrompt::IScreenPromptManager>& screenPrompts,
                        const std::shared_ptr<const Korvel::App::ICustomizationManager>& customization,
                        const std::shared_ptr<Korvel::App::ILinksOpener>& linksOpener,
                        const std::shared_ptr<Korvel::App::ISettingsManager>& applicationSettings);
    ~AccessibilityHelper();
    AccessibilityHelper(const AccessibilityHelper&) = delete;
    AccessibilityHelper& operator=(const AccessibilityHelper&) = delete;

    // The preset that repeats the last recording with its area.
    void SetRepeatLastPreset(const std::shared_ptr<const Preset>& preset);
    bool IsRequestAccessibilityAccessRequired(bool withScreenPrompt) const;
    // Counts the occasion and shows the request dialog at the chosen counts; true when the user
    // accepted it.
    bool RequestAccessibilityAccessIfRequired(bool withScreenPrompt);

    // The occasions for a custom text: positive decimal counts separated by blanks, without
    // repeats, ascending; the defaults for an empty text, the never reached 0 when none is valid.
    static QList<int> ParseRequestCounts(const QString& text);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
