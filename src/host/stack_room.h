// Whether the calling thread's stack has room for an entry point's buffers.
// The 2D symbols work in fixed buffers of up to a quarter of a megabyte on the
// stack; a host thread with a small stack (a web server's, say) would overflow
// it and take the host down, so such a call gives up instead.
#pragma once

#include <cstddef>

// True when at least bytes lie between here and the end of the thread's
// stack reservation, or when the system cannot tell (Windows before 8, and
// the native test builds, whose threads have megabytes).
bool HasStackRoom(std::size_t bytes);
