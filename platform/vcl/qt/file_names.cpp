// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/file_names.h"

#include <QByteArray>
#include <QFile>

#include <cstddef>

namespace {

constexpr char16_t StandInBase = 0xDC00;

// The length of the well-formed UTF-8 sequence at the start of `Bytes`, or 0
// when it starts with none (a stray continuation byte, a sequence cut short,
// an overlong form, a surrogate, a value past U+10FFFF).
std::size_t SequenceLength(std::string_view Bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(Bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (Bytes.size() < length || at(1) < low || at(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

QString Decoded(std::string_view Bytes) {
    return QFile::decodeName(QByteArray(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
}

bool IsStandIn(char16_t Unit) {
    return Unit >= StandInBase + 0x80 && Unit <= StandInBase + 0xFF;
}

} // namespace

bool IsUtf8Name(std::string_view Name) {
    while (!Name.empty()) {
        const std::size_t length = SequenceLength(Name);
        if (length == 0) {
            return false;
        }
        Name.remove_prefix(length);
    }
    return true;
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
        text += QChar(static_cast<char16_t>(StandInBase + static_cast<unsigned char>(Path[at])));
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
        // U+FFFF, not a stand-in.
        const bool paired = i > 0 && Path[i - 1].isHighSurrogate();
        if (IsStandIn(unit) && !paired) {
            flush(i);
            bytes.push_back(static_cast<char>(unit - StandInBase));
            runStart = i + 1;
        }
    }
    flush(Path.size());
    return bytes;
}
