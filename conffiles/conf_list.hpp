// The conf list file: DOS text, one conf name per line. Every CR is
// dropped, the first Ctrl-Z ends the data, a line ends after its LF and
// its text at its first NUL. A name is that text without leading and
// trailing whitespace; blank lines give no name. Only a name's first 60
// bytes are ever stored, so only they are kept, however long the line.
#ifndef VANTORIS_CONFFILES_CONF_LIST_HPP
#define VANTORIS_CONFFILES_CONF_LIST_HPP

#include <cstddef>
#include <cstdint>

// The bytes that shape the list: the line feed that ends a line, the CR
// that DOS text puts before it, the Ctrl-Z that ends the data.
constexpr unsigned char line_feed = 0x0A;
constexpr unsigned char carriage_return = 0x0D;
constexpr unsigned char end_of_data = 0x1A; // Ctrl-Z

constexpr std::size_t list_block_size = 512;
constexpr std::size_t conf_name_kept = 60;

// What a program that only looks at the list (the dry run) is told as
// the list is read, in the same single pass: every block of raw bytes as
// read, and how many lines gave no name. The tool watches nothing.
struct list_watch {
    void (*block_read)(void *context, const unsigned char *block, std::size_t size);
    void *context;
    std::uint64_t blank_lines;
};

// Read state of the list: one forward-only stream over the open file.
struct conf_list {
    int handle;
    unsigned char block[list_block_size]; // the block being taken apart
    std::size_t block_length;
    std::size_t block_next;
    bool data_ended;   // end of file or Ctrl-Z reached
    list_watch *watch; // none unless set after conf_list_start
};

struct conf_name {
    char text[conf_name_kept + 1]; // the name's first 60 bytes, then NUL
    bool cut;                      // text followed them in the line
};

enum class list_status { name, end, read_error };

void conf_list_start(conf_list *list, int handle);

// The next non-blank name in file order, the end of the list, or a read
// error (the line being read is then dropped).
list_status read_conf_name(conf_list *list, conf_name *name);

#endif
