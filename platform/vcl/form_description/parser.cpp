// SPDX-License-Identifier: MIT
#include "platform/vcl/form_description/parser.h"

#include "platform/vcl/form_description/lexer.h"

namespace {

using Kind = TFormToken::Kind;

// Objects and lists inside one another; more is no form of ours.
constexpr int MaxDepth = 32;

// Recursive descent with one token of lookahead: each grammar method starts on the first token of
// its construct and leaves pos_ just past the last. Errors leave as exceptions, so a half-built
// tree never reaches the caller.
class Parser {
  public:
    explicit Parser(std::vector<TFormToken> Tokens) : tokens_(std::move(Tokens)) {}

    TFormObject Parse() {
        TFormObject root = Object(0);
        if (Peek().kind != Kind::End) {
            throw TFormError{Peek().line, "text after the end of " + root.name};
        }
        return root;
    }

  private:
    // Needs no bounds check because the token list ends with an End token, which Next() never
    // steps over.
    const TFormToken& Peek() const { return tokens_[pos_]; }
    const TFormToken& Next() {
        const TFormToken& token = tokens_[pos_];
        if (token.kind != Kind::End) {
            ++pos_;
        }
        return token;
    }

    [[noreturn]] void Expected(const std::string& What) const {
        throw TFormError{Peek().line, "expected " + What + ", found " + Peek().Describe()};
    }

    void Expect(const char* Symbol) {
        if (!Peek().Is(Kind::Symbol, Symbol)) {
            Expected(std::string("\"") + Symbol + "\"");
        }
        Next();
    }

    std::string Name(const char* What) {
        if (Peek().kind != Kind::Identifier) {
            Expected(What);
        }
        return Next().text;
    }

    // Object and Value recurse on the call stack, so both check here before reading a token.
    // Depths 0 to 31 pass; 32 throws.
    void Deeper(int Depth) const {
        if (Depth >= MaxDepth) {
            throw TFormError{Peek().line, "nesting too deep"};
        }
    }

    // The words "end" and "object" are tested before the general identifier case, so neither can
    // begin a property name. Properties and children may alternate in the text, but they go into
    // separate vectors: each keeps its own order, not the order between the two.
    TFormObject Object(int Depth) {
        Deeper(Depth);
        if (!Peek().Is(Kind::Identifier, "object")) {
            Expected("\"object\"");
        }
        TFormObject object;
        object.line = Next().line;
        object.name = Name("a name");
        Expect(":");
        object.className = Name("a class name");
        for (;;) {
            const TFormToken& token = Peek();
            if (token.Is(Kind::Identifier, "end")) {
                object.endLine = Next().line;
                return object;
            }
            if (token.Is(Kind::Identifier, "object")) {
                object.children.push_back(Object(Depth + 1));
            } else if (token.kind == Kind::Identifier) {
                object.properties.push_back(Property(Depth));
            } else {
                Expected("a property, \"object\" or \"end\"");
            }
        }
    }

    // Object calls this with an identifier next, so the first name is taken unchecked. Font.Style
    // = [fsBold] gives one property named "Font.Style", not a nested one.
    TFormProperty Property(int Depth) {
        TFormProperty property;
        property.line = Peek().line;
        property.name = Next().text;
        while (Peek().Is(Kind::Symbol, ".")) {
            Next();
            property.name += "." + Name("a name after \".\"");
        }
        Expect("=");
        // Values share the depth count with objects: a root property's value is at depth 1, an
        // item of its list at 2.
        property.value = Value(property.name, Depth + 1);
        return property;
    }

    TFormValue Value(const std::string& Property, int Depth) {
        Deeper(Depth);
        TFormValue value;
        const TFormToken& token = Peek();
        value.line = token.line;
        if (token.kind == Kind::Integer) {
            value.kind = TFormValue::Kind::Integer;
            value.integer = Next().integer;
        } else if (token.kind == Kind::String) {
            value.kind = TFormValue::Kind::String;
            value.text = Next().text;
            // Joined without a separator: 'ab' + 'cd' gives "abcd", and the value keeps the line
            // of its first piece.
            while (Peek().Is(Kind::Symbol, "+")) {
                Next();
                if (Peek().kind != Kind::String) {
                    Expected("a string after \"+\"");
                }
                value.text += Next().text;
            }
        } else if (token.kind == Kind::Identifier && token.text != "end" &&
                   token.text != "object") {
            value.kind = TFormValue::Kind::Identifier;
            value.text = Next().text;
        } else if (token.Is(Kind::Symbol, "[")) {
            Next();
            value.kind = TFormValue::Kind::Set;
            // Only here may a set be empty; after a comma the loop demands another name, so [a,]
            // throws.
            if (Peek().Is(Kind::Symbol, "]")) {
                Next();
                return value;
            }
            for (;;) {
                value.names.push_back(Name("a name in the set"));
                if (Peek().Is(Kind::Symbol, "]")) {
                    Next();
                    return value;
                }
                Expect(",");
            }
        } else if (token.Is(Kind::Symbol, "(")) {
            Next();
            value.kind = TFormValue::Kind::List;
            // Items follow one another without commas: (640 480) gives two Integer items, and ()
            // an empty list.
            while (!Peek().Is(Kind::Symbol, ")")) {
                // Value would refuse End too, but this message names the missing bracket.
                if (Peek().kind == Kind::End) {
                    Expected("\")\"");
                }
                value.items.push_back(Value(Property, Depth + 1));
            }
            Next();
        } else {
            // "end" and "object" land here as well, so a property without a value is reported
            // instead of swallowing the word that closes or opens an object.
            Expected("a value for " + Property);
        }
        return value;
    }

    std::vector<TFormToken> tokens_;
    std::size_t pos_ = 0;
};

} // namespace

TFormObject ParseFormText(std::string_view Text) {
    return Parser(SplitFormText(Text)).Parse();
}
