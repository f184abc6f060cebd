// Whether a path names a folder, as far as the host tells: for the dry
// run's reason why the tool cannot open a file, since opening a folder
// fails on some hosts and succeeds on others.
#ifndef VANTORIS_HOST_FOLDER_CHECK_HPP
#define VANTORIS_HOST_FOLDER_CHECK_HPP

// True only when the host says that path is a folder.
bool is_folder(const char *path);

#endif
