#pragma once

// A private folder under the system's temporary folder, removed afterwards,
// in which a test lays out the "mbr.bin" that Korvelcon is to find.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvelcon-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::filesystem::path path_;
};

// A valid record: zeros but for the signature, and bytes after it if asked.
inline std::vector<std::uint8_t> validImage(std::size_t size = 512) {
    std::vector<std::uint8_t> bytes(size, 0);
    bytes[510] = 0x55;
    bytes[511] = 0xAA;
    for (std::size_t i = 512; i < size; ++i) {
        bytes[i] = 0xEE;
    }
    return bytes;
}
