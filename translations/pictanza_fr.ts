<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Failure</name>
    <message>
        <source>%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 file can&apos;t be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>needs more memory than allowed: %1, at most %2 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is too large for JPEG: it is %1 x %2 pixels and a JPEG side can be at most %3 pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is too large for WebP: it is %1 x %2 pixels and a WebP side can be at most %3 pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is too large for BMP: it is %1 x %2 pixels and a BMP file can hold at most 4 GiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a Pictanza project, or it is damaged (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the crop %1 reaches outside the picture, which is %2 x %3 rotated and flipped as asked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the crop %1 reaches outside the picture, which is %2 x %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PNG encoder failed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 encoder failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a folder, not a picture file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file can&apos;t be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file can&apos;t be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a picture in a known format (JPEG, PNG, JPEG 2000, WebP, HEIF, AVIF, JPEG XL, TGA, TIFF, GIF, BMP or ICO)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be decoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 file is truncated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture has no pixels: %1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture has no pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is too large: %1 x %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for a picture of %1 x %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for the thumbnail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The canvas is not a 32-bit image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture has no more rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture changed while the strip was being made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and a picture needs at least one pixel each way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and no side may be over %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, more than the 4 GiB the program allows for it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and even split into pages no side may be over %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and this file type allows no side over %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and this file type holds at most %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a page would be up to %1 pixels, and this file type allows no side over %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a page would be up to %1 pixels, and this file type holds at most %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not enough memory for a strip of %1 x %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not enough memory to find where to cut the strip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture %1 is %2 x %3 pixels, and a picture needs at least one pixel each way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the largest crop must be from 0 to %1 percent, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a canvas of %1 x %2 pixels leaves no room inside margins of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pictures cannot fill a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 rows of pictures cannot fit a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the rows would be %1 pixels long, more than the %2 a strip can have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the rows would be %1 pixels long, and a picture needs at least one pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the row height must be at least one pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown file type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no picture to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 encoder was not started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 encoder got fewer rows than the picture has.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 encoder got %2 of %3 rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 encoder got rows past the picture&apos;s size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 encoder could not start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to encode the %1 file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is too large for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 encoder failed (error %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not enough memory to compress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zlib could not compress (error %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>libdeflate could not compress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>libdeflate&apos;s output could not be joined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the compressed data could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file of this type holds one picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is too large for PDF: it is %1 x %2 pixels and a PDF page&apos;s JPEG side can be at most %3 pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF encoder was started twice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A PDF page needs a resolution above 0 dpi, not %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF encoder was not started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF encoder got rows past the page&apos;s size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF encoder got %1 of %2 rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF encoder failed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF file would be larger than a PDF file can be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write the file: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file name was given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied: %1 cannot be written in the folder %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 is on a read-only disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full: %1 could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk quota is used up: %1 could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large for this disk: %1 could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file name is too long: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be saved: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no &quot;format&quot;: &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no format version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;zones&quot; is not a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a zone number is missing, out of range or repeated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zone %1&apos;s pasted picture is not base64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zone %1 names no picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zone %1&apos;s &quot;rotate&quot; is not 0, 90, 180 or 270</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zone %1&apos;s &quot;flip&quot; is not &quot;h&quot; or &quot;v&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zone %1&apos;s &quot;crop&quot; is not [x, y, width, height] in whole pixels, width and height 1 or more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a Pictanza project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This project was saved by a newer Pictanza (format version %1; this one reads up to %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project %1 cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pasted picture of zone %1 cannot be kept in a temporary file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictanzaStrip</name>
    <message>
        <source>usage: pictanza-strip [options] -o OUTPUT PICTURE...

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joins pictures into one strip image, side by side or one above the other, with a
margin around and between them, and saves it as JPEG, PNG, BMP, WebP or PDF. The
pictures (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF, ICO, HEIF/HEIC, AVIF, WebP or
JPEG XL) are drawn at full size, in the order given, top-aligned side by side or
left-aligned one above the other, unless the options below say otherwise.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options (in any order, before or after the pictures):
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  -o OUTPUT           the strip file to write; its extension chooses the type:
                      .jpg or .jpeg, .png, .bmp, .webp or .pdf (any case). No
                      extension is added. A PDF has one page a page of the strip
                      (see --split), each the strip page&apos;s pixels as one JPEG
                      image (or lossless, see --lossless) at 300 dpi, titled with
                      the --header.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --project FILE      the pictures, captions and settings of a project saved by the
                      window (.pictanza); the options given override its settings,
                      and pictures may not be given with it. A picture it names
                      that is not found is left out, with a warning.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --portrait          one picture above the other (default: side by side)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --landscape         side by side (the default; overrides a project&apos;s Portrait)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --margin N          pixels around and between the pictures, any whole number,
                      negative ones too (default 10). Frames need a margin of 2 or
                      more, captions one of 20 or more.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --spacing N         pixels between the pictures and between rows, any whole
                      number; the margin stays the border around everything
                      (default: the margin). Captions below the first row need a
                      spacing of 20 or more, frames one of 2 or more.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --wrap N            N pictures a row, rows stacked top to bottom (with --portrait
                      N a column, columns side by side); 0, the default, never wraps
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --background COLOR  the colour of the margins: #RRGGBB or a colour name such as
                      white, black or navy (default white)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --frames            draw a black and white frame around each picture
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --no-frames         no frames (the default; overrides a project&apos;s Frames)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --no-captions       no captions, even where a project or --caption gives them
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --caption TEXT      print TEXT above the next picture; giving one turns captions on
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --rotate DEGREES    turn the next picture 0, 90, 180 or 270 degrees clockwise
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --flip h|v          mirror the next picture: h swaps left and right, v top and
                      bottom
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --crop X,Y,WIDTH,HEIGHT
                      keep only this rectangle of the next picture, in its pixels as
                      rotated and flipped. In whatever order they are given, the
                      edits apply as rotate, then flip, then crop, to the picture
                      as it stands upright (after its EXIF orientation); the file
                      is never changed. A crop reaching outside the picture is an
                      error.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --caption-names[=number]
                      caption every picture without a --caption with its file&apos;s
                      name without the extension, or with =number its place in the
                      strip (1, 2, ...); turns captions on
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --header TEXT       a title centred above the pictures, in the caption font at
                      twice the caption size
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --caption-size PIXELS
                      the captions&apos; size in pixels, 1 to 1000 (default 11). Bigger
                      captions need a bigger margin: 20 x PIXELS / 11, rounded up.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --same-size         scale the pictures down to the lowest one&apos;s height (to the
                      narrowest one&apos;s width with --portrait), keeping their shape
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --no-same-size      every picture at its own size (the default)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --align WHERE       where pictures of different sizes stand: top, center or bottom
                      side by side (default top); left, center or right with
                      --portrait (default left)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --fit               when the strip is too large for its file type (65500 pixels a
                      side, 16383 for WebP, 4 GiB in all for BMP), scale the
                      pictures down until it fits instead of failing
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --stitch            join screenshots of one long page: neighbours whose rows (with
                      --portrait; columns otherwise) continue each other over a band
                      of at least 32 rows and 5 % of the shot become one picture,
                      the overlap shown once and fixed top and bottom bars (status
                      and navigation bars) kept from the first and last shot only
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --no-stitch         no stitching (the default; overrides a project&apos;s Stitch
                      Overlaps)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --split N           write pages no longer than N pixels in the direction the strip
                      grows (OUTPUT holiday.png: holiday-1.png, holiday-2.png, ...),
                      cut between pictures, or in a single tall picture at its
                      quietest row (see the manual page); a strip that fits one page
                      keeps OUTPUT&apos;s name; a PDF is one file of these pages
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --every N           one strip for each N pictures in order, the last holding the
                      rest (holiday-1.png, holiday-2.png, ...; with --split
                      holiday-2-1.png, ...), each with every other option
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --quality Q         JPEG, WebP and PDF quality from 0 to 100 (default 70); PNG,
                      BMP and lossless WebP and PDF ignore it
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --lossless          with a .webp output, write lossless WebP; with a .pdf output,
                      pages of deflated pixels (both the PNG strip&apos;s pixels exactly)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --quiet             show no progress; otherwise a long job shows how far it is
                      on standard error, when that is a terminal
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  -h, --help          show this help and exit
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --version           show the version and exit
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --                  end of the options: every later argument is a picture, even
                      one whose name starts with &apos;-&apos;

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On success it prints &quot;Full image size: W x H&quot; for each strip, followed by the
files written, one a line, when they are not just OUTPUT. Exit status: 0 when
everything was written; 1 when a picture cannot be read or a strip cannot be made
or saved (the message names the file and the reason; nothing is written when this
is known before saving begins); 2 for bad usage. Needs no display: without
QT_QPA_PLATFORM it draws offscreen.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; continues &apos;%2&apos; by %3 rows and also by %4 rows: the larger overlap is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; continues &apos;%2&apos; by %3 columns and also by %4 columns: the larger overlap is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left out &apos;%1&apos;: the project names it, but it is not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot make the strip: the project holds no picture that can be found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot make the strip: %1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (--fit scales it down to fit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot make the strip: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot save &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full image size: %1 x %2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--lossless applies to %1 output only: give %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> or </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the output &apos;%1&apos; must end in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad margin &apos;%1&apos;: give a whole number of pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad colour &apos;%1&apos;: give #RRGGBB or a colour name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad colour &apos;%1&apos;: the background cannot be transparent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad quality &apos;%1&apos;: give a whole number from 0 to 100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad caption size &apos;%1&apos;: give a whole number of pixels from 1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad spacing &apos;%1&apos;: give a whole number of pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad wrap &apos;%1&apos;: give how many pictures a row holds, or 0 for one row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad page length &apos;%1&apos;: give a whole number of pixels from 1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad batch size &apos;%1&apos;: give how many pictures each strip holds, 1 or more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad alignment &apos;%1&apos;: give top, center or bottom (side by side), left, center or right (--portrait)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad rotation &apos;%1&apos;: give 0, 90, 180 or 270 (degrees clockwise)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad flip &apos;%1&apos;: give h (left and right) or v (top and bottom)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad crop &apos;%1&apos;: give X,Y,WIDTH,HEIGHT in whole pixels, X and Y 0 or more, WIDTH and HEIGHT 1 or more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pictures cannot be given with --project: the project names its own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--align %1 does not apply to %2: give %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a strip made with --portrait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pictures side by side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left, center or right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>top, center or bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--caption &apos;%1&apos; has no picture after it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no picture after it: it applies to the next picture given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no output file: give -o OUTPUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no picture given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: pictanza-strip [options] -o OUTPUT PICTURE...
       pictanza-strip [options] -o OUTPUT --project FILE.pictanza
Try &apos;pictanza-strip --help&apos; for more information.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoded %1 of %2 pictures, written %3%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Examples:
  pictanza-strip --margin 20 --frames --caption &quot;Day 1&quot; a.jpg --caption &quot;Day 2&quot; b.jpg \
                 -o holiday.png
  pictanza-strip --margin 10 a.jpg --rotate 90 --crop 0,100,1200,800 b.jpg -o out.png
                 (b.jpg turned a quarter clockwise, then cropped)
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
