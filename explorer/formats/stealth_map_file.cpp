// The stealth demo's map file read record by record into a grid setup.
#include "stealth_map_file.h"

#include "grid.h"
#include "terrain_map.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace explorer {

namespace {

// Recognises the stealth demo's binary map and turns its block of fixed-size cell records into a
// grid setup. The byte count is checked before a record is read, since the copies rely on one
// record being there for each cell. Each record is then judged as wall or ground and written to a
// local grid, which replaces the caller's only when the last cell has passed.
constexpr std::size_t kRecordBytes = sizeof(Cell);
static_assert(kMapFileBytes == static_cast<std::size_t>(kMapWidth) *
                                   static_cast<std::size_t>(kMapHeight) * kRecordBytes,
              "the map file holds one record a cell");

// The level of ground never painted; the heaviest is the walls' level.
constexpr float kLightestLevel = 1.0f;

}  // namespace

// One NUL byte anywhere is enough, whatever the size; the exact size is a separate question, asked
// by hasStealthMapSize and again by parseStealthMap.
bool looksLikeStealthMap(const std::string& bytes) {
    return bytes.find('\0') != std::string::npos;
}

std::size_t stealthMapBytes() {
    return kMapFileBytes;
}

bool hasStealthMapSize(const std::string& bytes) {
    return bytes.size() == kMapFileBytes;
}

bool parseStealthMap(const std::string& bytes, GridSetup& setup, std::string& reason) {
    if (bytes.size() != kMapFileBytes) {
        reason = "it looks like the stealth demo's map, but holds " + std::to_string(bytes.size()) +
                 " bytes, not " + std::to_string(kMapFileBytes);
        return false;
    }
    GridSetup result(kMapWidth, kMapHeight);
    for (std::int32_t y = 0; y < kMapHeight; ++y) {
        for (std::int32_t x = 0; x < kMapWidth; ++x) {
            Cell cell;
            // Copied rather than read through a cast pointer, because the string's bytes need not
            // be aligned for a Cell.
            std::memcpy(&cell, bytes.data() + result.indexOf(x, y) * kRecordBytes, kRecordBytes);
            // Only a walkable byte of exactly 1 is passable, as the stealth planner reads it.
            if (cell.walkable != 1) {
                // A wall gets the wall level whatever level its record holds, so an odd level
                // under a wall does not refuse the file.
                result.at(x, y) = CellTerrain{0, kWallLevel};
                continue;
            }
            const float level = cell.terrainCost;
            // The finite check is needed for NaN, which compares false with both bounds and would
            // pass them. Both ends are allowed: ground may weigh exactly 1 or exactly the wall
            // level.
            if (!std::isfinite(level) || level < kLightestLevel || level > kWallLevel) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "cell (%d, %d) is passable ground of level %g, which is no terrain "
                              "level (1 to %g); the file is damaged",
                              static_cast<int>(x), static_cast<int>(y), static_cast<double>(level),
                              static_cast<double>(kWallLevel));
                reason = text;
                return false;
            }
            result.at(x, y) = CellTerrain{1, level};
        }
    }
    setup = std::move(result);
    return true;
}

}  // namespace explorer
