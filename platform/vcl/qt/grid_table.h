// SPDX-License-Identifier: MIT
#pragma once

// The table behind a string grid. The grid keeps its cells and sizes itself
// and brings the table up to date only once it is first needed: when it is
// shown, or read back through NativeGrid. A grid read from a
// stored description so gets its table built once, with the description's
// counts, not once for every count and fixed line that the description sets.

#include <QEvent>
#include <QTableWidget>

#include <functional>

class GridTable : public QTableWidget {
  public:
    using QTableWidget::QTableWidget;

    // Builds the table from the grid's cells, where it is not up to date.
    std::function<void()> OnBringUpToDate;

    void BringUpToDate() {
        if (OnBringUpToDate) {
            OnBringUpToDate();
        }
    }

  protected:
    bool event(QEvent* Event) override {
        // Not at its polish, which comes as soon as its form takes it, before
        // the stored description has set its counts.
        if (Event->type() == QEvent::Show) {
            BringUpToDate();
        }
        return QTableWidget::event(Event);
    }
};
