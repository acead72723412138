#pragma once
// Case tables run as value-parameterised tests are named after their rows, so that each test's
// name says which case it is and stays the same from build to build. A row carries a `name`
// (letters, digits and '_'), and prints as that name in a failure report too:
//     friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

#include <gtest/gtest.h>

#include <string>

/// The name generator of a case table: INSTANTIATE_TEST_SUITE_P(Rows, Suite, ValuesIn(rows), RowName());
struct RowName {
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return std::string(info.param.name);
    }
};
