// SPDX-License-Identifier: MIT
#pragma once

// The classes that a form description may name, and the properties that it
// may store for each. A property's setter raises an Exception that says what
// is wrong with the value.

#include "platform/vcl/component.h"
#include "platform/vcl/form.h"
#include "platform/vcl/form_description/value_tree.h"
#include "platform/vcl/published.h"

#include <span>
#include <string_view>

struct TReadContext {
    TForm& Form;
    const TFormClass& Class;
};

struct TPropertyInfo {
    std::string_view Name;
    void (*Set)(TComponent& Target, const TFormValue& Value, const TReadContext& Context);
};

struct TComponentClass {
    std::string_view Name;
    TComponent* (*Create)(TComponent* Owner); // null for the form and the bases
    std::span<const TPropertyInfo> Properties;
    const TComponentClass* Base;
};

// TMemo, TStringGrid, TButton, TOpenDialog; null for any other name.
const TComponentClass* FindComponentClass(std::string_view Name);
// The properties of the form itself.
const TComponentClass& FormComponentClass();
const TPropertyInfo* FindProperty(const TComponentClass& Class, std::string_view Name);
