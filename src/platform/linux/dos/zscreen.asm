; Run by DOSBox right after the game's program: writes the 80 x 25 text screen (character and
; colour bytes, as the program left it) into SCREEN.BIN of the drive Zentrel mounted its private
; run directory on, followed by the program's exit code and how it ended (DOS's "get return code"),
; so Zentrel can tell the player what the program printed last and whether it failed. Assembled
; with nasm -f bin; ScreenDump.cpp holds the bytes, and a test checks they are this source's.
        cpu     8086
        org     100h

        mov     ah, 4Dh                 ; the return code of the program that ran last
        int     21h
        mov     [code], ax
        mov     ah, 3Ch                 ; create or truncate
        xor     cx, cx
        mov     dx, name
        int     21h
        jc      done
        mov     bx, ax
        push    ds
        mov     ax, 0B800h              ; colour text screen
        mov     ds, ax
        xor     dx, dx
        mov     cx, 4000
        mov     ah, 40h                 ; write
        int     21h
        pop     ds
        mov     dx, code
        mov     cx, 2
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh                 ; close
        int     21h
done:
        mov     ax, 4C00h
        int     21h

code    dw      0                       ; exit code, then how the program ended (0: normally)
name    db      'Y:\SCREEN.BIN', 0
