// Entry point of GS1 DataBar, every form from one formula: the options and
// the part first, since a mistake in them is the report designer's to mend;
// then the data, which either encodes or gives the empty string. The
// single-row forms are one line of the DataBar fonts, all of it part 1; the
// stacked forms are drawn in the block font and handed out in parts of 510
// characters, as the 2D symbols are. The forms of one row and the GTIN's
// stacked forms need only their rows' bits; Expanded Stacked's matrix (52 KB)
// lives on the stack, checked for room first: no heap, nothing shared
// between calls.
#include <array>

#include "common/result_writer.h"
#include "databar/databar.h"
#include "databar/databar_line.h"
#include "databar/databar_options.h"
#include "host/stack_room.h"
#include "matrix/block_layout.h"
#include "matrix/option_parser.h"
#include "u25brivelx/matrix_call.h"

namespace {

// clang-format off
constexpr std::array<CompanionError, 7> kOptionErrors = {
    CompanionError::NoError,                      // DataBarOptionError::None
    CompanionError::DataBarOptionsTooLong,        // TextTooLong
    CompanionError::DataBarUnknownOption,         // UnknownWord
    CompanionError::DataBarTwoForms,              // TwoForms
    CompanionError::DataBarSegmentsOutOfRange,    // SegmentsOutOfRange
    CompanionError::DataBarTwoSegmentCounts,      // TwoSegmentCounts
    CompanionError::DataBarSegmentsWithoutStack,  // SegmentsWithoutStack
};
// clang-format on
static_assert(static_cast<std::size_t>(DataBarOptionError::SegmentsWithoutStack) + 1 == kOptionErrors.size());

// The longest data text read: an Expanded symbol holds at most 74 digits
// with their AIs, so a longer text could never encode.
constexpr std::size_t kMaxDataText = 255;

// The stack the encoders' own frames take beyond the buffers.
constexpr std::size_t kCalleeStack = 8 * 1024;

struct DataBarBuffers {
    SymbolDataBuffers<kMaxDataText> data;
    ModuleMatrix symbol;
    DataBarStackedRows rows;  // count 0: the symbol holds every module row
};

// The symbol of text in the form the options ask for, Expanded or Expanded
// Stacked; an empty matrix when the data cannot be encoded.
void EncodeDataBar(const char* text, const DataBarOptions& options, DataBarBuffers& buffers) {
    buffers.symbol.width = buffers.symbol.height = 0;
    buffers.rows.count = 0;
    std::span<const std::uint8_t> elements;
    if (!PrepareSymbolData(text, /*gs1=*/true, /*utf8=*/false, buffers.data, elements) || elements.empty()) {
        return;
    }
    if (options.form == DataBarForm::Expanded) {
        EncodeDataBarExpanded(elements, 0, buffers.symbol);
    } else if (options.form == DataBarForm::ExpandedStacked) {
        EncodeDataBarExpandedRows(elements, options.segmentsPerRow, buffers.symbol, buffers.rows);
    }
}

// Omnidirectional, Truncated and Limited: the line from the row's bits.
void WriteGtinLine(const char* text, DataBarForm form, std::uint32_t part, std::span<char> result) {
    std::uint64_t value = 0;
    DataBarRowBits row;
    if (part == 1 && DataBarGtinValue(text, value) && DataBarGtinRowBitsOfValue(value, form, row)) {
        WriteDataBarLineBits(row, result);
    } else {
        ResultWriter(result).Finish();
    }
}

// Stacked and Stacked Omnidirectional: the block text from the rows' bits,
// which need no matrix.
void WriteGtinStackedPart(const char* text, DataBarForm form, std::uint32_t part, std::span<char> result) {
    std::uint64_t value = 0;
    DataBarStackedRowBits rows;
    if (DataBarGtinValue(text, value) && DataBarGtinStackedRowBits(value, form, rows)) {
        WriteBlockPartOfBitRows(std::span(rows.rows.data(), rows.count), kDataBarStackedGtinWidth,
                                std::span(rows.heights.data(), rows.count), part, result);
    } else {
        ResultWriter(result).Finish();
    }
}

// Expanded: the line from the row's bits.
void WriteExpandedLine(const char* text, std::uint32_t part, std::span<char> result) {
    SymbolDataBuffers<kMaxDataText> data;
    std::span<const std::uint8_t> elements;
    DataBarWideRowBits row;
    if (part == 1 && PrepareSymbolData(text, /*gs1=*/true, /*utf8=*/false, data, elements) && !elements.empty() &&
        DataBarExpandedRowBits(elements, row)) {
        WriteDataBarLineWideBits(row, result);
    } else {
        ResultWriter(result).Finish();
    }
}

// Writes the part of the symbol of text; its frame holds the buffers, so it
// is called only once the stack has room for them.
[[gnu::noinline]] void WriteDataBarPart(const char* text, const DataBarOptions& options, std::uint32_t part,
                                        std::span<char> result) {
    DataBarBuffers buffers;
    EncodeDataBar(text, options, buffers);
    if (buffers.rows.count > 0) {
        WriteBlockPartOfRows(buffers.symbol, std::span(buffers.rows.heights.data(), buffers.rows.count), part, result);
    } else if (!DataBarSingleRow(options.form)) {
        WriteBlockPart(buffers.symbol, 1, part, result);
    } else if (part == 1) {
        WriteDataBarLine(buffers.symbol, result);
    } else {
        ResultWriter(result).Finish();
    }
}

}  // namespace

std::int32_t UFL_CALL fncDataBar(ParamBlock* block) noexcept {
    MatrixArgs args;
    if (!GetMatrixArgs(block, args)) return StatusValue(CallStatus::MissingParameter);
    DataBarOptions options;
    const DataBarOptionError mistake = ParseDataBarOptions(args.options, options);
    if (mistake != DataBarOptionError::None) {
        const auto index = static_cast<std::size_t>(mistake);
        return RefuseCall(block, index < kOptionErrors.size() ? kOptionErrors[index] : CompanionError::UndocumentedBug);
    }
    std::uint32_t part = 0;
    if (!ParsePart(args.part, part)) return RefuseCall(block, CompanionError::DataBarBadPart);
    if (options.form == DataBarForm::Omni || options.form == DataBarForm::Truncated ||
        options.form == DataBarForm::Limited) {
        WriteGtinLine(args.data, options.form, part, ResultBuffer(block->result));
        return StatusValue(CallStatus::Ok);
    }
    if (options.form == DataBarForm::Stacked || options.form == DataBarForm::StackedOmni) {
        WriteGtinStackedPart(args.data, options.form, part, ResultBuffer(block->result));
        return StatusValue(CallStatus::Ok);
    }
    if (options.form == DataBarForm::Expanded) {
        WriteExpandedLine(args.data, part, ResultBuffer(block->result));
        return StatusValue(CallStatus::Ok);
    }
    if (!HasStackRoom(sizeof(DataBarBuffers) + kCalleeStack)) return StatusValue(CallStatus::Failed);
    WriteDataBarPart(args.data, options, part, ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}
