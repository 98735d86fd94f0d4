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

template <typename Column>
CompanionError OptionErrorOf(OptionError mistake, Column column) {
    const OptionErrorRow* row = FindOptionError(mistake);
    return row != nullptr ? row->*column : kBug;
}

// QR Code and Data Matrix draw one module row per matrix row; PDF417's
// matrix holds one row per symbol row, each 3 modules high.
constexpr std::uint8_t kSquareModules = 1;
constexpr std::uint8_t kPdf417RowHeight = 3;

// The stack the encoders' own frames and the conversion to UTF-8 take beyond
// the buffers (the conversion's UTF-16 text alone is 14 KB).
constexpr std::size_t kCalleeStack = 32 * 1024;

struct QrBuffers {
    SymbolDataBuffers<kQrMaxDataLength> data;
    QrWorkspace work;
    ModuleMatrix symbol;
};
struct DataMatrixBuffers {
    SymbolDataBuffers<kDataMatrixMaxDataLength> data;
    DataMatrixWorkspace work;
    ModuleMatrix symbol;
};
struct Pdf417Buffers {
    SymbolDataBuffers<kPdf417MaxDataBytes> data;
    Pdf417Workspace work;
    ModuleMatrix symbol;
};

// Each writes its part of the symbol of text; its frame holds the buffers,
// so it is called only once the stack has room for them.
[[gnu::noinline]] void WriteQrPart(const char* text, const QrOptions& options, std::uint32_t part,
                                   std::span<char> result) {
    QrBuffers buffers;
    buffers.symbol.width = buffers.symbol.height = 0;
    std::span<const std::uint8_t> data;
    if (PrepareSymbolData(text, options.gs1, options.utf8, buffers.data, data) && !data.empty()) {
        EncodeQrCode(data, options, buffers.work, buffers.symbol);
    }
    WriteBlockPart(buffers.symbol, kSquareModules, part, result);
}

[[gnu::noinline]] void WriteDataMatrixPart(const char* text, const DataMatrixOptions& options, std::uint32_t part,
                                           std::span<char> result) {
    DataMatrixBuffers buffers;
    buffers.symbol.width = buffers.symbol.height = 0;
    std::span<const std::uint8_t> data;
    if (PrepareSymbolData(text, options.gs1, options.utf8, buffers.data, data) && !data.empty()) {
        EncodeDataMatrix(data, options, buffers.work, buffers.symbol);
    }
    WriteBlockPart(buffers.symbol, kSquareModules, part, result);
}

[[gnu::noinline]] void WritePdf417Part(const char* text, const Pdf417Options& options, std::uint32_t part,
                                       std::span<char> result) {
    Pdf417Buffers buffers;
    buffers.symbol.width = buffers.symbol.height = 0;
    std::span<const std::uint8_t> data;
    if (PrepareSymbolData(text, false, options.utf8, buffers.data, data) && !data.empty()) {
        EncodePdf417(data, options, buffers.work, buffers.symbol);
    }
    WriteBlockPart(buffers.symbol, kPdf417RowHeight, part, result);
}

}  // namespace

std::int32_t UFL_CALL fncQR(ParamBlock* block) noexcept {
    MatrixArgs args;
    if (!GetMatrixArgs(block, args)) return StatusValue(CallStatus::MissingParameter);
    QrOptions options;
    const OptionError mistake = ParseQrOptions(args.options, options);
    if (mistake != OptionError::None) return RefuseCall(block, OptionErrorOf(mistake, &OptionErrorRow::qr));
    std::uint32_t part = 0;
    if (!ParsePart(args.part, part)) return RefuseCall(block, CompanionError::QrBadPart);

    if (!HasStackRoom(sizeof(QrBuffers) + kCalleeStack)) return StatusValue(CallStatus::Failed);
    WriteQrPart(args.data, options, part, ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}

std::int32_t UFL_CALL fncDataMatrix(ParamBlock* block) noexcept {
    MatrixArgs args;
    if (!GetMatrixArgs(block, args)) return StatusValue(CallStatus::MissingParameter);
    DataMatrixOptions options;
    const OptionError mistake = ParseDataMatrixOptions(args.options, options);
    if (mistake != OptionError::None) return RefuseCall(block, OptionErrorOf(mistake, &OptionErrorRow::dataMatrix));
    std::uint32_t part = 0;
    if (!ParsePart(args.part, part)) return RefuseCall(block, CompanionError::DataMatrixBadPart);

    if (!HasStackRoom(sizeof(DataMatrixBuffers) + kCalleeStack)) return StatusValue(CallStatus::Failed);
    WriteDataMatrixPart(args.data, options, part, ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}

std::int32_t UFL_CALL fncPDF417(ParamBlock* block) noexcept {
    MatrixArgs args;
    if (!GetMatrixArgs(block, args)) return StatusValue(CallStatus::MissingParameter);
    Pdf417Options options;
    const OptionError mistake = ParsePdf417Options(args.options, options);
    if (mistake != OptionError::None) return RefuseCall(block, OptionErrorOf(mistake, &OptionErrorRow::pdf417));
    std::uint32_t part = 0;
    if (!ParsePart(args.part, part)) return RefuseCall(block, CompanionError::Pdf417BadPart);

    if (!HasStackRoom(sizeof(Pdf417Buffers) + kCalleeStack)) return StatusValue(CallStatus::Failed);
    WritePdf417Part(args.data, options, part, ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}
