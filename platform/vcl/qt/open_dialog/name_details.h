// SPDX-License-Identifier: MIT
#pragma once

// The details of a folder's names (kind, size, time modified), asked of the
// file system many at once: on a network share or a FUSE mount each answer
// takes a round trip, and one after another they would take the sum of
// them. Once an answer is slow, the calls go through one io_uring of the
// calling thread, so that a listing holds one thread whatever the count in
// flight, and a mount that hangs holds that thread alone. Answers from the
// memory's cache come faster one after another, and where no ring can be
// made, they are all asked so.

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

inline constexpr qint64 NoTime = std::numeric_limits<qint64>::min();

// What a name's details told, for the name at `index` of the listing.
struct NameDetails {
    std::size_t index = 0;
    bool isFolder = false;
    qint64 size = -1;
    qint64 modified = NoTime; // seconds since the epoch
};

// Told of the details of a batch of names as they come.
using DetailsCame = std::function<void(std::vector<NameDetails>)>;

// How many details are asked at once.
inline constexpr unsigned DetailsInFlight = 32;

// Asks the details of each of `Names` in the open folder `Folder`, links
// followed (a link that leads nowhere: its own), and gives them to
// `Batch` in batches as they come, the index of each that of its name.
// Returns once every name's have come.
void AskDetails(int Folder, const std::vector<std::string>& Names, const DetailsCame& Batch);
