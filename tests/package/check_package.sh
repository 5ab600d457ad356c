#!/usr/bin/env bash
# Checks the Debian package as a new user's machine meets it.
#  1. Unpacks it into an empty root away from the build tree and runs both programs from there.
#  2. Validates the desktop entry, the AppStream metadata and the package (lintian: errors fail;
#     the accepted warnings are listed below, each with its reason).
#  3. As root on a machine without the package: installs it with apt-get, checks the menu entry,
#     its icon and the manual page, removes it again and checks that nothing is left behind.
# Usage: check_package.sh PATH/TO/velkaro-demo_VERSION_ARCH.deb
set -uo pipefail

deb=$(realpath "${1:?usage: check_package.sh PACKAGE.deb}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# 1. An empty root: only what the package holds.
root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: cannot unpack $deb"; exit 1; }
for file in usr/bin/velkaro-demo usr/bin/velkaro-headless \
            usr/share/applications/velkaro-demo.desktop \
            usr/share/icons/hicolor/scalable/apps/velkaro-demo.svg \
            usr/share/icons/hicolor/48x48/apps/velkaro-demo.png \
            usr/share/icons/hicolor/512x512/apps/velkaro-demo.png \
            usr/share/metainfo/velkaro-demo.metainfo.xml \
            usr/share/velkaro-demo/screenshots/main-menu.png \
            usr/share/velkaro-demo/scenarios/03-wet-section.toml \
            usr/share/velkaro-demo/demonstrations/01-open.txt \
            usr/share/velkaro-demo/demonstrations/01-open.mv \
            usr/share/velkaro-demo/demonstrations/01-open.mv.captions \
            usr/share/velkaro-demo/demonstrations/01-open.mv.start \
            usr/share/man/man1/velkaro-demo.1.gz usr/share/man/man1/velkaro-headless.1.gz \
            usr/share/doc/velkaro-demo/copyright usr/share/doc/velkaro-demo/changelog.gz; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
for size in 16 22 24 32 64 128 256; do
  [ -e "$root/usr/share/icons/hicolor/${size}x${size}/apps/velkaro-demo.png" ] ||
    fail "the package lacks the ${size}x${size} icon"
done

# The programs must not need anything from the folders they were built from.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for folder in "$(dirname "$deb")" "$source_dir"; do
  if grep -a -q -F "$folder/" "$root/usr/bin/velkaro-headless" "$root/usr/bin/velkaro-demo"; then
    fail "a program names the folder $folder"
  fi
done
version=$("$root/usr/bin/velkaro-headless" --version) && pass "$version" || fail "velkaro-headless --version"
(cd "$work" && printf 'press power\nwait 3000\nshot shot.png\ntext shot.txt\n' |
   env -i PATH=/usr/bin:/bin "$root/usr/bin/velkaro-headless") || fail "a script run of the unpacked velkaro-headless"
if [ -s "$work/shot.png" ] && grep -q 'MAIN MENU' "$work/shot.txt"; then
  pass "the unpacked velkaro-headless writes a shot of the main menu"
else
  fail "no shot of the main menu"
fi
"$root/usr/bin/velkaro-demo" --version >/dev/null || fail "velkaro-demo --version"

# The desktop entry names a program and an icon that the package holds.
entry=$root/usr/share/applications/velkaro-demo.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not in /usr/bin of the package"
[ -e "$root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "Icon=$icon_name is not in the hicolor theme"

# 2. Validators.
desktop-file-validate "$entry" && pass "desktop-file-validate" || fail "desktop-file-validate"
# Accepted: cid-desktopapp-is-not-rdns (warning) and cid-contains-hyphen (info): the component
# is named after the program and its desktop file, velkaro-demo; the project owns no domain for
# a reverse-DNS name.
appstream=$(appstreamcli validate --no-net "$root/usr/share/metainfo/velkaro-demo.metainfo.xml" 2>&1)
unexpected=$(printf '%s\n' "$appstream" | grep -E '^[EW]:' | grep -v -E 'cid-desktopapp-is-not-rdns')
if [ -n "$unexpected" ]; then
  fail "appstreamcli validate:"; printf '%s\n' "$unexpected"
else
  pass "appstreamcli validate (accepted: cid-desktopapp-is-not-rdns)"
fi
# Lintian: errors fail; warnings are shown. None is accepted today: the package draws none.
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1)
printf '%s\n' "$lintian_out" | sed -n '/^[EW]:/p'
if printf '%s\n' "$lintian_out" | grep -q '^E:'; then
  fail "lintian reports errors"
else
  pass "lintian: no errors"
fi

# 3. A real install and removal, as root, where the package is not installed already.
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W velkaro-demo >/dev/null 2>&1; then
  before=$work/before.txt after=$work/after.txt
  list_files() { find /usr/bin /usr/share/applications /usr/share/icons/hicolor /usr/share/metainfo \
                      /usr/share/man/man1 /usr/share/doc /usr/share/velkaro-demo /usr/lib/velkaro-demo 2>/dev/null | sort; }
  list_files > "$before"
  if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1; then
    pass "apt-get installs the package"
    command -v velkaro-demo >/dev/null || fail "velkaro-demo is not on PATH after the install"
    man -w velkaro-headless >/dev/null 2>&1 || [ -e /usr/share/man/man1/velkaro-headless.1.gz ] ||
      fail "man velkaro-headless finds no page"
    zcat /usr/share/man/man1/velkaro-headless.1.gz | grep -q 'expect\|press KEY' ||
      fail "the manual page of velkaro-headless lacks the script commands"
    desktop-file-validate /usr/share/applications/velkaro-demo.desktop || fail "installed desktop entry"
    # The media module (video, PDF, scenario pictures) where the program looks for it, and
    # loadable with what the package depends on.
    module=/usr/lib/velkaro-demo/plugins/velkaro-demo-media.so
    if [ -f "$module" ] && ! ldd "$module" | grep -q 'not found'; then
      pass "the media module is installed and finds its libraries"
    else
      fail "the media module is missing or lacks libraries: $module"
    fi
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 velkaro-demo >>"$work/apt.log" 2>&1 ||
      fail "apt-get purge"
    list_files > "$after"
    if diff -u "$before" "$after" >"$work/left.txt"; then
      pass "removing the package leaves nothing behind"
    else
      fail "files left behind or removed:"; cat "$work/left.txt"
    fi
  else
    fail "apt-get install:"; cat "$work/apt.log"
  fi
else
  echo "skip: the real install (needs root and no installed velkaro-demo)"
fi

[ "$failures" -eq 0 ] && echo "package check passed" || echo "package check: $failures failures"
exit $((failures > 0))
