/*
 * Adds a GoogleTest listener that writes a tab-separated line for each skipped test, provided an
 * environment variable names a folder. The reason is sought from the test's own result outwards to
 * the suite's and then the program's, and is flattened to one line so that it cannot break the
 * format.
 */
#include "SkippedTestsLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Lumetra::Testing
{
namespace
{
std::string SkipMessage(const testing::TestResult& result)
{
    // The first skipped part decides. An empty result means no skip here or one without a message,
    // and OnTestEnd() then looks further out.
    for (int i = 0; i < result.total_part_count(); ++i)
        if (const testing::TestPartResult& part = result.GetTestPartResult(i); part.skipped())
            return part.message();
    return {};
}

std::string OneLine(std::string text)
{
    // For example, "\n no display\t\n" becomes "no display"; runs of spaces inside the text stay.
    for (char& c : text)
        if (c == '\n' || c == '\t' || c == '\r')
            c = ' ';
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class SkippedTestsLog : public testing::EmptyTestEventListener
{
public:
    SkippedTestsLog(std::string program, std::filesystem::path file)
        : m_program(std::move(program))
        , m_file(std::move(file))
    {
    }

    void OnTestEnd(const testing::TestInfo& test) override
    {
        if (!test.result()->Skipped())
            return;
        // A skip in a suite's or the program's set-up is recorded there, not in the test.
        std::string reason = SkipMessage(*test.result());
        const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
        if (reason.empty() && unit.current_test_suite())
            reason = SkipMessage(unit.current_test_suite()->ad_hoc_test_result());
        if (reason.empty())
            reason = SkipMessage(unit.ad_hoc_test_result());
        reason = OneLine(reason);
        // The temporary stream closes at the end of the statement, so lines already written
        // survive a later crash of the test program.
        std::ofstream(m_file, std::ios::app) << m_program << '\t' << test.test_suite_name() << '.' << test.name()
                                             << '\t' << (reason.empty() ? "(no reason given)" : reason) << '\n';
    }

private:
    std::string m_program;
    std::filesystem::path m_file;
};
}

void LogSkippedTestsIfAsked(const char* program)
{
    const char* folder = getenv("LUMETRA_SKIPPED_TESTS_DIR");
    if (!folder || !*folder)
        return;
    const std::string name = std::filesystem::path(program).filename().string();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The process id keeps apart runs of one program side by side: CoreTests as process 4321
    // writes CoreTests.4321.skipped.
    const std::filesystem::path file =
        std::filesystem::path(folder) / (name + "." + std::to_string(::getpid()) + ".skipped");
    // The listener list takes ownership and deletes the object.
    testing::UnitTest::GetInstance()->listeners().Append(new SkippedTestsLog(name, file));
}
}
