// What the DOS layer's opens (file_access.cpp) tell the dry run's room
// (file_room.cpp).
#ifndef VANTORIS_DOS_FILE_OPEN_HPP
#define VANTORIS_DOS_FILE_OPEN_HPP

// False once a DOS of 7.10 or later refused the extended open: its
// AH=3Dh then takes a FAT32 file only to 2 GiB less one byte.
bool dos_opens_past_2_gib();

#endif
