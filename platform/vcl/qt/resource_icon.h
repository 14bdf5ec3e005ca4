// SPDX-License-Identifier: MIT
#pragma once

// The icon among the resources compiled into the program (vcl_resources).

#include <QIcon>
#include <QString>

// The icon of the resource `Name`; a null icon where there is none. A PNG
// resource is compiled in as its pixels, shown with no image reader: Qt,
// to find out what a file without a suffix is, would open the MIME database
// and load every image plugin, and a PNG would touch the PNG and zlib
// libraries, all of which costs time and memory at the program's start.
QIcon ResourceIcon(const QString& Name);
