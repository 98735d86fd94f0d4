// Operator new and delete of the native build, whose shared libstdc++ calls a
// malloc that no wrapper sees. The names are the x86-64 Itanium manglings.
#include "heap_watch.h"

extern "C" {
void* __real__Znwm(std::size_t size);
void* __real__Znam(std::size_t size);
void __real__ZdlPv(void* block);
void __real__ZdaPv(void* block);
void __real__ZdlPvm(void* block, std::size_t size);
void __real__ZdaPvm(void* block, std::size_t size);

void* __wrap__Znwm(std::size_t size) { return WatchedTake(__real__Znwm, size); }
void* __wrap__Znam(std::size_t size) { return WatchedTake(__real__Znam, size); }
void __wrap__ZdlPv(void* block) { WatchedRelease(__real__ZdlPv, block); }
void __wrap__ZdaPv(void* block) { WatchedRelease(__real__ZdaPv, block); }
void __wrap__ZdlPvm(void* block, std::size_t size) {
    WatchedRelease([size](void* b) { __real__ZdlPvm(b, size); }, block);
}
void __wrap__ZdaPvm(void* block, std::size_t size) {
    WatchedRelease([size](void* b) { __real__ZdaPvm(b, size); }, block);
}
}
