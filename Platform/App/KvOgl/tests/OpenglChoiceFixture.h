/*
 * Isolates tests of the OpenGL choice by redirecting XDG_CONFIG_HOME to a folder per test. Store
 * and Stored reach the same opengl.ini as the code under test but bypass OpenglSwitchHelper, so a
 * test can prepare a start and check what was written. The applied choice is process state that
 * the fixture does not reset, so a test that depends on it calls UseDesktopOpenGL first.
 */
#pragma once

#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/Util/ModalResponder.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>

namespace Korvel::Testing
{
// Each test keeps its opengl.ini in a configuration folder of its own and starts without the
// hardware-failure override.
class OpenglChoice : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_config = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/config-" + info->name();
        QDir().mkpath(m_config + "/Korvel");
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
        unsetenv(App::OPENGL_HARDWARE_FAILS_VARIABLE);
    }

    void TearDown() override
    {
        // A variable that was unset before comes back as empty, which the settings path treats the
        // same way.
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
        unsetenv(App::OPENGL_HARDWARE_FAILS_VARIABLE);
        // UseDesktopOpenGL sets this when it picks software, and it would otherwise carry over
        // into later tests.
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
        Util::ModalResponder::Reset();
    }

    void Store(const char* key, int value)
    {
        // The temporary QSettings writes its change when it is destroyed at the end of the
        // statement.
        QSettings(m_config + "/Korvel/opengl.ini", QSettings::IniFormat).setValue(key, value);
    }

    int Stored(const char* key)
    {
        // A missing key reads as 0, the value of OpenglNone.
        return QSettings(m_config + "/Korvel/opengl.ini", QSettings::IniFormat).value(key, 0).toInt();
    }

    QString m_config;
    QByteArray m_previousConfig;
};
}
