// Times every case three ways: our entry point called as the host calls it,
// Zint encoding the same data into a reused symbol (no rendering), and the
// table-lookup floor over the same input bytes; QR Code cases a fourth way,
// libqrencode making the same symbol, and Data Matrix cases libdmtx.
//
//   brivel_bench [benchmark options]   Google Benchmark; the case index names each benchmark
//   brivel_bench --cases               the cases as tab-separated rows, after checking
//                                      that every one of ours encodes and whether Zint does
//   brivel_bench --callgrind N [F]     N calls of each (of formula function F's cases alone), one
//                                      callgrind dump per case and way
//                                      (run under valgrind --tool=callgrind: the counts are
//                                      zeroed before each case's calls and dumped after them)
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>
#include <dmtx.h>
#include <qrencode.h>
#include <zint.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_cases.h"
#include "floor.h"

namespace {
// A ParamBlock prepared once, as the host holds it for a formula, with the
// host's result buffer of kResultCapacity bytes.
class HostCall {
public:
    explicit HostCall(const BenchCase& c) : entry_(c.entry), nodes_(c.params.size()) {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            nodes_[i].value = c.params[i].c_str();
            nodes_[i].next = i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr;
        }
        block_.firstParam = nodes_.empty() ? nullptr : &nodes_[0];
    }
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;

    // The host fills the result slot before every call.
    std::int32_t Call() {
        block_.result = buffer_.data();
        return entry_(&block_);
    }
    const char* Result() const { return buffer_.data(); }

private:
    EntryPoint entry_;
    std::vector<ParamNode> nodes_;
    std::array<char, kResultCapacity> buffer_{};
    ParamBlock block_{};
};

// A Zint symbol set up once and reused: each call clears it and encodes.
class ZintCall {
public:
    explicit ZintCall(const BenchCase& c) : data_(c.zintData), symbol_(ZBarcode_Create()) {
        symbol_->symbology = c.zintSymbology;
        symbol_->input_mode = c.zintInputMode;
        if (c.zintOption1 != 0) symbol_->option_1 = c.zintOption1;
        if (c.zintOption2 != 0) symbol_->option_2 = c.zintOption2;
        if (c.zintLevel >= 0) symbol_->option_1 = c.zintLevel;
        // Clearing a symbol keeps its primary message.
        c.zintPrimary.copy(symbol_->primary, sizeof symbol_->primary - 1);
    }
    ZintCall(const ZintCall&) = delete;
    ZintCall& operator=(const ZintCall&) = delete;
    ~ZintCall() { ZBarcode_Delete(symbol_); }

    int Call() {
        ZBarcode_Clear(symbol_);
        return ZBarcode_Encode(symbol_, reinterpret_cast<const unsigned char*>(data_.data()), static_cast<int>(data_.size()));
    }
    const char* Message() const { return symbol_->errtxt; }

private:
    std::string data_;
    zint_symbol* symbol_;
};

// libqrencode: the symbol of the whole text, its own segmentation and mask
// choice, at the case's level; the symbol is freed again.
class QrencodeCall {
public:
    explicit QrencodeCall(const BenchCase& c) : data_(c.zintData), level_(static_cast<QRecLevel>(c.qrencodeLevel)) {}
    int Call() {
        QRcode* code = QRcode_encodeString(data_.c_str(), 0, level_, QR_MODE_8, 1);
        const int width = code != nullptr ? code->width : 0;
        QRcode_free(code);
        return width;
    }

private:
    std::string data_;
    QRecLevel level_;
};

// libdmtx: its best (smallest) scheme and the smallest square, one-pixel
// modules and no margin, so that drawing its image costs least; the encoder
// is made and destroyed for each symbol, as its interface has it.
class DmtxCall {
public:
    explicit DmtxCall(const BenchCase& c) : data_(c.dmtxData.begin(), c.dmtxData.end()), gs1_(c.zintInputMode == GS1_MODE) {}
    int Call() {
        DmtxEncode* encode = dmtxEncodeCreate();
        dmtxEncodeSetProp(encode, DmtxPropScheme, DmtxSchemeAutoBest);
        dmtxEncodeSetProp(encode, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
        dmtxEncodeSetProp(encode, DmtxPropModuleSize, 1);
        dmtxEncodeSetProp(encode, DmtxPropMarginSize, 0);
        if (gs1_) dmtxEncodeSetProp(encode, DmtxPropFnc1, 0x1D);
        const int ok = dmtxEncodeDataMatrix(encode, static_cast<int>(data_.size()), data_.data()) == DmtxPass ? 1 : 0;
        dmtxEncodeDestroy(&encode);
        return ok;
    }

private:
    std::vector<unsigned char> data_;
    bool gs1_;
};

class FloorCall {
public:
    explicit FloorCall(const BenchCase& c) {
        for (const std::string& p : c.params) texts_.push_back(p.c_str());
    }
    std::size_t Call() { return MapThroughTable(texts_.data(), texts_.size(), out_.data()); }

private:
    std::vector<const char*> texts_;
    std::array<char, 1024> out_{};  // more than three arguments of 255 characters
};

// Every case must be one our function encodes: a refusal would time the short way out.
bool CheckCases(const std::vector<BenchCase>& cases, bool print) {
    bool ok = true;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BenchCase& c = cases[i];
        HostCall host(c);
        const std::int32_t status = host.Call();
        const std::size_t length = std::strlen(host.Result());
        if (status != 0 || (length == 0 && !c.emptyIsAnswer)) {
            std::fprintf(stderr, "case %zu %s \"%s\": status %d, %zu characters\n", i, c.function, c.input.c_str(),
                         status, length);
            ok = false;
        }
        ZintCall zint(c);
        const int error = zint.Call();
        if (print) {
            std::printf("%zu\t%s\t%s\t%d\t%d\t%zu\t%d\t%d\t%s\n", i, c.function, c.input.c_str(), error < ZINT_ERROR ? 1 : 0,
                        c.padded ? 1 : 0, length, c.qrencodeLevel >= 0 ? 1 : 0, c.dmtxData.empty() ? 0 : 1,
                        error < ZINT_ERROR ? "" : zint.Message());
        }
    }
    return ok;
}

template <typename Call>
void Count(const char* way, std::size_t index, Call& call, long calls) {
    benchmark::DoNotOptimize(call.Call());  // warm: the first call may set things up
    CALLGRIND_ZERO_STATS;
    for (long n = 0; n < calls; ++n) {
        benchmark::DoNotOptimize(call.Call());
        benchmark::ClobberMemory();
    }
    const std::string name = std::to_string(index) + "/" + way;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
}

int RunCallgrind(const std::vector<BenchCase>& cases, long calls, const char* function) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (function != nullptr && std::strcmp(cases[i].function, function) != 0) continue;
        auto host = std::make_unique<HostCall>(cases[i]);
        auto zint = std::make_unique<ZintCall>(cases[i]);
        auto floor = std::make_unique<FloorCall>(cases[i]);
        Count("brivel", i, *host, calls);
        Count("zint", i, *zint, calls);
        Count("floor", i, *floor, calls);
        if (cases[i].qrencodeLevel >= 0) {
            auto qrencode = std::make_unique<QrencodeCall>(cases[i]);
            Count("qrencode", i, *qrencode, calls);
        }
        if (!cases[i].dmtxData.empty()) {
            auto dmtx = std::make_unique<DmtxCall>(cases[i]);
            Count("dmtx", i, *dmtx, calls);
        }
    }
    return 0;
}

template <typename Call>
void Register(const std::string& name, std::shared_ptr<Call> call) {
    benchmark::RegisterBenchmark(name.c_str(), [call](benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(call->Call());
            benchmark::ClobberMemory();
        }
    })->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<BenchCase> cases = BenchCases();
    if (argc >= 2 && std::strcmp(argv[1], "--cases") == 0) return CheckCases(cases, true) ? 0 : 1;
    if (!CheckCases(cases, false)) return 1;
    if (argc >= 3 && std::strcmp(argv[1], "--callgrind") == 0) {
        return RunCallgrind(cases, std::atol(argv[2]), argc >= 4 ? argv[3] : nullptr);
    }

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string prefix = std::to_string(i) + "/";
        Register(prefix + "brivel", std::make_shared<HostCall>(cases[i]));
        Register(prefix + "zint", std::make_shared<ZintCall>(cases[i]));
        Register(prefix + "floor", std::make_shared<FloorCall>(cases[i]));
        if (cases[i].qrencodeLevel >= 0) Register(prefix + "qrencode", std::make_shared<QrencodeCall>(cases[i]));
        if (!cases[i].dmtxData.empty()) Register(prefix + "dmtx", std::make_shared<DmtxCall>(cases[i]));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
