// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace mbr {

// Where a field sits in its record and how many bytes it takes.
struct Field {
    std::size_t offset;
    std::size_t width;
};

template <std::size_t Width>
using UnsignedOf =
    std::conditional_t<Width == 1, std::uint8_t,
                       std::conditional_t<Width == 2, std::uint16_t,
                                          std::conditional_t<Width == 4, std::uint32_t, void>>>;

// Reads an unsigned little-endian field byte by byte, low byte first. Every
// byte is widened as an unsigned value, so nothing can sign-extend.
template <Field F, typename Bytes>
constexpr UnsignedOf<F.width> readLittleEndian(const Bytes& bytes) {
    static_assert(F.width == 1 || F.width == 2 || F.width == 4);
    std::uint32_t value = 0;
    for (std::size_t i = F.width; i-- > 0;) {
        value = (value << 8u) | static_cast<std::uint32_t>(bytes[F.offset + i]);
    }
    return static_cast<UnsignedOf<F.width>>(value);
}

} // namespace mbr
