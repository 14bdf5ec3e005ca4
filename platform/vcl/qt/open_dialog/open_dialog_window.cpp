// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"

#include "platform/aside/calls_aside.h"
#include "platform/vcl/qt/open_dialog/dialog_icons.h"
#include "platform/vcl/qt/open_dialog/file_names.h"
#include "platform/vcl/qt/open_dialog/folder_model.h"
#include "platform/vcl/qt/open_dialog/folder_watch.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include <pthread.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Smaller than Qt's own dialog at 1x (624 x 412); a small screen makes it
// smaller still, down to the least at which every control can be used.
constexpr QSize UsualSize(560, 380);
constexpr QSize LeastSize(400, 260);

QString ErrorText(int Error) {
    return QString::fromLocal8Bit(std::strerror(Error));
}

// The home folder where the environment names it; empty where only the
// user database can say, which may wait (a network directory).
std::string HomeFromEnvironment() {
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? CleanPath("/", home) : std::string();
}

std::string HomeFromUserDatabase() {
    if (const passwd* user = ::getpwuid(::getuid());
        user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
        return CleanPath("/", user->pw_dir);
    }
    return "/";
}

// The status line, for a screen reader a status bar whose name is its text:
// each new message is announced as its name changing.
class StatusAccess : public QAccessibleWidget {
  public:
    explicit StatusAccess(QWidget* Label) : QAccessibleWidget(Label, QAccessible::StatusBar) {}
    QString text(QAccessible::Text Which) const override {
        if (Which == QAccessible::Name) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(Which);
    }
};

constexpr const char* StatusLineName = "status";

QAccessibleInterface* StatusAccessOf(const QString& Class, QObject* Object) {
    if (Class == QLatin1String("QLabel") && Object->isWidgetType() &&
        Object->objectName() == QLatin1String(StatusLineName)) {
        return new StatusAccess(static_cast<QWidget*>(Object));
    }
    return nullptr;
}

} // namespace

// Where an answer from a thread aside goes: the window while it lives. The
// window forgets itself here as it goes, under the lock, so that nothing
// is posted to a window that has gone.
struct OpenDialogWindow::Mailbox {
    std::mutex lock;
    OpenDialogWindow* window = nullptr;
};

void OpenDialogWindow::Post(const std::shared_ptr<Mailbox>& Box, std::function<void()> Answer) {
    const std::lock_guard<std::mutex> hold(Box->lock);
    if (Box->window != nullptr) {
        QMetaObject::invokeMethod(Box->window, std::move(Answer), Qt::QueuedConnection);
    }
}

OpenDialogWindow::OpenDialogWindow(QWidget* Parent)
    : QDialog(Parent), mailbox_(std::make_shared<Mailbox>()), model_(new FolderModel(this)),
      watch_(std::make_unique<FolderWatch>(this, [this] { ListShownFolder(true); })),
      requests_(
          {.post = [box = mailbox_](std::function<void()> Answer) { Post(box, std::move(Answer)); },
           .after =
               [this](int Ms, std::function<void()> Then) {
                   QTimer::singleShot(Ms, this, std::move(Then));
               },
           .list = watch_->WatchedListing()},
          {.listed = [this](FolderListing Listing,
                            bool Complete) { Listed(std::move(Listing), Complete); },
           .detailed = [this](std::vector<NameDetails> Batch) { model_->TakeDetails(Batch); },
           .lookedUp = [this](const std::string& Path,
                              PathFound Answer) { LookedUp(Path, Answer); },
           .failed = [this](FileSystemRequests::Kind Which) { Failed(Which); },
           .said = [this] { ShowStatus(); }}) {
    mailbox_->window = this;
    static const bool announced = [] {
        QAccessible::installFactory(StatusAccessOf);
        return true;
    }();
    (void)announced;
    setSizeGripEnabled(true);
    folderIcon_ = DialogIconOf(DialogIcon::Folder);
    rootIcon_ = DialogIconOf(DialogIcon::Root);

    // Made in the order that Tab follows.
    auto* lookInLabel = new QLabel(QStringLiteral("Look &in:"), this);
    lookIn_ = new QComboBox(this);
    lookIn_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lookIn_->setMinimumContentsLength(12);
    lookInLabel->setBuddy(lookIn_);
    up_ = new QToolButton(this);
    up_->setIcon(DialogIconOf(DialogIcon::Up));
    up_->setToolTip(QStringLiteral("Parent Directory"));
    up_->setAccessibleName(QStringLiteral("Parent Directory"));
    up_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    up_->setAutoRaise(true);

    places_ = new QListWidget(this);
    places_->setAccessibleName(QStringLiteral("Places"));
    places_->setMaximumWidth(120);
    auto* root = new QListWidgetItem(rootIcon_, QStringLiteral("Computer"), places_);
    root->setData(Qt::UserRole, QByteArray("/"));
    root->setToolTip(QStringLiteral("/"));
    // Where only the user database knows the home folder, it is asked on a
    // thread aside: it may wait for a network directory.
    if (const std::string home = HomeFromEnvironment(); !home.empty()) {
        AddHomePlace(home);
    } else {
        auto found = std::make_shared<std::string>();
        const std::shared_ptr<Mailbox> box = mailbox_;
        StartAside(
            [found] {
                ::pthread_setname_np(::pthread_self(), "korvel home");
                *found = HomeFromUserDatabase();
            },
            [box, found] { Post(box, [box, found] { box->window->AddHomePlace(*found); }); });
    }

    files_ = new QTreeView(this);
    files_->setAccessibleName(QStringLiteral("Files"));
    files_->setModel(model_);
    files_->setRootIsDecorated(false);
    files_->setItemsExpandable(false);
    files_->setUniformRowHeights(true);
    files_->setAllColumnsShowFocus(true);
    files_->setSelectionMode(QAbstractItemView::SingleSelection);
    files_->setSelectionBehavior(QAbstractItemView::SelectRows);
    files_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    files_->setSortingEnabled(true);
    files_->sortByColumn(FolderModel::NameColumn, Qt::AscendingOrder);
    files_->header()->setStretchLastSection(false);
    files_->header()->setSectionResizeMode(FolderModel::NameColumn, QHeaderView::Stretch);
    // Wide enough for any size and date, and for the header's text.
    for (const int column : {FolderModel::SizeColumn, FolderModel::DateColumn}) {
        const int margins = 2 * (files_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        files_->header()->resizeSection(
            column, std::max(FolderModel::WidestText(column, files_->fontMetrics()) + margins,
                             files_->header()->sectionSizeHint(column)));
    }

    status_ = new QLabel(this);
    status_->setObjectName(QLatin1String(StatusLineName));
    status_->setWordWrap(true);

    auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
    nameBox_ = new QLineEdit(this);
    nameLabel->setBuddy(nameBox_);
    auto* typesLabel = new QLabel(QStringLiteral("Files of type:"), this);
    types_ = new QComboBox(this);
    typesLabel->setBuddy(types_);

    // Buttons of their own text: a standard button takes its icon from the
    // icon theme, which the dialog does not look up (dialog_icons.h).
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    open_ = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // What Return does depends on where the focus is (keyPressEvent): no
    // button is the one that it presses wherever the focus is.
    open_->setAutoDefault(false);
    cancel_->setAutoDefault(false);

    auto* lookInRow = new QHBoxLayout;
    lookInRow->addWidget(lookInLabel);
    lookInRow->addWidget(lookIn_, 1);
    lookInRow->addWidget(up_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(places_);
    middle->addWidget(files_, 1);
    auto* bottom = new QGridLayout;
    bottom->addWidget(nameLabel, 0, 0);
    bottom->addWidget(nameBox_, 0, 1);
    bottom->addWidget(typesLabel, 1, 0);
    bottom->addWidget(types_, 1, 1);
    bottom->addWidget(buttons, 0, 2, 2, 1);
    auto* all = new QVBoxLayout(this);
    // A screen smaller than all that the controls would like (1024 x 600 at
    // twice the scale) squeezes them rather than push the dialog off it.
    all->setSizeConstraint(QLayout::SetNoConstraint);
    all->addLayout(lookInRow);
    all->addLayout(middle, 1);
    all->addWidget(status_);
    all->addLayout(bottom);

    connect(lookIn_, &QComboBox::activated, this,
            [this](int Index) { GoTo(lookIn_->itemData(Index).toByteArray().toStdString()); });
    connect(up_, &QToolButton::clicked, this, [this] { GoUp(); });
    connect(places_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* Item) { PlaceActivated(Item); });
    connect(places_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* Item) { PlaceActivated(Item); });
    connect(files_, &QTreeView::activated, this,
            [this](const QModelIndex& Index) { Activate(Index); });
    connect(files_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Index) { Selected(Index); });
    connect(types_, &QComboBox::activated, this, [this] {
        typedPatterns_.clear();
        ListShownFolder();
    });
    connect(open_, &QPushButton::clicked, this, [this] { OpenTyped(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    setMinimumSize(LeastSize);
    resize(UsualSize);
}

OpenDialogWindow::~OpenDialogWindow() {
    const std::lock_guard<std::mutex> hold(mailbox_->lock);
    mailbox_->window = nullptr;
}

void OpenDialogWindow::Prepare(const QString& Title, std::vector<FileType> Types,
                               const std::string& Folder, const std::string& Name) {
    setWindowTitle(Title);
    // The same types as at the last showing, as a form's dialog has them,
    // keep their box as it is.
    QStringList labels;
    for (const FileType& type : Types) {
        labels << type.label;
    }
    if (labels != typeLabels_) {
        types_->clear();
        types_->addItems(labels);
        typeLabels_ = labels;
    }
    fileTypes_ = std::move(Types);
    typedPatterns_.clear();
    chosen_.clear();
    // A proposed name that is not UTF-8 has no text of its own either.
    selectedText_ = ShownName(Name);
    selectedBytes_ = Name;
    nameBox_->setText(selectedText_);
    nameBox_->selectAll();
    nameBox_->setFocus();

    // Within the screen's free area, at any scale, frame and all, and
    // centred on the window it is shown over, where the screen leaves room:
    // its frame is taken to be as wide as that window's.
    const QWidget* over = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* screen = over != nullptr ? over->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect free = screen->availableGeometry();
        QMargins frame(8, 32, 8, 8);
        if (over != nullptr && over->isVisible()) {
            const QRect outer = over->frameGeometry();
            const QRect inner = over->geometry();
            frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        }
        const QSize room =
            free.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        resize(size().boundedTo(room));
        QRect placed(QPoint(0, 0), size().grownBy(frame));
        placed.moveCenter(over != nullptr ? over->frameGeometry().center() : free.center());
        placed.moveLeft(
            std::max(free.left(), std::min(placed.left(), free.right() + 1 - placed.width())));
        placed.moveTop(
            std::max(free.top(), std::min(placed.top(), free.bottom() + 1 - placed.height())));
        move(placed.topLeft());
    }
    if (Folder.starts_with('/')) {
        GoTo(Folder);
    } else {
        FindCurrentFolder(Folder);
    }
}

void OpenDialogWindow::FindCurrentFolder(const std::string& Relative) {
    requests_.Leave(FileSystemRequests::Kind::LookUp);
    requests_.Leave(FileSystemRequests::Kind::Listing);
    watch_->Stop();
    choiceNote_.clear();
    folder_.clear();
    lookIn_->clear();
    model_->Clear();
    const std::uint64_t asked = ++findings_;
    finding_ = true;
    findingLate_ = false;
    auto found = std::make_shared<std::string>("/");
    const std::shared_ptr<Mailbox> box = mailbox_;
    // The C library walks up from the folder, asking the file system at
    // each step, which may wait.
    const AsideStart started = StartAside(
        [found] {
            ::pthread_setname_np(::pthread_self(), "korvel folder");
            const std::unique_ptr<char, decltype(&std::free)> named(::getcwd(nullptr, 0),
                                                                    &std::free);
            if (named && named.get()[0] == '/') {
                *found = named.get();
            }
        },
        [box, found, asked, Relative] {
            Post(box, [box, found, asked, Relative] {
                OpenDialogWindow& window = *box->window;
                if (window.finding_ && asked == window.findings_) {
                    window.GoTo(CleanPath(*found, Relative));
                }
            });
        });
    if (started != AsideStart::Started) {
        GoTo("/");
        return;
    }
    listingNote_ = QStringLiteral("Looking for the current folder...");
    ShowStatus();
    QTimer::singleShot(FileSystemRequests::AnswersWithinMs, this, [this, asked] {
        if (finding_ && asked == findings_) {
            findingLate_ = true;
            listingNote_ = QStringLiteral("The current folder does not answer. You can go up, go "
                                          "elsewhere or cancel.");
            ShowStatus();
        }
    });
}

void OpenDialogWindow::ShowStatus() {
    using Kind = FileSystemRequests::Kind;
    QStringList lines;
    for (const QString& line :
         {requests_.Says(Kind::Listing), listingNote_, requests_.Says(Kind::LookUp), choiceNote_}) {
        if (!line.isEmpty()) {
            lines << line;
        }
    }
    const QString text = lines.join(QLatin1Char('\n'));
    // A label tells its new text as its name's change: a screen reader
    // speaks it, the line being a status bar.
    status_->setText(text);
    // What no control shows, as the dialog's properties for what drives it
    // from outside (each change of what is awaited is said through here):
    // whether the listing of the folder shown is awaited (late or not), and
    // whether an answer is awaited that is not late yet (once none is, what
    // the dialog shows holds still).
    setProperty("awaitsListing", requests_.Awaits(Kind::Listing));
    setProperty("waiting", requests_.Waiting() || (finding_ && !findingLate_));
}

void OpenDialogWindow::AddHomePlace(const std::string& Home) {
    // Empty where its look-up failed: the home folder stays unknown.
    if (Home.empty()) {
        return;
    }
    home_ = Home;
    if (Home == "/") {
        return; // "Computer" is that place already
    }
    auto* item = new QListWidgetItem(DialogIconOf(DialogIcon::Home), ShownName(LastName(Home)));
    places_->insertItem(0, item);
    item->setData(Qt::UserRole, QByteArray::fromStdString(Home));
    item->setToolTip(ShownName(Home));
}

void OpenDialogWindow::GoTo(const std::string& Folder) {
    // The user has gone elsewhere: what was asked and said here is left.
    requests_.Leave(FileSystemRequests::Kind::LookUp);
    finding_ = false;
    choiceNote_.clear();
    folder_ = CleanPath("/", Folder);
    watch_->Stop();
    model_->Clear();
    ShowLookIn();
    ListShownFolder();
}

void OpenDialogWindow::GoUp() {
    GoTo(ParentPath(folder_));
}

void OpenDialogWindow::PlaceActivated(QListWidgetItem* Item) {
    if (Item != nullptr) {
        GoTo(Item->data(Qt::UserRole).toByteArray().toStdString());
    }
}

void OpenDialogWindow::ShowLookIn() {
    if (lookIn_->count() > 0 && lookIn_->itemData(0).toByteArray().toStdString() == folder_) {
        return;
    }
    lookIn_->clear();
    std::string path = folder_;
    for (;;) {
        lookIn_->addItem(path == "/" ? rootIcon_ : folderIcon_, ShownName(path),
                         QByteArray::fromStdString(path));
        lookIn_->setItemData(lookIn_->count() - 1, ShownName(path), Qt::ToolTipRole);
        if (path == "/") {
            break;
        }
        path = ParentPath(path);
    }
    lookIn_->setCurrentIndex(0);
    lookIn_->setToolTip(ShownName(folder_));
}

void OpenDialogWindow::ListShownFolder(bool Again) {
    QString patterns = typedPatterns_;
    const int type = types_->currentIndex();
    if (patterns.isEmpty() && type >= 0 && static_cast<std::size_t>(type) < fileTypes_.size()) {
        patterns = fileTypes_[static_cast<std::size_t>(type)].patterns;
    }
    listingNote_.clear();
    requests_.List(folder_, patterns, Again);
}

void OpenDialogWindow::Listed(FolderListing Listing, bool Complete) {
    // The folder keeps the path the user walked, links and all: Up goes
    // back the way they came. Listed again, the cursor stays on its name,
    // and the name box keeps what it holds.
    const QModelIndex current = files_->currentIndex();
    const std::string at = current.isValid() ? model_->NameAt(current.row()).bytes : std::string();
    model_->SetNames(std::move(Listing.names));
    if (const auto row = at.empty() ? std::nullopt : model_->RowOf(at)) {
        const QSignalBlocker quiet(files_->selectionModel());
        files_->selectionModel()->setCurrentIndex(model_->index(*row, FolderModel::NameColumn),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    }
    if (!Complete) {
        return;
    }
    if (Listing.error != 0) {
        listingNote_ = QStringLiteral("%1 cannot be read: %2")
                           .arg(folder_ == "/" ? QStringLiteral("/") : ShownName(LastName(folder_)),
                                ErrorText(Listing.error));
        watch_->Stop();
    } else if (isVisible()) {
        watch_->Listed(folder_);
    }
    ShowStatus();
}

void OpenDialogWindow::Failed(FileSystemRequests::Kind Which) {
    if (Which == FileSystemRequests::Kind::Listing) {
        model_->Clear();
    }
}

void OpenDialogWindow::Selected(const QModelIndex& Index) {
    if (!Index.isValid()) {
        return;
    }
    // Its name goes into the name box, where Open takes it.
    const ListedName& name = model_->NameAt(Index.row());
    selectedText_ = name.Shown();
    selectedBytes_ = name.bytes;
    nameBox_->setText(selectedText_);
}

void OpenDialogWindow::Activate(const QModelIndex& Index) {
    if (!Index.isValid()) {
        return;
    }
    const ListedName& name = model_->NameAt(Index.row());
    const std::string path = JoinPath(folder_, name.bytes);
    if (name.isFolder) {
        nameBox_->clear();
        GoTo(path);
    } else {
        // Looked up again: it may have gone since the folder was listed.
        LookUp(path);
    }
}

void OpenDialogWindow::OpenTyped() {
    const QString text = nameBox_->text();
    if (text.isEmpty()) {
        // Open on a folder of the list enters it, as a double click does.
        const QModelIndex current = files_->currentIndex();
        if (current.isValid() && model_->NameAt(current.row()).isFolder) {
            Activate(current);
            return;
        }
        requests_.Leave(FileSystemRequests::Kind::LookUp);
        choiceNote_ = QStringLiteral("No file to open: type its name or choose it in the list.");
        ShowStatus();
        return;
    }
    // A name of the list, picked there or typed, is that name, "~" and all.
    const bool picked = text == selectedText_;
    const std::string typed = picked ? selectedBytes_ : TypedBytes(text);
    if (picked || typed.find('/') == std::string::npos) {
        if (const auto row = model_->RowOf(typed)) {
            Activate(model_->index(*row, FolderModel::NameColumn));
            return;
        }
    }
    if (picked) {
        LookUp(JoinPath(folder_, typed));
        return;
    }
    // A pattern shows the files that match it, in place of the file type's.
    if (typed.find('/') == std::string::npos &&
        text.contains(QRegularExpression(QStringLiteral("[*?]")))) {
        typedPatterns_ = text;
        nameBox_->clear();
        ListShownFolder();
        return;
    }
    std::string path = typed;
    // Only what is typed so means the home folder.
    if (typed == "~" || typed.rfind("~/", 0) == 0) {
        if (home_.empty()) {
            choiceNote_ = QStringLiteral("The home folder is not known yet.");
            ShowStatus();
            return;
        }
        path = home_ + typed.substr(1);
    }
    LookUp(CleanPath(folder_, path));
}

void OpenDialogWindow::LookUp(const std::string& Path) {
    choiceNote_.clear();
    requests_.LookUp(Path);
}

void OpenDialogWindow::LookedUp(const std::string& Path, PathFound Answer) {
    // Only once the dialog is gone: a later showing asks anew.
    if (!isVisible()) {
        return;
    }
    const QString name = ShownName(LastName(Path));
    if (Answer.error == 0 && Answer.isFolder) {
        nameBox_->clear();
        GoTo(Path);
    } else if (Answer.error == 0) {
        Choose(Path);
    } else if (Answer.error == ENOENT || Answer.error == ENOTDIR) {
        choiceNote_ = QStringLiteral("%1: there is no such file or folder.").arg(name);
    } else {
        choiceNote_ = QStringLiteral("%1: %2").arg(name, ErrorText(Answer.error));
    }
    ShowStatus();
}

void OpenDialogWindow::Choose(const std::string& Path) {
    chosen_ = Path;
    accept();
}

void OpenDialogWindow::done(int Result) {
    watch_->Stop();
    QDialog::done(Result);
}

void OpenDialogWindow::keyPressEvent(QKeyEvent* Event) {
    const int key = Event->key();
    const Qt::KeyboardModifiers modifiers = Event->modifiers() & ~Qt::KeypadModifier;
    // Return chooses what the name box holds only from the name box; on a
    // button it presses that button; the lists have acted on it already
    // (a place entered, a folder entered or the file under the cursor
    // chosen), and elsewhere it chooses nothing.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        QWidget* focused = focusWidget();
        if (focused == nameBox_) {
            OpenTyped();
        } else if (auto* button = qobject_cast<QAbstractButton*>(focused)) {
            button->click();
        }
        return;
    }
    if (key == Qt::Key_F5 && modifiers == Qt::NoModifier) {
        ListShownFolder(true);
        return;
    }
    // Backspace that no text box has taken (the list's among them) goes up,
    // as in Qt's own dialog.
    if (key == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        GoUp();
        return;
    }
    QDialog::keyPressEvent(Event);
}
