// The one way an encoder writes its font string: a bounded writer over the
// host's result buffer, so that no encoder can write past the buffer's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// Writes a font string into the host's result buffer and never past its end;
// a string that does not fit becomes the empty string, never a truncated one,
// because a truncated symbol would scan as other data or not at all.
class ResultWriter {
public:
    explicit ResultWriter(std::span<char> buffer) : buf_(buffer) { buf_[0] = '\0'; }

    void Put(std::uint8_t c) {
        if (len_ + 1 < buf_.size()) {
            buf_[len_++] = static_cast<char>(c);
        } else {
            full_ = true;
        }
    }

    // Appends a NUL-terminated string.
    void Put(const char* s) {
        for (; *s != '\0'; ++s) Put(static_cast<std::uint8_t>(*s));
    }

    // Appends a run whose length is known: one capacity check for all of it.
    // A run that does not fit with the NUL after it refuses the string.
    void Put(std::span<const std::uint8_t> run) {
        if (run.size() < buf_.size() - len_) {
            std::memcpy(buf_.data() + len_, run.data(), run.size());
            len_ += run.size();
        } else {
            full_ = true;
        }
    }

    // Ends the string with its NUL: the empty string when anything overflowed.
    void Finish() { buf_[full_ ? 0 : len_] = '\0'; }

private:
    std::span<char> buf_;
    std::size_t len_ = 0;
    bool full_ = false;
};
