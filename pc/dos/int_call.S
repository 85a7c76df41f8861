// int_call (number, regs) with gcc's -mregparm=3: number in AL, regs in EDX.
// The int instruction takes its number as an immediate, so the number is
// written into the instruction itself; the jump that follows the write
// makes the older processors drop what they had already prefetched.
// Offsets of struct pc_regs: ax 0, bx 2, cx 4, dx 6, buf 8.
// What the service may change and what comes back is the contract at the
// top of seam.cpp.
        .code16
        .text
// The C++ name of void int_call(uint8_t, pc_regs *).
        .globl  _Z8int_callhP7pc_regs
_Z8int_callhP7pc_regs:
        push    %ebp
        push    %esi
        push    %edi
        push    %ebx
        push    %edx
        push    %ds
        push    %es
        cmpb    %al, int_number
        je      1f
        movb    %al, int_number
        jmp     1f
1:
        mov     %edx, %esi
        // ES:DX: the buffer when there is one, else the plain DX.
        mov     8(%esi), %edx
        test    %edx, %edx
        jnz     2f
        mov     6(%esi), %dx
2:
        mov     0(%esi), %ax
        mov     2(%esi), %bx
        mov     4(%esi), %cx
        .byte   0xCD
int_number:
        .byte   0x21
        cld
        pop     %es
        pop     %ds
        pop     %esi
        mov     %ax, 0(%esi)
        mov     %bx, 2(%esi)
        mov     %cx, 4(%esi)
        mov     %dx, 6(%esi)
        pop     %ebx
        pop     %edi
        pop     %esi
        pop     %ebp
        retl

        .section .note.GNU-stack, "", @progbits
