#!/usr/bin/env bash
# scripts/lib/install-deps waits while another process holds the package lock, says so, and
# runs apt-get only once the lock is free. A scratch lock file held with flock stands in
# for dpkg's, and stubs of apt-get and sudo on PATH record what would have run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'touch "$dir/release"; wait; rm -rf "$dir"' EXIT
mkdir "$dir/bin"
lock=$dir/lock-frontend
touch "$lock"

cat >"$dir/bin/apt-get" <<STUB
#!/bin/sh
# Must not run while the lock is still held.
flock -n "$lock" true || { echo "apt-get ran while the lock was held" >>"$dir/calls"; exit 1; }
echo "apt-get \$*" >>"$dir/calls"
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$dir/bin/sudo"
chmod +x "$dir/bin/apt-get" "$dir/bin/sudo"

flock "$lock" sh -c "touch '$dir/held'; while [ ! -e '$dir/release' ]; do sleep 0.1; done" &
while [ ! -e "$dir/held" ]; do sleep 0.1; done

mkfifo "$dir/out"
PATH=$dir/bin:$PATH AWACAM_APT_LOCKS="$lock" AWACAM_APT_LOCK_TIMEOUT=120 \
    bash "$root/scripts/lib/install-deps" awacam-no-such-package >"$dir/out" 2>&1 &
installer=$!
said=
while IFS= read -r line; do
    echo "$line"
    case $line in
    *"waiting for the package lock: $lock is held by process"*)
        said=1
        touch "$dir/release"
        ;;
    esac
done <"$dir/out"
status=0
wait "$installer" || status=$?

fail() { echo "FAIL: $*"; cat "$dir/calls" 2>/dev/null; exit 1; }
[ -n "$said" ] || fail "no message while the lock was held"
[ "$status" -eq 0 ] || fail "install-deps exited with $status"
grep -q 'install .*awacam-no-such-package' "$dir/calls" || fail "apt-get install did not run"
grep -q 'held' "$dir/calls" && fail "apt-get ran under the lock"
grep -q 'DPkg::Lock::Timeout=120' "$dir/calls" || fail "apt-get was not told to wait for the lock"

# A lock that is never released ends in a clear failure, not a hang.
rm -f "$dir/release" "$dir/held"
flock "$lock" sh -c "touch '$dir/held'; while [ ! -e '$dir/release' ]; do sleep 0.1; done" &
while [ ! -e "$dir/held" ]; do sleep 0.1; done
if out=$(PATH=$dir/bin:$PATH AWACAM_APT_LOCKS="$lock" AWACAM_APT_LOCK_TIMEOUT=1 \
    bash "$root/scripts/lib/install-deps" awacam-no-such-package 2>&1); then
    fail "install-deps succeeded though the lock stayed held"
fi
echo "$out" | grep -q "gave up after 1s waiting for the package lock" || fail "no clear message: $out"
echo PASS
