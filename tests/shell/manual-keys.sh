#!/usr/bin/env bash
# The manual page's KEYS section names every key the program answers to
# from the keyboard alone: the table's keys, the menus' and the
# instructions'.
#   manual-keys.sh PATH/TO/tavelin.6
set -uo pipefail
PAGE=${1:?usage: $0 tavelin.6}
command -v groff >/dev/null || { echo "groff is not installed: skipped"; exit 77; }
[[ -f $PAGE ]] || { echo "no manual page at $PAGE" >&2; exit 1; }

keys=$(groff -man -Tutf8 -P-cbou "$PAGE" 2>/dev/null | sed -n '/^KEYS/,/^[A-Z]/p' | tr -s ' \n' ' ')
[[ -n $keys ]] || { echo "no KEYS section" >&2; exit 1; }
status=0
for key in "Tab" "Shift+Tab" "arrow keys" "0, 5, 1" "Backspace" "Space" "Enter" \
    "F10" "Left and Right" "Escape" "F1 " "Page Up" "Page Down" "Home" "End"; do
    [[ $keys == *"$key"* ]] || { echo "KEYS does not tell $key" >&2; status=1; }
done
((status == 0)) && echo "the KEYS section tells every key"
exit $status
