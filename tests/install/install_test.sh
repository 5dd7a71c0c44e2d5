#!/usr/bin/env bash
# Installs the build into temporary prefixes and checks what a desktop and a user would
# use from there: the layout, the desktop entries (valid, naming installed programs), the
# links in bin/, and the installed programs finding their data beside them.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
folder=$prefix/lib/kewa

# The install folder: programs and their data side by side.
programs=(eye options kewareg qelm)
[ -x "$build/kewa/resttimer" ] && programs+=(resttimer restnotice)
for program in "${programs[@]}"; do
  [ -f "$folder/$program" ] && [ -x "$folder/$program" ] || fail "$folder/$program is not an installed program"
done
for file in 2.jpg 2.mid kewa.ini pictures/1.jpg pictures/9.jpg music/1.mid music/9.mid; do
  [ -s "$folder/$file" ] || fail "$folder/$file is missing"
done
cmp -s "$folder/kewa.ini" "$(dirname "$0")/../../data/maxims/kewa.ini" || fail "kewa.ini is not the bundled one"

# Desktop entries: valid, and each Exec names an installed program of the prefix.
entries=("$prefix/share/applications/kewa-options.desktop")
[ -x "$build/kewa/resttimer" ] && entries+=("$prefix/etc/xdg/autostart/kewa-resttimer.desktop")
for entry in "${entries[@]}"; do
  if [ ! -f "$entry" ]; then fail "no desktop entry $entry"; continue; fi
  desktop-file-validate "$entry" || fail "$entry does not validate"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  program=${exec_line%% *}
  case $program in "$folder"/*) ;; *) fail "$entry starts $program, not a program of $folder" ;; esac
  [ -x "$program" ] || fail "$entry starts $program, which is not an executable file"
  grep -q '^Name\[zh_CN\]=' "$entry" || fail "$entry has no Chinese name"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/kewa.svg" ] || fail "no icon"

# The links in bin/ lead into the install folder.
links=(kewareg kewa-options)
[ -x "$build/kewa/resttimer" ] && links+=(resttimer)
for link in "${links[@]}"; do
  [ "$(readlink -f "$prefix/bin/$link")" = "$(readlink -f "$folder/${link#kewa-}")" ] \
    || fail "$prefix/bin/$link does not lead to the installed program"
done

# kewareg started through its link fills a store with the bundled pictures and pieces,
# named relative to whichever install folder a program runs from.
export KEWA_STORE=$work/store.sqlite
unset KEWA_HOME
"$prefix/bin/kewareg" init || fail "kewareg init failed"
"$prefix/bin/kewareg" dump >"$work/dump.reg" || fail "kewareg dump failed"
grep -qxF '"tpwj[3]"="pictures/3.jpg"' "$work/dump.reg" || fail "the store does not name the bundled pictures"
grep -qxF '"yywj[3]"="music/3.mid"' "$work/dump.reg" || fail "the store does not name the bundled music"
grep -qF "$(readlink -f "$build")" "$work/dump.reg" && fail "the store names the build folder"

# The installed programs start: without a display they say so; qelm shows the installed
# maxim file's text on a server of its own and goes when its time is up.
for program in eye options qelm; do
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$folder/$program" 2>&1) && status=0 || status=$?
  [ "$status" -eq 1 ] && [ "$output" = "$program: no X display (DISPLAY is not set); run it in a desktop session" ] \
    || fail "installed $program without a display: status $status, said '$output'"
done
show() { KEWA_MAXIM_TIMEOUT_MS=500 xvfb-run -a -s "-screen 0 800x600x24" "$folder/qelm" 2>&1; }
output=$(show) || fail "the installed qelm failed: $output"
[ "$output" = "qelm: no maxim to show in $folder/kewa.ini" ] \
  || fail "the installed qelm did not read the installed maxim file: '$output'"
sed -i '/^\[d\]/a dd=知足者常乐' "$folder/kewa.ini"
output=$(show) || fail "the installed qelm failed: $output"
case $output in *"no maxim"*) fail "the installed qelm did not show the maxim: '$output'" ;; esac

# Installing again keeps the user's maxim file.
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
grep -q '^dd=知足者常乐' "$folder/kewa.ini" || fail "a second installation replaced the maxim file"

# The installation moved elsewhere, the first place gone: a rest shows its own bundled
# picture. Without the stand-by picture, a picture not found would stop the rest at an
# error box, so a rest that ends by itself found its own.
moved=$work/moved
mv "$prefix" "$moved"
rm "$moved/lib/kewa/2.jpg"
for setting in "bj integer 2" "zhen integer 2" "tpsj flag 0" "tpsf flag 0" "zduan flag 0"; do
  "$moved/lib/kewa/kewareg" set $setting >/dev/null || fail "kewareg set $setting failed"
done
KEWA_TICK_MS=5 SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  "$moved/lib/kewa/eye" >"$work/eye.log" 2>&1 || fail "the moved eye did not end by itself: $(cat "$work/eye.log")"
[ "$("$moved/lib/kewa/kewareg" get zduan)" = '"zduan"=dword:00000000' ] || fail "the moved eye's rest was cut short"
[ "$("$moved/lib/kewa/kewareg" get jl[0])" = '"jl[0]"="完整休息三分钟"' ] || fail "the moved eye's rest was not complete"
unset KEWA_STORE

# A package build: DESTDIR staging for the prefix /usr puts the autostart entry in /etc.
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >"$work/install.log"
grep -qx 'Exec=/usr/lib/kewa/options' "$work/stage/usr/share/applications/kewa-options.desktop" \
  || fail "the staged entry does not start /usr/lib/kewa/options"
[ -x "$work/stage/usr/lib/kewa/qelm" ] || fail "nothing staged in DESTDIR"
if [ -x "$build/kewa/resttimer" ]; then
  [ -f "$work/stage/etc/xdg/autostart/kewa-resttimer.desktop" ] || fail "no autostart entry in /etc/xdg/autostart"
fi

[ "$failures" -eq 0 ] && echo "installation checks passed"
exit $((failures > 0))
