// The linear encoders write their strings straight into the buffer they are
// given: one that holds the string and its NUL gets it, and one a byte short
// gets the empty string with nothing written past its end (the buffers are
// allocated to their size, so that AddressSanitizer sees any write past it).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "host/host_interface.h"
#include "linear/codabar.h"
#include "linear/code11.h"
#include "linear/code93.h"
#include "linear/itf14.h"
#include "linear/msi.h"
#include "linear/pharmacode.h"

namespace {

using Encoder = std::function<void(const char*, std::span<char>)>;

struct Row {
    const char* what;
    Encoder encode;
    std::string text;
};

const Row kRows[] = {
    {"Codabar, its longest with the check", [](const char* t, std::span<char> r) {
         EncodeCodabar(t, CodabarOptions{true}, r);
     }, "A" + std::string(58, '7') + "D"},
    {"Codabar, short", [](const char* t, std::span<char> r) { EncodeCodabar(t, CodabarOptions{}, r); }, "40156"},
    {"Code 93, the most symbol characters", EncodeCode93, std::string(107, 'Z')},
    {"Code 93 Full ASCII, pairs", EncodeCode93Ascii, "abc"},
    {"MSI, its longest", [](const char* t, std::span<char> r) {
         EncodeMSI(t, MSIOptions{MSICheck::Mod1110}, r);
     }, "003" + std::string(62, '9')},
    {"MSI, short", [](const char* t, std::span<char> r) { EncodeMSI(t, MSIOptions{}, r); }, "1"},
    {"Code 11, its longest", [](const char* t, std::span<char> r) { EncodeCode11(t, Code11Options{}, r); },
     std::string(121, '-')},
    {"ITF-14", EncodeITF14, "1540014128876"},
    {"Pharmacode, 16 bars", EncodePharmacode, "131070"},
    {"Pharmacode, 2 bars", EncodePharmacode, "3"},
};

std::string EncodeInto(const Row& r, std::size_t size) {
    std::vector<char> buf(size, 'X');
    r.encode(r.text.c_str(), std::span<char>(buf));
    return std::string(buf.data(), std::find(buf.begin(), buf.end(), '\0') - buf.begin());
}

TEST(LinearEncoders, FitTheirStringsToTheBufferOrWriteNothing) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const std::string full = EncodeInto(r, kResultCapacity);
        ASSERT_FALSE(full.empty());
        EXPECT_EQ(EncodeInto(r, full.size() + 1), full);
        EXPECT_EQ(EncodeInto(r, full.size()), "");
        EXPECT_EQ(EncodeInto(r, 1), "");
    }
}

}  // namespace
