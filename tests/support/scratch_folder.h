// SPDX-License-Identifier: MIT
#pragma once

// A private folder under the system's temporary folder, removed with all it
// holds afterwards, in which a test lays out the files to be read.

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder");
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` as the file `name` and gives its full path.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const auto file = path_ / name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
        return file.string();
    }

    // Makes the named pipe `name` and gives its full path.
    std::string pipe(const std::string& name) const {
        const std::string file = (path_ / name).string();
        if (::mkfifo(file.c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make the pipe " + file);
        }
        return file;
    }

  private:
    std::filesystem::path path_;
};

// `size` bytes that differ from their neighbours and from zero: byte i is
// (i + `seed`) mod 251 + 1, never 0.
inline std::vector<std::uint8_t> patternBytes(std::size_t size, unsigned seed = 0) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i + seed) % 251 + 1);
    }
    return bytes;
}
