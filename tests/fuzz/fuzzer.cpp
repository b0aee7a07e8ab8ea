// One of the ways in of bad_input.hpp, as a libFuzzer target: the build names it in MORVANE_FUZZ_ENTRY.
#include "bad_input/bad_input.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        morvane::testing::MORVANE_FUZZ_ENTRY({reinterpret_cast<const char*>(data), size});
    } catch (const morvane::testing::Harmed& harm) {
        std::fprintf(stderr, "harmed: %s\n", harm.what());
        std::abort();
    }
    return 0;
}
