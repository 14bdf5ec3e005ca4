// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/pam_image.h"

#include <QByteArrayView>

namespace {

// Turns a PAM held in memory into a QImage over the same bytes. PamImage takes the header line by
// line up to ENDHDR, noting what each field says, and judges the fields together at the end. A
// header line it cannot use, or a pixel block of the wrong length, gives a null image.
constexpr int MaxSide = 1024;

// A header value of decimal digits only, at most MaxSide; -1 otherwise.
int Number(QByteArrayView Text) {
    // Four digits are enough for MaxSide and bound the sum below to 9999, so it cannot overflow.
    if (Text.isEmpty() || Text.size() > 4) {
        return -1;
    }
    int value = 0;
    for (const char c : Text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value <= MaxSide ? value : -1;
}

} // namespace

QImage PamImage(const uchar* Bytes, qsizetype Size) {
    const QByteArrayView all(Bytes, Size);
    qsizetype at = 0;
    // One header line without its end, or a null view where none ends.
    auto nextLine = [&]() -> QByteArrayView {
        const qsizetype end = all.indexOf('\n', at);
        if (end < 0) {
            return {};
        }
        const QByteArrayView line = all.sliced(at, end - at);
        at = end + 1;
        return line;
    };
    if (nextLine() != "P7") {
        return {};
    }
    int width = -1;
    int height = -1;
    bool rgba = false;
    bool depth = false;
    bool eightBit = false;
    for (;;) {
        const QByteArrayView line = nextLine();
        // The data ran out before ENDHDR. An empty line is not null; it has no space and is
        // refused further down.
        if (line.isNull()) {
            return {};
        }
        if (line == "ENDHDR") {
            break;
        }
        if (line.startsWith('#')) {
            continue;
        }
        const qsizetype space = line.indexOf(' ');
        if (space < 0) {
            return {};
        }
        const QByteArrayView key = line.first(space);
        const QByteArrayView value = line.sliced(space + 1);
        if (key == "WIDTH") {
            width = Number(value);
        } else if (key == "HEIGHT") {
            height = Number(value);
        } else if (key == "DEPTH") {
            depth = value == "4";
        } else if (key == "MAXVAL") {
            eightBit = value == "255";
        } else if (key == "TUPLTYPE") {
            rgba = value == "RGB_ALPHA";
        } else {
            return {};
        }
    }
    // A field that never came still has its refused starting value. The rest must fit exactly: 16
    // by 16 pixels need 1024 bytes after ENDHDR's line end.
    if (width < 1 || height < 1 || !depth || !eightBit || !rgba ||
        Size - at != qsizetype{width} * height * 4) {
        return {};
    }
    // R G B A bytes on every machine, not premultiplied: Qt's RGBA8888.
    return QImage(Bytes + at, width, height, width * 4, QImage::Format_RGBA8888);
}
