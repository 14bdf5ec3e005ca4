// SPDX-License-Identifier: MIT
#include "console/image_file.h"

#include <cerrno>
#include <cstdint>
#include <span>

#include <fcntl.h>
#include <unistd.h>

namespace korvelcon {

ImageRead readImageFile(const char* path, mbr::BootSector& into) {
    // A terminal named "mbr.bin" must not become the controlling terminal of
    // a program that has none.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return {false, errno};
    }
    ImageRead result{true, 0};
    // Read into a buffer whose size the compiler sees, so that the read is
    // the checked one (_FORTIFY_SOURCE): a count past the sector stops the
    // program instead of writing past the record.
    std::uint8_t sector[mbr::SectorSize];
    std::size_t filled = 0;
    while (filled < mbr::SectorSize) {
        const ssize_t n = ::read(fd, sector + filled, mbr::SectorSize - filled);
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // The end of the file, or a read that fails: the rest stays zero.
            result.error = n < 0 ? errno : 0;
            break;
        }
    }
    into = mbr::BootSector::fromBytes(std::span<const std::uint8_t>(sector, filled));
    // Closed at once: a pipe's writer must not see a reader for the rest of the run.
    ::close(fd);
    return result;
}

} // namespace korvelcon
