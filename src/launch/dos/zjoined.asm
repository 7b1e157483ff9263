; Run by DOSBox after each "ipxnet connect" of a player joining a network game, whose output went
; to Y:\IPXNET.TXT: ends with errorlevel 0 when DOSBox's IPX tunnel said it is connected ("IPX
; Tunneling Client connected to server at ...", or "already connected"), 1 otherwise. Assembled
; with nasm -f bin; DosBoxNetwork.cpp holds the bytes, and a test checks they are this source's.
        cpu     8086
        org     100h

        cld
        mov     ax, 3D00h               ; open for reading
        mov     dx, name
        int     21h
        jc      no
        mov     bx, ax
        mov     ah, 3Fh                 ; read
        mov     cx, 255
        mov     dx, buffer
        int     21h
        jc      no
        mov     cx, ax                  ; bytes read
        mov     ah, 3Eh                 ; close
        int     21h
        mov     si, buffer
scan:
        cmp     cx, wanted_len
        jb      no
        push    si
        push    cx
        mov     di, wanted
        mov     cx, wanted_len
        repe    cmpsb
        pop     cx
        pop     si
        je      yes
        inc     si
        dec     cx
        jmp     scan
yes:
        mov     ax, 4C00h
        int     21h
no:
        mov     ax, 4C01h
        int     21h

name    db      'Y:\IPXNET.TXT', 0
wanted  db      ' connected'
wanted_len equ  $ - wanted
buffer:
