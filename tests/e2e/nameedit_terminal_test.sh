#!/usr/bin/env bash
# nameedit on real terminals (tmux): the cursor styles as the terminal receives them (raw
# output through script), Alt chords, keypad Enter and F-keys, the ending signals, the
# start-up refusals, a terminal without colours or alternate screen, stale LINES/COLUMNS.
set -u
source "$(dirname "$0")/tmux_lib.sh" "$1" nameedit-term
nameedit=$build/nameedit/nameedit

# The cursor styles, read from the raw output while it happens: the underline (3) when the
# list shows, the block (1) and the underline again as Ins toggles the mode in a field, the
# cursor hidden for the duplicate check and shown again for its "Press any key...", and the
# terminal's default style (0) before the alternate screen is left.
mkdir "$work/raw"
tm -u -f /dev/null new-session -d -s raw -x 80 -y 25 -c "$work/raw" \
  "env LC_ALL=C.UTF-8 TERM=tmux-256color script -q -f '$work/raw.log' -c '$nameedit'"
tm set-option -t raw remain-on-exit on  # the server stays for the sessions that follow
sequences() { grep -aoE $'\e\\[[0-9]* q|\e\\[\\?25[lh]|\e\\[\\?1049[hl]' "$work/raw.log" | sed 's/\x1b//' | tr '\n' ' '; }
expect_sequences() {  # expect_sequences <step> <sequences so far>
  for _ in $(seq 300); do  # a hang guard, as in wait_for
    [ "$(sequences)" = "$2" ] && return 0
    sleep 0.1
  done
  fail "raw output after $1: \"$(sequences)\", expected \"$2\""
}
wait_for raw '[S] save - [Q] quit'
so_far='[?1049h [?25h [3 q '
expect_sequences 'the list' "$so_far"
tm send-keys -t raw Enter
wait_for raw '[Ins] toggle insert mode'
tm send-keys -t raw IC
so_far+='[1 q '
expect_sequences 'Ins' "$so_far"
tm send-keys -t raw IC
so_far+='[3 q '
expect_sequences 'Ins again' "$so_far"
tm send-keys -t raw Enter c
wait_for raw 'Press any key...'
so_far+='[?25l [?25h [3 q '
expect_sequences 'the duplicate check' "$so_far"
tm send-keys -t raw Space
wait_for raw '[S] save - [Q] quit'
tm send-keys -t raw q
so_far+='[0 q [?1049l '
expect_sequences 'quitting' "$so_far"
tm kill-session -t raw

# Alt chords do nothing (Alt+o keeps the edited name, Alt+q and Alt+s neither quit nor save,
# Alt+x types nothing) but end a "Press any key..." as extended keys; a lone Esc still clears
# the field; keypad Enter is Enter; F-keys do nothing in the list.
mkdir "$work/keys"
start_shell keys "$work/keys" 25
tm send-keys -t keys "nameedit; echo rc=\$?" Enter
wait_for keys '[S] save - [Q] quit'
tm send-keys -t keys KPEnter
wait_for keys '[Ins] toggle insert mode'
tm send-keys -t keys Escape
wait_for keys ' -> ....................'
tm send-keys -t keys N M-x e w KPEnter
wait_for keys '   1: New '
tm send-keys -t keys M-o M-q M-s
settle keys
[ "$(row keys 1)" = '   1: New                                  2: Orionis I' ] ||
  fail "after Alt+o, Alt+q, Alt+s row 1 is \"$(row keys 1)\""
[ -e "$work/keys/PLANET.NM" ] && fail "Alt+s saved"
# An Alt chord is an extended key, and one of those ends a "Press any key...".
tm send-keys -t keys c
wait_for keys 'Press any key...'
tm send-keys -t keys M-x
wait_for keys '[C] check for dup names'
before=$(screen keys)
tm send-keys -t keys F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12
settle keys
[ "$(screen keys)" = "$before" ] || { fail "F-keys changed the list"; screen keys; }
tm send-keys -t keys q
wait_for keys 'rc=0'
tm kill-session -t keys

# SIGHUP and SIGQUIT while the terminal is there: the shell's page and mode come back before
# the signal ends the editor.
for signal in HUP QUIT; do
  mkdir "$work/$signal"
  start_shell "$signal" "$work/$signal" 25
  tm send-keys -t "$signal" "ulimit -c 0; echo before; nameedit; echo rc=\$?" Enter
  wait_for "$signal" '[S] save - [Q] quit'
  shell=$(tm display -p -t "$signal" '#{pane_pid}')
  editor=$(ps -o pid= --ppid "$shell" | tr -d ' ')
  kill -"$signal" "$editor"
  wait_for "$signal" 'rc='
  screen "$signal" | grep -q 'Ceti Alpha' && fail "SIG$signal: the editor's page is still there"
  expected_rc=$((128 + $(kill -l "$signal")))
  # the shell's own report of the signal ("Hangup", "Quit") stands between
  [ "$(screen "$signal" | sed -n '2,5p;7p')" = "before
nameedit 1.0 - edits the planet names of PLANET.NM
Copyright (c) 2026 the zenovar developers, free software

rc=$expected_rc" ] || { fail "SIG$signal: the shell's page did not come back"; screen "$signal"; }
  tm kill-session -t "$signal"
done

# Start-up refusals: each with its message, exit code 1 and nothing written.
[ "$("$nameedit" </dev/null 2>&1 | sed -n 4p)" = 'Error: standard input and output must be a terminal.' ] ||
  fail "not a terminal: no message"
"$nameedit" </dev/null >/dev/null 2>&1
[ $? -eq 1 ] || fail "not a terminal: exit code is not 1"
mkdir "$work/refused"
start_shell refused "$work/refused" 25
while IFS='|' read -r command message; do
  tm send-keys -t refused "clear; $command; echo rc=\$?" Enter
  wait_for refused 'rc='
  screen refused | grep -qF -- "$message" || { fail "$command: no \"$message\""; screen refused; }
  screen refused | grep -qx 'rc=1' || fail "$command: exit code is not 1"
done <<'EOF'
TERM= nameedit|Error: the terminal type is not set (TERM is empty).
TERM=no-such-terminal nameedit|Error: the terminal type "no-such-terminal" is unknown here
TERM=dumb nameedit|Error: the terminal type "dumb" cannot place the cursor or clear the screen
nameedit PLANET.NM|Usage: nameedit (no arguments; run it in the directory that holds PLANET.NM)
EOF
[ -z "$(ls -A "$work/refused")" ] || fail "a refused start wrote files"

# LINES and COLUMNS left over from a smaller terminal: the real size is drawn.
tm send-keys -t refused "clear; LINES=10 COLUMNS=40 nameedit; echo rc=\$?" Enter
wait_for refused '[S] save - [Q] quit'
[ "$(row refused 1)" = '   1: Ceti Alpha one                       2: Orionis I' ] || fail "stale COLUMNS: row 1 is \"$(row refused 1)\""
[ "$(row refused 25)" = "${bar}[S] save - [Q] quit" ] || fail "stale LINES: row 25 is \"$(row refused 25)\""
tm send-keys -t refused q
wait_for refused 'rc=0'

# vt100: no colours, so the current name is in reverse video; no alternate screen, so the
# editor leaves an empty page behind rather than its last one.
tm send-keys -t refused "clear; echo before; TERM=vt100 nameedit; echo rc=\$?" Enter
wait_for refused '[S] save - [Q] quit'
tm capture-pane -p -e -t refused | head -1 | grep -q $'^\e\\[7m   1: Ceti Alpha one' || fail "vt100: entry 1 is not in reverse video"
tm capture-pane -p -e -t refused | grep -q $'\e\\[4[0-7]m' && fail "vt100: colours were sent"
tm send-keys -t refused End
wait_for refused ' 500: Fantasia'
tm capture-pane -p -e -t refused | sed -n 20p | grep -q $'\e\\[7m 500: Fantasia' || fail "vt100: entry 500 is not in reverse video"
tm send-keys -t refused q
wait_for refused 'rc=0'
screen refused | grep -qE 'Fantasia|before|\[Q\] quit' && { fail "vt100: something of before or of the editor is left"; screen refused; }

finish "nameedit terminal end-to-end"
