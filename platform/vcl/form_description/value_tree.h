// SPDX-License-Identifier: MIT
#pragma once

// A stored form description as read from its text: objects with their
// properties in stored order, each with the line it stands on.

#include <cstdint>
#include <string>
#include <vector>

struct TFormValue {
    enum class Kind { Integer, String, Identifier, Set, List };
    Kind kind = Kind::Integer;
    int line = 0;
    std::int64_t integer = 0;
    std::string text;               // a string, or an identifier
    std::vector<std::string> names; // a set
    std::vector<TFormValue> items;  // a list
};

struct TFormProperty {
    std::string name; // dotted for a part of a property, as in Font.Height
    TFormValue value;
    int line = 0;
};

struct TFormObject {
    std::string name;
    std::string className;
    int line = 0;
    int endLine = 0;
    std::vector<TFormProperty> properties;
    std::vector<TFormObject> children;
};

// What is wrong with a description, and where; the reader names the source.
struct TFormError {
    int line;
    std::string what;
};
