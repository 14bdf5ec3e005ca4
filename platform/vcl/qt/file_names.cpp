// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/file_names.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#include <cstddef>

namespace {

constexpr char16_t EscapeBase = 0xDC00;

bool IsUtf8(std::string_view Bytes) {
    return QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())).isValidUtf8();
}

// The length of the well-formed UTF-8 sequence at the start of `Bytes`, or 0
// when it starts with none (a stray continuation byte, a sequence cut short,
// an overlong form, a surrogate, a value past U+10FFFF). Every shorter part
// of a sequence is cut short, so the first length that Qt takes is it.
std::size_t SequenceLength(std::string_view Bytes) {
    for (std::size_t length = 1; length <= 4 && length <= Bytes.size(); ++length) {
        if (IsUtf8(Bytes.substr(0, length))) {
            return length;
        }
    }
    return 0;
}

QString Decoded(std::string_view Bytes) {
    return QFile::decodeName(QByteArray(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
}

bool IsEscape(char16_t Unit) {
    return Unit >= EscapeBase + 0x80 && Unit <= EscapeBase + 0xFF;
}

} // namespace

bool IsUtf8Name(std::string_view Name) {
    return IsUtf8(Name);
}

QString PathText(std::string_view Path) {
    if (IsUtf8Name(Path)) {
        return Decoded(Path);
    }
    QString text;
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < Path.size()) {
        const std::size_t length = SequenceLength(Path.substr(at));
        if (length > 0) {
            at += length;
            continue;
        }
        text += Decoded(Path.substr(runStart, at - runStart));
        text += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(Path[at])));
        runStart = ++at;
    }
    text += Decoded(Path.substr(runStart));
    return text;
}

std::string NativePath(const QString& Path) {
    std::string bytes;
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        const QByteArray run = QFile::encodeName(Path.mid(runStart, end - runStart));
        bytes.append(run.constData(), static_cast<std::size_t>(run.size()));
    };
    for (qsizetype i = 0; i < Path.size(); ++i) {
        const char16_t unit = Path[i].unicode();
        // A low surrogate after a high one is half of a character beyond
        // U+FFFF, not an escape.
        const bool paired = i > 0 && Path[i - 1].isHighSurrogate();
        if (IsEscape(unit) && !paired) {
            flush(i);
            bytes.push_back(static_cast<char>(unit - EscapeBase));
            runStart = i + 1;
        }
    }
    flush(Path.size());
    return bytes;
}
