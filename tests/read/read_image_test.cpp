// SPDX-License-Identifier: MIT
#include "tests/support/scratch_folder.h"
#include "viewer/read/image_buffer.h"
#include "viewer/read/read_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using korvel::readImage;
using korvel::ReadStatus;

// The lowest free descriptor: it moves when a read leaves a file open.
int lowestFreeDescriptor() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return fd;
}

class ReadImage : public testing::Test {
  protected:
    void SetUp() override {
        // What an earlier full read left behind.
        const auto earlier = patternBytes(512, 100);
        std::copy(earlier.begin(), earlier.end(), sector.bytes.begin());
        before = sector;
        freeBefore = lowestFreeDescriptor();
    }
    void TearDown() override { EXPECT_EQ(lowestFreeDescriptor(), freeBefore) << "file left open"; }

    ScratchFolder folder;
    mbr::BootSector sector;
    mbr::BootSector before;
    int freeBefore = -1;
};

TEST_F(ReadImage, TakesTheFirst512BytesAndZeroesWhatTheFileLacks) {
    struct {
        const char* name;
        std::size_t size;
        std::size_t delivered;
    } const cases[] = {
        {"full", 512, 512},     {"longer", 600, 512}, {"short", 100, 100},
        {"one less", 511, 511}, {"empty", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sector = before;
        const auto bytes = patternBytes(c.size);
        const auto outcome = readImage(folder.write("image.bin", bytes).c_str(), sector);
        EXPECT_EQ(outcome.status, ReadStatus::Read);
        EXPECT_EQ(outcome.bytesRead, c.delivered);
        for (std::size_t i = 0; i < 512; ++i) {
            ASSERT_EQ(sector.bytes[i], i < c.delivered ? bytes[i] : 0) << "byte " << i;
        }
    }
}

TEST_F(ReadImage, MissingFileIsNotOpenedAndChangesNothing) {
    const auto outcome = readImage((folder.path() / "absent.bin").c_str(), sector);
    EXPECT_EQ(outcome.status, ReadStatus::NotOpened);
    EXPECT_EQ(sector.bytes, before.bytes);
}

TEST_F(ReadImage, FolderFailsToReadAndChangesNothing) {
    const auto outcome = readImage(folder.path().c_str(), sector);
    EXPECT_EQ(outcome.status, ReadStatus::ReadFailed);
    EXPECT_EQ(outcome.bytesRead, 0u);
    EXPECT_EQ(sector.bytes, before.bytes);
}

TEST(ImageBuffer, IsZeroAtStart) {
    EXPECT_TRUE(std::all_of(korvel::imageBuffer.bytes.begin(), korvel::imageBuffer.bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

} // namespace
