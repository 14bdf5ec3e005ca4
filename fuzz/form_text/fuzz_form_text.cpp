// SPDX-License-Identifier: MIT
// The reading of a form description's text into its tree, on any text, with
// no widgets: it returns a tree or raises TFormError, and never crashes, hangs
// or leaks. What it returns must also hold together: the tokens end with one
// End, every line it names lies in the text, an object's properties and
// children stand between its own line and its "end", and the parser fails
// exactly where the lexer does when the text cannot be split.

#include "platform/vcl/form_description/lexer.h"
#include "platform/vcl/form_description/parser.h"
#include "platform/vcl/form_description/value_tree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

int g_lines = 1; // of the current input: one more than its line feeds

void Require(bool Condition, const char* What) {
    if (!Condition) {
        std::fprintf(stderr, "broken: %s\n", What);
        std::abort();
    }
}

bool InText(int Line) {
    return Line >= 1 && Line <= g_lines;
}

void CheckTokens(const std::vector<TFormToken>& Tokens) {
    Require(!Tokens.empty() && Tokens.back().kind == TFormToken::Kind::End,
            "the tokens end with End");
    int last = 1;
    for (std::size_t i = 0; i < Tokens.size(); ++i) {
        const TFormToken& token = Tokens[i];
        Require(token.kind != TFormToken::Kind::End || i + 1 == Tokens.size(),
                "only the last token is End");
        Require(InText(token.line) && token.line >= last, "token lines run forward in the text");
        last = token.line;
        if (token.kind == TFormToken::Kind::Integer) {
            Require(token.integer >= -2147483648LL && token.integer <= 0xFFFFFFFFLL,
                    "an integer within 32 bits");
        }
        if (token.kind == TFormToken::Kind::Identifier || token.kind == TFormToken::Kind::Symbol) {
            Require(!token.text.empty(), "a name or sign is not empty");
        }
    }
}

void CheckValue(const TFormValue& Value, int From, int To) {
    Require(Value.line >= From && Value.line <= To, "a value stands within its object");
    for (const TFormValue& item : Value.items) {
        CheckValue(item, Value.line, To);
    }
}

void CheckObject(const TFormObject& Object) {
    Require(InText(Object.line) && InText(Object.endLine) && Object.line <= Object.endLine,
            "an object's lines lie in the text, its end after its start");
    Require(!Object.name.empty() && !Object.className.empty(), "an object has a name and a class");
    for (const TFormProperty& property : Object.properties) {
        Require(property.line >= Object.line && property.line <= Object.endLine,
                "a property stands within its object");
        CheckValue(property.value, property.line, Object.endLine);
    }
    for (const TFormObject& child : Object.children) {
        Require(child.line >= Object.line && child.endLine <= Object.endLine,
                "a child stands within its parent");
        CheckObject(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    g_lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));

    std::optional<TFormError> split_error;
    try {
        CheckTokens(SplitFormText(text));
    } catch (const TFormError& error) {
        Require(InText(error.line) && !error.what.empty(),
                "a lexer error names a line of the text");
        split_error = error;
    }

    try {
        const TFormObject root = ParseFormText(text);
        Require(!split_error, "the parser accepts no text that the lexer refuses");
        CheckObject(root);
    } catch (const TFormError& error) {
        Require(InText(error.line) && !error.what.empty(),
                "a parser error names a line of the text");
        if (split_error) {
            Require(error.line == split_error->line && error.what == split_error->what,
                    "on text that cannot be split the parser reports the lexer's error");
        }
    }
    return 0;
}
