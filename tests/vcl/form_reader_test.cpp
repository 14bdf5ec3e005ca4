// SPDX-License-Identifier: MIT
#include "tests/vcl/note_form.h"

#include "platform/vcl/component_builder.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/read_back.h"
#include "platform/vcl/testing/window.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

// A description that uses every form of value the reader knows.
constexpr const char* Sample = R"(object NoteForm: TNoteForm
  Left = -20
  Width = 300
  Height = 200
  Caption = 'It''s' + ' ' +
    #77'ine'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -15
  Font.Name = 'Tahoma'
  DesignSize = (
    292
    166)
  object Notes: TMemo
    Left = 8
    Top = 4
    Width = 100
    Height = 50
    TabOrder = 1
  end
  object Table: TStringGrid
    ColCount = 3
    ColWidths = (
      10
      20)
    TabOrder = 0
  end
  object Go: TButton
    Caption = 'Go'
    OnClick = GoClick
  end
  object Pick: TOpenDialog
    Filter = 'Images|*.img;*.bin'
  end
end
)";

// GoogleTest builds a new fixture object for each TEST_F, so no test sees what another has read
// into the form. The form is made with no owner, which leaves the unique_ptr to delete it when the
// test ends.
class FormReader : public testing::Test {
  protected:
    std::unique_ptr<TNoteForm> form = std::make_unique<TNoteForm>(nullptr);
};

TEST_F(FormReader, CreatesTheComponentsInStoredOrderAndBindsThemByName) {
    ReadForm(*form, TNoteForm::Published, Sample, "TEST");

    // An ASSERT, because the calls below take the indexes 0 to 3. The order expected is that of
    // the objects in Sample, not that of their TabOrder: Table has place 0 and Notes place 1, yet
    // Notes comes first here.
    ASSERT_EQ(form->ComponentCount(), 4);
    EXPECT_EQ(form->Components(0), form->Notes);
    EXPECT_EQ(form->Components(1), form->Table);
    EXPECT_EQ(form->Components(2), form->Go);
    EXPECT_EQ(form->Components(3), form->Pick);
    EXPECT_EQ(form->Name(), "NoteForm");
    EXPECT_EQ(form->Notes->Name(), "Notes");
    // Owner and parent are two relations and both are checked: the form owns the memo as a
    // component, and the memo's Qt widget is a child of the form's window, without which it would
    // not be drawn there.
    EXPECT_EQ(form->Notes->Owner(), form.get());
    EXPECT_TRUE(vcl_testing::ShowsIn(*form->Notes, *form));
    EXPECT_EQ(QtEditOf(*form->Notes)->parentWidget(), QtWindowOf(*form));

    // Sample gives the handler just as a name, OnClick = GoClick, so this click shows that the
    // name was bound to the method. Comparing the whole vector also checks that the handler ran
    // once and was passed the button as its sender.
    form->Go->Click();
    EXPECT_EQ(form->clickedBy, std::vector<TObject*>{form->Go});
}

TEST_F(FormReader, SetsEveryStoredProperty) {
    ReadForm(*form, TNoteForm::Published, Sample, "TEST");

    // The caption is stored in pieces over two lines: the doubled quote in 'It''s' stands for one
    // quote, + joins the pieces across the line break, and #77 is the character with code 77, M,
    // which runs straight on into 'ine'. Together: It's, a space, M, ine.
    EXPECT_EQ(form->Caption(), "It's Mine");
    EXPECT_EQ(QtWindowOf(*form)->windowTitle(), QStringLiteral("It's Mine"));
    EXPECT_EQ(form->Left(), -20);
    EXPECT_EQ(form->Width(), 300);
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->Font().Color(), clWindowText);
    EXPECT_EQ(form->Font().Height(), -15);
    EXPECT_EQ(form->Font().Name(), "Tahoma");
    // Left, Top, Width and Height of the memo become x, y, width and height of its widget, counted
    // from the form's client area as the widget's parent.
    EXPECT_EQ(QtEditOf(*form->Notes)->geometry(), QRect(8, 4, 100, 50));
    // Sample stores two widths for three columns. A list shorter than the columns is accepted and
    // fills them from the first; a longer one is refused, as a row of FaultyDescriptions shows.
    EXPECT_EQ(form->Table->ColCount(), 3);
    EXPECT_EQ(form->Table->ColWidths(0), 10);
    EXPECT_EQ(form->Table->ColWidths(1), 20);
    EXPECT_EQ(form->Table->ColWidths(2), 64); // not stored: the default
    EXPECT_EQ(form->Go->Caption(), "Go");
    EXPECT_EQ(form->Pick->Filter, "Images|*.img;*.bin");

    // The form's font reaches every control on it, as Qt passes it on.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             QtEditOf(*form->Notes), QtTableOf(*form->Table), QtButtonOf(*form->Go)}) {
        SCOPED_TRACE(widget->metaObject()->className());
        // family() gives the name asked for, so this holds even where Tahoma is not installed and
        // Qt draws with a substitute.
        EXPECT_EQ(widget->font().family(), QStringLiteral("Tahoma"));
        // QFontInfo tells of the font Qt really found. A negative Font.Height is the height of the
        // characters in pixels, so the stored -15 has to come out as 15.
        EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), 15);
    }
}

TEST_F(FormReader, TabOrderFollowsTheStoredPlaces) {
    ReadForm(*form, TNoteForm::Published, Sample, "TEST");
    // Tab moves the focus only in the active window, so without one the steps below would tell
    // nothing about the order.
    ASSERT_TRUE(vcl_testing::ShowActive(*form));
    // Starting at the table makes the first Tab decisive: in the order of creation (Notes, Table,
    // Go) the focus would go on to Go, while by the stored places it goes to Notes.
    QtTableOf(*form->Table)->setFocus();
    // Table (0), then Notes (1), then the button, which has no place.
    EXPECT_EQ(vcl_testing::PressTab(), QtEditOf(*form->Notes));
    EXPECT_EQ(vcl_testing::PressTab(), QtButtonOf(*form->Go));
    // From the last control Tab wraps round to the first. Three presses that end where they began
    // also show that nothing else on the form takes the focus.
    EXPECT_EQ(vcl_testing::PressTab(), QtTableOf(*form->Table));
}

// A description of the note form with `Lines` among the properties of the
// object `Object` ("NoteForm" for the form itself).
std::string WithLines(const std::string& Object, const std::string& Lines) {
    // Gives Lines for the one object asked for and nothing for the rest. All four components are
    // written regardless, since a description that leaves out a field's component is refused.
    // Lines has to end in a newline, or the "end" after it would join its last line. A name in
    // Object that fits none of the parts drops Lines without a word.
    const auto part = [&](const char* Name) { return Object == Name ? Lines : std::string(); };
    return "object NoteForm: TNoteForm\n" + part("NoteForm") + "  object Notes: TMemo\n" +
           part("Notes") + "  end\n  object Table: TStringGrid\n" + part("Table") +
           "  end\n  object Go: TButton\n" + part("Go") + "  end\n  object Pick: TOpenDialog\n" +
           part("Pick") + "  end\nend\n";
}

// A property that changes nothing here is read with the value that the layer
// implements (for a design's place or text height, any within range) and
// refused, naming its line, with another.
TEST(FormReaderValues, ThoseThatChangeNothingTakeOnlyWhatTheLayerDoes) {
    // Values are written as they stand in a description, so "'8'" with its inner quotes is a
    // string and is refused for its kind, not its size. The message is the part after "bad value
    // for" and the property's name.
    const struct {
        const char* object;
        const char* property;
        std::vector<const char*> accepted;
        const char* refused;
        const char* message;
    } cases[] = {
        {"NoteForm",
         "PixelsPerInch",
         {"96"},
         "120",
         "expected 96: sizes are pixels at 96 per inch"},
        {"NoteForm", "OldCreateOrder", {"False"}, "True", "expected False: a form has no OnCreate"},
        {"NoteForm",
         "Font.Charset",
         {"DEFAULT_CHARSET"},
         "ANSI_CHARSET",
         "expected DEFAULT_CHARSET: text is single-byte"},
        {"NoteForm", "Font.Style", {"[]"}, "[fsBold]", "expected []: text is regular"},
        {"NoteForm", "Font.Style", {"[]"}, "fsBold", "expected []: text is regular"},
        {"NoteForm",
         "TextHeight",
         {"0", "13", "1024"},
         "1025",
         "expected an integer from 0 to 1024"},
        {"Table",
         "BiDiMode",
         {"bdLeftToRight"},
         "bdRightToLeft",
         "expected bdLeftToRight: text reads from left to right"},
        {"Table", "ParentBiDiMode", {"True", "False"}, "Yes", "expected True or False"},
        {"Pick",
         "Left",
         {"-32767", "216", "32767"},
         "32768",
         "expected an integer from -32767 to 32767"},
        {"Pick",
         "Top",
         {"-32767", "8", "32767"},
         "'8'",
         "expected an integer from -32767 to 32767"},
    };
    for (const auto& c : cases) {
        const auto text = [&](const char* Value) {
            return WithLines(c.object, std::string("    ") + c.property + " = " + Value + "\n");
        };
        // Every value gets a new form, so that no read meets components or values left by the one
        // before. Being read without an exception is all that is asked here, since these
        // properties change nothing that could be read back.
        for (const char* value : c.accepted) {
            SCOPED_TRACE(std::string(c.object) + "." + c.property + " = " + value);
            auto form = std::make_unique<TNoteForm>(nullptr);
            EXPECT_NO_THROW(ReadForm(*form, TNoteForm::Published, text(value), "TEST"));
        }
        SCOPED_TRACE(std::string(c.object) + "." + c.property + " = " + c.refused);
        auto form = std::make_unique<TNoteForm>(nullptr);
        // The property's line: the form's own is the second, a component's
        // the one after its object's.
        const int line = std::string_view(c.object) == "NoteForm" ? 2
                         : std::string_view(c.object) == "Table"  ? 5
                                                                  : 9;
        // The message is compared as well as the throw. ADD_FAILURE is reached only if ReadForm
        // returns, and then records the failure and lets the remaining cases run.
        try {
            ReadForm(*form, TNoteForm::Published, text(c.refused), "TEST");
            ADD_FAILURE() << "read without complaint";
        } catch (const Exception& exception) {
            EXPECT_EQ(exception.Message, "TEST, line " + std::to_string(line) + ": bad value for " +
                                             c.property + ": " + c.message);
        }
    }
}

// Every integer property takes its least and its greatest value, and names
// its range for one beyond either.
TEST(FormReaderValues, IntegersFromTheirLeastToTheirGreatest) {
    using Read = int (*)(const TNoteForm&);
    // The lambdas capture nothing, so they convert to the plain function pointer Read. ColCount
    // needs FixedCols = 0 on a line before it: with the default fixed column a count of 1 is
    // refused, with the range given as 2 to 1024, as in FaultyDescriptions.
    const struct {
        const char* object;
        const char* before; // lines that the value needs first
        const char* property;
        std::int64_t least, greatest;
        Read read;
    } cases[] = {
        {"Notes", "", "Left", -32767, 32767, [](const TNoteForm& f) { return f.Notes->Left(); }},
        {"Notes", "", "Top", -32767, 32767, [](const TNoteForm& f) { return f.Notes->Top(); }},
        {"Notes", "", "Width", 0, 32767, [](const TNoteForm& f) { return f.Notes->Width(); }},
        {"Notes", "", "Height", 0, 32767, [](const TNoteForm& f) { return f.Notes->Height(); }},
        {"Go", "", "TabOrder", 0, 32767, [](const TNoteForm& f) { return f.Go->TabOrder(); }},
        {"NoteForm", "", "Font.Height", -1024, 1024,
         [](const TNoteForm& f) { return f.Font().Height(); }},
        {"Table", "    FixedCols = 0\n", "ColCount", 1, 1024,
         [](const TNoteForm& f) { return f.Table->ColCount(); }},
        {"Table", "", "FixedCols", 0, 1, [](const TNoteForm& f) { return f.Table->FixedCols(); }},
        {"Table", "", "ColWidths", 0, 4096,
         [](const TNoteForm& f) { return f.Table->ColWidths(0); }},
    };
    for (const auto& c : cases) {
        const auto text = [&](std::int64_t Value) {
            std::string value = std::to_string(Value);
            // The one property of these that is a list of them.
            if (std::string_view(c.property) == "ColWidths") {
                // A list is written in parentheses, so 4096 becomes (4096). Its single entry is
                // the width of column 0, the one that the case reads back.
                value = "(" + value + ")";
            }
            return WithLines(c.object,
                             std::string(c.before) + "    " + c.property + " = " + value + "\n");
        };
        // Both ends belong to the range and must come back unchanged, neither clamped nor rounded.
        for (const std::int64_t value : {c.least, c.greatest}) {
            SCOPED_TRACE(std::string(c.object) + "." + c.property + " = " + std::to_string(value));
            auto form = std::make_unique<TNoteForm>(nullptr);
            ReadForm(*form, TNoteForm::Published, text(value), "TEST");
            EXPECT_EQ(c.read(*form), value);
        }
        // The nearest values outside: for Width these are -1 and 32768, for ColCount 0 and 1025.
        for (const std::int64_t value : {c.least - 1, c.greatest + 1}) {
            SCOPED_TRACE(std::string(c.object) + "." + c.property + " = " + std::to_string(value));
            auto form = std::make_unique<TNoteForm>(nullptr);
            try {
                ReadForm(*form, TNoteForm::Published, text(value), "TEST");
                ADD_FAILURE() << "read without complaint";
            } catch (const Exception& exception) {
                EXPECT_NE(exception.Message.find("bad value for " + std::string(c.property) +
                                                 ": expected an integer from " +
                                                 std::to_string(c.least) + " to " +
                                                 std::to_string(c.greatest)),
                          std::string::npos)
                    << exception.Message;
            }
        }
    }
}

struct Faulty {
    const char* text;
    const char* message;
};

// The lines of a faulty description after its first line, which opens the
// form; each names the line and what is wrong.
const Faulty FaultyDescriptions[] = {
    {"  Width 300\nend", "TEST, line 2: expected \"=\", found 300"},
    {"  Caption = 'abc\nend", "TEST, line 2: unterminated string"},
    {"  Width = 3%\nend", "TEST, line 2: unexpected character \"%\""},
    // Signs that no value or property takes are no signs of the description.
    {"  Width = <3>\nend", "TEST, line 2: unexpected character \"<\""},
    {"  Width = {3}\nend", "TEST, line 2: unexpected character \"{\""},
    {"  Width = 99999999999\nend", "TEST, line 2: number out of range"},
    {"  Caption = #300\nend", "TEST, line 2: character code out of range"},
    {"  Width = 300\n", "TEST, line 3: expected a property, \"object\" or \"end\", found the end "
                        "of the text"},
    {"end\nend", "TEST, line 3: text after the end of NoteForm"},
    {"  Width =\nend", "TEST, line 3: expected a value for Width, found end"},
    {"  Font.Style = [fsBold fsItalic]\nend", "TEST, line 2: expected \",\", found fsItalic"},
    {"  Colour = clRed\nend", "TEST, line 2: unknown property Colour of TNoteForm"},
    {"  Width = 'wide'\nend",
     "TEST, line 2: bad value for Width: expected an integer from 0 to 32767"},
    {"  Width = -1\nend", "TEST, line 2: bad value for Width: expected an integer from 0 to 32767"},
    {"  Color = clBtnFac\nend", "TEST, line 2: bad value for Color: unknown value clBtnFac"},
    {"  OldCreateOrder = Yes\nend",
     "TEST, line 2: bad value for OldCreateOrder: expected False: a form has no OnCreate"},
    // The controls show the form's font and colours, and store none.
    {"  object Go: TButton\n    Font.Height = -11\n  end\nend",
     "TEST, line 3: unknown property Font.Height of TButton"},
    {"  object Notes: TMemo\n    Color = clBtnFace\n  end\nend",
     "TEST, line 3: unknown property Color of TMemo"},
    {"  Color = $00FF00\nend", "TEST, line 2: bad value for Color: expected a name"},
    // DesignSize holds exactly two numbers.
    {"  DesignSize = (728)\nend", "TEST, line 2: bad value for DesignSize: expected a width and "
                                  "a height"},
    {"  DesignSize = ()\nend", "TEST, line 2: bad value for DesignSize: expected a width and "
                               "a height"},
    {"  DesignSize = (\n    728\n    325\n    1)\nend",
     "TEST, line 2: bad value for DesignSize: expected at most 2 integers"},
    {"  DesignSize = 728\nend",
     "TEST, line 2: bad value for DesignSize: expected a list of integers in ( )"},
    {"  object Notes: TMemoo\n  end\nend", "TEST, line 2: unknown class TMemoo"},
    {"  object Notes: TMemo\n    Colour = clRed\n  end\nend",
     "TEST, line 3: unknown property Colour of TMemo"},
    {"  object Notes: TMemo\n    Anchors = [akLeft, akMiddle]\n  end\nend",
     "TEST, line 3: bad value for Anchors: unknown value akMiddle"},
    {"  object Table: TStringGrid\n    FixedCols = 2\n  end\nend",
     "TEST, line 3: bad value for FixedCols: expected an integer from 0 to 1"},
    {"  object Table: TStringGrid\n    ColCount = 1\n  end\nend",
     "TEST, line 3: bad value for ColCount: ColCount must be from 2 to 1024"},
    // Every grid has five rows, the first fixed.
    {"  object Table: TStringGrid\n    RowCount = 5\n  end\nend",
     "TEST, line 3: unknown property RowCount of TStringGrid"},
    {"  object Table: TStringGrid\n    ColCount = 2\n    ColWidths = (1 2 3)\n  end\nend",
     "TEST, line 4: bad value for ColWidths: expected at most 2 integers"},
    {"  object Go: TButton\n    OnClick = GoClik\n  end\nend",
     "TEST, line 3: bad value for OnClick: TNoteForm has no method GoClik"},
    // A value of the wrong kind: a name for a set, a string for a method's name.
    {"  object Notes: TMemo\n    Anchors = akLeft\n  end\nend",
     "TEST, line 3: bad value for Anchors: expected a set such as [akLeft]"},
    {"  object Go: TButton\n    OnClick = 'GoClick'\n  end\nend",
     "TEST, line 3: bad value for OnClick: expected the name of a method"},
    {"  object Go: TButton\n    Caption = Go\n  end\nend",
     "TEST, line 3: bad value for Caption: expected a string"},
    {"  object Memo2: TMemo\n  end\nend", "TEST, line 2: TNoteForm has no field Memo2"},
    {"  object Notes: TButton\n  end\nend",
     "TEST, line 2: the field Notes of TNoteForm is no TButton"},
    {"  object Notes: TMemo\n  end\n  object Notes: TMemo\n  end\nend",
     "TEST, line 4: a second component named Notes"},
    {"  object Go: TButton\n    object Notes: TMemo\n    end\n  end\nend",
     "TEST, line 3: Go cannot hold Notes"},
    {"  object Notes: TMemo\n  end\n  object Table: TStringGrid\n  end\n"
     "  object Go: TButton\n  end\nend",
     "TEST, line 8: no component for the field Pick of TNoteForm"},
    {"  DesignSize = ((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))\nend",
     "TEST, line 2: nesting too deep"},
};

TEST_F(FormReader, FaultyDescriptionsRaiseAnExceptionNamingLineAndFault) {
    for (const auto& faulty : FaultyDescriptions) {
        SCOPED_TRACE(faulty.text);
        // A read that raises can stop partway, as at the second Notes after a sound first one, so
        // the next row must not reuse its form.
        auto fresh = std::make_unique<TNoteForm>(nullptr);
        const std::string text = std::string("object NoteForm: TNoteForm\n") + faulty.text;
        try {
            ReadForm(*fresh, TNoteForm::Published, text, "TEST");
            ADD_FAILURE() << "read without complaint";
        } catch (const Exception& exception) {
            EXPECT_EQ(exception.Message, faulty.message);
        }
    }
}

TEST_F(FormReader, TheDescriptionMustBeOfTheFormsClass) {
    try {
        // The text is well formed and the fault lies in its first line alone: the class written
        // there has to be that of the form passed in.
        ReadForm(*form, TNoteForm::Published, "object Form2: TForm2\nend", "TEST");
        ADD_FAILURE() << "read without complaint";
    } catch (const Exception& exception) {
        EXPECT_EQ(exception.Message, "TEST, line 1: Form2 is a TForm2, not a TNoteForm");
    }
}

TEST_F(FormReader, AMissingResourceIsNamed) {
    try {
        // No text is passed: the description is looked up by the class name in capitals,
        // TNOTEFORM. The test therefore depends on no resource of that name being linked into its
        // program. The message has no line number, as there is no text to count lines in.
        ReadFormResource(*form, TNoteForm::Published);
        ADD_FAILURE() << "read without complaint";
    } catch (const Exception& exception) {
        EXPECT_EQ(exception.Message, "no form description TNOTEFORM for TNoteForm");
    }
}

} // namespace
