/*
 * Cuts a photo into foreground and background: differences between neighbouring pixels become link
 * capacities, a minimum cut is solved over them, and the side each pixel falls on is written out
 * as a label. ProcessInternalImpl runs the stages in a fixed order: PrepareGraph picks a reader
 * for the pixel format and ends in PrepareCapacities, which hands the finished arrays to the
 * solver; Compute solves; MakeResult swaps the mask in for the photo. The solver lives for one
 * run, while m_image carries the pixels from PrepareGraph to PrepareCapacities.
 */
#include "GridGraph.h"

#include "ForwardingProgressController.h"

#include <Korvel/Core/ProgressControllerStub.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Korvel::Proc
{
namespace
{
// Finite, so a mark can be outvoted: with four neighbours of its own colour, splitting a marked
// pixel from them costs 4 * 1025 = 4100, cutting its terminal link only 1024.
constexpr short TERMINAL_CAPACITY = 1024;

// Capacity of the link between two pixels whose (scaled) squared difference is d2: the integer
// part of exp(-d2 / 16) * 1024 + 1, from 1025 for equal pixels down to 1.
class NeighbourCapacity
{
public:
    // Fills the table until the capacity falls to 1. With scale 1 that leaves d2 from 0 to 110,
    // with scale 9 from 0 to 998.
    explicit NeighbourCapacity(double scale)
    {
        for (int d2 = 0;; ++d2)
        {
            // The + 1 keeps each link at 1 or more, so neighbours never come fully apart. With
            // scale 1, d2 = 16 gives exp(-1) * 1024 + 1 = 377.7, stored as 377.
            const short c = static_cast<short>(std::exp(-0.0625 * (d2 / scale)) * 1024.0 + 1.0);
            if (c <= 1)
                break;
            m_table.push_back(c);
        }
    }

    short operator()(int d2) const
    {
        // Past the table the capacity stays 1; on the grey path that starts at a difference of 11
        // (d2 = 121).
        return d2 < static_cast<int>(m_table.size()) ? m_table[static_cast<std::size_t>(d2)] : short(1);
    }

private:
    std::vector<short> m_table;
};

}

// The stub lets a run report progress and ask for a stop without a null test when no controller
// has been set.
GridGraph::GridGraph(boost::intrusive_ptr<IEffectFactory const> const& factory,
                     boost::intrusive_ptr<IFactoryDataVideo const> const& data)
    : EffectBaseTwoInput(factory, data), m_progress(new Core::ProgressControllerStub)
{
}

boost::intrusive_ptr<ITwoInputEffectVideo> GridGraph::Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                             boost::intrusive_ptr<IFactoryDataVideo const> const& data)
{
    return boost::intrusive_ptr<ITwoInputEffectVideo>(new GridGraph(factory, data));
}

// Blocks are counted rounded up, and the BLOCK_SIZE term grows with the borders between adjacent
// blocks. A 1000 x 1000 photo has 2 x 2 blocks and 4 such borders: 4 * (9000000 + 2560) + 1984 =
// 36012224.
long long GridGraph::MemoryEstimate(long long width, long long height)
{
    const long long bw = (width + BLOCK_SIZE - 1) / BLOCK_SIZE;
    const long long bh = (height + BLOCK_SIZE - 1) / BLOCK_SIZE;
    return 4 * (9 * width * height + BLOCK_SIZE * (bw * (bh - 1) + bh * (bw - 1))) + 1984;
}

void GridGraph::SetProgressController(boost::intrusive_ptr<Core::IProgressController> const& controller)
{
    // Must not be null: ProcessInternalImpl uses it unchecked.
    m_progress = controller;
}

void GridGraph::UpdateStatistic(Core::Property& statistic) const
{
    // The converter exists only once a photo has needed converting; before that there is nothing
    // to add.
    if (m_converter)
        statistic.Add(m_converter->GetStatistic());
}

void GridGraph::ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame,
                                    boost::intrusive_ptr<IDataVideo const> const& labels)
{
    const Conf::FrameInfo info = frame->GetFrameInfo(), labelInfo = labels->GetFrameInfo();
    // PrepareCapacities reads the label rows at the photo's coordinates, so a smaller mask would
    // be read past its end.
    if (info.width != labelInfo.width || info.height != labelInfo.height)
        Details::RefuseInput("The label mask must have the photo's size", BOOST_CURRENT_LOCATION);
    m_progress->SetMaximum(100);
    m_progress->SetProgress(0);
    const int w = static_cast<int>(info.width), h = static_cast<int>(info.height);
    VLOG(30) << "Allocate memory for GridGraph: " << MemoryEstimate(w, h);

    // The solver's share of 34 and the 66 that PrepareCapacities takes make up the maximum of 100;
    // change them together.
    boost::intrusive_ptr<Core::IProgressController> solverProgress = CreateForwardingProgressController(m_progress, 34.0);
    Solver graph(w, h, SOLVER_THREADS, BLOCK_SIZE, solverProgress);
    VLOG(30) << "Prepare GridGraph graph";
    PrepareGraph(frame, labels, graph);
    // On a stop PrepareCapacities returns before set_caps, so Compute must not run on that graph.
    if (solverProgress->CheckForStop())
        return;
    VLOG(30) << "Compute GridGraph graph";
    Compute(graph);
    // Last way out that leaves the caller's frame pointer as it was; MakeResult replaces it.
    if (solverProgress->CheckForStop())
        return;
    VLOG(30) << "Prepare GridGraph result";
    MakeResult(frame, labels, graph);
    VLOG(30) << "GridGraph done";
}

void GridGraph::PrepareGraph(boost::intrusive_ptr<IDataVideo>& frame,
                             boost::intrusive_ptr<IDataVideo const> const& labels, Solver& solver)
{
    // The conversion below is given m_image instead of frame, so frame keeps pointing to the photo
    // if the run is stopped.
    m_image = frame;
    switch (static_cast<int>(frame->GetPixelFormat()))
    {
    // The cases differ only in bytes per pixel and in where the three colour bytes start. Their
    // order doesn't matter, since the squared differences are summed, and a fourth byte has no
    // influence on the cut.
    case 8:
        PrepareGraphGrayscale(labels, solver);
        return;
    case 2:
    case 3:
        PrepareGraphRGB(labels, solver, 3, 0);
        return;
    case 26:
    case 28:
    case 121:
    case 123:
        PrepareGraphRGB(labels, solver, 4, 0);
        return;
    case 25:
    case 27:
    case 120:
    case 122:
        PrepareGraphRGB(labels, solver, 4, 1);
        return;
    default:
        break;
    }
    // Other formats are compared by grey value alone. The converter is made on first need and kept
    // for later photos.
    if (!m_converter)
    {
        m_converter = m_factory->CreateOneInputEffectVideo(SettingsColorspaceConverter::CLASS_ID, ImplNames::DEFAULT,
                                                           nullptr);
        SettingsColorspaceConverter settings({PixFmt(8)}, true);
        settings.SetPadColor(0, 0, 0);
        m_converter->SetSettings(static_cast<Settings const&>(settings));
    }
    // Has to come before PrepareGraphGrayscale, which reads one byte per pixel from m_image.
    m_converter->Process(m_image);
    PrepareGraphGrayscale(labels, solver);
}

void GridGraph::PrepareGraphGrayscale(boost::intrusive_ptr<IDataVideo const> const& labels, Solver& solver) const
{
    PrepareCapacities(labels, solver, 1, true, [](std::uint8_t const* p, std::uint8_t const* q) {
        const int d = static_cast<int>(*p) - static_cast<int>(*q);
        return d * d;
    });
}

void GridGraph::PrepareGraphRGB(boost::intrusive_ptr<IDataVideo const> const& labels, Solver& solver,
                                int bytesPerPixel, int colourOffset) const
{
    // The sum is at most 3 * 255 * 255 = 195075, which fits an int but not a short; the capacity
    // table brings it back to short range.
    PrepareCapacities(labels, solver, bytesPerPixel, false, [colourOffset](std::uint8_t const* p, std::uint8_t const* q) {
        int sum = 0;
        for (int c = colourOffset; c < colourOffset + 3; ++c)
        {
            const int d = static_cast<int>(p[c]) - static_cast<int>(q[c]);
            sum += d * d;
        }
        return sum;
    });
}

// The grey path compares the full label settings with the bytes, the colour path their low bytes.
template <class Difference>
void GridGraph::PrepareCapacities(boost::intrusive_ptr<IDataVideo const> const& labels, Solver& solver,
                                  int bytesPerPixel, bool fullLabels, Difference const& difference) const
{
    boost::intrusive_ptr<IDataVideo const> image = m_image;
    const Conf::FrameInfo info = image->GetFrameInfo();
    const int w = static_cast<int>(info.width), h = static_cast<int>(info.height);
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Starts as zeros, which stay where nothing is written: unmarked pixels have no terminal link,
    // and pixels on the photo's edge have no link outwards.
    std::vector<short> source(n), sink(n), left(n), right(n), up(n), down(n);
    // Colour sums are divided by 9: a difference of 12 in one channel (144 / 9 = 16) gives 377,
    // the same as a grey difference of 4.
    const NeighbourCapacity capacity(bytesPerPixel == 1 ? 1.0 : 9.0);

    // For settings from 0 to 255 both forms agree. A setting of 300 would match no mark on the
    // grey path, but byte 44 on the colour path.
    const int foreground = fullLabels ? m_settings.first : (m_settings.first & 0xFF);
    const int background = fullLabels ? m_settings.second : (m_settings.second & 0xFF);
    boost::intrusive_ptr<Core::IProgressController> stageProgress = CreateForwardingProgressController(m_progress, 66.0);
    stageProgress->SetMaximum(h - 1);
    const auto pixels = image->GetPlane(0);
    const auto marks = labels->GetPlane(0);
    const std::ptrdiff_t stride = pixels.GetStride();
    for (int y = 0; y < h; ++y)
    {
        std::uint8_t const* row = pixels.GetRow(static_cast<std::uint32_t>(y));
        std::uint8_t const* labelRow = marks.GetRow(static_cast<std::uint32_t>(y));
        for (int x = 0; x < w; ++x)
        {
            if (stageProgress->CheckForStop())
                return;
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            const int label = labelRow[x];
            // If both settings hold the same value, the mark counts as foreground.
            if (label == foreground)
                source[i] = TERMINAL_CAPACITY;
            else if (label == background)
                sink[i] = TERMINAL_CAPACITY;
            std::uint8_t const* p = row + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
            // Each pair is measured once, from its left or upper pixel, and stored for both
            // directions, so the link is symmetric. With w = 4, pixel 1 sets right[1] and left[2],
            // and below it down[1] and up[5].
            if (x < w - 1)
            {
                const short c = capacity(difference(p, p + bytesPerPixel));
                right[i] = c;
                left[i + 1] = c;
            }
            if (y < h - 1)
            {
                const short c = capacity(difference(p, p + stride));
                down[i] = c;
                up[i + static_cast<std::size_t>(w)] = c;
            }
        }
        stageProgress->IncProgress(1);
    }
    // Reached only if no stop was seen, so the solver gets complete arrays or none.
    solver.set_caps(source.data(), sink.data(), left.data(), right.data(), up.data(), down.data());
}

void GridGraph::Compute(Solver& solver) const
{
    // Needs the capacities from PrepareGraph, and must finish before MakeResult asks for segments.
    solver.compute_maxflow();
}

void GridGraph::MakeResult(boost::intrusive_ptr<IDataVideo>& frame,
                           boost::intrusive_ptr<IDataVideo const> const& labels, Solver const& solver) const
{
    boost::intrusive_ptr<IDataVideo> out = m_factoryData->CreateDataVideo(PixFmt(8), labels->GetFrameInfo());
    frame = out;
    const Conf::FrameInfo info = out->GetFrameInfo();
    const auto plane = out->GetPlane(0);
    const auto foreground = static_cast<std::uint8_t>(m_settings.first);
    const auto background = static_cast<std::uint8_t>(m_settings.second);
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        std::uint8_t* row = plane.GetRow(y);
        // Everything not on the sink side becomes foreground, so the mask holds no value besides
        // the two labels.
        for (std::uint32_t x = 0; x < info.width; ++x)
            row[x] = solver.get_segment(solver.node_id(static_cast<int>(x), static_cast<int>(y))) == Solver::SINK
                         ? background
                         : foreground;
    }
}
}
