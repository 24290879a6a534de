// The maps of a scenario run: one read per file whatever the spelling of its path, held only
// while a problem still needs it.
#include "scenario_maps.h"
#include "scenario_run.h"

#include "file_bytes.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::ScratchDir;

constexpr const char* kSmallMap = "type octile\nheight 3\nwidth 4\nmap\n....\n.@..\n..T.\n";

TEST(ScenarioMaps, EverySpellingOfOneFileIsReadOnce) {
    // The relative names below and the absolute one built from this folder have to lead to the
    // same files, so it must stay in place to the end of the test.
    const ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("big.map", kSmallMap));
    // Holds the same bytes as big.map, so files that merely look alike must still count as two.
    ASSERT_TRUE(test_support::writeFileText("other.map", kSmallMap));
    ASSERT_EQ(mkdir("maps", 0755), 0);
    // A link's target is resolved from the link's own folder, so "../big.map" leads from maps back
    // to the first file.
    ASSERT_EQ(symlink("../big.map", "maps/linked.map"), 0);
    // A hard link is a second name of equal standing: tidying or resolving the path cannot lead
    // from it to big.map.
    ASSERT_EQ(link("big.map", "hard.map"), 0);
    const std::vector<std::string> sameFile = {"big.map",
                                               "./big.map",
                                               "././big.map",
                                               "maps/../big.map",
                                               "maps/linked.map",
                                               "hard.map",
                                               dir.path().string() + "/big.map"};
    explorer::ScenarioMaps maps;
    std::string message;
    for (const std::string& path : sameFile) {
        // Each add stands for one problem that needs the map, so this file ends up needed seven
        // times.
        ASSERT_TRUE(maps.add(path, path, message)) << path << ": " << message;
    }
    ASSERT_TRUE(maps.add("other.map", "other.map", message)) << message;
    EXPECT_EQ(maps.filesRead(), 2u);
    EXPECT_EQ(maps.mapsHeld(), 2u);
    // Comparing the pointers shows that both spellings share one grid, not two equal copies.
    EXPECT_EQ(maps.at("maps/linked.map").grid.get(), maps.at("big.map").grid.get());
    EXPECT_EQ(maps.at("./big.map").width, 4);

    // The other file's one problem is done: it goes; the first stays for its other problems.
    maps.done("other.map");
    EXPECT_EQ(maps.mapsHeld(), 1u);
    for (const std::string& path : sameFile) {
        // Checked before each done: six of the seven releases must leave the map held, and only
        // the last lets it go.
        EXPECT_EQ(maps.mapsHeld(), 1u) << path;
        maps.done(path);
    }
    EXPECT_EQ(maps.mapsHeld(), 0u);
}

TEST(ScenarioMaps, AMapThatCannotBeReadSaysWhyOnce) {
    const ScratchDir dir;
    explorer::ScenarioMaps maps;
    std::string message;
    EXPECT_FALSE(maps.add("missing.map", "missing.map", message));
    EXPECT_EQ(message, "missing.map: cannot open it: No such file or directory");
    // A failed add must leave no entry behind.
    EXPECT_EQ(maps.mapsHeld(), 0u);
}

// A scenario file whose lines spell one map three ways runs every problem on it.
TEST(ScenarioMaps, AScenarioRunTakesEverySpellingOfItsMap) {
    const ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    std::string text = "version 1\n";
    for (const char* spelling : {"small.map", "./small.map", "././small.map"}) {
        // The goal (3,0) lies three open cells along the top row from (0,0), hence the length 3.
        // Each line differs only in how it spells the map.
        text += std::string("0\t") + spelling + "\t4\t3\t0\t0\t3\t0\t3\n";
    }
    ASSERT_TRUE(test_support::writeFileText("small.map.scen", text));
    explorer::ScenarioRunOptions options;
    options.scenarioPath = "small.map.scen";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(explorer::runScenarioFile(options, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("3 of 3 scenarios match"), std::string::npos) << out.str();
}

}  // namespace
