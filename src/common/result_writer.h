// The ways an encoder writes its font string into the host's result buffer,
// each bounded so that no encoder can write past the buffer's end.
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

// A font string whose longest an encoder knows, written straight into the
// buffer: no check per character. The encoder's spare buffer holds that
// longest string and its NUL; the host's buffer always does too and is
// written directly, and a smaller one gets the string through the spare, or
// as from ResultWriter the empty string when it does not fit. The spare is
// the encoder's own, apart from the writer, so that the writer's pointers
// stay in registers while the characters are written.
class DirectResult {
public:
    DirectResult(std::span<char> buffer, std::span<char> spare)
        : buf_(buffer), out_(buffer.size() >= spare.size() ? buffer.data() : spare.data()) {}

    // Room for the longest string and its NUL.
    char* Data() const { return out_; }

    // Ends the string after its first length characters.
    void Finish(std::size_t length) const {
        out_[length] = '\0';
        if (out_ == buf_.data()) return;
        if (length < buf_.size()) {
            std::memcpy(buf_.data(), out_, length + 1);
        } else {
            buf_[0] = '\0';
        }
    }

    // The empty string: the data could not be encoded.
    void Empty() const { buf_[0] = '\0'; }

private:
    std::span<char> buf_;
    char* out_;
};
