// SPDX-License-Identifier: MIT
// Korvel's open dialog against the floor of a listing, in one run, taken in
// turns: a plain program's getdents64 pass and one statx a name
// (listing_floor) one after another and eight in flight, then the dialog
// shown on the same folder, from the press of its button:
//  - the first frame that shows names;
//  - the first frame with every row complete (every name, size and date);
//  - the longest time that the window's thread went without handling its
//    events;
//  - the process's peak memory once each case is done (the cases run from
//    the smallest local folder up).
// Folders: 100,000 and 300,000 local files, and 2,000 files on the tests'
// slow FUSE mount at 2 ms a call, listed without and with their kinds.
// Medians of the rounds, and ratios to the floor; the goals are the
// README's.
// Usage: korvel_listing_bench FLOOR-PROGRAM [rounds [CASE]]   (where Qt
// draws: in Xvfb, or with QT_QPA_PLATFORM=offscreen); with CASE ("100,000",
// "300,000" or "2 ms"), only the cases whose name holds it.

#include "bench/viewer/image_folders.h"
#include "bench/viewer/press_to_frames.h"
#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/folder_model.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/slow_mount.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The floor program's time on `Folder` with `Threads` in flight, in ms.
double Floor(const std::string& Program, const std::string& Folder, int Threads) {
    const std::string command = Program + " '" + Folder + "' " + std::to_string(Threads);
    std::FILE* out = ::popen(command.c_str(), "r");
    double ms = -1;
    if (out != nullptr) {
        if (std::fscanf(out, "%lf", &ms) != 1) {
            ms = -1;
        }
        ::pclose(out);
    }
    return ms;
}

// Whether the dialog shows names, and whether it shows all `Count` with
// their sizes and dates.
bool ShowsNames(QWidget& Dialog) {
    const auto* ours = dynamic_cast<OpenDialogWindow*>(&Dialog);
    return ours != nullptr && ModelOf(*ours).rowCount() > 0;
}

bool Complete(QWidget& Dialog, int Count) {
    const auto* ours = dynamic_cast<OpenDialogWindow*>(&Dialog);
    if (ours == nullptr || ModelOf(*ours).rowCount() < Count) {
        return false;
    }
    const FolderModel& model = ModelOf(*ours);
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.NameAt(row).modified == NoTime) {
            return false;
        }
    }
    return true;
}

// The most memory this process has held so far, in MiB (VmHWM).
double PeakMiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    double kib = -1;
    if (status != nullptr) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::sscanf(line, "VmHWM: %lf", &kib) == 1) {
                break;
            }
        }
        std::fclose(status);
    }
    return kib / 1024;
}

struct Case {
    const char* what;
    std::string folder;
    int count;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvel_listing_bench FLOOR-PROGRAM [rounds [CASE]]\n");
        return 2;
    }
    const std::string floorProgram = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string only = argc > 3 ? argv[3] : "";
    Application->Initialize();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(184, 155, 736, 359);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    auto* dialog = new TOpenDialog(form.get());
    dialog->FileName = "mbr.bin";
    dialog->Filter = "*.BIN";
    button->OnClick = [&](TObject*) { dialog->Execute(); };
    if (!vcl_testing::ShowActive(*form)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }

    ScratchFolder local100k;
    FillWithImages(local100k, 100000);
    ScratchFolder local300k;
    FillWithImages(local300k, 300000);
    ScratchFolder source;
    FillWithImages(source, 2000);
    SlowMount slow(source,
                   {"--attr-delay", "0.002", "--list-delay", "0.002", "--open-delay", "0.002"});
    std::vector<Case> cases{{"100,000 local files", local100k.path().string(), 100000},
                            {"300,000 local files", local300k.path().string(), 300000}};
    // The same, listed with each name's kind, as network file systems list
    // them: the names can show before any look-up.
    SlowMount typed(source, {"--attr-delay", "0.002", "--list-delay", "0.002", "--open-delay",
                             "0.002", "--typed"});
    if (slow.mounted() && typed.mounted()) {
        cases.push_back({"2,000 files at 2 ms a call", slow.path(""), 2000});
        cases.push_back({"2,000 files at 2 ms a call, kinds listed", typed.path(""), 2000});
    } else {
        std::printf("no slow mount: %s\n", (slow.mounted() ? typed : slow).why().c_str());
    }
    for (const Case& each : cases) {
        if (std::string(each.what).find(only) == std::string::npos) {
            continue;
        }
        std::vector<double> one, eight, first, complete, gap;
        for (int round = 0; round < rounds; ++round) {
            one.push_back(Floor(floorProgram, each.folder, 1));
            eight.push_back(Floor(floorProgram, each.folder, 8));
            dialog->InitialDir = each.folder;
            const int count = each.count;
            const Showing shown = PressToFrames(
                *QtButtonOf(*button),
                {ShowsNames, [count](QWidget& Dialog) { return Complete(Dialog, count); }});
            first.push_back(shown.toFrameMs[0]);
            complete.push_back(shown.toFrameMs[1]);
            gap.push_back(shown.longestGapMs);
        }
        const double floor1 = Median(one);
        const double floor8 = Median(eight);
        std::printf("%s (median of %d): floor %.0f ms one after another, %.0f ms 8 in flight; "
                    "Korvel: first names %.0f ms (%.2f of the one-thread floor), rows complete "
                    "%.0f ms (%.2f of the one-thread floor, %.2f of the 8-in-flight), longest "
                    "window gap %.0f ms; peak memory so far %.1f MiB\n",
                    each.what, rounds, floor1, floor8, Median(first), Median(first) / floor1,
                    Median(complete), Median(complete) / floor1, Median(complete) / floor8,
                    Median(gap), PeakMiB());
        std::fflush(stdout);
    }
    form.reset();
    Application->Done();
    return 0;
}
