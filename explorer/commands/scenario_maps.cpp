// Scenario maps read once per file, by device and inode.
#include "scenario_maps.h"

#include "benchmark_map.h"
#include "grid_file_io.h"

#include "file_identity.h"
#include "grid.h"

namespace explorer {

namespace {

// Holds each map file in memory once for all the problems on it and drops it after the last. A
// path becomes a key of device and inode, remembered by spelling in keys_, and maps_ keeps the
// loaded grid and its count of uses under that key. Each problem calls add first, may then use at,
// and calls done at most once, since done can erase the grid that at refers to.
bool loadMap(const std::string& path, const std::string& shownName, LoadedMap& loaded,
             std::string& message) {
    BenchmarkMap map;
    if (!loadBenchmarkMapFile(path, shownName, map, message)) {
        return false;
    }
    loaded.width = map.width;
    loaded.height = map.height;
    loaded.grid = std::make_unique<Grid>(map.width, map.height);
    for (std::int32_t y = 0; y < map.height; ++y) {
        for (std::int32_t x = 0; x < map.width; ++x) {
            Cell& cell = loaded.grid->at(x, y);
            cell.walkable = map.at(x, y).walkable;
            cell.terrainCost = map.at(x, y).weight;
        }
    }
    resetSearchState(*loaded.grid);
    return true;
}

}  // namespace

MapFileKey mapFileKeyOf(const std::string& path) {
    const files::FileIdentity identity = files::identityAt(path.c_str());
    MapFileKey key;
    if (identity.exists) {
        key.device = identity.device;
        key.inode = identity.inode;
    } else {
        // device and inode stay 0 here, so missing paths are told apart by spelling alone.
        key.missingPath = path;
    }
    return key;
}

MapFileKey ScenarioMaps::keyOf(const std::string& path) {
    const auto known = keys_.find(path);
    if (known != keys_.end()) {
        return known->second;
    }
    const MapFileKey key = mapFileKeyOf(path);
    // Remembered so that at and done reach the entry add made, even if the file is replaced or
    // removed in between.
    keys_[path] = key;
    return key;
}

bool ScenarioMaps::add(const std::string& path, const std::string& shownName,
                       std::string& message) {
    const MapFileKey key = keyOf(path);
    const auto held = maps_.find(key);
    if (held != maps_.end()) {
        ++held->second.uses;
        return true;
    }
    HeldMap fresh;
    // Counted before the read, so a file that fails to load counts too.
    ++filesRead_;
    if (!loadMap(path, shownName, fresh.map, message)) {
        return false;
    }
    fresh.uses = 1;
    maps_.emplace(key, std::move(fresh));
    return true;
}

LoadedMap& ScenarioMaps::at(const std::string& path) {
    // Throws std::out_of_range for a map not held. Adding or erasing other maps leaves the
    // reference valid.
    return maps_.at(keyOf(path)).map;
}

void ScenarioMaps::done(const std::string& path) {
    const auto held = maps_.find(keyOf(path));
    // A path not held is passed over. A held map has at least one use, so the count cannot drop
    // below 0.
    if (held != maps_.end() && --held->second.uses == 0) {
        maps_.erase(held);
    }
}

}  // namespace explorer
