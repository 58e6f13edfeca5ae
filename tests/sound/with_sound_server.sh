#!/usr/bin/env bash
# Runs a command beside a sound server of its own: a private PulseAudio whose only output is
# a null sink (awacam_test), so that what is played can be recorded from its monitor with
# parec and nothing reaches a loudspeaker. The server ends with the command; its socket,
# cookie and state stay in a folder of its own, and the user's home is left alone.
set -euo pipefail
dir=$(mktemp -d)
export XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir/pulse PULSE_STATE_PATH=$dir/state
export PULSE_COOKIE=$dir/cookie PULSE_CONFIG_PATH=$dir/config
unset PULSE_SERVER
# The server writes its folder until it has gone, and --kill only asks it to go.
cleanup() {
    pulseaudio --kill 2>/dev/null || true
    for _ in $(seq 100); do pulseaudio --check 2>/dev/null || break; sleep 0.05; done
    rm -rf "$dir"
}
trap cleanup EXIT
pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
    -L "module-native-protocol-unix auth-anonymous=1" \
    -L "module-null-sink sink_name=awacam_test rate=44100" \
    -L module-always-sink 2>/dev/null
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink awacam_test
"$@"
