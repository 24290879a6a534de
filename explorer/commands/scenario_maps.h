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

// Which file a map path names: its device and inode; a path that names nothing keeps its
// spelling. Two spellings of one file ("big.map", "./big.map", a link) give the same key.
struct MapFileKey {
    dev_t device = 0;
    ino_t inode = 0;
    std::string missingPath;
    bool operator<(const MapFileKey& other) const {
        return std::tie(device, inode, missingPath) <
               std::tie(other.device, other.inode, other.missingPath);
    }
};
MapFileKey mapFileKeyOf(const std::string& path);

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
    struct HeldMap {
        LoadedMap map;
        std::size_t uses = 0;
    };
    MapFileKey keyOf(const std::string& path);

    std::map<std::string, MapFileKey> keys_;
    std::map<MapFileKey, HeldMap> maps_;
    std::size_t filesRead_ = 0;
};

}  // namespace explorer
