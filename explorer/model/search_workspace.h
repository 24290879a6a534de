// What a search needs beside its inputs, kept from one search to the next: the grid it marks,
// its open list, and the cells it touched, so that only those are cleared for the next one. A
// run of many searches on one terrain allocates once, however many searches it makes.
#pragma once

#include "grid.h"
#include "grid_search_engine.h"
#include "step_record.h"

#include <cstdint>
#include <vector>

namespace explorer {

struct GridSetup;

class SearchWorkspace {
public:
    SearchWorkspace(std::int32_t width, std::int32_t height);
    SearchWorkspace(const SearchWorkspace&) = delete;  // owns the grid's cells
    SearchWorkspace& operator=(const SearchWorkspace&) = delete;

    // The terrain of a setup or of another grid of the same size, every cell's search state
    // cleared. The terrain stays for every search until the next load.
    void load(const GridSetup& setup);
    void load(const Grid& terrain);

    // Clears the search state of the cells the last search touched.
    void clearTouched();

    // Runs the engine from the start to the goal on the loaded terrain, clearing what the last
    // search left first; log(record) takes each record in turn.
    template <typename Key, typename Log>
    void search(std::int32_t startX, std::int32_t startY, std::int32_t goalX, std::int32_t goalY,
                const Key& key, const search::MoveRules& rules, Log& log) {
        clearTouched();
        Touching<Log> touching{*this, log};
        search::searchClearedGrid(grid_, openList_, startX, startY, goalX, goalY, key, rules,
                                  touching);
    }

    const Grid& grid() const { return grid_; }
    // The cells the last search opened, the start among them, by cell number: every cell whose
    // search state it changed.
    const std::vector<std::uint32_t>& touched() const { return touched_; }

private:
    // Every cell a search changes is opened first, so its open records name them all.
    template <typename Log>
    struct Touching {
        SearchWorkspace& workspace;
        Log& log;
        void operator()(const StepRecord& record) {
            if (record.kind == StepOpen) {
                workspace.touched_.push_back(
                    static_cast<std::uint32_t>(record.x + record.y * workspace.grid_.width));
            }
            log(record);
        }
    };

    Grid grid_;
    search::OpenList openList_;
    std::vector<std::uint32_t> touched_;
};

}  // namespace explorer
