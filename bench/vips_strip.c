/* The same strip with libvips: pictures joined side by side, top-aligned, with MARGIN pixels of
 * white between them and around them, saved as JPEG quality 70, or, for an OUTPUT ending in .png,
 * as PNG at zlib level 9 with no row filter (the settings of our PNG; libvips writes RGB, we RGBA).
 *   vips_strip OUTPUT.jpg|OUTPUT.png MARGIN PICTURE... */
#include <stdlib.h>
#include <string.h>
#include <vips/vips.h>

static int EndsWith(const char* text, const char* end)
{
    const size_t length = strlen(text);
    const size_t endLength = strlen(end);
    return length >= endLength && strcmp(text + length - endLength, end) == 0;
}

int main(int argc, char** argv)
{
    if (VIPS_INIT(argv[0]))
        vips_error_exit(NULL);
    if (argc < 4)
        vips_error_exit("usage: vips_strip OUTPUT.jpg|OUTPUT.png MARGIN PICTURE...");
    const int margin = atoi(argv[2]);
    VipsArrayDouble* white = vips_array_double_newv(3, 255.0, 255.0, 255.0);

    VipsImage* strip = vips_image_new_from_file(argv[3], "access", VIPS_ACCESS_SEQUENTIAL, NULL);
    if (!strip)
        vips_error_exit(NULL);
    for (int i = 4; i < argc; ++i) {
        VipsImage* next = vips_image_new_from_file(argv[i], "access", VIPS_ACCESS_SEQUENTIAL, NULL);
        VipsImage* joined = NULL;
        if (!next || vips_join(strip, next, &joined, VIPS_DIRECTION_HORIZONTAL, "expand", TRUE,
                               "shim", margin, "background", white, "align", VIPS_ALIGN_LOW, NULL))
            vips_error_exit(NULL);
        g_object_unref(strip);
        g_object_unref(next);
        strip = joined;
    }
    VipsImage* framed = NULL;
    if (vips_embed(strip, &framed, margin, margin, strip->Xsize + 2 * margin, strip->Ysize + 2 * margin,
                   "extend", VIPS_EXTEND_BACKGROUND, "background", white, NULL))
        vips_error_exit(NULL);
    const int saved = EndsWith(argv[1], ".png")
                          ? vips_pngsave(framed, argv[1], "compression", 9, "filter",
                                         VIPS_FOREIGN_PNG_FILTER_NONE, NULL)
                          : vips_jpegsave(framed, argv[1], "Q", 70, NULL);
    if (saved)
        vips_error_exit(NULL);
    g_object_unref(framed);
    g_object_unref(strip);
    vips_area_unref(VIPS_AREA(white));
    vips_shutdown();
    return 0;
}
