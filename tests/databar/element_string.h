// The element string of a bracketed GS1 text, as the Expanded tests feed the
// encoder: the text must parse. A text without brackets is taken as the
// element string itself, for the characters an encoder's sets hold and GS1
// data does not (the space of ISO/IEC 646).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gs1/gs1_elements.h"

namespace testing_support {

inline std::vector<std::uint8_t> Elements(const std::string& text) {
    if (text.empty() || text[0] != '(') return std::vector<std::uint8_t>(text.begin(), text.end());
    std::vector<std::uint8_t> out(text.size());
    std::size_t written = 0;
    EXPECT_TRUE(Gs1ElementString(text.data(), text.size(), out, written)) << text;
    out.resize(written);
    return out;
}

}  // namespace testing_support
