// SPDX-License-Identifier: MIT
#pragma once

// Where the layer meets Qt: single-byte text (byte n is the character n,
// Latin-1) and the toolkit's colours and fonts.

#include "platform/vcl/color.h"
#include "platform/vcl/font.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

QString ToQString(std::string_view Text);
// A character beyond 255 becomes "?".
std::string FromQString(const QString& Text);

// A system colour is its role of the desktop's palette at the time.
QColor ToQColor(TColor Color);
QFont ToQFont(const TFont& Font);
