// SPDX-License-Identifier: MIT
// The reading of a stored form description's text into its tree, free of
// any window: every kind of value that it accepts, the blanks and line ends
// between them, the faults that it names, how deep it lets values and
// objects nest, and that it reads nothing past the end of its text. Each
// text is read from a buffer of exactly its size, so that the sanitizers
// see any read past it.

#include "platform/vcl/form_description/parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A value as one line: integers in decimal, strings quoted with every byte
// outside the printable ASCII as \xHH, identifiers bare, [sets] and (lists).
std::string Written(const TFormValue& Value) {
    switch (Value.kind) {
    case TFormValue::Kind::Integer:
        return std::to_string(Value.integer);
    case TFormValue::Kind::String: {
        std::string text = "'";
        for (const char c : Value.text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7F) {
                text += c;
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                text += hex;
            }
        }
        return text + "'";
    }
    case TFormValue::Kind::Identifier:
        return Value.text;
    case TFormValue::Kind::Set: {
        std::string text = "[";
        for (const auto& name : Value.names) {
            text += (text.size() > 1 ? "," : "") + name;
        }
        return text + "]";
    }
    case TFormValue::Kind::List: {
        std::string text = "(";
        for (const auto& item : Value.items) {
            text += (text.size() > 1 ? " " : "") + Written(item);
        }
        return text + ")";
    }
    }
    return "?";
}

// Reads `Text` as it lies in memory followed by `After`, which is no part of it.
TFormObject Parse(std::string_view Text, std::string_view After = "") {
    std::vector<char> memory(Text.begin(), Text.end());
    memory.insert(memory.end(), After.begin(), After.end());
    return ParseFormText(std::string_view(memory.data(), Text.size()));
}

// The fault that reading `Text` names, as "line N: what".
std::string Fault(std::string_view Text, std::string_view After = "") {
    try {
        Parse(Text, After);
    } catch (const TFormError& error) {
        return "line " + std::to_string(error.line) + ": " + error.what;
    }
    return "read without complaint";
}

std::string WithValue(const std::string& Value) {
    return "object Form1: TForm1\n  Value = " + Value + "\nend\n";
}

TEST(FormText, EveryKindOfValue) {
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        // Integers, decimal within 32 bits with a sign.
        {"0", "0"},
        {"300", "300"},
        {"-20", "-20"},
        {"+7", "7"},
        {"2147483647", "2147483647"},
        {"-2147483648", "-2147483648"},
        // Hexadecimal after $, every digit in either case, up to 32 bits.
        {"$0", "0"},
        {"$09", "9"},
        {"$1F", "31"},
        {"$a0", "160"},
        {"$ABCDEF", "11259375"},
        {"$abcdef", "11259375"},
        {"$FFFFFFFF", "4294967295"},
        {"-$10", "-16"},
        // Strings: quoted parts, doubled quotes, #codes, joined by +.
        {"'abc'", "'abc'"},
        {"''", "''"},
        {"'It''s'", "'It's'"},
        {"#77'ine'", "'Mine'"},
        {"'a'#13#10'b'", "'a\\x0D\\x0Ab'"},
        {"#0#9#255", "'\\x00\\x09\\xFF'"},
        {"'x' + 'y'", "'xy'"},
        {"'x' +\n    'y' + #33", "'xy!'"},
        {"'\xE9t\xE9'", "'\\xE9t\\xE9'"},
        // Identifiers: letters of either case, the underscore, then digits.
        {"clBtnFace", "clBtnFace"},
        {"True", "True"},
        {"False", "False"},
        {"A", "A"},
        {"Z", "Z"},
        {"a", "a"},
        {"z", "z"},
        {"_", "_"},
        {"AZaz_09", "AZaz_09"},
        // Sets of identifiers.
        {"[]", "[]"},
        {"[fsBold]", "[fsBold]"},
        {"[akLeft, akTop, akRight, akBottom]", "[akLeft,akTop,akRight,akBottom]"},
        {"[ Zed ,zed ]", "[Zed,zed]"},
        // Lists of values, nested too.
        {"()", "()"},
        {"(\n    728\n    325)", "(728 325)"},
        {"('first' '')", "('first' '')"},
        {"((1) (2 $3) ())", "((1) (2 3) ())"},
        {"(1 'a' Z [y])", "(1 'a' Z [y])"},
        // Tabs, carriage returns and line feeds are blanks.
        {"\t300", "300"},
        {"(\r\n\t1\r\n\t2\r\n)", "(1 2)"},
        {"[\tfsBold,\r\nfsItalic\t]", "[fsBold,fsItalic]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TFormObject form = Parse(WithValue(c.text));
        ASSERT_EQ(form.properties.size(), 1u);
        EXPECT_EQ(form.properties[0].name, "Value");
        EXPECT_EQ(Written(form.properties[0].value), c.read);
    }
}

TEST(FormText, ObjectsPropertiesAndTheirLines) {
    // Line ends of either kind; tabs for indent; names with capitals to Z.
    const std::string text = "object Zone: TZone\r\n"
                             "\tFont.Height = -11\r\n"
                             "\tobject Zed1: TZed\r\n"
                             "\t\tLeft = 1\r\n"
                             "\tend\r\n"
                             "\tobject _z: Tz\n"
                             "\tend\n"
                             "end";
    const TFormObject form = Parse(text);
    EXPECT_EQ(form.name, "Zone");
    EXPECT_EQ(form.className, "TZone");
    EXPECT_EQ(form.line, 1);
    EXPECT_EQ(form.endLine, 8);
    ASSERT_EQ(form.properties.size(), 1u);
    EXPECT_EQ(form.properties[0].name, "Font.Height");
    EXPECT_EQ(form.properties[0].line, 2);
    EXPECT_EQ(Written(form.properties[0].value), "-11");
    ASSERT_EQ(form.children.size(), 2u);
    EXPECT_EQ(form.children[0].name, "Zed1");
    EXPECT_EQ(form.children[0].className, "TZed");
    EXPECT_EQ(form.children[0].line, 3);
    ASSERT_EQ(form.children[0].properties.size(), 1u);
    EXPECT_EQ(form.children[0].properties[0].line, 4);
    EXPECT_EQ(form.children[1].name, "_z");
    EXPECT_EQ(form.children[1].className, "Tz");
    EXPECT_EQ(form.children[1].line, 6);
}

TEST(FormText, FaultsNameTheirLine) {
    const struct {
        const char* value;
        const char* fault;
    } cases[] = {
        {"2147483648", "line 2: number out of range"},
        {"-2147483649", "line 2: number out of range"},
        {"$100000000", "line 2: number out of range"},
        {"#256", "line 2: character code out of range"},
        {"#", "line 2: expected a character code after #"},
        {"$", "line 2: expected digits after $"},
        {"$G", "line 2: expected digits after $"},
        {"$1G", "line 2: unexpected character \"G\" in a number"},
        {"12a", "line 2: unexpected character \"a\" in a number"},
        {"1.5", "line 2: unexpected character \".\" in a number"},
        {"-", "line 2: unexpected character \"-\""},
        {"%", "line 2: unexpected character \"%\""},
        {"\x01", "line 2: unexpected character #1"},
        {"\xE9", "line 2: unexpected character #233"},
        {"'abc", "line 2: unterminated string"},
        {"'a\r\nb'", "line 2: unterminated string"},
        {"'a' +", "line 3: expected a string after \"+\", found end"},
        {"[a b]", "line 2: expected \",\", found b"},
        {"[a,]", "line 2: expected a name in the set, found \"]\""},
        {"(1\n", "line 4: expected a value for Value, found end"},
        {"\r\n\r\n", "line 5: expected a value for Value, found end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Fault(WithValue(c.value)), c.fault);
    }
    EXPECT_EQ(Fault("object Form1: TForm1\r\n  A = 1\r\n\tB = 2\r\n  C = ~\r\nend"),
              "line 4: unexpected character \"~\"");
    EXPECT_EQ(Fault("object Form1 TForm1\nend"), "line 1: expected \":\", found TForm1");
    EXPECT_EQ(Fault("object Form1: TForm1\nend\nend"), "line 3: text after the end of Form1");
}

// The edges of 32 bits, in either base, unsigned, with + and with -: a
// decimal number is a signed 32-bit one, a hexadecimal one may also reach
// 2^32 - 1, and a negative one of either base goes down to -2^31 only.
TEST(FormText, IntegersEndAtTheEdgesOf32Bits) {
    const char* const refused = "line 2: number out of range";
    const struct {
        const char* value;
        const char* read; // nullptr where the number is refused
    } cases[] = {
        // 2^31 - 1 = 2147483647 = $7FFFFFFF
        {"2147483647", "2147483647"},
        {"+2147483647", "2147483647"},
        {"-2147483647", "-2147483647"},
        {"$7FFFFFFF", "2147483647"},
        {"+$7FFFFFFF", "2147483647"},
        {"-$7FFFFFFF", "-2147483647"},
        // 2^31 = 2147483648 = $80000000: only its negative in decimal
        {"2147483648", nullptr},
        {"+2147483648", nullptr},
        {"-2147483648", "-2147483648"},
        {"$80000000", "2147483648"},
        {"+$80000000", "2147483648"},
        {"-$80000000", "-2147483648"},
        // 2^31 + 1 = 2147483649 = $80000001: below -2^31 when negative
        {"2147483649", nullptr},
        {"-2147483649", nullptr},
        {"$80000001", "2147483649"},
        {"+$80000001", "2147483649"},
        {"-$80000001", nullptr},
        {"-$eeeeeeee", nullptr},
        // 2^32 - 1 = 4294967295 = $FFFFFFFF: the largest hexadecimal one
        {"4294967295", nullptr},
        {"+4294967295", nullptr},
        {"-4294967295", nullptr},
        {"$FFFFFFFF", "4294967295"},
        {"+$FFFFFFFF", "4294967295"},
        {"-$FFFFFFFF", nullptr},
        // 2^32 = 4294967296 = $100000000: too large in every form
        {"4294967296", nullptr},
        {"+4294967296", nullptr},
        {"-4294967296", nullptr},
        {"$100000000", nullptr},
        {"+$100000000", nullptr},
        {"-$100000000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.read == nullptr) {
            EXPECT_EQ(Fault(WithValue(c.value)), refused);
        } else {
            EXPECT_EQ(Written(Parse(WithValue(c.value)).properties.at(0).value), c.read);
        }
    }
}

// Values within values, objects within objects: 32 levels at most, the form
// itself the first, a property's value one deeper than its object, a list's
// item one deeper than its list. As deep as that is read; one level more,
// or far more, is refused before it can exhaust the stack.
TEST(FormText, NestingHasALimit) {
    // A value of `Depth` lists inside one another: the 1 in the innermost is
    // at level 2 + Depth.
    const auto lists = [](int Depth) {
        return WithValue(std::string(static_cast<std::size_t>(Depth), '(') + "1" +
                         std::string(static_cast<std::size_t>(Depth), ')'));
    };
    // `Depth` objects inside one another, the innermost with a value of
    // `Lists` lists.
    const auto objects = [](int Depth, int Lists = 0) {
        std::string text;
        for (int i = 0; i < Depth; ++i) {
            text += "object A" + std::to_string(i) + ": TA\n";
        }
        if (Lists > 0) {
            text += "V = " + std::string(static_cast<std::size_t>(Lists), '(') + "1" +
                    std::string(static_cast<std::size_t>(Lists), ')') + "\n";
        }
        for (int i = 0; i < Depth; ++i) {
            text += "end\n";
        }
        return text;
    };
    EXPECT_EQ(Written(Parse(lists(30)).properties[0].value),
              std::string(30, '(') + "1" + std::string(30, ')'));
    EXPECT_EQ(Fault(lists(31)), "line 2: nesting too deep");
    EXPECT_EQ(Fault(lists(1000)), "line 2: nesting too deep");
    const TFormObject deep = Parse(objects(32));
    const TFormObject* inner = &deep;
    for (int i = 1; i < 32; ++i) {
        ASSERT_EQ(inner->children.size(), 1u);
        inner = &inner->children[0];
    }
    EXPECT_EQ(inner->name, "A31");
    EXPECT_EQ(Fault(objects(33)), "line 33: nesting too deep");
    const std::string fault = Fault(objects(1000));
    EXPECT_NE(fault.find(": nesting too deep"), std::string::npos) << fault;
    // In an object of level 10, a value of level 32 is read, one of 33 is not.
    EXPECT_EQ(Parse(objects(10, 21)).children.size(), 1u);
    EXPECT_EQ(Fault(objects(10, 22)), "line 11: nesting too deep");
}

// The text ends where its buffer says, whatever lies in memory after it.
TEST(FormText, NothingPastTheEndOfTheTextIsRead) {
    const struct {
        const char* text;
        const char* after; // in memory right after the text
        const char* fault;
    } cases[] = {
        {"object A: TA\n  P = -", "1\nend", "line 2: unexpected character \"-\""},
        {"object A: TA\n  P = $", "1\nend", "line 2: expected digits after $"},
        {"object A: TA\n  P = 'ab", "'\nend", "line 2: unterminated string"},
        {"object A: TA\n  P = #", "65\nend", "line 2: expected a character code after #"},
        {"object A: TA\nen", "d", "line 2: expected \"=\", found the end of the text"},
        {"object A: TA\n  P = 1\n", "end",
         "line 3: expected a property, \"object\" or \"end\", found the end of the text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fault(c.text, c.after), c.fault);
    }
}

} // namespace
