#include "support/run_cases.hpp"

// Ten confs of 548 bytes, conf 5's path C:\CONFS\5: the common fixture.
conf_files ten_confs()
{
    conf_files files{conf_data_image(548, 10), ext_image(10)};
    set_template_path(&files.data, 5, "C:\\CONFS\\5");
    return files;
}

std::ostream &operator<<(std::ostream &out, const path_case &c)
{
    return out << c.name;
}

const std::vector<path_case> &path_cases()
{
    static const std::vector<path_case> cases = {
        {"number_grows_a_digit", "C:\\CONFS\\5", "99", {"C:\\CONFS\\99", "C:\\CONFS\\100"}},
        {"start_with_sign_and_zeros", "C:\\CONFS\\5", "+0099", {"C:\\CONFS\\99", "C:\\CONFS\\100"}},
        {"no_drive_no_directory", "CONF5", "12", {"12", "13"}},
        {"ends_in_separator", "C:\\CONFS\\5\\", "12", {"C:\\CONFS\\5\\12", "C:\\CONFS\\5\\13"}},
        {"trailing_blanks_dropped", "C:\\A\\B  \t ", "12", {"C:\\A\\12", "C:\\A\\13"}},
        // Kept, the blanks would make ".. \t" a file name and hide the "..".
        {"trailing_blanks_before_the_split", "C:\\A\\.. \t", "12", {"C:\\A\\..12", "C:\\A\\..13"}},
        {"all_nul", "", "7", {"7", "8"}},
        {"leading_spaces_skipped", "  D:/X/Y", "0", {"D:/X/0", "D:/X/1"}},
        // Only trailing whitespace is trimmed off the field: a leading tab, which
        // split_path does not skip, stays in front of every new path.
        {"leading_tab_kept", "\tC:\\X\\5", "12", {"\tC:\\X\\12", "\tC:\\X\\13"}},
        // All 32 bytes are read: without the last, "..x" would be "..".
        {"full_field_is_read_whole",
         "C:\\" + std::string(25, 'P') + "\\..x",
         "1",
         {"C:\\" + std::string(25, 'P') + "\\.1", "C:\\" + std::string(25, 'P') + "\\.2"}},
        {"path_text_of_exactly_32",
         "C:\\" + std::string(26, 'Q') + "\\5",
         "9",
         {"C:\\" + std::string(26, 'Q') + "\\9", "C:\\" + std::string(26, 'Q') + "\\10"}},
    };
    return cases;
}

run_input input_of(const path_case &c)
{
    conf_files files = ten_confs();
    set_template_path(&files.data, 5, c.template_path);
    return {files, "A\nB\n", "5", c.start};
}

std::ostream &operator<<(std::ostream &out, const refusal_case &c)
{
    return out << c.name;
}

namespace {

const bytes l548 = conf_data_image(548, 10);
const bytes e10 = ext_image(10);

} // namespace

const std::vector<refusal_case> &refusal_cases()
{
    static const std::vector<refusal_case> cases = {
        {"data_file_missing", l548, e10, data_file_missing, "5", "12", "Unable to open ", 0},
        {"both_files_missing_names_the_first", l548, e10, data_file_missing | ext_file_missing, "5",
         "12", "Unable to open ", 0},
        {"ext_file_missing", l548, e10, ext_file_missing, "5", "12", "Unable to open ", 1},
        {"list_missing", l548, e10, list_missing, "5", "12", "Unable to open ", 2},
        // Two files missing: the files open in the order data file, extension
        // file, list, and only the first failure is named.
        {"data_file_and_list_missing_names_the_data_file", l548, e10,
         data_file_missing | list_missing, "5", "12", "Unable to open ", 0},
        {"ext_file_and_list_missing_names_the_ext_file", l548, e10, ext_file_missing | list_missing,
         "5", "12", "Unable to open ", 1},
        {"data_file_empty", "", e10, none_missing, "5", "12", "Unable to read ", 0},
        {"data_file_one_byte", "\x24", e10, none_missing, "0", "12", "Unable to read ", 0},
        {"data_file_only_the_word", l548.substr(0, 2), e10, none_missing, "0", "12",
         "Unable to read ", 0},
        {"template_past_the_end", l548, e10, none_missing, "10", "12", "Unable to read ", 0},
        {"template_partly_past_the_end", l548.substr(0, 5481), e10, none_missing, "9", "12",
         "Unable to read ", 0},
        {"ext_record_short", l548, e10.substr(0, 5 * 256 + 255), none_missing, "5", "12",
         "Unable to read ", 1},
        {"ext_file_empty", l548, "", none_missing, "0", "12", "Unable to read ", 1},
        {"record_length_below_548", conf_data_image(547, 10), e10, none_missing, "5", "12",
         "Invalid record length in ", 0},
        {"record_length_zero", bytes("\0\0", 2) + l548.substr(2), e10, none_missing, "0", "12",
         "Invalid record length in ", 0},
        {"template_negative", l548, e10, none_missing, "-1", "12", "Unable to seek ", 0},
        {"template_beyond_32_bits", l548, e10, none_missing, "7837531", "12", "Unable to seek ", 0},
        {"template_not_32_bit", l548, e10, none_missing, "4294967301", "12", "Invalid conf number ",
         3},
        {"start_not_32_bit", l548, e10, none_missing, "5", "-2147483649", "Invalid conf number ",
         4},
        {"template_named_before_start", l548, e10, none_missing, "99999999999", "99999999999",
         "Invalid conf number ", 3},
        {"numbers_read_after_the_files_open", l548, e10, list_missing, "99999999999", "1",
         "Unable to open ", 2},
        // A number is a sign and digits with whitespace around them only:
        // a typo is refused, not read as another conf.
        {"template_with_a_letter", l548, e10, none_missing, "1e3", "12", "Invalid conf number ", 3},
        {"template_in_hexadecimal", l548, e10, none_missing, "0x10", "12", "Invalid conf number ",
         3},
        {"start_with_a_comma", l548, e10, none_missing, "5", "5,000", "Invalid conf number ", 4},
        {"start_with_letter_l_for_1", l548, e10, none_missing, "5", "1 l0", "Invalid conf number ",
         4, not_on_dos},
        {"start_empty", l548, e10, none_missing, "5", "", "Invalid conf number ", 4, not_on_dos},
        {"start_sign_alone", l548, e10, none_missing, "5", "-", "Invalid conf number ", 4},
        {"template_named_before_start_when_neither_is_a_number", l548, e10, none_missing, "abc",
         "12abc", "Invalid conf number ", 3},
        // Read before the record length word and the template's records.
        {"start_checked_before_the_template_is_read", l548, e10, none_missing, "10", "12abc",
         "Invalid conf number ", 4},
    };
    return cases;
}

run_input input_of(const refusal_case &c)
{
    return {{c.data, c.ext}, "ALPHA\r\nBETA\r\n", c.template_conf, c.start};
}

std::ostream &operator<<(std::ostream &out, const unmakeable_case &c)
{
    return out << c.name;
}

const std::vector<unmakeable_case> &unmakeable_cases()
{
    static const std::vector<unmakeable_case> cases = {
        // C:\ + 26 + \ is a 30-byte prefix: 99 fits exactly, 100 does not.
        {"path_text_over_32_bytes", "C:\\" + std::string(26, 'Q') + "\\5", "99",
         "99 Unable to make conf 100", 1},
        {"prefix_of_32_bytes_fits_no_digit", "C:\\" + std::string(28, 'Q') + "\\", "1",
         "Unable to make conf 1", 0},
        {"negative_start", "C:\\CONFS\\5", "-1", "Unable to make conf -1", 0},
        {"start_beyond_data_file_positions", "C:\\CONFS\\5", "7837531",
         "Unable to make conf 7837531", 0},
        // With L >= 548 the data file's positions always end first: conf
        // 16,777,216 lies beyond both files' positions.
        {"start_beyond_both_files_positions", "C:\\CONFS\\5", "16777216",
         "Unable to make conf 16777216", 0},
        {"start_at_int32_max", "C:\\CONFS\\5", "2147483647", "Unable to make conf 2147483647", 0},
    };
    return cases;
}

run_input input_of(const unmakeable_case &c)
{
    conf_files files = ten_confs();
    set_template_path(&files.data, 5, c.template_path);
    return {files, "A\nB\nC\n", "5", c.start};
}
