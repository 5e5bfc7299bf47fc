# Functions for the demo's parts (sourced by each part): start Windows
# programs under Wine in the background and remember them, wait for their
# windows, type into them, take screenshots, and stop what the part started.
# The part gets OUT, BUILD, REPO, DISPLAY and WINEPREFIX from scripts/demo.

: "${OUT:?}" "${BUILD:?}" "${REPO:?}" "${DISPLAY:?}" "${WINEPREFIX:?}"

DEMO_PIDS=()
DEMO_OUTPUTS=()
DEMO_DESKTOP=""
DEMO_DESKTOP_PID=""
DEMO_POKE="$BUILD/standin/emulator/q17poke.exe"
# How long one program run with demo_run may take.
DEMO_RUN_LIMIT=60

# demo_winpath PATH: a Linux path as Wine sees it (Z:\...).
demo_winpath() { echo "Z:$1" | sed 's|/|\\|g'; }

# _demo_wait_gone PID SECONDS: waits until the process has ended; fails when
# it is still there after the time.
_demo_wait_gone() {
  local tries=$(($2 * 20))
  while kill -0 "$1" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

# demo_use_desktop NAME: from now on programs run on a Wine virtual desktop
# of their own (1024x768), where display-mode changes work and the programs
# see each other's windows. The desktop's first program is q17poke's hold,
# which keeps it open until demo_stop_all; every other program is started
# on it by q17poke's run-on, which waits for it and hands its exit code
# back. (A second "explorer /desktop=NAME" would race the first one for the
# desktop, and the winner stays until the desktop closes, holding its
# caller's output pipe open.)
demo_use_desktop() {
  local ready tries=400
  DEMO_DESKTOP="$1-$$"
  ready=$(mktemp -u "$OUT/.desktop-ready.XXXXXX")
  "$REPO/cmake/wine-run" explorer "/desktop=$DEMO_DESKTOP,1024x768" \
    "$(demo_winpath "$DEMO_POKE")" hold "$(demo_winpath "$ready")" \
    </dev/null >"$OUT/desktop-$1.out" 2>&1 &
  DEMO_DESKTOP_PID=$!
  until [ -e "$ready" ]; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ] || ! kill -0 "$DEMO_DESKTOP_PID" 2>/dev/null; then
      echo "demo: the virtual desktop $DEMO_DESKTOP did not come up within 20 s" >&2
      return 1
    fi
    sleep 0.05
  done
  rm -f "$ready"
}

# _demo_command PROGRAM ARGS...: sets DEMO_COMMAND to the command line that
# runs a Windows program (Linux path) under Wine, on the part's virtual
# desktop when it has one.
_demo_command() {
  local program
  program=$(demo_winpath "$1")
  shift
  DEMO_COMMAND=("$REPO/cmake/wine-run")
  [ -z "$DEMO_DESKTOP" ] || DEMO_COMMAND+=("$(demo_winpath "$DEMO_POKE")" run-on "$DEMO_DESKTOP")
  DEMO_COMMAND+=("$program" "$@")
}

# demo_start NAME PROGRAM ARGS...: starts a program in the background; its
# output goes to $OUT/NAME.out, its PID is remembered for demo_stop_all.
# (Ending that PID ends the program, also through run-on.)
demo_start() {
  local name=$1
  shift
  _demo_command "$@"
  "${DEMO_COMMAND[@]}" </dev/null >"$OUT/$name.out" 2>&1 &
  DEMO_PIDS+=("$!")
  DEMO_OUTPUTS+=("$OUT/$name.out")
}

# demo_run PROGRAM ARGS...: runs a program and waits for it, at most
# DEMO_RUN_LIMIT seconds; exits with its exit code.
demo_run() {
  local code=0
  _demo_command "$@"
  timeout "$DEMO_RUN_LIMIT" "${DEMO_COMMAND[@]}" </dev/null || code=$?
  if [ "$code" -eq 124 ]; then
    echo "demo: $(basename "$1") ${*:2} did not finish within $DEMO_RUN_LIMIT s" >&2
  fi
  return "$code"
}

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
# closes the desktop; removes the programs' outputs that stayed empty.
demo_stop_all() {
  local pid output
  if [ ${#DEMO_PIDS[@]} -gt 0 ] && [ -n "$DEMO_DESKTOP" ]; then
    demo_poke close-all >/dev/null || true
  fi
  for pid in "${DEMO_PIDS[@]}"; do
    if ! _demo_wait_gone "$pid" 10; then
      echo "demo: a program (PID $pid) did not close within 10 s; ending it" >&2
      kill "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
  DEMO_PIDS=()
  if [ -n "$DEMO_DESKTOP_PID" ]; then
    if kill -0 "$DEMO_DESKTOP_PID" 2>/dev/null; then
      demo_poke close Q17PokeHold >/dev/null || true
    fi
    _demo_wait_gone "$DEMO_DESKTOP_PID" 10 ||
      echo "demo: the virtual desktop $DEMO_DESKTOP did not close within 10 s" >&2
    kill "$DEMO_DESKTOP_PID" 2>/dev/null || true
    wait "$DEMO_DESKTOP_PID" 2>/dev/null || true
    DEMO_DESKTOP_PID=""
  fi
  for output in "${DEMO_OUTPUTS[@]}" "$OUT"/desktop-*.out; do
    [ ! -e "$output" ] || [ -s "$output" ] || rm -f "$output"
  done
  DEMO_OUTPUTS=()
}

trap demo_stop_all EXIT
# A part ended from outside (scripts/demo's time limit) still stops its programs.
trap 'exit 143' TERM
