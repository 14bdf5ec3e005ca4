// SPDX-License-Identifier: MIT
// The open dialog as a user of a desktop file dialog expects it: the folder
// shown follows the file system, a typed pattern filters, each place has a
// name of its own and acts on a single click, tool tips give full paths,
// and the controls are laid out in rows, each label beside its box, and
// stay usable at the least size it takes.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/folder_model.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using vcl_testing::DialogStep;

QStringList Rows(const OpenDialogWindow& Shown) {
    QStringList rows;
    for (int row = 0; row < ModelOf(Shown).rowCount(); ++row) {
        rows << ModelOf(Shown).NameAt(row).Shown();
    }
    return rows;
}

// How many watches on folders this process holds open.
int Watches() {
    int watches = 0;
    for (const auto& open : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(open.path(), unreadable) == "anon_inode:inotify") {
            ++watches;
        }
    }
    return watches;
}

DialogStep Settled() {
    return [](OpenDialogWindow& Shown) { return !AwaitsListing(Shown) && !Waiting(Shown); };
}

// HOME as a test sets it, and as it was afterwards.
class HomeSetting {
  public:
    explicit HomeSetting(const std::string& Home) {
        if (const char* home = std::getenv("HOME")) {
            old_ = home;
        }
        ::setenv("HOME", Home.c_str(), 1);
    }
    ~HomeSetting() {
        if (old_) {
            ::setenv("HOME", old_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }

  private:
    std::optional<std::string> old_;
};

class OpenDialogDesktop : public testing::Test {
  protected:
    void SetUp() override {
        folder.write("a.bin", {1});
        folder.write("b.img", {1});
        folder.write("c.txt", {1});
        std::filesystem::create_directory(folder.path() / "sub");
        dialog.InitialDir = top;
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
    }
    ScratchFolder folder;
    std::string top = folder.path().string();
    TOpenDialog dialog{nullptr};
};

// Made and removed while it is shown, a file appears and goes without a
// word from the user, and without a word on the status line; the cursor and
// the name box stay as they were. Closed, the dialog watches nothing.
TEST_F(OpenDialogDesktop, TheFolderShownFollowsTheFileSystem) {
    QStringList made;
    QStringList removed;
    QStringList said;
    QString cursor;
    QString typed;
    int watchesWhileShown = 0;
    const int watchesBefore = Watches();
    bool timedOut = false;
    vcl_testing::StepThrough(dialog,
                             {Settled(),
                              [&](OpenDialogWindow& Shown) {
                                  FilesOf(Shown)->setCurrentIndex(
                                      ModelOf(Shown).index(ModelOf(Shown).RowOf("sub").value_or(-1),
                                                           FolderModel::NameColumn));
                                  NameBoxOf(Shown)->setText(QStringLiteral("typed"));
                                  folder.write("new.bin", {1});
                                  return true;
                              },
                              [&](OpenDialogWindow& Shown) {
                                  said << StatusOf(Shown);
                                  if (!Rows(Shown).contains(QStringLiteral("new.bin"))) {
                                      return false;
                                  }
                                  made = Rows(Shown);
                                  cursor = FilesOf(Shown)->currentIndex().data().toString();
                                  typed = NameBoxOf(Shown)->text();
                                  std::filesystem::remove(folder.path() / "a.bin");
                                  return true;
                              },
                              [&](OpenDialogWindow& Shown) {
                                  if (Rows(Shown).contains(QStringLiteral("a.bin"))) {
                                      return false;
                                  }
                                  removed = Rows(Shown);
                                  // Counted once no listing is on its way: each sets up the
                                  // watch that replaces the one there.
                                  if (AwaitsListing(Shown) || Waiting(Shown)) {
                                      return false;
                                  }
                                  watchesWhileShown = Watches();
                                  Shown.reject();
                                  return true;
                              }},
                             &timedOut);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(made, (QStringList{QStringLiteral("sub"), QStringLiteral("a.bin"),
                                 QStringLiteral("new.bin")}));
    EXPECT_EQ(removed, (QStringList{QStringLiteral("sub"), QStringLiteral("new.bin")}));
    // Listed again without a word, the cursor and the name box as they were.
    said.removeAll(QString());
    EXPECT_EQ(said, QStringList{});
    EXPECT_EQ(cursor, QStringLiteral("sub"));
    EXPECT_EQ(typed, QStringLiteral("typed"));
    // Closed, it watches nothing.
    EXPECT_EQ(watchesWhileShown, watchesBefore + 1);
    EXPECT_EQ(Watches(), watchesBefore);
}

// A pattern typed and Return shows the files that match it, in place of the
// filter's; the filter chosen again shows its own.
TEST_F(OpenDialogDesktop, ATypedPatternFilters) {
    const struct {
        const char* typed;
        QStringList rows;
    } cases[] = {
        {"*.img", {QStringLiteral("sub"), QStringLiteral("b.img")}},
        {"*.img *.TXT", {QStringLiteral("sub"), QStringLiteral("b.img"), QStringLiteral("c.txt")}},
        {"?.bin", {QStringLiteral("sub"), QStringLiteral("a.bin")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList rows;
        QStringList again;
        QString said;
        vcl_testing::StepThrough(dialog,
                                 {Settled(),
                                  [&](OpenDialogWindow& Shown) {
                                      NameBoxOf(Shown)->setText(QString::fromLatin1(c.typed));
                                      QTest::keyClick(NameBoxOf(Shown), Qt::Key_Return);
                                      return true;
                                  },
                                  [&](OpenDialogWindow& Shown) {
                                      if (!Settled()(Shown)) {
                                          return false;
                                      }
                                      rows = Rows(Shown);
                                      said = StatusOf(Shown);
                                      TypesOf(Shown)->setCurrentIndex(0);
                                      TypesOf(Shown)->activated(0);
                                      return true;
                                  },
                                  [&](OpenDialogWindow& Shown) {
                                      if (!Settled()(Shown)) {
                                          return false;
                                      }
                                      again = Rows(Shown);
                                      Shown.reject();
                                      return true;
                                  }});
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(said, QString());
        EXPECT_EQ(again, (QStringList{QStringLiteral("sub"), QStringLiteral("a.bin")}));
    }
}

// Each place: a name of its own (also where the home folder is "/"), its
// icon, its full path as its tool tip, and a single click goes there; the
// folder box's tool tips give full paths too.
TEST_F(OpenDialogDesktop, PlacesHaveNamesOfTheirOwnAndActOnOneClick) {
    for (const std::string& home : {top + "/sub", std::string("/")}) {
        SCOPED_TRACE(home);
        const HomeSetting setting(home);
        TOpenDialog fresh(nullptr);
        fresh.InitialDir = top;
        std::set<QString> names;
        int places = 0;
        std::vector<std::string> went;
        std::vector<std::string> paths;
        QStringList tips;
        QStringList lookInTips;
        bool icons = true;
        std::size_t next = 0;
        vcl_testing::StepThrough(
            fresh,
            {Settled(),
             [&](OpenDialogWindow& Shown) {
                 auto* list = Shown.findChild<QListWidget*>();
                 places = list->count();
                 for (int i = 0; i < list->count(); ++i) {
                     names.insert(list->item(i)->text());
                     tips << list->item(i)->toolTip();
                     icons = icons && !list->item(i)->icon().isNull();
                     paths.push_back(list->item(i)->data(Qt::UserRole).toByteArray().toStdString());
                 }
                 const QComboBox* lookIn = Shown.findChild<QComboBox*>();
                 lookInTips << lookIn->toolTip();
                 for (int i = 0; i < lookIn->count(); ++i) {
                     lookInTips << lookIn->itemData(i, Qt::ToolTipRole).toString();
                 }
                 return true;
             },
             [&](OpenDialogWindow& Shown) {
                 if (!Settled()(Shown)) {
                     return false;
                 }
                 if (next > 0) {
                     went.push_back(FolderOf(Shown));
                 }
                 if (next == paths.size()) {
                     Shown.reject();
                     return true;
                 }
                 auto* list = Shown.findChild<QListWidget*>();
                 QTest::mouseClick(
                     list->viewport(), Qt::LeftButton, {},
                     list->visualItemRect(list->item(static_cast<int>(next))).center());
                 ++next;
                 return false;
             }});
        EXPECT_EQ(static_cast<int>(names.size()), places);
        EXPECT_TRUE(icons);
        if (home == "/") {
            EXPECT_EQ(paths, std::vector<std::string>{"/"});
            EXPECT_EQ(tips, QStringList{QStringLiteral("/")});
        } else {
            EXPECT_EQ(paths, (std::vector<std::string>{home, "/"}));
            EXPECT_EQ(tips, (QStringList{QString::fromStdString(home), QStringLiteral("/")}));
        }
        EXPECT_EQ(went, paths);
        QStringList expectedTips{QString::fromStdString(top), QString::fromStdString(top)};
        for (std::filesystem::path up = std::filesystem::path(top).parent_path();;
             up = up.parent_path()) {
            expectedTips << QString::fromStdString(up.string());
            if (up == up.parent_path()) {
                break;
            }
        }
        EXPECT_EQ(lookInTips, expectedTips);
    }
}

// The controls of the shown dialog, by what they are.
struct Controls {
    QLabel* lookInLabel;
    QComboBox* lookIn;
    QToolButton* up;
    QListWidget* places;
    QTreeView* files;
    QLabel* status;
    QLabel* nameLabel;
    QLineEdit* nameBox;
    QLabel* typesLabel;
    QComboBox* types;
    QPushButton* open;
    QPushButton* cancel;
};

Controls ControlsOf(OpenDialogWindow& Shown) {
    QLabel* lookInLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* typesLabel = nullptr;
    for (QLabel* label : Shown.findChildren<QLabel*>()) {
        if (label->buddy() == Shown.findChild<QComboBox*>()) {
            lookInLabel = label;
        } else if (label->buddy() == NameBoxOf(Shown)) {
            nameLabel = label;
        } else if (label->buddy() == TypesOf(Shown)) {
            typesLabel = label;
        }
    }
    return {lookInLabel,
            Shown.findChild<QComboBox*>(),
            Shown.findChild<QToolButton*>(),
            Shown.findChild<QListWidget*>(),
            FilesOf(Shown),
            Shown.findChild<QLabel*>(QStringLiteral("status")),
            nameLabel,
            NameBoxOf(Shown),
            typesLabel,
            TypesOf(Shown),
            OpenButtonOf(Shown),
            CancelButtonOf(Shown)};
}

QRect In(const QWidget* Control, const QWidget* Dialog) {
    return QRect(Control->mapTo(Dialog, QPoint(0, 0)), Control->size());
}

// Beside: on the same row (each one's middle within the other's height),
// `Left` wholly left of `Right`.
bool Beside(const QRect& Left, const QRect& Right) {
    return Left.right() < Right.left() && Left.top() <= Right.center().y() &&
           Right.center().y() <= Left.bottom() && Right.top() <= Left.center().y() &&
           Left.center().y() <= Right.bottom();
}

// The layout at the usual size and at the least one: labels beside their
// boxes, the rows in order, nothing over anything else, each control at
// least as large as it needs to be used, the folder box wide.
TEST_F(OpenDialogDesktop, TheLayoutKeepsItsRowsAndEveryControlUsable) {
    for (const bool least : {false, true}) {
        SCOPED_TRACE(least ? "at the least size" : "at the usual size");
        std::vector<std::string> faults;
        vcl_testing::StepThrough(
            dialog,
            {Settled(),
             [&](OpenDialogWindow& Shown) {
                 if (least) {
                     Shown.resize(1, 1);
                 }
                 return true;
             },
             [&](OpenDialogWindow& Shown) {
                 const auto fault = [&](bool Holds, const char* What) {
                     if (!Holds) {
                         faults.push_back(What);
                     }
                 };
                 const Controls c = ControlsOf(Shown);
                 fault(Shown.width() >= 300 && Shown.height() >= 200, "a usable least size");
                 fault(Beside(In(c.lookInLabel, &Shown), In(c.lookIn, &Shown)),
                       "Look in: beside its box");
                 fault(Beside(In(c.lookIn, &Shown), In(c.up, &Shown)), "Up right of Look in");
                 fault(Beside(In(c.nameLabel, &Shown), In(c.nameBox, &Shown)),
                       "File name: beside its box");
                 fault(Beside(In(c.typesLabel, &Shown), In(c.types, &Shown)),
                       "Files of type: beside its box");
                 fault(Beside(In(c.nameBox, &Shown), In(c.open, &Shown)),
                       "Open beside the name box");
                 fault(Beside(In(c.types, &Shown), In(c.cancel, &Shown)),
                       "Cancel beside the filter box");
                 fault(Beside(In(c.places, &Shown), In(c.files, &Shown)),
                       "places left of the files");
                 // Rows top to bottom.
                 const std::vector<QRect> rows{In(c.lookIn, &Shown), In(c.files, &Shown),
                                               In(c.nameBox, &Shown), In(c.types, &Shown)};
                 for (std::size_t i = 1; i < rows.size(); ++i) {
                     fault(rows[i - 1].bottom() < rows[i].top(), "rows in order");
                 }
                 // The folder box takes the row's room, from its label to Up.
                 fault(In(c.lookIn, &Shown).width() * 2 >= In(c.files, &Shown).width() &&
                           In(c.lookInLabel, &Shown).width() <=
                               c.lookInLabel->sizeHint().width() + 8 &&
                           In(c.up, &Shown).left() - In(c.lookIn, &Shown).right() <= 12,
                       "a wide Look in box");
                 const std::vector<QWidget*> all{
                     c.lookInLabel, c.lookIn,     c.up,    c.places, c.files, c.nameLabel,
                     c.nameBox,     c.typesLabel, c.types, c.open,   c.cancel};
                 for (std::size_t i = 0; i < all.size(); ++i) {
                     const QRect one = In(all[i], &Shown);
                     fault(Shown.rect().contains(one), "within the dialog");
                     fault(one.height() >= all[i]->minimumSizeHint().height() &&
                               one.width() >= all[i]->minimumSizeHint().width(),
                           "as large as it needs");
                     for (std::size_t j = i + 1; j < all.size(); ++j) {
                         fault(!one.intersects(In(all[j], &Shown)), "nothing overlapping");
                     }
                 }
                 // Rows enough to choose from.
                 fault(c.files->viewport()->height() >= 3 * c.files->sizeHintForRow(0),
                       "three rows of files");
                 Shown.reject();
                 return true;
             }});
        EXPECT_EQ(faults, std::vector<std::string>{});
    }
}

} // namespace
