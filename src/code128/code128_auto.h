// Code 128 with automatic code-set selection: free text with the escapes of
// the tokenizer becomes one symbol whose start, switches, shifts and code set C
// pairs follow fixed local rules, run by run, in one pass.
#pragma once

#include <cstdint>
#include <span>

// Exactly length characters of text are read (fewer when the token list ends
// early). The empty token list gives the symbol of the empty text in code set
// B: Start B, check, stop.
void EncodeCode128Auto(std::span<char> result, std::uint8_t length, const char* text);
