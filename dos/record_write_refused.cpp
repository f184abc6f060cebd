// The record write of the programs that only look at the files, the
// viewer and the dry run: they never write, so the write path, its gap
// filling and its commits (half a kilobyte) stay out of them. They link
// no commit and no disk reset at all: file_writes_held() is false in
// them (the table in dos/CMakeLists.txt).
#include "dos/record_write.hpp"

bool dos_write_record(int, std::uint64_t, const void *, std::size_t)
{
    return false;
}
