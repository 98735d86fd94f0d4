// The stack's reservation from the system: GetCurrentThreadStackLimits, looked
// up at run time, since Windows before 8 has no such function.
#include "host/stack_room.h"

#include <cstdint>

#if defined(_WIN32)
#include <windows.h>

bool HasStackRoom(std::size_t bytes) {
    using StackLimits = void(WINAPI*)(PULONG_PTR low, PULONG_PTR high);
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const FARPROC found = kernel != nullptr ? GetProcAddress(kernel, "GetCurrentThreadStackLimits") : nullptr;
    if (found == nullptr) return true;
    // A function pointer of another type, through the generic one.
    const auto limits = reinterpret_cast<StackLimits>(reinterpret_cast<void (*)()>(found));
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    limits(&low, &high);
    const auto here = reinterpret_cast<std::uintptr_t>(&low);
    return here > low && here - low >= bytes;
}

#else

bool HasStackRoom(std::size_t /*bytes*/) { return true; }

#endif
