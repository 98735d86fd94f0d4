// Counts the heap calls made while an entry point runs, and refuses a block on
// request. The link routes the allocator calls of the test executable, the
// library's included, to the wrappers of heap_watch.cpp (and, natively, of
// heap_watch_new.cpp), which report here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host_call.h"

struct HeapWatch {
    bool watching = false;
    bool failNext = false;  // the next block asked for is refused
    int asked = 0;
    int refused = 0;
    int released = 0;
    int strayReleases = 0;  // releases of blocks that were not taken while watching
    std::array<void*, 32> held{};
    std::size_t heldCount = 0;

    // Whether the block asked for is to be refused; counts the request.
    bool Refuse() {
        ++asked;
        if (!failNext) return false;
        failNext = false;
        ++refused;
        return true;
    }
    void Took(void* block) {
        if (block != nullptr && heldCount < held.size()) held[heldCount++] = block;
    }
    void Released(void* block) {
        if (block == nullptr) return;
        ++released;
        for (std::size_t i = 0; i < heldCount; ++i) {
            if (held[i] == block) {
                held[i] = held[--heldCount];
                return;
            }
        }
        ++strayReleases;
    }
};

// The one watch of the test executable; only the thread that runs the tests
// touches it.
extern HeapWatch heapWatch;

// The shape of every wrapper: pass through unless watching.
template <typename Real>
void* WatchedTake(Real real, std::size_t size) {
    if (!heapWatch.watching) return real(size);
    if (heapWatch.Refuse()) return nullptr;
    void* block = real(size);
    heapWatch.Took(block);
    return block;
}

template <typename Real>
void WatchedRelease(Real real, void* block) {
    if (heapWatch.watching) heapWatch.Released(block);
    real(block);
}

// An entry point called as the host calls it, with only the entry point itself
// watched (CallEntry builds the host's block on the heap).
struct Observed {
    testing_support::CallResult call;
    HeapWatch heap;
};
Observed CallWatched(EntryPoint entry, const std::vector<std::string>& params, bool failFirstBlock = false);

// The heap calls of the host entry points: the handshake, the job bracket, the
// given list getters and UFErrorRecovery with the error number in a block.
HeapWatch WatchHostEntryPoints(std::span<const ListDescriptor* (UFL_CALL* const)()> lists, std::uint32_t errorNumber);
