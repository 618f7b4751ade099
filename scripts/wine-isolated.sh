#!/usr/bin/env bash
# wine-isolated.sh COMMAND [ARGS...]: runs COMMAND (a test, through
# wine-run.sh or with-peer.sh) with a Wine prefix and server of its own, a
# copy of the fresh prefix of wine-template.sh. What a test's programs share
# through Wine (the registry and the profile in it, the user's documents and
# the failure log, windows found by class, hot keys, the clipboard, the
# pointer, the http handler) is then the test's alone, and the test runs
# beside the others without a lock. The prefix and its server end with the
# command, whose exit code this is.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
template=$("$root/scripts/wine-template.sh") || { echo "wine-isolated: no template prefix" >&2; exit 1; }

# Nearly all of a prefix (600 MB) is Wine's own libraries, programs and
# tables, which nothing writes: they are hard links to the template's, and
# only the rest (the registry, the .ini files, the user's folders) is copied,
# so that what a test writes stays in its prefix.
copy_prefix() {  # template prefix
  cp -al "$1" "$2" || return
  local to
  to=$(cd "$2" && pwd) || return
  (cd "$1" && find . -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.nls' -o -iname '*.sys' -o \
    -iname '*.drv' -o -iname '*.vxd' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.tlb' -o \
    -iname '*.ds' -o -iname '*.msstyles' \) -print0 | xargs -0 -r cp -p --parents --remove-destination -t "$to")
}

# What of the box's Wine still runs, for the log of a box that would not start.
box_processes() {
  local pid
  for pid in $(pgrep -f 'wine|\.exe' 2>/dev/null); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      ps -o pid=,stat=,etime=,time=,args= -p "$pid"
  done
}

end_box() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
  rm -rf "${box:?}"
}

# A box whose Wine has not come up within two minutes (a few seconds on a
# busy machine under QEMU) is ended and made again, once: the test itself has
# not begun. Its server's socket lives in the box (TMPDIR), so that no server
# of another prefix, nor what one left behind in /tmp, can answer for it.
make_box() {
  box=$(mktemp -d "$root/build/wine/isolated.XXXXXX") || return
  export HUB_WINE_ISOLATED=$box/prefix WINEPREFIX=$box/prefix TMPDIR=$box/tmp
  if ! mkdir "$TMPDIR" || ! copy_prefix "$template" "$WINEPREFIX"; then
    echo "wine-isolated: the prefix could not be copied" >&2
    end_box
    return 1
  fi
  # The server and its services start detached: they must not hold CTest's
  # output pipes open.
  wineserver -p </dev/null >/dev/null 2>&1
  timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1 && return
  echo "wine-isolated: Wine in $box did not start within two minutes; what ran:" >&2
  box_processes >&2
  end_box
  return 1
}

box=
trap '[ -d "$box" ] && end_box' EXIT
make_box || make_box || exit 1
"$@"
