// Both binary files as the viewer and the dry run look at them: their
// sizes, the confs each holds whole from those sizes, and one conf's
// two records read. Each says which file let it down, so that each
// program words its own message.
#ifndef VANTORIS_CONFFILES_RECORD_FILES_HPP
#define VANTORIS_CONFFILES_RECORD_FILES_HPP

#include <cstdint>

#include "conffiles/record_count.hpp"

enum class record_file { none, data, ext };

struct record_files {
    std::uint64_t data_size;
    std::uint64_t ext_size;
    record_count data_confs; // from the sizes, before any record is read
    record_count ext_confs;
};

// Both sizes; the file that is not a regular file, or none.
record_file size_record_files(int data_file, int ext_file, record_files *files);

// The confs each file holds, from the sizes and the record length.
void count_conf_records(record_files *files, std::uint16_t record_length);

// Conf's two records, the conf record first; the file whose record
// could not be read whole, or none.
record_file read_conf_records(int data_file, int ext_file, std::uint16_t record_length,
                              std::int64_t conf, unsigned char *record, unsigned char *extension);

#endif
