# Functions for the demo's parts (sourced by each part): start Windows
# programs under Wine in the background and remember them, wait for their
# windows, type into them, take screenshots, and stop what the part started.
# The part gets OUT, BUILD, REPO, DISPLAY and WINEPREFIX from scripts/demo.

: "${OUT:?}" "${BUILD:?}" "${REPO:?}" "${DISPLAY:?}" "${WINEPREFIX:?}"

DEMO_PIDS=()
DEMO_OUTPUTS=()
DEMO_DESKTOP=""
DEMO_POKE="$BUILD/standin/emulator/q17poke.exe"

# demo_winpath PATH: a Linux path as Wine sees it (Z:\...).
demo_winpath() { echo "Z:$1" | sed 's|/|\\|g'; }

# demo_use_desktop NAME: from now on programs run on the Wine virtual
# desktop NAME (1024x768), where display-mode changes work and the programs
# see each other's windows.
demo_use_desktop() { DEMO_DESKTOP=$1; }

# _demo_wine PROGRAM ARGS...: runs a Windows program (Linux path) under Wine,
# on the part's virtual desktop when it has one.
_demo_wine() {
  local program
  program=$(demo_winpath "$1")
  shift
  if [ -n "$DEMO_DESKTOP" ]; then
    "$REPO/cmake/wine-run" explorer "/desktop=$DEMO_DESKTOP,1024x768" "$program" "$@"
  else
    "$REPO/cmake/wine-run" "$program" "$@"
  fi
}

# demo_start NAME PROGRAM ARGS...: starts a program in the background; its
# output goes to $OUT/NAME.out, its PID is remembered for demo_stop_all.
demo_start() {
  local name=$1
  shift
  _demo_wine "$@" >"$OUT/$name.out" 2>&1 &
  DEMO_PIDS+=("$!")
  DEMO_OUTPUTS+=("$OUT/$name.out")
}

# demo_run PROGRAM ARGS...: runs a program and waits for it.
demo_run() { _demo_wine "$@"; }

# demo_poke ARGS...: runs q17poke.exe (wait, keys, command, close, close-all).
demo_poke() { demo_run "$DEMO_POKE" "$@" 2>/dev/null | tr -d '\r'; }

# demo_wait_window CLASS [MS]: waits until a window of the class exists.
demo_wait_window() {
  if ! demo_poke wait "$1" "${2:-20000}" | grep -q '^found'; then
    echo "demo: no window of class \"$1\" appeared" >&2
    return 1
  fi
}

# demo_send_keys CLASS DELAY_MS TEXT [--enter]: posts one key press per
# character (A-Z, 0-9, space) to the window of the class.
demo_send_keys() { demo_poke keys "$@" >/dev/null; }

# demo_close_window CLASS: asks the window of the class to close.
demo_close_window() { demo_poke close "$1" >/dev/null; }

# demo_wait_log FILE PATTERN COUNT [SECONDS]: waits until COUNT lines of the
# log match the grep pattern.
demo_wait_log() {
  local file=$1 pattern=$2 count=$3 tries=$((${4:-20} * 20))
  while [ "$(grep -c -- "$pattern" "$file" 2>/dev/null || true)" -lt "$count" ]; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ]; then
      echo "demo: $file has fewer than $count lines matching \"$pattern\"" >&2
      return 1
    fi
    sleep 0.05
  done
}

# demo_screenshot NAME: saves the whole screen as $OUT/NAME.png.
demo_screenshot() { import -window root "$OUT/$1.png"; }

# demo_stop_all: stops what the part started: closes the windows of its
# virtual desktop (if any), waits up to 10 s, then ends the rest by PID;
# removes the programs' outputs that stayed empty.
demo_stop_all() {
  local pid tries output
  [ ${#DEMO_PIDS[@]} -gt 0 ] || return 0
  [ -z "$DEMO_DESKTOP" ] || demo_poke close-all >/dev/null || true
  for pid in "${DEMO_PIDS[@]}"; do
    tries=200
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
      tries=$((tries - 1))
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  DEMO_PIDS=()
  for output in "${DEMO_OUTPUTS[@]}"; do
    [ -s "$output" ] || rm -f "$output"
  done
  DEMO_OUTPUTS=()
}

trap demo_stop_all EXIT
# A part ended from outside (scripts/demo's time limit) still stops its programs.
trap 'exit 143' TERM
