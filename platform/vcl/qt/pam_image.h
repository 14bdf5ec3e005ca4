// SPDX-License-Identifier: MIT
#pragma once

// A picture compiled in as its pixels: a PAM of 8-bit R G B A samples, as
// the build's png_to_pam writes it (platform/vcl/picture).

#include <QImage>

// The pixels of the PAM in `Bytes`, or a null image where they are not one
// of 1 to 1024 pixels a side in R G B A with 8-bit samples. The image shares
// the bytes, which must outlive it (and every copy of it that is not
// detached).
QImage PamImage(const uchar* Bytes, qsizetype Size);
