/*
 * Checks the grid solver on random grids against an independent maximum flow from Boost.Graph and
 * against the capacity of the cut it reports. Any cut is at least as large as any flow, so
 * equality of the two shows that both are optimal. RandomCaps feeds the same capacities to the
 * solver and to BoostMaxFlow, while Recorder counts progress and polls and can ask for a stop.
 * Further tests cover an early stop and worker threads that fail to start.
 */
#include <GridCut/GridGraph_2D_4C_MT.h>

#include <Korvel/Core/ProgressControllerStub.h>

#include <boost/graph/boykov_kolmogorov_max_flow.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <pthread.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

using Grid = GridGraph_2D_4C_MT<short, short, short>;

namespace
{
// Arrays are in row-major order, as set_caps expects. Border pixels also carry values for edges
// that leave the grid; the solver and both checks below ignore them.
struct Caps
{
    int width = 0;
    int height = 0;
    std::vector<short> source, sink, left, right, up, down;
};

// Sparse terminal links (as label marks give them) over neighbour links of 1 ... 1025.
Caps RandomCaps(int width, int height, unsigned seed)
{
    Caps c;
    c.width = width;
    c.height = height;
    const std::size_t n = static_cast<std::size_t>(width) * height;
    for (auto* v : {&c.source, &c.sink, &c.left, &c.right, &c.up, &c.down})
        v->assign(n, 0);
    std::mt19937 random(seed);
    // An edge and its reverse add up to at most 2050, so the residuals stay well within a short.
    std::uniform_int_distribution<int> link(1, 1025), terminal(0, 100), pick(0, 15);
    for (std::size_t i = 0; i < n; ++i)
    {
        // Of the 16 kinds, 3 to 15 leave both terminal links at 0, so about 13 in 16 pixels have
        // none.
        const int kind = pick(random);
        if (kind == 0)
            c.source[i] = static_cast<short>(terminal(random));
        else if (kind == 1)
            c.sink[i] = static_cast<short>(terminal(random));
        else if (kind == 2)
        {
            // With both links present, part of the flow passes straight through the pixel: source
            // 70 and sink 30 give 30 at once and leave 40 from the source.
            c.source[i] = static_cast<short>(terminal(random));
            c.sink[i] = static_cast<short>(terminal(random));
        }
        c.left[i] = static_cast<short>(link(random));
        c.right[i] = static_cast<short>(link(random));
        c.up[i] = static_cast<short>(link(random));
        c.down[i] = static_cast<short>(link(random));
    }
    return c;
}

// The same grid as a Boost.Graph network: pixels 0 ... n - 1, then the source and the sink. Each
// pixel's out-edges are, in order: to the source, to the sink, then its existing neighbours left,
// right, up, down; the source's and the sink's out-edges follow the pixels in order.
long long BoostMaxFlow(Caps const& c)
{
    using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, boost::no_property,
                                                     boost::no_property, std::uint32_t, std::uint32_t>;
    const int w = c.width, h = c.height;
    const std::uint32_t n = static_cast<std::uint32_t>(w * h), s = n, t = n + 1;
    auto exists = [&](std::uint32_t i, int d) {
        const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        // Directions are numbered left 0, right 1, up 2, down 3, matching the order of the
        // capacity arrays.
        return d == 0 ? x > 0 : d == 1 ? x < w - 1 : d == 2 ? y > 0 : y < h - 1;
    };
    // Valid only where exists holds; otherwise the result is another row's pixel or out of range.
    auto neighbour = [&](std::uint32_t i, int d) {
        return d == 0 ? i - 1 : d == 1 ? i + 1 : d == 2 ? i - static_cast<std::uint32_t>(w) : i + static_cast<std::uint32_t>(w);
    };
    // Position of each vertex's first out-edge in edges, from which the reverse edges are found by
    // arithmetic instead of a search.
    std::vector<std::uint32_t> first(n + 2);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    std::vector<long> capacity;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        first[i] = static_cast<std::uint32_t>(edges.size());
        // The algorithm needs a reverse for every edge, so the link back to the source is present
        // with capacity 0.
        edges.emplace_back(i, s);
        capacity.push_back(0);
        edges.emplace_back(i, t);
        capacity.push_back(c.sink[i]);
        const std::vector<short>* caps[4] = {&c.left, &c.right, &c.up, &c.down};
        for (int d = 0; d < 4; ++d)
            if (exists(i, d))
            {
                edges.emplace_back(i, neighbour(i, d));
                capacity.push_back((*caps[d])[i]);
            }
    }
    first[s] = static_cast<std::uint32_t>(edges.size());
    for (std::uint32_t i = 0; i < n; ++i)
    {
        edges.emplace_back(s, i);
        capacity.push_back(c.source[i]);
    }
    first[t] = static_cast<std::uint32_t>(edges.size());
    for (std::uint32_t i = 0; i < n; ++i)
    {
        edges.emplace_back(t, i);
        capacity.push_back(0);
    }
    // Skips the two terminal edges, then counts the existing neighbours before d. For the top-left
    // pixel of a 3 x 3 grid, down follows only right, so its slot is first + 3.
    auto slot = [&](std::uint32_t i, int d) {
        std::uint32_t k = first[i] + 2;
        for (int e = 0; e < d; ++e)
            k += exists(i, e) ? 1 : 0;
        return k;
    };
    std::vector<std::uint32_t> reverseIndex(edges.size());
    // In a 2 x 1 grid, first is 0, 3, 6, 8: edge 0 (pixel 0 to source) pairs with 6, and edge 2
    // (pixel 0 to pixel 1) pairs with 5.
    for (std::uint32_t i = 0; i < n; ++i)
    {
        reverseIndex[first[i]] = first[s] + i;
        reverseIndex[first[s] + i] = first[i];
        reverseIndex[first[i] + 1] = first[t] + i;
        reverseIndex[first[t] + i] = first[i] + 1;
        for (int d = 0; d < 4; ++d)
            if (exists(i, d))
                reverseIndex[slot(i, d)] = slot(neighbour(i, d), d ^ 1);
    }
    // Edges must be sorted by their start vertex, which holds because pixels, source and sink were
    // added in number order. The edge index then equals the position in edges, and the capacity
    // map relies on that.
    Graph g(boost::edges_are_sorted, edges.begin(), edges.end(), n + 2);
    using Edge = boost::graph_traits<Graph>::edge_descriptor;
    auto edgeIndex = get(boost::edge_index, g);
    std::vector<Edge> edgeByIndex(edges.size());
    auto range = boost::edges(g);
    for (auto it = range.first; it != range.second; ++it)
        edgeByIndex[get(edgeIndex, *it)] = *it;
    // Boost wants reverse edges as descriptors, not positions, hence the detour through
    // edgeByIndex.
    std::vector<Edge> reverse(edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k)
        reverse[k] = edgeByIndex[reverseIndex[k]];
    std::vector<long> residual(edges.size());
    std::vector<Edge> predecessor(n + 2);
    std::vector<boost::default_color_type> colour(n + 2);
    std::vector<long> distance(n + 2);
    auto vertexIndex = get(boost::vertex_index, g);
    return boost::boykov_kolmogorov_max_flow(
        g, boost::make_iterator_property_map(capacity.begin(), edgeIndex),
        boost::make_iterator_property_map(residual.begin(), edgeIndex),
        boost::make_iterator_property_map(reverse.begin(), edgeIndex),
        boost::make_iterator_property_map(predecessor.begin(), vertexIndex),
        boost::make_iterator_property_map(colour.begin(), vertexIndex),
        boost::make_iterator_property_map(distance.begin(), vertexIndex), vertexIndex, s, t);
}

// The capacity of the cut the solver reports: terminal links cut plus edges from the source side
// to the sink side.
long long CutCapacity(Grid const& grid, Caps const& c)
{
    long long cut = 0;
    const std::vector<short>* caps[4] = {&c.left, &c.right, &c.up, &c.down};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
        {
            const int i = grid.node_id(x, y);
            const bool source = grid.get_segment(i) == Grid::SOURCE;
            // A pixel on the source side cuts its link to the sink, and one on the sink side cuts
            // its link from the source.
            cut += source ? c.sink[static_cast<std::size_t>(i)] : c.source[static_cast<std::size_t>(i)];
            // Edges from the sink side back to the source side do not count towards a cut.
            if (!source)
                continue;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int d = 0; d < 4; ++d)
                if (nx[d] >= 0 && nx[d] < c.width && ny[d] >= 0 && ny[d] < c.height &&
                    grid.get_segment(grid.node_id(nx[d], ny[d])) == Grid::SINK)
                    cut += (*caps[d])[static_cast<std::size_t>(i)];
        }
    return cut;
}

// The counters are atomic because several workers report and poll at the same time; maximum is
// plain because the solver sets it in its constructor, before any worker exists.
class Recorder final : public Korvel::Core::ProgressControllerStub
{
public:
    void SetMaximum(long long value) override { maximum = value; }
    void IncProgress(long long step) override { units.fetch_add(step); }
    // fetch_add returns the old count, so adding 1 gives this poll's own number. With stopAtPoll
    // at 40, the 40th poll is the first to answer true, and later ones do so too.
    bool CheckForStop() const override { return polls.fetch_add(1) + 1 >= stopAtPoll; }

    long long maximum = -1;
    std::atomic<long long> units{0};
    mutable std::atomic<long long> polls{0};
    long long stopAtPoll = std::numeric_limits<long long>::max();
};
}

TEST(GridCutTest, FlowEqualsBoostMaxFlowAndTheCutIsMinimal)
{
    struct Row
    {
        int width, height;
        long long blocks, borders;
    };
    // Blocks are 640 wide: 2000 x 1500 needs 4 x 3 = 12 blocks with 4 * 2 + 3 * 3 = 17 borders,
    // and 641 x 641 leaves strips one pixel wide. The single-pixel grid has one block and takes
    // the path without workers.
    const Row rows[] = {{1, 1, 1, 0}, {1, 700, 2, 1}, {641, 641, 4, 4}, {2000, 1500, 12, 17}};
    unsigned seed = 7;
    for (const Row& row : rows)
    {
        const Caps caps = RandomCaps(row.width, row.height, seed++);
        boost::intrusive_ptr<Recorder> recorder(new Recorder);
        Grid grid(row.width, row.height, 12, 640, recorder);
        EXPECT_EQ(recorder->maximum, row.blocks + row.borders) << row.width << "x" << row.height;
        grid.set_caps(caps.source.data(), caps.sink.data(), caps.left.data(), caps.right.data(), caps.up.data(),
                      caps.down.data());
        grid.compute_maxflow();
        EXPECT_FALSE(grid.stopped());
        const long long expected = BoostMaxFlow(caps);
        EXPECT_EQ(grid.get_flow(), expected) << row.width << "x" << row.height;
        EXPECT_EQ(CutCapacity(grid, caps), expected) << row.width << "x" << row.height;
        // The borders are added only by the final run, so the full sum shows that each stage
        // reported its share.
        EXPECT_EQ(recorder->units.load(), row.blocks + row.borders) << row.width << "x" << row.height;
    }
}

TEST(GridCutTest, AStopRequestEndsTheSolverSoon)
{
    // The stop is answered from the solver's own count of polls, so it always comes at the same
    // point of its work (inside the first blocks: one poll before each block and one every 2048
    // steps of a block's run), whatever the threads' scheduling. Once told, each worker stops at
    // its next poll: none asks again, and no block finishes past the point it had reached.
    const Caps caps = RandomCaps(2000, 1500, 99);
    const long long stopAtPoll = 40;
    for (const int threads : {1, 12})
    {
        boost::intrusive_ptr<Recorder> recorder(new Recorder);
        recorder->stopAtPoll = stopAtPoll;
        Grid grid(caps.width, caps.height, threads, 640, recorder);
        grid.set_caps(caps.source.data(), caps.sink.data(), caps.left.data(), caps.right.data(), caps.up.data(),
                      caps.down.data());
        grid.compute_maxflow();
        EXPECT_TRUE(grid.stopped()) << threads;
        const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
        // Mirrors the solver's own choice of worker count, with 12 as the number of blocks. With 8
        // workers the bound below is 39 + 8 = 47 polls.
        const long long workers = std::min({threads, 12, static_cast<int>(hardware)});
        // Polls before the stop, then at most one more per worker racing the first to see it.
        EXPECT_LE(recorder->polls.load(), stopAtPoll - 1 + workers) << threads;
        EXPECT_LT(recorder->units.load(), 12 + 17) << threads << ": not every block and border was solved";
        // Only a single thread makes the count exact. Poll 1 comes before the block, so poll 40
        // falls at step 39 * 2048 = 79872 of its run.
        if (threads == 1)
        {
            // 39 polls into its first 640 x 640 block, far from its end: stopped inside it.
            EXPECT_EQ(recorder->polls.load(), stopAtPoll);
            EXPECT_EQ(recorder->units.load(), 0);
        }
    }
}

TEST(GridCutTest, WorkerThreadsThatCannotStartLeaveTheBlocksToTheCaller)
{
    // Every new thread asks for a stack larger than the address space, so none can start; the
    // caller's own thread then solves every block, exactly.
    const Caps caps = RandomCaps(641, 641, 5);
    // Keeps the default attributes so they can be put back: the change below holds for the whole
    // process and would otherwise reach later tests.
    pthread_attr_t standard;
    ASSERT_EQ(pthread_getattr_default_np(&standard), 0);
    pthread_attr_t huge;
    ASSERT_EQ(pthread_attr_init(&huge), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&huge, std::size_t(1) << 52), 0);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    bool started = true;
    try
    {
        // Probes that thread creation really fails under these attributes; without that, the rest
        // would pass without testing the fallback. The join matters if a thread does start, since
        // destroying a joinable one ends the program.
        std::thread([] {}).join();
    }
    catch (const std::system_error&)
    {
        started = false;
    }
    boost::intrusive_ptr<Recorder> recorder(new Recorder);
    Grid grid(caps.width, caps.height, 12, 640, recorder);
    grid.set_caps(caps.source.data(), caps.sink.data(), caps.left.data(), caps.right.data(), caps.up.data(),
                  caps.down.data());
    // An exception is caught and kept as text, so the default attributes are restored before
    // anything is checked.
    std::string failure;
    try
    {
        grid.compute_maxflow();
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    pthread_setattr_default_np(&standard);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&standard);

    EXPECT_FALSE(started) << "a thread started with a stack beyond the address space";
    // An empty text means the failed thread start did not escape from compute_maxflow.
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(grid.stopped());
    const long long expected = BoostMaxFlow(caps);
    EXPECT_EQ(grid.get_flow(), expected);
    EXPECT_EQ(CutCapacity(grid, caps), expected);
    // A 641 x 641 grid has 2 x 2 blocks and 4 borders, all of them reported although the extra
    // threads could not start.
    EXPECT_EQ(recorder->units.load(), 4 + 4);
}
