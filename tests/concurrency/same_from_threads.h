// The concurrency harness both libraries' tests share: every call of a list
// made from several threads at once, each thread on other inputs than its
// neighbours at any moment, must give exactly what one call on its own gives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/host_exports.h"
#include "host_call.h"

namespace testing_support {

struct Call {
    const char* function;
    EntryPoint entry;
    std::vector<std::string> params;
};

// Everything a call leaves that the host can see. On a user error the slot
// holds the error number, and the host fetches its message with the same block.
inline std::string Outcome(const Call& c) {
    const auto r = CallEntry(c.entry, c.params);
    std::string s = std::to_string(r.status) + " [" + Hex(r.result) + "]";
    if (!r.terminated) s += " unterminated";
    if (!r.guardsIntact) s += " wrote past the buffer";
    if (r.status == -1) {
        ParamBlock block{};
        std::memcpy(reinterpret_cast<unsigned char*>(&block) + offsetof(ParamBlock, result), &r.slotNumber,
                    sizeof r.slotNumber);
        s += " error " + std::to_string(r.slotNumber) + ": " + UFErrorRecovery(&block, 0);
    }
    return s;
}

// Every function of the library's table is among the calls.
inline void ExpectEveryFunctionCalled(const std::vector<Call>& calls) {
    std::vector<EntryPoint> covered;
    for (const Call& c : calls) covered.push_back(c.entry);
    for (auto* row = static_cast<const FunctionDef*>(UF5GetFunctionDefStrings()->first); row->definition; ++row) {
        const EntryPoint entry = row->entry;  // packed fields: read by value
        const char* definition = row->definition;
        EXPECT_NE(std::find(covered.begin(), covered.end(), entry), covered.end()) << definition;
    }
}

struct ThreadReport {
    int calls = 0;
    int mismatches = 0;
    std::string first;  // the first mismatch
};

inline void ExpectTheSameFromManyThreads(const std::vector<Call>& calls) {
    std::vector<std::string> expected;
    for (const Call& c : calls) expected.push_back(Outcome(c));

    constexpr int kThreads = 8;
    constexpr int kRounds = 20;
    std::vector<ThreadReport> reports(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ThreadReport& report = reports[static_cast<std::size_t>(t)];
            // Start together, so that the calls overlap.
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                for (std::size_t k = 0; k < calls.size(); ++k) {
                    // Each thread walks the calls from its own offset, so that at any moment
                    // neighbouring threads are in different encoders or on different inputs.
                    const std::size_t i = (k + static_cast<std::size_t>(t) * 7) % calls.size();
                    const std::string got = Outcome(calls[i]);
                    ++report.calls;
                    if (got != expected[i] && report.mismatches++ == 0) {
                        report.first = std::string(calls[i].function) + ": " + got + " instead of " + expected[i];
                    }
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();

    for (int t = 0; t < kThreads; ++t) {
        const ThreadReport& r = reports[static_cast<std::size_t>(t)];
        SCOPED_TRACE("thread " + std::to_string(t));
        EXPECT_EQ(r.calls, kRounds * static_cast<int>(calls.size()));
        EXPECT_EQ(r.mismatches, 0) << r.first;
    }
}

// The library's constant lists (the getters of its function table, templates,
// examples and, for u25brivel.dll, its entries list) and the handshake answer
// the same from many threads at once.
using ListGetter = const ListDescriptor*(UFL_CALL*)();

inline void ExpectHostAnswersTheSameFromManyThreads(const std::vector<ListGetter>& getters) {
    std::vector<const ListDescriptor*> lists;
    for (const ListGetter get : getters) lists.push_back(get());
    constexpr int kThreads = 8;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                bool same = UF5Initialize(0x0500) == 0 && UF5Initialize(0x04FF) == -1 && UFGetVersion() == 0x0500 &&
                            UFTerminate() == 0;
                for (std::size_t k = 0; k < getters.size(); ++k) same = same && getters[k]() == lists[k];
                if (!same) wrong.fetch_add(1);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace testing_support
