#!/usr/bin/env bash
# Every command in the README's sh blocks, run as typed from the project's root (those
# that make or read a clip from a scratch folder of their own, as a user would from where
# the clip is): each is known here with how to tell that it worked, and a command the
# README gains that no case here knows fails the test. Games start in a real X window on
# a private Xvfb and stop by Ctrl+Q, as a player stops them.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
unset DISPLAY WAYLAND_DISPLAY
# scripts/run checks its build before the window comes.
window_wait=120
bash scripts/lib/install-deps xvfb xdotool ffmpeg curl iproute2 v4l-utils

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
log=$work/command.log
fail() {
    echo "readme_commands_test: $*" >&2
    for f in "$log" "$work/awacam.log"; do [ -s "$f" ] && cat "$f" >&2; done
    exit 1
}
source scripts/lib/x-session

# The commands, one a line, without their comments.
mapfile -t commands < <(awk '/^```sh$/ { block = 1; next } /^```$/ { block = 0 } block' README.md |
    sed 's/[[:space:]]\+#.*$//' | grep .)
[ ${#commands[@]} -ge 10 ] || fail "read only ${#commands[@]} commands from README.md"

# Runs a README line with bash in the folder given, output in $log; fails unless it exits 0.
run() { # folder, line
    (cd "$1" && bash -c "$2") >"$log" 2>&1 </dev/null || fail "'$2' exited with $?"
}
# The line with its scripts/ named from the project's root, for a scratch folder.
from_root() { sed "s|^scripts/|$root/scripts/|" <<<"$1"; }

# The game starts in its window, with no complaint about what it was given, and Ctrl+Q
# ends it with status 0.
play_and_quit() { # folder, line[, connect]
    local status=0
    [ -n "${DISPLAY:-}" ] || start_screen 1024x768
    pushd "$1" >/dev/null
    start_program bash -c "exec $2"
    popd >/dev/null
    [ "${3:-}" != connect ] || connect_first_camera
    xdotool windowfocus --sync "$main" key ctrl+q
    local _
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null || fail "'$2' was still running 10 s after Ctrl+Q"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "'$2' ended with $status after Ctrl+Q"
    ! grep -q '^awacam:' "$work/awacam.log" || fail "'$2' complained: $(cat "$work/awacam.log")"
}

free_port() {
    local port
    for port in "$@"; do
        ss -ltnH "sport = :$port" | grep -q . || { echo "$port"; return; }
    done
    return 1
}
# The server prints its address, serves the page and the core as application/wasm, and
# stops on Ctrl+C (SIGINT) as its README says.
serves() { # line, port
    local server deadline
    setsid bash -c "$1" >"$log" 2>&1 </dev/null &
    server=$!
    pids+=("$server")
    deadline=$((SECONDS + 600))
    until grep -q "http://127.0.0.1:$2/" "$log"; do
        kill -0 "$server" 2>/dev/null || fail "'$1' ended before serving"
        [ $SECONDS -lt $deadline ] || fail "'$1' did not serve within 600 s"
        sleep 0.5
    done
    [ "$(curl -sS -o /dev/null -w '%{http_code}' "http://127.0.0.1:$2/")" = 200 ] ||
        fail "'$1': index not 200"
    [ "$(curl -sS -o /dev/null -w '%{http_code} %{content_type}' \
        "http://127.0.0.1:$2/core/awacam_core.wasm")" = "200 application/wasm" ] ||
        fail "'$1': the core is not served as application/wasm"
    kill -INT -- "-$server"
    wait "$server" 2>/dev/null || true
    ! kill -0 "$server" 2>/dev/null || fail "'$1' did not stop on Ctrl+C"
}

# A frame's pixel (x, y) of a clip, as "r g b".
pixel_of() { # clip, x, y
    ffmpeg -loglevel error -i "$1" -frames:v 1 -vf "format=rgb24,crop=1:1:$2:$3" -f rawvideo -pix_fmt rgb24 - |
        od -An -tu1 | xargs
}
size_of() { ffprobe -v error -select_streams v -show_entries stream=codec_name,width,height -of csv=p=0 "$1"; }

# Each line to its case, in an order where each finds what it needs: the release build
# before the window, the clips before they are played, the package before it installs.
declare -A seen
order=(help window crop synthetic clip install web check-package apt)
declare -A lines
for line in "${commands[@]}"; do
    case $line in
    'scripts/run') kind=window ;;
    'scripts/run --help') kind=help ;;
    'scripts/test') kind=test ;;
    'v4l2-ctl --list-formats-ext') kind=v4l2 ;;
    'ffmpeg -i clip.mp4 '*) kind=crop ;;
    'ffmpeg -f lavfi '*) kind=synthetic ;;
    'scripts/run --camera-file clip.mjpeg') kind=clip ;;
    'scripts/run --web'*) kind=web ;;
    'scripts/check-package') kind=check-package ;;
    'sudo apt install ./build/package/awacam_'*'.deb') kind=apt ;;
    'sudo cmake --install build/release') kind=install ;;
    *) fail "the README gives a command this test does not know: $line" ;;
    esac
    lines[$kind]+="$line"$'\n'
    seen[$kind]=1
done

for kind in "${order[@]}"; do
    [ -n "${seen[$kind]:-}" ] || continue
    while IFS= read -r line; do
        [ -n "$line" ] || continue
        echo "readme_commands_test: $line"
        case $kind in
        help)
            run . "$line"
            grep -q -- '--camera-file' "$log" || fail "'$line' listed no --camera-file"
            ;;
        window) play_and_quit . "$line" ;;
        crop)
            # A 16:9 clip, red at its sides beyond the middle 4:3, green there.
            mkdir -p "$work/crop"
            ffmpeg -loglevel error -f lavfi -i color=red:s=1280x720:r=30 -f lavfi \
                -i color=lime:s=960x720:r=30 -filter_complex '[0][1]overlay=160:0' -t 1 \
                "$work/crop/clip.mp4"
            run "$work/crop" "$line"
            [ "$(size_of "$work/crop/clip.mjpeg")" = mjpeg,640,480 ] ||
                fail "'$line' made $(size_of "$work/crop/clip.mjpeg")"
            for x in 2 320 637; do
                read -r r g b < <(pixel_of "$work/crop/clip.mjpeg" "$x" 240)
                [ "$r" -lt 64 ] && [ "$g" -gt 192 ] || fail "'$line' kept the sides: column $x is $r $g $b"
            done
            ;;
        synthetic)
            mkdir -p "$work/clip"
            run "$work/clip" "$line"
            [ "$(size_of "$work/clip/clip.mjpeg")" = mjpeg,640,480 ] ||
                fail "'$line' made $(size_of "$work/clip/clip.mjpeg")"
            ;;
        clip) play_and_quit "$work/clip" "$(from_root "$line")" connect ;;
        install)
            # Into a scratch root, as sudo would into /.
            run . "DESTDIR=$work/installed ${line#sudo }"
            prefix=$work/installed/usr/local
            for f in games/awacam share/applications/io.github.awacam.Awacam.desktop \
                share/metainfo/io.github.awacam.Awacam.metainfo.xml share/man/man6/awacam.6.gz \
                share/icons/hicolor/256x256/apps/io.github.awacam.Awacam.png; do
                [ -s "$prefix/$f" ] || fail "'$line' installed no $f"
            done
            grep -qxF 'Exec=/usr/local/games/awacam' "$prefix/share/applications/io.github.awacam.Awacam.desktop" ||
                fail "'$line': the desktop entry does not start /usr/local/games/awacam"
            env -u DISPLAY QT_QPA_PLATFORM=offscreen "$prefix/games/awacam" --version >"$log" 2>&1 ||
                fail "the installed program does not start"
            ;;
        web)
            port=8080
            [[ $line =~ --port\ ([0-9]+) ]] && port=${BASH_REMATCH[1]}
            if free_port "$port" >/dev/null; then
                serves "$line" "$port"
            else
                echo "readme_commands_test: port $port is taken here; '$line' is not tried"
            fi
            ;;
        check-package) run . "$line" ;;
        apt)
            # What apt would do, without doing it: the package's dependencies resolve.
            run . "apt-get install --simulate ${line#sudo apt install }"
            grep -q '^Inst awacam \|awacam is already the newest' "$log" ||
                fail "'$line' would not install awacam"
            ;;
        esac
    done <<<"${lines[$kind]}"
done

# Not run: scripts/test runs this test; v4l2-ctl needs a camera, so its option is only
# checked to be the tool's.
[ -z "${seen[v4l2]:-}" ] || v4l2-ctl --help-all | grep -q -- '--list-formats-ext' ||
    fail "v4l2-ctl has no --list-formats-ext"
echo "readme_commands_test: all ${#commands[@]} README commands work"
