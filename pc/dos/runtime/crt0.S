// Start-up of a tiny-model .COM: DOS has set CS = DS = ES = SS to the
// program segment prefix and jumped to offset 100h. gcc's 16-bit code
// addresses through the full 32-bit registers, so the upper halves of the
// stack and frame pointers must be zero, and the stack must lie within the
// memory DOS gave us. Up to the machine check, 8086 code only: on an older
// processor the program must still say why it will not run.
// The preprocessor would read the architecture i386 as the number 1.
#undef i386
        .code16
        .arch   i8086
        .section .start, "ax"
        .globl _start
_start:
        cld
        call    check_machine
        test    %dx, %dx
        jnz     refuse
        // The word at 2 in the prefix is the segment just past our block.
        mov     %cs, %ax
        mov     2, %dx
        sub     %ax, %dx
        cmp     $__memory_paragraphs, %dx
        jb      no_memory
        .arch   i386
        .arch   .387
        mov     $__stack_top, %esp
        xor     %ebp, %ebp
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb
        // The heap and the stack are painted, so that what a run used of
        // them shows in its memory afterwards.
        mov     $__bss_end, %di
        mov     $__stack_top, %cx
        sub     %di, %cx
        mov     $0xA5, %al
        rep stosb
        fninit
        calll   start_program

        .arch   i8086
no_memory:
        mov     $no_memory_text, %dx
        mov     $no_memory_text_end - no_memory_text, %cx
// DX the message, CX its length: on the error stream, then status 1.
refuse:
        mov     $0x4000, %ax
        mov     $2, %bx
        int     $0x21
        mov     $0x4C01, %ax
        int     $0x21

no_memory_text:
        .ascii  "Not enough memory to run this program\r\n"
no_memory_text_end:

        .section .note.GNU-stack, "", @progbits
