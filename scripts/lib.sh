# The pieces every script shares; sourced by the scripts (". scripts/lib.sh"), never run.
#
#   vantor_root                     the tree's root folder
#   vantor_main_build               builds the one configuration that scripts/test and scripts/run
#                                   share (build/, RelWithDebInfo), optionally only some targets
#   vantor_qt_environment           Qt's media and browser on this platform: the ffmpeg media
#                                   backend, WebEngine's sandbox off only when running as root,
#                                   a private XDG_RUNTIME_DIR
#   vantor_headless                 the same, drawn offscreen (no display needed)
#   vantor_start_room BUILD LOG ARGS...
#                                   starts BUILD/VantorRoom serve ARGS with its output in LOG and
#                                   returns once it listens (room_pid, room_address "ADDR:PORT");
#                                   fails, printing LOG, when it ends or does not listen within
#                                   vantor_room_timeout seconds
#   vantor_stop_room                stops the room server started here (SIGTERM, then waits)

vantor_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
vantor_room_timeout=30

# vantor_main_build [TARGET...]: configures and builds build/ as the tests use it.
vantor_main_build() {
    if [ $# -gt 0 ]; then
        "$vantor_root/scripts/build" "$vantor_root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -- "$@"
    else
        "$vantor_root/scripts/build" "$vantor_root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
}

vantor_qt_environment() {
    export QT_MEDIA_BACKEND=${QT_MEDIA_BACKEND:-ffmpeg}
    if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/vantor-xdg-$(id -u)}
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

vantor_headless() {
    vantor_qt_environment
    export QT_QPA_PLATFORM=offscreen
}

room_pid=
room_address=

vantor_start_room() {
    local build=$1 log=$2
    shift 2
    if [ ! -x "$build/VantorRoom" ]; then
        echo "VantorRoom is not built in $build" >&2
        return 1
    fi
    "$build/VantorRoom" serve "$@" >"$log" 2>&1 &
    room_pid=$!
    local line= tenths=$((vantor_room_timeout * 10))
    while [ "$tenths" -gt 0 ]; do
        line=$(grep -m1 "^VantorRoom listening on " "$log" 2>/dev/null || true)
        [ -n "$line" ] && break
        kill -0 "$room_pid" 2>/dev/null || break
        sleep 0.1
        tenths=$((tenths - 1))
    done
    if [ -z "$line" ]; then
        if kill -0 "$room_pid" 2>/dev/null; then
            echo "VantorRoom did not listen within $vantor_room_timeout seconds; its log ($log):" >&2
        else
            echo "VantorRoom ended without listening; its log ($log):" >&2
        fi
        cat "$log" >&2
        vantor_stop_room
        return 1
    fi
    room_address=${line##* }
}

vantor_stop_room() {
    if [ -n "$room_pid" ] && kill -0 "$room_pid" 2>/dev/null; then
        kill -TERM "$room_pid" 2>/dev/null || true
        wait "$room_pid" 2>/dev/null || true
    fi
    room_pid=
}
