// The edge-refine brush and the smoothing painter of background removal: the selection they start
// from, what the refinement does inside and outside the painted band, and that the lasso they
// used disappears in the same undo entry as their result, or not at all.

#include "RemovalTestSupport.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRefineRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelSmoothRemoveBackground.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <Korvel/Index.h>

namespace RemovalTest
{
namespace
{
using Refine = Painters::PhotoCorePainterSelBrushRefineRemoveBackground;

constexpr std::uint32_t W = 200;
constexpr std::uint32_t H = 150;

// Red on the left, blue on the right, and between x = 90 and 109 colours mixed of both.
FramePtr TwoColourPicture()
{
    return MakeFrame(PIX_FMT_RGB24, W, H, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        const double red[3] = {200, 60, 50};
        const double blue[3] = {40, 60, 190};
        const double t = x < 90 ? 0.0 : x >= 110 ? 1.0 : (x - 89) / 21.0;
        const int noise = int((x * 7 + y * 13 + b * 5) % 5) - 2;
        return static_cast<std::uint8_t>(red[b] * (1 - t) + blue[b] * t + noise);
    });
}

bool MixedColour(std::uint32_t x)
{
    return x >= 90 && x < 110;
}

Blender::IBlender::Initializer RefineBlending()
{
    Blender::IBlender::Initializer settings(Blender::IBlender::Initializer::MASK_TYPE_FRAME, Proc::Color::White(0));
    settings.SetOpacity(166).SetRangeMin(255).SetRangeMax(0);
    return settings;
}

boost::intrusive_ptr<const ISettingsPainter> RefineSettings()
{
    return new SettingsPainterSelBrushRefineRemoveBackground;
}

boost::intrusive_ptr<const ISettingsPainter> SmoothSettings()
{
    return new SettingsPainterSelSmoothRemoveBackground;
}

// The mask a painter works from: the refine brush's base selection, the smoothing brush's own.
FramePtr StartSelection(const IPhotoCorePainter& painter)
{
    if (const auto* refine = dynamic_cast<const Refine*>(&painter))
        return refine->GetBaseMask();
    return dynamic_cast<const PhotoCorePainterBrush&>(painter).GetAlpha();
}

// Bounds of the pixels where the two masks differ, as a rectangle.
cv::Rect DifferenceBounds(const FramePtr& a, const FramePtr& b)
{
    cv::Mat differ;
    cv::compare(View(a, CV_8UC1), View(b, CV_8UC1), differ, cv::CMP_NE);
    std::vector<cv::Point> points;
    cv::findNonZero(differ, points);
    if (points.empty())
        return cv::Rect();
    cv::Point low = points.front(), high = points.front();
    for (const cv::Point& p : points)
    {
        low = cv::Point(std::min(low.x, p.x), std::min(low.y, p.y));
        high = cv::Point(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return cv::Rect(low, high + cv::Point(1, 1));
}

cv::Rect AsRect(const Proc::CropInfo& r)
{
    return r.IsEmpty() ? cv::Rect() : cv::Rect(int(r.left), int(r.top), int(r.GetWidth()), int(r.GetHeight()));
}
}

class EdgePainters : public RemovalFixture
{
protected:
    void SetUp() override
    {
        RemovalFixture::SetUp();
        OpenPicture(TwoColourPicture());
    }
    void AddLasso() { engine->SetShape(LassoBox(0, 0, 100, int(H) - 1), nullptr); }
    Index ActiveLassos() const { return engine->GetShapeActiveItemCount(SHAPE_TYPE_LASSO); }
};

TEST_F(EdgePainters, RefiningOverALassoSoftensOnlyTheBandAndHidesTheLassoInTheSameEntry)
{
    AddLasso();
    // Wider than the mixed colours: the band also covers pure red inside and pure blue outside.
    UseBrush(41, BAND);
    const Index before = Undo()->GetCurrentMaskIndex();
    Start(RefineSettings());
    painter->PaintXY(100, 20);
    painter->PaintXY(100, 130);
    const FramePtr band = dynamic_cast<PhotoCorePainterBrush&>(*painter).GetAlpha();
    const FramePtr base = dynamic_cast<Refine&>(*painter).GetBaseMask();
    ASSERT_TRUE(base);
    EXPECT_EQ(ByteAt(base, 50, 75), 255) << "the base is the lasso's area";
    EXPECT_EQ(ByteAt(base, 150, 75), 0);
    painter->Save(false);

    ASSERT_EQ(Undo()->GetCurrentMaskIndex(), before + 1);
    const FramePtr refined = Undo()->GetMask(NO_INDEX);
    EXPECT_EQ(Undo()->GetMaskInfo(NO_INDEX).extension.initializer, RefineBlending());
    int mixed = 0, inside = 0, outside = 0;
    for (std::uint32_t y = 0; y < H; ++y)
        for (std::uint32_t x = 0; x < W; ++x)
        {
            const std::uint8_t value = ByteAt(refined, x, y);
            if (ByteAt(band, x, y) != BAND)
                ASSERT_EQ(value, ByteAt(base, x, y)) << x << ", " << y;
            else if (y < 25 || y > 125)
                continue;
            else if (MixedColour(x))
            {
                ++mixed;
                EXPECT_GT(value, 0) << x << ", " << y;
                EXPECT_LT(value, 255) << x << ", " << y;
            }
            else if (x < 90)
            {
                // The colour of the selection's inside: kept.
                ++inside;
                EXPECT_GE(value, 200) << x << ", " << y;
            }
            else
            {
                // The colour outside it: let go.
                ++outside;
                EXPECT_LE(value, 55) << x << ", " << y;
            }
        }
    EXPECT_GT(mixed, 1000);
    EXPECT_GT(inside, 500);
    EXPECT_GT(outside, 500);
    EXPECT_EQ(ActiveLassos(), 0u);

    // One undo brings back the lasso and the selection before.
    engine->Undo();
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before);
    EXPECT_EQ(ActiveLassos(), 1u);

    // Saved without a stroke when forced: the lasso's area as it is, the lasso hidden all the same.
    Start(RefineSettings());
    painter->Save(true);
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), Pixels(base));
    EXPECT_EQ(ActiveLassos(), 0u);
}

TEST_F(EdgePainters, SmoothingOverALassoStoresItsMaskAndHidesTheLassoInTheSameEntry)
{
    AddLasso();
    UseBrush(9, 1);
    const Index before = Undo()->GetCurrentMaskIndex();
    Start(SmoothSettings());
    EXPECT_EQ(brush->GetIndex(), 255);
    const FramePtr alpha = dynamic_cast<PhotoCorePainterBrush&>(*painter).GetAlpha();
    EXPECT_EQ(ByteAt(alpha, 50, 75), 255) << "the lasso's area";
    EXPECT_EQ(ByteAt(alpha, 160, 75), 0);
    painter->PaintXY(150, 75);
    painter->PaintXY(170, 75);
    EXPECT_EQ(ByteAt(alpha, 160, 75), 255);
    painter->Save(false);

    ASSERT_EQ(Undo()->GetCurrentMaskIndex(), before + 1);
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), Pixels(alpha));
    const MaskInfo& info = Undo()->GetMaskInfo(NO_INDEX);
    EXPECT_EQ(info.extension.initializer, RefineBlending());
    ASSERT_TRUE(info.extension.painterSettings);
    EXPECT_NE(info.extension.painterSettings.get(), painterSettings.get()) << "a copy of the settings is kept";
    EXPECT_EQ(ActiveLassos(), 0u);
    engine->Undo();
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before);
    EXPECT_EQ(ActiveLassos(), 1u);

    // Without a stroke nothing is stored.
    Start(SmoothSettings());
    painter->Save(false);
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before);
}

TEST_F(EdgePainters, BothStartFromTheRemovalResultAndTakeAnotherToolsSelectionAsItIs)
{
    // A background-removal result: found on the left, marks of both kinds.
    FramePtr removal = MakeFrame(PIX_FMT_GRAY8, W, H, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return static_cast<std::uint8_t>(x >= 20 && x < 100 && y >= 20 && y < 130 ? (y == 75 ? OBJECT : FOUND)
                                         : y == 5                                  ? BACKGROUND
                                                                                   : 0);
    });
    boost::intrusive_ptr<SettingsPainterSelBrushBackgroundRemoveBackground> removalSettings(
        new SettingsPainterSelBrushBackgroundRemoveBackground);
    const MaskInfo palette(Proc::CropInfo{0, W, 0, H},
                           MaskInfo::MaskInfoEx(removalSettings, Painters::PaletteBlenderSettings()));
    const MaskInfo otherTool(Proc::CropInfo{0, W, 0, H},
                             MaskInfo::MaskInfoEx(new SettingsPainterSelBrush, Painters::PaletteBlenderSettings()));
    UseBrush(9, BAND);
    for (const auto& settings : {RefineSettings(), SmoothSettings()})
    {
        const std::string name = settings->GetClassId();
        Undo()->AddMask(removal, palette);
        Start(settings);
        const FramePtr rebuilt = StartSelection(*painter);
        ASSERT_TRUE(rebuilt) << name;
        EXPECT_EQ(ByteAt(rebuilt, 60, 75), 255) << name;
        EXPECT_EQ(ByteAt(rebuilt, 60, 10), 0) << name;
        EXPECT_EQ(ByteAt(rebuilt, 150, 5), 0) << name << ": background marks are not selected";
        // The painted rectangle covers what the rebuilt selection changed against the working mask.
        const FramePtr before = dynamic_cast<Refine*>(painter.get()) ? MakeFilled(PIX_FMT_GRAY8, W, H, 0) : removal;
        EXPECT_EQ(AsRect(dynamic_cast<PhotoCorePainterBrush&>(*painter).GetPaintedRect()),
                  DifferenceBounds(before, rebuilt))
            << name;

        // A selection of another tool, shown through the palette too, is taken as it is.
        Undo()->AddMask(removal->Copy(Proc::IDataVideo::COPY_DEEP), otherTool);
        ASSERT_NO_THROW(Start(settings)) << name;
        EXPECT_EQ(Pixels(StartSelection(*painter)), Pixels(removal)) << name;
        EXPECT_TRUE(dynamic_cast<PhotoCorePainterBrush&>(*painter).GetPaintedRect().IsEmpty()) << name;
    }
}

TEST_F(EdgePainters, AFailureInsideSaveStoresNothingAndKeepsTheLasso)
{
    AddLasso();
    UseBrush(9, BAND);
    const Index before = Undo()->GetCurrentMaskIndex();
    for (const auto& settings : {RefineSettings(), SmoothSettings()})
    {
        // A start mask of another size than the picture cannot become its selection.
        Start(settings, MakeFilled(PIX_FMT_GRAY8, W / 2, H / 2, 0));
        painter->PaintXY(30, 30);
        EXPECT_THROW(painter->Save(true), PhotoCoreException) << settings->GetClassId();
        EXPECT_EQ(ActiveLassos(), 1u) << settings->GetClassId();
        EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before) << settings->GetClassId();
    }
}

TEST_F(EdgePainters, RefiningWithoutASelectionIsRefused)
{
    UseBrush(9, BAND);
    Start(RefineSettings());
    painter->PaintXY(100, 75);
    EXPECT_EQ(dynamic_cast<Refine&>(*painter).GetBaseMask(), nullptr);
    const Index before = Undo()->GetCurrentMaskIndex();
    EXPECT_THROW(painter->Save(false), PhotoCoreException);
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before);
}

TEST(EdgeRefinerScale, TheEvidenceScaleFollowsTheMedianAndIsOneWithoutEvidence)
{
    const std::vector<std::pair<double, double>> cases{{0.05, 100.0}, {3.0, 10.0}, {0.5, 10.0}, {40.0, 1.0},
                                                       {0.0, 1.0}};
    for (const auto& [median, scale] : cases)
        EXPECT_DOUBLE_EQ(Refine::EdgeRefiner::Scale(median), scale) << median;
}
}
