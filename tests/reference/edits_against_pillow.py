#!/usr/bin/env python3
"""pictanza-strip's edited pictures against an independent reference: Pillow turns, mirrors and
crops the pictures (an EXIF-turned JPEG through ImageOps.exif_transpose first), and a small composer
here joins them with margins, spacing, rows and frames. Lossless pictures must match to the pixel,
JPEG within the decoders' rounding.

Usage: edits_against_pillow.py PICTANZA_STRIP"""
import random
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageOps

TURNS = {90: Image.Transpose.ROTATE_270, 180: Image.Transpose.ROTATE_180, 270: Image.Transpose.ROTATE_90}
FLIPS = {"h": Image.Transpose.FLIP_LEFT_RIGHT, "v": Image.Transpose.FLIP_TOP_BOTTOM}


def edited(path, rotate=0, flip=None, crop=None):
    image = ImageOps.exif_transpose(Image.open(path)).convert("RGB")
    if rotate:
        image = image.transpose(TURNS[rotate])
    if flip:
        image = image.transpose(FLIPS[flip])
    if crop:
        x, y, w, h = crop
        image = image.crop((x, y, x + w, y + h))
    return image


def frame(canvas, x, y, w, h):
    """Black 1-pixel outline (x-2, y-2, w+2, h+2), then white (x-1, y-1, w-1, h-1)."""
    def outline(left, top, width, height, colour):
        if width <= 0 or height <= 0:
            return
        for i in range(width):
            canvas.putpixel((left + i, top), colour)
            canvas.putpixel((left + i, top + height - 1), colour)
        for j in range(height):
            canvas.putpixel((left, top + j), colour)
            canvas.putpixel((left + width - 1, top + j), colour)
    outline(x - 2, y - 2, w + 2, h + 2, (0, 0, 0))
    outline(x - 1, y - 1, w - 1, h - 1, (255, 255, 255))


def compose(pictures, margin, spacing, wrap, portrait, frames, background):
    """Rows of `wrap` side by side (columns down with portrait), top- or left-aligned."""
    per = wrap or len(pictures)
    lines = [pictures[i:i + per] for i in range(0, len(pictures), per)]
    def along(p): return p.height if portrait else p.width
    def across(p): return p.width if portrait else p.height
    length = max(2 * margin + sum(along(p) for p in line) + spacing * (len(line) - 1) for line in lines)
    breadth = 2 * margin + sum(max(across(p) for p in line) for line in lines) + spacing * (len(lines) - 1)
    size = (breadth, length) if portrait else (length, breadth)
    canvas = Image.new("RGB", size, background)
    side = margin
    places = []
    for line in lines:
        lead = margin
        for p in line:
            at = (side, lead) if portrait else (lead, side)
            canvas.paste(p, at)
            places.append((at, p.size))
            lead += along(p) + spacing
        side += max(across(p) for p in line) + spacing
    if frames:
        for (x, y), (w, h) in places:
            frame(canvas, x, y, w, h)
    return canvas


def largest_difference(a, b):
    if a.size != b.size:
        return None
    return max(max(abs(p - q) for p, q in zip(pa, pb)) for pa, pb in zip(a.getdata(), b.getdata()))


def main():
    tool = sys.argv[1]
    rng = random.Random(31)
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        def noise(w, h):
            return Image.frombytes("RGB", (w, h), bytes(rng.randrange(256) for _ in range(w * h * 3)))
        png = folder / "a.png"
        noise(37, 23).save(png)
        bmp = folder / "b.bmp"
        noise(20, 31).save(bmp)
        # A smooth photo stored on its side with EXIF orientation 6: upright it is 30 x 44.
        smooth = Image.linear_gradient("L").resize((44, 30)).convert("RGB")
        smooth = Image.merge("RGB", (smooth.getchannel(0), smooth.getchannel(0).transpose(Image.Transpose.FLIP_LEFT_RIGHT),
                                     Image.new("L", (44, 30), 90)))
        jpeg = folder / "c.jpg"
        exif = Image.Exif()
        exif[0x0112] = 6
        smooth.save(jpeg, quality=95, exif=exif.tobytes())

        # Each case: options, then the pictures with their edits.
        cases = []
        for rotate in (0, 90, 180, 270):
            for flip in (None, "h", "v"):
                cases.append(([], [(png, rotate, flip, None), (bmp, 0, None, None)]))
                t = (23, 37) if rotate in (90, 270) else (37, 23)
                cases.append((["--frames"], [(png, rotate, flip, (t[0] - 9, t[1] - 7, 9, 7)),
                                             (bmp, rotate, flip, (0, 0, 5, 4))]))
        cases.append((["--wrap", "2", "--spacing", "3"], [(png, 90, "h", (2, 3, 17, 29)), (bmp, 180, None, None),
                                                          (png, 0, "v", (0, 0, 37, 1))]))
        cases.append((["--portrait", "--margin", "4", "--frames"], [(bmp, 270, None, (1, 1, 30, 18)), (png, 0, "h", None)]))
        cases.append(([], [(jpeg, 0, None, None), (jpeg, 90, None, (3, 4, 30, 20)), (jpeg, 180, "h", (0, 0, 30, 44))]))

        failures = 0
        for number, (options, pictures) in enumerate(cases):
            margin = int(options[options.index("--margin") + 1]) if "--margin" in options else 10
            spacing = int(options[options.index("--spacing") + 1]) if "--spacing" in options else margin
            wrap = int(options[options.index("--wrap") + 1]) if "--wrap" in options else 0
            arguments = [tool, "--background", "#1e3c5a", "-o", str(folder / "strip.png")] + options
            for path, rotate, flip, crop in pictures:
                if rotate:
                    arguments += ["--rotate", str(rotate)]
                if flip:
                    arguments += ["--flip", flip]
                if crop:
                    arguments += ["--crop", ",".join(map(str, crop))]
                arguments.append(str(path))
            run = subprocess.run(arguments, capture_output=True, text=True)
            if run.returncode != 0:
                print(f"case {number}: pictanza-strip failed: {run.stderr.strip()}")
                failures += 1
                continue
            ours = Image.open(folder / "strip.png").convert("RGB")
            reference = compose([edited(*p) for p in pictures], margin, spacing, wrap, "--portrait" in options,
                                "--frames" in options, (0x1e, 0x3c, 0x5a))
            lossy = any(p[0] == jpeg for p in pictures)
            difference = largest_difference(ours, reference)
            if difference is None or difference > (3 if lossy else 0):
                print(f"case {number} {' '.join(arguments[5:])}: "
                      + (f"size {ours.size} instead of {reference.size}" if difference is None
                         else f"a channel {difference} apart"))
                failures += 1
        print(f"{len(cases) - failures} of {len(cases)} strips match the reference")
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
