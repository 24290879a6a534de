// The map file: byte-for-byte load and save, blank records for what the file lacks, the safe
// save through a temporary file, and the reset before a planning.
#include "terrain_map.h"

#include "file_bytes.h"
#include "grid.h"
#include "map_image.h"
#include "scratch_dir.h"
#include "stealth_ascii_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Bytes in one stored cell. The 100 * 75 = 7500 cells make a file of 180000 bytes.
constexpr std::size_t kRecord = 24;

using test_support::kBlankRecord;

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Each draw of 32
// bits is cut to its lowest 8.
std::vector<std::uint8_t> randomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// Record i covers bytes i * 24 up to, but not including, (i + 1) * 24; record 1 is bytes 24 to 47.
// The image must reach that far, since nothing is checked here.
std::vector<std::uint8_t> recordOf(const std::vector<std::uint8_t>& image, std::size_t i) {
    return std::vector<std::uint8_t>(
        image.begin() + static_cast<std::ptrdiff_t>(i * kRecord),
        image.begin() + static_cast<std::ptrdiff_t>((i + 1) * kRecord));
}

TEST(TerrainMap, IsOneHundredBySeventyFiveCells) {
    EXPECT_EQ(terrainMap.width, 100);
    EXPECT_EQ(terrainMap.height, 75);
    // Cells lie row by row: 74 * 100 + 99 = 7499, the last of the 7500.
    EXPECT_EQ(&terrainMap.at(99, 74), terrainMap.cells + 7499);
}

TEST(TerrainMap, LoadThenSaveReproducesTheFileByteForByte) {
    test_support::ScratchDir dir;
    // Random bytes stand for every field at once: reserved bytes, open flags, NaN costs,
    // walkable values other than 0 and 1, parent garbage.
    const std::vector<std::uint8_t> original = randomBytes(kMapFileBytes, 17);
    test_support::writeFileBytes("map", original);
    loadMap();
    // Compared as bytes and not as fields, because a NaN cost would not even equal itself.
    EXPECT_EQ(test_support::mapImageOf(terrainMap), original);
    saveMap();
    EXPECT_EQ(test_support::readFileBytes("map"), original);
    EXPECT_EQ(test_support::namesIn("."), std::vector<std::string>{"map"})
        << "a temporary file is left";
}

TEST(TerrainMap, BytesBeyondTheMapAreIgnoredAndNotWrittenBack) {
    test_support::ScratchDir dir;
    std::vector<std::uint8_t> longer = randomBytes(kMapFileBytes + 1000, 5);
    test_support::writeFileBytes("map", longer);
    loadMap();
    saveMap();
    // Cuts the expected bytes to the map's own size, dropping the 1000 extra ones.
    longer.resize(kMapFileBytes);
    EXPECT_EQ(test_support::readFileBytes("map"), longer);
}

TEST(TerrainMap, MissingFileGivesABlankMapThatIsSavedInFull) {
    test_support::ScratchDir dir;
    // Fills the global map with a pattern that is not blank. Otherwise a loadMap that left the
    // cells alone could pass on what an earlier test left behind.
    std::memset(terrainMap.cells, 0xA5, kMapFileBytes);
    loadMap();
    const std::vector<std::uint8_t> image = test_support::mapImageOf(terrainMap);
    for (std::size_t i = 0; i < 7500; ++i) {
        // ASSERT stops at the first wrong record instead of reporting up to 7500 of them.
        ASSERT_EQ(recordOf(image, i), kBlankRecord) << "record " << i;
    }
    saveMap();
    EXPECT_EQ(test_support::readFileBytes("map"), image);
}

// The expected count is the file size divided by 24, rounded down: 25 bytes hold one record and a
// stray byte, and 179999 bytes miss the last record by one byte, which leaves 7499.
TEST(TerrainMap, ShortFileLoadsTheWholeRecordsItHoldsAndBlanksTheRest) {
    struct Case {
        std::size_t fileBytes;
        std::size_t wholeRecords;
    };
    // A record cut off by the end of the file is blanked whole.
    const Case cases[] = {
        {0, 0}, {1, 0}, {23, 0}, {24, 1}, {25, 1}, {100, 4}, {179999, 7499}, {180000, 7500},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each case gets a scratch folder of its own.
        test_support::ScratchDir dir;
        const std::vector<std::uint8_t> full = randomBytes(kMapFileBytes, 99);
        test_support::writeFileBytes(
            "map", std::vector<std::uint8_t>(
                       full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.fileBytes)));
        std::memset(terrainMap.cells, 0xA5, kMapFileBytes);
        loadMap();
        const std::vector<std::uint8_t> image = test_support::mapImageOf(terrainMap);
        for (std::size_t i = 0; i < 7500; ++i) {
            // Records before the cut must match the source bytes exactly; from the cut on they
            // must be blank, with neither 0xA5 nor part of a record left.
            const std::vector<std::uint8_t> expected =
                i < c.wholeRecords ? recordOf(full, i) : kBlankRecord;
            ASSERT_EQ(recordOf(image, i), expected)
                << "file of " << c.fileBytes << " bytes, record " << i;
        }
    }
}

TEST(TerrainMap, StoredRecordsOfWallsLevelsAndAClearedParent) {
    test_support::ScratchDir dir;
    blankCells(terrainMap, 0);
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::uint8_t walkable;
        float level;
        std::vector<std::uint8_t> walkableAndCost;  // bytes 16 and 20..23 of the record
    };
    // The last four bytes are the level as a little-endian 32-bit float: 24.0 is 0x41C00000 and is
    // stored as 00 00 C0 41. The first is the walkable byte.
    const Case cases[] = {
        {3, 0, 0, 24.0f, {0x00, 0x00, 0x00, 0xC0, 0x41}},   // a wall, key "5"
        {4, 0, 1, 4.0f, {0x01, 0x00, 0x00, 0x80, 0x40}},    // level 4, key "0"
        {5, 0, 1, 1.0f, {0x01, 0x00, 0x00, 0x80, 0x3F}},    // before any digit key
        {99, 74, 0, 4.0f, {0x00, 0x00, 0x00, 0x80, 0x40}},  // wall stroke changed to "0"
    };
    for (const Case& c : cases) {
        terrainMap.at(c.x, c.y).walkable = c.walkable;
        terrainMap.at(c.x, c.y).terrainCost = c.level;
    }
    saveMap();
    const std::vector<std::uint8_t> file = test_support::readFileBytes("map");
    // Must hold before the file is sliced, because recordOf would read past the end of a shorter
    // one.
    ASSERT_EQ(file.size(), kMapFileBytes);
    for (const Case& c : cases) {
        // The record number is y * 100 + x, so cell (3, 0) is record 3 and starts at byte 72.
        const std::vector<std::uint8_t> record =
            recordOf(file, static_cast<std::size_t>(c.y) * 100 + static_cast<std::size_t>(c.x));
        // Bytes 17 to 19, between walkable and the cost, are left out of the comparison.
        const std::vector<std::uint8_t> got = {record[16], record[20], record[21], record[22],
                                               record[23]};
        EXPECT_EQ(got, c.walkableAndCost) << "cell " << c.x << "," << c.y;
        // A cleared parent link is stored as FF FF FF FF in both coordinates.
        EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 8, record.begin() + 16),
                  std::vector<std::uint8_t>(8, 0xFF));
    }
}

// Breaks the save at two different stages: when the temporary file is created, and when it is
// renamed over the map. Both must return false, name the failed stage and leave the folder as it
// was.
TEST(TerrainMap, FailedSaveKeepsTheOldFileAndSaysWhyInOneLine) {
    struct Case {
        std::string name;
        bool mapIsFolder;       // rename over a folder fails
        bool linkIntoNoFolder;  // the link's target lies in a folder that does not exist
        std::string step;
    };
    const Case cases[] = {
        {"temporary file cannot be created", false, true, "creating 'missing/map.tmp-"},
        {"map cannot be replaced", true, false, "renaming 'map.tmp-"},
    };
    for (const Case& c : cases) {
        test_support::ScratchDir dir;
        if (c.mapIsFolder) {
            std::filesystem::create_directory("map");
        }
        if (c.linkIntoNoFolder) {
            // The link dangles. The expected message names 'missing/map.tmp-', which shows that
            // the save follows the link and puts its temporary file beside the target, not beside
            // the link.
            std::filesystem::create_symlink("missing/map", "map");
        }
        blankCells(terrainMap, 0);
        testing::internal::CaptureStderr();
        // Calls saveMapFile directly, since its result is needed here along with the message.
        const bool saved = saveMapFile(terrainMap, "map", stealth::MapSource::Loaded);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(saved) << c.name;
        EXPECT_NE(message.find("cannot save 'map'"), std::string::npos)
            << c.name << ": " << message;
        EXPECT_NE(message.find(c.step), std::string::npos) << c.name << ": " << message;
        // Needed before the next check: for an empty message find gives npos and size() - 1 wraps
        // round to the same value, so the one-line check would pass.
        ASSERT_FALSE(message.empty());
        // The first newline must be the last character, which rules out both a second line and a
        // missing line end.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << c.name << ": one line";
        EXPECT_EQ(test_support::namesIn("."), std::vector<std::string>{"map"})
            << c.name << ": temporary left";
        // symlink_status looks at the entry itself and does not follow a link.
        EXPECT_EQ(std::filesystem::is_directory(std::filesystem::symlink_status("map")),
                  c.mapIsFolder)
            << c.name;
        EXPECT_EQ(std::filesystem::is_symlink("map"), c.linkIntoNoFolder) << c.name;
    }
}

TEST(TerrainMap, UnreadableMapIsReportedAndGivesABlankMap) {
    test_support::ScratchDir dir;
    // A folder named "map" opens but cannot be read.
    std::filesystem::create_directory("map");
    // The old pattern must be gone even though the read fails, so a failed load may not leave
    // earlier cells in place.
    std::memset(terrainMap.cells, 0xA5, kMapFileBytes);
    testing::internal::CaptureStderr();
    loadMap();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("'map'"), std::string::npos) << message;
    const std::vector<std::uint8_t> image = test_support::mapImageOf(terrainMap);
    for (std::size_t i = 0; i < 7500; ++i) {
        ASSERT_EQ(recordOf(image, i), kBlankRecord) << "record " << i;
    }
}

// A map that does not exist yet is a normal start, unlike one that cannot be read, so nothing may
// appear on stderr.
TEST(TerrainMap, MissingMapIsSilent) {
    test_support::ScratchDir dir;
    testing::internal::CaptureStderr();
    loadMap();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(TerrainMap, ResetForPlanningClearsTheSearchFieldsAndKeepsOpenAndTerrain) {
    Grid grid(3, 2);
    layStealthMap(grid, {"#.2", "^.."});
    for (std::int32_t i = 0; i < 6; ++i) {
        Cell& cell = grid.cells[i];
        cell.closed = 1;
        // Alternates 1 and 7, so the test also notices a reset that keeps open set but turns it
        // into a plain 0 or 1.
        cell.open = static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 7);
        cell.pathCost = 12.5f;
        cell.parentX = 9;
        cell.parentY = -3;
    }
    // Copied after the marks are set and before the reset, so it holds the open values and the
    // terrain that must survive.
    std::vector<Cell> before(grid.cells, grid.cells + 6);
    resetForPlanning(grid);
    for (std::int32_t i = 0; i < 6; ++i) {
        const Cell& cell = grid.cells[i];
        EXPECT_EQ(cell.closed, 0) << "cell " << i;
        EXPECT_EQ(cell.open, before[i].open) << "cell " << i;
        EXPECT_EQ(cell.pathCost, 0.0f) << "cell " << i;
        // The parent must become -1 and not 0, because 0 is a valid coordinate.
        EXPECT_EQ(cell.parentX, -1) << "cell " << i;
        EXPECT_EQ(cell.parentY, -1) << "cell " << i;
        EXPECT_EQ(cell.walkable, before[i].walkable) << "cell " << i;
        EXPECT_EQ(cell.terrainCost, before[i].terrainCost) << "cell " << i;
    }
}

}  // namespace
