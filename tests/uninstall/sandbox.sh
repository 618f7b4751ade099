#!/usr/bin/env bash
# sandbox.sh [--link LINK TARGET]... [--on-walk FOLDER LINK TARGET] PROGRAM [FILE...] -- [ARGS...]
# sandbox.sh --check PREFIX   (only the checks, on a prefix made elsewhere)
# Runs the Windows test PROGRAM in a throw-away Wine prefix that reaches
# nothing of this machine: a copy of a freshly made prefix whose only drive
# is C: (the z: drive and every other mapping removed), whose user folders
# are folders of its own, and in which no symbolic link leads out. PROGRAM
# and the FILEs are copied into C:\sandbox; it runs there with ARGS. Each
# --link plants a symbolic link LINK (a path below drive_c) to TARGET (a path
# below drive_c), as Wine shows a junction. --on-walk answers the
# uninstaller's walk hook (HUB_TEST_WALK_HOOK=C:\sandbox\walk-hook, set by
# the test): each listing goes on at once, except that when the walk has
# listed FOLDER (below the install folder) the folder LINK is first replaced
# by a symbolic link to TARGET, as someone racing the walk would. The run is
# refused when any check of the prefix fails. The prefix is deleted
# afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-env.sh"

refuse() { echo "sandbox: refusing to run: $*" >&2; exit 1; }

# The symbolic links below a folder (ports left aside) that lead out of the
# prefix or nowhere, each ended by a zero byte.
links_leading_out() {
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink -f "$link" || true)
    case "$target" in
      "$prefix"/*) ;;
      *) printf '%s\0' "$link" ;;
    esac
  done < <(find "$1" -path "$prefix/dosdevices" -prune -o -type l -print0)
}

sandbox_checks() {
  local device name target link
  # Drives: c: alone, on the prefix's drive_c. Wine adds serial and printer
  # ports on start; they lead to devices, never to files.
  for device in "$prefix"/dosdevices/*; do
    name=$(basename "$device") target=$(readlink -f "$device" || true)
    case "$name" in
      c:) [ "$target" = "$(readlink -f "$prefix/drive_c")" ] || refuse "c: is not the prefix's drive_c" ;;
      com[0-9]* | lpt[0-9]*) case "$target" in /dev/*) ;; *) refuse "$name leads to $target" ;; esac ;;
      *) refuse "$name is mapped (to ${target:-nowhere})" ;;
    esac
  done
  link=$(links_leading_out "$prefix" | tr '\0' '\n')
  link=${link%%$'\n'*}
  [ -z "$link" ] || refuse "$link leads out of the prefix (to $(readlink -f "$link" || echo nowhere))"
}

if [ "${1:-}" = --check ]; then
  prefix=$(realpath "$2")
  sandbox_checks
  exit 0
fi

links=()
while [ "${1:-}" = --link ]; do
  case "/$2/$3/" in */../*) refuse "a link's path or target climbs out: $2 -> $3" ;; esac
  links+=("$2" "$3")
  shift 3
done
on_walk=()
if [ "${1:-}" = --on-walk ]; then
  case "/$3/$4/" in */../*) refuse "a link's path or target climbs out: $3 -> $4" ;; esac
  on_walk=("$2" "$3" "$4")
  shift 4
fi
program=$1; shift
files=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do files+=("$1"); shift; done
[ "${1:-}" = -- ] && shift

# A freshly made prefix, made once and only ever copied.
template_root=$root/build/wine/sandbox-template
mkdir -p "$template_root"
(
  flock 9
  if [ ! -f "$template_root/headless/.ready" ]; then
    HOME=$template_root/home HUB_WINE_DIR=$template_root WINE_MODE=headless "$root/scripts/wine-prefix.sh"
  fi
) 9>"$template_root/.lock"

# Wine's menu builder would answer each shortcut with files of its own
# (.desktop entries beside it and in the home folder): not in a sandbox.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe="

box=$(mktemp -d "$root/build/wine/sandbox.XXXXXX")
prefix=$box/prefix
export WINEPREFIX=$prefix HOME=$box/home XDG_CONFIG_HOME=$box/home/.config XDG_DATA_HOME=$box/home/.local/share
export XDG_CACHE_HOME=$box/home/.cache XDG_RUNTIME_DIR=$box/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
watcher=
cleanup() {
  [ -z "$watcher" ] || kill "$watcher" 2>/dev/null || true
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
  rm -rf "${box:?}"
}
trap cleanup EXIT

cp -a "$template_root/headless" "$prefix"
rm -f "$prefix/.ready"

# Only C: stays; ports and other devices go too.
for device in "$prefix"/dosdevices/*; do
  [ "$(basename "$device")" = c: ] || rm -f "$device"
done
# Wine links the user's folders to the home folder: each becomes a folder.
while IFS= read -r -d '' link; do
  rm -f "$link" && mkdir -p "$link"
done < <(links_leading_out "$prefix/drive_c")

for ((i = 0; i < ${#links[@]}; i += 2)); do
  link=$prefix/drive_c/${links[i]} target=$prefix/drive_c/${links[i + 1]}
  mkdir -p "$(dirname "$link")" "$target"
  ln -s "$(realpath --relative-to="$(dirname "$link")" "$target")" "$link"
done

sandbox_checks

mkdir -p "$prefix/drive_c/sandbox"
cp "$program" "${files[@]}" "$prefix/drive_c/sandbox/"

# The server and its services start detached: they must not hold the
# caller's output open.
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
sandbox_checks

# The walk's answers: go on after each listing, swapping once on the way.
walk_watcher() {  # folder link target
  local hook=$prefix/drive_c/sandbox/walk-hook swapped= link=$prefix/drive_c/$2 target=$prefix/drive_c/$3
  mkdir -p "$hook"
  while :; do
    if [ -f "$hook/listed" ] && [ ! -e "$hook/go" ]; then
      if [ -z "$swapped" ] && [ "$(cat "$hook/listed")" = "$1" ]; then
        rm -rf "$link" && ln -s "$(realpath --relative-to="$(dirname "$link")" "$target")" "$link"
        swapped=1
      fi
      touch "$hook/go"
    fi
    sleep 0.05
  done
}
if [ ${#on_walk[@]} -gt 0 ]; then
  walk_watcher "${on_walk[@]}" &
  watcher=$!
fi

status=0
wine "C:\\sandbox\\$(basename "$program")" "$@" || status=$?
sandbox_checks
exit $status
