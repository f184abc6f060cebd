// Lists every conf of a conf data file and its extension file: number,
// name (name field and name tail joined) and path, one conf a line.
#include <cstdio>
#include <cstring>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "conffiles/file_access.hpp"

namespace {

// Copies a NUL-padded field out as a string.
void field_text(char *out, const unsigned char *field, std::size_t width)
{
    std::size_t length = 0;
    while (length < width && field[length] != 0)
        length++;
    std::memcpy(out, field, length);
    out[length] = '\0';
}

} // namespace

int main(int argc, char **argv)
{
    int data_file;
    int ext_file;
    std::uint16_t record_length;

    if (argc != 3) {
        std::fputs("usage: vantoris_show cnames.@@@ cnames.add\n", stderr);
        return 2;
    }
    if (!file_open_existing(argv[1], &data_file) || !file_open_existing(argv[2], &ext_file) ||
        read_record_length(data_file, &record_length) != io_status::ok) {
        std::fprintf(stderr, "vantoris_show: cannot read %s and %s\n", argv[1], argv[2]);
        return 1;
    }
    std::printf("%5s  %-40s  %s\n", "conf", "name", "path");
    for (std::int64_t conf = 0;; conf++) {
        unsigned char record[conf_record_size];
        unsigned char extension[ext_record_size];
        if (read_record(data_file, conf_data_layout(record_length), conf, record) !=
                io_status::ok ||
            read_record(ext_file, ext_layout, conf, extension) != io_status::ok)
            break;
        char name[61];
        char path[path_field_width + 1];
        field_text(name, record + name_field_offset, name_field_width - 1);
        field_text(name + std::strlen(name), extension + name_tail_offset, name_tail_width - 1);
        field_text(path, record + path_field_offset, path_field_width);
        std::printf("%5lld  %-40s  %s\n", static_cast<long long>(conf), name, path);
    }
    return 0;
}
