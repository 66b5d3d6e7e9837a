#!/usr/bin/env bash
# Decodes every HEIF, AVIF, WebP and JPEG XL file of the public decoder suites with our decoders and
# with the reference decoders (Debian's dwebp, avifdec, heif-convert, djxl), and checks each file
# with build/tests/imageio/public_suite_check: the ways it is read agree, and its picture is within
# two levels of the reference's (PQ and HLG pictures: of the reference's samples mapped to SDR by
# the rule the decoders follow). The suites are not part of the repository: pass the folders they
# were fetched to (git checkouts of AOMediaCodec/av1-avif, link-u/avif-sample-images,
# nokiatech/heif_conformance, libjxl/conformance, webmproject/libwebp-test-data, the libraries' own
# test data, ...), or set PICTANZA_PUBLIC_SUITES to them. Without any, it says so and passes.
#
#   tools/check_public_suites.sh [--build DIR] [FOLDER...]
#
# Prints one line per file and a summary; the full table is left in DIR/public-suites.tsv. Exits
# 1 when the reads of a file disagree or a file the references decode alike is off by more than
# two levels (or refused) where the reference decodes it.
set -uo pipefail
cd "$(dirname "$0")/.."

build=build
if [ "${1:-}" = "--build" ]; then
  build="$2"
  shift 2
fi
folders=("$@")
if [ ${#folders[@]} -eq 0 ] && [ -n "${PICTANZA_PUBLIC_SUITES:-}" ]; then
  read -r -a folders <<<"$PICTANZA_PUBLIC_SUITES"
fi
if [ ${#folders[@]} -eq 0 ]; then
  echo "check_public_suites: no suite folders given (PICTANZA_PUBLIC_SUITES): skipped"
  exit 0
fi
check="$build/tests/imageio/public_suite_check"
if [ ! -x "$check" ]; then
  echo "check_public_suites: $check is not built" >&2
  exit 2
fi
for tool in dwebp avifdec heif-convert djxl jxlinfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "check_public_suites: $tool is missing (packages webp, libavif-bin, libheif-examples, libjxl-tools)" >&2
    exit 2
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
table="$build/public-suites.tsv"
: >"$table"
export QT_QPA_PLATFORM=offscreen

# The reference picture of one file into $work/ref.png, and the arguments that say how to compare
# it: "" (8-bit sRGB), or "pq P" / "hlg P" for a 16-bit picture of PQ or HLG samples with primaries P.
reference() {
  local file="$1"
  rm -f "$work/ref.png" "$work/second.png"
  mapping=""
  case "${file,,}" in
    *.webp)
      dwebp -quiet "$file" -o "$work/ref.png" >/dev/null 2>&1 ;;
    *.avif | *.avifs)
      local info transfer primaries
      info=$(avifdec --info "$file" 2>/dev/null)
      transfer=$(sed -n 's/.*Transfer Char\. *: *\([0-9]*\).*/\1/p' <<<"$info" | head -1)
      primaries=$(sed -n 's/.*Color Primaries *: *\([0-9]*\).*/\1/p' <<<"$info" | head -1)
      if [ "$transfer" = 16 ] || [ "$transfer" = 18 ]; then
        mapping="$([ "$transfer" = 16 ] && echo pq || echo hlg) ${primaries:-1}"
        avifdec -d 16 --ignore-icc "$file" "$work/ref.png" >/dev/null 2>&1
      else
        # Chroma taken from the nearest sample, as libheif (the second reference) upsamples.
        # 16 bits: Debian's avifdec 0.11 writes 8-bit grey without expanding limited range.
        avifdec -d 16 -u nearest "$file" "$work/ref.png" >/dev/null 2>&1
        heif-convert "$file" "$work/second.png" >/dev/null 2>&1
      fi ;;
    *.heic | *.heif | *.hif)
      heif-convert "$file" "$work/ref.png" >/dev/null 2>&1 ;;
    *.jxl)
      local info
      info=$(jxlinfo "$file" 2>/dev/null)
      if grep -q "PQ\|HLG" <<<"$info"; then
        local p=1
        grep -q "Rec2100\|Rec.2100\|2020" <<<"$info" && p=9
        grep -q "P3" <<<"$info" && p=12
        mapping="$(grep -q PQ <<<"$info" && echo pq || echo hlg) $p"
        djxl "$file" "$work/ref.png" --bits_per_sample=16 >/dev/null 2>&1
      else
        djxl "$file" "$work/ref.png" --bits_per_sample=8 >/dev/null 2>&1
      fi ;;
  esac
  [ -s "$work/ref.png" ] || rm -f "$work/ref.png"
  [ -s "$work/second.png" ] || rm -f "$work/second.png"
  if [ ! -f "$work/ref.png" ] && [ -f "$work/second.png" ]; then
    mv "$work/second.png" "$work/ref.png"
  fi
}

status=0
while IFS= read -r -d '' file; do
  reference "$file"
  if [ -f "$work/ref.png" ]; then
    # shellcheck disable=SC2086
    line=$("$check" "$file" "$work/ref.png" $mapping 2>/dev/null) || status=1
    # Where the two references of a file differ (avifdec and libheif), agreeing with either counts.
    if [ -f "$work/second.png" ] && ! grep -q "	agree" <<<"$line"; then
      second=$("$check" "$file" "$work/second.png" 2>/dev/null)
      grep -q "	agree" <<<"$second" && line="$second (heif-convert; avifdec: ${line#*	})"
    fi
  else
    line=$("$check" "$file" "$work/no-reference.png" 2>/dev/null) || status=1
  fi
  [ -n "$line" ] || { line="$file	disagree: the check crashed"; status=1; }
  printf '%s\n' "$line" | tee -a "$table"
done < <(find "${folders[@]}" -type f \( -iname '*.webp' -o -iname '*.avif' -o -iname '*.avifs' -o -iname '*.heic' \
  -o -iname '*.heif' -o -iname '*.hif' -o -iname '*.jxl' \) -print0 | sort -z)

echo
echo "Summary ($(wc -l <"$table") files):"
cut -f2 "$table" | sed 's/^\(agree\|differ\|disagree\|refused\|reference refuses\|size\|decoded\).*/\1/' | sort | uniq -c
grep -q "	differ\|	size\|	refused: .*(the reference decodes" "$table" && status=1
exit $status
