# SPDX-License-Identifier: GPL-3.0-or-later
# The steps of scripts/windows-build. Sourced after scripts/lib.sh, from the repository's top folder.

HX_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 libwine-dev dpkg-dev zip wixl msitools xvfb xauth"
HX_QT_VERSION=6.4.2
HX_WIN_CACHE=${HX_WIN_CACHE:-$HOME/.cache/hangarix-windows}
HX_WIN_QT=$HX_WIN_CACHE/qt-$HX_QT_VERSION-mingw64
HX_WIN_BUILD=${HX_WIN_BUILD:-$PWD/build-windows}
HX_MINGW=x86_64-w64-mingw32

hx_sudo() {
    if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# True when the cached Windows Qt is complete (the last thing its build writes is the stamp).
hx_win_have_qt() {
    [ -f "$HX_WIN_QT/.hangarix-complete" ]
}

# Builds Qt for Windows from Debian's own source of the Qt the Linux build uses, once, into the cache.
# Only what Hangarix links: Core, Gui, Widgets, Test and the windows, offscreen and minimal platforms.

# The deb-src entry (deb822 form) for this machine's release, made from its own configured apt source for
# that release: the same URIs, components and key, only the type changed, so that a machine behind
# another mirror or a proxy fetches from where it fetches everything else. Fails, saying so, when no
# source for the release is configured. Arguments for tests: the apt folder and the os-release file.
hx_win_deb_src_entry() {
    local apt=${1:-/etc/apt} release=${2:-/etc/os-release} codename entry
    codename=$(sed -n 's/^VERSION_CODENAME=["'\'']\?\([^"'\'']*\).*/\1/p' "$release" 2>/dev/null)
    if [ -z "$codename" ]; then
        echo "windows-build: $release names no release (VERSION_CODENAME)" >&2
        return 1
    fi
    # deb822 files: the first enabled stanza of type deb whose suites hold the release itself. Lines that
    # begin with a blank continue the field before (a key written into the file, say).
    entry=$(cat "$apt"/sources.list.d/*.sources 2>/dev/null | awk -v suite="$codename" '
        function flush() {
            if (!found && enabled && (" " types " ") ~ / deb / && (" " suites " ") ~ (" " suite " ") &&
                uris != "") {
                found = 1
                printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suite, comps
                if (signed != "")
                    printf "Signed-By: %s\n", signed
            }
            types = uris = suites = comps = signed = field = ""
            enabled = 1
        }
        BEGIN { enabled = 1 }
        /^#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { if (field == "signed-by") signed = signed "\n" $0; next }
        {
            field = tolower($0); sub(/:.*/, "", field)
            value = $0; sub(/^[^:]*:[ \t]*/, "", value)
            if (field == "types") types = value
            else if (field == "uris") uris = value
            else if (field == "suites") suites = value
            else if (field == "components") comps = value
            else if (field == "signed-by") signed = value
            else if (field == "enabled") enabled = (tolower(value) != "no")
        }
        END { flush() }')
    # One-line files: "deb [options] URI suite components...".
    if [ -z "$entry" ]; then
        entry=$(cat "$apt/sources.list" "$apt"/sources.list.d/*.list 2>/dev/null | awk -v suite="$codename" '
            $1 != "deb" || found { next }
            {
                options = ""
                i = 2
                if ($2 ~ /^\[/) {
                    while (i <= NF && $i !~ /\]$/) options = options " " $(i++)
                    options = options " " $(i++)
                }
                if ($(i + 1) != suite || i + 2 > NF) next
                comps = $(i + 2)
                for (j = i + 3; j <= NF && $j !~ /^#/; ++j) comps = comps " " $j
                found = 1
                printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", $i, suite, comps
                if (match(options, /signed-by=[^] ]*/))
                    printf "Signed-By: %s\n", substr(options, RSTART + 10, RLENGTH - 10)
            }')
    fi
    if [ -z "$entry" ]; then
        echo "windows-build: no apt source for $codename is configured (in $apt/sources.list.d/*.sources or" \
            "$apt/sources.list); the Qt source is fetched from the machine's own mirror, so add one first" >&2
        return 1
    fi
    printf '%s\n' "$entry"
}

hx_win_build_qt() {
    hx_win_have_qt && return 0
    echo "windows-build: building Qt $HX_QT_VERSION for Windows into $HX_WIN_QT (about 35 minutes, once)"
    local work=$HX_WIN_CACHE/qt-work
    rm -rf "$work" "$HX_WIN_QT"
    mkdir -p "$work" "$HX_WIN_QT"
    # Qt records the path of the toolchain file it was built with: keep a copy that lives as long as Qt.
    cp cmake/mingw-w64-x86_64.cmake "$HX_WIN_QT/mingw-w64-x86_64.cmake"

    # Debian's source package, fetched through a deb-src entry that is removed again afterwards, from the
    # mirror this machine's own apt sources name.
    local list=/etc/apt/sources.list.d/hangarix-qt-source.sources
    local entry
    entry=$(hx_win_deb_src_entry) || return 1
    printf '%s\n' "$entry" | hx_sudo tee "$list" >/dev/null
    local fetched=0
    if hx_sudo apt-get update -qq && (cd "$work" && apt-get source -qq qt6-base); then
        fetched=1
    fi
    hx_sudo rm -f "$list"
    hx_sudo apt-get update -qq || true
    [ "$fetched" -eq 1 ] || { echo "windows-build: cannot fetch the source of qt6-base" >&2; return 1; }

    local src
    src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name "qt6-base-$HX_QT_VERSION*" | head -n 1)
    [ -n "$src" ] || { echo "windows-build: the source of qt6-base is not version $HX_QT_VERSION" >&2; return 1; }
    # Debian's source leaves out the wintab headers that the windows platform plugin includes; Wine's
    # LGPL headers describe the same interface.
    local wintab=$src/src/3rdparty/wintab
    mkdir -p "$wintab"
    for h in wintab.h pktdef.h; do
        cp "$(hx_win_wine_header "$h")" "$wintab/$h"
    done
    hx_win_wintab_shims "$wintab/wintab.h"

    cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$HX_WIN_QT/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$HX_WIN_QT" \
        -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DINPUT_opengl=no \
        -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
        -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF -DFEATURE_direct2d1_1=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_doubleconversion=OFF
    cmake --build "$work/build" --parallel "$(nproc)"
    cmake --install "$work/build"
    hx_win_keep_qt_licences "$src" "$HX_WIN_QT/licences"
    touch "$HX_WIN_QT/.hangarix-complete"
    rm -rf "$work"
}

# The licence texts of Qt and of the libraries bundled into it, kept beside the built Qt for the package.
hx_win_keep_qt_licences() {
    local src=$1 to=$2
    mkdir -p "$to/qt" "$to/qt-3rdparty"
    cp "$src"/LICENSES/*.txt "$to/qt/"
    rm -f "$to/qt/LicenseRef-Qt-Commercial.txt"
    cp "$src/debian/copyright" "$to/qt/debian-copyright.txt"
    local dir name
    for dir in "$src"/src/3rdparty/*/; do
        name=$(basename "$dir")
        find "$dir" -maxdepth 1 -type f \( -iname 'LICENSE*' -o -iname 'COPYING*' -o -iname 'qt_attribution.json' \) |
            while read -r f; do
                mkdir -p "$to/qt-3rdparty/$name"
                cp "$f" "$to/qt-3rdparty/$name/"
            done
    done
}

# Wine's wintab.h relies on macros of Wine's own headers, and Qt on the API macro of the tablet kit's
# header: give MinGW both, ahead of the header's own text.
hx_win_wintab_shims() {
    local header=$1
    grep -q 'Hangarix: macros' "$header" && return 0
    {
        cat <<'SHIMS'
/* Hangarix: macros that Wine's headers and the tablet kit's header would define. */
#ifndef WINELIB_NAME_AW
# ifdef UNICODE
#  define WINELIB_NAME_AW(name) name##W
# else
#  define WINELIB_NAME_AW(name) name##A
# endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
# define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
# define API WINAPI
#endif
SHIMS
        cat "$header"
    } > "$header.new"
    mv "$header.new" "$header"
}

# Where libwine-dev keeps a Windows header.
hx_win_wine_header() {
    local found
    found=$(find /usr/include/wine -name "$1" -path '*windows*' | head -n 1)
    [ -n "$found" ] || { echo "windows-build: $1 not found (is libwine-dev installed?)" >&2; return 1; }
    echo "$found"
}

# Configures (once) and builds Hangarix and its tests with the cached Qt.
hx_win_build_hangarix() {
    if [ ! -f "$HX_WIN_BUILD/build.ninja" ]; then
        cmake -S . -B "$HX_WIN_BUILD" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$HX_WIN_QT/lib/cmake/Qt6/qt.toolchain.cmake" \
            -DCMAKE_BUILD_TYPE=Release
    fi
    cmake --build "$HX_WIN_BUILD"
}

# The DLLs a Windows program or library loads that come from the mingw runtime or from the cached Qt,
# found by following imports (Windows' own DLLs are left to Windows).
hx_win_runtime_dirs() {
    echo "$HX_WIN_QT/bin"
    dirname "$($HX_MINGW-g++-posix -print-file-name=libstdc++-6.dll)"
    dirname "$($HX_MINGW-g++-posix -print-file-name=libgcc_s_seh-1.dll)"
    echo "/usr/$HX_MINGW/lib"
}

hx_win_find_dll() {
    local dir
    for dir in $(hx_win_runtime_dirs); do
        if [ -f "$dir/$1" ]; then
            echo "$dir/$1"
            return 0
        fi
    done
    return 1
}

# Prints every bundled DLL that the given files need, directly or through each other, once each.
hx_win_dependencies() {
    local -A seen=()
    local queue=("$@") file dll path
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r dll; do
            [ -n "${seen[${dll,,}]:-}" ] && continue
            seen[${dll,,}]=1
            if path=$(hx_win_find_dll "$dll"); then
                echo "$path"
                queue+=("$path")
            fi
        done < <($HX_MINGW-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
    done
}

# The version CMake's project() gave the build, as the programs and the Debian package have it.
hx_win_version() {
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$HX_WIN_BUILD/CMakeCache.txt")
    [ -n "$version" ] || { echo "windows-build: no project version in $HX_WIN_BUILD/CMakeCache.txt" >&2; return 1; }
    echo "$version"
}

# dist/hangarix-<version>-windows-x64.zip: both programs, the Qt and runtime DLLs and plugins they need,
# the README, Hangarix's own licence and the licence texts of everything bundled.
hx_win_package() {
    local version
    version=$(hx_win_version) || return 1
    local name=hangarix-$version-windows-x64
    local stage=$HX_WIN_BUILD/package/$name
    rm -rf "$HX_WIN_BUILD/package"
    mkdir -p "$stage/platforms" "$stage/styles" "$stage/licences"
    cp "$HX_WIN_BUILD/src/app/hangarix.exe" "$HX_WIN_BUILD/src/cli/hangarix-cli.exe" "$stage/"
    $HX_MINGW-strip "$stage"/*.exe
    cp "$HX_WIN_QT/plugins/platforms/qwindows.dll" "$stage/platforms/"
    cp "$HX_WIN_QT/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
    local dll
    hx_win_dependencies "$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll | sort -u |
        while read -r dll; do cp "$dll" "$stage/"; done
    # Debug symbols are of no use to a user: a third of the size.
    $HX_MINGW-strip --strip-unneeded "$stage"/*.dll "$stage"/platforms/*.dll "$stage"/styles/*.dll
    cp README.md "$stage/README.md"
    cp "$HX_WIN_BUILD/README.html" "$stage/README.html"
    cp LICENSE "$stage/LICENSE.txt"
    cp -r "$HX_WIN_QT/licences/." "$stage/licences/"
    mkdir -p "$stage/licences/mingw-w64-runtime"
    cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/mingw-w64-runtime/gcc-runtime-copyright.txt"
    cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-runtime/mingw-w64-copyright.txt"
    cp /usr/share/doc/libwine-dev/copyright "$stage/licences/qt/wine-wintab-headers-copyright.txt"
    mkdir -p dist
    rm -f "dist/$name.zip"
    local zip=$PWD/dist/$name.zip
    (cd "$HX_WIN_BUILD/package" && zip -qr9 "$zip" "$name")
    echo "windows-build: dist/$name.zip ($(du -h "dist/$name.zip" | cut -f1))"
}

# dist/hangarix-<version>-windows-x64.msi: the folder the zip is made of, installed for every user into
# Program Files\Hangarix with a Start-menu entry (data/windows/hangarix.wxs). wixl-heat lists the folder's
# files; wixl takes their paths relative to the folder it runs in.
hx_win_msi() {
    local version
    version=$(hx_win_version) || return 1
    local name=hangarix-$version-windows-x64
    local work=$HX_WIN_BUILD/msi stage=../package/$name wxs=$PWD/data/windows/hangarix.wxs
    [ -d "$HX_WIN_BUILD/package/$name" ] || { echo "windows-build: nothing staged in $HX_WIN_BUILD/package" >&2; return 1; }
    rm -rf "$work"
    mkdir -p "$work"
    cp data/windows/hangarix.ico "$work/"
    (
        cd "$work"
        find "$stage" -type f | LC_ALL=C sort |
            wixl-heat --prefix "$stage/" --directory-ref INSTALLDIR --component-group HangarixFiles \
                --var var.StageDir --win64 > files.wxs
        wixl -a x64 -D Win64=yes -D Version="$version" -D StageDir="$stage" -D IconFile=hangarix.ico \
            "$wxs" files.wxs -o hangarix.msi
        # wixl drops IncludeMaximum: without it a rebuild of the same version would install beside the
        # one installed instead of replacing it. The attribute is part of the table's key, so the table is
        # written anew.
        msiinfo export hangarix.msi Upgrade |
            sed 's/\t256\t\tHX_OLDER_INSTALLED\r$/\t768\t\tHX_OLDER_INSTALLED\r/' > Upgrade.idt
        msibuild hangarix.msi -i Upgrade.idt
        msiinfo export hangarix.msi Upgrade | grep -q $'\t768\t\tHX_OLDER_INSTALLED' ||
            { echo "windows-build: the MSI's upgrade of the same version is not set" >&2; exit 1; }
    ) || return 1
    mkdir -p dist
    mv "$work/hangarix.msi" "dist/$name.msi"
    echo "windows-build: dist/$name.msi ($(du -h "dist/$name.msi" | cut -f1))"
}

# The one Wine prefix the tests share (a new prefix costs 700 MB). Wine does not hand QT_* variables of
# the Linux environment on to Windows programs, so Qt's settings for the tests live in the prefix's own
# environment, which every program started in it inherits: the offscreen platform, messages on stderr
# (else Qt Test prints nothing), and the DejaVu fonts the Linux tests use (Qt's offscreen platform on
# Windows has no fonts of its own).
HX_WIN_PREFIX=$HX_WIN_CACHE/wine-prefix
HX_WIN_PREFIX_SETTINGS=(
    "QT_QPA_PLATFORM=offscreen"
    "QT_FORCE_STDERR_LOGGING=1"
    'QT_QPA_FONTDIR=Z:\usr\share\fonts\truetype\dejavu'
)

hx_win_wine_env() {
    export WINEPREFIX=$HX_WIN_PREFIX WINEARCH=win64 WINEDEBUG=-all
    # No Mono or Gecko download prompts in a prefix that never needs them.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    local dirs="" dir
    for dir in $(hx_win_runtime_dirs); do
        dirs="$dirs;Z:${dir//\//\\}"
    done
    export WINEPATH=${dirs#;}
}

hx_win_prepare_prefix() {
    hx_win_wine_env
    local stamp=$HX_WIN_PREFIX/.hangarix-ready
    local wanted
    wanted=$(printf '%s\n' "${HX_WIN_PREFIX_SETTINGS[@]}")
    if [ ! -f "$stamp" ]; then
        echo "windows-build: preparing the Wine prefix $HX_WIN_PREFIX"
        rm -rf "$HX_WIN_PREFIX"
        wineboot --init
        wineserver -w
    fi
    if [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
        local setting
        for setting in "${HX_WIN_PREFIX_SETTINGS[@]}"; do
            wine reg add 'HKCU\Environment' /v "${setting%%=*}" /d "${setting#*=}" /f
        done
        wineserver -w
        printf '%s\n' "$wanted" > "$stamp"
    fi
}

hx_win_run_tests() {
    hx_win_wine_env
    wineserver -w
    (cd "$HX_WIN_BUILD" && ctest --output-on-failure --timeout 900)
    wineserver -w
}

# The MSI as a user installs it: the programs land in Program Files\Hangarix with the build's version in
# their resources and on the console, Windows lists Hangarix among the installed programs, and the
# Start-menu entry leads to hangarix.exe; the smoke run then runs the installed programs, and the
# uninstall leaves neither the folder nor the entry behind.
hx_win_test_installed() {
    hx_win_wine_env
    local version
    version=$(hx_win_version) || return 1
    local msi=dist/hangarix-$version-windows-x64.msi
    local dir="$HX_WIN_PREFIX/drive_c/Program Files/Hangarix"
    local product arp='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
    product=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
    fail() { echo "windows-build: installed: $*" >&2; exit 1; } # the whole run fails here
    # Wine would also put the Start-menu entry into the Linux desktop's menu.
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d" wine msiexec /i "$msi" /qn ||
        fail "msiexec /i $msi failed"
    local file
    for file in hangarix.exe hangarix-cli.exe Qt6Core.dll platforms/qwindows.dll README.md README.html LICENSE.txt \
        licences/qt; do
        [ -e "$dir/$file" ] || fail "$file is not in Program Files\\Hangarix"
    done
    local out
    out=$(wine "$dir/hangarix-cli.exe" --version | tr -d '\r') || fail "hangarix-cli.exe --version failed"
    [ "$out" = "hangarix-cli $version" ] || fail "hangarix-cli.exe --version printed '$out'"
    local exe
    for exe in hangarix hangarix-cli; do
        [ "$(strings -el "$dir/$exe.exe" | grep -A1 -x FileVersion | tail -n 1)" = "$version" ] ||
            fail "$exe.exe carries no FileVersion $version"
        strings "$dir/$exe.exe" | grep '<longPathAware[^>]*>true<' >/dev/null ||
            fail "$exe.exe has no long-path manifest"
    done
    wine reg query "$arp\\$product" /v DisplayVersion | tr -d '\r' | grep "REG_SZ *$version\$" >/dev/null ||
        fail "Hangarix $version is not among the installed programs"
    local entry target
    entry=$(hx_win_start_menu_entry)
    [ -n "$entry" ] || fail "no Start-menu entry Hangarix"
    target=$(strings "$entry" | grep -o -i '[a-z]:\\.*\\hangarix\.exe' || true)
    target=${target%%$'\n'*}
    [ "$(winepath -u "$target" 2>/dev/null)" -ef "$dir/hangarix.exe" ] ||
        fail "the Start-menu entry leads to '$target', not the installed hangarix.exe"
    echo "windows-build: installed: the MSI put Hangarix $version into Program Files\\Hangarix with" \
        "a Start-menu entry"

    hx_win_smoke "$dir/hangarix-cli.exe" "$(winepath -u "$target")"
    hx_win_test_uninstall "$msi" "$dir" "$arp\\$product"
}

# The uninstall of the MSI leaves neither the install folder, nor the Start-menu entry, nor the entry
# among the installed programs (the registry key given).
hx_win_test_uninstall() {
    local msi=$1 dir=$2 key=$3
    fail() { echo "windows-build: uninstall: $*" >&2; exit 1; } # the whole run fails here
    hx_win_wine_env
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d" wine msiexec /x "$msi" /qn ||
        fail "msiexec /x $msi failed"
    [ ! -e "$dir" ] || fail "the uninstall left $(find "$dir" | head -n 5)"
    [ -z "$(hx_win_start_menu_entry)" ] || fail "the uninstall left the Start-menu entry"
    if wine reg query "$key" >/dev/null 2>&1; then
        fail "Hangarix is still among the installed programs"
    fi
    wineserver -w
    echo "windows-build: uninstall: the folder, the Start-menu entry and the installed programs' entry" \
        "are gone"
}

# The Start-menu entry Hangarix: all users' (Windows puts it there), or the user's own (Wine does).
hx_win_start_menu_entry() {
    local found
    found=$(find "$HX_WIN_PREFIX/drive_c/ProgramData" "$HX_WIN_PREFIX/drive_c/users" \
        -path '*/Start Menu/Programs/Hangarix.lnk' 2>/dev/null || true)
    echo "${found%%$'\n'*}"
}

# As a user would: the simulator registered as the 9.0 installer does, a demo installation in C:\FS9,
# the console program finds and scans it without --sim, and the window starts. Runs the given
# hangarix-cli.exe and hangarix.exe (the installed ones) with only the DLLs installed beside them.
hx_win_smoke() {
    local cli=$1 exe=$2
    hx_win_wine_env
    unset WINEPATH # an empty one would hide Wine's own programs (attrib) from cmd
    local key='HKLM\Software\Microsoft\Microsoft Games\Flight Simulator\9.0'
    local sim=$HX_WIN_PREFIX/drive_c/FS9
    echo "windows-build: smoke run"
    rm -rf "$sim"
    wine "$cli" demo 'C:\FS9' --aircraft 12
    wine reg add "$key" /v "EXE Path" /d 'C:\FS9\' /f /reg:32
    wineserver -w
    local out
    out=$(wine "$cli" scan)
    local count
    count=$(printf '%s\n' "$out" | grep -c '^active	' || true)
    if [ "$count" -ne 12 ]; then
        echo "windows-build: smoke: scan without --sim listed $count active aircraft, not 12" >&2
        printf '%s\n' "$out" >&2
        return 1
    fi
    if printf '%s' "$out" | grep -q $'\r'; then
        echo "windows-build: smoke: scan printed CR LF line ends" >&2
        return 1
    fi
    echo "windows-build: smoke: scan without --sim lists the 12 demo aircraft"
    hx_win_smoke_changes "$cli" "$sim" || return 1
    hx_win_smoke_safety "$cli" "$sim" || return 1
    hx_win_smoke_check "$cli" "$sim" || return 1
    hx_win_smoke_find "$cli" "$sim" || return 1
    hx_win_smoke_mends "$cli" "$sim" || return 1
    hx_win_smoke_first_scan "$cli" || return 1
    hx_win_smoke_window "$exe" || return 1
    wine reg delete "$key" /f /reg:32
    wineserver -w
}

# What changes files, as Windows does it: saves with backup (a new name, a variation disabled, a flight
# tuning value), and an aircraft folder moved out and back in.
hx_win_smoke_changes() {
    local cli=$1 sim=$2 plane=Boelkow_Bo209_Monsun
    local folder=$sim/Aircraft/$plane
    fail() { echo "windows-build: smoke: $*" >&2; exit 1; } # the whole run fails here
    wine "$cli" set "$plane" type 'Bo 209 Monsun 160' || fail "set failed"
    grep -q 'ui_type=Bo 209 Monsun 160' "$folder/aircraft.cfg" || fail "set did not reach aircraft.cfg"
    [ -f "$folder/aircraft.cfg.hxb.0" ] || fail "set kept no backup"
    wine "$cli" variation-disable "$plane" 2 || fail "variation-disable failed"
    grep -q '^\[removed fltsim.0\]' "$folder/aircraft.cfg" || fail "variation-disable changed nothing"
    [ -f "$folder/aircraft.cfg.hxb.1" ] || fail "variation-disable kept no backup"
    wine "$cli" disable "$plane" && [ -d "$sim/aircraftRemoved/$plane" ] || fail "disable did not move the folder"
    wine "$cli" enable "$plane" && [ -d "$folder" ] || fail "enable did not move the folder back"
    wine "$cli" param-set "$plane" flight_tuning pitch_stability=1.25 || fail "param-set failed"
    grep -q '^pitch_stability=1.25' "$folder/aircraft.cfg" || fail "param-set did not reach aircraft.cfg"
    [ -f "$folder/aircraft.cfg.hxb.2" ] || fail "param-set kept no backup"
    [ "$(wine "$cli" params "$plane" flight_tuning | grep -c .)" = 12 ] || fail "params did not list 12 keys"
    echo "windows-build: smoke: set, variation-disable, disable, enable and param-set change the files"
}

# What keeps files safe, as Windows does it: a hidden aircraft.cfg stays hidden through a save, a
# restore refused for a read-only aircraft.cfg changes nothing, a restore and its undo (the safety copy
# swapped back) bring the file back byte for byte, and the gauge run's dry run prints what the run does.
hx_win_smoke_safety() {
    local cli=$1 sim=$2 plane=Boelkow_Bo209_Monsun
    local folder=$sim/Aircraft/$plane cfg="C:\\FS9\\Aircraft\\$plane\\aircraft.cfg"
    fail() { echo "windows-build: smoke: $*" >&2; exit 1; } # the whole run fails here
    wine cmd /c attrib +h "$cfg" || fail "attrib +h failed"
    wine "$cli" set "$plane" type 'Bo 209 Monsun 150' || fail "set on a hidden aircraft.cfg failed"
    wine cmd /c attrib "$cfg" | tr -d '\r' | grep -q '^ *A* *H' || fail "a save dropped the hidden attribute"
    wine cmd /c attrib -h "$cfg"

    local before
    before=$(cd "$folder" && sha256sum aircraft.cfg*)
    wine cmd /c attrib +r "$cfg"
    if wine "$cli" restore "$plane" aircraft.cfg.hxb.0 2>/dev/null; then
        wine cmd /c attrib -r "$cfg"
        fail "restore over a read-only aircraft.cfg went ahead"
    fi
    wine cmd /c attrib -r "$cfg"
    [ "$(cd "$folder" && sha256sum aircraft.cfg*)" = "$before" ] || fail "a refused restore changed files"

    cp "$folder/aircraft.cfg" "$HX_WIN_BUILD/smoke-aircraft.cfg"
    wine "$cli" restore "$plane" aircraft.cfg.hxb.0 || fail "restore failed"
    cmp -s "$folder/aircraft.cfg" "$folder/aircraft.cfg.hxb.0" || fail "restore did not bring backup 0 back"
    wine "$cli" restore "$plane" aircraft.cfg.hxb.11 || fail "restoring the safety copy failed"
    cmp -s "$folder/aircraft.cfg" "$HX_WIN_BUILD/smoke-aircraft.cfg" || fail "undoing the restore did not"
    [ ! -e "$folder/aircraft.cfg.hxb.11.swap" ] || fail "the swap left its third name behind"

    local dry real
    dry=$(wine "$cli" gauges --dry-run) || fail "gauges --dry-run failed"
    real=$(wine "$cli" gauges) || fail "gauges failed"
    [ "$dry" = "$real" ] || fail "gauges --dry-run and gauges printed different things"
    echo "windows-build: smoke: a hidden aircraft.cfg stays hidden, a refused restore changes nothing," \
        "a restore and its undo round-trip, and the gauge run does what its dry run says"
}

# The fleet check as a user runs it on the demo's seeded defects: it finds them (exit 4), the repair does
# what its dry run prints with one backup in each file it mends, a second check finds only what the repair
# leaves to the user, and Disable refuses an aircraft another one takes its sound from.
hx_win_smoke_check() {
    local cli=$1 sim=$2
    fail() { echo "windows-build: smoke: $*" >&2; exit 1; } # the whole run fails here
    local out status=0
    out=$(wine "$cli" check 2>/dev/null) || status=$?
    [ "$status" = 4 ] || fail "check exited $status, not 4, on the seeded defects"
    for kind in numbering-gap missing-texture missing-air broken-alias duplicate-title; do
        grep -q "^error	$kind	" <<<"$out" || fail "check did not find the seeded $kind"
    done
    local dry real
    dry=$(wine "$cli" check --repair --dry-run 2>&1) && fail "check --repair --dry-run exited 0"
    [ -e "$sim/Aircraft/DHC2 Beaver/aircraft.cfg.hxb.0" ] && fail "the dry run made a backup"
    real=$(wine "$cli" check --repair 2>&1) && fail "check --repair exited 0 with duplicate titles left"
    [ "$dry" = "$real" ] || fail "check --repair --dry-run and check --repair printed different things"
    [ -e "$sim/Aircraft/DHC2 Beaver/aircraft.cfg.hxb.0" ] && [ ! -e "$sim/Aircraft/DHC2 Beaver/aircraft.cfg.hxb.1" ] ||
        fail "the repair did not keep exactly one backup of DHC2 Beaver's aircraft.cfg"
    out=$(wine "$cli" check 2>/dev/null)
    grep -Eq "	(numbering-gap|missing-texture)	" <<<"$out" && fail "the repair left what it mends"
    if wine "$cli" disable Cessna_172_Skyhawk 2>/dev/null; then
        wine "$cli" enable Cessna_172_Skyhawk
        fail "disable moved an aircraft whose sound folder another one takes"
    fi
    [ -d "$sim/Aircraft/Cessna_172_Skyhawk" ] || fail "a refused disable moved the folder"
    echo "windows-build: smoke: check finds the seeded defects, the repair does what its dry run says," \
        "and disable refuses an aircraft others take a folder from"
}

# Finding, comparing and switching as a user does: the scan's filter finds the Bölkow typed without its
# accent, the diff of a backup shows the name a restore would bring back and changes nothing, and a
# profile saved in %APPDATA% brings a disabled aircraft back (its dry run first, a second apply idle).
hx_win_smoke_find() {
    local cli=$1 sim=$2 plane=Boelkow_Bo209_Monsun
    local folder=$sim/Aircraft/$plane
    fail() { echo "windows-build: smoke: $*" >&2; exit 1; } # the whole run fails here
    local out
    out=$(wine "$cli" scan --filter 'BOLKOW monsun') || fail "scan --filter failed"
    [ "$(grep -c . <<<"$out")" = 1 ] && grep -q "^active	$plane	" <<<"$out" ||
        fail "scan --filter 'BOLKOW monsun' did not list $plane alone: $out"

    local before
    before=$(cd "$folder" && sha256sum aircraft.cfg*)
    out=$(wine "$cli" diff "$plane" aircraft.cfg.hxb.0) || fail "diff exited non-zero"
    grep -q '^-ui_type=Bo 209 Monsun 150$' <<<"$out" || fail "diff did not show the name a restore replaces: $out"
    [ "$(cd "$folder" && sha256sum aircraft.cfg*)" = "$before" ] || fail "diff changed files"

    wine "$cli" profile save smoke --replace || fail "profile save failed"
    wine "$cli" disable "$plane" && [ -d "$sim/aircraftRemoved/$plane" ] || fail "disable did not move the folder"
    local dry real
    dry=$(wine "$cli" profile apply smoke --dry-run) || fail "profile apply --dry-run failed"
    [ -d "$sim/aircraftRemoved/$plane" ] || fail "profile apply --dry-run moved the folder"
    real=$(wine "$cli" profile apply smoke) || fail "profile apply failed"
    [ "$dry" = "$real" ] && [ "$real" = "enable	$plane" ] || fail "profile apply printed '$real' (dry run: '$dry')"
    [ -d "$folder" ] || fail "profile apply did not bring $plane back"
    [ -z "$(wine "$cli" profile apply smoke)" ] || fail "a second profile apply moved folders"
    find "$HX_WIN_PREFIX/drive_c/users" -path '*/AppData/Roaming/Hangarix/profiles.json' | grep -q . ||
        fail "the profiles are not in %APPDATA%\\Hangarix"
    wine "$cli" profile delete smoke || fail "profile delete failed"
    echo "windows-build: smoke: scan --filter finds without accents, diff shows a backup's changes and" \
        "changes nothing, and a profile brings a disabled aircraft back once"
}

# What a pilot mends and how two programs share the fleet: the seeded duplicate title renamed in the
# variations (one backup) leaves the check without duplicates, "default for all" leaves a section saved
# just before it, and two changes started at once both land, each in its own file.
hx_win_smoke_mends() {
    local cli=$1 sim=$2 bush='Cessna 172 Skyhawk Bush'
    fail() { echo "windows-build: smoke: $*" >&2; exit 1; } # the whole run fails here
    local backups out
    backups=$(ls "$sim/Aircraft/$bush" | grep -c '^aircraft\.cfg\.hxb\.' || true)
    wine "$cli" variation-set "$bush" 2 title 'Cessna 172 Skyhawk Bush Floats' || fail "variation-set title failed"
    grep -q '^title=Cessna 172 Skyhawk Bush Floats' "$sim/Aircraft/$bush/aircraft.cfg" ||
        fail "variation-set title did not reach aircraft.cfg"
    [ "$(ls "$sim/Aircraft/$bush" | grep -c '^aircraft\.cfg\.hxb\.')" = $((backups + 1)) ] ||
        fail "the title edit did not keep exactly one backup"
    out=$(wine "$cli" check 2>/dev/null) || true
    grep -q '	duplicate-title	' <<<"$out" && fail "check still finds a duplicate title"

    wine "$cli" param-set 'Douglas DC-3' ForceFeedback stick_shaker_magnitude=4321 || fail "param-set failed"
    wine "$cli" ff-defaults-all || fail "ff-defaults-all failed"
    grep -q '^stick_shaker_magnitude=4321' "$sim/Aircraft/Douglas DC-3/aircraft.cfg" ||
        fail "ff-defaults-all overwrote a section saved before it"
    grep -qi '^stick_shaker_magnitude=5000' "$sim/Aircraft/Extra_300S/aircraft.cfg" ||
        fail "ff-defaults-all did not give Extra_300S the default section"

    local first=0 second=0
    wine "$cli" set Extra_300S type 'Extra 300S Two' & local a=$!
    wine "$cli" set Piper_J3_Cub type 'J-3 Cub Two' & local b=$!
    wait $a || first=$?
    wait $b || second=$?
    [ "$first" = 0 ] && [ "$second" = 0 ] || fail "two changes at once exited $first and $second"
    grep -q '^ui_type=Extra 300S Two' "$sim/Aircraft/Extra_300S/aircraft.cfg" &&
        grep -q '^ui_type=J-3 Cub Two' "$sim/Aircraft/Piper_J3_Cub/aircraft.cfg" ||
        fail "one of two changes made at once is missing"
    echo "windows-build: smoke: a duplicate title mended in the variations, default-for-all leaves a" \
        "saved section, and two changes at once both land"
}

# A first scan of a few hundred aircraft, as a user with a fresh collection runs it: every active
# aircraft.cfg gets the prolog line at its top and keeps the rest byte for byte, a hidden one stays
# hidden, nothing of the program's own is left in any folder, and the next scan lists the same rows.
hx_win_smoke_first_scan() {
    local cli=$1 sim='C:\FS9big' dir=$HX_WIN_PREFIX/drive_c/FS9big
    fail() { echo "windows-build: smoke: $*" >&2; exit 1; } # the whole run fails here
    rm -rf "$dir"
    wine "$cli" demo "$sim" --aircraft 300 >/dev/null || fail "demo --aircraft 300 failed"
    local hidden='C:\FS9big\Aircraft\Piper_J3_Cub\aircraft.cfg'
    wine cmd /c attrib +h "$hidden" || fail "attrib +h failed"
    mkdir -p "$dir/before"
    local f n=0
    for f in "$dir"/Aircraft/*/aircraft.cfg; do
        cp "$f" "$dir/before/$((n++))"
    done
    local first second
    first=$(wine "$cli" --sim "$sim" scan) || fail "the first scan of 300 aircraft failed"
    [ "$(grep -c '^active	' <<<"$first")" -ge 300 ] || fail "the first scan listed too few aircraft"
    n=0
    for f in "$dir"/Aircraft/*/aircraft.cfg; do
        { printf '[Hangarix Prolog]\r\n'; tr -d '\r' <"$dir/before/$n" | sed 's/$/\r/'; } |
            cmp -s - "$f" || fail "$f is not its old content under the prolog line"
        n=$((n + 1))
    done
    [ -z "$(find "$dir/Aircraft" -name '.hangarix-*')" ] || fail "the first scan left files of its own"
    wine cmd /c attrib "$hidden" | tr -d '\r' | grep -q '^ *A* *H' || fail "the first scan dropped a hidden attribute"
    second=$(wine "$cli" --sim "$sim" scan) || fail "the second scan failed"
    [ "$first" = "$second" ] || fail "the second scan listed other rows than the first"
    rm -rf "$dir"
    echo "windows-build: smoke: a first scan of 300 aircraft puts the prolog line on every aircraft.cfg," \
        "keeps the rest and a hidden attribute, and leaves nothing behind"
}

# hangarix.exe opens its window with the windows platform (the prefix's offscreen setting is for the
# tests) on a private X display, finds the registered demo installation and keeps running; a screenshot
# of it is left in build-windows/smoke-hangarix.png. Qt's FreeType font engine, because Wine's DirectWrite
# draws no text in Qt's text boxes (Windows itself does).
hx_win_smoke_window() {
    local exe=$1
    local shot="$HX_WIN_BUILD/smoke-hangarix.png"
    local log="$HX_WIN_BUILD/smoke-hangarix.log"
    # A Wine desktop started without a display (by the commands before) would refuse every window.
    wineserver -w
    rm -f "$shot"
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
        wine "$1" -platform windows:fontengine=freetype > "$3" 2>&1 & pid=$!
        sleep 15
        import -window root "$2"
        kill -0 $pid 2>/dev/null && status=0 || status=1
        wineserver -k
        exit $status' _ "$exe" "$shot" "$log" ||
        { echo "windows-build: smoke: hangarix.exe did not keep running" >&2; cat "$log" >&2; return 1; }
    if grep -q "Failed to create platform window" "$log"; then
        echo "windows-build: smoke: hangarix.exe could not open its window" >&2
        cat "$log" >&2
        return 1
    fi
    [ -s "$shot" ] || { echo "windows-build: smoke: no screenshot of hangarix.exe" >&2; return 1; }
    echo "windows-build: smoke: hangarix.exe opens its window ($shot)"
    hx_win_smoke_font
}

# The Set-up page's Font item with the windows platform and the prefix's own fonts: Wine names families
# it cannot read, and Qt's font dialog read a null style for them. The test clicks the item, picks a font
# in the picker and checks it reached the page buttons.
hx_win_smoke_font() {
    local test="$HX_WIN_BUILD/tests/tst_appearance.exe"
    hx_win_wine_env # a test program of the build: its DLLs are the build's
    local log="$HX_WIN_BUILD/smoke-font.log"
    wineserver -w
    xvfb-run -a -s "-screen 0 1280x800x24" \
        wine "$test" -platform windows:fontengine=freetype fontPickerOffersReadableFamilies > "$log" 2>&1 ||
        { echo "windows-build: smoke: the Font item failed with the windows platform" >&2; cat "$log" >&2
          wineserver -k; return 1; }
    wineserver -k
    echo "windows-build: smoke: the Font item opens a font picker and the picked font reaches the pages"
}
