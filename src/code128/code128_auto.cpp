// Automatic code-set selection for Code 128. The tokens are grouped into runs
// of one class; a single walk over the runs asks the chooser of the code set in
// force where each run goes, writes the switch or shift that needs, then the
// run's values. Every decision is final: no search, no cost model.
//
// In outline: text starts in code set B unless it begins with control
// characters (A) or with four or more digits, or FNC1 and three or more digits
// (C). A run of four or more digits is packed in code set C. Lower case needs
// code set B and control characters code set A; a lone lower-case letter
// before control characters in A, or a lone control character before anything
// in B, goes through a Shift instead of a switch.
//
// Six characters exist in code set B only but are not lower case: ` { | } ~
// and DEL. They are written in code set B, through a Shift while code set A is
// in force, and never move the symbol into code set A: for the runs, DEL counts
// as punctuation, and punctuation never asks for a switch to A.
//
// The token list, the runs and the values live in fixed buffers sized from the
// 255-character bound of the argument: nothing comes from the heap, so no path
// can fail an allocation or leak one.
#include "code128/code128_auto.h"

#include <array>

#include "code128/code128_tokenizer.h"
#include "code128/code128_values.h"

namespace {
enum class SetChoice : std::int32_t {
    SetA = 0,
    SetB = 1,
    SetC = 2,
    ShiftOne = 3,  // stay in the code set in force; the run's one character goes through a Shift
};

// Consecutive tokens of one class. The runs cover the token list in order.
struct Run {
    const Token* first;
    std::uint32_t length;
    TokenClass charClass;
    Run* next;  // none after the last
};

// The runs built from at most 255 tokens, and those the walk inserts: each
// digit run adds at most one, for a split or for a left-over digit (never
// both), so twice the tokens is room enough.
constexpr std::uint16_t kMaxRuns = 2 * kMaxTokens;

// Only the first used runs are ever read: the pool is not zero-filled.
struct RunList {
    std::array<Run, kMaxRuns> pool;
    std::uint16_t used = 0;
    bool overflow = false;
};

struct EncodeState {
    Code128Values values;  // start value first; the count is the cursor
    SetChoice codeSet = SetChoice::SetB;  // always SetA, SetB or SetC
    bool shiftPending = false;  // the run in hand follows the Shift written for it
};

// Links a new run after `before` (or as the only run); none when the list is full.
Run* InsertRunAfter(RunList& runs, Run* before, const Token* first, std::uint32_t length, TokenClass charClass) {
    if (runs.used == runs.pool.size()) {
        runs.overflow = true;
        return nullptr;
    }
    Run* run = &runs.pool[runs.used++];
    *run = {first, length, charClass, before != nullptr ? before->next : nullptr};
    if (before != nullptr) before->next = run;
    return run;
}

// DEL is a control character to the tokenizer, but code set A has no DEL:
// selection treats it as punctuation, which is written in B (or shifted to B).
TokenClass RunClass(const Token& token) {
    return token.charClass == TokenClass::Control && token.value == 0x7F ? TokenClass::Punct : token.charClass;
}

// Rule 1: consecutive tokens of the same class form one run.
Run* BuildRuns(const TokenList& tokens, RunList& runs) {
    Run* first = nullptr;
    Run* current = nullptr;
    for (std::uint32_t i = 0; i < tokens.count; ++i) {
        const TokenClass charClass = RunClass(tokens.items[i]);
        if (current != nullptr && current->charClass == charClass) {
            ++current->length;
            continue;
        }
        current = InsertRunAfter(runs, current, &tokens.items[i], 1, charClass);
        if (current == nullptr) return nullptr;
        if (first == nullptr) first = current;
    }
    return first;
}

bool IsDigitRun(const Run* run, std::uint32_t minLength) {
    return run != nullptr && run->charClass == TokenClass::Digit && run->length >= minLength;
}

// Rule 2: four or more digits, or FNC1 leading a run of function characters
// before three or more digits.
bool WantsCodeC(const Run& run) {
    if (run.charClass == TokenClass::FncEscape) return run.first->value == 1 && IsDigitRun(run.next, 3);
    return IsDigitRun(&run, 4);
}

// Rule 4, code set A in force. A run of function characters has no set of its
// own: the choosers answer for the run after it.
SetChoice ChooseFromA(const Run* run) {
    for (;; run = run->next) {
        if (WantsCodeC(*run)) return SetChoice::SetC;
        if (run->charClass != TokenClass::FncEscape) break;
        if (run->next == nullptr) return SetChoice::SetA;
    }
    if (run->charClass != TokenClass::Lower) return SetChoice::SetA;
    const bool controlFollows = run->next != nullptr && run->next->charClass == TokenClass::Control;
    return run->length == 1 && controlFollows ? SetChoice::ShiftOne : SetChoice::SetB;
}

// Code set B in force: a single control character with anything after it is
// shifted; one at the very end gets a switch to code set A.
SetChoice ChooseFromB(const Run* run) {
    for (;; run = run->next) {
        if (WantsCodeC(*run)) return SetChoice::SetC;
        if (run->charClass != TokenClass::FncEscape) break;
        if (run->next == nullptr) return SetChoice::SetB;
    }
    if (run->charClass != TokenClass::Control) return SetChoice::SetB;
    return run->length == 1 && run->next != nullptr ? SetChoice::ShiftOne : SetChoice::SetA;
}

// Code set C in force: two or more digits stay; everything else leaves,
// control characters to A and the rest (a single digit too) to B.
SetChoice ChooseFromC(const Run* run) {
    for (;; run = run->next) {
        if (IsDigitRun(run, 2)) return SetChoice::SetC;
        if (run->charClass != TokenClass::FncEscape) break;
        if (run->next == nullptr) return SetChoice::SetB;
    }
    return run->charClass == TokenClass::Control ? SetChoice::SetA : SetChoice::SetB;
}

SetChoice Choose(const EncodeState& state, const Run* run) {
    switch (state.codeSet) {
        case SetChoice::SetA: return ChooseFromA(run);
        case SetChoice::SetC: return ChooseFromC(run);
        default: return ChooseFromB(run);
    }
}

// An odd digit run bound for code set C keeps its first digit, written in the
// code set in force; the even rest becomes a run of its own, chosen next.
void SplitOddDigits(RunList& runs, Run& run) {
    InsertRunAfter(runs, &run, run.first + 1, run.length - 1, TokenClass::Digit);
    run.length = 1;
}

// Rule 5: what the choice needs before the run's data.
void EmitSwitch(EncodeState& state, RunList& runs, Run& run, SetChoice choice) {
    if (choice == state.codeSet) return;
    switch (choice) {
        case SetChoice::SetC:
            if (run.charClass == TokenClass::Digit && run.length % 2 != 0) {
                SplitOddDigits(runs, run);
                return;
            }
            state.values.Add(CodeC);
            break;
        case SetChoice::SetB: state.values.Add(CodeB); break;
        case SetChoice::SetA: state.values.Add(CodeA); break;
        case SetChoice::ShiftOne:
            // Function characters are written in the set in force; the run
            // after them is chosen afresh.
            if (run.charClass == TokenClass::FncEscape) return;
            state.values.Add(Shift);
            state.shiftPending = true;
            return;
    }
    state.codeSet = choice;
}

// FNC1 is the same value in every code set; code set C has no FNC2 to FNC4,
// and they are left out there; FNC4 is the value of the other set's switch.
void EmitFunctionChars(EncodeState& state, const Run& run) {
    for (std::uint32_t i = 0; i < run.length; ++i) {
        const std::uint8_t fnc = run.first[i].value;
        if (fnc == 1) {
            state.values.Add(Fnc1);
        } else if (state.codeSet == SetChoice::SetC) {
            continue;
        } else if (fnc == 2) {
            state.values.Add(Fnc2);
        } else if (fnc == 3) {
            state.values.Add(Fnc3);
        } else {
            state.values.Add(state.codeSet == SetChoice::SetA ? CodeA : CodeB);
        }
    }
}

// The last digit of an odd run in code set C joins the next run at its front
// (a run of characters, which is written in whatever set it gets), or else
// becomes a one-digit run of its own, which the walk then writes out of code set C.
void HandOnLeftOverDigit(RunList& runs, Run& run) {
    --run.length;
    const Token* digit = run.first + run.length;
    Run* next = run.next;
    if (next != nullptr && next->charClass != TokenClass::Digit && next->charClass != TokenClass::FncEscape) {
        next->first = digit;
        ++next->length;
        return;
    }
    InsertRunAfter(runs, &run, digit, 1, TokenClass::Digit);
}

void EmitDigitPairs(EncodeState& state, RunList& runs, Run& run) {
    for (std::uint32_t i = 0; i + 1 < run.length; i += 2) {
        const auto tens = static_cast<char>(run.first[i].value);
        const auto ones = static_cast<char>(run.first[i + 1].value);
        state.values.Add(Code128PairValue(tens, ones));
    }
    if (run.length % 2 != 0) HandOnLeftOverDigit(runs, run);
}

// Code set A holds 0x00 to 0x5F, code set B 0x20 to 0x7F. A character that
// only code set B has goes through a Shift while code set A is in force.
void EmitCharacters(EncodeState& state, const Run& run) {
    for (std::uint32_t i = 0; i < run.length; ++i) {
        const std::uint8_t c = run.first[i].value;
        if (state.codeSet == SetChoice::SetA && c < 0x20) {
            state.values.Add(static_cast<std::uint8_t>(c + 64));
            continue;
        }
        if (state.codeSet == SetChoice::SetA && c >= 0x60) state.values.Add(Shift);
        state.values.Add(static_cast<std::uint8_t>(c - 32));
    }
}

// Rule 6: the run's data in the code set in force.
void EmitRun(EncodeState& state, RunList& runs, Run& run) {
    if (state.shiftPending) {
        // One character read in the other of sets A and B: a lower-case letter
        // shifted out of A, or a control character shifted out of B.
        const std::uint8_t c = run.first->value;
        state.values.Add(static_cast<std::uint8_t>(c < 0x20 ? c + 64 : c - 32));
    } else if (run.charClass == TokenClass::FncEscape) {
        EmitFunctionChars(state, run);
    } else if (state.codeSet == SetChoice::SetC) {
        EmitDigitPairs(state, runs, run);
    } else {
        EmitCharacters(state, run);
    }
}

// Rule 3: the start value, then one step per run, runs inserted on the way
// included. No runs at all: Start B, as for the empty text.
void EncodeRuns(EncodeState& state, RunList& runs, Run* firstRun) {
    if (firstRun != nullptr && WantsCodeC(*firstRun)) {
        state.codeSet = SetChoice::SetC;
    } else if (firstRun != nullptr && firstRun->charClass == TokenClass::Control) {
        state.codeSet = SetChoice::SetA;
    } else {
        state.codeSet = SetChoice::SetB;
    }
    state.values.Add(static_cast<std::uint8_t>(StartA + static_cast<int>(state.codeSet)));
    for (Run* run = firstRun; run != nullptr; run = run->next) {
        state.shiftPending = false;
        EmitSwitch(state, runs, *run, Choose(state, run));
        EmitRun(state, runs, *run);
    }
}
}  // namespace

void EncodeCode128Auto(std::span<char> result, std::uint8_t length, const char* text) {
    const TokenList tokens = Tokenize(text, length);
    RunList runs;
    EncodeState state;
    EncodeRuns(state, runs, BuildRuns(tokens, runs));
    if (runs.overflow) state.values.overflow = true;  // cannot happen; refuse rather than drop data
    FinishCode128(state.values, result);
}
