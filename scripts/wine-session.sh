# shellcheck shell=bash
# Sourced by the scripts that run Wine programs: one persistent wineserver of
# the project's prefix for the script's run, in a session of its own so that
# no signal meant for a program reaches it. It is ended at the close only when
# this script started it: another script may be using the same prefix.
start_wine_session() {
  q17_own_wineserver=
  if setsid --wait wineserver -p 2>/dev/null; then
    q17_own_wineserver=1
  fi
}

end_wine_session() {
  if [ -n "${q17_own_wineserver:-}" ]; then
    wineserver -k || true
  fi
}

# Wine rewrites its display and font keys when a session's first window comes
# up, and saves a changed registry every 30 s from the server's start, holding
# up every Wine process for tens of milliseconds while it writes. A timing
# benchmark calls this before it measures, in a session of its own: it brings
# a first window up (the program $1) and waits until that save is done, so
# that none falls into the measurement. The window stays for the session.
settle_wine_registry() {
  [ -n "${q17_own_wineserver:-}" ] || return 0
  local started
  started=$(date +%s)
  cmake/wine-run "$1" </dev/null >/dev/null 2>&1 &
  for _ in $(seq 1 45); do
    [ "$(stat -c %Y "$WINEPREFIX/system.reg")" -gt "$started" ] && return 0
    sleep 1
  done
}
