// How a map fuzzer input chooses the agent and the goal: its last four bytes, each taken modulo
// the map's width or height, so that every input names cells on the map.
#pragma once

#include "stealth_state.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct FuzzQuery {
    std::int32_t agentX;
    std::int32_t agentY;
    std::int32_t goalX;
    std::int32_t goalY;
};

constexpr std::size_t kQueryBytes = 4;

// Inputs too short to hold a query plan from one corner to the other.
inline FuzzQuery queryFromInput(const std::uint8_t* data, std::size_t size) {
    if (size < kQueryBytes) {
        return FuzzQuery{0, 0, kMapWidth - 1, kMapHeight - 1};
    }
    const std::uint8_t* query = data + size - kQueryBytes;
    return FuzzQuery{query[0] % kMapWidth, query[1] % kMapHeight, query[2] % kMapWidth,
                     query[3] % kMapHeight};
}

// The bytes that make queryFromInput give this query when they end an input.
inline void appendQuery(std::vector<std::uint8_t>& bytes, const FuzzQuery& query) {
    for (std::int32_t value : {query.agentX, query.agentY, query.goalX, query.goalY}) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
}
