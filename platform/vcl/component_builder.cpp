// SPDX-License-Identifier: MIT
#include "platform/vcl/component_builder.h"

#include "platform/vcl/component_classes.h"
#include "platform/vcl/control.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/form_description/parser.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/sysutils.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Applies the stored properties in the order of the description, each through the setter that
// FindProperty finds in the class or its bases. The first failure ends the build as a TFormError
// that carries the property's line; the properties set before it stay set.
void SetProperties(TComponent& Target, const TComponentClass& Class, std::string_view ClassName,
                   const TFormObject& Object, const TReadContext& Context) {
    for (const auto& property : Object.properties) {
        const TPropertyInfo* info = FindProperty(Class, property.name);
        if (info == nullptr) {
            throw TFormError{property.line,
                             "unknown property " + property.name + " of " + std::string(ClassName)};
        }
        // A setter knows the value but not where it stood, so its message is wrapped here:
        // TabOrder = -1 gives "bad value for TabOrder: expected an integer from 0 to 32767".
        try {
            info->Set(Target, property.value, Context);
        } catch (const Exception& exception) {
            throw TFormError{property.line,
                             "bad value for " + property.name + ": " + exception.Message};
        }
    }
}

const TPublishedField* FindField(const TFormClass& Class, std::string_view Name) {
    for (const auto& field : Class.Fields) {
        if (field.Name == Name) {
            return &field;
        }
    }
    return nullptr;
}

void CreateComponent(TForm& Form, const TReadContext& Context, const TFormObject& Object) {
    const std::string formClass(Context.Class.ClassName);
    const TComponentClass* componentClass = FindComponentClass(Object.className);
    if (componentClass == nullptr) {
        throw TFormError{Object.line, "unknown class " + Object.className};
    }
    // Children are accepted one level deep, directly under the form; the error points at the first
    // nested one.
    if (!Object.children.empty()) {
        throw TFormError{Object.children.front().line,
                         Object.name + " cannot hold " + Object.children.front().name};
    }
    // Names must be unique, as FindComponent stops at the first match and the second component
    // would bind to the same field.
    if (Form.FindComponent(Object.name) != nullptr) {
        throw TFormError{Object.line, "a second component named " + Object.name};
    }
    const TPublishedField* field = FindField(Context.Class, Object.name);
    if (field == nullptr) {
        throw TFormError{Object.line, formClass + " has no field " + Object.name};
    }
    // Owned by the form from here on, whatever follows.
    TComponent* component = componentClass->Create(&Form);
    // Build's closing check finds components by this name.
    component->SetName(Object.name);
    if (!field->Bind(Form, *component)) {
        throw TFormError{Object.line, "the field " + Object.name + " of " + formClass + " is no " +
                                          Object.className};
    }
    // A component that is not a control, such as TOpenDialog, gets no parent. For a control the
    // parent is set first, so the setters below work on one already placed on the form.
    if (auto* control = dynamic_cast<TControl*>(component)) {
        control->SetParent(&Form);
    }
    SetProperties(*component, *componentClass, Object.className, Object, Context);
}

void Build(TForm& Form, const TFormClass& Class, const TFormObject& Root) {
    const std::string formClass(Class.ClassName);
    if (Root.className != formClass) {
        throw TFormError{Root.line, Root.name + " is a " + Root.className + ", not a " + formClass};
    }
    const TReadContext context{Form, Class};
    // Loading and Loaded bracket the whole build; when anything between them throws, Loaded is not
    // called.
    Form.Loading();
    Form.SetName(Root.name);
    SetProperties(Form, FormComponentClass(), formClass, Root, context);
    for (const auto& child : Root.children) {
        CreateComponent(Form, context, child);
    }
    // The other half of the check in CreateComponent, which refuses a component without a field:
    // here a field without a component is refused. No stored line is at fault, so the error names
    // the end of the form.
    for (const auto& field : Class.Fields) {
        if (Form.FindComponent(field.Name) == nullptr) {
            throw TFormError{Root.endLine, "no component for the field " + std::string(field.Name) +
                                               " of " + formClass};
        }
    }
    Form.Loaded();
}

} // namespace

void ReadForm(TForm& Form, const TFormClass& Class, std::string_view Text,
              std::string_view Source) {
    try {
        Build(Form, Class, ParseFormText(Text));
    } catch (const TFormError& error) {
        throw Exception(std::string(Source) + ", line " + IntToStr(error.line) + ": " + error.what);
    }
}

void ReadFormResource(TForm& Form, const TFormClass& Class) {
    std::string name(Class.ClassName);
    // toupper is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto text = FindResource(name);
    if (!text) {
        throw Exception("no form description " + name + " for " + std::string(Class.ClassName));
    }
    ReadForm(Form, Class, *text, name);
}
