/*
 * Classifies a conf's place in two steps: holds_by_size judges each file from its record count,
 * and kind_of combines the two answers into one kind. Between them a caller may change live to
 * zero after reading the record, which is what lets kind_of find a gap. describe_partial puts the
 * same two answers into words.
 */
#include "plan/place.hpp"

#include <cstring>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "core/conf_number.hpp"

namespace {

// Copies no NUL: the returned end is the next call's at, and the finished text is known by its
// length alone.
std::size_t put(char *out, std::size_t at, const char *text)
{
    std::size_t length = std::strlen(text);

    std::memcpy(out + at, text, length);
    return at + length;
}

// "whole record", "whole record, all zero", "300 of 548 bytes", "none".
std::size_t describe_holds(file_holds what, std::uint64_t part, std::size_t record_size, char *out,
                           std::size_t at)
{
    char number[decimal_size];

    switch (what) {
    case file_holds::none:
        return put(out, at, "none");
    case file_holds::zero:
        return put(out, at, "whole record, all zero");
    case file_holds::live:
        return put(out, at, "whole record");
    default:
        format_conf_number(static_cast<std::int64_t>(part), number);
        at = put(out, at, number);
        at = put(out, at, " of ");
        format_conf_number(static_cast<std::int64_t>(record_size), number);
        at = put(out, at, number);
        return put(out, at, " bytes");
    }
}

} // namespace

file_holds holds_by_size(const record_count &count, std::int64_t conf, std::uint64_t *part)
{
    *part = 0;
    if (conf < count.whole)
        return file_holds::live;
    // Conf numbers count records from 0, so the partial record is the one numbered whole: with 10
    // whole and 300 bytes over, conf 9 is live, conf 10 part and conf 11 none.
    if (conf == count.whole && count.partial > 0) {
        *part = count.partial;
        return file_holds::part;
    }
    return file_holds::none;
}

place_kind kind_of(file_holds data, file_holds ext)
{
    bool data_whole = data == file_holds::zero || data == file_holds::live;
    bool ext_whole = ext == file_holds::zero || ext == file_holds::live;

    if (data == file_holds::none && ext == file_holds::none)
        return place_kind::fresh;
    // Reached only when some file holds something, so a whole record in one file and none in the
    // other is partial too. Below, both are whole, and one live record is enough to make the conf
    // existing.
    if (!data_whole || !ext_whole)
        return place_kind::partial;
    return data == file_holds::zero && ext == file_holds::zero ? place_kind::gap
                                                               : place_kind::existing;
}

std::size_t describe_partial(const place &at, char *out)
{
    std::size_t length = put(out, 0, "data: ");

    length = describe_holds(at.data, at.data_part, conf_record_size, out, length);
    length = put(out, length, "; extension: ");
    return describe_holds(at.ext, at.ext_part, ext_record_size, out, length);
}
