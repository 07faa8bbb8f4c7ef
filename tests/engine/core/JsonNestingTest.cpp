// The nesting guard counts levels as a parser would meet them: brackets inside strings do not count, an
// escaped quote does not end a string, and a stray closing bracket buys no room for more levels.

#include "engine/core/JsonNesting.h"

#include <gtest/gtest.h>
#include <string>

using Engine::JsonNestsDeeperThan;

namespace {

TEST(JsonNestingTest, CountsTheLevelsAParserWouldBuild) {
    const struct {
        const char* name;
        std::string text;
        int maxDepth;
        bool tooDeep;
    } cases[] = {
        {"a bare value", "42", 0, false},
        {"one object", "{}", 0, true},
        {"one object, one allowed", "{}", 1, false},
        {"an array in an object", R"({"a": [1]})", 1, true},
        {"siblings do not add up", R"({"a": [1], "b": {"c": 2}, "d": [[]]})", 3, false},
        {"brackets in a string", R"(["[[[[{{{{"])", 1, false},
        {"an escaped quote stays in the string", R"(["\"[[[["])", 1, false},
        {"an escaped backslash ends before the quote", R"(["\\", [[1]]])", 2, true},
        {"a stray closing bracket", "]]]][[[", 2, true},
        {"cut short, still counted", "[[[", 2, true},
        {"a million levels", std::string(1000000, '['), 64, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonNestsDeeperThan(c.text, c.maxDepth), c.tooDeep);
    }
}

} // namespace
