#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The deb-src entry scripts/windows-build writes to fetch Debian's Qt source: taken from the machine's own
# apt source for its release (deb822 or one-line form), or a clear failure when there is none.
set -uo pipefail
cd "$(dirname "$0")/../.."
. scripts/windows-lib.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 cases=0

# case NAME CODENAME EXPECTED: the apt folder $work/NAME must give EXPECTED ("" for a failure).
check() {
    local name=$1 codename=$2 expected=$3 got
    cases=$((cases + 1))
    printf 'VERSION_CODENAME=%s\n' "$codename" >"$work/os-release"
    mkdir -p "$work/$name/sources.list.d"
    if got=$(hx_win_deb_src_entry "$work/$name" "$work/os-release" 2>"$work/err"); then
        [ -n "$expected" ] && [ "$got" = "$expected" ] && return
        echo "FAIL $name: got"$'\n'"$got"$'\n'"expected"$'\n'"${expected:-a failure}"
    else
        [ -z "$expected" ] && grep -q "no apt source for $codename is configured" "$work/err" && return
        echo "FAIL $name: failed ($(cat "$work/err")), expected"$'\n'"$expected"
    fi
    failures=$((failures + 1))
}

mkdir -p "$work/deb822/sources.list.d"
cat >"$work/deb822/sources.list.d/debian.sources" <<'SRC'
# a disabled entry, then one for the updates only, then the one for the release behind a proxy
Types: deb deb-src
URIs: http://old.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://mirror.example.org/debian
Suites: bookworm-updates
Components: main

types: deb
uris: http://proxy.local:3142/debian
suites: bookworm bookworm-updates
components: main contrib
signed-by:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 abc
 -----END PGP PUBLIC KEY BLOCK-----
SRC
check deb822 bookworm "Types: deb-src
URIs: http://proxy.local:3142/debian
Suites: bookworm
Components: main contrib
Signed-By: 
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 abc
 -----END PGP PUBLIC KEY BLOCK-----"

mkdir -p "$work/oneline"
printf '%s\n' '# comment' 'deb http://security.debian.org/debian-security bookworm-security main' \
    'deb [arch=amd64 signed-by=/usr/share/keyrings/my.gpg] http://ftp.example.de/debian bookworm main non-free # x' \
    >"$work/oneline/sources.list"
check oneline bookworm "Types: deb-src
URIs: http://ftp.example.de/debian
Suites: bookworm
Components: main non-free
Signed-By: /usr/share/keyrings/my.gpg"

mkdir -p "$work/security-only"
printf 'deb http://security.debian.org/debian-security bookworm-security main\n' >"$work/security-only/sources.list"
check security-only bookworm ""
mkdir -p "$work/other-release"
printf 'deb http://ftp.example.de/debian trixie main\n' >"$work/other-release/sources.list"
check other-release bookworm ""
check nothing bookworm ""

echo "deb-src entry: $((cases - failures)) of $cases cases passed"
exit "$failures"
