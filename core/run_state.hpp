// Everything one run holds, owned by the command from start-up to exit.
// Nothing is allocated per conf: the template records, loaded once, are
// the working copies every new conf is made from.
#ifndef VANTORIS_CORE_RUN_STATE_HPP
#define VANTORIS_CORE_RUN_STATE_HPP

#include <cstdint>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "conffiles/conf_list.hpp"
#include "core/run_status.hpp"
#include "host/output.hpp"
#include "text/split_path.hpp"

// Path text: directory prefix plus number, the width of the path field.
constexpr std::size_t path_text_max = path_field_width;

struct run_state {
    tool_output *out;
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
    char prefix[drive_max + directory_max + 1]; // drive and directory of the template's path
    std::size_t prefix_length;
    conf_name name;
};

#endif
