// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog_window.h"

#include "platform/vcl/calls_aside.h"
#include "platform/vcl/qt/dialog_icons.h"
#include "platform/vcl/qt/file_names.h"
#include "platform/vcl/qt/folder_model.h"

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
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace {

// An answer later than this is said to be late; the read of the chosen file
// keeps the same rule.
constexpr int AnswersWithinMs = 1000;

// Smaller than Qt's own dialog at 1x (624 x 412); a small screen makes it
// smaller still.
constexpr QSize UsualSize(560, 380);

QString ErrorText(int Error) {
    return QString::fromLocal8Bit(std::strerror(Error));
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return CleanPath("/", home);
    }
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        return CleanPath("/", user->pw_dir);
    }
    return "/";
}

QString NoPlaceText() {
    return QStringLiteral("%1 calls to the file system have not answered yet; nothing more "
                          "is asked of it until one has.")
        .arg(MostCallsAside);
}

} // namespace

// Where an answer from a thread aside goes: the window while it lives. The
// window forgets itself here as it goes, under the lock, so that nothing
// is posted to a window that has gone.
struct OpenDialogWindow::Mailbox {
    std::mutex lock;
    OpenDialogWindow* window = nullptr;
};

template <typename F>
void OpenDialogWindow::Post(const std::shared_ptr<Mailbox>& Box, F Answer) {
    const std::lock_guard<std::mutex> hold(Box->lock);
    if (Box->window != nullptr) {
        QMetaObject::invokeMethod(Box->window, std::move(Answer), Qt::QueuedConnection);
    }
}

OpenDialogWindow::OpenDialogWindow(QWidget* Parent)
    : QDialog(Parent), mailbox_(std::make_shared<Mailbox>()), model_(new FolderModel(this)) {
    mailbox_->window = this;
    setSizeGripEnabled(true);
    folderIcon_ = DialogIconOf(DialogIcon::Folder);
    topIcon_ = DialogIconOf(DialogIcon::Top);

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
    const std::string home = HomeFolder();
    for (const std::string& place : {home, std::string("/")}) {
        const bool top = place == "/";
        auto* item = new QListWidgetItem(
            top ? topIcon_ : DialogIconOf(DialogIcon::Home),
            top ? QStringLiteral("Computer") : ShownName(LastName(place)), places_);
        item->setData(Qt::UserRole, QByteArray::fromStdString(place));
        item->setToolTip(ShownName(place));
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

    status_ = new QLabel(this);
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
    // Return in the name box opens what it names; nowhere else is Open the
    // button that Return presses.
    open_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    open_->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(lookInLabel);
    top->addWidget(lookIn_, 1);
    top->addWidget(up_);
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
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addWidget(status_);
    all->addLayout(bottom);

    late_ = new QTimer(this);
    late_->setSingleShot(true);
    late_->setInterval(AnswersWithinMs);
    connect(late_, &QTimer::timeout, this, [this] {
        if (!listed_) {
            Say(QStringLiteral("The folder does not answer. You can go up, go elsewhere or "
                               "cancel."));
        } else if (!lookingUp_.empty()) {
            Say(QStringLiteral("%1 does not answer.").arg(ShownName(lookingUp_)));
        }
    });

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
    connect(types_, &QComboBox::activated, this, [this] { ListShownFolder(); });
    connect(open_, &QPushButton::clicked, this, [this] { OpenTyped(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    resize(UsualSize);
}

OpenDialogWindow::~OpenDialogWindow() {
    const std::lock_guard<std::mutex> hold(mailbox_->lock);
    mailbox_->window = nullptr;
}

void OpenDialogWindow::Prepare(const QString& Title, std::vector<Filter> Filters,
                               const std::string& Folder, const std::string& Name) {
    setWindowTitle(Title);
    // The same filters as at the last showing, as a form's dialog has them,
    // keep their box as it is.
    QStringList labels;
    for (const Filter& filter : Filters) {
        labels << filter.label;
    }
    if (labels != typeLabels_) {
        types_->clear();
        types_->addItems(labels);
        typeLabels_ = labels;
    }
    filters_ = std::move(Filters);
    chosen_.clear();
    lookingUp_.clear();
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
    GoTo(Folder);
}

bool OpenDialogWindow::Waiting() const {
    return (!listed_ || !lookingUp_.empty()) && late_->isActive();
}

QString OpenDialogWindow::Status() const {
    return status_->text();
}

void OpenDialogWindow::Say(const QString& Text) {
    status_->setText(Text);
}

void OpenDialogWindow::GoTo(const std::string& Folder) {
    folder_ = CleanPath("/", Folder);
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
        lookIn_->addItem(path == "/" ? topIcon_ : folderIcon_, ShownName(path),
                         QByteArray::fromStdString(path));
        if (path == "/") {
            break;
        }
        path = ParentPath(path);
    }
    lookIn_->setCurrentIndex(0);
    lookIn_->setToolTip(ShownName(folder_));
}

void OpenDialogWindow::ListShownFolder() {
    listed_ = false;
    model_->Clear();
    const int filter = types_->currentIndex();
    const std::string folder = folder_;
    // Being read already, for an earlier showing or before the user went
    // elsewhere and back: its answer serves this one too.
    if (reading_.count(folder) != 0) {
        Say(QStringLiteral("Reading the folder..."));
        late_->start();
        return;
    }
    QString patterns;
    if (filter >= 0 && static_cast<std::size_t>(filter) < filters_.size()) {
        patterns = filters_[static_cast<std::size_t>(filter)].patterns;
    }
    auto listing = std::make_shared<FolderListing>();
    const std::shared_ptr<Mailbox> box = mailbox_;
    const AsideStart started =
        StartAside([listing, folder,
                    patterns = std::move(patterns)] { *listing = ListFolder(folder, patterns); },
                   [box, listing, folder, filter] {
                       Post(box, [box, listing, folder, filter] {
                           box->window->Arrived(folder, filter, std::move(*listing));
                       });
                   });
    switch (started) {
    case AsideStart::Started:
        reading_.insert(folder);
        Say(QStringLiteral("Reading the folder..."));
        late_->start();
        break;
    case AsideStart::NoPlace:
        listed_ = true;
        Say(NoPlaceText());
        break;
    case AsideStart::NoThread:
        // Tried again at the next showing, or when the user comes back.
        listed_ = true;
        Say(QStringLiteral("The folder cannot be read now: no thread could be started."));
        break;
    }
}

void OpenDialogWindow::Arrived(const std::string& Folder, int FilterIndex, FolderListing Listing) {
    reading_.erase(Folder);
    // Late, for a folder no longer shown: dropped.
    if (Folder != folder_ || listed_) {
        return;
    }
    // Read with another filter than the one now chosen: read again.
    if (FilterIndex != types_->currentIndex()) {
        ListShownFolder();
        return;
    }
    listed_ = true;
    if (Listing.folder != folder_) {
        folder_ = Listing.folder;
        ShowLookIn();
    }
    model_->SetNames(std::move(Listing.names));
    Say(Listing.error == 0
            ? QString()
            : QStringLiteral("The folder cannot be read: %1").arg(ErrorText(Listing.error)));
    if (!lookingUp_.empty()) {
        late_->start();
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
    if (name.folder) {
        nameBox_->clear();
        GoTo(path);
    } else {
        Choose(path);
    }
}

void OpenDialogWindow::OpenTyped() {
    const QString text = nameBox_->text();
    if (text.trimmed().isEmpty()) {
        // Open on a folder of the list enters it, as a double click does.
        const QModelIndex current = files_->currentIndex();
        if (current.isValid() && model_->NameAt(current.row()).folder) {
            Activate(current);
        }
        return;
    }
    std::string typed = text == selectedText_ ? selectedBytes_ : TypedBytes(text);
    if (typed == "~" || typed.rfind("~/", 0) == 0) {
        typed = HomeFolder() + typed.substr(1);
    }
    // A name of the list is known without asking the file system.
    if (typed.find('/') == std::string::npos) {
        if (const auto row = model_->RowOf(typed)) {
            Activate(model_->index(*row, FolderModel::NameColumn));
            return;
        }
    }
    LookUp(CleanPath(folder_, typed));
}

void OpenDialogWindow::LookUp(const std::string& Path) {
    lookingUp_ = Path;
    Say(QStringLiteral("Looking for %1...").arg(ShownName(LastName(Path))));
    late_->start();
    if (lookingUpAside_.count(Path) != 0) {
        return;
    }
    auto found = std::make_shared<PathFound>();
    const std::shared_ptr<Mailbox> box = mailbox_;
    const AsideStart started =
        StartAside([found, Path] { *found = LookUpPath(Path); },
                   [box, found, Path] {
                       Post(box, [box, found, Path] { box->window->Found(Path, *found); });
                   });
    if (started == AsideStart::Started) {
        lookingUpAside_.insert(Path);
        return;
    }
    lookingUp_.clear();
    Say(started == AsideStart::NoPlace
            ? NoPlaceText()
            : QStringLiteral("%1 cannot be looked up now: no thread could be started.")
                  .arg(ShownName(LastName(Path))));
}

void OpenDialogWindow::Found(const std::string& Path, PathFound Answer) {
    lookingUpAside_.erase(Path);
    // Late, for a path no longer asked about, or after the dialog closed.
    if (Path != lookingUp_ || !isVisible()) {
        return;
    }
    lookingUp_.clear();
    if (Answer.error == 0 && Answer.folder) {
        nameBox_->clear();
        GoTo(Path);
    } else if (Answer.error == 0) {
        Choose(Path);
    } else if (Answer.error == ENOENT || Answer.error == ENOTDIR) {
        Say(QStringLiteral("%1: there is no such file or folder.").arg(ShownName(LastName(Path))));
    } else {
        Say(QStringLiteral("%1: %2").arg(ShownName(LastName(Path)), ErrorText(Answer.error)));
    }
}

void OpenDialogWindow::Choose(const std::string& Path) {
    // The system opens no longer path, and the read opens by the path.
    if (Path.size() >= PATH_MAX) {
        Say(QStringLiteral("The path of %1 is too long to open: %2 bytes, of at most %3.")
                .arg(ShownName(LastName(Path)))
                .arg(Path.size())
                .arg(PATH_MAX - 1));
        return;
    }
    chosen_ = Path;
    accept();
}

void OpenDialogWindow::keyPressEvent(QKeyEvent* Event) {
    // Backspace that no text box has taken (the list's among them) goes up,
    // as in Qt's own dialog.
    if (Event->key() == Qt::Key_Backspace && Event->modifiers() == Qt::NoModifier) {
        GoUp();
        return;
    }
    QDialog::keyPressEvent(Event);
}
