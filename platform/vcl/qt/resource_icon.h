// SPDX-License-Identifier: MIT
#pragma once

// The icon among the resources compiled into the program (vcl_resources).

#include <QIcon>
#include <QString>

// The icon of the resource `Name`; a null icon where there is none. A
// resource has no file suffix, so a PNG is decoded here: Qt, to find out
// what such a file is, would open the MIME database and load every image
// plugin, which costs a few milliseconds of the program's start.
QIcon ResourceIcon(const QString& Name);
