#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it the way a desktop and Debian see it: the
# installed files, the menu entry (desktop-file-validate), the AppStream metadata (appstreamcli),
# the manual pages (groff, every warning on), the icon sizes and the programs' --version, --help
# and usage errors without a display. Then builds the Debian package with CPack into a temporary
# folder, checks its fields, contents and Depends with dpkg-deb, unpacks it (never into the
# machine's own /usr) and makes a small strip with the unpacked pictanza-strip.
#   check_install.sh <build folder> <data folder of the tests>
set -euo pipefail

build=$(cd "$1" && pwd)
data=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The width and height stored in a PNG file's header, as "W x H".
png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not a PNG"; return; }
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 " x " $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# Runs a program with no display at all, so --help and --version must not need one.
no_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
}

app=org.example.pictanza
sizes=(16 24 32 48 64 128 256)
expected=(
  bin/pictanza bin/pictanza-strip
  share/applications/$app.desktop
  share/metainfo/$app.metainfo.xml
  share/mime/packages/$app.xml
  share/man/man1/pictanza.1 share/man/man1/pictanza-strip.1
)
for n in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${n}x${n}/apps/$app.png")
done
expected_list=$(printf '%s\n' "${expected[@]}" | sort)

# --- Installed into a temporary prefix ---------------------------------------------------------
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
[ "$installed" = "$expected_list" ] ||
  fail "installed files differ from the expected ones:
$(diff <(echo "$expected_list") <(echo "$installed") || true)"

desktop=$prefix/share/applications/$app.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate warns: $out"
for line in "Exec=pictanza %f" "Icon=$app" "Categories=Graphics;2DGraphics;RasterGraphics;"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks the line '$line'"
done
mime=$(sed -n 's/^MimeType=//p' "$desktop")
for type in image/jpeg image/png image/bmp image/tiff image/gif image/jp2 image/x-jp2-codestream \
            image/x-tga image/vnd.microsoft.icon application/x-pictanza-project; do
  [[ ";$mime" == *";$type;"* ]] || fail "the desktop entry does not open $type"
done

# The menu entry and the software centres in French and German too.
for lang in fr de; do
  for key in Comment GenericName Keywords; do
    grep -q "^$key\[$lang\]=." "$desktop" || fail "the desktop entry has no $key[$lang]"
  done
done

mimexml=$prefix/share/mime/packages/$app.xml
grep -qF '<mime-type type="application/x-pictanza-project">' "$mimexml" &&
  grep -qF '<glob pattern="*.pictanza"/>' "$mimexml" || fail "the project type is not defined in $mimexml"

metainfo=$prefix/share/metainfo/$app.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -qF "<id>$app</id>" "$metainfo" || fail "the metainfo's id is not $app"
for lang in fr de; do
  for element in summary p li; do
    grep -q "<$element xml:lang=\"$lang\">" "$metainfo" || fail "the metainfo has no $element in $lang"
  done
done
grep -qF "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app.desktop"

for page in pictanza pictanza-strip; do
  out=$(LC_ALL=C.UTF-8 groff -man -ww -z "$prefix/share/man/man1/$page.1" 2>&1) ||
    fail "groff cannot render $page.1: $out"
  [ -z "$out" ] || fail "groff warns about $page.1: $out"
done

for n in "${sizes[@]}"; do
  size=$(png_size "$prefix/share/icons/hicolor/${n}x${n}/apps/$app.png")
  [ "$size" = "$n x $n" ] || fail "the ${n}x${n} icon is $size"
done

# --- The installed programs on the command line, without a display ----------------------------
version_line=$(no_display "$prefix/bin/pictanza-strip" --version) || fail "pictanza-strip --version failed"
[[ "$version_line" =~ ^pictanza-strip\ ([0-9]+\.[0-9]+(\.[0-9]+)?)$ ]] ||
  fail "pictanza-strip --version printed '$version_line'"
version=${BASH_REMATCH[1]}
out=$(no_display "$prefix/bin/pictanza" --version) || fail "pictanza --version failed"
[ "$out" = "pictanza $version" ] || fail "pictanza --version printed '$out', pictanza-strip '$version'"
# The newest release in the metainfo is this version.
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1)
[ "$newest" = "<release version=\"$version\"" ] || fail "the metainfo's newest release is $newest, not $version"
for page in pictanza pictanza-strip; do
  grep -qF "\"Pictanza $version\"" "$prefix/share/man/man1/$page.1" || fail "$page.1 does not name version $version"
done

out=$(no_display "$prefix/bin/pictanza" --help) || fail "pictanza --help failed"
[[ "$out" == "usage: pictanza [options] [PICTURE]"* ]] || fail "pictanza --help printed: $out"
set +e
no_display "$prefix/bin/pictanza" -x >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" -eq 2 ] || fail "pictanza -x ended with $code instead of 2"
[ ! -s "$work/out" ] || fail "pictanza -x printed on stdout: $(cat "$work/out")"
grep -qxF "pictanza: unknown option '-x'" "$work/err" || fail "pictanza -x said: $(cat "$work/err")"

# --- The Debian package ----------------------------------------------------------------------
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work/package"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack wrote no single package: $(ls "$work/package")"
deb=${debs[0]}
architecture=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "pictanza_${version}_$architecture.deb" ] || fail "the package is named $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = pictanza ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = graphics ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# The packages' names without versions; a name may carry a suffix (libtiff6, libqt6core6t64).
depends_names=$(echo "$depends" | tr ',' '\n' | awk '{ print $1 }')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo libpng16 \
               libtiff libgif libopenjp2; do
  found=
  while read -r name; do
    [[ "$name" == "$library"* ]] && found=1
  done <<<"$depends_names"
  [ -n "$found" ] || fail "Depends lacks $library: $depends"
done

[ "$(field Recommends)" = "qt6-wayland, qt6-translations-l10n" ] ||
  fail "Recommends: '$(field Recommends)' (qt6-wayland and qt6-translations-l10n expected)"

packaged=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort)
[ "$packaged" = "$expected_list" ] ||
  fail "the package's files differ from the installed ones:
$(diff <(echo "$expected_list") <(echo "$packaged") || true)"

root=$work/root
dpkg-deb -x "$deb" "$root"
strip_tool=$root/usr/bin/pictanza-strip
[ -x "$strip_tool" ] || fail "the unpacked pictanza-strip is not executable"
out=$(no_display "$strip_tool" --version) || fail "the unpacked pictanza-strip --version failed"
[ "$out" = "pictanza-strip $version" ] || fail "the unpacked pictanza-strip --version printed '$out'"
out=$(no_display "$strip_tool" --margin 4 --frames -o "$work/strip.png" \
        "$data/imageio/png-rgb.png" "$data/imageio/jpeg-rgb.jpg") || fail "the unpacked pictanza-strip failed: $out"
[ "$out" = "Full image size: 44 x 20" ] || fail "the unpacked pictanza-strip printed '$out'"
[ "$(png_size "$work/strip.png")" = "44 x 20" ] || fail "the strip is $(png_size "$work/strip.png")"
# The catalogues travel inside the programs: the unpacked tool speaks French where asked.
out=$(no_display env -u LC_ALL -u LC_MESSAGES LANGUAGE=fr LANG=C "$strip_tool" --bogus 2>&1) && fail "a bad option succeeded"
out=${out//$'\xc2\xa0'/ }  # French typography's no-break spaces
[[ "$out" == *"option « --bogus » inconnue"* ]] || fail "the unpacked pictanza-strip is not French with LANGUAGE=fr: $out"

echo "installed and packaged $(basename "$deb") ($(stat -c %s "$deb") bytes)"
echo "Depends: $depends"
