// The markup of the overlay's texts, read into runs of one size and colour: the tags the game writes, how
// they nest, and that anything else (unknown tags, bad values, stray brackets, unmatched closing tags) is
// shown as written rather than lost.

#include "engine/ui/TextMarkup.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {
// A table of marked-up strings is run through TextMarkup, and each entry lists the runs that must
// come out when the text starts at the base size and in the ink colour. The same entry also checks
// PlainText, whose result must equal the texts of the expected runs joined together. The printers
// make a failure readable; GoogleTest finds them by argument-dependent lookup, so each has to stay
// in the namespace of the type it prints.
void PrintTo(const TextRun& run, std::ostream* os) {
    *os << '"' << run.text << "\" size " << run.size << " colour (" << run.color.r << ", " << run.color.g
        << ", " << run.color.b << ", " << run.color.a << ")";
}
} // namespace Engine

namespace Tests {
namespace {

using Engine::Color;
using Engine::TextMarkup;
using Engine::TextRun;

// The case EqualNeighboursAreOneRun writes this size out as <size=36>, so a change here has to be
// made there too, or its last two letters no longer join into one run.
constexpr float base = 36.0f;
// Unlike every named colour, so a run that keeps the text's own colour shows it.
constexpr Color ink{0.25f, 0.5f, 0.75f, 1.0f};
// These must hold the values the parser gives for the colour names used in the table.
constexpr Color red = Color::Red();
constexpr Color blue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color yellow{1.0f, 0.92f, 0.016f, 1.0f};

struct MarkupCase {
    const char* name;
    const char* text;
    // In reading order, with neighbours of equal size and colour already joined; empty when the
    // text shows nothing.
    std::vector<TextRun> runs;
};
void PrintTo(const MarkupCase& c, std::ostream* os) {
    *os << c.name;
}

class TextMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(TextMarkupTest, ReadsTheRunsAndThePlainText) {
    const MarkupCase& c = GetParam();
    EXPECT_EQ(TextMarkup::Parse(c.text, base, ink), c.runs);
    // For "Score: <size=48>12</size>" the runs "Score: " and "12" join to "Score: 12", which
    // PlainText must return.
    std::string shown;
    for (const TextRun& run : c.runs)
        shown += run.text;
    EXPECT_EQ(TextMarkup::PlainText(c.text), shown);
}

// Size and colour nest independently. In "<size=20><color=red>a</size>b</color>c" the size closes
// first, so a is 20 and red, b is back at 36 but still red, and c is 36 in ink.
std::vector<MarkupCase> MarkupCases() {
    // A tag that is not understood stays in the text and changes no style: in
    // "<color=red>x</color=red>y</color>" the middle tag is shown, and red lasts until the proper
    // closing tag. In "<<size=2>>" the first bracket is text in the base size, the tag is then
    // read, and the last bracket is drawn at size 2.
    return {
        // What the game writes.
        {"TextWithoutTagsIsOneRun", "Score: 12", {{"Score: 12", base, ink}}},
        {"NothingGivesNoRuns", "", {}},
        {"SizeSetsTheEnclosedText",
         "Score: <size=48>12</size>",
         {{"Score: ", base, ink}, {"12", 48.0f, ink}}},
        {"SizeMayHaveDecimals", "<size=12.5>x</size>", {{"x", 12.5f, ink}}},
        {"ColourByName", "<color=red>Best</color> 9", {{"Best", base, red}, {" 9", base, ink}}},
        {"ColourNamesIgnoreCase", "<color=RED>x</color>", {{"x", base, red}}},
        {"ColourNameInQuotes", "<color=\"blue\">g</color>", {{"g", base, blue}}},
        {"ColourAsRgbHex", "<color=#FFCC00>9</color>", {{"9", base, Color::FromHex(0xffcc00)}}},
        {"ColourAsRgbaHex",
         "<color=#11223344>x</color>",
         {{"x", base, Color(17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 68 / 255.0f)}}},
        {"TheRunningOutWarning",
         "<color=red><size=25>x</size>0</color>",
         {{"x", 25.0f, red}, {"0", base, red}}},
        // Nesting.
        {"TagsNest",
         "<size=30><color=yellow>+3 <size=60>balls</size></color></size>",
         {{"+3 ", 30.0f, yellow}, {"balls", 60.0f, yellow}}},
        {"AClosingTagRestoresTheOuterSize",
         "<size=20>a<size=40>b</size>c</size>d",
         {{"a", 20.0f, ink}, {"b", 40.0f, ink}, {"c", 20.0f, ink}, {"d", base, ink}}},
        {"SizeAndColourCloseApart",
         "<size=20><color=red>a</size>b</color>c",
         {{"a", 20.0f, red}, {"b", base, red}, {"c", base, ink}}},
        {"AnOpenTagLastsToTheEnd", "<size=50>big", {{"big", 50.0f, ink}}},
        {"EqualNeighboursAreOneRun",
         "<color=red>a</color><color=red>b</color>c<size=36>d</size>",
         {{"ab", base, red}, {"cd", base, ink}}},
        {"AnEmptyPairLeavesNoRun", "a<size=50></size>b", {{"ab", base, ink}}},
        // Shown as written.
        {"UnknownTagsAreText", "<b>bold</b>", {{"<b>bold</b>", base, ink}}},
        {"SizesThatAreNotAPositiveNumber",
         "<size=0>a<size=-1>b<size=1e9>c<size=nan>d<size=12px>e<size=>f",
         {{"<size=0>a<size=-1>b<size=1e9>c<size=nan>d<size=12px>e<size=>f", base, ink}}},
        {"UnknownColours",
         "<color=>a<color=pink>b<color=#12345>c<color=#GGHHII>d",
         {{"<color=>a<color=pink>b<color=#12345>c<color=#GGHHII>d", base, ink}}},
        {"UnmatchedClosingTags", "a</size>b</color>", {{"a</size>b</color>", base, ink}}},
        {"ABadTagDoesNotCloseTheRun", "<color=red>x</color=red>y</color>", {{"x</color=red>y", base, red}}},
        {"ATagWithoutItsBracket", "a<size=50", {{"a<size=50", base, ink}}},
        {"ComparisonsAreNotTags", "a < b and c > d", {{"a < b and c > d", base, ink}}},
        {"ADoubledBracketKeepsOneAsText", "<<size=2>>", {{"<", base, ink}, {">", 2.0f, ink}}},
    };
}

// ValuesIn copies the table, so handing it a temporary vector is fine.
INSTANTIATE_TEST_SUITE_P(Markup, TextMarkupTest, ::testing::ValuesIn(MarkupCases()), CaseName());

} // namespace
} // namespace Tests
