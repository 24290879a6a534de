// What a page asks of the window beyond its keys: a key chosen by its name, and a grid made
// from a seed, each going through the same changes the keys and the command line make.
#pragma once

#include "grid_generator.h"

#include <string>
#include <vector>

namespace explorer {

struct ExplorerState;

// Every key's name in the order k steps through them, from the first one-sided key.
std::vector<std::string> keyNamesInCycleOrder();

// The key of that name runs under the rules in use, as k runs the next one; a name that is
// no key's changes nothing and says so in the window's message.
bool chooseKeyByName(ExplorerState& s, const std::string& name);

// The page's fields of a grid to make (kind, seed, size as WxH, density; an empty size or
// density keeps the default), read as --generate, --seed, --size and --density read them;
// false with one line that names the field refused.
bool parseGenerationFields(const std::string& kind, const std::string& seed,
                           const std::string& size, const std::string& density,
                           GenerationRequest& request, std::string& error);

// The generated grid becomes the grid shown, as --generate starts the window with it: the
// search of the key in use runs on it when it has a start and a goal, it is not saved (the
// grid file holds what it held), and Save writes it with its comment.
void installGenerated(ExplorerState& s, const GenerationRequest& request);

}  // namespace explorer
