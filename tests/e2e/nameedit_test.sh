#!/usr/bin/env bash
# nameedit in a real terminal (tmux, UTF-8): the stock names in an empty directory with the
# help panel, moving, editing two names (one with a typed umlaut), saving, quitting, the
# PLANET.NM written, and the terminal as it was before; a FIFO in place of PLANET.NM; a
# terminal of 80 x 24 is refused.
set -u
source "$(dirname "$0")/tmux_lib.sh" "$1" nameedit-e2e

# An empty directory: the stock names, the warning already gone.
mkdir "$work/game"
start_shell main "$work/game" 25
tm send-keys -t main "echo earlier output; nameedit; echo rc=\$?" Enter
wait_for main '[S] save - [Q] quit'
expect_row main 1 '   1: Ceti Alpha one                       2: Orionis I'
expect_row main 2 '   3: Wolf 359                             4: Alioth'
expect_row main 21 ''
expect_row main 22 " -> ${bar:4}[◄─┘] change name"
expect_row main 23 "${bar}[C] check for dup names"
expect_row main 24 "${bar}[O] use original names"
expect_row main 25 "${bar}[S] save - [Q] quit"
screen main | grep -q Warning && fail "the warning is still on the screen"
[ "$(screen main | grep -oE '[0-9]+: ' | wc -l)" -eq 40 ] || fail "not 40 entries shown"
cursor=$(tm display -p -t main '#{cursor_x},#{cursor_y}')
[ "$cursor" = "4,21" ] || fail "cursor at $cursor, expected after the prompt (4,21 from 0)"
tm capture-pane -p -e -t main | head -1 | grep -q $'\e\\[44m   1: Ceti' || fail "entry 1 is not on blue"

# End, then Home again.
tm send-keys -t main End
wait_for main ' 500: Fantasia'
expect_row main 1 ' 461: Tikal                              462: Markab'
tm send-keys -t main Home
wait_for main '   1: Ceti Alpha one'

# Planet 1: Home in the field, insert "New ".
tm send-keys -t main Enter
wait_for main '[Ins] toggle insert mode'
expect_row main 22 " -> Ceti Alpha one......${bar:24}[←][→][Pos1][End] move cursor"
expect_row main 25 "${bar}[◄─┘] accept input"
tm send-keys -t main Home 'New ' Enter
wait_for main '   1: New Ceti Alpha one'
# Planet 2: Right, two Backspaces, a typed ü; then an Esc in the field changes nothing.
tm send-keys -t main Right Enter
wait_for main '[Ins] toggle insert mode'
# A stray byte that forms no character (0xC3 without its second byte) is dropped.
tm send-keys -t main BSpace BSpace
tm send-keys -t main -H c3
tm send-keys -t main 'ü' Enter
wait_for main '2: Orionisü'
tm send-keys -t main Enter
wait_for main '[Ins] toggle insert mode'
tm send-keys -t main Escape
wait_for main ' -> ....................'
tm send-keys -t main Enter
wait_for main '[C] check for dup names'
expect_row main 1 '   1: New Ceti Alpha one                   2: Orionisü'
# Planet 3: End, three Lefts, Del, then overwrite mode: "Wolf 359" becomes "Wolf 69".
tm send-keys -t main Right Enter
wait_for main '[Ins] toggle insert mode'
tm send-keys -t main End Left Left Left DC IC 6 Enter
wait_for main '   3: Wolf 69 '
# PgDn scrolls, PgUp, Up and Down come back.
tm send-keys -t main PgDn
wait_for main '  42: '
expect_row main 1 '   5: Cursa                                6: Indigo'
tm send-keys -t main PgUp Down Up
wait_for main '   3: Wolf 69 '
expect_row main 1 '   3: Wolf 69                              4: Alioth'
tm send-keys -t main Home
wait_for main '   1: New Ceti Alpha one'

# A resized terminal gets the page again.
tm resize-window -t main -x 100 -y 30
settle main
wait_for main '   1: New Ceti Alpha one'
wait_for main '[S] save - [Q] quit'
tm resize-window -t main -x 80 -y 25
settle main

# The duplicate check, then save and quit.
tm send-keys -t main c
wait_for main 'Press any key...'
expect_row main 2 ' 26= 28: Taulus'
tm send-keys -t main Space
wait_for main '[S] save - [Q] quit'
tm send-keys -t main S   # upper case does nothing
settle main
[ -e "$work/game/PLANET.NM" ] && fail "Shift+S saved"
tm send-keys -t main s
wait_for main 'Saving PLANET.NM...ok.'
tm send-keys -t main Space
wait_for main '[S] save - [Q] quit'
tm send-keys -t main q
wait_for main 'rc=0'

# The terminal as it was: the command, the earlier output and the banner, the shell's
# output right under it (so the cursor came back too), none of the editor.
screen main > "$work/after.txt"
expected=$(printf '%s\n' "$ echo earlier output; nameedit; echo rc=\$?" 'earlier output' \
  'nameedit 1.0 - edits the planet names of PLANET.NM' \
  'Copyright (c) 2026 the zenovar developers, free software' '' 'rc=0' '$')
without_blank_end() { awk '{ line[NR] = $0 } END { n = NR; while (n > 0 && line[n] == "") n--; for (i = 1; i <= n; i++) print line[i] }' "$1"; }
[ "$(without_blank_end "$work/after.txt")" = "$expected" ] ||
  { fail "the terminal does not show its earlier content"; cat "$work/after.txt"; }

size=$(stat -c %s "$work/game/PLANET.NM" 2>/dev/null || echo 0)
[ "$size" -eq 10000 ] || fail "PLANET.NM has $size bytes"
[ "$(head -c 20 "$work/game/PLANET.NM")" = 'New Ceti Alpha one  ' ] || fail "name 1 not saved"
[ "$(od -An -tx1 -j20 -N9 "$work/game/PLANET.NM" | tr -d ' ')" = '4f72696f6e69738120' ] ||
  fail "name 2 not saved as code page 437 (Orionis, 0x81, space)"
[ "$(head -c 60 "$work/game/PLANET.NM" | tail -c 20)" = 'Wolf 69             ' ] || fail "name 3 not saved"
tm kill-session -t main

# A C locale: ASCII stand-ins for the glyphs, and a typed umlaut, which that locale cannot
# read, is dropped while the keys after it still arrive.
mkdir "$work/ascii"
start_shell ascii "$work/ascii" 25
tm send-keys -t ascii "LC_ALL=C nameedit; echo rc=\$?" Enter
wait_for ascii '[S] save - [Q] quit'
ascii_bar='                                            | '
expect_row ascii 22 " -> ${ascii_bar:4}[<-'] change name"
tm send-keys -t ascii Enter
wait_for ascii '[Ins] toggle insert mode'
expect_row ascii 22 " -> Ceti Alpha one......${ascii_bar:24}[<][>][Pos1][End] move cursor"
tm send-keys -t ascii -l 'é'
tm send-keys -t ascii Right X Enter
wait_for ascii '   1: Ceti Alpha oneX'
tm send-keys -t ascii -l 'ü'
tm send-keys -t ascii q
wait_for ascii 'rc=0'
tm kill-session -t ascii

# PLANET.NM as a FIFO: the editor starts at once with the stock names, and a save fails
# rather than turning the FIFO into a file.
mkdir "$work/fifo"
mkfifo "$work/fifo/PLANET.NM"
start_shell fifo "$work/fifo" 25
tm send-keys -t fifo "nameedit; echo rc=\$?" Enter
wait_for fifo '   1: Ceti Alpha one'
tm send-keys -t fifo s
wait_for fifo 'Saving PLANET.NM...failed.'
tm send-keys -t fifo Space
wait_for fifo '[S] save - [Q] quit'
tm send-keys -t fifo q
wait_for fifo 'rc=0'
[ -p "$work/fifo/PLANET.NM" ] || fail "fifo: PLANET.NM is no longer a FIFO"
tm kill-session -t fifo

# 80 x 24: the size message and exit code 1, nothing changed.
mkdir "$work/small"
start_shell small "$work/small" 24
tm send-keys -t small "nameedit; echo rc=\$?" Enter
wait_for small 'rc='
wait_for small 'Error: the terminal is 80 x 24 characters; at least 80 x 25 are needed.'
wait_for small 'rc=1'
[ -z "$(ls -A "$work/small")" ] || fail "80 x 24: files were created"

finish "nameedit end-to-end"
