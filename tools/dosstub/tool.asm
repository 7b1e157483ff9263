; Stand-in for the game's tools (setup, the map editor, the help programs): records the switches
; it was given in TOOL.TXT in the current directory, so a test sees which directory DOS was in,
; and ends at once. As SETUP.EXE it needs SETMAIN.EXE beside it, as the real setup does: without
; it, it says "Spawn Error: No such file or directory" and ends with error code 1.
        cpu     8086
        org     100h

start:
        mov     dx, tool_name
        call    record_tail
        mov     dx, msg_title
        call    print
        call    is_setup
        jnc     .done
        mov     ax, 3D00h
        mov     dx, setmain_name
        int     21h
        jnc     .has_setmain
        mov     dx, msg_spawn
        call    print
        mov     ax, 4C01h
        int     21h
.has_setmain:
        mov     bx, ax
        mov     ah, 3Eh
        int     21h
.done:
        mov     ax, 4C00h
        int     21h

; Carry set when this program's own file (named after the environment) is SETUP.EXE.
is_setup:
        push    es
        mov     es, [2Ch]
        xor     di, di
.next:
        cmp     byte [es:di], 0         ; an empty string ends the environment
        je      .env_end
.string:
        inc     di
        cmp     byte [es:di], 0
        jne     .string
        inc     di
        jmp     .next
.env_end:
        add     di, 3                   ; past the zero and the count of strings that follow
        mov     si, di
.length:
        cmp     byte [es:si], 0
        je      .end_of_path
        inc     si
        jmp     .length
.end_of_path:
        sub     si, setup_len
        cmp     si, di
        jb      .no
        mov     bx, setup_name
        mov     cx, setup_len
.compare:
        mov     al, [es:si]
        cmp     al, 'a'
        jb      .upper
        cmp     al, 'z'
        ja      .upper
        sub     al, 20h
.upper:
        cmp     al, [bx]
        jne     .no
        inc     si
        inc     bx
        loop    .compare
        pop     es
        stc
        ret
.no:
        pop     es
        clc
        ret

%include "common.inc"

tool_name    db  'TOOL.TXT', 0
setmain_name db  'SETMAIN.EXE', 0
setup_name   db  '\SETUP.EXE'
setup_len    equ $ - setup_name
msg_title    db  'Game tool stand-in (Zentrel demo).', 13, 10, '$'
msg_spawn    db  'Spawn Error: No such file or directory', 13, 10, '$'
