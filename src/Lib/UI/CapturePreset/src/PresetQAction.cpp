#include "UiCapturePreset/PresetQAction.h"

#include "PresetHotkeys.h"

#include "Korvel/Rv/CapturePresetId.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"

#include <QEvent>
#include <QVariant>

namespace Korvel::Rv::CapturePreset
{
PresetQAction::PresetQAction(const std::shared_ptr<const IPreset>& preset,
                             const std::shared_ptr<HotkeySettings>& hotkeySettings, QObject* parent)
    : QAction(parent)
    , m_preset(preset)
    , m_hotkeySettings(hotkeySettings)
{
    const std::string id = preset ? preset->GetId() : std::string();
    setObjectName(QStringLiteral("presetAction_") + QString::fromUtf8(id.c_str()));
    if (preset)
        setProperty("PresetType", QString::fromUtf8(preset->GetType().c_str()));
    if (hotkeySettings)
    {
        hotkeySettings->RegisterEventHandler(this);
        setShortcut(FastPresetKeySequence(hotkeySettings->GetHotkeyForFastPreset(id)));
    }
    m_ownConnection = connect(
        this, &QAction::triggered, this,
        [this] {
            // Availability is the owner's business: the guard hides the action of an unavailable preset.
            if (const auto current = m_preset.lock())
                current->Activate();
        },
        Qt::DirectConnection);
    Retranslate();
    m_languageWatcher.installEventFilter(this);
}

PresetQAction::~PresetQAction()
{
    if (const auto settings = m_hotkeySettings.lock())
        settings->UnregisterEventHandler(this);
}

void PresetQAction::Retranslate()
{
    const auto preset = m_preset.lock();
    if (!preset)
        return;
    const QString text = PresetDisplayText(*preset, CapturePresetId::STRING_ID_ACTION_TEXT, CapturePresetId::STRING_ID_NAME);
    setText(text);
    const std::string toolTip = preset->GetString(CapturePresetId::STRING_ID_TOOLTIP);
    setToolTip(toolTip.empty() ? text : QString::fromUtf8(toolTip.c_str()));
}

std::shared_ptr<const IPreset> PresetQAction::GetPreset() const
{
    return m_preset.lock();
}

void PresetQAction::DisableActionConnection()
{
    disconnect(m_ownConnection);
}

bool PresetQAction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    return QAction::eventFilter(watched, event);
}

void PresetQAction::OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence)
{
    const auto preset = m_preset.lock();
    if (preset && preset->GetId() == presetId)
        setShortcut(FastPresetKeySequence(keySequence));
}
}
