/* The same strip with libvips: pictures joined side by side, top-aligned, with MARGIN pixels of
 * white between them and around them, saved as JPEG quality 70.
 *   vips_strip OUTPUT.jpg MARGIN PICTURE... */
#include <stdlib.h>
#include <vips/vips.h>

int main(int argc, char** argv)
{
    if (VIPS_INIT(argv[0]))
        vips_error_exit(NULL);
    if (argc < 4)
        vips_error_exit("usage: vips_strip OUTPUT.jpg MARGIN PICTURE...");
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
    if (vips_jpegsave(framed, argv[1], "Q", 70, NULL))
        vips_error_exit(NULL);
    g_object_unref(framed);
    g_object_unref(strip);
    vips_area_unref(VIPS_AREA(white));
    vips_shutdown();
    return 0;
}
