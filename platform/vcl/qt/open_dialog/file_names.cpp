// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/file_names.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Turns path bytes into text for people and typed text into bytes, and takes paths apart and
// together as plain strings, without asking the file system. SpokenName walks the bytes with
// SequenceLength and decodes the well-formed runs between stray bytes. CleanPath makes the
// absolute, clean form that ParentPath and LastName rely on, so other input has to go through it
// first.
bool IsUtf8(std::string_view Bytes) {
    return QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())).isValidUtf8();
}

// The length of the well-formed UTF-8 sequence at the start of `Bytes`, or 0
// when it starts with none (a stray continuation byte, a sequence cut short,
// an overlong form, a surrogate, a value past U+10FFFF). Every shorter part
// of a sequence is cut short, so the first length that Qt takes is it.
std::size_t SequenceLength(std::string_view Bytes) {
    // A sequence has at most four bytes. For E9 61 both lengths, 1 and 2, fail, so the result is
    // 0.
    for (std::size_t length = 1; length <= 4 && length <= Bytes.size(); ++length) {
        if (IsUtf8(Bytes.substr(0, length))) {
            return length;
        }
    }
    return 0;
}

QString Decoded(std::string_view Bytes) {
    return QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

} // namespace

QString ShownName(std::string_view Bytes) {
    return Decoded(Bytes);
}

QString SpokenName(std::string_view Bytes) {
    if (IsUtf8(Bytes)) {
        return Decoded(Bytes);
    }
    QString text;
    std::size_t runStart = 0;
    std::size_t at = 0;
    // For the bytes `caf`, E9, `s`, `at` stops at 3: the run "caf" is added, then "\xE9", and
    // `runStart` becomes 4. The "s" is added after the loop.
    while (at < Bytes.size()) {
        const std::size_t length = SequenceLength(Bytes.substr(at));
        if (length > 0) {
            at += length;
            continue;
        }
        text += Decoded(Bytes.substr(runStart, at - runStart));
        const auto byte = static_cast<unsigned char>(Bytes[at]);
        text += QStringLiteral("\\x") +
                QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        runStart = ++at;
    }
    text += Decoded(Bytes.substr(runStart));
    return text;
}

std::string TypedBytes(const QString& Text) {
    const QByteArray bytes = QFile::encodeName(Text);
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

std::string CleanPath(std::string_view Folder, std::string_view Path) {
    std::string whole;
    // An empty path counts as relative and so gives `Folder` itself.
    if (Path.empty() || Path.front() != '/') {
        whole.append(Folder);
        whole.push_back('/');
    }
    whole.append(Path);
    // These are views into `whole`, which must not change from here on.
    std::vector<std::string_view> names;
    const std::string_view all(whole);
    std::size_t at = 0;
    while (at < all.size()) {
        // Without a further slash, find gives npos, which min cuts to the end. "/a" with "../b//c"
        // becomes "/a/../b//c": "a" is added and taken away, the empty name is skipped, and "/b/c"
        // is left.
        const std::size_t end = std::min(all.find('/', at), all.size());
        const std::string_view name = all.substr(at, end - at);
        if (name == "..") {
            if (!names.empty()) {
                names.pop_back();
            }
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        at = end + 1;
    }
    std::string clean;
    for (const std::string_view name : names) {
        clean.push_back('/');
        clean.append(name);
    }
    return clean.empty() ? std::string("/") : clean;
}

std::string ParentPath(std::string_view Path) {
    const std::size_t slash = Path.rfind('/');
    // "/usr" has its only slash at 0; cutting there would give an empty path, not "/".
    if (slash == std::string_view::npos || slash == 0) {
        return "/";
    }
    return std::string(Path.substr(0, slash));
}

std::string LastName(std::string_view Path) {
    const std::size_t slash = Path.rfind('/');
    return std::string(slash == std::string_view::npos ? Path : Path.substr(slash + 1));
}

std::string JoinPath(std::string_view Folder, std::string_view Name) {
    std::string path(Folder);
    // The root ends in a slash already: "/" and "a" give "/a", not "//a".
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    path.append(Name);
    return path;
}
