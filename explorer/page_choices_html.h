// The web page's lists of choices written from the explorer's own tables at build time: every
// key for its key chooser, every kind of generated grid for its grid maker.
#pragma once

#include <string>

namespace explorer {

// <option> lines: value the key's name (as --key takes it), text its name and panel label.
std::string keyChoiceOptionsHtml();

// <option> lines of --generate's kinds, with whether each reads a density.
std::string generatedKindOptionsHtml();

// The page with each of its @EXPLORER_KEY_OPTIONS@ and @EXPLORER_GENERATED_KINDS@ lines
// replaced by the options; a page without them is left as it is.
std::string withPageChoices(std::string page);

}  // namespace explorer
