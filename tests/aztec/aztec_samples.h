// Element strings (FNC1 as 0x1D between fields) that the Aztec Code tests
// encode in GS1 mode and read back: fixed and variable fields, a separator
// after a variable field, digits after letters.
#pragma once

inline constexpr const char* kAztecGs1Samples[] = {
    "0109501101530003"
    "17250101"
    "10AB12",
    "10AB12\x1D"
    "21XYZ-9/8",
    "00095011015300000001"
    "3103001250"
    "400PO-4711\x1D"
    "91internal use",
};
