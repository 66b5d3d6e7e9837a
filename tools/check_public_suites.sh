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
#   tools/check_public_suites.sh --references FOLDER   writes beside each file of FOLDER the
#                                   reference picture as compared (NAME.png, 8-bit sRGB), for the
#                                   committed selection in tests/data/public
#
# Prints one line per file (SUITE_JOBS files at a time, 4 unless set) and a summary; the full
# table is left in DIR/public-suites.tsv. Exits
# 1 when the reads of a file disagree or a file the references decode alike is off by more than
# two levels (or refused) where the reference decodes it.
set -uo pipefail
cd "$(dirname "$0")/.."

build=build
if [ "${1:-}" = "--build" ]; then
  build="$2"
  shift 2
fi
references=0
if [ "${1:-}" = "--references" ]; then
  references=1
  shift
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

# One file: its reference picture (8-bit sRGB, or for PQ and HLG the 16-bit samples with "pq P" /
# "hlg P", P the primaries) made in a folder of its own, then the check; prints the check's line.
check_one() {
  local file="$1" dir mapping="" line second
  dir=$(mktemp -d "$work/file.XXXXXX")
  case "${file,,}" in
    *.webp)
      dwebp -quiet "$file" -o "$dir/ref.png" >/dev/null 2>&1 ;;
    *.avif | *.avifs)
      local info transfer primaries
      info=$(avifdec --info "$file" 2>/dev/null)
      transfer=$(sed -n 's/.*Transfer Char\. *: *\([0-9]*\).*/\1/p' <<<"$info" | head -1)
      primaries=$(sed -n 's/.*Color Primaries *: *\([0-9]*\).*/\1/p' <<<"$info" | head -1)
      if [ "$transfer" = 16 ] || [ "$transfer" = 18 ]; then
        mapping="$([ "$transfer" = 16 ] && echo pq || echo hlg) ${primaries:-1}"
        avifdec -d 16 -u nearest --ignore-icc "$file" "$dir/ref.png" >/dev/null 2>&1
      else
        # Both references leave other primaries than sRGB's unconverted: converted when compared.
        case "${primaries:-1}/${transfer:-13}" in 1/4 | 1/5 | 1/8 | 2/4 | 2/5 | 2/8) mapping="sdr 1 $transfer" ;;
          1/* | 2/*) ;;
          *) mapping="sdr $primaries ${transfer:-13}" ;;
        esac
        # 16 bits: Debian's avifdec 0.11 writes 8-bit grey without expanding limited range.
        # Chroma from the nearest sample, as libheif (the second reference) upsamples.
        avifdec -d 16 -u nearest "$file" "$dir/ref.png" >/dev/null 2>&1
        heif-convert "$file" "$dir/second.png" >/dev/null 2>&1
      fi ;;
    *.heic | *.heif | *.hif)
      heif-convert "$file" "$dir/ref.png" >/dev/null 2>&1 ;;
    *.jxl)
      local info
      info=$(jxlinfo "$file" 2>/dev/null)
      if grep -q "PQ\|HLG" <<<"$info"; then
        local p=1
        grep -q "Rec2100\|Rec.2100\|2020" <<<"$info" && p=9
        grep -q "P3" <<<"$info" && p=12
        mapping="$(grep -q PQ <<<"$info" && echo pq || echo hlg) $p"
        djxl "$file" "$dir/ref.png" --bits_per_sample=16 >/dev/null 2>&1
      else
        # 16 bits where djxl writes them (float and linear pictures lose their darks at 8).
        djxl "$file" "$dir/ref.png" --bits_per_sample=16 >/dev/null 2>&1 \
          || djxl "$file" "$dir/ref.png" --bits_per_sample=8 >/dev/null 2>&1
      fi ;;
  esac
  [ -s "$dir/ref.png" ] || rm -f "$dir/ref.png"
  [ -s "$dir/second.png" ] || rm -f "$dir/second.png"
  [ ! -f "$dir/ref.png" ] && [ -f "$dir/second.png" ] && mv "$dir/second.png" "$dir/ref.png"
  if [ -f "$dir/ref.png" ]; then
    local dump=""
    [ "$references" = 1 ] && dump="${file%.*}.png"
    # shellcheck disable=SC2086
    line=$(PICTANZA_DUMP_REFERENCE="$dump" "$check" "$file" "$dir/ref.png" $mapping 2>/dev/null)
    # Where the two references of a file differ (avifdec and libheif), agreeing with either counts.
    if [ -f "$dir/second.png" ] && ! grep -q "	agree" <<<"$line"; then
      # shellcheck disable=SC2086
      second=$(PICTANZA_DUMP_REFERENCE="${dump:+$dir/second-ref.png}" "$check" "$file" "$dir/second.png" $mapping 2>/dev/null)
      if grep -q "	agree" <<<"$second"; then
        line="$second (heif-convert; avifdec: ${line#*	})"
        [ -n "$dump" ] && mv "$dir/second-ref.png" "$dump"
      fi
    fi
  else
    line=$("$check" "$file" "$dir/no-reference.png" 2>/dev/null)
  fi
  [ -n "$line" ] || line="$file	disagree: the check crashed"
  printf '%s\n' "$line"
  rm -rf "$dir"
}
export -f check_one
export check work references

find "${folders[@]}" -type f \( -iname '*.webp' -o -iname '*.avif' -o -iname '*.avifs' -o -iname '*.heic' \
  -o -iname '*.heif' -o -iname '*.hif' -o -iname '*.jxl' \) -print0 | sort -z \
  | xargs -0 -n 1 -P "${SUITE_JOBS:-4}" bash -c 'check_one "$1"' _ | tee "$table"

echo
echo "Summary ($(wc -l <"$table") files):"
cut -f2 "$table" | sed 's/^\(agree\|differ\|disagree\|refused\|reference refuses\|size\|decoded\).*/\1/' | sort | uniq -c
status=0
grep -q "	disagree\|	differ\|	size\|	refused: .*(the reference decodes" "$table" && status=1
exit $status
