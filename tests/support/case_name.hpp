// Names a parameterised test after its table row's name field.
#ifndef VANTORIS_TESTS_CASE_NAME_HPP
#define VANTORIS_TESTS_CASE_NAME_HPP

#include <string>

struct case_name {
    template <class info_type> std::string operator()(const info_type &row) const
    {
        return row.param.name;
    }
};

#endif
