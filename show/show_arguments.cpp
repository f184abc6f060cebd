/*
 * Turns the argument list into a show_request in one pass. The form option is taken off first, so
 * the paths and numbers after it sit at the same places with or without it, and the defaults are
 * set before any number given replaces them.
 */
#include "show/show_arguments.hpp"

bool parse_shown_conf(const char *text, std::int64_t *conf)
{
    std::int64_t value = 0;

    if (*text == '\0')
        return false;
    for (; *text != '\0'; text++) {
        if (*text < '0' || *text > '9')
            return false;
        value = value * 10 + (*text - '0');
        if (value > shown_conf_max) // checked at every digit, so it cannot overflow
            return false;
    }
    *conf = value;
    return true;
}

argument_status read_show_arguments(int count, const char *const *args, show_request *request,
                                    const char **bad)
{
    request->form = count > 0 ? form_option(args[0]) : listing_form::screen;
    // With "--script a b 5", count becomes 3 and args[0] is "a".
    if (request->form != listing_form::screen)
        count--, args++;
    if (count < 2 || count > 4)
        return argument_status::wrong_count;
    request->data_path = args[0];
    request->ext_path = args[1];
    request->first = 0;
    request->last = shown_conf_max;
    std::int64_t *numbers[] = {&request->first, &request->last};
    for (int i = 2; i < count; i++)
        if (!parse_shown_conf(args[i], numbers[i - 2])) {
            *bad = args[i];
            return argument_status::not_a_number;
        }
    // Equal numbers pass: "5 5" asks for conf 5 alone.
    return request->first <= request->last ? argument_status::ok : argument_status::reversed;
}
