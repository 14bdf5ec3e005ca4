// SPDX-License-Identifier: MIT
#include "mbr/boot_sector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using mbr::BootSector;
using mbr::ChsAddress;
using mbr::PartitionEntry;

// Copies the listed bytes to the front of a fresh entry; positions past the list keep the entry's
// initial value. The copy checks no length, so a list may hold at most the entry's 16 bytes.
PartitionEntry entryOf(std::initializer_list<std::uint8_t> bytes) {
    PartitionEntry entry;
    std::copy(bytes.begin(), bytes.end(), entry.bytes.begin());
    return entry;
}

// Two neighbouring bytes of an entry and what they unpack to. The low six bits of the first are
// the sector, its top two bits are bits 8 and 9 of the track, and the second byte is the track's
// low eight bits. So 0x41 0x05 gives sector 1 and track 1 * 256 + 5 = 261, and 0x81 0x2C gives
// track 2 * 256 + 44 = 556.
struct PackedCase {
    std::uint8_t first;
    std::uint8_t second;
    std::uint16_t track;
    std::uint8_t sector;
};

TEST(DecodeChs, PackedWordsInFileOrder) {
    const PackedCase cases[] = {
        {0x01, 0x00, 0, 1},     {0x3F, 0x00, 0, 63},  {0x41, 0x05, 261, 1}, {0xC1, 0xFF, 1023, 1},
        {0xFF, 0xFF, 1023, 63}, {0x81, 0x2C, 556, 1}, {0x00, 0x00, 0, 0},
    };
    for (const auto& c : cases) {
        // The braces widen each byte to int, as a std::uint8_t would be printed as a character.
        SCOPED_TRACE(testing::Message() << std::hex << int{c.first} << ' ' << int{c.second});
        // The begin address sits at entry bytes 1-3, the end address at 5-7.
        const auto entry = entryOf({0, 7, c.first, c.second, 0, 200, c.first, c.second});
        // Both addresses carry the same packed pair, but the heads differ (7 and 200), so an
        // accessor that took the other address's head would show.
        EXPECT_EQ(entry.beginAddress(), (ChsAddress{7, c.track, c.sector}));
        EXPECT_EQ(entry.endAddress(), (ChsAddress{200, c.track, c.sector}));
    }
}

TEST(DecodeChs, HeadIsTheByteUnchanged) {
    // Here the packed pair is one word whose low byte is the first in the file: 0x0001 means first
    // byte 0x01, second 0x00. Heads of 128 and more would turn negative if the byte were taken as
    // signed.
    EXPECT_EQ(mbr::decodeChs(255, 0xFFFF), (ChsAddress{255, 1023, 63}));
    EXPECT_EQ(mbr::decodeChs(0x80, 0x0001).head, 128u);
}

TEST(PartitionEntry, FieldsAreUnsignedLittleEndian) {
    // Multi-byte fields start with their lowest byte: 0x34 0x12 is 0x1234, and 00 00 00 80 is
    // 2^31. High bits are set in many places so that a sign extension would change the expected
    // value.
    const auto entry = entryOf({0x80, 0xFE, 0x34, 0x12, 0xFF, 0x9C, 0xCD, 0xAB, 0x00, 0x00, 0x00,
                                0x80, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(entry.boot(), 0x80u);
    EXPECT_EQ(entry.beginHead(), 254u);
    EXPECT_EQ(entry.beginSectorTrack(), 0x1234u);
    EXPECT_EQ(entry.sys(), 255u);
    EXPECT_EQ(entry.endHead(), 156u);
    EXPECT_EQ(entry.endSectorTrack(), 0xABCDu);
    EXPECT_EQ(entry.reservedSectors(), 2147483648u);
    EXPECT_EQ(entry.totalSectors(), 4294967295u);
    EXPECT_EQ(entry.sizeInMo(), 2097151u);
}

TEST(PartitionEntry, AllZeroEntryDecodesToZeros) {
    // Nothing is filled in on purpose: a new entry has to be all zero by itself, and other tests
    // here set single bytes and rely on that.
    const PartitionEntry entry;
    EXPECT_EQ(entry.boot(), 0u);
    EXPECT_EQ(entry.sys(), 0u);
    EXPECT_EQ(entry.beginAddress(), (ChsAddress{0, 0, 0}));
    EXPECT_EQ(entry.endAddress(), (ChsAddress{0, 0, 0}));
    EXPECT_EQ(entry.reservedSectors(), 0u);
    EXPECT_EQ(entry.totalSectors(), 0u);
    EXPECT_EQ(entry.sizeInMo(), 0u);
}

TEST(PartitionEntry, SizeInMoDropsTheRemainder) {
    // A unit is 2048 sectors, and the cases sit on both sides of a multiple: 4095 / 2048 gives 1
    // and 4096 / 2048 gives 2. The largest total gives 2^21 - 1, which rounding up would turn into
    // 2^21.
    struct {
        std::uint32_t totalSectors;
        std::uint32_t mo;
    } const cases[] = {
        {0, 0},
        {2047, 0},
        {2048, 1},
        {4095, 1},
        {4096, 2},
        {0x80000000u, 1u << 20},
        {0xFFFFFFFFu, (1u << 21) - 1},
    };
    for (const auto& c : cases) {
        PartitionEntry entry;
        // Stores the total in bytes 12 to 15, lowest byte first: 4096 (0x1000) becomes 00 10 00
        // 00.
        for (int i = 0; i < 4; ++i) {
            entry.bytes[12 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(c.totalSectors >> (8 * i));
        }
        // Only the total enters the size, never the sectors in front.
        entry.bytes[8] = 0xFF;
        entry.bytes[11] = 0xFF;
        EXPECT_EQ(entry.totalSectors(), c.totalSectors);
        EXPECT_EQ(entry.sizeInMo(), c.mo) << c.totalSectors;
    }
}

// A sector that is zero apart from its last two bytes, so the signature checks can depend on these
// alone.
BootSector sectorWithSignature(std::uint8_t at510, std::uint8_t at511) {
    BootSector sector;
    sector.bytes[510] = at510;
    sector.bytes[511] = at511;
    return sector;
}

TEST(BootSector, SignatureIs55ThenAA) {
    EXPECT_TRUE(sectorWithSignature(0x55, 0xAA).hasSystemSignature());
    // The word is read low byte first, so 0x55 followed by 0xAA is 0xAA55.
    EXPECT_EQ(sectorWithSignature(0x55, 0xAA).systemSignature(), 0xAA55u);
    EXPECT_FALSE(sectorWithSignature(0xAA, 0x55).hasSystemSignature());
    EXPECT_FALSE(sectorWithSignature(0x55, 0x00).hasSystemSignature());
    EXPECT_FALSE(BootSector{}.hasSystemSignature());
}

TEST(BootSector, EntriesAndLoaderSitAtTheirOffsets) {
    BootSector sector;
    // Each byte holds its own offset modulo 256, so a value read back tells where it came from:
    // offset 446 holds 190 and 462 holds 206.
    for (std::size_t i = 0; i < mbr::SectorSize; ++i) {
        sector.bytes[i] = static_cast<std::uint8_t>(i);
    }
    // Fatal on a mismatch, since the next line indexes the loader's last byte.
    ASSERT_EQ(sector.loader().size(), 446u);
    EXPECT_EQ(sector.loader()[445], 445 % 256);
    // Four entries of 16 bytes follow the loader; the last ends at 494 + 15 = 509, just before the
    // signature.
    const std::size_t firstBytes[] = {446, 462, 478, 494};
    const auto entries = sector.entries();
    for (std::size_t i = 0; i < mbr::EntryCount; ++i) {
        EXPECT_EQ(entries[i].boot(), firstBytes[i] % 256);
        EXPECT_EQ(sector.entry(i).bytes[15], (firstBytes[i] + 15) % 256);
    }
}

TEST(BootSector, FromBytesTakesTheFirst512AndZeroesTheRest) {
    std::vector<std::uint8_t> longer(600, 0x11);
    longer[510] = 0x55;
    longer[511] = 0xAA;
    const auto fromLonger = BootSector::fromBytes(longer);
    EXPECT_TRUE(fromLonger.hasSystemSignature());
    EXPECT_EQ(fromLonger.bytes[509], 0x11);

    // One byte short of a sector: the 0x55 is delivered, and the missing 0xAA must come out as
    // zero, so the signature is refused.
    std::vector<std::uint8_t> shorter(511, 0x11);
    shorter[510] = 0x55;
    const auto fromShorter = BootSector::fromBytes(shorter);
    EXPECT_EQ(fromShorter.bytes[510], 0x55);
    EXPECT_EQ(fromShorter.bytes[511], 0x00);
    EXPECT_FALSE(fromShorter.hasSystemSignature());

    EXPECT_EQ(BootSector::fromBytes({}).bytes, BootSector{}.bytes);
}

TEST(BootSector, ClearFromZeroesWhatAShortReadDidNotDeliver) {
    auto sector = BootSector::fromBytes(std::vector<std::uint8_t>(512, 0xEE));
    // The argument is the first offset to clear: 0 to 99 stay and 100 to 511 become zero.
    sector.clearFrom(100);
    EXPECT_EQ(sector.bytes[99], 0xEE);
    EXPECT_EQ(sector.bytes[100], 0x00);
    EXPECT_EQ(sector.bytes[511], 0x00);
    // 512 is what a full read delivers, so nothing is left to clear. Byte 99 is looked at because
    // the bytes from 100 on are zero already.
    sector.clearFrom(512);
    EXPECT_EQ(sector.bytes[99], 0xEE);
}

} // namespace
