// What a correct run makes of a conf, written out plainly for tests to
// compare whole files with: the template's records with the name field,
// the path field and the name tail field rewritten.
#ifndef VANTORIS_TESTS_CONF_MODEL_HPP
#define VANTORIS_TESTS_CONF_MODEL_HPP

#include <cstdint>
#include <string>

#include "support/scratch.hpp"

// Both files of a test, as byte images.
struct conf_files {
    bytes data;
    bytes ext;
};

// Puts path into conf's path field of a data image.
void set_template_path(bytes *data, std::int64_t conf, const bytes &path_field_bytes);

// Writes conf n as a copy of template_conf (as it is in from) into to,
// growing to's images with zero bytes where they are too short.
void expect_conf(conf_files *to, const conf_files &from, std::int64_t template_conf,
                 std::int64_t conf, const std::string &name, const std::string &path);

#endif
