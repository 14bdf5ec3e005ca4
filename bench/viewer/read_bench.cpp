// SPDX-License-Identifier: MIT
// Korvel's read command in its real window, offscreen: the time from the
// open dialog's acceptance to the command's end, when the grid's four rows
// and the text box hold the image. The current folder is the image's, and
// the user, once the dialog has listed it, takes the proposed name. Median
// of many reads, against the goal.
// Usage: korvel_read_bench [runs] [image]

#include "platform/vcl/application.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/testing/read_back.h"
#include "platform/vcl/testing/window.h"
#include "viewer/form1.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double GoalMicroseconds = 1000.0;
constexpr int WarmUpRuns = 3;

// One click on "ReadAPI", answered with `name`; the time from the dialog's
// acceptance to the command's end, or a negative value when the dialog was
// not answered or the window stayed empty.
double TimedRead(const std::string& name) {
    // Every run adds its three lines to the same empty text box and fills
    // rows that were blank, as the first read of a session does.
    vcl_testing::ClearMemo(*Form1->Memo1);
    for (int col = 0; col < 12; ++col) {
        for (int row = 0; row < 5; ++row) {
            Form1->StringGrid1->Cells[col][row] = std::string();
        }
    }
    vcl_testing::ModalDriver driver;
    driver.ChooseFile(name);
    Form1->btnAPI->Click();
    const auto end = std::chrono::steady_clock::now();
    if (driver.timedOut() || driver.seen().size() != 1 ||
        vcl_testing::MemoLineCount(*Form1->Memo1) != 3 ||
        std::string(Form1->StringGrid1->Cells[11][4]).empty()) {
        return -1.0;
    }
    return std::chrono::duration<double, std::micro>(end - driver.seen()[0].answered).count();
}

// The offscreen platform says on every dialog that it cannot pass on size
// hints; that is no news here.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    if (type == QtFatalMsg) {
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietHandler);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const std::filesystem::path image =
        std::filesystem::absolute(argc > 2 ? argv[2] : KORVEL_SAMPLE_IMAGE);
    std::filesystem::current_path(image.parent_path());

    Application->Initialize();
    Application->CreateForm(Form1);
    if (!vcl_testing::ShowActive(*Form1)) {
        std::fprintf(stderr, "korvel_read_bench: the window did not become active\n");
        return 1;
    }
    std::vector<double> times;
    for (int run = 0; run < WarmUpRuns + runs; ++run) {
        const double us = TimedRead(image.filename().string());
        if (us < 0) {
            std::fprintf(stderr, "korvel_read_bench: %s was not read into the window\n",
                         image.c_str());
            return 1;
        }
        if (run >= WarmUpRuns) {
            times.push_back(us);
        }
    }
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("read command of %s, dialog accepted to grid and text box filled (offscreen)\n",
                image.filename().c_str());
    std::printf("  median %.1f us over %zu runs (fastest %.1f us, slowest %.1f us)\n", median, n,
                times.front(), times.back());
    std::printf("  goal: under %.0f us: %s\n", GoalMicroseconds,
                median < GoalMicroseconds ? "met" : "NOT met");
    Application->Done();
    return 0;
}
