// Benchmark row: saving a stroke of the edge-refine brush on a 12 MP picture (the colour model
// learnt over the whole picture, the band filled from it and smoothed), against its floor in
// OpenCV: the two Gaussian blurs of the selection and one pass of the picture's colours into a
// table of every colour.

#include "RefineSave.h"

#include "../Common/PhotoBench.h"
#include "../Common/TimeInTurn.h"
#include "BenchEngine.h"

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/Blenders.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterImpl.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace RefineSaveBench
{
namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

// The centre (2000, 1500) is written out as literals in the functions below, so a change of size
// has to be carried over there.
constexpr std::uint32_t WIDTH = 4000;
constexpr std::uint32_t HEIGHT = 3000;

// Smooth gradients with grain: a photo's many colours, most of them repeated nearby.
FramePtr Photo()
{
    FramePtr frame = Proc::DataVideoFF::Create(PIX_FMT_RGB24, Conf::FrameInfo{WIDTH, HEIGHT, 1, 1});
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
    {
        std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < WIDTH; ++x)
        {
            // The products wrap modulo 2^32, and the shift keeps the top three bits, so the grain
            // runs from 0 to 7.
            const std::uint32_t grain = (x * 2654435761u ^ y * 40503u) >> 29;
            // An ellipse with half axes sqrt(1.4e6), about 1183, and sqrt(0.9e6), about 949, the
            // radii used for the lasso, the stroke and the selection. The double literals keep x -
            // 2000.0 from wrapping left of the centre.
            const bool object = (x - 2000.0) * (x - 2000.0) / 1.4e6 + (y - 1500.0) * (y - 1500.0) / 0.9e6 < 1.0;
            // No channel passes 255: the largest sum is the object's red at its right end, 150 +
            // 3183 / 40 + 7 = 236.
            row[3 * x] = static_cast<std::uint8_t>((object ? 150 + x / 40 : 20 + y / 30) + grain);
            row[3 * x + 1] = static_cast<std::uint8_t>((object ? 90 + y / 50 : 60 + x / 50) + grain);
            row[3 * x + 2] = static_cast<std::uint8_t>((object ? 40 : 120 + (x + y) / 80) + grain);
        }
    }
    return frame;
}

// The lasso around the object whose edge the band follows.
ShapeInfo Lasso()
{
    LassoInfo shape(IToolsId::NONE);
    LassoInfoDetails::Lasso item;
    for (int i = 0; i < 64; ++i)
    {
        // Steps of 5.625 degrees, from (3183, 1500) at i = 0 to (2000, 2449) at i = 16. The last
        // point does not repeat the first.
        const double angle = i * 2 * CV_PI / 64;
        item.points.emplace_back(int(2000 + 1183 * std::cos(angle)), int(1500 + 949 * std::sin(angle)), false);
    }
    shape.Settings().lassos.push_back(item);
    return ShapeInfo(shape);
}
}

void Run(int rounds)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "bench-photo-engine-refine").string();
    const FramePtr photo = Photo();
    IPhotoCore::Ptr engine = PhotoEngineBench::OpenEngine(photo, folder, "/pictures/refine.png");
    // The painter is built by hand below instead of through PaintInit, so its undo storage has to
    // be fetched from the concrete engine. The cast is unchecked and relies on Create returning a
    // PhotoCoreImpl.
    const IPhotoCoreUndo::Ptr& undo = static_cast<PhotoCoreImpl&>(*engine).GetUndoStorage();
    SettingsBrush brush;
    brush.size = 60;
    brush.index = BrushIndex::INDEX_SELECT_REFINE_EDGE;
    engine->SetBrush(brush);
    const boost::intrusive_ptr<IPhotoCoreBrush> engineBrush = engine->GetBrush();
    const boost::intrusive_ptr<Blender::IBlendersFactory> blenders =
        Blender::BlendersFactory::Create(Core::CoreManager::Instance()->GetEffectFactory());
    const boost::intrusive_ptr<const ISettingsPainter> settings(new SettingsPainterSelBrushRefineRemoveBackground);
    const FramePtr noStartMask;
    std::shared_ptr<ICacheInfo> cacheInfo;

    // Each round a stroke along the object's right edge, painted before the timing; then saved.
    std::unique_ptr<IPhotoCorePainter> painter;
    const auto prepare = [&] {
        engine->SetShape(Lasso(), nullptr);
        // The values are matched to the members by position, so their order must follow the
        // declaration of Initializer.
        const IPhotoCorePainter::Initializer initializer{settings,   engineBrush, undo,      engine.get(),
                                                         blenders,   noStartMask, cacheInfo, false};
        // The new painter is created before reset destroys the previous round's, so two exist for
        // a moment.
        painter.reset(Painters::PhotoCorePainterImpl::Create(initializer));
        painter->Start(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
        for (int i = -16; i <= 16; ++i)
        {
            // 33 points from -60 to 60 degrees, 3.75 degrees apart: i = -16 gives (2591, 678) and
            // i = 16 gives (2591, 2321). Both coordinates stay positive, as the conversion to
            // unsigned requires.
            const double angle = i * CV_PI / 48;
            painter->PaintXY(unsigned(2000 + 1183 * std::cos(angle)), unsigned(1500 + 949 * std::sin(angle)));
        }
    };

    // A view of the photo's pixels without a copy, so photo must stay alive while the baseline
    // runs.
    const cv::Mat colours(int(HEIGHT), int(WIDTH), CV_8UC3, photo->GetPlane(0).GetRow(0),
                          std::size_t(photo->GetPlane(0).GetStride()));
    cv::Mat selection(int(HEIGHT), int(WIDTH), CV_8UC1, cv::Scalar(0));
    cv::ellipse(selection, cv::Point(2000, 1500), cv::Size(1183, 949), 0, 0, 360, cv::Scalar(255), cv::FILLED);
    const auto floor = [&] {
        cv::Mat soft, wide;
        cv::GaussianBlur(selection, soft, cv::Size(0, 0), 1.0, 1.0, cv::BORDER_REPLICATE);
        // One float for each of the 2^24 RGB values, 64 MiB. The trailing parentheses zero it, and
        // since it is allocated inside the lambda, that cost belongs to the measured floor.
        std::unique_ptr<float[]> table(new float[1u << 24]());
        for (int y = 0; y < colours.rows; ++y)
        {
            const std::uint8_t* pixel = colours.ptr<std::uint8_t>(y);
            const std::uint8_t* s = soft.ptr<std::uint8_t>(y);
            // The three bytes form the index: (1, 2, 3) lands at 65536 + 512 + 3 = 66051. The
            // weight is signed: a selected pixel adds 255, an unselected one subtracts 255, and a
            // soft value of 128 adds 1.
            for (int x = 0; x < colours.cols; ++x, pixel += 3)
                table[std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[2]] += float(2 * s[x] - 255);
        }
        cv::GaussianBlur(soft, wide, cv::Size(0, 0), 5.0, 5.0, cv::BORDER_REPLICATE);
    };

    // The painter is captured by reference because prepare replaces it.
    const auto [ours, baseline] = BenchTiming::TimeInTurn(rounds, prepare, [&] { painter->Save(false); }, floor);
    PhotoBench::Report("refine save 12 MP / 2 GaussianBlur + colour table", ours, baseline, 2.0);
    // The painter goes first because it was given a raw pointer to the engine; the folder goes
    // last because it holds the engine's swap files.
    painter.reset();
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
}
