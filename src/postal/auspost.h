// Australia Post customer barcodes: the Standard Customer barcode (FCC 11,
// 37 bars), Customer barcodes 2 (FCC 59, 52 bars) and 3 (FCC 62, 67 bars)
// with customer information, and the Reply Paid (45), Routing (87) and
// Redirection (92) barcodes; each a format control code, the 8-digit
// delivery point identifier (DPID), any customer information and
// Reed-Solomon check bars between start and stop bars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "postal/four_state.h"

// The symbols' lengths in bars: the 37 of the Standard Customer, Reply Paid,
// Routing and Redirection barcodes, and Customer barcodes 2 and 3.
inline constexpr std::size_t kAusPostShortBarCount = 37;
inline constexpr std::size_t kAusPostCustomer2BarCount = 52;
inline constexpr std::size_t kAusPostCustomer3BarCount = 67;

// The form the options ask for; Customer is chosen by the customer
// information's length (none: Standard Customer; else barcode 2 or 3).
enum class AusPostForm : std::uint8_t { Customer, ReplyPaid, Routing, Redirection };

// The table the customer information is encoded with: N (digits, two bars
// each) or C (digits, letters, blank and #, three bars each). Default: N when
// the customer information is all digits, else C.
enum class AusPostTable : std::uint8_t { Default, N, C };

struct AusPostOptions {
    AusPostForm form = AusPostForm::Customer;
    AusPostTable table = AusPostTable::Default;
};

enum class AusPostOptionError : std::uint8_t {
    None,
    TextTooLong,  // more than 255 characters
    UnknownWord,  // none of N, C, REPLY, ROUTING, REDIRECT
    TwoTables,    // both N and C
    TwoForms,     // two of REPLY, ROUTING, REDIRECT
};

// Reads the options text: words separated by blanks or commas, in any order
// and any case; the empty (or null) text means the defaults. The same word
// twice is harmless. On an error options hold the defaults.
AusPostOptionError ParseAusPostOptions(const char* text, AusPostOptions& options);

// Writes the bars, left to right, as kBarFull, kBarAscender, kBarDescender and
// kBarTracker. text holds the 8-digit DPID and, for the Customer form only,
// the customer information after it, every character of which is data (a
// blank is the C table's blank): up to 8 digits (N) or 5 characters (C) make
// Customer barcode 2, up to 15 digits or 10 characters barcode 3, the rest of
// the field filled with filler bars. Data the form cannot hold gives the
// empty string: a DPID that is not 8 digits, customer information that is
// too long, has a character its table lacks, or follows the DPID of a Reply
// Paid, Routing or Redirection barcode. A table word without customer
// information changes nothing. The text is read up to its NUL and at most
// 255 bytes.
void EncodeAusPost(const char* text, const AusPostOptions& options, std::span<char> result);
