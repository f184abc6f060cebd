// vantoris-show: lists the confs of a conf data file and its extension
// file. Exit status 0 when every requested conf the files should hold
// was shown, 1 when a file is missing, unreadable or cut short, 2 for a
// wrong command line.
#include "core/program_arguments.hpp"
#include "host/host_start.hpp"
#include "host/output.hpp"
#include "show/show_arguments.hpp"
#include "show/show_messages.hpp"
#include "show/show_run.hpp"

int main(int argc, char **argv)
{
    if (!host_start())
        return 1;
    tool_output *out = standard_output();
    tool_output *err = standard_error();
    const char *const *args;
    int count = program_arguments(argc, argv, &args);
    show_request request = {};
    const char *bad = nullptr;

    if (answer_show_help(count, args, out))
        return output_flush(out) ? 0 : 1;
    argument_status arguments = read_show_arguments(count, args, &request, &bad);
    if (arguments != argument_status::ok) {
        show_usage(err, arguments, request, bad);
        return 2;
    }
    return show_confs(request, out, err) == show_status::done ? 0 : 1;
}
