#include "Common/Helpers.h"
#include "Common/PluralForms.h"

#include <gtest/gtest.h>

using namespace Korvel::Rv;

struct TimeCase
{
    int msecs;
    bool hours;
    bool millis;
    const char* text;
};

class TimeText : public testing::TestWithParam<TimeCase>
{
};

TEST_P(TimeText, FormatsDuration)
{
    const TimeCase& c = GetParam();
    EXPECT_EQ(msecsToString(c.msecs, c.hours, c.millis).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeText,
                         testing::Values(TimeCase{61001, false, false, "01:01"}, TimeCase{61001, false, true, "01:01.001"},
                                         TimeCase{3723004, false, true, "01:02:03.004"},
                                         TimeCase{5000, true, false, "00:00:05"},
                                         TimeCase{3599999, false, false, "59:59"},
                                         TimeCase{3600000, false, false, "01:00:00"},
                                         TimeCase{999, false, true, "00:00.999"},
                                         TimeCase{360000000, false, false, "100:00:00"}));

struct PluralCase
{
    const char* locale;
    int n;
    int form;
};

class PluralTable : public testing::TestWithParam<PluralCase>
{
};

TEST_P(PluralTable, SelectsForm)
{
    const PluralCase& c = GetParam();
    const QStringList forms = {"f0 %n", "f1 %n", "f2 %n", "f3 %n", "f4 %n", "f5 %n"};
    EXPECT_EQ(NumerusSelect(c.locale, c.n, forms), QString("f%1 %2").arg(c.form).arg(c.n))
        << c.locale << " n=" << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PluralTable,
    testing::Values(PluralCase{"ru", 21, 0}, PluralCase{"ru", 22, 1}, PluralCase{"ru", 25, 2}, PluralCase{"ru", 12, 2},
                    PluralCase{"pt", 0, 1}, PluralCase{"pt", 1, 0}, PluralCase{"en_US", 2, 1},
                    PluralCase{"fil", 1, 0}, PluralCase{"fil", 2, 1}, PluralCase{"fr", 0, 0}, PluralCase{"ja", 7, 0},
                    PluralCase{"xx-nonsense", 5, 0}, PluralCase{"lv", 0, 2}, PluralCase{"lv", 21, 0},
                    PluralCase{"lv", 11, 1}, PluralCase{"is", 21, 0}, PluralCase{"is", 11, 1},
                    PluralCase{"ga", 2, 1}, PluralCase{"gd", 11, 0}, PluralCase{"gd", 12, 1}, PluralCase{"gd", 19, 2},
                    PluralCase{"gd", 20, 3}, PluralCase{"cs", 3, 1}, PluralCase{"sk", 5, 2},
                    PluralCase{"mk", 21, 0}, PluralCase{"mk", 12, 1}, PluralCase{"lt", 12, 2},
                    PluralCase{"lt", 22, 1}, PluralCase{"pl", 22, 1}, PluralCase{"pl", 12, 2}, PluralCase{"pl", 1, 0},
                    PluralCase{"ro", 0, 1}, PluralCase{"ro", 119, 1}, PluralCase{"ro", 120, 2},
                    PluralCase{"sl", 101, 0}, PluralCase{"sl", 203, 2}, PluralCase{"sl", 5, 3},
                    PluralCase{"mt", 0, 1}, PluralCase{"mt", 111, 2}, PluralCase{"mt", 20, 3},
                    PluralCase{"cy", 0, 0}, PluralCase{"cy", 6, 3}, PluralCase{"cy", 7, 4}, PluralCase{"ar", 2, 2},
                    PluralCase{"ar", 103, 3}, PluralCase{"ar", 111, 4}, PluralCase{"ar", 100, 5}));

TEST(NumerusSelect, NegativeNumberGivesFirstFormUnreplaced)
{
    EXPECT_EQ(NumerusSelect("ru", -3, {"%n files", "x"}), QString("%n files"));
}

TEST(NumerusSelect, ShortListGivesEmptyTextInsteadOfReadingPastTheEnd)
{
    EXPECT_EQ(NumerusSelect("ru", 5, {"one %n"}), QString());
}

TEST(EscapeString, EscapesTheFourteenControlCharactersOnly)
{
    EXPECT_EQ(EscapeString("a-b/c"), "a-b/c");
    EXPECT_EQ(EscapeString("clip.mp4"), "clip\\.mp4");
    EXPECT_EQ(EscapeString("a\\b"), "a\\\\b");
    EXPECT_EQ(EscapeString(".^$|()[]{}*+?\\"), "\\.\\^\\$\\|\\(\\)\\[\\]\\{\\}\\*\\+\\?\\\\");
}

TEST(GetFileExtesionByFormatString, FirstWordInLowerCase)
{
    EXPECT_EQ(GetFileExtesionByFormatString("PNG image (*.png)"), QString("png"));
    EXPECT_EQ(GetFileExtesionByFormatString(" PNG"), QString());
    EXPECT_EQ(GetFileExtesionByFormatString(""), QString());
}

TEST(ScaleRect, RoundsOrTruncatesAsEachFormSays)
{
    EXPECT_EQ(ScaleRect(QRect(1, 3, 5, 7), 1.5), QRect(2, 5, 8, 11)); // 1.5, 4.5, 7.5, 10.5 round away from zero
    EXPECT_EQ(ScaleRect(QRect(15, 25, 5, 7), 1.5, QPoint(10, 20)), QRect(17, 27, 7, 10));
    EXPECT_EQ(ScaleRect(QRect(15, 25, 5, 7), 2.0, 0.5, QPoint(10, 20)), QRect(20, 22, 10, 3));
    EXPECT_EQ(ScaleRect(QRect(5, 5, 3, 3), 0.5, QPoint(10, 10)), QRect(8, 8, 1, 1)); // toward zero
}

TEST(CoordinateMapping, EveryOverloadIsTheIdentity)
{
    const QPoint p(-5000, 99999);
    const QRect r(-10, -20, 30, 40);
    EXPECT_EQ(MapGlobalToNative(p), p);
    EXPECT_EQ(MapGlobalToNative(p, nullptr), p);
    EXPECT_EQ(MapGlobalToNative(p, QPoint(100, 100), 2.0), p);
    EXPECT_EQ(MapGlobalToNative(r), r);
    EXPECT_EQ(MapGlobalToNative(r, nullptr), r);
    EXPECT_EQ(MapNativeToGlobal(p), p);
    EXPECT_EQ(MapNativeToGlobal(p, nullptr), p);
    EXPECT_EQ(MapNativeToGlobal(p, QPoint(1, 1), 2.0), p);
    EXPECT_EQ(MapNativeToGlobal(r), r);
    EXPECT_EQ(MapNativeToGlobal(r, nullptr), r);
}

TEST(PlatformConstants, MenuBarAndWindowsVersions)
{
    EXPECT_EQ(GetMenuBarHeight(), 22);
    EXPECT_FALSE(ScreensHaveSeparateSpaces());
    EXPECT_FALSE(IsWin8OrNewer());
    EXPECT_FALSE(IsWin7OrNewer());
    EXPECT_FALSE(IsWinVistaOrNewer());
}
