// The pieces of CHECKS.COM that C++ cannot express: the start-up machine
// check called with the trap flag set, and the single-step handler that
// hands each step to C++, which plays an older machine's answers.
#undef i386
        .code16
        .text

// uint32_t run_machine_check(bool traced), -mregparm=3: traced in AL.
// Returns the check's CX in the upper half, its DX in the lower.
        .globl  _Z17run_machine_checkb
_Z17run_machine_checkb:
        push    %ebp
        push    %esi
        push    %edi
        push    %ebx
        test    %al, %al
        jz      1f
        // The trap comes after every instruction from the call on.
        pushf
        pop     %ax
        or      $0x0100, %ax
        push    %ax
        popf
1:
        call    check_machine
        pushf
        pop     %ax
        and     $0xFEFF, %ax
        push    %ax
        popf
        movzwl  %cx, %eax
        shl     $16, %eax
        mov     %dx, %ax
        pop     %ebx
        pop     %edi
        pop     %esi
        pop     %ebp
        retl

// INT 1: the registers as the step left them, then its IP, CS and FLAGS,
// then the traced code's stack, as struct trace_frame for on_trace.
        .globl  trace_entry
trace_entry:
        pushal
        mov     %esp, %eax
        cld
        calll   on_trace
        popal
        iret

        .section .note.GNU-stack, "", @progbits
