// SPDX-License-Identifier: MIT
#pragma once

// Resources compiled into the program by name (vcl_resources in CMake).

#include <optional>
#include <string>
#include <string_view>

std::optional<std::string> FindResource(std::string_view Name);
