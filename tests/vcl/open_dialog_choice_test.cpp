// SPDX-License-Identifier: MIT
// The open dialog chooses no other file than the one the user chose: Return
// chooses only where a file is pointed at, a name is taken as it stands, a
// file gone by the time it is chosen is said, and a folder entered through
// a link is shown by the path the user walked.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/folder_model.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using vcl_testing::DialogStep;

class OpenDialogChoice : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "home");
        std::filesystem::create_directories(folder.path() / "top/sub");
        folder.write("home/mbr.bin", {1});
        folder.write("top/mbr.bin", {1});
        folder.write("top/a.bin", {1});
        folder.write("mbr.bin", {1});
        if (const char* home = std::getenv("HOME")) {
            oldHome = home;
        }
        ::setenv("HOME", home.c_str(), 1);
        dialog.InitialDir = top;
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
    }
    void TearDown() override {
        if (oldHome) {
            ::setenv("HOME", oldHome->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }

    static DialogStep Settled(const std::string& Folder) {
        return [Folder](OpenDialogWindow& Shown) {
            return !AwaitsListing(Shown) && !Waiting(Shown) && FolderOf(Shown) == Folder;
        };
    }
    static void Key(Qt::Key Which) { QTest::keyClick(QApplication::focusWidget(), Which); }
    static QListWidgetItem* Place(OpenDialogWindow& Shown, const std::string& Path) {
        auto* places = Shown.findChild<QListWidget*>();
        for (int i = 0; i < places->count(); ++i) {
            if (places->item(i)->data(Qt::UserRole).toByteArray().toStdString() == Path) {
                return places->item(i);
            }
        }
        return nullptr;
    }
    static void Click(QListWidget* Places, QListWidgetItem* Item) {
        QTest::mouseClick(Places->viewport(), Qt::LeftButton, {},
                          Places->visualItemRect(Item).center());
    }
    static void Select(OpenDialogWindow& Shown, const std::string& Name) {
        FilesOf(Shown)->setFocus();
        FilesOf(Shown)->setCurrentIndex(
            ModelOf(Shown).index(ModelOf(Shown).RowOf(Name).value_or(-1), FolderModel::NameColumn));
    }

    ScratchFolder folder;
    std::string home = (folder.path() / "home").string();
    std::string top = (folder.path() / "top").string();
    std::optional<std::string> oldHome;
    TOpenDialog dialog{nullptr};
};

// Return with the keyboard anywhere: it chooses a file only from the name
// box, on Open, or on a file under the list's cursor.
TEST_F(OpenDialogChoice, ReturnChoosesOnlyWhereAFileIsPointedAt) {
    const struct {
        const char* where;
        std::function<void(OpenDialogWindow&)> focus;
        std::optional<std::string> chosen; // none: the dialog stays
        std::string folder;                // where it stays
        bool cancelled;
    } cases[] = {
        {"a place clicked",
         [&](OpenDialogWindow& Shown) {
             Click(Shown.findChild<QListWidget*>(), Place(Shown, home));
         },
         std::nullopt, home, false},
        {"Up", [](OpenDialogWindow& Shown) { Shown.findChild<QToolButton*>()->setFocus(); },
         std::nullopt, folder.path().string(), false},
        {"the Look in box",
         [](OpenDialogWindow& Shown) { Shown.findChild<QComboBox*>()->setFocus(); }, std::nullopt,
         top, false},
        {"Cancel", [](OpenDialogWindow& Shown) { CancelButtonOf(Shown)->setFocus(); }, std::nullopt,
         top, true},
        {"Open", [](OpenDialogWindow& Shown) { OpenButtonOf(Shown)->setFocus(); }, top + "/mbr.bin",
         top, false},
        {"the name box", [](OpenDialogWindow& Shown) { NameBoxOf(Shown)->setFocus(); },
         top + "/mbr.bin", top, false},
        {"a file in the list",
         [](OpenDialogWindow& Shown) {
             Select(Shown, "a.bin");
             NameBoxOf(Shown)->setText(QStringLiteral("mbr.bin"));
         },
         top + "/a.bin", top, false},
        {"a folder in the list", [](OpenDialogWindow& Shown) { Select(Shown, "sub"); },
         std::nullopt, top + "/sub", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        dialog.FileName = "mbr.bin";
        bool timedOut = false;
        bool stayed = false;
        std::string shown;
        const bool chosen =
            vcl_testing::StepThrough(dialog,
                                     {Settled(top),
                                      [&](OpenDialogWindow& Shown) {
                                          c.focus(Shown);
                                          return true;
                                      },
                                      [&](OpenDialogWindow& Shown) {
                                          // The place's click has been answered;
                                          // then Return.
                                          if (AwaitsListing(Shown) || Waiting(Shown)) {
                                              return false;
                                          }
                                          Key(Qt::Key_Return);
                                          return true;
                                      },
                                      [&](OpenDialogWindow& Shown) {
                                          if (AwaitsListing(Shown) || Waiting(Shown)) {
                                              return false;
                                          }
                                          stayed = true;
                                          shown = FolderOf(Shown);
                                          Shown.reject();
                                          return true;
                                      }},
                                     &timedOut);
        EXPECT_FALSE(timedOut);
        EXPECT_EQ(chosen, c.chosen.has_value());
        if (c.chosen) {
            EXPECT_EQ(dialog.FileName, *c.chosen);
        } else {
            EXPECT_EQ(stayed, !c.cancelled);
            if (!c.cancelled) {
                EXPECT_EQ(shown, c.folder);
            }
        }
    }
}

// A name from the list is that name in the folder shown, "~" too; only a
// typed "~" or "~/..." that the list does not hold means the home folder.
TEST_F(OpenDialogChoice, NamesAreTakenAsTheyStand) {
    std::filesystem::create_directories(std::filesystem::path(top) / "~");
    folder.write("top/~/in.bin", {1});
    const struct {
        const char* how;
        std::function<void(OpenDialogWindow&)> act;
        std::string folder;
    } cases[] = {
        {"double click on ~",
         [](OpenDialogWindow& Shown) {
             Select(Shown, "~");
             Key(Qt::Key_Return);
         },
         top + "/~"},
        {"~ picked, then Open",
         [](OpenDialogWindow& Shown) {
             Select(Shown, "~");
             OpenButtonOf(Shown)->click();
         },
         top + "/~"},
        {"~ typed where the list holds it",
         [](OpenDialogWindow& Shown) {
             NameBoxOf(Shown)->setText(QStringLiteral("~"));
             OpenButtonOf(Shown)->click();
         },
         top + "/~"},
        {"~/ typed",
         [](OpenDialogWindow& Shown) {
             NameBoxOf(Shown)->setText(QStringLiteral("~/"));
             OpenButtonOf(Shown)->click();
         },
         home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::string shown;
        bool timedOut = false;
        vcl_testing::StepThrough(dialog,
                                 {Settled(top),
                                  [&](OpenDialogWindow& Shown) {
                                      c.act(Shown);
                                      return true;
                                  },
                                  [&](OpenDialogWindow& Shown) {
                                      if (AwaitsListing(Shown) || Waiting(Shown) ||
                                          FolderOf(Shown) == top) {
                                          return false;
                                      }
                                      shown = FolderOf(Shown);
                                      Shown.reject();
                                      return true;
                                  }},
                                 &timedOut);
        EXPECT_FALSE(timedOut);
        EXPECT_EQ(shown, c.folder);
    }
    // "~/..." typed names a file of the home folder.
    vcl_testing::StepThrough(dialog, {Settled(top), [](OpenDialogWindow& Shown) {
                                          NameBoxOf(Shown)->setText(QStringLiteral("~/mbr.bin"));
                                          OpenButtonOf(Shown)->click();
                                          return true;
                                      }});
    EXPECT_EQ(dialog.FileName, home + "/mbr.bin");
}

// Listed, then removed before it is chosen: the dialog says so and stays,
// whichever way the file was chosen.
TEST_F(OpenDialogChoice, AFileGoneByTheTimeItIsChosenIsSaid) {
    const struct {
        const char* how;
        std::function<void(OpenDialogWindow&)> choose;
    } ways[] = {
        {"typed",
         [](OpenDialogWindow& Shown) {
             NameBoxOf(Shown)->setText(QStringLiteral("a.bin"));
             OpenButtonOf(Shown)->click();
         }},
        {"picked, then Open",
         [](OpenDialogWindow& Shown) {
             Select(Shown, "a.bin");
             OpenButtonOf(Shown)->click();
         }},
        {"double click",
         [](OpenDialogWindow& Shown) {
             Select(Shown, "a.bin");
             Key(Qt::Key_Return);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        folder.write("top/a.bin", {1});
        dialog.FileName = "mbr.bin";
        QString said;
        bool timedOut = false;
        const bool chosen = vcl_testing::StepThrough(
            dialog,
            {[&](OpenDialogWindow& Shown) {
                 if (!Settled(top)(Shown) || !ModelOf(Shown).RowOf("a.bin")) {
                     return false;
                 }
                 std::filesystem::remove(std::filesystem::path(top) / "a.bin");
                 way.choose(Shown);
                 return true;
             },
             [&](OpenDialogWindow& Shown) {
                 if (Waiting(Shown) || StatusOf(Shown).isEmpty()) {
                     return false;
                 }
                 said = StatusOf(Shown);
                 Shown.reject();
                 return true;
             }},
            &timedOut);
        EXPECT_FALSE(chosen);
        EXPECT_FALSE(timedOut);
        EXPECT_TRUE(said.contains(QStringLiteral("a.bin: there is no such file or folder.")))
            << said.toStdString();
    }
}

// Entered through a link, a folder is shown by the link's path, and Up goes
// back to the folder that holds the link; its names are the real folder's.
TEST_F(OpenDialogChoice, AFolderEnteredThroughALinkIsShownByTheLink) {
    std::filesystem::create_directories(folder.path() / "real/inner");
    folder.write("real/inner/deep.bin", {1});
    std::filesystem::create_directory_symlink(folder.path() / "real/inner",
                                              std::filesystem::path(top) / "link");
    std::vector<std::string> folders;
    QString lookIn;
    QStringList names;
    vcl_testing::StepThrough(dialog,
                             {Settled(top),
                              [](OpenDialogWindow& Shown) {
                                  Select(Shown, "link");
                                  Key(Qt::Key_Return);
                                  return true;
                              },
                              [&](OpenDialogWindow& Shown) {
                                  if (!Settled(top + "/link")(Shown)) {
                                      return false;
                                  }
                                  lookIn = Shown.findChild<QComboBox*>()->currentText();
                                  for (int row = 0; row < ModelOf(Shown).rowCount(); ++row) {
                                      names << ModelOf(Shown).NameAt(row).Shown();
                                  }
                                  Shown.findChild<QToolButton*>()->click();
                                  return true;
                              },
                              [&](OpenDialogWindow& Shown) {
                                  if (AwaitsListing(Shown) || FolderOf(Shown) == top + "/link") {
                                      return false;
                                  }
                                  folders.push_back(FolderOf(Shown));
                                  Shown.reject();
                                  return true;
                              }});
    EXPECT_EQ(lookIn, QString::fromStdString(top + "/link"));
    EXPECT_EQ(names, QStringList{QStringLiteral("deep.bin")});
    EXPECT_EQ(folders, std::vector<std::string>{top});
}

// Open with an empty name box says why nothing opens, in place of what the
// line said before.
TEST_F(OpenDialogChoice, OpenWithNothingToOpenSaysWhy) {
    QString said;
    vcl_testing::StepThrough(dialog, {Settled(top),
                                      [](OpenDialogWindow& Shown) {
                                          NameBoxOf(Shown)->setText(QStringLiteral("absent.bin"));
                                          OpenButtonOf(Shown)->click();
                                          return true;
                                      },
                                      [](OpenDialogWindow& Shown) {
                                          if (Waiting(Shown) || StatusOf(Shown).isEmpty()) {
                                              return false;
                                          }
                                          Select(Shown, "a.bin");
                                          NameBoxOf(Shown)->clear();
                                          OpenButtonOf(Shown)->click();
                                          return true;
                                      },
                                      [&](OpenDialogWindow& Shown) {
                                          said = StatusOf(Shown);
                                          Shown.reject();
                                          return true;
                                      }});
    EXPECT_EQ(said, QStringLiteral("No file to open: type its name or choose it in the list."));
}

// What the system says of an error, in its language.
QString SystemsWords(int Error) {
    return QString::fromLocal8Bit(std::strerror(Error));
}

// A folder that cannot be read is shown by its path, and the line says why.
TEST_F(OpenDialogChoice, AFolderThatCannotBeReadIsSaid) {
    const struct {
        std::string folder;
        QString said;
    } cases[] = {
        {top + "/absent", QStringLiteral("absent cannot be read: ") + SystemsWords(ENOENT)},
        {top + "/a.bin", QStringLiteral("a.bin cannot be read: ") + SystemsWords(ENOTDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        dialog.InitialDir = c.folder;
        std::string shown;
        QString lookIn;
        QString said;
        vcl_testing::StepThrough(dialog, {[&](OpenDialogWindow& Shown) {
                                     if (AwaitsListing(Shown)) {
                                         return false;
                                     }
                                     shown = FolderOf(Shown);
                                     lookIn = Shown.findChild<QComboBox*>()->currentText();
                                     said = StatusOf(Shown);
                                     Shown.reject();
                                     return true;
                                 }});
        EXPECT_EQ(shown, c.folder);
        EXPECT_EQ(lookIn, QString::fromStdString(c.folder));
        EXPECT_EQ(said, c.said);
    }
}

} // namespace
