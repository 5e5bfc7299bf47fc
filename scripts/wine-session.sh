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
