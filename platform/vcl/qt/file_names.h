// SPDX-License-Identifier: MIT
#pragma once

// Paths as the file system holds them (bytes, which need not be UTF-8) and
// as Qt's widgets hold them (text). The window shows single-byte text, but a
// path is never taken as such: a path turned into single-byte text and back
// names another file, or none.
//
// A name that is not UTF-8 has no text of its own in Qt, which leaves it out
// of its listings. Each byte that is not part of a well-formed UTF-8
// sequence stands in the text as the lone low surrogate U+DC00 + byte (only
// 0x80 to 0xFF can be such a byte), which no file name that Qt decodes ever
// holds; so the two conversions undo each other for every path. This is the
// scheme known as surrogateescape (Python's file names use it too).

#include <QString>

#include <string>
#include <string_view>

// The text of a path: Qt's own decoding of file names where the bytes are
// UTF-8, an escape for each byte where they are not.
QString PathText(std::string_view Path);

// The file system's bytes for a path that Qt holds: Qt's own encoding of
// file names, each escape turned back into its byte.
std::string NativePath(const QString& Path);

// Whether the name is UTF-8 throughout, as Qt requires of the names it
// lists: Qt's own check, so that the two never disagree.
bool IsUtf8Name(std::string_view Name);
