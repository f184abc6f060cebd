// Writes a small set of example conf files into a folder: a conf data
// file of three confs (record length 548), its extension file, and a DOS
// conf list. Made here, byte by byte, so the example owes nothing to any
// real installation.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const int conf_count = 3;
const char *const names[conf_count] = {"Main Board", "Support", "Programming languages and tools"};
const char *const paths[conf_count] = {"C:\\CONFS\\0", "C:\\CONFS\\1", "C:\\CONFS\\2"};

const char conf_list[] = "Amiga\r\nAtari ST\r\n\r\nCommodore 64 and 128 owners club\r\n"
                         "   Sinclair ZX Spectrum   \r\n\x1a";

bool write_file(const std::string &path, const unsigned char *data, std::size_t size)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

void make_records(unsigned char *data, unsigned char *ext)
{
    data[0] = 548 & 0xFF; // record length word, little-endian
    data[1] = 548 >> 8;
    for (int n = 0; n < conf_count; n++) {
        unsigned char *record = data + 2 + static_cast<std::size_t>(n) * 548;
        unsigned char *extension = ext + static_cast<std::size_t>(n) * 256;
        std::size_t length = std::strlen(names[n]);
        std::memcpy(record, names[n], length < 13 ? length : 13);
        if (length > 13)
            std::memcpy(extension + 208, names[n] + 13, length - 13);
        std::memcpy(record + 27, paths[n], std::strlen(paths[n]));
        // Settings the host keeps elsewhere in the records; the tool
        // copies them unchanged from the template.
        for (int i = 59; i < 548; i++)
            record[i] = static_cast<unsigned char>(n * 16 + i % 7);
        for (int i = 0; i < 208; i++)
            extension[i] = static_cast<unsigned char>(0x80 + n);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: vantoris_example folder\n", stderr);
        return 2;
    }
    static unsigned char data[2 + conf_count * 548];
    static unsigned char ext[conf_count * 256];
    make_records(data, ext);

    std::string folder = argv[1];
    bool ok = write_file(folder + "/cnames.@@@", data, sizeof data) &&
              write_file(folder + "/cnames.add", ext, sizeof ext) &&
              write_file(folder + "/conflist.txt",
                         reinterpret_cast<const unsigned char *>(conf_list), sizeof conf_list - 1);
    if (!ok) {
        std::fprintf(stderr, "vantoris_example: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
