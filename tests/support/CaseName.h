#pragma once
// How the cases of a table test read in test names and failure messages. A case struct carries a `name`;
// CaseName() makes it the test's name in INSTANTIATE_TEST_SUITE_P, and the struct declares beside itself
//     void PrintTo(const LineSnapCase& c, std::ostream* os) { *os << c.name; }
// so that GoogleTest prints the name instead of the struct's bytes.

#include <gtest/gtest.h>
#include <string>

namespace Tests {

struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

} // namespace Tests
