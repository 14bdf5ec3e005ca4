// SPDX-License-Identifier: MIT
#pragma once

// The icon among the resources compiled into the program (vcl_resources).

#include <QIcon>
#include <QString>

// The icon of the XPM resource `Name`; a null icon where there is none or it
// is no XPM.
QIcon ResourceIcon(const QString& Name);
