// SPDX-License-Identifier: MIT
// Korvel's open dialog against Qt's own file dialog, in one run, taken in
// turns:
//  - from the press of a button to the dialog's first drawn frame, in a
//    folder of a few images (the first showing, which makes the dialog, and
//    later ones, which show it again), as medians;
//  - a folder of 20,000 files: from the press to the first frame that shows
//    them;
//  - memory: how much the process grows at each of 250 showings, once the
//    dialog is made (Korvel's, then Qt's);
//  - a folder of 100,000 files: the longest time that the window's thread
//    went without handling its events, from the press until they show.
// Ratios are Korvel's over Qt's; the goals are the README's.
// Usage: korvel_dialog_bench [rounds] [--no-large-folders]   (where Qt
// draws: in Xvfb, or with QT_QPA_PLATFORM=offscreen)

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

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Measured {
    double toFrameMs = -1; // from the press to the frame asked for
    double longestGapMs = 0;
};

// Presses `Button`, whose click shows a dialog; once the dialog has drawn a
// frame for which `Ready` holds of the dialog, it is closed.
Measured Press(QPushButton& Button, const std::function<bool(QWidget&)>& Ready) {
    const Showing showing = PressToFrames(Button, {Ready});
    return {showing.toFrameMs[0], showing.longestGapMs};
}

int Rows(QWidget& Dialog) {
    if (auto* ours = dynamic_cast<OpenDialogWindow*>(&Dialog)) {
        return AwaitsListing(*ours) ? -1 : ModelOf(*ours).rowCount();
    }
    auto* theirs = qobject_cast<QFileDialog*>(&Dialog);
    const auto views = theirs->findChildren<QAbstractItemView*>();
    for (QAbstractItemView* view : views) {
        if (view->model() != nullptr && qobject_cast<const QFileSystemModel*>(view->model())) {
            return view->model()->rowCount(view->rootIndex());
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    Application->Initialize();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(184, 155, 736, 359);
    auto* ours = new TButton(form.get());
    ours->SetParent(form.get());
    auto* theirs = new TButton(form.get());
    theirs->SetParent(form.get());
    auto* dialog = new TOpenDialog(form.get());
    dialog->FileName = "mbr.bin";
    dialog->Filter = "*.BIN";
    dialog->Title = "Deschidere fisier Korvel";
    ours->OnClick = [&](TObject*) { dialog->Execute(); };
    QFileDialog* qt = nullptr;
    std::string qtFolder;
    theirs->OnClick = [&](TObject*) {
        if (qt == nullptr) {
            qt = new QFileDialog(QtWindowOf(*form), QStringLiteral("Deschidere fisier Korvel"));
            qt->setOption(QFileDialog::DontUseNativeDialog);
            qt->setNameFilter(QStringLiteral("*.BIN"));
        }
        qt->setDirectory(QString::fromStdString(qtFolder));
        qt->selectFile(QStringLiteral("mbr.bin"));
        qt->exec();
    };
    if (!vcl_testing::ShowActive(*form)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    const auto shown = [](QWidget&) { return true; };

    ScratchFolder few;
    FillWithImages(few, 5);
    dialog->InitialDir = few.path().string();
    qtFolder = few.path().string();
    const Measured firstOurs = Press(*QtButtonOf(*ours), shown);
    const Measured firstQt = Press(*QtButtonOf(*theirs), shown);
    std::vector<double> oursMs;
    std::vector<double> qtMs;
    for (int round = 0; round < rounds; ++round) {
        oursMs.push_back(Press(*QtButtonOf(*ours), shown).toFrameMs);
        qtMs.push_back(Press(*QtButtonOf(*theirs), shown).toFrameMs);
    }
    std::printf("press to first frame, first showing: Korvel %.1f ms, Qt %.1f ms, ratio %.2f\n",
                firstOurs.toFrameMs, firstQt.toFrameMs, firstOurs.toFrameMs / firstQt.toFrameMs);
    std::printf("press to first frame, later showings (median of %d): Korvel %.2f ms, Qt %.2f ms, "
                "ratio %.2f (goal 0.5 or less)\n",
                rounds, Median(oursMs), Median(qtMs), Median(oursMs) / Median(qtMs));

    // Memory in use: the resident pages, as the kernel counts them.
    const auto resident = [] {
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        long size = 0;
        long pages = 0;
        if (statm != nullptr) {
            if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2) {
                pages = 0;
            }
            std::fclose(statm);
        }
        return static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGESIZE));
    };
    constexpr int Showings = 250;
    for (TButton* button : {ours, theirs}) {
        Press(*QtButtonOf(*button), shown);
        const double before = resident();
        for (int i = 0; i < Showings; ++i) {
            Press(*QtButtonOf(*button), shown);
        }
        std::printf("memory over %d showings, %s: %+.2f kB a showing\n", Showings,
                    button == ours ? "Korvel" : "Qt", (resident() - before) / 1024.0 / Showings);
    }

    if (argc > 2 && std::string(argv[2]) == "--no-large-folders") {
        form.reset();
        Application->Done();
        return 0;
    }
    for (const int count : {20000, 100000}) {
        ScratchFolder many;
        FillWithImages(many, count);
        dialog->InitialDir = many.path().string();
        qtFolder = many.path().string();
        const auto all = [count](QWidget& Dialog) { return Rows(Dialog) >= count; };
        const Measured k = Press(*QtButtonOf(*ours), all);
        const Measured q = Press(*QtButtonOf(*theirs), all);
        std::printf("%d files: shown after Korvel %.0f ms, Qt %.0f ms; longest window gap Korvel "
                    "%.0f ms, Qt %.0f ms%s\n",
                    count, k.toFrameMs, q.toFrameMs, k.longestGapMs, q.longestGapMs,
                    count == 20000 ? " (goal: shown in 200 ms or less)"
                                   : " (goal: no gap over 100 ms)");
    }
    form.reset();
    Application->Done();
    return 0;
}
