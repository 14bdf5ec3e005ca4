// SPDX-License-Identifier: MIT
#pragma once

// The program's name, as the application's title and the line of a failed
// start give it: its file's name without the folder and the last suffix
// ("my.viewer" for /usr/bin/my.viewer.bin), also when it was started through
// a link of another name.

#include <string>
#include <string_view>

std::string ProgramName();

// The name of the program file at `Path`, by the rule above.
std::string ProgramNameOf(std::string_view Path);
