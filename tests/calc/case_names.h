#pragma once

// Table-driven tests name each case after its meaning: the row's `name` field,
// with everything but letters and digits turned into '_' as test names need.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        std::string name = info.param.name;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};
