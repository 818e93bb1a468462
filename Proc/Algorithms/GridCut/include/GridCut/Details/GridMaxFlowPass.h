/*
 * Grows a source tree and a sink tree from the nodes with terminal capacity until an edge joins
 * them, pushes flow along that path and repairs the trees before growing again. Run drives the
 * cycle: Grow finds the meeting edge, Augment queues the nodes whose link to their parent is used
 * up, and Adopt empties that queue before the next growth. Each run rebuilds its trees from the
 * residual capacities, so a later run over a larger rectangle continues from the flow already
 * pushed. When a run ends by itself, the tree labels left in the shared state give the rectangle's
 * cut.
 */
#pragma once

// One Boykov-Kolmogorov run over a rectangle of a 4-connected grid whose residual capacities are
// kept in shared arrays. Edges that leave the rectangle are left alone, so runs over disjoint
// rectangles may go on at the same time on different threads.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace GridCut::Details
{
// Directions of a node's four edges; each edge's residual lives with the node it leaves.
enum Direction : std::uint8_t
{
    LEFT = 0,
    RIGHT = 1,
    UP = 2,
    DOWN = 3,
};

inline constexpr std::uint8_t Opposite(std::uint8_t direction)
{
    // Flipping the lowest bit pairs LEFT 0 with RIGHT 1 and UP 2 with DOWN 3, so the enum must
    // keep opposite directions in such pairs.
    return direction ^ 1u;
}

// Parent links beyond the four directions.
inline constexpr std::uint8_t PARENT_TERMINAL = 4;
// An orphan keeps its tree label while it waits for a new parent, whereas PARENT_NONE goes with a
// free node. Both values lie above 3, so p < 4 picks out the real directions.
inline constexpr std::uint8_t PARENT_ORPHAN = 5;
inline constexpr std::uint8_t PARENT_NONE = 6;

enum Tree : std::uint8_t
{
    TREE_FREE = 0,
    TREE_SOURCE = 1,
    TREE_SINK = 2,
};

template <class TCap, class NCap>
struct GridState
{
    int width = 0;
    int height = 0;
    std::vector<NCap> residual;      // 4 per node, in Direction order
    // One signed difference stands for both terminal links, so TCap must be a signed type.
    std::vector<TCap> terminal;      // > 0: residual from the source; < 0: residual to the sink
    std::vector<std::uint8_t> parent;
    std::vector<std::uint8_t> tree;
    // Bytes rather than vector<bool>: packed bits of different nodes would share a memory
    // location, and runs on other threads could race on it.
    std::vector<std::uint8_t> active;
    // The m_time at which the node's distance was last confirmed; a value equal to the current
    // m_time proves a path to a root during adoption.
    std::vector<std::int32_t> stamp;
    // Number of nodes on the path up to the root, which itself counts 1. It may be out of date
    // when the stamp is old.
    std::vector<std::int32_t> distance;

    void Allocate(int w, int h)
    {
        width = w;
        height = h;
        const std::size_t nodes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        residual.assign(nodes * 4, NCap(0));
        terminal.assign(nodes, TCap(0));
        parent.assign(nodes, PARENT_NONE);
        tree.assign(nodes, TREE_FREE);
        active.assign(nodes, 0);
        stamp.assign(nodes, 0);
        distance.assign(nodes, 0);
    }
};

template <class TCap, class NCap>
class GridMaxFlowPass
{
public:
    // Runs until no augmenting path is left inside [x0, x1) x [y0, y1), or until `stop` answers
    // true (asked every few thousand steps). Returns false when it was stopped.
    GridMaxFlowPass(GridState<TCap, NCap>& state, int x0, int y0, int x1, int y1)
        : m_s(state), m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1), m_width(state.width)
    {
        // Node numbers are those of the whole grid, so a vertical step is the grid's width even
        // when the rectangle is narrower.
        m_step[LEFT] = -1;
        m_step[RIGHT] = 1;
        m_step[UP] = -m_width;
        m_step[DOWN] = m_width;
    }

    bool Run(std::function<bool()> const& stop)
    {
        Initialise();
        std::uint32_t steps = 0;
        while (true)
        {
            // The first question comes at step 2048; a run that needs fewer steps never asks.
            if ((++steps & 2047u) == 0 && stop())
                return false;
            const int node = NextActive();
            if (node < 0)
                return true;
            int from = -1, to = -1;
            std::uint8_t direction = 0;
            Grow(node, from, to, direction);
            // Must advance before Adopt, so that no stamp from an earlier step equals m_time and
            // passes a stale distance off as proof of a root. Adoption thus starts at 1 or later,
            // above the 0 given by Initialise.
            ++m_time;
            if (from < 0)
            {
                // The node is still at the front because Grow appends at the back. After an
                // augmentation it stays queued instead, since Grow stopped at the meeting edge and
                // may have left other edges untried.
                m_active.pop_front();
                m_s.active[static_cast<std::size_t>(node)] = 0;
                continue;
            }
            Augment(from, to, direction);
            Adopt();
        }
    }

    long long Flow() const { return m_flow; }

private:
    using Index = std::size_t;

    static Index I(int node) { return static_cast<Index>(node); }

    // Checks the rectangle's limits, not the grid's; this keeps a run from touching nodes that
    // belong to another thread's block.
    bool HasNeighbour(int node, std::uint8_t direction) const
    {
        const int y = node / m_width;
        const int x = node - y * m_width;
        switch (direction)
        {
        case LEFT:
            return x > m_x0;
        case RIGHT:
            return x < m_x1 - 1;
        case UP:
            return y > m_y0;
        default:
            return y < m_y1 - 1;
        }
    }

    int Neighbour(int node, std::uint8_t direction) const { return node + m_step[direction]; }

    NCap& Residual(int node, std::uint8_t direction) { return m_s.residual[I(node) * 4 + direction]; }

    // The flag mirrors membership of the queue, so a node is queued at most once.
    void Activate(int node)
    {
        if (!m_s.active[I(node)])
        {
            m_s.active[I(node)] = 1;
            m_active.push_back(node);
        }
    }

    void Initialise()
    {
        for (int y = m_y0; y < m_y1; ++y)
            for (int x = m_x0; x < m_x1; ++x)
            {
                const int node = y * m_width + x;
                const TCap t = m_s.terminal[I(node)];
                // Cleared before Activate, which would skip a node whose flag is still set.
                m_s.active[I(node)] = 0;
                if (t != 0)
                {
                    m_s.tree[I(node)] = t > 0 ? TREE_SOURCE : TREE_SINK;
                    m_s.parent[I(node)] = PARENT_TERMINAL;
                    m_s.stamp[I(node)] = 0;
                    m_s.distance[I(node)] = 1;
                    Activate(node);
                }
                else
                {
                    m_s.tree[I(node)] = TREE_FREE;
                    m_s.parent[I(node)] = PARENT_NONE;
                }
            }
    }

    int NextActive()
    {
        while (!m_active.empty())
        {
            const int node = m_active.front();
            if (m_s.parent[I(node)] != PARENT_NONE)
                return node;
            // Adoption may have freed this node while it was queued. Its flag must go with it, or
            // a later Activate could not queue it again.
            m_active.pop_front();
            m_s.active[I(node)] = 0;
        }
        return -1;
    }

    void Join(int node, std::uint8_t tree, std::uint8_t parentDirection, int parent)
    {
        m_s.tree[I(node)] = tree;
        m_s.parent[I(node)] = parentDirection;
        // The stamp is copied along with the distance because the new distance is only as recent
        // as the parent's.
        m_s.stamp[I(node)] = m_s.stamp[I(parent)];
        m_s.distance[I(node)] = m_s.distance[I(parent)] + 1;
    }

    // Grows the tree of `node` by one layer; reports the first edge that meets the other tree as
    // from -> to in the flow's direction.
    void Grow(int node, int& from, int& to, std::uint8_t& direction)
    {
        const std::uint8_t tree = m_s.tree[I(node)];
        const bool source = tree == TREE_SOURCE;
        for (std::uint8_t d = 0; d < 4; ++d)
        {
            if (!HasNeighbour(node, d))
                continue;
            const int next = Neighbour(node, d);
            // Flow runs away from the source but towards the sink, so a sink tree grows against
            // the edges and needs capacity from next to node.
            const NCap capacity = source ? Residual(node, d) : Residual(next, Opposite(d));
            if (capacity <= 0)
                continue;
            const std::uint8_t nextTree = m_s.tree[I(next)];
            if (nextTree == TREE_FREE)
            {
                // The link is seen from the child: growing to the RIGHT (1) stores LEFT (0) as its
                // parent direction.
                Join(next, tree, Opposite(d), node);
                Activate(next);
            }
            else if (nextTree != tree)
            {
                from = source ? node : next;
                to = source ? next : node;
                direction = source ? d : Opposite(d);
                return;
            }
            else if (m_s.stamp[I(next)] <= m_s.stamp[I(node)] && m_s.distance[I(next)] > m_s.distance[I(node)])
            {
                // Moves next under node when that shortens its path, judged by information at
                // least as recent. A root has distance 1 and so is never moved.
                Join(next, tree, Opposite(d), node);
            }
        }
    }

    void MakeOrphan(int node)
    {
        m_s.parent[I(node)] = PARENT_ORPHAN;
        // The walks go towards the roots, so pushing at the front lets orphans nearer the root of
        // a path be adopted first.
        m_orphans.push_front(node);
    }

    void Augment(int from, int to, std::uint8_t direction)
    {
        // With 5 left at the source root, 3 on the meeting edge and -4 at the sink root, the
        // bottleneck is 3: the edge drops to 0, its reverse gains 3, and the terminals become 2
        // and -1.
        long long bottleneck = Residual(from, direction);
        int node = from;
        for (std::uint8_t p; (p = m_s.parent[I(node)]) != PARENT_TERMINAL; node = Neighbour(node, p))
            bottleneck = std::min<long long>(bottleneck, Residual(Neighbour(node, p), Opposite(p)));
        bottleneck = std::min<long long>(bottleneck, m_s.terminal[I(node)]);
        node = to;
        for (std::uint8_t p; (p = m_s.parent[I(node)]) != PARENT_TERMINAL; node = Neighbour(node, p))
            bottleneck = std::min<long long>(bottleneck, Residual(node, p));
        bottleneck = std::min<long long>(bottleneck, -static_cast<long long>(m_s.terminal[I(node)]));

        // The meeting edge belongs to neither tree, so using it up makes no orphan.
        Residual(from, direction) = static_cast<NCap>(Residual(from, direction) - bottleneck);
        Residual(to, Opposite(direction)) = static_cast<NCap>(Residual(to, Opposite(direction)) + bottleneck);
        node = from;
        while (m_s.parent[I(node)] != PARENT_TERMINAL)
        {
            // The link is read before MakeOrphan overwrites it; otherwise the walk would lose its
            // way to the root.
            const std::uint8_t p = m_s.parent[I(node)];
            const int parent = Neighbour(node, p);
            NCap& down = Residual(parent, Opposite(p));
            down = static_cast<NCap>(down - bottleneck);
            Residual(node, p) = static_cast<NCap>(Residual(node, p) + bottleneck);
            if (down == 0)
                MakeOrphan(node);
            node = parent;
        }
        m_s.terminal[I(node)] = static_cast<TCap>(m_s.terminal[I(node)] - bottleneck);
        if (m_s.terminal[I(node)] == 0)
            MakeOrphan(node);
        node = to;
        while (m_s.parent[I(node)] != PARENT_TERMINAL)
        {
            const std::uint8_t p = m_s.parent[I(node)];
            const int parent = Neighbour(node, p);
            NCap& up = Residual(node, p);
            up = static_cast<NCap>(up - bottleneck);
            Residual(parent, Opposite(p)) = static_cast<NCap>(Residual(parent, Opposite(p)) + bottleneck);
            if (up == 0)
                MakeOrphan(node);
            node = parent;
        }
        m_s.terminal[I(node)] = static_cast<TCap>(m_s.terminal[I(node)] + bottleneck);
        if (m_s.terminal[I(node)] == 0)
            MakeOrphan(node);
        m_flow += bottleneck;
    }

    // The residual edge that would let `neighbour` (in direction d of node) be node's parent.
    NCap ParentCapacity(int node, std::uint8_t d, bool source)
    {
        return source ? Residual(Neighbour(node, d), Opposite(d)) : Residual(node, d);
    }

    void Adopt()
    {
        while (!m_orphans.empty())
        {
            const int node = m_orphans.front();
            m_orphans.pop_front();
            AdoptOne(node);
        }
    }

    // Looks for a new parent among the neighbours only: a node that loses its terminal link has no
    // terminal capacity left, and nodes below a root have none either.
    void AdoptOne(int node)
    {
        const std::uint8_t tree = m_s.tree[I(node)];
        const bool source = tree == TREE_SOURCE;
        std::uint8_t best = PARENT_NONE;
        std::int32_t bestDistance = INT32_MAX;
        for (std::uint8_t d = 0; d < 4; ++d)
        {
            if (!HasNeighbour(node, d) || ParentCapacity(node, d, source) <= 0)
                continue;
            const int start = Neighbour(node, d);
            if (m_s.tree[I(start)] != tree || m_s.parent[I(start)] == PARENT_NONE)
                continue;
            // Walk to the root, or to a node already checked in this step.
            std::int32_t distance = 0;
            bool rooted = false;
            for (int walk = start;;)
            {
                if (m_s.stamp[I(walk)] == m_time)
                {
                    distance += m_s.distance[I(walk)];
                    rooted = true;
                    break;
                }
                const std::uint8_t p = m_s.parent[I(walk)];
                ++distance;
                if (p == PARENT_TERMINAL)
                {
                    m_s.stamp[I(walk)] = m_time;
                    m_s.distance[I(walk)] = 1;
                    rooted = true;
                    break;
                }
                // The node being adopted is itself still marked as an orphan, so a walk from one
                // of its own descendants ends here and cannot close a cycle.
                if (p == PARENT_ORPHAN)
                    break;
                walk = Neighbour(walk, p);
            }
            if (!rooted)
                continue;
            if (distance < bestDistance)
            {
                best = d;
                bestDistance = distance;
            }
            // Stamps the walked path so later walks can stop early. If start lies two links below
            // the root, distance is 3: start gets 3, the next node 2, and the root already has 1.
            for (int walk = start; m_s.stamp[I(walk)] != m_time; walk = Neighbour(walk, m_s.parent[I(walk)]))
            {
                m_s.stamp[I(walk)] = m_time;
                m_s.distance[I(walk)] = distance--;
            }
        }
        if (best != PARENT_NONE)
        {
            m_s.parent[I(node)] = best;
            m_s.stamp[I(node)] = m_time;
            m_s.distance[I(node)] = bestDistance + 1;
            return;
        }
        m_s.tree[I(node)] = TREE_FREE;
        m_s.parent[I(node)] = PARENT_NONE;
        for (std::uint8_t d = 0; d < 4; ++d)
        {
            if (!HasNeighbour(node, d))
                continue;
            const int next = Neighbour(node, d);
            const std::uint8_t p = m_s.parent[I(next)];
            if (m_s.tree[I(next)] != tree || p == PARENT_NONE)
                continue;
            // This neighbour could grow into the freed node again, so it must be active even if it
            // had finished before.
            if (ParentCapacity(node, d, source) > 0)
                Activate(next);
            // Children lose their path to the root with this node and are queued in turn. The p <
            // 4 test comes first because the other parent values are no index into m_step.
            if (p < 4 && Neighbour(next, p) == node)
            {
                m_s.parent[I(next)] = PARENT_ORPHAN;
                m_orphans.push_back(next);
            }
        }
    }

    GridState<TCap, NCap>& m_s;
    const int m_x0, m_y0, m_x1, m_y1;
    const int m_width;
    int m_step[4];
    std::deque<int> m_active;
    std::deque<int> m_orphans;
    std::int32_t m_time = 0;
    long long m_flow = 0;
};
}
