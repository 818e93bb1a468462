/*
 * Runs the default morphology, blur and channel equalizer and the OpenCV GrabCut segmentation on
 * tiny synthetic frames whose results can be worked out by hand. Each test creates its effect
 * through the factory, hands over settings and then calls Process. Morphology and blur are read
 * back from the frame that was passed in. The equalizer and the segmentation put a new frame into
 * the pointer, so the tests keep a second pointer to the input photo.
 */
#include "PhotoEffectsTestSupport.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectBlur.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectMidEqualizer.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Korvel;
using Proc::ImplNames;
using namespace PhotoEffectsTestSupport;
using Morph = Proc::SettingsEffectMorphology;

namespace OpenCvEffectsTest
{
// Gives a writable reference into plane 0. `bytes` is the pixel size and `byte` the channel within
// the pixel; the defaults fit GRAY8, and a BGRA frame needs 4 and the channel index.
std::uint8_t& At(boost::intrusive_ptr<Proc::IDataVideo> const& frame, std::uint32_t x, std::uint32_t y,
                 std::uint32_t bytes = 1, std::uint32_t byte = 0)
{
    return frame->GetPlane(0).GetRow(y)[x * bytes + byte];
}

// Counts pixels and not bytes, which is right just for formats of one byte per pixel.
int CountSet(boost::intrusive_ptr<Proc::IDataVideo> const& mask)
{
    int count = 0;
    const Conf::FrameInfo info = mask->GetFrameInfo();
    for (std::uint32_t y = 0; y < info.height; ++y)
        for (std::uint32_t x = 0; x < info.width; ++x)
            count += At(mask, x, y) != 0 ? 1 : 0;
    return count;
}
}
using namespace OpenCvEffectsTest;

TEST(KvEffectsPhotoOpenCvTest, MorphologyOperationsOnAMask)
{
    auto morphology = Factory()->CreateOneInputEffectVideo(Morph::CLASS_ID, ImplNames::DEFAULT);
    ASSERT_TRUE(morphology);
    // A 3 x 3 square at (4 .. 6, 4 .. 6), a lone pixel at (1, 1) and a 1-pixel gap at column 7.
    auto make = [] {
        auto mask = Frame(8, 12, 12, {0});
        for (std::uint32_t y = 4; y <= 6; ++y)
            for (std::uint32_t x = 4; x <= 6; ++x)
                At(mask, x, y) = 255;
        At(mask, 8, 5) = 255;
        At(mask, 1, 1) = 255;
        return mask;
    };
    struct Row
    {
        Morph settings;
        int set;
    };
    // The mask starts with 9 + 1 + 1 = 11 set pixels, and operation NONE or size 0 keeps them.
    // Eroding leaves just the square's centre, the one pixel with all four neighbours set.
    // Dilating turns the square into 21 pixels, adds 4 for the pixel at (8, 5), whose left
    // neighbour (7, 5) is already covered, and 5 for the lone one. Opening grows the surviving
    // centre back to a cross of 5; closing adds the gap pixel to the 11.
    const Row rows[] = {
        {Morph(Morph::OPERATION_NONE, 3), 11},  {Morph(Morph::OPERATION_ERODE, 0), 11},
        {Morph(Morph::OPERATION_ERODE, 1), 1},  {Morph(Morph::OPERATION_DILATE, 1), 21 + 4 + 5}, // the 3 x 3 element is a cross
        {Morph(Morph::OPERATION_OPEN, 1), 5},   {Morph(Morph::OPERATION_CLOSE, 1), 12},
    };
    for (const Row& row : rows)
    {
        morphology->SetSettings(static_cast<Proc::Settings const&>(row.settings));
        auto mask = make();
        morphology->Process(mask);
        EXPECT_EQ(CountSet(mask), row.set) << row.settings.operation << " size " << row.settings.parameter;
    }
    // Closing fills the gap between the square and the pixel beside it.
    morphology->SetSettings(static_cast<Proc::Settings const&>(Morph(Morph::OPERATION_CLOSE, 1)));
    auto mask = make();
    morphology->Process(mask);
    EXPECT_EQ(At(mask, 7, 5), 255);
    // The lone pixel grows to a cross and shrinks back to itself, so closing neither loses nor
    // widens it.
    EXPECT_EQ(At(mask, 1, 1), 255);
}

TEST(KvEffectsPhotoOpenCvTest, GaussianBlurSpreadsAnEdgeOnlyWithAlgorithmOne)
{
    auto blur = Factory()->CreateOneInputEffectVideo(Proc::SettingsEffectBlur::CLASS_ID, ImplNames::DEFAULT);
    ASSERT_TRUE(blur);
    // Algorithm 0 has to leave the frame as it was; algorithm 1 smooths.
    for (int algorithm : {0, 1})
    {
        auto frame = Frame(8, 20, 4, {0});
        // A vertical step from 0 to 200 between columns 9 and 10.
        for (std::uint32_t y = 0; y < 4; ++y)
            for (std::uint32_t x = 10; x < 20; ++x)
                At(frame, x, y) = 200;
        blur->SetSettings(static_cast<Proc::Settings const&>(
            Proc::SettingsEffectBlur(static_cast<Proc::SettingsEffectBlur::Algorithm>(algorithm), 1.0, 1.0)));
        blur->Process(frame);
        if (algorithm == 1)
        {
            EXPECT_GT(At(frame, 9, 2), 0);
            EXPECT_LT(At(frame, 10, 2), 200);
            // The first and last columns are too far from the step to change. Column 19 staying at
            // 200 also shows that the area beyond the frame is not taken as black.
            EXPECT_EQ(At(frame, 0, 2), 0);
            EXPECT_EQ(At(frame, 19, 2), 200);
        }
        else
        {
            EXPECT_EQ(At(frame, 9, 2), 0);
            EXPECT_EQ(At(frame, 10, 2), 200);
        }
    }
}

TEST(KvEffectsPhotoOpenCvTest, MidEqualizerShiftsChannelsTowardsTheReferenceWithinItsRadius)
{
    auto equalizer =
        Factory()->CreateTwoInputEffectVideo(Proc::SettingsEffectMidEqualizer::CLASS_ID, ImplNames::DEFAULT);
    ASSERT_TRUE(equalizer);
    equalizer->SetSettings(static_cast<Proc::Settings const&>(Proc::SettingsEffectMidEqualizer(15)));
    const auto photo = Frame(28, 6, 4, {100, 100, 100, 77}); // BGRA
    // Both pointers name the same frame until Process replaces `adapted`; the check for different
    // addresses below depends on this.
    auto adapted = photo;
    // The reference differs from the photo in size and in byte order, so the channels must be
    // matched by colour: red 200, green 90, blue 103.
    const auto reference = Frame(2, 5, 5, {200, 90, 103}); // RGB24
    equalizer->Process(adapted, reference);
    ASSERT_NE(adapted.get(), photo.get());
    EXPECT_EQ(At(adapted, 3, 2, 4, 0), 103); // blue moves 3
    EXPECT_EQ(At(adapted, 3, 2, 4, 1), 90);  // green moves 10
    // Red would have to move by 100 to reach 200 but is held to the radius of 15, giving 115; blue
    // and green are within the radius and arrive exactly.
    EXPECT_EQ(At(adapted, 3, 2, 4, 2), 115); // red moves at most 15
    EXPECT_EQ(At(adapted, 3, 2, 4, 3), 77);  // alpha kept
    EXPECT_EQ(At(photo, 3, 2, 4, 2), 100);   // the first input itself is untouched
}

TEST(KvEffectsPhotoOpenCvTest, OpenCvGrabCutFollowsTheMarksAndTheEdge)
{
    auto factory = Factory();
    auto segmentation = factory->CreateTwoInputEffectVideo(Proc::SettingsEffectGrabCutSegmentation::CLASS_ID,
                                                           Proc::ImplPhotoNames::OPENCV);
    ASSERT_TRUE(segmentation);
    // The two numbers are the label values: they mark the seeds in the second input and also fill
    // the result, where 0 in the input means unmarked.
    segmentation->SetSettings(static_cast<Proc::Settings const&>(Proc::SettingsEffectGrabCutSegmentation(200, 7)));
    // Dark left half, bright right half; one mark of each kind far from the edge.
    auto photo = Frame(28, 40, 30, {20, 30, 40, 255});
    // The colour changes between columns 19 and 20; alpha stays 255 on both sides.
    for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 20; x < 40; ++x)
            for (std::uint32_t c = 0; c < 3; ++c)
                At(photo, x, y, 4, c) = 230;
    auto labels = Frame(8, 40, 30, {0});
    // The marks are single columns 10 rows high, at 30 and 5, so the segmentation has to find the
    // boundary from the colours.
    for (std::uint32_t y = 10; y < 20; ++y)
    {
        At(labels, 30, y) = 200;
        At(labels, 5, y) = 7;
    }
    auto result = photo;
    segmentation->Process(result, labels);
    // The BGRA photo in `result` has been replaced by a GRAY8 label frame.
    ASSERT_EQ(result->GetPixelFormat(), PixFmt(8));
    int wrong = 0;
    for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 0; x < 40; ++x)
            wrong += At(result, x, y) != (x >= 20 ? 200 : 7) ? 1 : 0;
    EXPECT_EQ(wrong, 0);

    // One column narrower than the photo: labels must have the photo's size, they are not scaled
    // to it.
    auto small = Frame(8, 39, 30, {0});
    auto again = photo;
    EXPECT_THROW(segmentation->Process(again, small), Proc::EffectException);
}
