// The low-level `clip` layer: format registration and the back end that finds nothing.

#include <Korvel/PhotoUtil/Clipboard.h>
#include <Korvel/PhotoUtil/clip/clip.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Korvel::PhotoUtil;

// Numbers are given out in order of registration, so the expected 100 and 101 hold only if nothing
// else in the same process has registered a format earlier. The repeated "first" must return its
// old number instead of taking 102.
TEST(ClipLayerTest, RegisteredNamesGetNumbersFromOneHundredOnce)
{
    EXPECT_EQ(clip::empty_format(), 0u);
    EXPECT_EQ(clip::text_format(), 1u);
    EXPECT_EQ(clip::image_format(), 2u);
    EXPECT_EQ(clip::register_format("first"), 100u);
    EXPECT_EQ(clip::register_format("second"), 101u);
    EXPECT_EQ(clip::register_format("first"), 100u);
}

TEST(ClipLayerTest, TheBackEndOfThisSystemHoldsNothing)
{
    std::string text = "unchanged";
    EXPECT_FALSE(clip::get_text(text));
    // A failed read must leave the caller's string as it was.
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(clip::set_text("x"));
    EXPECT_FALSE(clip::has(clip::image_format()));
    EXPECT_FALSE(clip::GetImage());
    EXPECT_FALSE(Clip::CheckClipboardHasImage());
    EXPECT_FALSE(Clip::GetClipboardImage());
}

TEST(ClipLayerTest, DefaultErrorHandlerThrowsTheCodesMessage)
{
    const clip::error_handler handler = clip::get_error_handler();
    try
    {
        handler(clip::ErrorCode::ImageFormatNotSupported);
        // Reached only if the handler returns normally, which would otherwise let the test pass
        // without checking the message.
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Image format is not supported");
    }
    EXPECT_THROW(handler(clip::ErrorCode::CannotLockClipboard), std::runtime_error);
}
