// MOUSE0.COM: the least a mouse driver may answer, left resident. Its
// reset says AX=FFFFh with BX=0 ("other than two buttons"), which is as
// much a mouse as any; every other call leaves the registers alone, but
// for the position-and-buttons call, which finds nothing pressed at 0,0.
        .code16
        .arch   i8086
        .text
        .globl  _start
_start:
        jmp     install

driver:
        cmp     $0, %ax
        jne     1f
        mov     $0xFFFF, %ax
        xor     %bx, %bx
        iret
1:
        cmp     $3, %ax
        jne     2f
        xor     %bx, %bx
        xor     %cx, %cx
        xor     %dx, %dx
2:
        iret
resident_end:

install:
        mov     $0x2533, %ax
        mov     $driver, %dx
        int     $0x21
        // Keep the prefix and the driver, in paragraphs, rounded up.
        mov     $((resident_end - _start + 0x100 + 15) / 16), %dx
        mov     $0x3100, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits
