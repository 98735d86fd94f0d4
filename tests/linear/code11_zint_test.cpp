// Code 11 against a peer, which no reader here decodes: generated data of
// every length under each check option, drawn glyph by glyph through the
// font's table and held element for element against Zint's symbol (option
// 2: none for C and K, 1 for C alone, 2 for none; our default is C up to 10
// characters). Native only: the Windows build has no Zint.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lcg.h"
#include "linear/code11.h"
#include "zint_linear.h"

using testing_support::FontModules;
using testing_support::Lcg;
using testing_support::NarrowWide;
using testing_support::ZintModules;

namespace {

int ZintOption(Code11Check check, std::size_t length) {
    if (check == Code11Check::Default) check = length <= kCode11OneCheckUpTo ? Code11Check::C : Code11Check::CK;
    return check == Code11Check::CK ? 0 : check == Code11Check::C ? 1 : 2;
}

TEST(Code11AgainstZint, GeneratedDataHasTheSameElements) {
    constexpr std::string_view kData = "0123456789-";
    Lcg rng{11};
    for (const Code11Check check : {Code11Check::Default, Code11Check::C, Code11Check::CK, Code11Check::None}) {
        Code11Options options;
        options.check = check;
        for (int n = 0; n < 1500; ++n) {
            // Short data half the time, so that the default's both sides are met.
            const std::uint32_t most = rng.Next(2) == 0 ? 2 * kCode11OneCheckUpTo : kCode11MaxCharacters;
            std::string text;
            for (std::uint32_t i = 0, length = 1 + rng.Next(most); i < length; ++i) {
                text += kData[rng.Next(static_cast<std::uint32_t>(kData.size()))];
            }
            std::array<char, kResultCapacity> buf{};
            EncodeCode11(text.c_str(), options, std::span<char>(buf));
            const auto drawn = FontModules(buf.data(), Code11Glyphs);
            ASSERT_TRUE(drawn.has_value() && !drawn->empty()) << text;
            const auto peer = ZintModules(BARCODE_CODE11, text, 0, ZintOption(check, text.size()));
            ASSERT_TRUE(peer.has_value()) << text;
            ASSERT_EQ(NarrowWide(*drawn), NarrowWide(*peer)) << text << " as " << buf.data();
        }
    }
}

TEST(Code11AgainstZint, BothRefuseTooManyCharactersAndOthers) {
    for (const std::string& text : {std::string(122, '1'), std::string("12A4"), std::string("12 34")}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZintModules(BARCODE_CODE11, text).has_value());
        std::array<char, kResultCapacity> buf{};
        EncodeCode11(text.c_str(), Code11Options{}, std::span<char>(buf));
        EXPECT_STREQ(buf.data(), "");
    }
}

}  // namespace
