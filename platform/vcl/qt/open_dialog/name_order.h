// SPDX-License-Identifier: MIT
#pragma once

// Names in the order a person sorts them: "a2" before "a10", and case set
// aside ("apple" beside "Apple"). In a locale with rules of its own for
// letters, its collator's order; under C, C.UTF-8 and POSIX, whose collator
// compares code points alone and takes no digits as numbers, an order of
// our own with the same two rules. Names equal so are ordered by their
// bytes, so that the order is the same at every listing.

#include <cstddef>
#include <string>
#include <vector>

// The places of `Names` (bytes, which need not be UTF-8) in that order: the
// first entry is the index of the name that comes first.
std::vector<std::size_t> PersonOrder(const std::vector<const std::string*>& Names);
