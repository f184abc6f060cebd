/*
 * Gives tests scratch folders, whole-file binary reads and writes, and patterned conf images that
 * put_field can then alter in place.
 */
#include "support/scratch.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

std::string make_scratch_dir()
{
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; attempt++) {
        fs::path dir = fs::temp_directory_path() / ("vantoris-test-" + std::to_string(random()));
        // False means the name is already taken, so another number is tried; other failures throw.
        if (fs::create_directory(dir))
            return dir.string();
    }
    throw std::runtime_error("no scratch folder");
}

void remove_tree(const std::string &path)
{
    // With an error code passed, remove_all reports a failed removal here instead of throwing.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void write_bytes(const std::string &path, const bytes &data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bytes read_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string &path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

// The length word goes low byte first, so record n starts at 2 + n * record_length. Steps of 7
// over five values keep neighbouring records apart: 0x40 to 0x44, then 0x47 to 0x4B.
bytes conf_data_image(std::uint16_t record_length, int count)
{
    bytes image;
    image += static_cast<char>(record_length & 0xFF);
    image += static_cast<char>(record_length >> 8);
    for (int n = 0; n < count; n++)
        for (std::size_t i = 0; i < record_length; i++)
            image += static_cast<char>(0x40 + n * 7 + static_cast<int>(i % 5));
    return image;
}

bytes ext_image(int count)
{
    bytes image;
    for (int n = 0; n < count; n++)
        for (std::size_t i = 0; i < 256; i++)
            image += static_cast<char>(0xA0 + n * 3 + static_cast<int>(i % 3));
    return image;
}

// The image must already reach offset + width. Longer text is cut with no NUL; shorter text is
// padded with NULs, clearing the old pattern.
void put_field(bytes *image, std::size_t offset, std::size_t width, const std::string &text)
{
    for (std::size_t i = 0; i < width; i++)
        (*image)[offset + i] = i < text.size() ? text[i] : '\0';
}
