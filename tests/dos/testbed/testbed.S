// The two pieces of the test runner that C++ cannot express: starting a
// child program, and an INT 33h entry that the child's calls come through.
        .code16
        .text

// uint16_t exec_program(const char *path, void *block), -mregparm=3: path
// in EAX, the EXEC parameter block in EDX. Returns 0 or the DOS error.
// DOS 2 gave back neither SS nor SP after EXEC, so both are restored from
// what is kept in our code segment.
        .globl  _Z12exec_programPKcPv
_Z12exec_programPKcPv:
        push    %ebp
        push    %esi
        push    %edi
        push    %ebx
        push    %ds
        push    %es
        mov     %esp, %cs:exec_saved_esp
        mov     %edx, %ebx
        mov     %eax, %edx
        mov     $0x4B00, %ax
        int     $0x21
        mov     %cs, %bx
        mov     %bx, %ss
        mov     %cs:exec_saved_esp, %esp
        pop     %es
        pop     %ds
        jc      1f
        xor     %ax, %ax
1:
        movzwl  %ax, %eax
        cld
        pop     %ebx
        pop     %edi
        pop     %esi
        pop     %ebp
        retl

exec_saved_esp:
        .long   0

// INT 33h from the child: its registers go to serve_mouse (struct
// mouse_call, ax bx cx dx) on a stack of our own, since the child's stack
// is not in our segment, and the answer comes back in AX to DX.
        .globl  mouse_entry
mouse_entry:
        mov     %ax, %cs:mouse_call_regs
        mov     %bx, %cs:mouse_call_regs+2
        mov     %cx, %cs:mouse_call_regs+4
        mov     %dx, %cs:mouse_call_regs+6
        push    %ds
        push    %es
        pushal
        mov     %ss, %cs:mouse_saved_ss
        mov     %esp, %cs:mouse_saved_esp
        mov     %cs, %ax
        mov     %ax, %ss
        mov     $mouse_stack_top, %esp
        mov     %ax, %ds
        mov     %ax, %es
        cld
        mov     $mouse_call_regs, %eax
        calll   serve_mouse
        mov     %cs:mouse_saved_ss, %ss
        mov     %cs:mouse_saved_esp, %esp
        popal
        pop     %es
        pop     %ds
        mov     %cs:mouse_call_regs, %ax
        mov     %cs:mouse_call_regs+2, %bx
        mov     %cs:mouse_call_regs+4, %cx
        mov     %cs:mouse_call_regs+6, %dx
        iret

mouse_call_regs:
        .word   0, 0, 0, 0
mouse_saved_ss:
        .word   0
mouse_saved_esp:
        .long   0

// INT 21h while the program runs: its input-status calls (AH=0Bh) are
// counted, and every call goes on to DOS as it came.
        .globl  dos_entry
dos_entry:
        cmp     $0x0B, %ah
        jne     1f
        incw    %cs:dos_status_calls
1:
        ljmp    *%cs:dos_vector

        .globl  dos_vector, dos_status_calls
dos_vector:
        .word   0, 0
dos_status_calls:
        .word   0

        .bss
        .balign 4
        .space  1024
mouse_stack_top:

        .section .note.GNU-stack, "", @progbits
