// The GS1 check digit read the other way round, as a reader checks it: with
// its check digit, a number's digits weighted 1, 3, 1, ... from the right sum
// to a multiple of 10.
#pragma once

#include <string_view>

namespace testing_support {

inline bool Gs1CheckDigitHolds(std::string_view digits) {
    int sum = 0;
    int weight = 1;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return !digits.empty() && sum % 10 == 0;
}

}  // namespace testing_support
