#!/usr/bin/env bash
# zvmap's bash completion in a plain bash (no startup files, no bash-completion package):
# sourced from zvmap completion bash, it completes commands, layouts, options and the names
# an option takes, and leaves file names to bash elsewhere. The install puts the bash and zsh
# scripts where those shells look for them, the same as the program prints.
set -euo pipefail
build=$(cd "$1" && pwd)
zvmap="$build/zvmap/zvmap"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$zvmap" completion bash > "$tmp/zvmap.bash"

# The words bash would offer for the command line $1, the last word being completed.
complete_line() {
  env -i PATH="$PATH" bash --norc --noprofile -c '
    source "$1"
    read -r -a COMP_WORDS <<< "$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    complete -p zvmap > /dev/null || exit 3
    _zvmap
    echo "${COMPREPLY[*]}"' bash "$tmp/zvmap.bash" "$1"
}

expect() {
  local got
  got=$(complete_line "$1")
  [ "$got" = "$2" ] || fail "'$1' completes to '$got', not '$2'"
}

expect "zvmap gen" "generate"
expect "zvmap generate circle --pla" "--planets"
expect "zvmap generate ci" "circle circle-of-galaxies"
expect "zvmap search oldstyle --homeworlds " "circle random symmetrical"
expect "zvmap generate circle --format j" "json"
expect "zvmap render standard --t" "--territory"
expect "zvmap completion " "bash zsh fish"
expect "zvmap layouts --j" "--json"
# A file or number: nothing of zvmap's own, so bash offers file names.
expect "zvmap generate circle -o " ""
expect "zvmap convert " ""
echo "bash completes zvmap's commands, layouts, options and values"

"$zvmap" completion zsh > "$tmp/_zvmap"
"$zvmap" completion fish > "$tmp/zvmap.fish"
# zsh: the script's own logic, with compadd and _files standing in for the completion system
# (compadd filters by the typed prefix itself, so every candidate is shown).
zsh_offers() {
  zsh -f -c 'compadd() { [[ $1 == -- ]] && shift; print -r -- "$*"; }; _files() { print FILES; }; compdef() { :; }
             source "$1"; shift; words=("$@"); CURRENT=$#; _zvmap' zsh "$tmp/_zvmap" "$@"
}
if command -v zsh > /dev/null; then
  zsh_offers zvmap gen | grep -q "^layouts generate convert .* help completion$" || fail "zsh: zvmap gen"
  zsh_offers zvmap generate circle --pla | grep -q -- "--planets --map-radius" || fail "zsh: circle's options"
  [ "$(zsh_offers zvmap search oldstyle --homeworlds "")" = "circle random symmetrical" ] || fail "zsh: --homeworlds"
  [ "$(zsh_offers zvmap render standard -o "")" = "FILES" ] || fail "zsh: -o takes a file"
  echo "zsh offers the same"
fi
if command -v fish > /dev/null; then
  fish_offers() { fish --no-config -c "source $tmp/zvmap.fish; complete -C '$1'" | cut -f1 | tr '\n' ' '; }
  [ "$(fish_offers "zvmap gen")" = "generate " ] || fail "fish: zvmap gen gives $(fish_offers "zvmap gen")"
  [ "$(fish_offers "zvmap generate circle --pla")" = "--planets " ] || fail "fish: --pla"
  [ "$(fish_offers "zvmap generate oldstyle --homeworlds ")" = "circle random symmetrical " ] || fail "fish: --homeworlds"
  echo "fish offers the same"
fi

cmake --install "$build" --prefix "$tmp/root" > /dev/null
cmp "$tmp/root/share/bash-completion/completions/zvmap" "$tmp/zvmap.bash" || fail "the installed bash script differs"
cmp "$tmp/root/share/zsh/vendor-completions/_zvmap" "$tmp/_zvmap" || fail "the installed zsh script differs"
echo "the install holds the bash and zsh scripts where the shells look"
