/*
 * Builds the presets and wires them to one shared helper that reads and writes the last screenshot
 * rectangle in the settings. The main and full-screen presets write a rectangle through
 * RememberRect, and the two repeating presets read it back through LastRect each time their area
 * or availability is asked for. The fixed-area presets finish by emitting a request on the panel,
 * chosen from the user settings at that moment, while the main preset shows the panel instead. The
 * callbacks stay in the presets, so what they capture decides how long the factory must live.
 */
#include "Presets/PresetFactory.h"

#include "Presets/IPresetHandler.h"
#include "Presets/Preset.h"

#include "Common/Helpers.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CapturePreset/LastRecordHelper.h"
#include "Korvel/Rv/CapturePresetId.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Korvel::Rv::Module::Screenshoting
{
namespace
{
using TextMap = std::map<std::string, std::function<std::string()>>;

const char LAST_RECT_KEY[] = "Rv/Screenshoting/Preset/LastRecordRect";
// The stored rectangle before any screenshot: the null rectangle.
const QRect NO_LAST_RECT;

// The lambda keeps the bare pointer, so the text must outlive the preset; the callers here pass
// string literals. The translation is looked up at each call and therefore follows a translator
// installed later.
std::function<std::string()> Translated(const char* text)
{
    return [text] { return QCoreApplication::translate("ScreenshotPreset", text).toUtf8().toStdString(); };
}

QRect PrimaryScreenRect()
{
    // Qt returns null when there is no screen. The null rectangle given then is not valid, so
    // Preset::GetArea ignores it.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? MapGlobalToNative(screen->geometry(), screen) : QRect();
}

// X11 places every screen within signed 16-bit coordinates. A stored rectangle is held there on
// reading, so that a damaged value cannot make the area tools work through billions of pixels.
constexpr int LOWEST_COORDINATE = -32768;
constexpr int HIGHEST_COORDINATE = 32767;

QRect WithinScreenCoordinates(const QRect& rect)
{
    const auto clamp = [](int value) { return std::clamp(value, LOWEST_COORDINATE, HIGHEST_COORDINATE); };
    // Clamps the corners rather than the size, since a QRect stores its inclusive right and bottom
    // edges. With left -40000 and right 100 the result runs from -32768 to 100. Clamping keeps the
    // order of the edges, so a valid rectangle stays valid: left 40000 and right 41000 both become
    // 32767, a width of 1.
    return QRect(QPoint(clamp(rect.left()), clamp(rect.top())), QPoint(clamp(rect.right()), clamp(rect.bottom())));
}

// The stored last rectangle as the presets use it: held within the screen coordinates.
QRect LastRect(const CapturePreset::LastRecordHelper& helper)
{
    const QRect stored = helper.Get();
    // The null rectangle stands for "no screenshot yet" and goes through untouched, because
    // CreateRepeatLastScreenshotOrFullscreen compares against it.
    return stored == NO_LAST_RECT ? stored : WithinScreenCoordinates(stored);
}
}

using CapturePreset::LastRecordHelper;

struct PresetFactory::Impl
{
    Impl(const std::shared_ptr<IPresetHandler>& presetHandler, const std::shared_ptr<App::ISettingsManager>& store,
         const std::shared_ptr<IUiSettings>& ui)
        : handler(presetHandler)
        , lastRecord(std::make_shared<LastRecordHelper>(store, LAST_RECT_KEY, NO_LAST_RECT))
        , uiSettings(ui)
    {
    }

    std::shared_ptr<Preset> Make(const std::string& id, const TextMap& texts, std::int32_t flags, const QRect& rect) const
    {
        auto preset = std::make_shared<Preset>(id, texts, handler.get());
        preset->SetArea(Preset::Area{flags, rect});
        return preset;
    }

    // The after-capture action of the fixed-area presets: the user's choice of what follows a
    // fast screenshot, as one of the panel item's requests. An unknown choice emits nothing.
    void ExecuteActionOnPresetScreenshot(ScreenshotPanelItem& panel) const
    {
        // The choice is read when the capture ends, not when the preset is made, so a changed
        // setting applies to presets that already exist.
        switch (uiSettings->GetOpenActionOnPhotoFastCaptureFinish())
        {
        case OpenEditor:
            emit panel.ScreenshotEditingRequested();
            break;
        case ShowInFolder:
            emit panel.ScreenshotSavingRequested();
            break;
        case CopyToClipboard:
            emit panel.ScreenshotToClipboardRequested();
            break;
        case SaveAndNotify:
            emit panel.ScreenshotSavingWithNotificationRequested();
            break;
        default:
            break;
        }
    }

    Preset::AfterCaptureAction FastCaptureAction() const
    {
        // Captures the raw Impl pointer, unlike RememberRect and LastRectIsValid, which share
        // ownership of the helper. Calling this action after the factory is destroyed would use a
        // dangling pointer.
        return [this](ScreenshotPanelItem& panel) { ExecuteActionOnPresetScreenshot(panel); };
    }

    Preset::SaveChosenRectAction RememberRect() const
    {
        std::shared_ptr<LastRecordHelper> helper = lastRecord;
        return [helper](const QRect& rect) { helper->SetNewRect(rect); };
    }

    std::function<bool()> LastRectIsValid() const
    {
        std::shared_ptr<LastRecordHelper> helper = lastRecord;
        // Goes through LastRect, as the area getters do, so availability and the area offered are
        // judged on the same clamped rectangle.
        return [helper] { return LastRect(*helper).isValid(); };
    }

    Korvel::NotNull<std::shared_ptr<IPresetHandler>> handler;
    std::shared_ptr<LastRecordHelper> lastRecord;
    Korvel::NotNull<std::shared_ptr<IUiSettings>> uiSettings;
};

PresetFactory::PresetFactory(const std::shared_ptr<IPresetHandler>& handler,
                             const std::shared_ptr<App::ISettingsManager>& settings,
                             const std::shared_ptr<IUiSettings>& uiSettings)
    : m_impl(new Impl(handler, settings, uiSettings))
{
}

PresetFactory::~PresetFactory() = default;

std::shared_ptr<Preset> PresetFactory::CreateRepeatLastScreenshot() const
{
    const TextMap texts = {
        {CapturePresetId::STRING_ID_NAME, Translated("Screenshot repeat last")},
        {CapturePresetId::STRING_ID_TOOLTIP,
         Translated("Immediately take a screenshot of the last used screenshot capture area.")}};
    // The null rectangle given here is what GetArea returns while nothing valid is stored. No save
    // action is set, so the preset itself brings no means of changing the stored rectangle.
    auto preset = m_impl->Make("RepeatLast", texts, Preset::FixedRect, QRect());
    std::shared_ptr<LastRecordHelper> helper = m_impl->lastRecord;
    preset->SetStaticRectGetter([helper] { return LastRect(*helper); });
    preset->SetIsAvailableChecker(m_impl->LastRectIsValid());
    preset->SetAfterCapturePreset(m_impl->FastCaptureAction());
    m_impl->lastRecord->Track(preset);
    return preset;
}

std::shared_ptr<Preset> PresetFactory::CreateRepeatLastScreenshotOrFullscreen() const
{
    auto preset = m_impl->Make("RepeatLastOrFullscreen", {}, Preset::FixedRect, QRect());
    std::shared_ptr<LastRecordHelper> helper = m_impl->lastRecord;
    preset->SetStaticRectGetter([helper] {
        const QRect last = LastRect(*helper);
        // The full primary screen steps in just for the null rectangle, the value before the first
        // screenshot; after that this getter gives the same answer as the one of the plain repeat
        // preset.
        return last == NO_LAST_RECT ? PrimaryScreenRect() : last;
    });
    preset->SetIsAvailableChecker(m_impl->LastRectIsValid());
    preset->SetAfterCapturePreset(m_impl->FastCaptureAction());
    // Its availability follows the last rectangle as well, so its menus hear of a change too.
    m_impl->lastRecord->Track(preset);
    return preset;
}

std::shared_ptr<Preset> PresetFactory::CreateMainScreenshot() const
{
    auto preset = m_impl->Make("MainScreenshot", {}, Preset::UserSelection | 4, QRect());
    preset->SetSaveChoosenRectAction(m_impl->RememberRect());
    // The user decides on the panel what happens to the still, so the fast-capture setting plays
    // no part here.
    preset->SetAfterCapturePreset([](ScreenshotPanelItem& panel) { panel.show(); });
    return preset;
}

std::shared_ptr<Preset> PresetFactory::CreateFullscreenScreenshot() const
{
    const TextMap texts = {{CapturePresetId::STRING_ID_NAME, Translated("Screenshot fullscreen")},
                           {CapturePresetId::STRING_ID_ACTION_TEXT, Translated("Screenshot fullscreen")},
                           {CapturePresetId::STRING_ID_TOOLTIP, Translated("Take a screenshot of the entire screen.")}};
    auto preset = m_impl->Make("Fullscreen", texts, Preset::FixedRect, QRect());
    // The screen is measured at each GetArea call, so a changed resolution or primary screen is
    // picked up without a new preset.
    preset->SetStaticRectGetter(&PrimaryScreenRect);
    // Stores the full screen as the last rectangle, which a repeat preset then takes.
    preset->SetSaveChoosenRectAction(m_impl->RememberRect());
    preset->SetAfterCapturePreset(m_impl->FastCaptureAction());
    return preset;
}
}
