// The inputs the benchmarks time: for each entry point its typical inputs (the
// entries list samples among them) and its worst case, each beside the data
// Zint is given for the same symbol.
#pragma once

#include <string>
#include <vector>

#include "host/host_interface.h"

struct BenchCase {
    const char* function;             // the formula function, "BarcodeC39"
    std::string input;                // how the table shows the input
    EntryPoint entry;
    std::vector<std::string> params;  // the host's argument strings, in order
    int zintSymbology;
    int zintInputMode;
    std::string zintData;             // the same data as Zint reads it
    bool padded = false;              // ours carries blanks or dashes that Zint, which refuses them, is not given
    int zintOption1 = 0;              // Zint's option_1 when not 0: the QR Code level, 1 (L) to 4 (H); MaxiCode's mode
    int qrencodeLevel = -1;           // libqrencode's level (0 L .. 3 H) of the same QR Code; -1: not timed
    int zintOption2 = 0;              // Zint's option_2 when not 0: PDF417's data columns, Aztec's size (1-4 compact,
                                      // 5-36 full range), MaxiCode's transport header year plus 1
    int zintLevel = -1;               // PDF417's level for Zint (option_1 0..8); -1: Zint's own choice
    std::string dmtxData = {};        // libdmtx's input for the same Data Matrix symbol (FNC1 as 0x1D); "": not timed
    bool emptyIsAnswer = false;       // the empty result is the function's answer (a check that finds no fault)
    std::string zintPrimary = {};     // MaxiCode modes 2 and 3: postal code, country and class of service for Zint
};

std::vector<BenchCase> BenchCases();
