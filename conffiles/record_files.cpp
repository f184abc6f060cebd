/*
 * Sizes both files, derives conf counts from those stored sizes, then reads single record pairs;
 * the data file goes first, so ext is reported only after data succeeded.
 */
#include "conffiles/record_files.hpp"

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "host/file_access.hpp"

record_file size_record_files(int data_file, int ext_file, record_files *files)
{
    if (!file_size(data_file, &files->data_size))
        return record_file::data;
    if (!file_size(ext_file, &files->ext_size))
        return record_file::ext;
    return record_file::none;
}

void count_conf_records(record_files *files, std::uint16_t record_length)
{
    // Needs record_length of at least 548; at 548, a 2742-byte data file holds confs 0 to 4.
    files->data_confs = count_records(conf_data_layout(record_length), files->data_size);
    files->ext_confs = count_records(ext_layout, files->ext_size);
}

record_file read_conf_records(int data_file, int ext_file, std::uint16_t record_length,
                              std::int64_t conf, unsigned char *record, unsigned char *extension)
{
    // Fills 548 bytes whatever record_length is; extension takes 256.
    if (read_record(data_file, conf_data_layout(record_length), conf, record) != io_status::ok)
        return record_file::data;
    if (read_record(ext_file, ext_layout, conf, extension) != io_status::ok)
        return record_file::ext;
    return record_file::none;
}
