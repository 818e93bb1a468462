/*
 * Builds recording presets by giving a common Preset an act, area flags and small functions that
 * are called later for the rectangle, the settings and the availability. Since most of these
 * functions ask the settings controller, the screen or the last record helper at the time of the
 * call, a preset made once follows later changes; the per-screen silent presets hold a fixed
 * rectangle instead. One last record helper is shared by the whole factory: presets with a storing
 * callback write to it after a successful activation, and the repeating presets read from it.
 */
#include "PresetFactory/PresetFactory.h"

#include "Preset/Preset.h"

#include "Common/Helpers.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CapturePreset/LastRecordHelper.h"
#include "Korvel/Rv/CapturePresetId.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
using TextMap = std::map<std::string, std::function<std::string()>>;

// The translation runs at each call, so the text follows a change of language. Only the pointer is
// captured, so `text` must outlive the function, as the string literals used below do.
std::function<std::string()> Translated(const char* text)
{
    return [text] { return QCoreApplication::translate("CapturePreset", text).toStdString(); };
}

TextMap RepeatLastTexts()
{
    return {{CapturePresetId::STRING_ID_NAME, Translated("Repeat last")},
            {CapturePresetId::STRING_ID_TOOLTIP,
             Translated("Record a video with the last used capture area and other recording settings.")}};
}

TextMap FullscreenTexts()
{
    return {{CapturePresetId::STRING_ID_NAME, Translated("Record fullscreen")},
            {CapturePresetId::STRING_ID_TOOLTIP, Translated("Start a full screen recording immediately.")}};
}

TextMap RegionTexts()
{
    return {{CapturePresetId::STRING_ID_NAME, Translated("Record region")},
            {CapturePresetId::STRING_ID_TOOLTIP, Translated("Record a specific area of the screen immediately.")},
            {CapturePresetId::STRING_ID_ACTION_TEXT, Translated("Record region")}};
}

// Without a primary screen the result is a null rectangle, which is not valid and so does not
// replace the rectangle stored in a preset.
QRect PrimaryScreenGeometry()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? MapGlobalToNative(screen->geometry(), screen) : QRect();
}
}

using CapturePreset::LastRecordHelper;

struct PresetFactory::Impl
{
    Impl(const std::shared_ptr<IPresetHandler>& presetHandler, const std::shared_ptr<App::ISettingsManager>& store,
         const std::shared_ptr<ICaptureSettingsController>& controller)
        : handler(presetHandler)
        , settings(store)
        , captureSettings(controller)
        , lastRecord(std::make_shared<LastRecordHelper>(store, "Rv/Capturing/Preset/LastRecordRect", QRect()))
    {
    }

    // The rectangle starts out null, so a caller that passes FixedRect has to set a static
    // rectangle getter afterwards.
    std::shared_ptr<Preset> Make(const std::string& id, const TextMap& texts, Preset::Act act, std::int32_t flags) const
    {
        auto preset = std::make_shared<Preset>(id, texts, handler.get());
        preset->SetAct(act);
        preset->SetArea(Preset::Area{flags, QRect()});
        return preset;
    }

    // The functions below hold the collaborators themselves: presets may outlive the factory.
    std::function<CaptureSettings()> CurrentSettings() const
    {
        std::shared_ptr<ICaptureSettingsController> controller = captureSettings.get();
        return [controller] { return controller->GetCaptureSettings(); };
    }

    std::function<QRect()> UserSelectedArea() const
    {
        std::shared_ptr<ICaptureSettingsController> controller = captureSettings.get();
        return [controller] { return controller->GetVideoSettings()->GetUserCaptureSelectedArea(); };
    }

    std::function<void(bool)> StoreAreaOnSuccess(const std::shared_ptr<Preset>& preset) const
    {
        // The callback is kept by the preset itself; a shared pointer here would make the preset
        // own itself and it would never be freed.
        std::weak_ptr<Preset> weak = preset;
        std::shared_ptr<LastRecordHelper> helper = lastRecord;
        return [weak, helper](bool handled) {
            if (!handled)
                return;
            // GetArea() asks the static rectangle getter again, so what is stored is the area as
            // it stands after activation.
            if (auto self = weak.lock())
                helper->SetNewRect(self->GetArea().rect);
        };
    }

    std::shared_ptr<Preset> MainCapture() const
    {
        auto preset = Make("MainCapture", {}, Preset::Record, Preset::FixedRect);
        preset->SetStaticRectGetter(UserSelectedArea());
        preset->SetCaptureSettingsGetter(CurrentSettings());
        preset->SetOnActivateCallback(StoreAreaOnSuccess(preset));
        return preset;
    }

    // No activation callback is set, so a full screen recording leaves the last recorded area as
    // it was.
    std::shared_ptr<Preset> FullscreenCapture() const
    {
        auto preset = Make("FullscreenCapture", FullscreenTexts(), Preset::Record, Preset::FixedRect);
        preset->SetStaticRectGetter(&PrimaryScreenGeometry);
        preset->SetCaptureSettingsGetter(CurrentSettings());
        return preset;
    }

    NotNull<std::shared_ptr<IPresetHandler>> handler;
    NotNull<std::shared_ptr<App::ISettingsManager>> settings;
    NotNull<std::shared_ptr<ICaptureSettingsController>> captureSettings;
    std::shared_ptr<LastRecordHelper> lastRecord;
};

PresetFactory::PresetFactory(const std::shared_ptr<IPresetHandler>& handler,
                             const std::shared_ptr<App::ISettingsManager>& settings,
                             const std::shared_ptr<ICaptureSettingsController>& captureSettings)
    : m_impl(std::make_shared<Impl>(handler, settings, captureSettings))
{
}

PresetFactory::~PresetFactory() = default;

PresetFactory::PresetPtr PresetFactory::CreateMainConfiguration() const
{
    return m_impl->Make("MainConfiguration", {}, Preset::Configure, Preset::UserSelection | Preset::ScreenPromptFirst);
}

PresetFactory::PresetPtr PresetFactory::CreateHiddenMainConfiguration() const
{
    auto preset =
        m_impl->Make("MainConfiguration", {}, Preset::Configure, Preset::UserSelection | Preset::ScreenPromptFirst);
    preset->SetHidden(true);
    return preset;
}

PresetFactory::PresetPtr PresetFactory::CreateRepeatLastRecordedConfiguration() const
{
    auto preset = m_impl->Make("RepeatLastConfiguration", RepeatLastTexts(), Preset::Configure, Preset::FixedRect);
    std::shared_ptr<LastRecordHelper> helper = m_impl->lastRecord;
    preset->SetStaticRectGetter([helper] { return helper->Get(); });
    // Until a valid rectangle has been recorded the preset reports itself unavailable; a null
    // rectangle or one of zero width fails this check.
    preset->SetIsAvailableChecker([helper] { return helper->Get().isValid(); });
    helper->Track(preset);
    return preset;
}

// The rectangle and the availability both come from the user's selection in the video settings,
// not from the last recorded area.
PresetFactory::PresetPtr PresetFactory::CreateRepeatLastUserSelectedAreaConfiguration() const
{
    auto preset = m_impl->Make("RepeatLastUserSelectedAreaConfiguration", {}, Preset::Configure, Preset::FixedRect);
    const auto area = m_impl->UserSelectedArea();
    preset->SetStaticRectGetter(area);
    preset->SetIsAvailableChecker([area] { return area().isValid(); });
    m_impl->lastRecord->Track(preset);
    return preset;
}

PresetFactory::PresetPtr PresetFactory::CreateMainCapture() const
{
    return m_impl->MainCapture();
}

// Starts from MainCapture() and keeps its callback, which reads the area back from this same
// preset. When the primary screen stands in for a missing selection, a successful start therefore
// stores that screen's rectangle as the last area.
PresetFactory::PresetPtr PresetFactory::CreateSilentCapture() const
{
    auto preset = m_impl->MainCapture();
    preset->SetId("SilentCapture");
    preset->SetSilent(true);
    // A silent start asks nobody (a scheduled recording that names no screen): before the user
    // has ever selected an area it records the primary screen rather than an empty area, which
    // would leave the engine nothing to record.
    const auto selected = m_impl->UserSelectedArea();
    preset->SetStaticRectGetter([selected] {
        const QRect area = selected();
        return area.isValid() ? area : PrimaryScreenGeometry();
    });
    return preset;
}

PresetFactory::PresetPtr PresetFactory::CreateFullscreenCapture() const
{
    return m_impl->FullscreenCapture();
}

PresetFactory::PresetPtr PresetFactory::CreateRepeatLastCaptureOrFullscreen() const
{
    auto preset = m_impl->Make("RepeatLastCaptureOrFullscreen", {}, Preset::Record, Preset::FixedRect);
    std::shared_ptr<LastRecordHelper> helper = m_impl->lastRecord;
    preset->SetStaticRectGetter([helper] {
        // QRect() is the default the helper was built with, so equality means that no area is
        // remembered. After a successful start on the primary screen its rectangle is remembered,
        // and the next call takes the branch below.
        if (helper->Get() == QRect())
            return PrimaryScreenGeometry();
        return helper->Get();
    });
    preset->SetCaptureSettingsGetter(m_impl->CurrentSettings());
    preset->SetOnActivateCallback(m_impl->StoreAreaOnSuccess(preset));
    return preset;
}

// No static rectangle getter is set: the area flag leaves the choice to the user, and the preset's
// own rectangle stays null.
PresetFactory::PresetPtr PresetFactory::CreateRegionCapture() const
{
    auto preset = m_impl->Make("RegionCapture", RegionTexts(), Preset::Record, Preset::UserSelection);
    preset->SetCaptureSettingsGetter(m_impl->CurrentSettings());
    return preset;
}

std::vector<PresetFactory::PresetPtr> PresetFactory::CreateAllFullscreensSilentCapture() const
{
    std::vector<PresetPtr> presets;
    const auto screens = QGuiApplication::screens();
    for (int index = 0; index < screens.size(); ++index)
    {
        auto preset = m_impl->FullscreenCapture();
        // The index keeps the ids apart when two screens have the same name: a first screen "DP-1"
        // gives "FullscreenSilentCaptureDP-1(0)".
        preset->SetId("FullscreenSilentCapture" + screens[index]->name().toStdString() + "(" +
                      std::to_string(index) + ")");
        // Computed now and captured by value, in place of the primary screen getter from
        // FullscreenCapture(). The preset keeps this rectangle when screens are moved or removed,
        // so the list has to be made anew after such a change.
        const QRect geometry = MapGlobalToNative(screens[index]->geometry(), screens[index]);
        preset->SetStaticRectGetter([geometry] { return geometry; });
        preset->SetSilent(true);
        presets.push_back(preset);
    }
    return presets;
}

// Writes to the shared helper, so repeating presets already made by this factory see the new area
// too.
void PresetFactory::SaveLastArea(const QRect& rect)
{
    m_impl->lastRecord->SetNewRect(rect);
}
}
