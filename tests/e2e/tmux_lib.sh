# Shared helpers for end-to-end tests of nameedit in tmux: a tmux server of the test's own,
# shells of a given size, screen and row reads, waiting for text, and a count of failures.
# Source it from a test script with the build folder and a name for the server:
#   source "$(dirname "$0")/tmux_lib.sh" "$1" nameedit-e2e
# The server and the scratch folder $work go when the script exits.
build=$(cd "$1" && pwd)
work=$(mktemp -d)
socket=$2-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"; rm -rf "$work"' EXIT
failures=0
bar='                                            │ '  # the help panel's left edge

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
tm() { tmux -L "$socket" "$@"; }
screen() { tm capture-pane -p -t "$1"; }
row() { screen "$1" | sed -n "$2p"; }
# wait_for <session> <text>: until the screen shows the text, at most 30 seconds (a hang
# guard: on a loaded machine the sanitizer build can take seconds to start or redraw).
wait_for() {
  for _ in $(seq 300); do
    screen "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  fail "$1: \"$2\" did not appear"; screen "$1"; return 1
}
# wait_gone <session> <text>: until the screen no longer shows the text, at most 30 seconds.
wait_gone() {
  for _ in $(seq 300); do
    screen "$1" | grep -qF -- "$2" || return 0
    sleep 0.1
  done
  fail "$1: \"$2\" did not go"; screen "$1"; return 1
}
# settle <session>: nameedit has handled everything sent before (keys, a resize): the
# duplicate check asked for after it appears, and goes again with a key. Use it instead of
# a pause before checking that something did not happen.
settle() {
  tm send-keys -t "$1" c
  wait_for "$1" 'Press any key...' || return 1
  tm send-keys -t "$1" Space
  wait_gone "$1" 'Press any key...'
}
expect_row() {  # expect_row <session> <row> <text>
  local got
  got=$(row "$1" "$2")
  [ "$got" = "$3" ] || fail "$1: row $2 is \"$got\", expected \"$3\""
}
# start_shell <session> <directory> <rows>: a UTF-8 bash of 80 columns with nameedit on its PATH.
start_shell() {
  tm -u -f /dev/null new-session -d -s "$1" -x 80 -y "$3" -c "$2" \
    "env LC_ALL=C.UTF-8 PATH='$build/nameedit':\"\$PATH\" PS1='$ ' bash --norc --noprofile"
  wait_for "$1" '$'
}
# finish <what>: the script's verdict and exit code.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1: all passed"
}
