// SPDX-License-Identifier: MIT
#pragma once

// The interface faces of the classic desktop ("MS Sans Serif", "Tahoma" ...)
// that stored forms name are missing on Linux, and the system's sans that
// takes their place is wider: texts laid out for them no longer fit. A free
// face of the same metrics draws them instead, for this process alone; the
// system's font configuration is left as it is.

#include <QString>
#include <QStringList>

#include <functional>

// The faces that the substitute draws.
QStringList ClassicInterfaceFaces();
// The free face with their metrics (Debian's fonts-liberation2).
QString ClassicFaceSubstitute();

// The face of the classic desktop's dialogs.
QString ClassicDialogFace();

// Makes the substitute draw every classic face that is not installed itself,
// and the dialogs take the classic dialog face, when `Installed` says the
// substitute is; otherwise changes nothing, so that the faces fall back to the
// system's sans as they would without it. Needs the application object.
void SubstituteClassicFaces(const std::function<bool(const QString&)>& Installed);
// Whether `Families`, the font database's list, has the family `Face`.
bool ListsFamily(const QStringList& Families, const QString& Face);
// The same, once per process, with the fonts installed on the system.
void SubstituteClassicFacesOnce();
