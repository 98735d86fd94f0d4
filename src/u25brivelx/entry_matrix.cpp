// Entry points of the 2D symbols: QR Code, Data Matrix and PDF417. Each reads
// its options and part number first, since a mistake in them is the report
// designer's to mend; then the data, which either encodes or gives the empty
// string. The symbol is drawn in the block font and handed out in parts of
// 510 characters. Every buffer lives on the stack (about 165 KB for QR Code,
// 255 KB for Data Matrix, 145 KB for PDF417, the conversion to UTF-8
// included): no heap, nothing shared between calls. A thread whose stack has
// no room for them gets status 1 and nothing written, never an overflow.
#include "common/result_writer.h"
#include "host/stack_room.h"
#include "matrix/block_layout.h"
#include "matrix/data_matrix.h"
#include "matrix/option_parser.h"
#include "matrix/pdf417.h"
#include "matrix/qr_code.h"
#include "u25brivelx/matrix_call.h"

namespace {

// The error number of each options mistake, per function; a mistake a
// function's options cannot hold maps to the undocumented bug.
struct OptionErrorRow {
    OptionError mistake;
    CompanionError qr;
    CompanionError dataMatrix;
    CompanionError pdf417;
};
constexpr auto kBug = CompanionError::UndocumentedBug;
// clang-format off
constexpr OptionErrorRow kOptionErrors[] = {
    {OptionError::TextTooLong,       CompanionError::QrOptionsTooLong,    CompanionError::DataMatrixOptionsTooLong, CompanionError::Pdf417OptionsTooLong},
    {OptionError::UnknownToken,      CompanionError::QrUnknownOption,     CompanionError::DataMatrixUnknownOption,  CompanionError::Pdf417UnknownOption},
    {OptionError::TwoLevels,         CompanionError::QrTwoLevels,         kBug,                                     CompanionError::Pdf417TwoLevels},
    {OptionError::TwoVersions,       CompanionError::QrTwoVersions,       kBug,                                     kBug},
    {OptionError::VersionOutOfRange, CompanionError::QrVersionOutOfRange, kBug,                                     kBug},
    {OptionError::SizeUnknown,       kBug,                                CompanionError::DataMatrixSizeUnknown,    kBug},
    {OptionError::TwoSizes,          kBug,                                CompanionError::DataMatrixTwoSizes,       kBug},
    {OptionError::ShapeConflict,     kBug,                                CompanionError::DataMatrixShapeConflict,  kBug},
    {OptionError::TwoColumnCounts,   kBug,                                kBug,                                     CompanionError::Pdf417TwoColumnCounts},
    {OptionError::ColumnsOutOfRange, kBug,                                kBug,                                     CompanionError::Pdf417ColumnsOutOfRange},
    {OptionError::LevelOutOfRange,   kBug,                                kBug,                                     CompanionError::Pdf417LevelOutOfRange},
};
// clang-format on

const OptionErrorRow* FindOptionError(OptionError mistake) {
    for (const OptionErrorRow& row : kOptionErrors) {
        if (row.mistake == mistake) return &row;
    }
    return nullptr;
}

// QR Code and Data Matrix draw one module row per matrix row; PDF417's
// matrix holds one row per symbol row, each 3 modules high.
constexpr std::uint8_t kSquareModules = 1;
constexpr std::uint8_t kPdf417RowHeight = 3;

// The stack the encoders' own frames and the conversion to UTF-8 take beyond
// the buffers (the conversion's UTF-16 text alone is 14 KB).
constexpr std::size_t kCalleeStack = 32 * 1024;

// The buffers of one call: the data on its way to the encoder, the encoder's
// workspace, the symbol.
template <typename Workspace, std::size_t MaxLength>
struct SymbolBuffers {
    SymbolDataBuffers<MaxLength> data;
    Workspace work;
    ModuleMatrix symbol;
};

// What tells the three symbols' calls apart: their options, the column of
// their error numbers, their encoder and its buffers, and how their rows are drawn.
struct QrSymbol {
    using Options = QrOptions;
    using Buffers = SymbolBuffers<QrWorkspace, kQrMaxDataLength>;
    static constexpr auto kParse = ParseQrOptions;
    static constexpr auto kErrors = &OptionErrorRow::qr;
    static constexpr auto kBadPart = CompanionError::QrBadPart;
    static constexpr auto kEncode = EncodeQrCode;
    static constexpr std::uint8_t kRowRepeat = kSquareModules;
    static bool Gs1(const Options& options) { return options.gs1; }
};

struct DataMatrixSymbol {
    using Options = DataMatrixOptions;
    using Buffers = SymbolBuffers<DataMatrixWorkspace, kDataMatrixMaxDataLength>;
    static constexpr auto kParse = ParseDataMatrixOptions;
    static constexpr auto kErrors = &OptionErrorRow::dataMatrix;
    static constexpr auto kBadPart = CompanionError::DataMatrixBadPart;
    static constexpr auto kEncode = EncodeDataMatrix;
    static constexpr std::uint8_t kRowRepeat = kSquareModules;
    static bool Gs1(const Options& options) { return options.gs1; }
};

struct Pdf417Symbol {
    using Options = Pdf417Options;
    using Buffers = SymbolBuffers<Pdf417Workspace, kPdf417MaxDataBytes>;
    static constexpr auto kParse = ParsePdf417Options;
    static constexpr auto kErrors = &OptionErrorRow::pdf417;
    static constexpr auto kBadPart = CompanionError::Pdf417BadPart;
    static constexpr auto kEncode = EncodePdf417;
    static constexpr std::uint8_t kRowRepeat = kPdf417RowHeight;
    static bool Gs1(const Options& /*options*/) { return false; }  // PDF417 has no GS1 form here
};

// Writes the part of the symbol of text; its frame holds the buffers, so it
// is called only once the stack has room for them.
template <typename Symbol>
[[gnu::noinline]] void WriteSymbolPart(const char* text, const typename Symbol::Options& options, std::uint32_t part,
                                       std::span<char> result) {
    typename Symbol::Buffers buffers;
    buffers.symbol.width = buffers.symbol.height = 0;
    std::span<const std::uint8_t> data;
    if (PrepareSymbolData(text, Symbol::Gs1(options), options.utf8, buffers.data, data) && !data.empty()) {
        Symbol::kEncode(data, options, buffers.work, buffers.symbol);
    }
    WriteBlockPart(buffers.symbol, Symbol::kRowRepeat, part, result);
}

// Options and part first: a mistake in them is refused whatever the data.
template <typename Symbol>
std::int32_t RunSymbolCall(ParamBlock* block) {
    MatrixArgs args;
    if (!GetMatrixArgs(block, args)) return StatusValue(CallStatus::MissingParameter);
    typename Symbol::Options options;
    const OptionError mistake = Symbol::kParse(args.options, options);
    if (mistake != OptionError::None) {
        const OptionErrorRow* row = FindOptionError(mistake);
        return RefuseCall(block, row != nullptr ? row->*Symbol::kErrors : kBug);
    }
    std::uint32_t part = 0;
    if (!ParsePart(args.part, part)) return RefuseCall(block, Symbol::kBadPart);
    if (!HasStackRoom(sizeof(typename Symbol::Buffers) + kCalleeStack)) return StatusValue(CallStatus::Failed);
    WriteSymbolPart<Symbol>(args.data, options, part, ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}

}  // namespace

std::int32_t UFL_CALL fncQR(ParamBlock* block) noexcept { return RunSymbolCall<QrSymbol>(block); }

std::int32_t UFL_CALL fncDataMatrix(ParamBlock* block) noexcept { return RunSymbolCall<DataMatrixSymbol>(block); }

std::int32_t UFL_CALL fncPDF417(ParamBlock* block) noexcept { return RunSymbolCall<Pdf417Symbol>(block); }
