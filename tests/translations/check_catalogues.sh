#!/usr/bin/env bash
# Fails when a text the program shows is not translated in one of its catalogues: lupdate reads
# the sources into a copy of each catalogue (the one in the tree stays as it is), and every message
# must then be finished, not empty, and keep its source's %1, %2, ... arguments.
#   check_catalogues.sh LUPDATE SOURCE_DIR CATALOGUE.ts...
set -euo pipefail
lupdate=$1
src=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for catalogue in "$@"; do
  copy="$work/$(basename "$catalogue")"
  cp "$catalogue" "$copy"
  # The options the build's update_translations target uses, so the copy is what it would write.
  "$lupdate" -silent -locations none -no-obsolete \
    -I "$src" -I "$src/1-core" -I "$src/2-app" -I "$src/3-widgets" -I "$src/4-programs" "$src" -ts "$copy"
  python3 - "$copy" "$(basename "$catalogue")" <<'PY' || status=1
import re, sys, xml.etree.ElementTree as ET

path, name = sys.argv[1], sys.argv[2]
args = re.compile(r'%(\d+|n)')
problems = []
for context in ET.parse(path).getroot().iter('context'):
    where = context.findtext('name')
    for message in context.iter('message'):
        source = message.findtext('source') or ''
        translation = message.find('translation')
        forms = translation.findall('numerusform') if message.get('numerus') == 'yes' else [translation]
        texts = [form.text or '' for form in forms]
        if translation.get('type') == 'unfinished' or not all(texts):
            problems.append(f'{where}: not translated: {source!r}')
            continue
        for text in texts:
            if sorted(set(args.findall(text))) != sorted(set(args.findall(source))):
                problems.append(f'{where}: the arguments differ: {source!r} -> {text!r}')
for problem in problems:
    print(f'{name}: {problem}')
if problems:
    print(f'{name}: {len(problems)} text(s) to translate; '
          'update with `cmake --build build --target update_translations`, translate in Qt Linguist')
    sys.exit(1)
PY
done
exit $status
