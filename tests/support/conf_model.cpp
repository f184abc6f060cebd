/*
 * Builds the expected files as byte images in memory, without calling the tool. Data records are
 * located by the length stored in the image's first two bytes, extension records by a fixed 256.
 * Template records are copied out before anything is written, so template and target may be the
 * same conf.
 */
#include "support/conf_model.hpp"

namespace {

std::uint16_t record_length_of(const bytes &data)
{
    // Low byte first; the casts stop bytes from 0x80 up from turning negative.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[0]) |
                                      (static_cast<unsigned char>(data[1]) << 8));
}

void put_at(bytes *image, std::size_t offset, const bytes &record)
{
    if (image->size() < offset + record.size())
        image->resize(offset + record.size(), '\0');
    image->replace(offset, record.size(), record);
}

} // namespace

void set_template_path(bytes *data, std::int64_t conf, const bytes &path_field_bytes)
{
    std::size_t at = 2 + static_cast<std::size_t>(conf) * record_length_of(*data) + 27;
    put_field(data, at, 32, path_field_bytes);
}

void expect_conf(conf_files *to, const conf_files &from, std::int64_t template_conf,
                 std::int64_t conf, const std::string &name, const std::string &path)
{
    std::size_t length = record_length_of(from.data);
    // Copies 548 bytes even when records are longer; the target's remaining bytes stay as they
    // are.
    bytes record = from.data.substr(2 + static_cast<std::size_t>(template_conf) * length, 548);
    bytes extension = from.ext.substr(static_cast<std::size_t>(template_conf) * 256, 256);
    // Of at most 60 bytes, 13 go here and 47 to the extension.
    std::string kept = name.substr(0, 60);

    put_field(&record, 0, 14, kept.substr(0, 13));
    put_field(&record, 27, 32, path);
    put_field(&extension, 208, 48, kept.size() > 13 ? kept.substr(13) : "");
    put_at(&to->data, 2 + static_cast<std::size_t>(conf) * length, record);
    put_at(&to->ext, static_cast<std::size_t>(conf) * 256, extension);
}
