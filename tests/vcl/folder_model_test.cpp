// SPDX-License-Identifier: MIT
// The open dialog's list as its user reads it: the order of the names in
// the locale the test runs under (ctest runs it under C, POSIX, C.UTF-8 and
// en_US.UTF-8), the cells of each column, the headers and a click on them.
#include "platform/vcl/qt/open_dialog/folder_model.h"

#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/open_dialog_parts.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList RowsOf(const FolderModel& Model) {
    QStringList rows;
    for (int row = 0; row < Model.rowCount(); ++row) {
        rows << Model.data(Model.index(row, FolderModel::NameColumn)).toString();
    }
    return rows;
}

void Touch(const ScratchFolder& Folder, const std::string& Name) {
    ::close(::open((Folder.path() / Name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
}

ListedName Name(const char* Bytes, bool IsFolder, qint64 Size, qint64 Modified) {
    ListedName name;
    name.bytes = Bytes;
    name.kindKnown = true;
    name.isFolder = IsFolder;
    name.size = Size;
    name.modified = Modified;
    return name;
}

// 27 November 1968, 00:00 UTC (ctest runs this with TZ=UTC): a year of
// 365 days and 35 days before the epoch.
constexpr qint64 November1968 = -(365 + 35) * 86400;

QString TimeOf(int Year, int Month, int Day) {
    return QLocale().toString(QDateTime(QDate(Year, Month, Day), QTime(0, 0)),
                              QLocale::ShortFormat);
}

TEST(FolderOrder, NumbersByValueAndCaseAsideInTheLocaleOfTheRun) {
    const char* locale = std::getenv("LC_ALL");
    ASSERT_NE(locale, nullptr) << "ctest sets LC_ALL for each run";
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << locale << " is not installed (locales-all)";
    ScratchFolder folder;
    for (const char* name : {"b", "Zed", "apple", "a2", "B", "a10", "Apple", "x9y10", "x9y2"}) {
        Touch(folder, name);
    }
    for (const char* name : {"sub10", "Sub2"}) {
        ASSERT_EQ(::mkdir((folder.path() / name).c_str(), 0755), 0);
    }
    const FolderListing listing = ListFolder(folder.path().string(), QString());
    ASSERT_EQ(listing.error, 0);
    QStringList read;
    for (const ListedName& name : listing.names) {
        read << name.Shown();
    }
    // Names equal with case aside, by their bytes: capitals first.
    EXPECT_EQ(read, (QStringList{"a2", "a10", "Apple", "apple", "B", "b", "Sub2", "sub10", "x9y2",
                                 "x9y10", "Zed"}))
        << locale;
    FolderModel model;
    model.SetNames(listing.names);
    EXPECT_EQ(RowsOf(model), (QStringList{"Sub2", "sub10", "a2", "a10", "Apple", "apple", "B", "b",
                                          "x9y2", "x9y10", "Zed"}))
        << locale;
    model.sort(FolderModel::NameColumn, Qt::DescendingOrder);
    EXPECT_EQ(RowsOf(model), (QStringList{"sub10", "Sub2", "Zed", "x9y10", "x9y2", "b", "B",
                                          "apple", "Apple", "a10", "a2"}))
        << locale;
}

// Details taken as they come: sorted by name the rows stay and their cells
// are told to be drawn again; sorted by size they move to their places,
// the current row following its name. Details for a name the list does not
// have are dropped.
TEST(FolderModelDetails, RowsMoveOnlyWhereSortedByWhatCame) {
    FolderModel model;
    model.SetNames({Name("a.bin", false, -1, NoTime), Name("b.bin", false, -1, NoTime),
                    Name("c.bin", false, -1, NoTime)});
    std::vector<std::pair<int, int>> redrawn; // the runs of rows told of
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& From, const QModelIndex& To) {
                         EXPECT_LE(From.column(), FolderModel::SizeColumn);
                         EXPECT_GE(To.column(), FolderModel::DateColumn);
                         redrawn.emplace_back(From.row(), To.row());
                     });
    model.TakeDetails({{2, false, 10, 0}, {0, false, 30, 0}, {7, false, 1, 0}});
    EXPECT_EQ(redrawn, (std::vector<std::pair<int, int>>{{0, 0}, {2, 2}}));
    EXPECT_EQ(RowsOf(model), (QStringList{"a.bin", "b.bin", "c.bin"}));
    EXPECT_EQ(model.index(0, FolderModel::SizeColumn).data().toString(), u"30 bytes");
    EXPECT_EQ(model.index(1, FolderModel::SizeColumn).data().toString(), QString());

    redrawn.clear();
    model.TakeDetails({{1, false, -1, 0}, {2, false, 10, 0}});
    EXPECT_EQ(redrawn, (std::vector<std::pair<int, int>>{{1, 2}}));

    model.sort(FolderModel::SizeColumn, Qt::AscendingOrder);
    EXPECT_EQ(RowsOf(model), (QStringList{"b.bin", "c.bin", "a.bin"}));
    const QPersistentModelIndex current = model.index(0, FolderModel::NameColumn);
    model.TakeDetails({{1, false, 20, 0}});
    EXPECT_EQ(RowsOf(model), (QStringList{"c.bin", "b.bin", "a.bin"}));
    EXPECT_EQ(current.row(), 1);
    EXPECT_EQ(current.data().toString(), u"b.bin");
}

// Each cell by column and role: what it shows, and that no other role
// (a check box, a tool tip) has anything.
TEST(FolderModelCells, EachColumnShowsWhatItsRoleAsks) {
    FolderModel model;
    // As a listing has them, in the order of their names.
    model.SetNames({Name("docs", true, -1, November1968), Name("empty.bin", false, 0, 0),
                    Name("few.bin", false, 1023, NoTime), Name("kilo.bin", false, 1536, NoTime),
                    Name("mega.bin", false, 3 * 1048576 + 1000, NoTime),
                    Name("one.bin", false, 1, 86400)});
    const struct {
        int row;
        const char16_t* name;
        const char16_t* size; // nullptr: no text
        QString date;         // null: no text
    } rows[] = {
        {0, u"docs", nullptr, TimeOf(1968, 11, 27)},
        {1, u"empty.bin", u"0 bytes", TimeOf(1970, 1, 1)},
        {2, u"few.bin", u"1023 bytes", {}},
        {3, u"kilo.bin", u"1.5 KB", {}},
        {4, u"mega.bin", u"3.0 MB", {}},
        {5, u"one.bin", u"1 byte", TimeOf(1970, 1, 2)},
    };
    ASSERT_EQ(model.rowCount(), 6);
    for (const auto& row : rows) {
        const QModelIndex name = model.index(row.row, FolderModel::NameColumn);
        const QModelIndex size = model.index(row.row, FolderModel::SizeColumn);
        const QModelIndex date = model.index(row.row, FolderModel::DateColumn);
        SCOPED_TRACE(QString::fromUtf16(row.name).toStdString());
        EXPECT_EQ(model.data(name).toString(), QString::fromUtf16(row.name));
        EXPECT_EQ(model.data(name, Qt::AccessibleTextRole).toString(),
                  QString::fromUtf16(row.name));
        EXPECT_FALSE(model.data(name, Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_EQ(model.data(size).isValid(), row.size != nullptr);
        if (row.size != nullptr) {
            // Kilobytes of 1024 bytes, "KB", as desktops of this kind say.
            EXPECT_EQ(model.data(size).toString(), QString::fromUtf16(row.size).replace(
                                                       QLatin1Char('.'), QLocale().decimalPoint()));
        }
        EXPECT_EQ(model.data(size, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignRight | Qt::AlignVCenter);
        EXPECT_EQ(model.data(date).toString(), row.date);
        EXPECT_EQ(model.data(date).isValid(), !row.date.isNull());
        for (const QModelIndex& cell : {name, size, date}) {
            for (const int role : {int(Qt::CheckStateRole), int(Qt::ToolTipRole), int(Qt::FontRole),
                                   int(Qt::ForegroundRole)}) {
                EXPECT_FALSE(model.data(cell, role).isValid())
                    << "column " << cell.column() << ", role " << role;
            }
        }
        EXPECT_EQ(model.flags(name), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    EXPECT_EQ(model.data(model.index(0, FolderModel::NameColumn), Qt::DecorationRole)
                  .value<QIcon>()
                  .cacheKey(),
              model.data(model.index(0, FolderModel::NameColumn), Qt::DecorationRole)
                  .value<QIcon>()
                  .cacheKey());
    EXPECT_NE(model.data(model.index(0, FolderModel::NameColumn), Qt::DecorationRole)
                  .value<QIcon>()
                  .cacheKey(),
              model.data(model.index(1, FolderModel::NameColumn), Qt::DecorationRole)
                  .value<QIcon>()
                  .cacheKey())
        << "a folder's icon is not a file's";
}

TEST(FolderModelCells, ADanglingLinkIsDatedByItselfAndHasNoSize) {
    ScratchFolder folder;
    const std::string link = (folder.path() / "gone.bin").string();
    ASSERT_EQ(::symlink("nowhere.bin", link.c_str()), 0);
    const timespec times[2] = {{November1968, 0}, {November1968, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, link.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    const FolderListing listing = ListFolder(folder.path().string(), QStringLiteral("*.bin"));
    ASSERT_EQ(listing.names.size(), 1u);
    FolderModel model;
    model.SetNames(listing.names);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(model.data(model.index(0, FolderModel::SizeColumn)).isValid());
    EXPECT_EQ(model.data(model.index(0, FolderModel::DateColumn)).toString(), TimeOf(1968, 11, 27));
}

TEST(FolderModelCells, HeadersNameTheirColumns) {
    FolderModel model;
    EXPECT_EQ(model.headerData(FolderModel::NameColumn, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.headerData(FolderModel::SizeColumn, Qt::Horizontal).toString(), "Size");
    EXPECT_EQ(model.headerData(FolderModel::DateColumn, Qt::Horizontal).toString(),
              "Date Modified");
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_EQ(model.columnCount(), 3);
}

// A click on a header sorts by its column, folders still first, and keeps
// every row and the one selected; a second click turns the order round.
TEST(FolderModelCells, AClickOnAHeaderSortsAndKeepsTheRows) {
    FolderModel model;
    model.SetNames({Name("b.bin", false, 10, 300), Name("c.bin", false, 30, 100),
                    Name("d.bin", false, 20, 200), Name("z", true, -1, 50)});
    QTreeView view;
    view.setModel(&model);
    view.setSortingEnabled(true);
    view.sortByColumn(FolderModel::NameColumn, Qt::AscendingOrder);
    view.resize(600, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(2, FolderModel::NameColumn));
    ASSERT_EQ(RowsOf(model), (QStringList{"z", "b.bin", "c.bin", "d.bin"}));
    const auto click = [&](int Column) {
        QHeaderView* header = view.header();
        const QPoint at(header->sectionViewportPosition(Column) + header->sectionSize(Column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    click(FolderModel::SizeColumn);
    EXPECT_EQ(RowsOf(model), (QStringList{"z", "b.bin", "d.bin", "c.bin"}));
    EXPECT_EQ(view.currentIndex().data().toString(), QStringLiteral("c.bin"));
    click(FolderModel::SizeColumn);
    EXPECT_EQ(RowsOf(model), (QStringList{"z", "c.bin", "d.bin", "b.bin"}));
    click(FolderModel::DateColumn);
    EXPECT_EQ(RowsOf(model), (QStringList{"z", "c.bin", "d.bin", "b.bin"}));
    click(FolderModel::DateColumn);
    EXPECT_EQ(RowsOf(model), (QStringList{"z", "b.bin", "d.bin", "c.bin"}));
    EXPECT_EQ(view.currentIndex().data().toString(), QStringLiteral("c.bin"));
}

// Names matched by their ending without regard to case; a pattern of
// another kind as a wildcard; folders listed whatever the patterns.
TEST(FolderListingPatterns, FilesMatchAnyPatternFoldersAlways) {
    ScratchFolder folder;
    for (const char* name : {"a.bin", "B.BIN", "c.Img", "d.binx", "e.txt", "f.bin.txt", "mbr1",
                             ".hidden.bin", "bin"}) {
        Touch(folder, name);
    }
    ASSERT_EQ(::mkdir((folder.path() / "g.txt").c_str(), 0755), 0);
    const auto listed = [&](const char* Patterns) {
        QStringList names;
        for (const ListedName& name :
             ListFolder(folder.path().string(), QString::fromLatin1(Patterns)).names) {
            names << name.Shown();
        }
        names.sort();
        return names;
    };
    EXPECT_EQ(listed("*.bin *.IMG"), (QStringList{"B.BIN", "a.bin", "c.Img", "g.txt"}));
    EXPECT_EQ(listed("*.bin;mbr?"), (QStringList{"B.BIN", "a.bin", "g.txt", "mbr1"}));
    EXPECT_EQ(listed(""), (QStringList{"B.BIN", "a.bin", "bin", "c.Img", "d.binx", "e.txt",
                                       "f.bin.txt", "g.txt", "mbr1"}));
}

// Names first, each with the kind its entry gives and no size or date;
// then the details of those listed, each once, by its index in the names
// told; then the whole listing, with them. A file that no pattern matches
// has none asked.
TEST(FolderListingSteps, NamesComeFirstThenTheirDetailsThenTheWholeListing) {
    ScratchFolder folder;
    for (int i = 0; i < 300; ++i) {
        Touch(folder, "image" + std::to_string(i) + ".bin");
    }
    Touch(folder, "notes.txt");
    ASSERT_EQ(::mkdir((folder.path() / "sub").c_str(), 0755), 0);
    ASSERT_EQ(::truncate((folder.path() / "image7.bin").c_str(), 512), 0);
    std::vector<ListedName> early;
    int told = 0;
    std::vector<int> detailed;
    ListingSteps steps;
    steps.names = [&](FolderListing Read) {
        early = std::move(Read.names);
        detailed.assign(early.size(), 0);
        ++told;
    };
    steps.details = [&](std::vector<NameDetails> Batch) {
        ASSERT_EQ(told, 1) << "details before the names";
        for (const NameDetails& details : Batch) {
            ASSERT_LT(details.index, early.size());
            ++detailed[details.index];
            const std::string& bytes = early[details.index].bytes;
            EXPECT_EQ(details.size, bytes == "sub" ? -1 : (bytes == "image7.bin" ? 512 : 0))
                << bytes;
            EXPECT_EQ(details.isFolder, early[details.index].bytes == "sub");
            EXPECT_NE(details.modified, NoTime);
        }
    };
    const FolderListing listing =
        ListFolderInSteps(folder.path().string(), QStringLiteral("*.bin"), steps);
    EXPECT_EQ(listing.error, 0);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(early.size(), 302u) << "every name, to be shown where listed";
    EXPECT_EQ(early[0].bytes, "image0.bin");
    EXPECT_EQ(early[2].bytes, "image2.bin");
    for (std::size_t i = 0; i < early.size(); ++i) {
        const ListedName& name = early[i];
        EXPECT_TRUE(name.kindKnown);
        EXPECT_EQ(name.isFolder, name.bytes == "sub");
        EXPECT_EQ(name.Listed(), name.bytes != "notes.txt");
        EXPECT_EQ(name.modified, NoTime);
        EXPECT_EQ(detailed[i], name.Listed() ? 1 : 0) << name.bytes;
    }
    ASSERT_EQ(listing.names.size(), 301u);
    for (const ListedName& name : listing.names) {
        EXPECT_NE(name.modified, NoTime) << name.bytes;
        EXPECT_EQ(name.size, name.isFolder ? -1 : (name.bytes == "image7.bin" ? 512 : 0))
            << name.bytes;
    }
}

// At its usual size the dialog cuts no size and no date, nor their
// headers: the widest a cell of each column can hold is shown whole.
TEST(FolderModelCells, TheUsualSizeCutsNoSizeAndNoDate) {
    ScratchFolder folder;
    for (const char* name : {"mbr.bin", "large.bin"}) {
        Touch(folder, name);
    }
    ASSERT_EQ(::truncate((folder.path() / "large.bin").c_str(), 1023 * 1024 + 1000), 0);
    // 27 November 1968, 00:00, as the issue that found the cut one showed.
    const timespec times[2] = {{November1968, 0}, {November1968, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder.path() / "mbr.bin").c_str(), times, 0), 0);
    OpenDialogWindow window;
    window.Prepare(QStringLiteral("Open"), {{QStringLiteral("*.bin"), QStringLiteral("*.bin")}},
                   folder.path().string(), "mbr.bin");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ModelOf(window).rowCount() == 2; }, 60000))
        << "the listing did not come within 60 s";
    QTreeView* files = FilesOf(window);
    QStyleOptionViewItem option;
    option.initFrom(files->viewport());
    for (const int column : {FolderModel::SizeColumn, FolderModel::DateColumn}) {
        for (int row = 0; row < 2; ++row) {
            // What the cell's text needs, as the list's delegate measures it.
            const QModelIndex cell = ModelOf(window).index(row, column);
            EXPECT_GE(files->header()->sectionSize(column),
                      files->itemDelegate()->sizeHint(option, cell).width())
                << cell.data().toString().toStdString();
        }
        EXPECT_GE(files->header()->sectionSize(column), files->header()->sectionSizeHint(column))
            << "column " << column;
    }
    EXPECT_GT(files->header()->sectionSize(FolderModel::NameColumn),
              files->fontMetrics().horizontalAdvance(QStringLiteral("mbr.bin")));
}

} // namespace
