/* A tiny-model .COM: one 64 KiB segment, the program segment prefix below
   100h, then code, constants and data as they lie in the file, then what
   the file need not hold: zeroed data, the heap and the stack. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

/* Measured in the editor's heaviest paths: about 5.2 KiB of heap at most
   (the saved screen, a dialog's box, the mouse record, file names) and
   about 600 bytes of stack (a load, the contrast screen). The stack keeps
   over 2 KiB more for the BIOS, the mouse driver and resident programs'
   interrupt handlers, which run on it; tests/dos checks both margins after
   such a run, and that the whole program still runs with 37 KiB free:
   every byte here counts there (the stack gave 80 of its spare bytes
   to the code that escapes the messages, the heap 64 to the mouse's
   wheel). */
HEAP_SIZE = DEFINED(HEAP_SIZE) ? HEAP_SIZE : 6336;
STACK_SIZE = DEFINED(STACK_SIZE) ? STACK_SIZE : 2736;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.start))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    __init_array_end = .;
  }
  .data : { *(.data .data.*) }
  __image_end = .;

  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  .heap (NOLOAD) : ALIGN(4) {
    __heap_start = .;
    . += HEAP_SIZE;
    __heap_end = .;
  }
  .stack (NOLOAD) : ALIGN(4) {
    __stack_bottom = .;
    . += STACK_SIZE;
    __stack_top = .;
  }
  __memory_paragraphs = (__stack_top + 15) / 16;

  /* 32-bit addressing must never carry past the segment: the stack's top
     stays below 64 KiB so that SP never wraps. */
  ASSERT(__stack_top <= 0xFFF0, "code, data, heap and stack do not fit in one 64 KiB segment")

  /DISCARD/ : {
    *(.eh_frame .eh_frame_hdr .comment .note .note.*)
  }
}
