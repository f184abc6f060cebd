// Everything one run holds, owned by the command from start-up to exit.
// Nothing is allocated per conf: the template records, loaded once, are
// the working copies every new conf is made from.
#ifndef VANTORIS_DRIVER_RUN_STATE_HPP
#define VANTORIS_DRIVER_RUN_STATE_HPP

#include <cstdint>
#include <cstdio>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "conffiles/conf_list.hpp"

enum class run_status { done, failed };

// Path text: directory prefix plus number, the width of the path field.
constexpr std::size_t path_text_max = path_field_width;

struct run_state {
    std::FILE *out;
    const char *data_path; // the arguments, as given, for messages
    const char *ext_path;
    const char *list_path;
    int data_file;
    int ext_file;
    conf_list list;
    std::int32_t template_conf;
    std::int64_t next_conf; // 64-bit: checked against the file limits before use
    std::uint16_t record_length;
    unsigned char conf_record[conf_record_size]; // the template's, then each new conf's
    unsigned char ext_record[ext_record_size];
    char prefix[path_text_max + 1]; // drive and directory of the template's path
    std::size_t prefix_length;
    conf_name name;
};

// Prints the message naming argument; gives failed.
run_status fail(run_state *run, const char *message, const char *argument);

// The creation run: one new conf per name in the list. Each failure has
// printed its message when this returns failed.
run_status make_confs(run_state *run);

#endif
