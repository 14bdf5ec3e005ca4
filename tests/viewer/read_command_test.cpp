// SPDX-License-Identifier: MIT
// Korvel's read command in the real window with the real open dialog: what
// the grid and the text box show after each way a click can end. The values
// come from two small images whose rows were worked out by hand.

#include "platform/vcl/application.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/read_back.h"
#include "platform/vcl/testing/window.h"
#include "tests/support/scratch_folder.h"
#include "tests/viewer/grid_rows.h"
#include "tests/viewer/read_window.h"
#include "viewer/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using grid_rows::Entry;
using grid_rows::Header;
using read_window::Bytes;
using read_window::Row;

const Row Blank{};
const Row ZeroEntry{"00", "0", "0", "0", "0",   "0",
                    "0",  "0", "0", "0", "0Mo", "Not Used               "};

// The four entries of the first image and the rows that show them.
const Entry SampleEntries[4] = {
    // Active NTFS from 1/0/1 to the packed word 0xFFFF, 100 Mo.
    {{0x80, 0x01, 0x01, 0x00, 0x07, 0xFE, 0xFF, 0xFF, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x20, 0x03,
      0x00},
     {"80", "1", "0", "1", "7", "254", "1023", "63", "63", "204800", "100Mo",
      "NTFS                   "}},
    // Type 0x0F has no name of its own; track 773 takes the sector byte's
    // two high bits; 2^32 - 1 sectors.
    {{0x00, 0x00, 0xC1, 0x05, 0x0F, 0x10, 0x3F, 0xFF, 0x00, 0x08, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
      0xFF},
     {"00", "0", "773", "1", "15", "16", "255", "63", "2048", "4294967295", "2097151Mo",
      "default                "}},
    {{}, ZeroEntry},
    // Boot 0x0A, 2^31 reserved sectors, one sector short of a mebibyte.
    {{0x0A, 0xFF, 0x3F, 0x00, 0x0C, 0x00, 0x81, 0x2C, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x07, 0x00,
      0x00},
     {"0A", "255", "0", "63", "12", "0", "556", "1", "2147483648", "2047", "0Mo",
      "FAT32(LBA Address Mode)"}},
};

Bytes image(const Bytes& loader, const std::array<int, 4>& order) {
    Bytes bytes = loader;
    for (int e : order) {
        bytes.insert(bytes.end(), SampleEntries[e].bytes.begin(), SampleEntries[e].bytes.end());
    }
    bytes.push_back(0x55);
    bytes.push_back(0xAA);
    return bytes;
}

// First image: loader byte p is p mod 256; the entries in order.
Bytes firstImage() {
    Bytes loader(446);
    for (std::size_t p = 0; p < loader.size(); ++p) {
        loader[p] = static_cast<std::uint8_t>(p % 256);
    }
    return image(loader, {0, 1, 2, 3});
}

// Second image: a loader of 0x15 bytes, which show as themselves; the same
// entries turned round by one.
Bytes secondImage() {
    return image(Bytes(446, 0x15), {3, 0, 1, 2});
}
const std::string SecondLoaderLine(446, '\x15');

// The window as the start-up builds it, shown, with the current folder a
// scratch folder of images: "mbr.bin" the first image, "MBR.BIN" the second,
// "disk.Bin" one cut short after two bytes of its first entry, and a text
// file.
class ReadCommand : public read_window::ReadWindow {
  protected:
    void SetUp() override {
        folder.write("mbr.bin", firstImage());
        secondPath = folder.write("MBR.BIN", secondImage());
        Bytes cut(446, 'S');
        cut.insert(cut.end(), {0x80, 0x01});
        folder.write("disk.Bin", cut);
        folder.write("notes.txt", {'m', 'b', 'r'});
        ReadWindow::SetUp();
    }

    static std::array<Row, 5> Grid() { return {Shown(0), Shown(1), Shown(2), Shown(3), Shown(4)}; }

    std::string secondPath;
};

// A socket bound at `Name` in `Folder`: a file that is there, and that no
// open reads, even for root. Its path; the socket stays for the process.
std::string SocketIn(const ScratchFolder& Folder, const char* Name) {
    const std::string path = (Folder.path() / Name).string();
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    EXPECT_LT(path.size(), sizeof at.sun_path);
    path.copy(at.sun_path, sizeof at.sun_path - 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    return path;
}

TEST_F(ReadCommand, CancelOrAFileThatCannotBeOpenedLeavesOnlyTheHeaderRow) {
    const std::string socket = SocketIn(folder, "socket");
    const struct {
        const char* name;
        std::function<void(vcl_testing::ModalDriver&)> answer;
    } cases[] = {
        {"cancel", [](vcl_testing::ModalDriver& d) { d.Cancel(); }},
        // There, so the dialog takes it, but no open of it reads.
        {"a file that cannot be opened",
         [&](vcl_testing::ModalDriver& d) { d.ChooseFile(socket); }},
        // Said in the dialog, which stays open; then cancelled there.
        {"a name that is not there",
         [](vcl_testing::ModalDriver& d) {
             d.EnterFolder("gone.bin");
             d.Cancel();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow();
        vcl_testing::ModalDriver driver;
        c.answer(driver);
        Click(driver);

        EXPECT_EQ(Grid(), (std::array<Row, 5>{Header, Blank, Blank, Blank, Blank}));
        EXPECT_EQ(vcl_testing::MemoLineCount(*Form1->Memo1), 0);
        EXPECT_TRUE(QtEditOf(*Form1->Memo1)->toPlainText().isEmpty());

        // The dialog as the click showed it: the command's title, the
        // proposed image name, the current folder, and its one filter
        // listing images whatever the case of their extension.
        ASSERT_FALSE(driver.seen().empty());
        const vcl_testing::Seen& seen = driver.seen()[0];
        EXPECT_EQ(seen.kind, "file dialog");
        EXPECT_EQ(seen.caption, "Deschidere fisier Korvel");
        EXPECT_EQ(seen.text, "mbr.bin");
        EXPECT_EQ(seen.folder, std::filesystem::current_path().string());
        EXPECT_EQ(seen.filters, QStringList{QStringLiteral("*.BIN")});
        EXPECT_EQ(seen.listed, (QStringList{QStringLiteral("MBR.BIN"), QStringLiteral("disk.Bin"),
                                            QStringLiteral("mbr.bin")}));
    }
}

TEST_F(ReadCommand, AFullImageFillsTheTextBoxAndTheFourRows) {
    // The user takes the proposed name: "mbr.bin" in the current folder.
    Read("mbr.bin");

    EXPECT_EQ(Grid(), (std::array<Row, 5>{Header, SampleEntries[0].cells, SampleEntries[1].cells,
                                          SampleEntries[2].cells, SampleEntries[3].cells}));
    const auto lines = MemoLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Continut Loader - caractere");
    EXPECT_EQ(lines[1], "");
    const std::string& loader = lines[2];
    ASSERT_EQ(loader.size(), 446u);
    // Byte p of the loader is p mod 256.
    const struct {
        std::size_t p;
        char shown;
    } probes[] = {
        {0, '.'},   {9, '.'},   {10, '.'},     {13, '.'},     {20, '.'},     {21, '\x15'},
        {32, ' '},  {65, 'A'},  {127, '\x7F'}, {128, '\x80'}, {160, '\xA0'}, {255, '\xFF'},
        {256, '.'}, {276, '.'}, {277, '\x15'}, {445, '\xBD'},
    };
    for (const auto& probe : probes) {
        EXPECT_EQ(loader[probe.p], probe.shown) << "byte " << probe.p;
    }
    // Bytes 0 to 20 and 256 to 276 show as ".", as do the two "." bytes (46
    // and 302) themselves; nothing else was lost or moved.
    EXPECT_EQ(std::count(loader.begin(), loader.end(), '.'), 44);
}

TEST_F(ReadCommand, ASecondReadAddsThreeLinesAndShowsTheNewRows) {
    Read("mbr.bin");
    const auto first = MemoLines();
    Read(secondPath);

    EXPECT_EQ(Grid(), (std::array<Row, 5>{Header, SampleEntries[3].cells, SampleEntries[0].cells,
                                          SampleEntries[1].cells, SampleEntries[2].cells}));
    const auto lines = MemoLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 3), first);
    EXPECT_EQ(lines[3], "Continut Loader - caractere");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], SecondLoaderLine);
}

TEST_F(ReadCommand, AShortImageShowsZerosWhereItFallsShortNotTheEarlierImage) {
    const struct {
        const char* name;
        std::string path;
        std::string loaderLine;
        Row firstRow;
    } cases[] = {
        // The loader and two bytes of the first entry: boot 0x80, head 1.
        {"448 bytes",
         (folder.path() / "disk.Bin").string(),
         std::string(446, 'S'),
         {"80", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0Mo", "Not Used               "}},
        {"empty", folder.write("empty.bin", {}), std::string(446, '.'), ZeroEntry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow();
        Read("mbr.bin");
        Read(c.path);
        EXPECT_EQ(Grid(),
                  (std::array<Row, 5>{Header, c.firstRow, ZeroEntry, ZeroEntry, ZeroEntry}));
        const auto lines = MemoLines();
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[5], c.loaderLine);
    }
}

TEST_F(ReadCommand, AClickThatReadsNothingKeepsWhatTheGridAndTextBoxShowed) {
    const std::string here = std::filesystem::current_path().string();
    const std::string inside = here + "/old";
    std::filesystem::create_directory(inside);
    const std::string socket = SocketIn(folder, "socket");
    const struct {
        const char* name;
        std::function<void(vcl_testing::ModalDriver&)> answer;
        std::string lastFolder; // where the dialog was last answered
    } cases[] = {
        {"cancel", [](vcl_testing::ModalDriver& d) { d.Cancel(); }, here},
        {"a file that cannot be opened", [&](vcl_testing::ModalDriver& d) { d.ChooseFile(socket); },
         here},
        // It opens for reading, but the read of its first bytes, the
        // process's memory at address 0, fails outright.
        {"a file whose read fails",
         [](vcl_testing::ModalDriver& d) { d.ChooseFile("/proc/self/mem"); }, here},
        // The dialog takes a folder's path as the way into it, never as the
        // file chosen; the user then cancels there.
        {"a folder, then cancel",
         [&](vcl_testing::ModalDriver& d) {
             d.EnterFolder(inside);
             d.Cancel();
         },
         inside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow();
        Read("mbr.bin");
        const auto grid = Grid();
        const auto lines = MemoLines();
        ASSERT_EQ(lines.size(), 3u);

        vcl_testing::ModalDriver driver;
        c.answer(driver);
        Click(driver);

        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(MemoLines(), lines);
        ASSERT_FALSE(driver.seen().empty());
        EXPECT_EQ(driver.seen().back().folder, c.lastFolder);
    }
}

// Korvel keeps nothing between runs and writes no file: a read leaves no
// settings behind in the user's folders, where Qt's own dialog would keep its
// history and view. Run in a process of its own, whose settings folders are
// scratch folders from the start; gives the process's exit status.
int ReadWithScratchSettingsFolders() {
    const ScratchFolder home;
    const ScratchFolder images;
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);
    const std::string path = images.write("mbr.bin", firstImage());
    Application->CreateForm(Form1);
    vcl_testing::ModalDriver driver;
    driver.ChooseFile(path);
    QtButtonOf(*Form1->btnAPI)->click();
    const bool read = vcl_testing::MemoLineCount(*Form1->Memo1) == 3;
    delete Form1;
    Form1 = nullptr;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
        std::fprintf(stderr, "written: %s\n", entry.path().c_str());
    }
    return read && std::filesystem::is_empty(home.path()) ? 0 : 1;
}

TEST(ReadCommandSettings, AReadWritesNoSettingsFile) {
    EXPECT_EXIT(
        {
            const int status = ReadWithScratchSettingsFolders();
            Application->Done();
            std::exit(status);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
