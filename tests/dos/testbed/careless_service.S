// INT 7Fh for SEAM.COM: a service as careless as any BIOS or driver may
// be. It answers with AX to DX complemented, and leaves DS and ES zero,
// the upper halves of EBX, ESI, EDI and EBP changed and the direction
// flag set.
#undef i386
        .code16
        .text
        .globl  careless_service
careless_service:
        not     %ax
        not     %bx
        not     %cx
        not     %dx
        rol     $16, %ebx
        mov     $0xDEAD, %bx
        rol     $16, %ebx
        rol     $16, %esi
        mov     $0xBEEF, %si
        rol     $16, %esi
        rol     $16, %edi
        mov     $0xF00D, %di
        rol     $16, %edi
        rol     $16, %ebp
        mov     $0xCAFE, %bp
        rol     $16, %ebp
        push    $0
        pop     %ds
        push    $0
        pop     %es
        std
        iret

// uint32_t upper_halves_after_call(), -mregparm=3: EBX, ESI, EDI and EBP
// given upper halves of 1, 2, 3 and 4 around pc_int, whose service
// changes them; their upper halves afterwards, a nibble each.
        .globl  _Z23upper_halves_after_callv
_Z23upper_halves_after_callv:
        push    %ebp
        push    %esi
        push    %edi
        push    %ebx
        mov     $0x00010000, %ebx
        mov     $0x00020000, %esi
        mov     $0x00030000, %edi
        mov     $0x00040000, %ebp
        mov     $0x7F, %al
        mov     $scratch_regs, %edx
        calll   _Z6pc_inthP7pc_regs
        mov     %ebx, %eax
        shr     $16, %eax
        mov     %esi, %ecx
        shr     $12, %ecx
        or      %ecx, %eax
        mov     %edi, %ecx
        shr     $8, %ecx
        or      %ecx, %eax
        mov     %ebp, %ecx
        shr     $4, %ecx
        or      %ecx, %eax
        pop     %ebx
        pop     %edi
        pop     %esi
        pop     %ebp
        retl

        .data
        .balign 4
scratch_regs:
        .word   0, 0, 0, 0
        .long   0

        .section .note.GNU-stack, "", @progbits
