// Other opens of a file that a program has open, as DOS's system file
// table shows them. Each open of a file has an entry of its own there,
// with its own copy of the file's size, which DOS writes into the
// directory entry when a handle that has written is closed: a host that
// held a record file open across a run would put its old size back and
// cut off every conf the run made past it.
#ifndef VANTORIS_DOS_OPEN_FILES_HPP
#define VANTORIS_DOS_OPEN_FILES_HPP

// Brings every other entry of the file of handle to the size that
// handle's entry holds, where theirs is smaller, so that their reads
// see the confs the run made and their close keeps them. Does nothing
// where file_other_opens gives -1.
void dos_share_size(int handle);

#endif
