// The C allocator's wrappers. In the Windows build they also see operator new
// and delete, whose static libstdc++ calls malloc and free.
#include "heap_watch.h"

#include "host/host_exports.h"

// Routes the C allocator through one shared HeapWatch that counts while its watching flag is set.
// CallWatched hands CallEntry the function Watched in place of the entry point, so the flag is up
// just for the inner call; a static pointer carries the real entry point across. Calls therefore
// run one at a time, without nesting.
HeapWatch heapWatch;

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
void __real_free(void* block);

void* __wrap_malloc(std::size_t size) { return WatchedTake(__real_malloc, size); }

void* __wrap_calloc(std::size_t count, std::size_t size) {
    return WatchedTake([count](std::size_t each) { return __real_calloc(count, each); }, size);
}

void* __wrap_realloc(void* block, std::size_t size) {
    if (!heapWatch.watching) return __real_realloc(block, size);
    // A refusal returns before the old block is marked released, since a failed realloc leaves
    // that block with its owner.
    if (heapWatch.Refuse()) return nullptr;
    heapWatch.Released(block);
    void* moved = __real_realloc(block, size);
    heapWatch.Took(moved);
    return moved;
}

void __wrap_free(void* block) { WatchedRelease(__real_free, block); }
}

namespace {
EntryPoint watchedEntry = nullptr;

std::int32_t UFL_CALL Watched(ParamBlock* block) {
    heapWatch.watching = true;
    const std::int32_t status = watchedEntry(block);
    heapWatch.watching = false;
    return status;
}
}  // namespace

Observed CallWatched(EntryPoint entry, const std::vector<std::string>& params, bool failFirstBlock) {
    heapWatch = HeapWatch{};
    // Set after the reset, which would clear it; it waits until the watched call asks for a block.
    heapWatch.failNext = failFirstBlock;
    watchedEntry = entry;
    Observed o;
    o.call = testing_support::CallEntry(Watched, params);
    // Copied before the reset below wipes the counts.
    o.heap = heapWatch;
    heapWatch = HeapWatch{};
    return o;
}

HeapWatch WatchHostEntryPoints(std::span<const ListDescriptor* (UFL_CALL* const)()> lists, std::uint32_t errorNumber) {
    heapWatch = HeapWatch{};
    heapWatch.watching = true;
    UF5Initialize(0x0500);
    UFGetVersion();
    UFStartJob(1);
    UFEndJob(1);
    for (const auto list : lists) list();
    ParamBlock block{};
    StoreErrorNumber(&block, errorNumber);
    UFErrorRecovery(&block, 0);
    UFTerminate();
    heapWatch.watching = false;
    const HeapWatch seen = heapWatch;
    heapWatch = HeapWatch{};
    return seen;
}
