#pragma once

// Tests that read configuration documents: each test gets an empty resources folder of its own
// (KORVEL_RESOURCES_DIR), where it may write documents that replace a plug-in's own copies.

#include <Lumetra/Testing/TestEnvironment.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Korvel::PhotoUtil::Testing
{
class ResourcesFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_resources = std::filesystem::path(Lumetra::Testing::TemporaryHome()) / "resources"
                      / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(m_resources);
        setenv("KORVEL_RESOURCES_DIR", m_resources.c_str(), 1);
    }
    void TearDown() override { unsetenv("KORVEL_RESOURCES_DIR"); }

    void WriteLocal(const std::string& name, const std::string& text) { std::ofstream(m_resources / name) << text; }

    std::filesystem::path m_resources;
};
}
