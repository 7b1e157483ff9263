; Stand-in for the game: records the switches it was given in ARGS.TXT and what it finds to load
; in SEEN.TXT (the first bytes of USER.CON, and whether KVUSER.MAP is there) and the Sound Blaster
; DOSBox offers in SOUND.TXT, shows the switches,
; reads them as the real game does and says what it took, as the real game prints it ("Cooperative
; play.", "Respawn on.", ...), also into MODES.TXT with the skill, what respawns and the players.
; Like the real game it stops at once when DUKE3D.GRP is missing, saying so. Otherwise it waits for
; a key or for the number of seconds written in WAIT.TXT (10 when there is no such file), so tests
; end at once and a player trying the demo has time to look.
; Assembled once as 1.3d and once with VERSION15 defined, which reads the switches as 1.4/1.5 does.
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
        call    record_sound
        mov     dx, msg_title
        call    print
        call    print_tail
        call    read_switches
        call    report_modes

        ; Without its data file the game stops at once, with its own message.
        mov     ax, 3D00h
        mov     dx, grp_name
        int     21h
        jnc     .has_grp
        mov     dx, msg_nogrp
        call    print
        mov     ax, 4C01h
        int     21h
.has_grp:
        mov     bx, ax
        mov     ah, 3Eh
        int     21h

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

; SOUND.TXT: the BLASTER variable of the environment, where DOSBox says which Sound Blaster it
; emulates (address, interrupt, DMA channels, model): the card the game's sound talks to. "no
; BLASTER" when there is none.
record_sound:
        mov     ah, 3Ch                 ; create or truncate
        xor     cx, cx
        mov     dx, sound_name
        int     21h
        jc      .done
        mov     bx, ax
        push    ds
        mov     es, [2Ch]               ; the environment's segment, from the PSP
        xor     di, di
.entry:
        cmp     byte [es:di], 0         ; an empty string ends the block
        je      .none
        mov     si, blaster_key
        mov     cx, blaster_key_len
        push    di
.compare:
        mov     al, [si]
        cmp     al, [es:di]
        jne     .other
        inc     si
        inc     di
        loop    .compare
        pop     ax                      ; found: ES:DI is the value, up to its 0
        mov     dx, di
        xor     cx, cx
.length:
        cmp     byte [es:di], 0
        je      .write
        inc     di
        inc     cx
        jmp     .length
.write:
        push    es
        pop     ds
        mov     ah, 40h
        int     21h
        pop     ds
        jmp     .close
.other:
        pop     di
.skip:
        cmp     byte [es:di], 0         ; on to the end of this string
        je      .next
        inc     di
        jmp     .skip
.next:
        inc     di
        jmp     .entry
.none:
        pop     ds
        mov     dx, msg_noblaster
        mov     cx, msg_noblaster_len
        mov     ah, 40h
        int     21h
.close:
        mov     ah, 3Eh
        int     21h
.done:
        push    ds                      ; the rest of the program takes ES = DS, as a .COM starts
        pop     es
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

;; ---- How the game reads its switches ----

; Walks the command tail (PSP 81h, ended by a CR) word by word; a word that starts with / or -
; is a switch, its letter in either case. What the game would print goes into the modes text.
read_switches:
        mov     si, 81h
.next:
        mov     al, [si]
        cmp     al, 13
        je      .done
        cmp     al, ' '
        je      .blank
        cmp     al, 9
        je      .blank
        cmp     al, '/'
        je      .switch
        cmp     al, '-'
        jne     .skip_word
.switch:
        mov     al, [si + 1]
        cmp     al, 13
        je      .skip_word
        or      al, 20h                 ; lower case
        mov     dl, [si + 2]            ; the character after the letter (at most the CR)
        cmp     al, 'c'
        jne     .not_c
        call    switch_c
        jmp     .skip_word
.not_c:
        cmp     al, 'm'
        jne     .not_m
        mov     al, dl
        or      al, 20h
        cmp     al, 'a'                 ; -map is the user map, not "no monsters"
        je      .skip_word
        mov     dx, msg_monsters_off
        call    add_line
        jmp     .skip_word
.not_m:
        cmp     al, 't'
        jne     .not_t
        call    switch_t
        jmp     .skip_word
.not_t:
        cmp     al, 's'
        jne     .not_s
        lea     di, [si + 2]
        call    read_number
%ifdef VERSION15
        xor     dx, dx                  ; skill = number mod 5
        mov     cx, 5
        div     cx
        mov     ax, dx
%endif
        mov     [skill], ax
        mov     byte [has_skill], 1
        cmp     ax, 4                   ; Damn I'm Good brings monsters back
        jne     .skip_word
        mov     byte [respawn_monsters], 1
        jmp     .skip_word
.not_s:
        cmp     al, 'q'
        jne     .not_q
%ifdef VERSION15
        mov     dx, msg_fake
        call    add_line
        mov     ax, 1                   ; a bare /q is one player
        cmp     byte [si + 2], ' '
        je      .players
        cmp     byte [si + 2], 9
        je      .players
        cmp     byte [si + 2], 13
        je      .players
        lea     di, [si + 2]
        call    read_number
        xor     dx, dx
        mov     cx, 17
        div     cx
        mov     ax, dx
%else
        lea     di, [si + 2]
        call    read_number
%endif
.players:
        mov     [players], ax
        mov     byte [has_players], 1
        jmp     .skip_word
.not_q:
%ifdef VERSION15
        cmp     al, 'a'
        jne     .skip_word
        mov     dx, msg_ai
        call    add_line
%endif
.skip_word:
        mov     al, [si]
        cmp     al, 13
        je      .done
        cmp     al, ' '
        je      .next
        cmp     al, 9
        je      .next
        inc     si
        jmp     .skip_word
.blank:
        inc     si
        jmp     .next
.done:
        ret

; /c: DL is the character after the letter.
switch_c:
%ifdef VERSION15
        mov     bx, msg_coop            ; 2 Coop, 3 DukeMatch (no spawn), else DukeMatch (spawn)
        cmp     dl, '2'
        je      .say
        mov     bx, msg_nospawn
        cmp     dl, '3'
        je      .say
%else
        mov     bx, msg_coop            ; 1 Coop, 2 DukeMatch (no spawn), else DukeMatch (spawn)
        cmp     dl, '1'
        je      .say
        mov     bx, msg_nospawn
        cmp     dl, '2'
        je      .say
%endif
        mov     bx, msg_spawn
.say:
        mov     dx, bx
        jmp     add_line

; /t: DL is the character after the letter.
switch_t:
%ifdef VERSION15
        cmp     dl, '1'                 ; 1 monsters, 2 items, 3 inventory, anything else all
        je      .monsters
        cmp     dl, '2'
        je      .items
        cmp     dl, '3'
        je      .inventory
%else
        cmp     dl, '0'                 ; 0 monsters, 1 items, 2 inventory, x all
        je      .monsters
        cmp     dl, '1'
        je      .items
        cmp     dl, '2'
        je      .inventory
        mov     al, dl
        or      al, 20h
        cmp     al, 'x'
        jne     .say
%endif
        mov     byte [respawn_monsters], 1
        mov     byte [respawn_items], 1
        mov     byte [respawn_inventory], 1
        jmp     .say
.monsters:
        mov     byte [respawn_monsters], 1
        jmp     .say
.items:
        mov     byte [respawn_items], 1
        jmp     .say
.inventory:
        mov     byte [respawn_inventory], 1
.say:
        mov     dx, msg_respawn
        jmp     add_line

; AX = the decimal number at DS:DI (C's atol: 0 when no digit comes first).
read_number:
        xor     ax, ax
.digit:
        mov     bl, [di]
        sub     bl, '0'
        cmp     bl, 9
        ja      .end
        cmp     ax, 6553                ; stays within 16 bits
        jae     .end
        mov     cx, 10
        mul     cx
        xor     bh, bh
        add     ax, bx
        inc     di
        jmp     .digit
.end:
        ret

; Appends the 0-terminated text at DS:DX and a line end to the modes text.
add_line:
        call    add_text
        mov     dx, crlf0
        jmp     add_text

; Appends the 0-terminated text at DS:DX to the modes text (it has room for every line).
add_text:
        push    si
        mov     si, dx
        mov     di, [modes_end]
.copy:
        lodsb
        test    al, al
        jz      .end
        cmp     di, modes_buffer_end
        jae     .copy
        stosb
        jmp     .copy
.end:
        mov     [modes_end], di
        pop     si
        ret

; Appends AX in decimal.
add_number:
        mov     di, numtext + 5
        mov     byte [di], 0
        mov     cx, 10
.digit:
        xor     dx, dx
        div     cx
        add     dl, '0'
        dec     di
        mov     [di], dl
        test    ax, ax
        jnz     .digit
        mov     dx, di
        jmp     add_text

; The state the switches left, after the lines printed on the way; then shows the whole text
; and writes it into MODES.TXT.
report_modes:
        cmp     byte [has_skill], 0
        je      .no_skill
        mov     dx, msg_skill
        call    add_text
        mov     ax, [skill]
        call    add_number
        mov     dx, msg_dot
        call    add_line
.no_skill:
        cmp     byte [respawn_monsters], 0
        je      .no_monsters
        mov     dx, msg_res_monsters
        call    add_line
.no_monsters:
        cmp     byte [respawn_items], 0
        je      .no_items
        mov     dx, msg_res_items
        call    add_line
.no_items:
        cmp     byte [respawn_inventory], 0
        je      .no_inventory
        mov     dx, msg_res_inventory
        call    add_line
.no_inventory:
        cmp     byte [has_players], 0
        je      .no_players
        mov     dx, msg_players
        call    add_text
        mov     ax, [players]
        call    add_number
        mov     dx, msg_dot
        call    add_line
.no_players:
        mov     cx, [modes_end]
        sub     cx, modes_buffer
        mov     ah, 40h
        mov     bx, 1
        mov     dx, modes_buffer
        int     21h
        mov     ah, 3Ch                 ; create or truncate
        xor     cx, cx
        mov     dx, modes_name
        int     21h
        jc      .done
        mov     bx, ax
        mov     cx, [modes_end]
        sub     cx, modes_buffer
        mov     ah, 40h
        mov     dx, modes_buffer
        int     21h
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
sound_name  db  'SOUND.TXT', 0
blaster_key db  'BLASTER='
blaster_key_len equ $ - blaster_key
msg_noblaster db 'no BLASTER'
msg_noblaster_len equ $ - msg_noblaster
user_name   db  'USER.CON', 0
map_name    db  'KVUSER.MAP', 0
msg_map     db  13, 10, 'KVUSER.MAP found', 13, 10
msg_map_len equ $ - msg_map
msg_nomap   db  13, 10, 'no KVUSER.MAP', 13, 10
msg_nomap_len equ $ - msg_nomap
msg_nouser  db  'no USER.CON'
msg_nouser_len equ $ - msg_nouser
modes_name  db  'MODES.TXT', 0
grp_name    db  'DUKE3D.GRP', 0
msg_nogrp   db  "Could not find group file 'DUKE3D.GRP'.", 13, 10, '$'
msg_spawn   db  'Dukematch (spawn).', 0
msg_coop    db  'Cooperative play.', 0
msg_nospawn db  'Dukematch (no spawn).', 0
msg_monsters_off db 'Monsters off.', 0
msg_respawn db  'Respawn on.', 0
msg_fake    db  'Fake multiplayer mode.', 0
msg_ai      db  'Other player AI.', 0
msg_skill   db  'Skill ', 0
msg_players db  'Players ', 0
msg_dot     db  '.', 0
msg_res_monsters db 'Monsters respawn.', 0
msg_res_items db 'Items respawn.', 0
msg_res_inventory db 'Inventory respawns.', 0
crlf0       db  13, 10, 0
has_skill   db  0
has_players db  0
respawn_monsters db 0
respawn_items db 0
respawn_inventory db 0
skill       dw  0
players     dw  0
modes_end   dw  modes_buffer
numtext     times 6 db 0
seen_handle dw  0
ticks       dw  0
numbuf      times 5 db 0
seenbuf     times 64 db 0
modes_buffer times 1024 db 0
modes_buffer_end:
