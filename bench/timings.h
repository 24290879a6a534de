// Timing repeated work in the explorer's benchmarks: one run's milliseconds, and the median
// and spread of several.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace bench {

inline double millisecondsOf(const std::function<void()>& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
        .count();
}

// Median and spread of repeated timings.
struct Spread {
    double median = 0.0;
    double low = 0.0;
    double high = 0.0;
    // The spread as a share of the median, in per cent.
    double percent() const { return median > 0.0 ? 100.0 * (high - low) / median : 0.0; }
};

inline Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    Spread spread;
    spread.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    spread.low = values.front();
    spread.high = values.back();
    return spread;
}

}  // namespace bench
