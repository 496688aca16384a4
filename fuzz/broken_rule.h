#pragma once

// How a fuzz target reports a broken rule: its name and the reason, then the
// input that broke it as hex bytes, then an abort that libFuzzer records as a
// crash with the input saved.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace broken_rule {

struct Input {
    const char *target = "";
    const std::uint8_t *data = nullptr;
    std::size_t size = 0;
};

// The input of the run under way, set at the start of each run.
inline Input current;

[[noreturn]] inline void fail(const char *format, ...) __attribute__((format(printf, 1, 2)));

inline void fail(const char *format, ...)
{
    std::fprintf(stderr, "%s: ", current.target);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputs("\ninput:", stderr);
    for (std::size_t i = 0; i < current.size; ++i)
        std::fprintf(stderr, " %02x", current.data[i]);
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace broken_rule
