#pragma once

#include "Korvel/Rv/CapturePreset/CallbackPreset.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/CapturePresetId.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "UiCapturePreset/PresetQAction.h"
#include "UiCapturePreset/PresetTrayMenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PresetWidgetsTesting
{
using namespace Korvel;
using Rv::CapturePreset::CallbackPreset;
using Rv::CapturePreset::PresetTexts;
using Journal = std::vector<std::string>;

const char* const CONTEXT = "CapturePreset";

// A text producer that translates in the presets' context at every call, as the modules' presets do.
inline std::function<std::string()> Translated(const char* source)
{
    return [source] { return QCoreApplication::translate(CONTEXT, source).toStdString(); };
}

// A preset whose availability the test switches; activations land in the journal.
class TestPreset : public CallbackPreset
{
public:
    TestPreset(const std::string& type, const std::string& ownId, const PresetTexts& texts, Journal& journal)
        : CallbackPreset(ownId, texts, [this, &journal] { journal.push_back("activated " + GetId()); }, type)
    {
    }
    bool IsAvailable() const override { return available; }
    bool available = true;
};

// A small catalogue: every source text of the presets' context gets a prefix.
class PrefixCatalogue : public QTranslator
{
public:
    explicit PrefixCatalogue(QString prefix)
        : m_prefix(std::move(prefix))
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QString(context) == CONTEXT ? m_prefix + QString::fromUtf8(source) : QString();
    }

private:
    QString m_prefix;
};

// A tray menu as the modules build theirs: the menu is rebuilt from both lists on every change;
// with the own action handlers disabled it activates an available preset itself.
class TestTrayMenu : public Rv::UI::PresetTrayMenu
{
public:
    void MenuChanged() override
    {
        ++menuChanges;
        menu.clear();
        menu.addActions(GetMenuVideo());
        menu.addSeparator();
        menu.addActions(GetMenuPhoto());
    }
    void OnPresetActivated(Rv::CapturePreset::PresetQAction* action) override
    {
        const auto preset = action->GetPreset();
        if (activateAvailableOnly && preset && preset->IsAvailable())
            preset->Activate();
    }

    QMenu menu;
    int menuChanges = 0;
    bool activateAvailableOnly = false;
};

// Three presets of the menu lists and one that no menu offers, in a storage, with hotkey settings
// over a settings file of their own.
class PresetWidgetsFixture : public testing::Test
{
protected:
    std::shared_ptr<TestPreset> Add(const std::string& type, const std::string& ownId, const PresetTexts& texts)
    {
        auto preset = std::make_shared<TestPreset>(type, ownId, texts, journal);
        storage.Add(preset);
        return preset;
    }

    Journal journal;
    Testing::SettingsStores stores;
    std::shared_ptr<Rv::HotkeySettings> hotkeys = std::make_shared<Rv::HotkeySettings>(stores.application);
    Rv::CapturePreset::Storage storage;
    // Action text, name and tool tip.
    std::shared_ptr<TestPreset> fullscreen =
        Add("Capture", "FullscreenCapture",
            {{Rv::CapturePresetId::STRING_ID_ACTION_TEXT, Translated("Fullscreen now")},
             {Rv::CapturePresetId::STRING_ID_NAME, Translated("Record fullscreen")},
             {Rv::CapturePresetId::STRING_ID_TOOLTIP, Translated("Start a full screen recording immediately.")}});
    // A name only.
    std::shared_ptr<TestPreset> region =
        Add("Capture", "RegionCapture", {{Rv::CapturePresetId::STRING_ID_NAME, Translated("Record region")}});
    // No texts at all.
    std::shared_ptr<TestPreset> lastImage = Add("Screenshot", "RepeatLast", {});
    std::shared_ptr<TestPreset> unlisted = Add("Capture", "SilentCapture", {});
};
}
