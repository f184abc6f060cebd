/* Each DOS program (VANTORIS.COM, VANSHOW.COM, VANPLAN.COM): a flat
   image that DOS loads at offset 100h of one segment, start-up code
   first. The zero-initialised data follows the image in memory but not
   in the file; the start-up clears it. */
/* Linked as ELF, so that --gc-sections works; objcopy -O binary then
   takes out the image, from offset 100h (dos/CMakeLists.txt). */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(dos_entry)

/* The program segment prefix, in front of the image. */
memory_end_segment = 0x02;
environment_segment = 0x2C;
job_file_table = 0x18;
command_tail = 0x80;

/* The C library's names for dos/runtime.cpp, and libgcc's 64-bit
   division, which the compiler calls. */
memcpy = dos_memcpy;
memmove = dos_memmove;
memset = dos_memset;
memchr = dos_memchr;
strlen = dos_strlen;
__udivmoddi4 = dos_udivmod64;
__udivdi3 = dos_udiv64;

SECTIONS
{
    . = 0x100;
    .text : { KEEP(*(.startup)) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    image_end = .;
    .bss (NOLOAD) : {
        bss_start = .;
        *(.bss .bss.* COMMON)
        bss_end = .;
    }
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

/* The stack grows down from the top of the segment. */
ASSERT(bss_end <= 0xE000, "the program leaves too little of its segment for the stack")
/* Each program is kept under 32 KB, a link past it failing here. The
   real bound is the 64 KiB segment: image and bss below 0xE000 (above),
   the stack above. An image under 32 KB leaves its bss 24 KB below
   0xE000; the dry run, the largest image, needs 2 KB of it. */
ASSERT(image_end - 0x100 < 32768, "the program's image is not under 32 KB")
