#pragma once

// Exact maximum flow and minimum cut of a 4-connected width x height grid with capacities to the
// source and the sink. The grid is cut into square blocks; a Boykov-Kolmogorov run solves each
// block on its own (edges between blocks untouched) on worker threads, and one more run over the
// whole residual grid then finds the paths that cross block borders, so the result is the exact
// maximum flow of the grid.
//
// Progress: the constructor sets the controller's maximum to the number of blocks plus the number
// of block borders and its progress to 0; every finished block adds 1 and the final run adds the
// rest. CheckForStop is polled between blocks and every few thousand steps inside a run; once it
// answers true, compute_maxflow returns early and the cut is meaningless.
//
// Residual capacities are kept in NCap: the sum of an edge's capacity and its reverse's must fit.

#include "GridCut/Details/GridMaxFlowPass.h"

#include <Korvel/Core/IProgressController.h>

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

template <class TCap, class NCap, class Flow>
class GridGraph_2D_4C_MT
{
public:
    enum Segment
    {
        SOURCE = 0,
        SINK = 1,
    };

    GridGraph_2D_4C_MT(int width, int height, int threads, int blockSize,
                       boost::intrusive_ptr<Korvel::Core::IProgressController> progress)
        : m_threads(std::max(threads, 1)), m_blockSize(std::max(blockSize, 1)), m_progress(std::move(progress))
    {
        if (width <= 0 || height <= 0)
            throw std::invalid_argument("grid size must be positive");
        m_blocksX = (width + m_blockSize - 1) / m_blockSize;
        m_blocksY = (height + m_blockSize - 1) / m_blockSize;
        m_borders = static_cast<long long>(m_blocksX) * (m_blocksY - 1) + static_cast<long long>(m_blocksY) * (m_blocksX - 1);
        m_state.Allocate(width, height);
        if (m_progress)
        {
            m_progress->SetMaximum(static_cast<long long>(m_blocksX) * m_blocksY + m_borders);
            m_progress->SetProgress(0);
        }
    }

    int node_id(int x, int y) const { return y * m_state.width + x; }

    // Capacities per node in row-major order: to the source, to the sink, and of the edges from
    // the node to its left, right, upper and lower neighbour (those leaving the grid are ignored).
    void set_caps(TCap const* source, TCap const* sink, NCap const* left, NCap const* right, NCap const* up,
                  NCap const* down)
    {
        const int w = m_state.width, h = m_state.height;
        m_baseFlow = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const std::size_t i = static_cast<std::size_t>(node_id(x, y));
                const long long s = source[i], t = sink[i];
                m_baseFlow += std::min(s, t);
                m_state.terminal[i] = static_cast<TCap>(s - t);
                NCap* r = &m_state.residual[i * 4];
                r[GridCut::Details::LEFT] = x > 0 ? left[i] : NCap(0);
                r[GridCut::Details::RIGHT] = x < w - 1 ? right[i] : NCap(0);
                r[GridCut::Details::UP] = y > 0 ? up[i] : NCap(0);
                r[GridCut::Details::DOWN] = y < h - 1 ? down[i] : NCap(0);
            }
    }

    void compute_maxflow()
    {
        m_stopped = false;
        long long flow = m_baseFlow;
        const int blocks = m_blocksX * m_blocksY;
        if (blocks > 1)
        {
            std::atomic<int> next{0};
            std::atomic<long long> blockFlow{0};
            auto work = [&] {
                for (int b; (b = next.fetch_add(1)) < blocks;)
                {
                    if (StopRequested())
                        return;
                    const int bx = b % m_blocksX, by = b / m_blocksX;
                    GridCut::Details::GridMaxFlowPass<TCap, NCap> pass(
                        m_state, bx * m_blockSize, by * m_blockSize, std::min((bx + 1) * m_blockSize, m_state.width),
                        std::min((by + 1) * m_blockSize, m_state.height));
                    const bool finished = pass.Run([this] { return StopRequested(); });
                    blockFlow.fetch_add(pass.Flow());
                    if (!finished)
                        return;
                    if (m_progress)
                        m_progress->IncProgress(1);
                }
            };
            const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
            const int workers = std::min({m_threads, blocks, static_cast<int>(hardware)});
            std::vector<std::thread> pool;
            pool.reserve(static_cast<std::size_t>(workers - 1));
            for (int i = 1; i < workers; ++i)
            {
                try
                {
                    pool.emplace_back(work);
                }
                catch (const std::system_error&)
                {
                    // The blocks are shared out as they are taken: fewer threads still solve them all.
                    break;
                }
            }
            work();
            for (std::thread& thread : pool)
                thread.join();
            flow += blockFlow.load();
            if (m_stopped.load())
                return;
        }
        GridCut::Details::GridMaxFlowPass<TCap, NCap> pass(m_state, 0, 0, m_state.width, m_state.height);
        if (!pass.Run([this] { return StopRequested(); }))
            return;
        flow += pass.Flow();
        m_flow = flow;
        if (m_progress)
            m_progress->IncProgress(blocks > 1 ? m_borders : 1);
    }

    long long get_flow() const { return m_flow; }

    bool stopped() const { return m_stopped.load(); }

    // After compute_maxflow: SOURCE for nodes the source still reaches in the residual grid.
    Segment get_segment(int node) const
    {
        return m_state.tree[static_cast<std::size_t>(node)] == GridCut::Details::TREE_SOURCE ? SOURCE : SINK;
    }

private:
    bool StopRequested()
    {
        if (m_stopped.load(std::memory_order_relaxed))
            return true;
        if (m_progress && m_progress->CheckForStop())
        {
            m_stopped.store(true);
            return true;
        }
        return false;
    }

    GridCut::Details::GridState<TCap, NCap> m_state;
    const int m_threads;
    const int m_blockSize;
    boost::intrusive_ptr<Korvel::Core::IProgressController> m_progress;
    int m_blocksX = 0;
    int m_blocksY = 0;
    long long m_borders = 0;
    long long m_baseFlow = 0;
    long long m_flow = 0;
    std::atomic<bool> m_stopped{false};
};
