/*
 * Checks how resources are located, how the ini reader parses its text, and how
 * CustomizationManager merges file values with built-in defaults. The fixture points
 * KORVEL_RESOURCES_DIR at a folder named after the running test, and a test that needs a file
 * writes it there before creating the object that reads it. The environment variable belongs to
 * the whole process, so it is set before and removed after each test.
 */
#include "Korvel/App/ConfigFile.h"
#include "Korvel/App/CustomizationManager.h"
#include "Korvel/App/ResourcesPath.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
using namespace Korvel;

// Each test gets a resources folder of its own through KORVEL_RESOURCES_DIR.
class Customization : public testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name becomes part of the folder name, so tests of this fixture do not see
        // each other's files.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = Lumetra::Testing::TemporaryHome() + "/resources-" + info->name();
        std::filesystem::create_directories(m_folder);
        setenv("KORVEL_RESOURCES_DIR", m_folder.c_str(), 1);
    }
    void TearDown() override { unsetenv("KORVEL_RESOURCES_DIR"); }

    // Writes a file into the test's folder and returns its full path. The temporary stream is
    // closed at the end of its statement, so the text is on disk before the caller opens the file.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    std::string m_folder;
};

TEST_F(Customization, ResourcesFolderComesFromTheEnvironment)
{
    EXPECT_EQ(App::GetPathToResources().utf8string(), m_folder);
}

TEST_F(Customization, ConfigFileReadsSectionsCommentsAndQuotes)
{
    // The sample mixes a key before the first section, both comment styles, spaces around the
    // equals sign, a quoted value, a line without an equals sign and a value that itself contains
    // one.
    const std::string path = Write("sample.ini", "top = 1\n; comment\n# comment\n[Customization]\n"
                                                 "GetProductName = \"Quoted Name\"\nbroken line\n"
                                                 "[Links]\nHOMEPAGE_URL=https://a.example/?x=1\n");
    App::ConfigFile file(path);
    EXPECT_EQ(file.GetString("top"), "1");
    // A bare key is also looked up in the Customization section, so the short and the prefixed
    // name give the same value, here without its quotes.
    EXPECT_EQ(file.GetString("GetProductName"), "Quoted Name");
    EXPECT_EQ(file.GetString("Customization/GetProductName"), "Quoted Name");
    // Only the first equals sign splits the line; the later one stays in the value.
    EXPECT_EQ(file.GetString("Links/HOMEPAGE_URL"), "https://a.example/?x=1");
    // The fallback for bare keys does not reach other sections: a key under Links needs its
    // prefix.
    EXPECT_FALSE(file.Contains("HOMEPAGE_URL"));
    // A line without an equals sign is skipped and does not stop the parsing, since the Links
    // section after it is still read.
    EXPECT_FALSE(file.Contains("broken line"));
    EXPECT_EQ(file.GetKeys("Links"), std::vector<std::string>{"HOMEPAGE_URL"});
    EXPECT_THROW(App::ConfigFile(m_folder + "/missing.ini"), App::ConfigFile::OpenFileError);
}

TEST_F(Customization, WithoutAFileEveryAnswerIsTheCompiledDefault)
{
    App::CustomizationManager manager("VistrelCustom.ini");
    // No ini file was written in this test, so there is no reader and the values below come from
    // the defaults alone.
    EXPECT_EQ(manager.GetReader(), nullptr);
    EXPECT_EQ(manager.GetProductName(), "Lumetra");
    EXPECT_EQ(manager.GetProductNameWithOrganization(), "Korvel Lumetra");
    EXPECT_EQ(manager.GetApplicationSettingsId(), "Lumetra");
    EXPECT_EQ(manager.GetProductSettingsId(), "LumetraProduct");
    EXPECT_EQ(manager.GetModuleName(), "Lumetra");
    EXPECT_EQ(manager.GetProductVersion(), Core::Version(1, 0, 0, 0));
    EXPECT_EQ(manager.GetProductFullVersion(), "1.0.0.0");
    EXPECT_EQ(manager.GetStoreType(), 0);
    EXPECT_FALSE(manager.IsStatisticsDisabled());
    EXPECT_EQ(manager.GetTrackerInitializerString(), "");
}

TEST_F(Customization, FileValuesWinAndBadValuesFallBack)
{
    // Two usable values, one store type that is not a number, and a version with only two parts.
    Write("VistrelCustom.ini", "[Customization]\nGetProductName=Other\nIsStatisticsDisabled=yes\n"
                               "GetStoreType=x\nGetProductVersion=2.5\n");
    App::CustomizationManager manager("VistrelCustom.ini");
    // ASSERT stops the test here, because the checks below mean nothing if the file was not picked
    // up.
    ASSERT_NE(manager.GetReader(), nullptr);
    EXPECT_EQ(manager.GetProductName(), "Other");
    EXPECT_TRUE(manager.IsStatisticsDisabled());
    // A bad value costs only its own key: "x" gives the default 0 while the other keys of the file
    // still apply.
    EXPECT_EQ(manager.GetStoreType(), 0);
    EXPECT_EQ(manager.GetProductVersion(), Core::Version(2, 5));
    EXPECT_EQ(manager.GetProductNameVersioned(), "Other 2.5");
    // The file does not name an organization, so the default remains.
    EXPECT_EQ(manager.GetOrganizationName(), "Korvel");
}

TEST_F(Customization, UpdateControlsMarksTheWholeTree)
{
    App::CustomizationManager manager("VistrelCustom.ini");
    QObject root;
    // The child is owned by root and is destroyed with it.
    auto* child = new QObject(&root);
    manager.UpdateControls(&root);
    EXPECT_EQ(root.property("Customization").toString(), "lumetra");
    EXPECT_EQ(child->property("Customization").toString(), "lumetra");
    // A null root must be accepted; the test passes if this call returns normally.
    manager.UpdateControls(nullptr);
}
}
