; Stand-in for the game: records the switches it was given in ARGS.TXT and what it finds to load
; in SEEN.TXT (the first bytes of USER.CON, and whether KVUSER.MAP is there), shows the switches,
; and waits for a key or for the number of seconds written in WAIT.TXT (10 when there is no such
; file), so tests end at once and a player trying the demo has time to look.
        cpu     8086
        org     100h

start:
        mov     dx, args_name
        call    record_tail
        jnc     .recorded
        mov     dx, msg_nofile
        call    print
.recorded:
        call    record_seen
        mov     dx, msg_title
        call    print
        call    print_tail

        call    read_wait_seconds       ; AX = seconds
        cmp     ax, 3600                ; the tick difference below is one 16-bit word
        jbe     .capped
        mov     ax, 3600
.capped:
        mov     bx, ax
        mov     cx, 18                  ; 18.2 ticks a second: seconds * 18 + seconds / 5
        mul     cx
        xchg    ax, bx
        xor     dx, dx
        mov     cx, 5
        div     cx
        add     bx, ax
        mov     [ticks], bx
        test    bx, bx
        jz      exit

        mov     dx, msg_wait
        call    print
        push    ds
        mov     ax, 40h
        mov     ds, ax
        mov     si, [6Ch]               ; BIOS tick count, low word
        pop     ds
.wait:
        sti
        hlt
        mov     ah, 01h                 ; key waiting?
        int     16h
        jnz     .key
        push    ds
        mov     ax, 40h
        mov     ds, ax
        mov     ax, [6Ch]
        pop     ds
        sub     ax, si
        cmp     ax, [ticks]
        jb      .wait
        jmp     exit
.key:
        xor     ah, ah                  ; take the key so it does not reach the DOS prompt
        int     16h
exit:
        mov     ax, 4C00h
        int     21h

; AX = the decimal number at the start of WAIT.TXT, or 10 when the file cannot be read.
read_wait_seconds:
        mov     dx, wait_name
        mov     di, numbuf
        mov     cx, 5
        call    read_start
        jc      .default
        mov     si, numbuf
        xor     ax, ax
        jcxz    .default
.digit:
        mov     bl, [si]
        sub     bl, '0'
        cmp     bl, 9
        ja      .end
        mov     dx, 10
        mul     dx
        xor     bh, bh
        add     ax, bx
        inc     si
        loop    .digit
.end:
        ret
.default:
        mov     ax, 10
        ret

; Reads up to CX bytes from the start of the file named at DS:DX into DS:DI. Carry set when the
; file cannot be opened or read; otherwise CX = the bytes read.
read_start:
        push    cx
        mov     ax, 3D00h
        int     21h
        pop     cx
        jc      .done
        mov     bx, ax
        mov     ah, 3Fh
        mov     dx, di
        int     21h
        pushf
        push    ax
        mov     ah, 3Eh
        int     21h
        pop     cx                      ; bytes read
        popf
.done:
        ret

; SEEN.TXT: up to 64 bytes from the start of USER.CON (or "no USER.CON"), then a line that says
; whether KVUSER.MAP can be opened: what the real game would read at its start.
record_seen:
        mov     ah, 3Ch                 ; create or truncate
        xor     cx, cx
        mov     dx, seen_name
        int     21h
        jc      .done
        mov     [seen_handle], ax
        mov     dx, user_name
        mov     di, seenbuf
        mov     cx, 64
        call    read_start
        jc      .nouser
        mov     dx, seenbuf
        jmp     .user
.nouser:
        mov     dx, msg_nouser
        mov     cx, msg_nouser_len
.user:
        mov     bx, [seen_handle]
        mov     ah, 40h
        int     21h
        mov     ax, 3D00h
        mov     dx, map_name
        int     21h
        jc      .nomap
        mov     bx, ax
        mov     ah, 3Eh
        int     21h
        mov     dx, msg_map
        mov     cx, msg_map_len
        jmp     .map
.nomap:
        mov     dx, msg_nomap
        mov     cx, msg_nomap_len
.map:
        mov     bx, [seen_handle]
        mov     ah, 40h
        int     21h
        mov     bx, [seen_handle]
        mov     ah, 3Eh
        int     21h
.done:
        ret

%include "common.inc"

args_name   db  'ARGS.TXT', 0
wait_name   db  'WAIT.TXT', 0
msg_title   db  'Duke Nukem 3D stand-in (Zentrel demo). Switches:', '$'
msg_wait    db  'Press any key to end the game.', 13, 10, '$'
msg_nofile  db  'Could not write ARGS.TXT.', 13, 10, '$'
seen_name   db  'SEEN.TXT', 0
user_name   db  'USER.CON', 0
map_name    db  'KVUSER.MAP', 0
msg_map     db  13, 10, 'KVUSER.MAP found', 13, 10
msg_map_len equ $ - msg_map
msg_nomap   db  13, 10, 'no KVUSER.MAP', 13, 10
msg_nomap_len equ $ - msg_nomap
msg_nouser  db  'no USER.CON'
msg_nouser_len equ $ - msg_nouser
seen_handle dw  0
ticks       dw  0
numbuf      times 5 db 0
seenbuf     times 64 db 0
