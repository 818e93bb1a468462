/*
 * Checks the wrapper against a real product manager in three situations: a test file with the
 * version key, one without it, and a path that cannot be opened. Each test builds its own product
 * and compares the wrapper's answers with that object's, so no product values are written into the
 * tests.
 */
#include "Korvel/QA/CustomizationManager.h"

#include "Korvel/App/CustomizationManager.h"
#include "Korvel/Testing/LogCapture.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using namespace Korvel;

// Puts the file into the temporary home and returns its full path. The unnamed stream is destroyed
// at the end of its statement, so the text is flushed and closed before a manager opens the file.
std::string WriteTestFile(const std::string& name, const std::string& text)
{
    const std::string path = Lumetra::Testing::TemporaryHome() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(QACustomization, TheTestFilesVersionWinsAndEverythingElseIsForwarded)
{
    auto product = std::make_shared<App::CustomizationManager>("none.ini");
    QA::CustomizationManager manager(WriteTestFile("with-version.ini", "[Customization]\nGetProductVersion=1.2.3\n"),
                                     product);
    EXPECT_EQ(manager.GetProductVersion(), Core::Version(1, 2, 3));
    EXPECT_EQ(manager.GetProductFullVersion(), product->GetProductFullVersion());
    EXPECT_EQ(manager.GetProductName(), product->GetProductName());

    // Set through the wrapper but read from the product, which proves that the call reaches the
    // shared object.
    manager.SetCurrentLocale("de_DE");
    EXPECT_EQ(product->GetCurrentLocale(), "de_DE");
}

TEST(QACustomization, ATestFileWithoutTheKeyGivesTheProductsVersion)
{
    auto product = std::make_shared<App::CustomizationManager>("none.ini");
    QA::CustomizationManager manager(WriteTestFile("without-version.ini", "[Customization]\nOther=1\n"), product);
    EXPECT_EQ(manager.GetProductVersion(), product->GetProductVersion());
}

TEST(QACustomization, AMissingTestFileIsLoggedOnceAndIgnored)
{
    auto product = std::make_shared<App::CustomizationManager>("none.ini");
    // The folder "missing" is not created here, so opening the file fails.
    const std::string path = Lumetra::Testing::TemporaryHome() + "/missing/test.ini";
    // Must exist before the manager, because the error is logged during its construction.
    Testing::LogCapture log;
    QA::CustomizationManager manager(path, product);
    // Comparing the whole list requires exactly one error line, not just at least one.
    EXPECT_EQ(log.Texts(google::GLOG_ERROR),
              std::vector<std::string>{"Cannot open testing customization config file: " + path});
    EXPECT_EQ(manager.GetProductVersion(), product->GetProductVersion());
}
}
