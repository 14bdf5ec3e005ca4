// SPDX-License-Identifier: MIT
#pragma once

// The sample image and the whole standard output of a normal run on it,
// worked out apart from the program (tests/console/expected/).

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string fileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<std::uint8_t> sampleImage() {
    const std::string bytes = fileText(KORVEL_SAMPLE_IMAGE);
    return {bytes.begin(), bytes.end()};
}

inline const std::string& expectedSampleReport() {
    static const std::string text = fileText(KORVEL_EXPECTED_REPORT);
    return text;
}
