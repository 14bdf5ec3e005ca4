// SPDX-License-Identifier: MIT
#pragma once

// The dialog benchmarks' folders, filled with empty images, and the median
// by which their rounds are told.

#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// Fills `Folder` with `Count` empty images, image0.bin on.
inline void FillWithImages(const ScratchFolder& Folder, int Count) {
    for (int i = 0; i < Count; ++i) {
        const std::string name = (Folder.path() / ("image" + std::to_string(i) + ".bin")).string();
        ::close(::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    }
}

inline double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values.empty() ? 0 : Values[Values.size() / 2];
}
