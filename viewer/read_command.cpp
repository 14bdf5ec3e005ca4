// SPDX-License-Identifier: MIT
// The read command of Korvel's window: the header row, the open dialog, one
// read of the chosen image into Korvel's boot sector, then its loader bytes
// into the text box and its four entries into the grid.
//
// The button's click reaches it from form1.dfm by name (form1.h says how).
// It draws on: viewer/read/ for all that it works out, free of any window
// (grid_header.h: the header texts; read_image.cpp: the read, on a thread
// of its own, into image_buffer.h's boot sector from mbr/; loader_line.cpp
// and entry_cells.cpp: the texts); and on the toolkit's controls for all
// that it shows (platform/vcl/open_dialog.h, memo.h's Lines, string_grid.h's
// Cells, which string_grid.cpp hands to Qt's table).

#include "viewer/form1.h"
#include "viewer/read/entry_cells.h"
#include "viewer/read/grid_header.h"
#include "viewer/read/image_buffer.h"
#include "viewer/read/loader_line.h"
#include "viewer/read/read_image.h"

#include <chrono>
#include <cstddef>
#include <string>

void TForm1::btnAPIClick(TObject* /*Sender*/) {
    using namespace korvel;
    constexpr int Columns = static_cast<int>(GridColumnCount);
    constexpr int Entries = static_cast<int>(mbr::EntryCount);

    for (int col = 0; col < Columns; ++col) {
        StringGrid1->Cells[col][0] = std::string(gridHeaderTexts[static_cast<std::size_t>(col)]);
    }

    OpenFileDlg->Title = "Deschidere fisier Korvel";
    if (!OpenFileDlg->Execute()) {
        return;
    }

    // Opens, reads and releases the file. A file that cannot be opened or
    // read ends the command as a cancel does; a short one reads as zeros
    // where it falls short. The window waits for no file longer than a
    // second, be it a pipe that sends nothing or a hung file system: a file
    // that has not opened and sent its sector by then counts as unreadable.
    constexpr std::chrono::seconds FileTimeLimit{1};
    if (readImage(OpenFileDlg->FileName.c_str(), imageBuffer, FileTimeLimit) != ReadStatus::Read) {
        return;
    }

    Memo1->Lines->Add("Continut Loader - caractere");
    Memo1->Lines->Add("");
    Memo1->Lines->Add(loaderLine(imageBuffer.loader()));

    for (int entry = 0; entry < Entries; ++entry) {
        const auto cells = entryCells(imageBuffer.entry(static_cast<std::size_t>(entry)));
        for (int col = 0; col < Columns; ++col) {
            StringGrid1->Cells[col][entry + 1] = cells[static_cast<std::size_t>(col)];
        }
    }
}
