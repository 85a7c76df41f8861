// Start-up of a tiny-model .COM: DOS has set CS = DS = ES = SS to the
// program segment prefix and jumped to offset 100h. gcc's 16-bit code
// addresses through the full 32-bit registers, so the upper halves of the
// stack and frame pointers must be zero, and the stack must lie within the
// memory DOS gave us.
        .code16
        .section .start, "ax"
        .globl _start
_start:
        cld
        // The word at 2 in the prefix is the segment just past our block.
        mov     %cs, %ax
        mov     2, %dx
        sub     %ax, %dx
        cmp     $__memory_paragraphs, %dx
        jb      no_memory
        mov     $__stack_top, %esp
        xor     %ebp, %ebp
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb
        fninit
        calll   start_program

no_memory:
        mov     $0x4000, %ax
        mov     $2, %bx
        mov     $no_memory_text_end - no_memory_text, %cx
        mov     $no_memory_text, %dx
        int     $0x21
        mov     $0x4C01, %ax
        int     $0x21

no_memory_text:
        .ascii  "Not enough memory to run this program\r\n"
no_memory_text_end:

        .section .note.GNU-stack, "", @progbits
