// SPDX-License-Identifier: MIT
#include "platform/vcl/component_classes.h"

#include "platform/vcl/button.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/memo.h"
#include "platform/vcl/open_dialog.h"
#include "platform/vcl/string_grid.h"
#include "platform/vcl/sysutils.h"

#include <utility>

namespace {

using Kind = TFormValue::Kind;

// Positions and sizes within what a screen can hold.
constexpr int MaxCoordinate = 32767;

// The readers from here to Method turn a parsed value into the type a setter takes, or throw an
// Exception that says what was expected; SetProperties adds the property's name and line. Both
// bounds here are inclusive, and they are checked before the cast to int, so a value that is too
// large is refused rather than cut.
int Integer(const TFormValue& Value, int Low, int High) {
    if (Value.kind != Kind::Integer || Value.integer < Low || Value.integer > High) {
        throw Exception("expected an integer from " + IntToStr(Low) + " to " + IntToStr(High));
    }
    return static_cast<int>(Value.integer);
}

// The spelling must match exactly: "true" is refused, and so is the string 'True', which is not an
// identifier.
bool Boolean(const TFormValue& Value) {
    if (Value.kind == Kind::Identifier && (Value.text == "True" || Value.text == "False")) {
        return Value.text == "True";
    }
    throw Exception("expected True or False");
}

std::string Text(const TFormValue& Value) {
    if (Value.kind != Kind::String) {
        throw Exception("expected a string");
    }
    return Value.text;
}

template <class T>
using Names = std::span<const std::pair<std::string_view, T>>;

// A linear search with exact case. An unknown name throws instead of falling back to a default, so
// a misspelt value in a description does not pass unnoticed.
template <class T>
T Named(std::string_view Name, Names<T> Table) {
    for (const auto& [name, value] : Table) {
        if (name == Name) {
            return value;
        }
    }
    throw Exception("unknown value " + std::string(Name));
}

// Callers spell out T, as in Identifier<TColor>, because it cannot be deduced from an array that
// has yet to convert to the span.
template <class T>
T Identifier(const TFormValue& Value, Names<T> Table) {
    if (Value.kind != Kind::Identifier) {
        throw Exception("expected a name");
    }
    return Named(Value.text, Table);
}

// Joins the flags of the listed names with a bitwise or: [fsBold, fsItalic] gives fsBold |
// fsItalic, [] gives 0, and a name listed twice changes nothing. The table must not be empty, as
// its first name serves as the example in the error.
template <class T>
T Set(const TFormValue& Value, Names<T> Table) {
    if (Value.kind != Kind::Set) {
        throw Exception("expected a set such as [" + std::string(Table[0].first) + "]");
    }
    T set = 0;
    for (const auto& name : Value.names) {
        set = static_cast<T>(set | Named(name, Table));
    }
    return set;
}

constexpr std::pair<std::string_view, TColor> Colors[] = {
    {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},
};

constexpr std::pair<std::string_view, TAnchors> AnchorKinds[] = {
    {"akLeft", akLeft},
    {"akTop", akTop},
    {"akRight", akRight},
    {"akBottom", akBottom},
};

// A property that changes nothing here, stored with the one value that the
// layer implements; any other is refused, as it would not be shown as stored.
void Only(const TFormValue& Value, std::string_view Name, const char* Why) {
    if (Value.kind != Kind::Identifier || Value.text != Name) {
        throw Exception("expected " + std::string(Name) + ": " + Why);
    }
}

// Most is an upper limit only: a shorter or empty list is accepted, and a caller that needs an
// exact count checks it itself, as DesignSize does. Each item is checked against the same range.
std::vector<int> Integers(const TFormValue& Value, std::size_t Most, int Low, int High) {
    if (Value.kind != Kind::List) {
        throw Exception("expected a list of integers in ( )");
    }
    if (Value.items.size() > Most) {
        throw Exception("expected at most " + IntToStr(static_cast<std::int64_t>(Most)) +
                        " integers");
    }
    std::vector<int> integers;
    for (const auto& item : Value.items) {
        integers.push_back(Integer(item, Low, High));
    }
    return integers;
}

// The stored handler's name, found in the table of methods that the form
// class publishes and bound by its entry (published.h).
TNotifyEvent Method(const TFormValue& Value, const TReadContext& Context) {
    if (Value.kind != Kind::Identifier) {
        throw Exception("expected the name of a method");
    }
    for (const auto& method : Context.Class.Methods) {
        if (method.Name == Value.text) {
            return method.Bind(Context.Form);
        }
    }
    throw Exception(std::string(Context.Class.ClassName) + " has no method " + Value.text);
}

// The setters take the component as the class that lists them.
template <class T>
T& As(TComponent& Component) {
    // The cast is unchecked. It holds because a setter is reached through the entry whose Create
    // made the component, or through that entry's bases; a property table attached to an entry of
    // an unrelated class would break it.
    return static_cast<T&>(Component);
}

using Val = const TFormValue&;
using Ctx = const TReadContext&;

// What the form and its controls store alike.
constexpr TPropertyInfo ControlProperties[] = {
    {"Left",
     [](TComponent& Target, Val Value, Ctx) {
         // Positions may be negative, while Width and Height below start at 0.
         As<TControl>(Target).SetLeft(Integer(Value, -MaxCoordinate, MaxCoordinate));
     }},
    {"Top",
     [](TComponent& Target, Val Value, Ctx) {
         As<TControl>(Target).SetTop(Integer(Value, -MaxCoordinate, MaxCoordinate));
     }},
    {"Width", [](TComponent& Target, Val Value,
                 Ctx) { As<TControl>(Target).SetWidth(Integer(Value, 0, MaxCoordinate)); }},
    {"Height", [](TComponent& Target, Val Value,
                  Ctx) { As<TControl>(Target).SetHeight(Integer(Value, 0, MaxCoordinate)); }},
};
// A link in the lookup chain, not a class to create: it has no Create function and is absent from
// ComponentClasses.
constexpr TComponentClass Control{"TControl", nullptr, ControlProperties, nullptr};

// What the controls on a form store besides. Their font and colours are the
// form's.
constexpr TPropertyInfo ChildProperties[] = {
    {"Anchors", [](TComponent& Target, Val Value,
                   Ctx) { As<TControl>(Target).SetAnchors(Set<TAnchors>(Value, AnchorKinds)); }},
    {"TabOrder", [](TComponent& Target, Val Value,
                    Ctx) { As<TControl>(Target).SetTabOrder(Integer(Value, 0, MaxCoordinate)); }},
    // Every window of the layer reads from left to right: its own direction
    // and the form's are the same.
    {"BiDiMode", [](TComponent&, Val Value,
                    Ctx) { Only(Value, "bdLeftToRight", "text reads from left to right"); }},
    {"ParentBiDiMode", [](TComponent&, Val Value, Ctx) { Boolean(Value); }},
};
// Kept apart from Control so that a form does not accept these properties: Anchors stored on the
// form itself is an unknown property. The lookup follows the Base pointers, so the name shared
// with Control does no harm.
constexpr TComponentClass ChildControl{"TControl", nullptr, ChildProperties, &Control};

constexpr TPropertyInfo FormProperties[] = {
    {"Caption",
     [](TComponent& Target, Val Value, Ctx) { As<TForm>(Target).SetCaption(Text(Value)); }},
    {"Color", [](TComponent& Target, Val Value,
                 Ctx) { As<TForm>(Target).SetColor(Identifier<TColor>(Value, Colors)); }},
    {"Font.Charset",
     [](TComponent&, Val Value, Ctx) { Only(Value, "DEFAULT_CHARSET", "text is single-byte"); }},
    {"Font.Color",
     [](TComponent& Target, Val Value, Ctx) {
         As<TForm>(Target).Font().SetColor(Identifier<TColor>(Value, Colors));
     }},
    {"Font.Height", [](TComponent& Target, Val Value,
                       Ctx) { As<TForm>(Target).Font().SetHeight(Integer(Value, -1024, 1024)); }},
    {"Font.Name",
     [](TComponent& Target, Val Value, Ctx) { As<TForm>(Target).Font().SetName(Text(Value)); }},
    {"Font.Style",
     [](TComponent&, Val Value, Ctx) {
         if (Value.kind != Kind::Set || !Value.names.empty()) {
             throw Exception("expected []: text is regular");
         }
     }},
    {"DesignSize",
     [](TComponent& Target, Val Value, Ctx) {
         const auto size = Integers(Value, 2, 0, MaxCoordinate);
         if (size.size() != 2) {
             throw Exception("expected a width and a height");
         }
         As<TForm>(Target).SetDesignSize(size[0], size[1]);
     }},
    // Sizes are pixels at 96 per inch; Qt scales them for the screen.
    {"PixelsPerInch",
     [](TComponent&, Val Value, Ctx) {
         if (Value.kind != Kind::Integer || Value.integer != 96) {
             throw Exception("expected 96: sizes are pixels at 96 per inch");
         }
     }},
    // The height of the design's text, which only a form scaled from another
    // pixels per inch would use: any height agrees with a form never scaled.
    {"TextHeight", [](TComponent&, Val Value, Ctx) { Integer(Value, 0, 1024); }},
    // The form has no OnCreate to call before or after its constructor.
    {"OldCreateOrder",
     [](TComponent&, Val Value, Ctx) { Only(Value, "False", "a form has no OnCreate"); }},
};
// Based on Control directly, which leaves ChildProperties out of a form's lookup.
constexpr TComponentClass Form{"TForm", nullptr, FormProperties, &Control};

constexpr TPropertyInfo GridProperties[] = {
    {"ColCount",
     [](TComponent& Target, Val Value, Ctx) {
         // At least one column is required, and likewise one row below, whereas the fixed counts
         // may be 0 or 1.
         As<TStringGrid>(Target).SetColCount(Integer(Value, 1, TStringGrid::MaxCount));
     }},
    {"FixedCols", [](TComponent& Target, Val Value,
                     Ctx) { As<TStringGrid>(Target).SetFixedCols(Integer(Value, 0, 1)); }},
    {"ColWidths",
     [](TComponent& Target, Val Value, Ctx) {
         auto& grid = As<TStringGrid>(Target);
         const auto widths =
             Integers(Value, static_cast<std::size_t>(grid.ColCount()), 0, TStringGrid::MaxSize);
         for (std::size_t col = 0; col < widths.size(); ++col) {
             grid.SetColWidths(static_cast<int>(col), widths[col]);
         }
     }},
};

// OnClick is the one property in these tables that uses the context, since its value is a method
// name that means something only for the form's class.
constexpr TPropertyInfo ButtonProperties[] = {
    {"Caption",
     [](TComponent& Target, Val Value, Ctx) { As<TButton>(Target).SetCaption(Text(Value)); }},
    {"OnClick", [](TComponent& Target, Val Value,
                   Ctx Context) { As<TButton>(Target).OnClick = Method(Value, Context); }},
};

constexpr TPropertyInfo OpenDialogProperties[] = {
    {"FileName",
     [](TComponent& Target, Val Value, Ctx) { As<TOpenDialog>(Target).FileName = Text(Value); }},
    {"Filter",
     [](TComponent& Target, Val Value, Ctx) { As<TOpenDialog>(Target).Filter = Text(Value); }},
    // Where the dialog lay on its form at design, which shows no dialog
    // there: every place agrees with a dialog that opens centred on its form.
    {"Left", [](TComponent&, Val Value, Ctx) { Integer(Value, -MaxCoordinate, MaxCoordinate); }},
    {"Top", [](TComponent&, Val Value, Ctx) { Integer(Value, -MaxCoordinate, MaxCoordinate); }},
};

// One instance per class fits the Create pointer of the table below. The result is a raw pointer
// because the constructor hands the object to its owner.
template <class T>
TComponent* Create(TComponent* Owner) {
    return new T(Owner);
}

constexpr TComponentClass ComponentClasses[] = {
    {"TMemo", &Create<TMemo>, {}, &ChildControl},
    {"TStringGrid", &Create<TStringGrid>, GridProperties, &ChildControl},
    {"TButton", &Create<TButton>, ButtonProperties, &ChildControl},
    {"TOpenDialog", &Create<TOpenDialog>, OpenDialogProperties, nullptr},
};

} // namespace

// The pointer leads into a constant table, so it stays valid and nobody frees it. Null means an
// unknown class, which CreateComponent reports; TForm is not in the table, so a form inside a form
// ends that way too.
const TComponentClass* FindComponentClass(std::string_view Name) {
    for (const auto& componentClass : ComponentClasses) {
        if (componentClass.Name == Name) {
            return &componentClass;
        }
    }
    return nullptr;
}

// Used for the root object, whose class in the description is the program's own form class and is
// therefore not looked up by name.
const TComponentClass& FormComponentClass() {
    return Form;
}

// Searches the class's own table first and then each base, so a property listed in both would be
// taken from the derived class. For Left on a TButton it goes through ButtonProperties,
// ChildProperties and then ControlProperties. A dotted name such as Font.Name is compared as one
// whole string; null means that no table in the chain has it.
const TPropertyInfo* FindProperty(const TComponentClass& Class, std::string_view Name) {
    for (const TComponentClass* c = &Class; c != nullptr; c = c->Base) {
        for (const auto& property : c->Properties) {
            if (property.Name == Name) {
                return &property;
            }
        }
    }
    return nullptr;
}
