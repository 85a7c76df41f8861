// HUEM's answers to DOS's two calls for the user's say. Ctrl-C and
// Ctrl-Break reach INT 23h from the keyboard status check of every pass
// of the editor's loop; DOS's own answer would end the program there, with
// the screen, cursor and mouse not given back, so a break is ignored. A
// critical error (an empty drive, a write-protected disk) reaches INT 24h,
// where DOS would ask "Abort, Retry, Fail?" over the editor, and Abort
// would end it the same way: the answer is Fail, so the call that met the
// error fails and the command says so as it does for any failure. Neither
// vector needs putting back: DOS takes both from the program's prefix at
// its end.
        .code16
        .text

// void install_dos_handlers(), with gcc's -mregparm=3.
        .globl  _Z20install_dos_handlersv
_Z20install_dos_handlersv:
        mov     $0x2523, %ax
        mov     $ignore_break, %dx
        int     $0x21
        // DOS 2 knows no Fail (it came with DOS 3): there its question stays.
        mov     $0x3000, %ax
        push    %ebx
        int     $0x21
        pop     %ebx
        cmp     $3, %al
        jb      1f
        mov     $0x2524, %ax
        mov     $fail_critical_error, %dx
        int     $0x21
1:
        retl

// IRET, not RETF: DOS then carries on with the call it was making.
        .globl  ignore_break
ignore_break:
        iret

// AL=3: Fail. Everything else as DOS left it.
        .globl  fail_critical_error
fail_critical_error:
        mov     $3, %al
        iret

        .section .note.GNU-stack, "", @progbits
