// The element string of a bracketed GS1 text, as the Expanded tests feed the
// encoder: the text must parse.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gs1/gs1_elements.h"

namespace testing_support {

inline std::vector<std::uint8_t> Elements(const std::string& text) {
    std::vector<std::uint8_t> out(text.size());
    std::size_t written = 0;
    EXPECT_TRUE(Gs1ElementString(text.data(), text.size(), out, written)) << text;
    out.resize(written);
    return out;
}

}  // namespace testing_support
