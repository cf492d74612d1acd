#pragma once
// One fuzz input as up to four content files F/0 .. F/3, separated by NUL bytes, so that the
// fuzzer can make files that include each other (F/0 including F/1 including F/2 ...).

#include <cstdint>
#include <string>

#include "FuzzDir.h"

namespace fuzzing {

inline void WriteExpansionFiles(const std::uint8_t* data, std::size_t size) {
    EmptyScratch();
    std::size_t start = 0;
    for (int file = 0; file < 4 && start <= size; ++file) {
        std::size_t end = start;
        while (end < size && data[end] != 0) ++end;
        Write(ScratchDir() / "F" / (std::to_string(file) + ".json"), data + start, end - start);
        start = end + 1;
    }
}

}  // namespace fuzzing
