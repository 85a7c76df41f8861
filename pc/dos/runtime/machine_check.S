// Whether the machine can run the rest of the program: a 386 or later
// (gcc's 16-bit code uses 32-bit operands, FS, movzx and setcc) and a maths
// coprocessor of the 387 kind (the colour model's extended precision).
// Called before anything else, so the code up to the 386 test is 8086 code.
//
// check_machine, a near call: DX the message's offset and CX its length
// when the machine will not do, else DX 0. AX and BX are changed.
// The preprocessor would read the architecture i386 as the number 1.
#undef i386
        .code16
        .text
        .arch   i8086
        .globl  check_machine
check_machine:
        pushf
        pop     %ax
        mov     %ax, %bx
        // The 8086, 8088 and 80186 keep FLAGS bits 12-15 set, whatever is
        // popped into them.
        and     $0x0FFF, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xF000, %ax
        cmp     $0xF000, %ax
        je      no_386
        .arch   i286
        // Protection on: virtual 8086 mode, which only a 386 or later has.
        // There IOPL may not be ours to set, so the test below would fail.
        smsw    %ax
        test    $1, %al
        jnz     cpu_found
        // A 286 in real mode keeps bits 12-14 (IOPL and NT) clear.
        mov     %bx, %ax
        or      $0x7000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        test    $0x7000, %ax
        jz      no_386
cpu_found:
        push    %bx
        popf
        .arch   i386
        .arch   .387
        // With EM set the coprocessor's instructions trap to INT 7: no
        // coprocessor, or one left to a program's emulator.
        smsw    %ax
        test    $4, %al
        jnz     no_387
        fninit
        movw    $0x5A5A, fpu_word
        fnstsw  fpu_word
        cmpb    $0, fpu_word
        jne     no_387
        fnstcw  fpu_word
        mov     fpu_word, %ax
        and     $0x103F, %ax
        cmp     $0x003F, %ax
        jne     no_387
        // A 287 (which a 386 may have beside it) closes the number line
        // projectively by default: its +inf and -inf compare equal.
        fld1
        fldz
        fdivrp
        fld     %st(0)
        fchs
        fcompp
        fnstsw  fpu_word
        fninit
        mov     fpu_word, %ax
        sahf
        je      no_387
        xor     %dx, %dx
        ret

no_386:
        push    %bx
        popf
        mov     $no_386_text, %dx
        mov     $no_387_text - no_386_text, %cx
        ret
no_387:
        mov     $no_387_text, %dx
        mov     $no_387_text_end - no_387_text, %cx
        ret

no_386_text:
        .ascii  "HUEM needs a 386 or later\r\n"
no_387_text:
        .ascii  "HUEM needs a maths coprocessor\r\n"
no_387_text_end:

        .data
        .balign 2
fpu_word:
        .word   0

        .section .note.GNU-stack, "", @progbits
