// Tables whose rows are chosen by name: the keys, the move rules, the distances. One reader for
// all of them, so a row added to a table shows in the usage, the errors and the files at once.
#pragma once

#include <cstddef>
#include <string>

namespace explorer {

// The row whose name is name, or null.
template <typename Row, std::size_t Count>
const Row* findNamedRow(const Row (&rows)[Count], const std::string& name) {
    for (const Row& row : rows) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

// The names in the table's order, separator between them and lastSeparator before the last:
// "direction|distance|astar", "direction, distance or astar".
template <typename Row, std::size_t Count>
std::string joinedRowNames(const Row (&rows)[Count], const std::string& separator,
                           const std::string& lastSeparator) {
    std::string text;
    for (std::size_t i = 0; i < Count; ++i) {
        if (i > 0) {
            text += i + 1 == Count ? lastSeparator : separator;
        }
        text += rows[i].name;
    }
    return text;
}

}  // namespace explorer
