// What makes a GS1 element string valid beyond its bracket syntax: every AI
// one the General Specifications define, its data in the AI's format (its
// characters, its length, its check digit, its dates), no pair of AIs the
// General Specifications forbid together and no AI given twice with other
// data. The first fault found is kept, with where it stands, so that a report
// can say what to mend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/result_writer.h"
#include "gs1/gs1_ai_table.h"

enum class Gs1Fault : std::uint8_t {
    None,
    Empty,             // no text at all
    NotAnAi,           // the text at `at` is not "(", 2 to 4 digits, ")"
    NoData,            // an AI with no data after it
    Bracket,           // ')' or a control character the bracket syntax cannot carry, at `at`
    UnknownAi,
    DecimalPlaces,     // a decimal-point AI whose last digit is beyond its range (got, want the largest)
    Length,            // got characters; the format takes from want to wantMax
    NotDigit,          // the character at `at`
    NotInCset82,
    NotInCset39,
    NotInCset64,
    CheckDigit,        // the component at `at` of `partLength`; got, want: the digits
    CheckPair,         // got, want: the two characters, as got = first << 8 | second
    NotDate,           // the component; got: 1 for the month, 2 for the day; want: its value
    NotTime,           // the component; got: 1 the hour, 2 the minutes
    NotPieceOfTotal,   // the component; got: piece, want: total
    NotZero,           // the component
    NotYesNo,
    NotWinding,
    NotHyphen,
    ForbiddenPair,     // the AI with the one at other
    Repeated,          // given before with other data
};

struct Gs1Finding {
    Gs1Fault fault = Gs1Fault::None;
    std::size_t aiStart = 0;  // the AI at fault: its digits in the text
    std::size_t aiLength = 0;
    std::size_t at = 0;       // where in the text the fault stands
    std::size_t partLength = 0;
    std::size_t otherStart = 0;  // the AI it may not stand with
    std::size_t otherLength = 0;
    std::uint32_t got = 0;
    std::uint32_t want = 0;
    std::uint32_t wantMax = 0;
};

// Checks the data of one field, text[valueStart, valueStart + valueLength),
// against the format of its AI's row; fills the finding's fault and place on
// a fault.
bool CheckGs1Value(const Gs1AiRow& row, const char* text, std::size_t valueStart, std::size_t valueLength,
                   Gs1Finding& finding);

// Gs1ElementString's and CheckGs1Elements' reading of the string that
// holds, in one pass: true with what they give (the finding too, unless it
// is nullptr). False, with the finding and out not to be relied on, at
// anything it does not take on trust (a fault, an AI given twice, an out
// shorter than the text): the careful reading then finds the fault, if any.
bool ReadValidGs1Elements(const char* text, std::size_t length, Gs1Finding* finding, bool write,
                          std::span<std::uint8_t> out, std::size_t& written);

// The finding of an AI that the table lacks: DecimalPlaces when a decimal-
// point run of the same first three digits has it beyond its range.
void FindUnknownGs1Ai(std::string_view ai, Gs1Finding& finding);

// Watches the AIs of one element string for the pairs the General
// Specifications forbid: Note each AI in turn; a non-negative return is the
// index of the AI before it that it may not stand with.
class Gs1PairWatch {
public:
    // -1, or the position of the earlier AI it conflicts with.
    std::ptrdiff_t Note(std::string_view ai, std::size_t aiStart);

private:
    static constexpr std::size_t kSides = 32;  // two for each forbidden pair
    std::uint32_t seen_ = 0;
    std::size_t seenAt_[kSides];  // read only where seen_ has the side's bit
};

// One line in English naming the AI at fault and what is wrong, as
// "AI (17): 261341 is not a date (month 13)".
void WriteGs1FindingText(const char* text, const Gs1Finding& finding, ResultWriter& out);

// GS1Check's answer for text[0, length): the empty string when the element
// string is valid, else the line of its first fault.
void WriteGs1Check(const char* text, std::size_t length, std::span<char> result);
