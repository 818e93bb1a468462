#include "UiCapturePreset/FastPresetButton.h"

#include "PresetHotkeys.h"
#include "UiCapturePreset/FastPresetHotkeyObserver.h"

#include "Korvel/Rv/CapturePresetId.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"

#include <QEvent>
#include <QLabel>
#include <QVariant>

namespace Korvel::Rv::UI
{
namespace
{
const char* const BUTTON_NAME = "FastCaptureButton";
const char* const TEXT_LABEL_NAME = "TextFastPresetLabel";
const char* const HOTKEY_LABEL_NAME = "HotKeyFastPresetLabel";

QString HotkeyText(const std::string& portableText)
{
    return CapturePreset::FastPresetKeySequence(portableText).toString(QKeySequence::NativeText);
}
}

class FastPresetButton::Impl : public CapturePreset::FastPresetHotkeyObserver
{
public:
    Impl(FastPresetButton* button, const std::shared_ptr<const CapturePreset::IPreset>& preset,
         const std::shared_ptr<HotkeySettings>& hotkeySettings)
        : m_button(button)
        , m_preset(preset)
        , m_hotkeySettings(hotkeySettings)
    {
        const QString id = preset ? QString::fromUtf8(preset->GetId().c_str()) : QString();
        const QString type = preset ? QString::fromUtf8(preset->GetType().c_str()) : QString();
        button->setObjectName(type + BUTTON_NAME + id);
        button->GetTextLabel()->setObjectName(TEXT_LABEL_NAME + id);
        button->GetHotkeyLabel()->setObjectName(HOTKEY_LABEL_NAME + id);
        button->setProperty("Tag", type);
        button->GetTextLabel()->setProperty("Tag", TEXT_LABEL_NAME);
        button->GetHotkeyLabel()->setProperty("Tag", HOTKEY_LABEL_NAME);
        button->setSizePolicy(QSizePolicy());
        if (hotkeySettings)
            hotkeySettings->RegisterEventHandler(this);
        QObject::connect(button, &QPushButton::clicked, button, [this, id] {
            const auto current = m_preset.lock();
            if (!current)
                return;
            current->Activate();
            emit m_button->Clicked(id);
        });
        // The style sheet decides whether the text label wraps words; it must be in force first.
        button->GetTextLabel()->ensurePolished();
        Retranslate();
    }

    ~Impl() override
    {
        if (const auto settings = m_hotkeySettings.lock())
            settings->UnregisterEventHandler(this);
    }

    void Retranslate()
    {
        const auto preset = m_preset.lock();
        if (!preset)
            return;
        const QString text = CapturePreset::PresetDisplayText(*preset, CapturePresetId::STRING_ID_BUTTON_TEXT,
                                                              CapturePresetId::STRING_ID_NAME);
        const bool wraps = m_button->GetTextLabel()->wordWrap();
        // A label on one line shows the text without its line breaks.
        m_button->SetLabelText(wraps ? text : QString(text).remove(QLatin1Char('\n')));
        const std::string toolTip = preset->GetString(CapturePresetId::STRING_ID_TOOLTIP);
        m_button->setToolTip(toolTip.empty() ? text : QString::fromUtf8(toolTip.c_str()));
        if (const auto settings = m_hotkeySettings.lock())
            m_button->SetHotkeyText(HotkeyText(settings->GetHotkeyForFastPreset(preset->GetId())));
    }

    void OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence) override
    {
        const auto preset = m_preset.lock();
        if (preset && preset->GetId() == presetId)
            m_button->SetHotkeyText(HotkeyText(keySequence));
    }

private:
    FastPresetButton* m_button;
    std::weak_ptr<const CapturePreset::IPreset> m_preset;
    std::weak_ptr<HotkeySettings> m_hotkeySettings;
};

FastPresetButton::FastPresetButton(const std::shared_ptr<const CapturePreset::IPreset>& preset,
                                   const std::shared_ptr<HotkeySettings>& hotkeySettings, QWidget* parent)
    : AbstractPresetButton(parent)
{
    // Built after the base: its constructor already touches the labels and the button's signal.
    m_impl = std::make_unique<Impl>(this, preset, hotkeySettings);
}

FastPresetButton::~FastPresetButton() = default;

void FastPresetButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_impl)
        m_impl->Retranslate();
    AbstractPresetButton::changeEvent(event);
}
}
