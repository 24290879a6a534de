// Helpers of the search tests: the step log as readable rows, the path from the goal
// (parent_chain.h), and a fixture that leaves the program-wide log empty before and after every
// case.
#pragma once

#include "grid.h"
#include "parent_chain.h"
#include "step_log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Empties stepLog and gives its records in the order they were written.
inline std::vector<StepRecord> takeStepLog() {
    std::vector<StepRecord> records;
    while (stepLog.count != 0) {
        records.push_back(stepLog.popFront());
    }
    return records;
}

// Nine significant digits tell any two floats apart; the default six hide a last-bit miss.
inline std::string floatText(float value) {
    std::ostringstream text;
    text << std::setprecision(9) << value;
    return text.str();
}

// Exact equality of two 32-bit results, shown to the last bit on failure.
inline ::testing::AssertionResult sameFloat(float expected, float actual) {
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected " << floatText(expected) << ", got " << floatText(actual);
}

inline std::string cellText(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// "Open (3,0)", "Close (3,0)", "Parent (3,1) <- (3,0)". The parent fields of open and close
// records mean nothing and are left out.
inline std::string describeStep(const StepRecord& record) {
    switch (record.kind) {
        case StepOpen:
            return "Open " + cellText(record.x, record.y);
        case StepClose:
            return "Close " + cellText(record.x, record.y);
        case StepParent:
            return "Parent " + cellText(record.x, record.y) + " <- " +
                   cellText(record.parentX, record.parentY);
        default:
            return "kind " + std::to_string(record.kind) + " " + cellText(record.x, record.y);
    }
}

inline std::vector<std::string> describeSteps(const std::vector<StepRecord>& records) {
    std::vector<std::string> rows;
    for (const StepRecord& record : records) {
        rows.push_back(describeStep(record));
    }
    return rows;
}

// Compares row by row and names the first row that differs, counting from 1.
inline ::testing::AssertionResult logMatches(const std::vector<std::string>& expected,
                                             const std::vector<std::string>& actual) {
    const std::size_t common = expected.size() < actual.size() ? expected.size() : actual.size();
    for (std::size_t i = 0; i < common; ++i) {
        if (expected[i] != actual[i]) {
            return ::testing::AssertionFailure()
                   << "row " << i + 1 << ": expected \"" << expected[i] << "\", got \"" << actual[i]
                   << "\"";
        }
    }
    if (expected.size() != actual.size()) {
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "expected " << expected.size() << " rows, got " << actual.size();
        if (actual.size() > common) {
            failure << "; first extra row " << common + 1 << ": \"" << actual[common] << "\"";
        } else {
            failure << "; first missing row " << common + 1 << ": \"" << expected[common] << "\"";
        }
        return failure;
    }
    return ::testing::AssertionSuccess();
}

// stepLog is program-wide: every case starts and ends with it empty.
class SearchLogTest : public ::testing::Test {
protected:
    void SetUp() override { takeStepLog(); }
    void TearDown() override { takeStepLog(); }
};
