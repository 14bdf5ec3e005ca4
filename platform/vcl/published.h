// SPDX-License-Identifier: MIT
#pragma once

// The published part of a form class: its component fields and its event
// handlers by name, which the form reader binds to what the stored
// description creates. A form class lists it as a constant table:
//
//     constexpr TPublishedField fields[] = {PublishedField<&TMainForm::Button1>("Button1")};
//     constexpr TPublishedMethod methods[] = {PublishedMethod<&TMainForm::Click>("Click")};
//     constinit const TFormClass TMainForm::Published{"TMainForm", fields, methods};

#include "platform/vcl/component.h"

#include <span>
#include <string_view>

class TForm;

struct TPublishedField {
    std::string_view Name;
    // False when the component is not of the field's class.
    bool (*Bind)(TForm& Form, TComponent& Component);
};

struct TPublishedMethod {
    std::string_view Name;
    TNotifyEvent (*Bind)(TForm& Form);
};

struct TFormClass {
    std::string_view ClassName;
    std::span<const TPublishedField> Fields;
    std::span<const TPublishedMethod> Methods;
};

namespace vcl_detail {

template <class Member>
struct FieldOf;

template <class Form, class Component>
struct FieldOf<Component * Form::*> {
    using FormClass = Form;
    using ComponentClass = Component;
};

template <class Member>
struct MethodOf;

template <class Form>
struct MethodOf<void (Form::*)(TObject*)> {
    using FormClass = Form;
};

template <auto Field>
bool BindField(TForm& Form, TComponent& Component) {
    using Traits = FieldOf<decltype(Field)>;
    auto* typed = dynamic_cast<typename Traits::ComponentClass*>(&Component);
    if (typed == nullptr) {
        return false;
    }
    static_cast<typename Traits::FormClass&>(Form).*Field = typed;
    return true;
}

template <auto Method>
TNotifyEvent BindMethod(TForm& Form) {
    auto* self = &static_cast<typename MethodOf<decltype(Method)>::FormClass&>(Form);
    // Held by the component's event (TButton::OnClick), which a click calls
    // through the message loop's dispatch (button.cpp).
    return [self](TObject* Sender) { (self->*Method)(Sender); };
}

} // namespace vcl_detail

template <auto Field>
constexpr TPublishedField PublishedField(std::string_view Name) {
    return {Name, &vcl_detail::BindField<Field>};
}

template <auto Method>
constexpr TPublishedMethod PublishedMethod(std::string_view Name) {
    return {Name, &vcl_detail::BindMethod<Method>};
}
