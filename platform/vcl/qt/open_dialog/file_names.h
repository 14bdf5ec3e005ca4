// SPDX-License-Identifier: MIT
#pragma once

// Paths as the file system holds them (bytes, which need not be UTF-8) and
// as the open dialog shows, speaks and takes them (text). A path is never
// taken as single-byte text: turned so and back it would name another file,
// or none. Every path the dialog works with is kept as its bytes; the texts
// below are for people only.

#include <QString>

#include <string>
#include <string_view>

// A name or path as desktops show it: UTF-8 decoded, each byte that is not
// part of a well-formed sequence shown as U+FFFD.
QString ShownName(std::string_view Bytes);

// The name that a screen reader says: the shown name where the bytes are
// UTF-8; otherwise each stray byte spelt as "\xE9", so that two names that
// differ in such a byte never sound alike (nor like a real "?").
QString SpokenName(std::string_view Bytes);

// The bytes of a text typed by the user.
std::string TypedBytes(const QString& Text);

// `Path` made absolute against `Folder` (both bytes), with "." and ".."
// taken away as names, not followed: "/a/./b/../c" is "/a/c", "/.." is "/".
std::string CleanPath(std::string_view Folder, std::string_view Path);

// The folder that holds `Path` (absolute and clean); "/" for "/" itself.
std::string ParentPath(std::string_view Path);
// The last name of `Path` (absolute and clean); empty for "/".
std::string LastName(std::string_view Path);
// `Name` in `Folder`.
std::string JoinPath(std::string_view Folder, std::string_view Name);
