// SPDX-License-Identifier: MIT
#include "console/image_file.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace korvelcon {

bool readImageFile(const char* path, mbr::BootSector& into) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    std::size_t filled = 0;
    while (filled < mbr::SectorSize) {
        const ssize_t n = ::read(fd, into.bytes.data() + filled, mbr::SectorSize - filled);
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break; // end of file, or a read that fails: the rest stays zero
        }
    }
    ::close(fd);
    return true;
}

} // namespace korvelcon
