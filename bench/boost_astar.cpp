// Boost Graph's A* on a compressed sparse row graph, its fastest static representation. The
// graph is built once per grid, outside any timing; each search gets Boost's own initialisation.
#include "boost_astar.h"

#include "grid.h"
#include "heuristics.h"

#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/property_map/property_map.hpp>

#include <limits>
#include <utility>
#include <vector>

namespace {

struct EdgeWeight {
    double weight;
};

using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, EdgeWeight,
                                                 boost::no_property, std::uint32_t, std::uint32_t>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// Carries no data: throwing it is how a visitor leaves astar_search early, and
// BoostGridAStar::search catches it.
struct FoundGoal {};

class DistanceToGoal : public boost::astar_heuristic<Graph, double> {
public:
    DistanceToGoal(std::int32_t width, std::int32_t goalX, std::int32_t goalY)
        : width_(width), goalX_(goalX), goalY_(goalY) {}
    // Undoes the numbering x + y * width used for the vertices: with width 10, vertex 37 is x 7, y
    // 3.
    double operator()(Vertex v) const {
        const std::int32_t x = static_cast<std::int32_t>(v) % width_;
        const std::int32_t y = static_cast<std::int32_t>(v) / width_;
        return euclideanDistance(x, y, goalX_, goalY_);
    }

private:
    std::int32_t width_;
    std::int32_t goalX_;
    std::int32_t goalY_;
};

// Stops the search when the goal is taken from the open list, as the planner does.
class StopAtGoal : public boost::default_astar_visitor {
public:
    // Boost takes the visitor by value, so a counter held inside it would be lost with the copy.
    // The pointer must stay valid for the whole search.
    StopAtGoal(Vertex goal, std::int64_t* expanded) : goal_(goal), expanded_(expanded) {}
    // Runs when a vertex leaves the queue. The count goes up before the goal test, so the goal
    // itself is included.
    void examine_vertex(Vertex u, const Graph&) {
        ++*expanded_;
        if (u == goal_) {
            throw FoundGoal{};
        }
    }

private:
    Vertex goal_;
    std::int64_t* expanded_;
};

}  // namespace

// The vectors hold one entry per vertex and are reused from search to search. The constructor
// fills this struct by position, so the order of the fields matters.
struct BoostGridAStar::Impl {
    Graph graph;
    std::int32_t width;
    std::vector<Vertex> predecessor;
    std::vector<double> distance;
    std::vector<double> rank;
    std::vector<boost::default_color_type> colour;
    std::int64_t expanded = 0;
};

namespace {

// An edge costs the terrain of the cell it enters times the step cost, so the two directions
// between a pair of cells can differ: going from weight 2 to weight 9 multiplies by 9, going back
// by 2. Edges into unwalkable cells are left out, but those leading out of them are kept, so a
// search may start on one.
Graph buildGraph(const Grid& grid) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    std::vector<EdgeWeight> weights;
    const std::size_t cells = static_cast<std::size_t>(grid.width) * grid.height;
    edges.reserve(cells * kDirectionCount);
    weights.reserve(cells * kDirectionCount);
    // Sources run in index order, so the edge list is sorted as the sorted constructor needs.
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            for (int d = 0; d < kDirectionCount; ++d) {
                const std::int32_t nx = x + kNeighbourOffsets[d].dx;
                const std::int32_t ny = y + kNeighbourOffsets[d].dy;
                if (!grid.contains(nx, ny) || grid.at(nx, ny).walkable != 1) {
                    continue;
                }
                edges.emplace_back(static_cast<std::uint32_t>(x + y * grid.width),
                                   static_cast<std::uint32_t>(nx + ny * grid.width));
                // Weights are matched to edges by position, so each edge added needs exactly one
                // weight added with it.
                weights.push_back(
                    {static_cast<double>(grid.at(nx, ny).terrainCost) * kStepCosts[d]});
            }
        }
    }
    return Graph(boost::edges_are_sorted, edges.begin(), edges.end(), weights.begin(),
                 static_cast<std::uint32_t>(cells));
}

}  // namespace

BoostGridAStar::BoostGridAStar(const Grid& grid)
    : impl_(new Impl{buildGraph(grid), grid.width, {}, {}, {}, {}, 0}) {
    // Sized once here, because the property maps in search write through plain iterators and never
    // grow the vectors.
    const std::size_t cells = static_cast<std::size_t>(grid.width) * grid.height;
    impl_->predecessor.resize(cells);
    impl_->distance.resize(cells);
    impl_->rank.resize(cells);
    impl_->colour.resize(cells);
}

BoostGridAStar::~BoostGridAStar() = default;

std::int64_t BoostGridAStar::expanded() const {
    return impl_->expanded;
}

// Returns the cost of the path found, or -1 if the goal cannot be reached. Start and goal must lie
// inside the grid, as they are turned into vertex numbers unchecked.
double BoostGridAStar::search(const Query& query) {
    Impl& s = *impl_;
    const Vertex start = static_cast<Vertex>(query.startX + query.startY * s.width);
    const Vertex goal = static_cast<Vertex>(query.goalX + query.goalY * s.width);
    const auto index = boost::get(boost::vertex_index, s.graph);
    const double inf = std::numeric_limits<double>::infinity();
    s.expanded = 0;
    try {
        // This form of astar_search initialises every vertex's entries itself, so results of the
        // previous search need no clearing. rank holds distance plus heuristic, and closed_plus
        // keeps infinity as infinity when a weight is added.
        boost::astar_search(s.graph, start, DistanceToGoal(s.width, query.goalX, query.goalY),
                            StopAtGoal(goal, &s.expanded),
                            boost::make_iterator_property_map(s.predecessor.begin(), index),
                            boost::make_iterator_property_map(s.rank.begin(), index),
                            boost::make_iterator_property_map(s.distance.begin(), index),
                            boost::get(&EdgeWeight::weight, s.graph), index,
                            boost::make_iterator_property_map(s.colour.begin(), index),
                            std::less<double>(), boost::closed_plus<double>(inf), inf, 0.0);
    } catch (const FoundGoal&) {
        // The vectors outlive the exception, so the goal's distance can still be read. If start
        // and goal are the same, the first vertex examined ends the search with 0.
        return s.distance[goal];
    }
    // A normal return means the queue ran empty without the goal being examined.
    return -1.0;
}
