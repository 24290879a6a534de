// Numbers of the explorer's texts and files, written so that they read back exactly.
#pragma once

#include <string>

namespace explorer {

// The fewest digits that read back as the same 32-bit float ("1", "2.4142141", "10"), with an
// exponent only for the very small and the very large; "null" for what is not finite.
std::string floatText(float value);

// A distance or length the explorer works out in double, as its texts write it: six decimals
// at most, trailing zeros dropped, as the panel writes a cost. So the straight line's sqrt 2
// (1.41421356...) reads "1.414214", as the diagonal step's factor does; the exports' number
// fields keep floatText's every digit.
std::string readableNumber(double value);

// The diagonal step's factor as every text writes it: "1.414214".
std::string diagonalStepText();

}  // namespace explorer
