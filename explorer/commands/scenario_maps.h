// The maps of a scenario run, each file read once however its path is spelled ("big.map",
// "./big.map", a link to it), and held only while problems still to be searched need it.
#pragma once

#include "grid.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace explorer {

struct LoadedMap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<Grid> grid;
};

class ScenarioMaps {
public:
    // One more problem on the map at path: read it unless the same file is held already; false
    // with the one line that says why it cannot be read.
    // Messages name the map as shownName, already escaped.
    bool add(const std::string& path, const std::string& shownName, std::string& message);
    // The map of a path added before.
    LoadedMap& at(const std::string& path);
    // One problem on it is done; the map goes when none is left.
    void done(const std::string& path);

    // How many map files were read, and how many are held now.
    std::size_t filesRead() const { return filesRead_; }
    std::size_t mapsHeld() const { return maps_.size(); }

private:
    // The file's device and inode; a path that names nothing keeps its spelling.
    struct FileKey {
        dev_t device = 0;
        ino_t inode = 0;
        std::string missingPath;
        bool operator<(const FileKey& other) const {
            return std::tie(device, inode, missingPath) <
                   std::tie(other.device, other.inode, other.missingPath);
        }
    };
    struct HeldMap {
        LoadedMap map;
        std::size_t uses = 0;
    };
    FileKey keyOf(const std::string& path);

    std::map<std::string, FileKey> keys_;
    std::map<FileKey, HeldMap> maps_;
    std::size_t filesRead_ = 0;
};

// One problem's use of its map, done when it goes (whichever way the problem's turn ends).
class ScenarioMapUse {
public:
    ScenarioMapUse(ScenarioMaps& maps, const std::string& path) : maps_(maps), path_(path) {}
    ~ScenarioMapUse() { maps_.done(path_); }
    ScenarioMapUse(const ScenarioMapUse&) = delete;
    ScenarioMapUse& operator=(const ScenarioMapUse&) = delete;

private:
    ScenarioMaps& maps_;
    const std::string& path_;
};

}  // namespace explorer
