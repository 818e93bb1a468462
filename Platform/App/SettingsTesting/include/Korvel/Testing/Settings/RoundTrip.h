#pragma once

#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Testing/Settings/SettingsRecorder.h"
#include "Korvel/Testing/Settings/StoreNames.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Korvel::Testing
{
// One setting of a settings class: how to read it (as text), its default, a change to another
// value, what that change reads as and what it tells the observers.
struct SettingCase
{
    std::string name;
    // The store key that holds it, and whether that key is in the product store.
    std::string key;
    bool inProductStore = false;
    std::function<std::string(SettingsBundle&)> read;
    std::string expectedDefault;
    std::function<void(SettingsBundle&)> change;
    std::string expectedValue;
    // Empty for settings that are not notified.
    std::vector<std::string> expectedCalls;
};

inline std::ostream& operator<<(std::ostream& stream, const SettingCase& settingCase)
{
    return stream << settingCase.name;
}

inline std::string CaseName(const ::testing::TestParamInfo<SettingCase>& info)
{
    return info.param.name;
}

// A new object over fresh stores reads the default; the change reads back, is told once, lands
// under its key in the INI file, is told nothing when made again, and reads back after new store
// objects and new settings objects were built over the same files.
inline void CheckRoundTrip(const SettingCase& settingCase)
{
    const SettingsStores stores;
    SettingsRecorder recorder;
    {
        SettingsBundle bundle(stores);
        bundle.Observe(recorder);
        EXPECT_EQ(settingCase.read(bundle), settingCase.expectedDefault) << "default";

        settingCase.change(bundle);
        EXPECT_EQ(recorder.calls, settingCase.expectedCalls) << "notifications of the change";
        EXPECT_EQ(settingCase.read(bundle), settingCase.expectedValue) << "value after the change";

        recorder.Clear();
        settingCase.change(bundle);
        EXPECT_TRUE(recorder.calls.empty()) << "an equal set must tell nobody";
    }

    const std::string storeName = settingCase.inProductStore ? stores.productName : stores.applicationName;
    const QSettings file(StoreFilePath(storeName), QSettings::IniFormat);
    EXPECT_TRUE(file.contains(QString::fromStdString(settingCase.key)))
        << "key " << settingCase.key << " in " << file.fileName().toStdString();

    const SettingsStores reopened = stores.Reopen();
    SettingsBundle restarted(reopened);
    EXPECT_EQ(settingCase.read(restarted), settingCase.expectedValue) << "value after a restart";
}
}
