// Code 93 against a peer: Zint's Code 93 is always Full ASCII with C and K,
// so generated texts of the 43 characters go to both of our functions and
// texts of any ASCII character to the Full ASCII one, each drawn glyph by
// glyph through the font's table and held module for module against Zint's
// symbol; both must refuse data of more than 107 symbol characters. Native
// only: the Windows build has no Zint.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lcg.h"
#include "linear/code93.h"
#include "zint_linear.h"

using testing_support::EncodeToString;
using testing_support::FontModules;
using testing_support::Lcg;
using testing_support::WithoutQuietZones;
using testing_support::ZintModules;

namespace {

constexpr std::string_view kData = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Whether our symbol of text equals Zint's, module for module.
::testing::AssertionResult SameModules(void (*encode)(const char*, std::span<char>), const std::string& text) {
    const std::string ours = EncodeToString(encode, text);
    const auto drawn = FontModules(ours, Code93Glyphs);
    const auto peer = ZintModules(BARCODE_CODE93, text);
    if (ours.empty() || !drawn || !peer) return ::testing::AssertionFailure() << "no symbol for " << text;
    if (WithoutQuietZones(*drawn) != WithoutQuietZones(*peer)) {
        return ::testing::AssertionFailure() << text << "\n ours " << *drawn << "\n zint " << *peer;
    }
    return ::testing::AssertionSuccess();
}

TEST(Code93AgainstZint, GeneratedDataHasTheSameModules) {
    Lcg rng{47};
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        for (std::uint32_t i = 0, length = 1 + rng.Next(kCode93MaxCharacters); i < length; ++i) {
            text += kData[rng.Next(static_cast<std::uint32_t>(kData.size()))];
        }
        ASSERT_TRUE(SameModules(EncodeCode93, text));
        ASSERT_TRUE(SameModules(EncodeCode93Ascii, text));
    }
}

TEST(Code93AgainstZint, GeneratedFullAsciiHasTheSameModules) {
    Lcg rng{128};
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        for (std::uint32_t i = 0, length = 1 + rng.Next(kCode93MaxCharacters / 2); i < length; ++i) {
            text += static_cast<char>(1 + rng.Next(127));
        }
        ASSERT_TRUE(SameModules(EncodeCode93Ascii, text));
    }
}

TEST(Code93AgainstZint, BothRefuseMoreThan107SymbolCharacters) {
    for (const std::string& text : {std::string(108, 'A'), std::string(54, 'a'), std::string(53, 'a') + "AB"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZintModules(BARCODE_CODE93, text).has_value());
        EXPECT_EQ(EncodeToString(EncodeCode93Ascii, text), "");
    }
}

}  // namespace
