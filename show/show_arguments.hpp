// The conf viewer's command line: optionally --script (/S) or --md (/M), then the
// conf data file, the extension file, then optionally the first and the
// last conf to list.
#ifndef VANTORIS_SHOW_SHOW_ARGUMENTS_HPP
#define VANTORIS_SHOW_SHOW_ARGUMENTS_HPP

#include <cstdint>

#include "listing/listing.hpp"

// The highest conf number; no conf below 0 has a record.
constexpr std::int64_t shown_conf_max = INT32_MAX;

struct show_request {
    const char *data_path;
    const char *ext_path;
    std::int64_t first; // 0 when not given
    std::int64_t last;  // shown_conf_max when not given
    listing_form form;
};

enum class argument_status { ok, wrong_count, not_a_number, reversed };

// Decimal digits only, at least one, from 0 to shown_conf_max. No sign,
// no space and nothing after the digits: a mistyped number is refused
// rather than read as some other conf.
bool parse_shown_conf(const char *text, std::int64_t *conf);

// args holds the arguments without the program name. With not_a_number,
// *bad is the argument concerned; with reversed, first and last are set.
argument_status read_show_arguments(int count, const char *const *args, show_request *request,
                                    const char **bad);

#endif
