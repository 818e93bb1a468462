// The cut of an output file name to the file system's limit, at the edges of the limit.

#include "OutputFileName.h"

#include <gtest/gtest.h>

namespace
{
namespace Name = Korvel::Rv::Module::Editing::UI::OutputFileName;

TEST(ExportDialogFileName, LimitedKeepsWholeCharactersWithinBytesAndLength)
{
    const QString gothic = QString::fromUtf8("\xF0\x90\x8C\xB0");
    const QString han = QString::fromUtf8("\xE6\xBC\xA2");
    struct Case
    {
        const char* what;
        QString name;
        QString extension;
        int maxLength;
        int expectedLength;
    };
    const std::vector<Case> cases{
        {"short names stay", "clip", ".mp4", 100, 4},
        {"exactly 255 bytes stay", QString(251, 'a'), ".mp4", 300, 251},
        {"one byte over loses one letter", QString(252, 'a'), ".mp4", 300, 251},
        {"a four-byte character is never split by the byte limit", QString(2, 'a') + gothic.repeated(63), ".mp4",
         300, 2 + 2 * 62},
        {"nor by the length limit", QString(1, 'a') + gothic.repeated(10), ".mp4", 4, 3},
        {"three-byte characters", han.repeated(90), ".webm", 300, 83},
        {"nothing fits", han, QString(255, 'x'), 100, 0},
        {"empty", "", ".mp4", 100, 0},
    };
    for (const Case& c : cases)
    {
        const QString limited = Name::Limited(c.name, c.extension, c.maxLength);
        EXPECT_EQ(limited, c.name.left(c.expectedLength)) << c.what;
        EXPECT_TRUE(Name::Fits(limited, c.extension) || c.expectedLength == 0) << c.what;
    }
}
}
