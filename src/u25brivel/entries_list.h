// The barcode entries list: ten rows that describe symbologies to a reader,
// each with a sample input and the font string its function makes of it.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One 36-byte row on the 32-bit target (64 bytes on x64); a row of zeros ends the list.
struct BarcodeEntry {
    const char* displayName;
    const char* sampleInput;
    const char* sampleOutput;  // the font string the row's function makes of the sample input
    const char* fontName;
    std::uint32_t firstNumber;
    const char* companyName;
    const char* productPage;
    const char* functionName;  // the formula function, as in the function table
    std::uint16_t secondNumber;
    std::uint16_t thirdNumber;
};
#pragma pack(pop)
static_assert(sizeof(void*) != 4 || sizeof(BarcodeEntry) == 36);
static_assert(sizeof(void*) != 8 || (sizeof(BarcodeEntry) == 64 && offsetof(BarcodeEntry, firstNumber) == 32 &&
                                      offsetof(BarcodeEntry, secondNumber) == 60));
