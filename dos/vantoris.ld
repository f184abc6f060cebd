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

/* The one bound of each program, asserted as it is linked: DOS gives a
   .COM program one 64 KiB segment (the start-up refuses less) with SP at
   its top. The image starts at 100h, the zeroed data follows it and the
   stack grows down from the top towards them, so image, zeroed data and
   stack_room must fit below 10000h together. The image alone has no
   bound of its own: what the zeroed data takes, the code cannot, and
   VANTORIS.COM, whose zeroed data holds the gap fill's 32 KiB of zeros,
   has the least room for code. stack_room keeps 8 KiB for the stack:
   the deepest chain of frames, the dry run's, takes over half of it
   (bench/results.md), and an interrupt taken during the run pushes onto
   the same stack. */
stack_room = 0x2000;
ASSERT(bss_end <= 0x10000 - stack_room,
       "the program's image, zeroed data and stack do not fit in its 64 KiB segment")
