// SPDX-License-Identifier: MIT
#pragma once

// Korvel's window as the start-up builds it, shown, for tests of what a
// click on "ReadAPI" reads: images that differ in their first entry and
// their loader bytes, and the grid and text box read back from the widgets.

#include "platform/vcl/application.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/read_back.h"
#include "platform/vcl/testing/window.h"
#include "tests/support/scratch_folder.h"
#include "tests/viewer/grid_rows.h"
#include "viewer/form1.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace read_window {

using grid_rows::Row;
using Bytes = std::vector<std::uint8_t>;

// An image whose loader is 446 times `fill` and whose first entry is active,
// from 1/0/1 to the packed word 0xFFFF, with 63 reserved sectors, of type
// `sys` and `total` sectors (little-endian); the other entries are zero.
inline Bytes imageOf(char fill, std::uint8_t sys, std::uint32_t total) {
    Bytes bytes(446, static_cast<std::uint8_t>(fill));
    const Bytes first{0x80,
                      0x01,
                      0x01,
                      0x00,
                      sys,
                      0xFE,
                      0xFF,
                      0xFF,
                      0x3F,
                      0x00,
                      0x00,
                      0x00,
                      static_cast<std::uint8_t>(total),
                      static_cast<std::uint8_t>(total >> 8),
                      static_cast<std::uint8_t>(total >> 16),
                      static_cast<std::uint8_t>(total >> 24)};
    bytes.insert(bytes.end(), first.begin(), first.end());
    bytes.resize(510, 0);
    bytes.push_back(0x55);
    bytes.push_back(0xAA);
    return bytes;
}

// Three images and the first rows that show them, worked out by hand.
struct Image {
    char fill;
    Bytes bytes;
    Row firstRow;
};
inline const Image Chosen{'C',
                          imageOf('C', 0x0C, 204800),
                          {"80", "1", "0", "1", "12", "254", "1023", "63", "63", "204800", "100Mo",
                           "FAT32(LBA Address Mode)"}};
inline const Image Other{'O',
                         imageOf('O', 0x07, 4096),
                         {"80", "1", "0", "1", "7", "254", "1023", "63", "63", "4096", "2Mo",
                          "NTFS                   "}};
inline const Image Decoy{'D',
                         imageOf('D', 0xDB, 2048),
                         {"80", "1", "0", "1", "219", "254", "1023", "63", "63", "2048", "1Mo",
                          "CP/M                   "}};

class ReadWindow : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::current_path(folder.path());
        OpenWindow();
    }
    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
        std::filesystem::current_path(startFolder);
    }

    static void OpenWindow() {
        delete Form1;
        Application->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
        ASSERT_TRUE(vcl_testing::ShowActive(*Form1));
    }

    // A click on "ReadAPI", the dialog answered as `driver` was told.
    static void Click(const vcl_testing::ModalDriver& driver) {
        QtButtonOf(*Form1->btnAPI)->click();
        EXPECT_FALSE(driver.timedOut());
        EXPECT_TRUE(driver.done());
    }

    // A click that types `path` (bytes) into the dialog.
    static void Read(const std::string& path) {
        vcl_testing::ModalDriver driver;
        driver.ChooseFile(path);
        Click(driver);
    }

    // What the grid shows in `row`, read back from the widget.
    static Row Shown(int row) {
        QTableWidget* table = QtTableOf(*Form1->StringGrid1);
        Row cells;
        for (int col = 0; col < 12; ++col) {
            const QTableWidgetItem* item =
                row == 0 ? table->horizontalHeaderItem(col) : table->item(row - 1, col);
            cells[static_cast<std::size_t>(col)] =
                item != nullptr ? item->text().toLatin1().toStdString() : "";
        }
        return cells;
    }
    static std::array<Row, 4> Entries() { return {Shown(1), Shown(2), Shown(3), Shown(4)}; }

    static std::vector<std::string> MemoLines() {
        std::vector<std::string> lines;
        for (int i = 0; i < vcl_testing::MemoLineCount(*Form1->Memo1); ++i) {
            lines.push_back(vcl_testing::MemoLine(*Form1->Memo1, i));
        }
        return lines;
    }

    // The grid and the text box show `image`, read by the `reads`-th read.
    static void ExpectShown(const Image& image, std::size_t reads) {
        EXPECT_EQ(Shown(1), image.firstRow);
        const auto lines = MemoLines();
        ASSERT_EQ(lines.size(), 3 * reads);
        EXPECT_EQ(lines.back(), std::string(446, image.fill));
    }

    std::filesystem::path startFolder = std::filesystem::current_path();
    ScratchFolder folder;
};

} // namespace read_window
