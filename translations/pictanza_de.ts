<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>Freeware</source>
        <translation>Freeware</translation>
    </message>
    <message>
        <source>Made with</source>
        <translation>Erstellt mit</translation>
    </message>
    <message>
        <source>Credits and Licenses</source>
        <translation>Danksagungen und Lizenzen</translation>
    </message>
    <message>
        <source>%1 Build: %2</source>
        <translation>%1 Build: %2</translation>
    </message>
</context>
<context>
    <name>AboutWindow</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Pictanza</source>
        <translation>Über Pictanza</translation>
    </message>
</context>
<context>
    <name>AlignItems</name>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
</context>
<context>
    <name>CanvasSizes</name>
    <message>
        <source>Square</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>4:5</source>
        <translation>4:5</translation>
    </message>
    <message>
        <source>Story</source>
        <translation>Story</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>A4 landscape</source>
        <translation>A4 quer</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>US-Letter</translation>
    </message>
    <message>
        <source>Letter landscape</source>
        <translation>US-Letter quer</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;New Image	Control + N</source>
        <translation>&amp;Neues Bild	Strg + N</translation>
    </message>
    <message>
        <source>New Image</source>
        <translation>Neues Bild</translation>
    </message>
    <message>
        <source>New strip image</source>
        <translation>Neues Streifenbild</translation>
    </message>
    <message>
        <source>Previe&amp;w	Control + W</source>
        <translation>&amp;Vorschau	Strg + W</translation>
    </message>
    <message>
        <source>Preview Image</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview image (with frame and caption if any)</source>
        <translation>Bildvorschau (mit Rahmen und Bildtext, falls vorhanden)</translation>
    </message>
    <message>
        <source>Print...	Control + P</source>
        <translation>Drucken...	Strg + P</translation>
    </message>
    <message>
        <source>  Print  </source>
        <translation>  Drucken  </translation>
    </message>
    <message>
        <source>Print image on paper</source>
        <translation>Bild auf Papier drucken</translation>
    </message>
    <message>
        <source>&amp;Save Image...	Control + S</source>
        <translation>Bild &amp;speichern...	Strg + S</translation>
    </message>
    <message>
        <source>Save Image  </source>
        <translation>Speichern  </translation>
    </message>
    <message>
        <source>Save image as file (PNG, JPG, BMP)</source>
        <translation>Bild als Datei speichern (PNG, JPG, BMP)</translation>
    </message>
    <message>
        <source>Add Pictures...	Control + Shift + O</source>
        <translation>Bilder hinzufügen...	Strg + Umschalt + O</translation>
    </message>
    <message>
        <source>Open Project...	Control + O</source>
        <translation>Projekt öffnen...	Strg + O</translation>
    </message>
    <message>
        <source>Save Project...	Control + Shift + S</source>
        <translation>Projekt speichern...	Strg + Umschalt + S</translation>
    </message>
    <message>
        <source>Stay on &amp;Top	Control + T</source>
        <translation>Immer im Vor&amp;dergrund	Strg + T</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Vorne</translation>
    </message>
    <message>
        <source>This window stay over other windows</source>
        <translation>Dieses Fenster über den anderen Fenstern halten</translation>
    </message>
    <message>
        <source>&amp;Quit	Control + Q</source>
        <translation>&amp;Beenden	Strg + Q</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Close application and leave</source>
        <translation>Anwendung schließen und beenden</translation>
    </message>
    <message>
        <source>Undo	Control + Z</source>
        <translation>Rückgängig	Strg + Z</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Die letzte Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Redo	Control + Shift + Z</source>
        <translation>Wiederholen	Strg + Umschalt + Z</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redo the change undone last</source>
        <translation>Die zuletzt rückgängig gemachte Änderung wiederholen</translation>
    </message>
    <message>
        <source>Copy Image	Control + C</source>
        <translation>Bild kopieren	Strg + C</translation>
    </message>
    <message>
        <source>Paste	Control + V</source>
        <translation>Einfügen	Strg + V</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Margins...</source>
        <translation>Ränder...</translation>
    </message>
    <message>
        <source>&amp;Color Background	Control + L</source>
        <translation>&amp;Hintergrundfarbe	Strg + L</translation>
    </message>
    <message>
        <source>Main Header</source>
        <translation>Hauptüberschrift</translation>
    </message>
    <message>
        <source>Print Frames</source>
        <translation>Rahmen drucken</translation>
    </message>
    <message>
        <source>Print Captions</source>
        <translation>Bildtexte drucken</translation>
    </message>
    <message>
        <source>Same Size</source>
        <translation>Gleiche Größe</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Large (2x)</source>
        <translation>Groß (2x)</translation>
    </message>
    <message>
        <source>Larger (4x)</source>
        <translation>Größer (4x)</translation>
    </message>
    <message>
        <source>Largest (8x)</source>
        <translation>Sehr groß (8x)</translation>
    </message>
    <message>
        <source>Wrap After...</source>
        <translation>Umbrechen nach...</translation>
    </message>
    <message>
        <source>Spacing...</source>
        <translation>Abstand...</translation>
    </message>
    <message>
        <source>Stitch Overlaps</source>
        <translation>Überlappungen zusammenfügen</translation>
    </message>
    <message>
        <source>Open Website</source>
        <translation>Website öffnen</translation>
    </message>
    <message>
        <source>&amp;About...	F1</source>
        <translation>Ü&amp;ber...	F1</translation>
    </message>
    <message>
        <source>  Send  </source>
        <translation>  Senden  </translation>
    </message>
    <message>
        <source>Send image to your favorite website</source>
        <translation>Das Bild an Ihre Lieblingswebsite senden</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Add File...</source>
        <translation>Datei hinzufügen...</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Bildtext</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Control + Z</source>
        <translation>Strg + Z</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>Control + Shift + Z</source>
        <translation>Strg + Umschalt + Z</translation>
    </message>
    <message>
        <source>Rounded Corners...</source>
        <translation>Abgerundete Ecken...</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Caption Color...</source>
        <translation>Beschriftungsfarbe...</translation>
    </message>
    <message>
        <source>Caption Font...</source>
        <translation>Beschriftungsschrift...</translation>
    </message>
    <message>
        <source>Rotate Right	Control + R</source>
        <translation>Nach rechts drehen	Control + R</translation>
    </message>
    <message>
        <source>Rotate Left	Control + Shift + R</source>
        <translation>Nach links drehen	Control + Shift + R</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Crop...	Control + Shift + X</source>
        <translation>Zuschneiden...	Control + Shift + X</translation>
    </message>
    <message>
        <source>Reset Edits</source>
        <translation>Bearbeitungen zurücksetzen</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Nach links verschieben</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Nach rechts verschieben</translation>
    </message>
    <message>
        <source>Canvas...</source>
        <translation>Format...</translation>
    </message>
    <message>
        <source>Tile Size...</source>
        <translation>Kachelgröße...</translation>
    </message>
    <message>
        <source>Row or Column</source>
        <translation>Zeile oder Spalte</translation>
    </message>
    <message>
        <source>Justified Rows</source>
        <translation>Bündige Zeilen</translation>
    </message>
    <message>
        <source>Fill Canvas</source>
        <translation>Format füllen</translation>
    </message>
    <message>
        <source>Layout Options...</source>
        <translation>Anordnungsoptionen...</translation>
    </message>
</context>
<context>
    <name>ComposeStrip</name>
    <message>
        <source>Scale the pictures down so that it fits (%1 x %2 pixels)?</source>
        <translation>Die Bilder verkleinern, damit er passt (%1 x %2 Pixel)?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Or split it into %1 files, each one a part of the strip?</source>
        <translation>Oder ihn in %1 Dateien aufteilen, jede ein Teil des Streifens?</translation>
    </message>
    <message>
        <source>Scale down</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Split into %1 files</source>
        <translation>In %1 Dateien aufteilen</translation>
    </message>
    <message>
        <source>Full image size: %1 x %2</source>
        <translation>Größe des ganzen Bildes: %1 x %2</translation>
    </message>
    <message>
        <source>Can&apos;t create Preview Image</source>
        <translation>Die Vorschau kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Or split it into %1 pages of one file, each one a part of the strip?</source>
        <translation>Oder in %1 Seiten einer Datei teilen, jede ein Teil des Streifens?</translation>
    </message>
    <message>
        <source>Split into %1 pages</source>
        <translation>In %1 Seiten teilen</translation>
    </message>
</context>
<context>
    <name>CropEditor</name>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Original, turned</source>
        <translation>Original, gedreht</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Picture and crop</source>
        <translation>Bild und Zuschnitt</translation>
    </message>
    <message>
        <source>Drag inside the crop to move it, its edges and corners to resize it; the fields below give its numbers.</source>
        <translation>Innerhalb des Zuschnitts ziehen verschiebt ihn, an seinen Kanten und Ecken ziehen ändert seine Größe; die Felder darunter geben seine Zahlen an.</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Aspect:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Whole picture</source>
        <translation>Ganzes Bild</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>The %1 file can&apos;t be read: %2</source>
        <translation>Die %1-Datei kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation>%1 GiB</translation>
    </message>
    <message>
        <source>needs more memory than allowed: %1, at most %2 MiB</source>
        <translation>braucht mehr Speicher als erlaubt: %1, höchstens %2 MiB</translation>
    </message>
    <message>
        <source>The picture is too large for JPEG: it is %1 x %2 pixels and a JPEG side can be at most %3 pixels.</source>
        <translation>Das Bild ist zu groß für JPEG: Es misst %1 x %2 Pixel, und eine JPEG-Seite darf höchstens %3 Pixel lang sein.</translation>
    </message>
    <message>
        <source>The picture is too large for WebP: it is %1 x %2 pixels and a WebP side can be at most %3 pixels.</source>
        <translation>Das Bild ist zu groß für WebP: Es misst %1 x %2 Pixel, und eine WebP-Seite darf höchstens %3 Pixel lang sein.</translation>
    </message>
    <message>
        <source>The picture is too large for BMP: it is %1 x %2 pixels and a BMP file can hold at most 4 GiB.</source>
        <translation>Das Bild ist zu groß für BMP: Es misst %1 x %2 Pixel, und eine BMP-Datei fasst höchstens 4 GiB.</translation>
    </message>
    <message>
        <source>This is not a Pictanza project, or it is damaged (%1).</source>
        <translation>Dies ist kein Pictanza-Projekt, oder es ist beschädigt (%1).</translation>
    </message>
    <message>
        <source>the crop %1 reaches outside the picture, which is %2 x %3 rotated and flipped as asked</source>
        <translation>der Zuschnitt %1 reicht über das Bild hinaus, das gedreht und gespiegelt wie verlangt %2 x %3 misst</translation>
    </message>
    <message>
        <source>the crop %1 reaches outside the picture, which is %2 x %3</source>
        <translation>der Zuschnitt %1 reicht über das Bild hinaus, das %2 x %3 misst</translation>
    </message>
    <message>
        <source>The PNG encoder failed: %1.</source>
        <translation>Der PNG-Encoder ist gescheitert: %1.</translation>
    </message>
    <message>
        <source>The %1 encoder failed: %2</source>
        <translation>Der %1-Encoder ist gescheitert: %2</translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation>Die Datei existiert nicht</translation>
    </message>
    <message>
        <source>This is a folder, not a picture file</source>
        <translation>Dies ist ein Ordner, keine Bilddatei</translation>
    </message>
    <message>
        <source>This is not a regular file</source>
        <translation>Dies ist keine normale Datei</translation>
    </message>
    <message>
        <source>The file can&apos;t be opened: %1</source>
        <translation>Die Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The file can&apos;t be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Die Datei ist leer</translation>
    </message>
    <message>
        <source>The picture could not be decoded</source>
        <translation>Das Bild konnte nicht dekodiert werden</translation>
    </message>
    <message>
        <source>The %1 file is truncated</source>
        <translation>Die %1-Datei ist abgeschnitten</translation>
    </message>
    <message>
        <source>The picture has no pixels: %1 x %2</source>
        <translation>Das Bild hat keine Pixel: %1 x %2</translation>
    </message>
    <message>
        <source>The picture has no pixels</source>
        <translation>Das Bild hat keine Pixel</translation>
    </message>
    <message>
        <source>The picture is too large: %1 x %2 pixels</source>
        <translation>Das Bild ist zu groß: %1 x %2 Pixel</translation>
    </message>
    <message>
        <source>Not enough memory for a picture of %1 x %2 pixels</source>
        <translation>Nicht genug Speicher für ein Bild von %1 x %2 Pixeln</translation>
    </message>
    <message>
        <source>Not enough memory for the thumbnail</source>
        <translation>Nicht genug Speicher für das Vorschaubild</translation>
    </message>
    <message>
        <source>The canvas is not a 32-bit image</source>
        <translation>Die Leinwand ist kein 32-Bit-Bild</translation>
    </message>
    <message>
        <source>The picture has no more rows</source>
        <translation>Das Bild hat keine weiteren Zeilen</translation>
    </message>
    <message>
        <source>The picture changed while the strip was being made</source>
        <translation>Das Bild hat sich geändert, während der Streifen erstellt wurde</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and a picture needs at least one pixel each way</source>
        <translation>der Streifen wäre %1 Pixel groß, und ein Bild braucht in jeder Richtung mindestens ein Pixel</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and no side may be over %2</source>
        <translation>der Streifen wäre %1 Pixel groß, und keine Seite darf länger als %2 sein</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, more than the 4 GiB the program allows for it</source>
        <translation>der Streifen wäre %1 Pixel groß, mehr als die 4 GiB, die das Programm dafür erlaubt</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and even split into pages no side may be over %2</source>
        <translation>der Streifen wäre %1 Pixel groß, und auch in Seiten geteilt darf keine Seite länger als %2 sein</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and this file type allows no side over %2</source>
        <translation>der Streifen wäre %1 Pixel groß, und dieser Dateityp erlaubt keine Seite über %2</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and this file type holds at most %2 pixels</source>
        <translation>der Streifen wäre %1 Pixel groß, und dieser Dateityp fasst höchstens %2 Pixel</translation>
    </message>
    <message>
        <source>a page would be up to %1 pixels, and this file type allows no side over %2</source>
        <translation>eine Seite wäre bis zu %1 Pixel groß, und dieser Dateityp erlaubt keine Seite über %2</translation>
    </message>
    <message>
        <source>a page would be up to %1 pixels, and this file type holds at most %2 pixels</source>
        <translation>eine Seite wäre bis zu %1 Pixel groß, und dieser Dateityp fasst höchstens %2 Pixel</translation>
    </message>
    <message>
        <source>not enough memory for a strip of %1 x %2 pixels</source>
        <translation>nicht genug Speicher für einen Streifen von %1 x %2 Pixeln</translation>
    </message>
    <message>
        <source>not enough memory to find where to cut the strip</source>
        <translation>nicht genug Speicher, um die Schnittstelle des Streifens zu finden</translation>
    </message>
    <message>
        <source>picture %1 is %2 x %3 pixels, and a picture needs at least one pixel each way</source>
        <translation>Bild %1 misst %2 x %3 Pixel, und ein Bild braucht in jeder Richtung mindestens ein Pixel</translation>
    </message>
    <message>
        <source>the largest crop must be from 0 to %1 percent, not %2</source>
        <translation>der größte Zuschnitt muss zwischen 0 und %1 Prozent liegen, nicht %2</translation>
    </message>
    <message>
        <source>a canvas of %1 x %2 pixels leaves no room inside margins of %3</source>
        <translation>eine Leinwand von %1 x %2 Pixeln lässt innerhalb von Rändern von %3 keinen Platz</translation>
    </message>
    <message>
        <source>%1 pictures cannot fill a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5</source>
        <translation>%1 Bilder können eine Leinwand von %2 x %3 Pixeln mit einem Rand von %4 und einem Abstand von %5 nicht füllen</translation>
    </message>
    <message>
        <source>%1 rows of pictures cannot fit a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5</source>
        <translation>%1 Bildreihen passen nicht auf eine Leinwand von %2 x %3 Pixeln mit einem Rand von %4 und einem Abstand von %5</translation>
    </message>
    <message>
        <source>the rows would be %1 pixels long, more than the %2 a strip can have</source>
        <translation>die Reihen wären %1 Pixel lang, mehr als die %2, die ein Streifen haben kann</translation>
    </message>
    <message>
        <source>the rows would be %1 pixels long, and a picture needs at least one pixel</source>
        <translation>die Reihen wären %1 Pixel lang, und ein Bild braucht mindestens ein Pixel</translation>
    </message>
    <message>
        <source>the row height must be at least one pixel</source>
        <translation>die Reihenhöhe muss mindestens ein Pixel betragen</translation>
    </message>
    <message>
        <source>The save was cancelled.</source>
        <translation>Das Speichern wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Unknown file type.</source>
        <translation>Unbekannter Dateityp.</translation>
    </message>
    <message>
        <source>There is no picture to save.</source>
        <translation>Es gibt kein Bild zum Speichern.</translation>
    </message>
    <message>
        <source>The %1 encoder was not started.</source>
        <translation>Der %1-Encoder wurde nicht gestartet.</translation>
    </message>
    <message>
        <source>The %1 encoder got fewer rows than the picture has.</source>
        <translation>Der %1-Encoder hat weniger Zeilen erhalten, als das Bild hat.</translation>
    </message>
    <message>
        <source>The %1 encoder got %2 of %3 rows.</source>
        <translation>Der %1-Encoder hat %2 von %3 Zeilen erhalten.</translation>
    </message>
    <message>
        <source>The %1 encoder got rows past the picture&apos;s size.</source>
        <translation>Der %1-Encoder hat Zeilen jenseits der Bildgröße erhalten.</translation>
    </message>
    <message>
        <source>The %1 encoder could not start.</source>
        <translation>Der %1-Encoder konnte nicht starten.</translation>
    </message>
    <message>
        <source>Not enough memory to encode the %1 file.</source>
        <translation>Nicht genug Speicher, um die %1-Datei zu kodieren.</translation>
    </message>
    <message>
        <source>The picture is too large for %1.</source>
        <translation>Das Bild ist zu groß für %1.</translation>
    </message>
    <message>
        <source>The %1 encoder failed (error %2).</source>
        <translation>Der %1-Encoder ist gescheitert (Fehler %2).</translation>
    </message>
    <message>
        <source>not enough memory to compress</source>
        <translation>nicht genug Speicher zum Komprimieren</translation>
    </message>
    <message>
        <source>zlib could not compress (error %1)</source>
        <translation>zlib konnte nicht komprimieren (Fehler %1)</translation>
    </message>
    <message>
        <source>libdeflate could not compress</source>
        <translation>libdeflate konnte nicht komprimieren</translation>
    </message>
    <message>
        <source>libdeflate&apos;s output could not be joined</source>
        <translation>die Ausgabe von libdeflate konnte nicht zusammengefügt werden</translation>
    </message>
    <message>
        <source>the compressed data could not be written</source>
        <translation>die komprimierten Daten konnten nicht geschrieben werden</translation>
    </message>
    <message>
        <source>A file of this type holds one picture.</source>
        <translation>Eine Datei dieses Typs enthält ein einziges Bild.</translation>
    </message>
    <message>
        <source>The picture is too large for PDF: it is %1 x %2 pixels and a PDF page&apos;s JPEG side can be at most %3 pixels.</source>
        <translation>Das Bild ist zu groß für PDF: Es misst %1 x %2 Pixel, und eine Seite des JPEG einer PDF-Seite darf höchstens %3 Pixel lang sein.</translation>
    </message>
    <message>
        <source>The PDF encoder was started twice.</source>
        <translation>Der PDF-Encoder wurde zweimal gestartet.</translation>
    </message>
    <message>
        <source>A PDF page needs a resolution above 0 dpi, not %1.</source>
        <translation>Eine PDF-Seite braucht eine Auflösung über 0 dpi, nicht %1.</translation>
    </message>
    <message>
        <source>The PDF encoder was not started.</source>
        <translation>Der PDF-Encoder wurde nicht gestartet.</translation>
    </message>
    <message>
        <source>The PDF encoder got rows past the page&apos;s size.</source>
        <translation>Der PDF-Encoder hat Zeilen jenseits der Seitengröße erhalten.</translation>
    </message>
    <message>
        <source>The PDF encoder got %1 of %2 rows.</source>
        <translation>Der PDF-Encoder hat %1 von %2 Zeilen erhalten.</translation>
    </message>
    <message>
        <source>The PDF encoder failed: %1.</source>
        <translation>Der PDF-Encoder ist gescheitert: %1.</translation>
    </message>
    <message>
        <source>The PDF file would be larger than a PDF file can be.</source>
        <translation>Die PDF-Datei wäre größer, als eine PDF-Datei sein kann.</translation>
    </message>
    <message>
        <source>Could not write the file.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Could not write the file: %1.</source>
        <translation>Die Datei konnte nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>No file name was given.</source>
        <translation>Es wurde kein Dateiname angegeben.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>Permission denied: %1 cannot be written in the folder %2.</source>
        <translation>Zugriff verweigert: %1 kann im Ordner %2 nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The folder %1 is on a read-only disk.</source>
        <translation>Der Ordner %1 liegt auf einem schreibgeschützten Datenträger.</translation>
    </message>
    <message>
        <source>The disk is full: %1 could not be saved.</source>
        <translation>Der Datenträger ist voll: %1 konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The disk quota is used up: %1 could not be saved.</source>
        <translation>Das Speicherkontingent ist aufgebraucht: %1 konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The file is too large for this disk: %1 could not be saved.</source>
        <translation>Die Datei ist zu groß für diesen Datenträger: %1 konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>The file name is too long: %1</source>
        <translation>Der Dateiname ist zu lang: %1</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>no JSON object</source>
        <translation>kein JSON-Objekt</translation>
    </message>
    <message>
        <source>no &quot;format&quot;: &quot;%1&quot;</source>
        <translation>kein &quot;format&quot;: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no format version</source>
        <translation>keine Formatversion</translation>
    </message>
    <message>
        <source>&quot;zones&quot; is not a list</source>
        <translation>&quot;zones&quot; ist keine Liste</translation>
    </message>
    <message>
        <source>a zone number is missing, out of range or repeated</source>
        <translation>eine Zonennummer fehlt, liegt außerhalb des Bereichs oder kommt doppelt vor</translation>
    </message>
    <message>
        <source>zone %1&apos;s pasted picture is not base64</source>
        <translation>das eingefügte Bild von Zone %1 ist nicht base64-kodiert</translation>
    </message>
    <message>
        <source>zone %1 names no picture</source>
        <translation>Zone %1 nennt kein Bild</translation>
    </message>
    <message>
        <source>zone %1&apos;s &quot;rotate&quot; is not 0, 90, 180 or 270</source>
        <translation>&quot;rotate&quot; von Zone %1 ist nicht 0, 90, 180 oder 270</translation>
    </message>
    <message>
        <source>zone %1&apos;s &quot;flip&quot; is not &quot;h&quot; or &quot;v&quot;</source>
        <translation>&quot;flip&quot; von Zone %1 ist nicht &quot;h&quot; oder &quot;v&quot;</translation>
    </message>
    <message>
        <source>zone %1&apos;s &quot;crop&quot; is not [x, y, width, height] in whole pixels, width and height 1 or more</source>
        <translation>&quot;crop&quot; von Zone %1 ist nicht [x, y, Breite, Höhe] in ganzen Pixeln, Breite und Höhe 1 oder mehr</translation>
    </message>
    <message>
        <source>%1 is not a Pictanza project.</source>
        <translation>%1 ist kein Pictanza-Projekt.</translation>
    </message>
    <message>
        <source>This project was saved by a newer Pictanza (format version %1; this one reads up to %2).</source>
        <translation>Dieses Projekt wurde von einem neueren Pictanza gespeichert (Formatversion %1; dieses liest bis %2).</translation>
    </message>
    <message>
        <source>The project %1 does not exist.</source>
        <translation>Das Projekt %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The project %1 cannot be read: %2.</source>
        <translation>Das Projekt %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The file could not be written</source>
        <translation>Die Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the pasted picture of zone %1 cannot be kept in a temporary file</source>
        <translation>das eingefügte Bild von Zone %1 kann nicht in einer temporären Datei aufbewahrt werden</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Not a picture in a known format (%1)</source>
        <translation>Kein Bild in einem bekannten Format (%1)</translation>
    </message>
    <message>
        <source>%1 cannot keep a transparent background: save it as %2.</source>
        <translation>%1 kann keinen durchsichtigen Hintergrund behalten: Speichern Sie den Streifen als %2.</translation>
    </message>
    <message>
        <source>A size limit applies to a strip saved as one file.</source>
        <translation>Eine Größenbegrenzung gilt für einen Streifen, der als eine einzige Datei gespeichert wird.</translation>
    </message>
    <message>
        <source>The strip cannot be made as small as %1 bytes.</source>
        <translation>Der Streifen lässt sich nicht auf %1 Byte verkleinern.</translation>
    </message>
    <message>
        <source>justified rows need the strip&apos;s width or a canvas</source>
        <translation>Blocksatz-Reihen brauchen die Breite des Streifens oder eine Leinwand</translation>
    </message>
    <message>
        <source>justified columns need the strip&apos;s height or a canvas</source>
        <translation>Blocksatz-Spalten brauchen die Höhe des Streifens oder eine Leinwand</translation>
    </message>
    <message>
        <source>filling a canvas needs a canvas size</source>
        <translation>das Füllen einer Leinwand braucht eine Leinwandgröße</translation>
    </message>
    <message>
        <source>the header leaves no room for the pictures on a canvas of %1 x %2 pixels</source>
        <translation>der Titel lässt auf einer Leinwand von %1 x %2 Pixeln keinen Platz für die Bilder</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels before it is scaled to its canvas, and no side may be over %2</source>
        <translation>der Streifen wäre %1 Pixel groß, bevor er auf seine Leinwand skaliert wird, und keine Seite darf länger als %2 sein</translation>
    </message>
    <message>
        <source>its setting &quot;%1&quot; has a value this program does not take</source>
        <translation>seine Einstellung &quot;%1&quot; hat einen Wert, den dieses Programm nicht annimmt</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>LayoutDialogs</name>
    <message>
        <source>Canvas</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>None (the strip&apos;s own size)</source>
        <translation>Keines (die eigene Größe des Streifens)</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Eigene Größe</translation>
    </message>
    <message>
        <source>Size of the saved strip:</source>
        <translation>Größe des gespeicherten Streifens:</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> Pixel</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source> dpi</source>
        <translation> dpi</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>This canvas is larger than a strip may be.</source>
        <translation>Dieses Format ist größer, als ein Streifen sein darf.</translation>
    </message>
    <message>
        <source>Fill Canvas needs a canvas size.</source>
        <translation>Format füllen braucht eine Formatgröße.</translation>
    </message>
    <message>
        <source>Layout Options</source>
        <translation>Anordnungsoptionen</translation>
    </message>
    <message>
        <source>Justified columns without a canvas need the height they fill.</source>
        <translation>Bündige Spalten ohne Format brauchen die Höhe, die sie füllen.</translation>
    </message>
    <message>
        <source>Justified rows without a canvas need the width they fill.</source>
        <translation>Bündige Zeilen ohne Format brauchen die Breite, die sie füllen.</translation>
    </message>
    <message>
        <source>The canvas&apos;s</source>
        <translation>Die des Formats</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Justified columns&apos; width:</source>
        <translation>Breite der bündigen Spalten:</translation>
    </message>
    <message>
        <source>Justified rows&apos; height:</source>
        <translation>Höhe der bündigen Zeilen:</translation>
    </message>
    <message>
        <source>Their height, margins included:</source>
        <translation>Ihre Höhe samt Rändern:</translation>
    </message>
    <message>
        <source>Their width, margins included:</source>
        <translation>Ihre Breite samt Rändern:</translation>
    </message>
    <message>
        <source>Largest crop filling a canvas:</source>
        <translation>Größter Beschnitt beim Füllen des Formats:</translation>
    </message>
    <message>
        <source>Tile Size</source>
        <translation>Kachelgröße</translation>
    </message>
    <message>
        <source>Every picture in a cell of one size</source>
        <translation>Jedes Bild in einer Kachel gleicher Größe</translation>
    </message>
    <message>
        <source>Fit: the whole picture inside the cell</source>
        <translation>Einpassen: das ganze Bild in der Kachel</translation>
    </message>
    <message>
        <source>Fill: the cell filled, the picture cropped</source>
        <translation>Füllen: die Kachel gefüllt, das Bild beschnitten</translation>
    </message>
</context>
<context>
    <name>Lifecycle</name>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>A file was created but not saved<byte value="xd"/>
Save before quit ?</source>
        <translation>Ein Bild wurde erstellt, aber nicht gespeichert<byte value="xd"/>
Vor dem Beenden speichern?</translation>
    </message>
</context>
<context>
    <name>LooksCommands</name>
    <message>
        <source>Rounded Corners</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>Radius of the pictures&apos; corners in pixels, 0 for square corners:</source>
        <translation>Radius der Bildecken in Pixeln, 0 für eckige Ecken:</translation>
    </message>
    <message>
        <source>Caption Color</source>
        <translation>Bildtextfarbe</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Pictanza&apos;s own face</source>
        <translation>Pictanzas eigene Schrift</translation>
    </message>
    <message>
        <source>Caption Font</source>
        <translation>Bildtextschrift</translation>
    </message>
    <message>
        <source>Font of the captions and the header:</source>
        <translation>Schrift der Bildtexte und der Überschrift:</translation>
    </message>
</context>
<context>
    <name>MainGadgets</name>
    <message>
        <source>Set margins around images</source>
        <translation>Die Ränder um die Bilder festlegen</translation>
    </message>
    <message>
        <source>Groups the %1 settings</source>
        <translation>Gruppiert die Einstellungen „%1“</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zonen</translation>
    </message>
    <message>
        <source>The 25 zones of the strip, in its order. Tab enters the row; the arrow keys, Home and End move between the zones.</source>
        <translation>Die 25 Zonen des Streifens, in seiner Reihenfolge. Tab springt in die Reihe; die Pfeiltasten, Pos1 und Ende wechseln zwischen den Zonen.</translation>
    </message>
    <message>
        <source>Margins (px)</source>
        <translation>Ränder (px)</translation>
    </message>
    <message>
        <source>Change background color</source>
        <translation>Hintergrundfarbe ändern</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Gewählte Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Background Color picture</source>
        <translation>Bild Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Decoration</source>
        <translation>Dekoration</translation>
    </message>
    <message>
        <source>Margins picture</source>
        <translation>Bild Ränder</translation>
    </message>
    <message>
        <source>Orientation picture</source>
        <translation>Bild Format</translation>
    </message>
    <message>
        <source>Captions picture</source>
        <translation>Bild Bildtexte</translation>
    </message>
    <message>
        <source>Frames picture</source>
        <translation>Bild Rahmen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Background color (default: white)</source>
        <translation>Hintergrundfarbe (Standard: Weiß)</translation>
    </message>
    <message>
        <source>View File after Save</source>
        <translation>Datei anzeigen</translation>
    </message>
    <message>
        <source>Show new file with default viewer</source>
        <translation>Die neue Datei im Standardbetrachter anzeigen</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Quer</translation>
    </message>
    <message>
        <source>Make a horizontal strip</source>
        <translation>Einen waagerechten Streifen erstellen</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Make a vertical strip</source>
        <translation>Einen senkrechten Streifen erstellen</translation>
    </message>
    <message>
        <source>Confirm when Drop</source>
        <translation>Beim Ablegen fragen</translation>
    </message>
    <message>
        <source>Check if you want a message when overwrite picture</source>
        <translation>Aktivieren, um vor dem Ersetzen eines Bildes gefragt zu werden</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Add a frame around each image</source>
        <translation>Einen Rahmen um jedes Bild zeichnen</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Bildtexte</translation>
    </message>
    <message>
        <source>Add text or filename above each image</source>
        <translation>Text oder Dateinamen über jedem Bild hinzufügen</translation>
    </message>
    <message>
        <source>Program Options</source>
        <translation>Programmoptionen</translation>
    </message>
    <message>
        <source>FileName as Caption</source>
        <translation>Dateiname als Text</translation>
    </message>
    <message>
        <source>Set image caption with filename</source>
        <translation>Den Dateinamen als Bildtext verwenden</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Zuletzt geöffnete Projekte</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation>B&amp;ild</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Ausrichten</translation>
    </message>
    <message>
        <source>Caption Size</source>
        <translation>Bildtextgröße</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Anordnung</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The strip&apos;s background: %1</source>
        <translation>Hintergrund des Streifens: %1</translation>
    </message>
    <message>
        <source>transparent</source>
        <translation>transparent</translation>
    </message>
</context>
<context>
    <name>MainWindowCommands</name>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Under Wayland the compositor decides whether a window stays on top.</source>
        <translation>Unter Wayland entscheidet der Compositor, ob ein Fenster im Vordergrund bleibt.</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
</context>
<context>
    <name>PictanzaStrip</name>
    <message>
        <source>usage: pictanza-strip [options] -o OUTPUT PICTURE...

</source>
        <translation>Aufruf: pictanza-strip [Optionen] -o OUTPUT PICTURE...

</translation>
    </message>
    <message>
        <source>Joins pictures into one strip image, side by side or one above the other, with a
margin around and between them, and saves it as JPEG, PNG, BMP, WebP or PDF. The
pictures (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF, ICO, HEIF/HEIC, AVIF, WebP or
JPEG XL) are drawn at full size, in the order given, top-aligned side by side or
left-aligned one above the other, unless the options below say otherwise.

</source>
        <translation>Fügt Bilder zu einem einzigen Streifen zusammen, nebeneinander oder
untereinander, mit einem Rand um sie herum und zwischen ihnen, und speichert ihn
als JPEG, PNG, BMP, WebP oder PDF. Die Bilder (JPEG, JPEG 2000, PNG, BMP, TGA,
TIFF, GIF, ICO, HEIF/HEIC, AVIF, WebP oder JPEG XL) werden in voller Größe in
der angegebenen Reihenfolge gezeichnet, nebeneinander oben bündig oder
untereinander links bündig, sofern die Optionen unten nichts anderes sagen.

</translation>
    </message>
    <message>
        <source>Options (in any order, before or after the pictures):
</source>
        <translation>Optionen (in beliebiger Reihenfolge, vor oder nach den Bildern):
</translation>
    </message>
    <message>
        <source>  -o OUTPUT           the strip file to write; its extension chooses the type:
                      .jpg or .jpeg, .png, .bmp, .webp or .pdf (any case). No
                      extension is added. A PDF has one page a page of the strip
                      (see --split), each the strip page&apos;s pixels as one JPEG
                      image (or lossless, see --lossless) at 300 dpi, titled with
                      the --header.
</source>
        <translation>  -o OUTPUT           die zu schreibende Streifendatei; ihre Endung wählt den
                      Typ: .jpg oder .jpeg, .png, .bmp, .webp oder .pdf (Groß-
                      und Kleinschreibung egal). Es wird keine Endung angehängt.
                      Ein PDF hat eine Seite je Seite des Streifens (siehe
                      --split), jede mit den Pixeln der Streifenseite als ein
                      JPEG-Bild (oder verlustfrei, siehe --lossless) bei 300
                      dpi, mit dem --header als Titel.
</translation>
    </message>
    <message>
        <source>  --project FILE      the pictures, captions and settings of a project saved by the
                      window (.pictanza); the options given override its settings,
                      and pictures may not be given with it. A picture it names
                      that is not found is left out, with a warning.
</source>
        <translation>  --project FILE      die Bilder, Beschriftungen und Einstellungen eines im
                      Fenster gespeicherten Projekts (.pictanza); angegebene
                      Optionen ersetzen seine Einstellungen, und Bilder dürfen
                      nicht dazu angegeben werden. Ein genanntes Bild, das nicht
                      gefunden wird, wird mit einer Warnung ausgelassen.
</translation>
    </message>
    <message>
        <source>  --portrait          one picture above the other (default: side by side)
</source>
        <translation>  --portrait          ein Bild über dem anderen (Vorgabe: nebeneinander)
</translation>
    </message>
    <message>
        <source>  --landscape         side by side (the default; overrides a project&apos;s Portrait)
</source>
        <translation>  --landscape         nebeneinander (die Vorgabe; ersetzt das Hochformat eines
                      Projekts)
</translation>
    </message>
    <message>
        <source>  --margin N          pixels around and between the pictures, any whole number,
                      negative ones too (default 10). Frames need a margin of 2 or
                      more, captions one of 20 or more.
</source>
        <translation>  --margin N          Pixel um die Bilder und zwischen ihnen, jede ganze Zahl,
                      auch negative (Vorgabe 10). Rahmen brauchen einen Rand von
                      2 oder mehr, Beschriftungen einen von 20 oder mehr.
</translation>
    </message>
    <message>
        <source>  --spacing N         pixels between the pictures and between rows, any whole
                      number; the margin stays the border around everything
                      (default: the margin). Captions below the first row need a
                      spacing of 20 or more, frames one of 2 or more.
</source>
        <translation>  --spacing N         Pixel zwischen den Bildern und zwischen Reihen, jede ganze
                      Zahl; der Rand bleibt die Umrandung um alles (Vorgabe: der
                      Rand). Beschriftungen unter der ersten Reihe brauchen
                      einen Abstand von 20 oder mehr, Rahmen einen von 2 oder
                      mehr.
</translation>
    </message>
    <message>
        <source>  --wrap N            N pictures a row, rows stacked top to bottom (with --portrait
                      N a column, columns side by side); 0, the default, never wraps
</source>
        <translation>  --wrap N            N Bilder je Reihe, Reihen von oben nach unten gestapelt
                      (mit --portrait N je Spalte, Spalten nebeneinander); 0,
                      die Vorgabe, bricht nie um
</translation>
    </message>
    <message>
        <source>  --frames            draw a black and white frame around each picture
</source>
        <translation>  --frames            zeichnet einen schwarz-weißen Rahmen um jedes Bild
</translation>
    </message>
    <message>
        <source>  --no-frames         no frames (the default; overrides a project&apos;s Frames)
</source>
        <translation>  --no-frames         keine Rahmen (die Vorgabe; ersetzt die Rahmen eines
                      Projekts)
</translation>
    </message>
    <message>
        <source>  --no-captions       no captions, even where a project or --caption gives them
</source>
        <translation>  --no-captions       keine Beschriftungen, auch wo ein Projekt oder --caption
                      sie vorgibt
</translation>
    </message>
    <message>
        <source>  --caption TEXT      print TEXT above the next picture; giving one turns captions on
</source>
        <translation>  --caption TEXT      schreibt TEXT über das nächste Bild; eine anzugeben
                      schaltet Beschriftungen ein
</translation>
    </message>
    <message>
        <source>  --rotate DEGREES    turn the next picture 0, 90, 180 or 270 degrees clockwise
</source>
        <translation>  --rotate DEGREES    dreht das nächste Bild um 0, 90, 180 oder 270 Grad im
                      Uhrzeigersinn
</translation>
    </message>
    <message>
        <source>  --flip h|v          mirror the next picture: h swaps left and right, v top and
                      bottom
</source>
        <translation>  --flip h|v          spiegelt das nächste Bild: h vertauscht links und rechts,
                      v oben und unten
</translation>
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
        <translation>  --crop X,Y,WIDTH,HEIGHT
                      behält nur dieses Rechteck des nächsten Bildes, in seinen
                      Pixeln nach Drehen und Spiegeln. In welcher Reihenfolge
                      sie auch angegeben werden, die Bearbeitungen gelten als
                      Drehen, dann Spiegeln, dann Zuschneiden, auf das aufrecht
                      stehende Bild (nach seiner EXIF-Ausrichtung); die Datei
                      wird nie verändert. Ein Zuschnitt, der über das Bild
                      hinausreicht, ist ein Fehler.
</translation>
    </message>
    <message>
        <source>  --caption-names[=number]
                      caption every picture without a --caption with its file&apos;s
                      name without the extension, or with =number its place in the
                      strip (1, 2, ...); turns captions on
</source>
        <translation>  --caption-names[=number]
                      beschriftet jedes Bild ohne --caption mit dem Namen seiner
                      Datei ohne Endung, oder mit =number mit seinem Platz im
                      Streifen (1, 2, ...); schaltet Beschriftungen ein
</translation>
    </message>
    <message>
        <source>  --header TEXT       a title centred above the pictures, in the caption font at
                      twice the caption size
</source>
        <translation>  --header TEXT       ein über den Bildern zentrierter Titel, in der Schrift der
                      Beschriftungen in doppelter Größe
</translation>
    </message>
    <message>
        <source>  --caption-size PIXELS
                      the captions&apos; size in pixels, 1 to 1000 (default 11). Bigger
                      captions need a bigger margin: 20 x PIXELS / 11, rounded up.
</source>
        <translation>  --caption-size PIXELS
                      die Größe der Beschriftungen in Pixeln, 1 bis 1000
                      (Vorgabe 11). Größere Beschriftungen brauchen einen
                      größeren Rand: 20 x PIXELS / 11, aufgerundet.
</translation>
    </message>
    <message>
        <source>  --same-size         scale the pictures down to the lowest one&apos;s height (to the
                      narrowest one&apos;s width with --portrait), keeping their shape
</source>
        <translation>  --same-size         verkleinert die Bilder auf die Höhe des niedrigsten (mit
                      --portrait auf die Breite des schmalsten) und behält ihre
                      Form
</translation>
    </message>
    <message>
        <source>  --no-same-size      every picture at its own size (the default)
</source>
        <translation>  --no-same-size      jedes Bild in seiner eigenen Größe (die Vorgabe)
</translation>
    </message>
    <message>
        <source>  --align WHERE       where pictures of different sizes stand: top, center or bottom
                      side by side (default top); left, center or right with
                      --portrait (default left)
</source>
        <translation>  --align WHERE       wo Bilder verschiedener Größe stehen: top, center oder
                      bottom nebeneinander (Vorgabe top); left, center oder
                      right mit --portrait (Vorgabe left)
</translation>
    </message>
    <message>
        <source>  --fit               when the strip is too large for its file type (65500 pixels a
                      side, 16383 for WebP, 4 GiB in all for BMP), scale the
                      pictures down until it fits instead of failing
</source>
        <translation>  --fit               wenn der Streifen für seinen Dateityp zu groß ist (65500
                      Pixel je Seite, 16383 für WebP, insgesamt 4 GiB für BMP),
                      werden die Bilder verkleinert, bis er passt, statt zu
                      scheitern
</translation>
    </message>
    <message>
        <source>  --stitch            join screenshots of one long page: neighbours whose rows (with
                      --portrait; columns otherwise) continue each other over a band
                      of at least 32 rows and 5 % of the shot become one picture,
                      the overlap shown once and fixed top and bottom bars (status
                      and navigation bars) kept from the first and last shot only
</source>
        <translation>  --stitch            fügt Bildschirmfotos einer langen Seite zusammen:
                      Nachbarn, deren Zeilen (mit --portrait; sonst Spalten)
                      einander über ein Band von mindestens 32 Zeilen und 5 %
                      der Aufnahme fortsetzen, werden ein Bild, die Überlappung
                      einmal gezeigt und feste Leisten oben und unten (Status-
                      und Navigationsleisten) nur von der ersten und letzten
                      Aufnahme behalten
</translation>
    </message>
    <message>
        <source>  --no-stitch         no stitching (the default; overrides a project&apos;s Stitch
                      Overlaps)
</source>
        <translation>  --no-stitch         kein Zusammenfügen (die Vorgabe; ersetzt das
                      Überlappungen-Zusammenfügen eines Projekts)
</translation>
    </message>
    <message>
        <source>  --split N           write pages no longer than N pixels in the direction the strip
                      grows (OUTPUT holiday.png: holiday-1.png, holiday-2.png, ...),
                      cut between pictures, or in a single tall picture at its
                      quietest row (see the manual page); a strip that fits one page
                      keeps OUTPUT&apos;s name; a PDF is one file of these pages
</source>
        <translation>  --split N           schreibt Seiten von höchstens N Pixeln in der Richtung, in
                      die der Streifen wächst (OUTPUT urlaub.png: urlaub-1.png,
                      urlaub-2.png, ...), zwischen Bildern geschnitten, oder in
                      einem einzelnen hohen Bild an seiner ruhigsten Zeile
                      (siehe Handbuchseite); ein Streifen, der auf eine Seite
                      passt, behält den Namen OUTPUT; ein PDF ist eine Datei aus
                      diesen Seiten
</translation>
    </message>
    <message>
        <source>  --every N           one strip for each N pictures in order, the last holding the
                      rest (holiday-1.png, holiday-2.png, ...; with --split
                      holiday-2-1.png, ...), each with every other option
</source>
        <translation>  --every N           ein Streifen für je N Bilder der Reihe nach, der letzte
                      mit dem Rest (urlaub-1.png, urlaub-2.png, ...; mit --split
                      urlaub-2-1.png, ...), jeder mit allen anderen Optionen
</translation>
    </message>
    <message>
        <source>  --quality Q         JPEG, WebP and PDF quality from 0 to 100 (default 70); PNG,
                      BMP and lossless WebP and PDF ignore it
</source>
        <translation>  --quality Q         JPEG-, WebP- und PDF-Qualität von 0 bis 100 (Vorgabe 70);
                      PNG, BMP und verlustfreies WebP und PDF ignorieren sie
</translation>
    </message>
    <message>
        <source>  --lossless          with a .webp output, write lossless WebP; with a .pdf output,
                      pages of deflated pixels (both the PNG strip&apos;s pixels exactly)
</source>
        <translation>  --lossless          mit einer .webp-Ausgabe verlustfreies WebP; mit einer
                      .pdf-Ausgabe Seiten aus mit Deflate komprimierten Pixeln
                      (beide genau die Pixel des PNG-Streifens)
</translation>
    </message>
    <message>
        <source>  --quiet             show no progress; otherwise a long job shows how far it is
                      on standard error, when that is a terminal
</source>
        <translation>  --quiet             zeigt keinen Fortschritt; sonst zeigt eine lange Arbeit
                      auf der Standardfehlerausgabe, wie weit sie ist, wenn
                      diese ein Terminal ist
</translation>
    </message>
    <message>
        <source>  -h, --help          show this help and exit
</source>
        <translation>  -h, --help          zeigt diese Hilfe und beendet sich
</translation>
    </message>
    <message>
        <source>  --version           show the version and exit
</source>
        <translation>  --version           zeigt die Version und beendet sich
</translation>
    </message>
    <message>
        <source>  --                  end of the options: every later argument is a picture, even
                      one whose name starts with &apos;-&apos;

</source>
        <translation>  --                  Ende der Optionen: Jedes weitere Argument ist ein Bild,
                      auch wenn sein Name mit „-“ beginnt

</translation>
    </message>
    <message>
        <source>On success it prints &quot;Full image size: W x H&quot; for each strip, followed by the
files written, one a line, when they are not just OUTPUT. Exit status: 0 when
everything was written; 1 when a picture cannot be read or a strip cannot be made
or saved (the message names the file and the reason; nothing is written when this
is known before saving begins); 2 for bad usage. Needs no display: without
QT_QPA_PLATFORM it draws offscreen.

</source>
        <translation>Bei Erfolg gibt es für jeden Streifen „Größe des ganzen Bildes: B x H“ aus,
gefolgt von den geschriebenen Dateien, eine pro Zeile, wenn es nicht nur OUTPUT
ist. Rückgabewert: 0, wenn alles geschrieben wurde; 1, wenn ein Bild nicht
gelesen oder ein Streifen nicht erstellt oder gespeichert werden kann (die
Meldung nennt die Datei und den Grund; nichts wird geschrieben, wenn das vor
Beginn des Speicherns feststeht); 2 bei falschem Aufruf. Braucht keine Anzeige:
ohne QT_QPA_PLATFORM zeichnet es außerhalb des Bildschirms.

</translation>
    </message>
    <message>
        <source>&apos;%1&apos; continues &apos;%2&apos; by %3 rows and also by %4 rows: the larger overlap is used</source>
        <translation>„%1“ setzt „%2“ um %3 Zeilen und auch um %4 Zeilen fort: Die größere Überlappung wird verwendet</translation>
    </message>
    <message>
        <source>&apos;%1&apos; continues &apos;%2&apos; by %3 columns and also by %4 columns: the larger overlap is used</source>
        <translation>„%1“ setzt „%2“ um %3 Spalten und auch um %4 Spalten fort: Die größere Überlappung wird verwendet</translation>
    </message>
    <message>
        <source>left out &apos;%1&apos;: the project names it, but it is not found</source>
        <translation>„%1“ ausgelassen: Das Projekt nennt es, aber es wird nicht gefunden</translation>
    </message>
    <message>
        <source>cannot make the strip: the project holds no picture that can be found</source>
        <translation>Streifen kann nicht erstellt werden: Das Projekt enthält kein auffindbares Bild</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot make the strip: %1%2</source>
        <translation>Streifen kann nicht erstellt werden: %1%2</translation>
    </message>
    <message>
        <source> (--fit scales it down to fit)</source>
        <translation> (--fit verkleinert ihn, bis er passt)</translation>
    </message>
    <message>
        <source>cannot make the strip: %1</source>
        <translation>Streifen kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>cannot save &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Full image size: %1 x %2
</source>
        <translation>Größe des ganzen Bildes: %1 x %2
</translation>
    </message>
    <message>
        <source>--lossless applies to %1 output only: give %2</source>
        <translation>--lossless gilt nur für %1-Ausgabe: geben Sie %2 an</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>the output &apos;%1&apos; must end in %2</source>
        <translation>die Ausgabe „%1“ muss auf %2 enden</translation>
    </message>
    <message>
        <source>bad margin &apos;%1&apos;: give a whole number of pixels</source>
        <translation>ungültiger Rand „%1“: Geben Sie eine ganze Zahl von Pixeln an</translation>
    </message>
    <message>
        <source>bad colour &apos;%1&apos;: give #RRGGBB or a colour name</source>
        <translation>ungültige Farbe „%1“: Geben Sie #RRGGBB oder einen Farbnamen an</translation>
    </message>
    <message>
        <source>bad quality &apos;%1&apos;: give a whole number from 0 to 100</source>
        <translation>ungültige Qualität „%1“: Geben Sie eine ganze Zahl von 0 bis 100 an</translation>
    </message>
    <message>
        <source>bad caption size &apos;%1&apos;: give a whole number of pixels from 1 to %2</source>
        <translation>ungültige Beschriftungsgröße „%1“: Geben Sie eine ganze Zahl von Pixeln von 1 bis %2 an</translation>
    </message>
    <message>
        <source>bad spacing &apos;%1&apos;: give a whole number of pixels</source>
        <translation>ungültiger Abstand „%1“: Geben Sie eine ganze Zahl von Pixeln an</translation>
    </message>
    <message>
        <source>bad wrap &apos;%1&apos;: give how many pictures a row holds, or 0 for one row</source>
        <translation>ungültiger Umbruch „%1“: Geben Sie an, wie viele Bilder eine Reihe fasst, oder 0 für eine einzige Reihe</translation>
    </message>
    <message>
        <source>bad page length &apos;%1&apos;: give a whole number of pixels from 1 to %2</source>
        <translation>ungültige Seitenlänge „%1“: Geben Sie eine ganze Zahl von Pixeln von 1 bis %2 an</translation>
    </message>
    <message>
        <source>bad batch size &apos;%1&apos;: give how many pictures each strip holds, 1 or more</source>
        <translation>ungültige Stapelgröße „%1“: Geben Sie an, wie viele Bilder jeder Streifen enthält, 1 oder mehr</translation>
    </message>
    <message>
        <source>bad alignment &apos;%1&apos;: give top, center or bottom (side by side), left, center or right (--portrait)</source>
        <translation>ungültige Ausrichtung „%1“: Geben Sie top, center oder bottom (nebeneinander) bzw. left, center oder right (--portrait) an</translation>
    </message>
    <message>
        <source>bad rotation &apos;%1&apos;: give 0, 90, 180 or 270 (degrees clockwise)</source>
        <translation>ungültige Drehung „%1“: Geben Sie 0, 90, 180 oder 270 an (Grad im Uhrzeigersinn)</translation>
    </message>
    <message>
        <source>bad flip &apos;%1&apos;: give h (left and right) or v (top and bottom)</source>
        <translation>ungültige Spiegelung „%1“: Geben Sie h (links und rechts) oder v (oben und unten) an</translation>
    </message>
    <message>
        <source>bad crop &apos;%1&apos;: give X,Y,WIDTH,HEIGHT in whole pixels, X and Y 0 or more, WIDTH and HEIGHT 1 or more</source>
        <translation>ungültiger Zuschnitt „%1“: Geben Sie X,Y,WIDTH,HEIGHT in ganzen Pixeln an, X und Y 0 oder mehr, WIDTH und HEIGHT 1 oder mehr</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>pictures cannot be given with --project: the project names its own</source>
        <translation>mit --project können keine Bilder angegeben werden: Das Projekt nennt seine eigenen</translation>
    </message>
    <message>
        <source>--align %1 does not apply to %2: give %3</source>
        <translation>--align %1 gilt nicht für %2: geben Sie %3 an</translation>
    </message>
    <message>
        <source>a strip made with --portrait</source>
        <translation>einen mit --portrait erstellten Streifen</translation>
    </message>
    <message>
        <source>pictures side by side</source>
        <translation>Bilder nebeneinander</translation>
    </message>
    <message>
        <source>left, center or right</source>
        <translation>left, center oder right</translation>
    </message>
    <message>
        <source>top, center or bottom</source>
        <translation>top, center oder bottom</translation>
    </message>
    <message>
        <source>--caption &apos;%1&apos; has no picture after it</source>
        <translation>auf --caption „%1“ folgt kein Bild</translation>
    </message>
    <message>
        <source>%1 has no picture after it: it applies to the next picture given</source>
        <translation>auf %1 folgt kein Bild: Es gilt für das nächste angegebene Bild</translation>
    </message>
    <message>
        <source>no picture given</source>
        <translation>kein Bild angegeben</translation>
    </message>
    <message>
        <source>Decoded %1 of %2 pictures, written %3%</source>
        <translation>%1 von %2 Bildern dekodiert, %3 % geschrieben</translation>
    </message>
    <message>
        <source>quality %1, </source>
        <translation>Qualität %1, </translation>
    </message>
    <message>
        <source>Within %1 bytes: %2 bytes at %3scale %4 %
</source>
        <translation>Innerhalb von %1 Byte: %2 Byte bei %3Maßstab %4 %
</translation>
    </message>
    <message>
        <source>unknown caption font &apos;%1&apos;: give an installed font family (fc-list : family lists them)</source>
        <translation>unbekannte Beschriftungsschrift „%1“: Geben Sie eine installierte Schriftfamilie an (fc-list : family listet sie auf)</translation>
    </message>
    <message>
        <source>bad colour &apos;%1&apos;: a colour cannot be transparent (give none for a transparent background)</source>
        <translation>ungültige Farbe „%1“: Eine Farbe kann nicht durchsichtig sein (geben Sie none für einen durchsichtigen Hintergrund an)</translation>
    </message>
    <message>
        <source>bad caption colour &apos;%1&apos;: give #RRGGBB or a colour name</source>
        <translation>ungültige Beschriftungsfarbe „%1“: Geben Sie #RRGGBB oder einen Farbnamen an</translation>
    </message>
    <message>
        <source>bad caption font &apos;%1&apos;: give an installed font family</source>
        <translation>ungültige Beschriftungsschrift „%1“: Geben Sie eine installierte Schriftfamilie an</translation>
    </message>
    <message>
        <source>bad corner radius &apos;%1&apos;: give a whole number of pixels from 0 to %2</source>
        <translation>ungültiger Eckenradius „%1“: Geben Sie eine ganze Zahl von Pixeln von 0 bis %2 an</translation>
    </message>
    <message>
        <source>bad size limit &apos;%1&apos;: give a whole number of bytes, %2 or more</source>
        <translation>ungültige Größenbegrenzung „%1“: Geben Sie eine ganze Zahl von Bytes an, %2 oder mehr</translation>
    </message>
    <message>
        <source>  --background COLOR  the colour of the margins: #RRGGBB or a colour name such as
                      white, black or navy (default white); none leaves the
                      margins, the spacing and every uncovered area transparent
                      and keeps the pictures&apos; own alpha (PNG, WebP and PDF only)
</source>
        <translation>  --background COLOR  die Farbe der Ränder: #RRGGBB oder ein Farbname wie white,
                      black oder navy (Vorgabe white); none lässt die Ränder,
                      den Abstand und jede unbedeckte Fläche durchsichtig und
                      behält die eigene Transparenz der Bilder (nur PNG, WebP
                      und PDF)
</translation>
    </message>
    <message>
        <source>  --corner-radius R   round each picture&apos;s corners (with its frame) by R pixels,
                      antialiased (default 0: square)
</source>
        <translation>  --corner-radius R   rundet die Ecken jedes Bildes (mit seinem Rahmen) um R
                      Pixel ab, geglättet (Vorgabe 0: eckig)
</translation>
    </message>
    <message>
        <source>  --shadow            each picture casts a soft shadow down and to the right into
                      the spacing and the margin (1 % of its shorter side, at least
                      2 pixels); --no-shadow: none (the default)
</source>
        <translation>  --shadow            jedes Bild wirft einen weichen Schatten nach rechts unten
                      in den Abstand und den Rand (1 % seiner kürzeren Seite,
                      mindestens 2 Pixel); --no-shadow: keiner (die Vorgabe)
</translation>
    </message>
    <message>
        <source>  --caption-color COLOR
                      the captions&apos; and the header&apos;s colour (default black, or
                      white on a background darker than half)
</source>
        <translation>  --caption-color COLOR
                      die Farbe der Beschriftungen und des Titels (Vorgabe
                      schwarz, oder weiß auf einem Hintergrund, der dunkler als
                      die Hälfte ist)
</translation>
    </message>
    <message>
        <source>  --caption-font FAMILY
                      the captions&apos; and the header&apos;s font family, any installed
                      one (default the program&apos;s own face)
</source>
        <translation>  --caption-font FAMILY
                      die Schriftfamilie der Beschriftungen und des Titels, jede
                      installierte (Vorgabe die eigene Schrift des Programms)
</translation>
    </message>
    <message>
        <source>  --max-bytes N       each file at most N bytes: JPEG, WebP and PDF at the highest
                      quality that fits (not below 40), then, and for the lossless
                      types, the strip scaled down in steps until it fits; the
                      quality and the scale used are printed
</source>
        <translation>  --max-bytes N       jede Datei höchstens N Byte: JPEG, WebP und PDF in der
                      höchsten Qualität, die passt (nicht unter 40), danach, und
                      bei den verlustfreien Typen, der Streifen schrittweise
                      verkleinert, bis er passt; Qualität und Maßstab werden
                      ausgegeben
</translation>
    </message>
    <message>
        <source>%1 cannot keep a transparent background: save it as %2</source>
        <translation>%1 kann keinen durchsichtigen Hintergrund behalten: Speichern Sie den Streifen als %2</translation>
    </message>
    <message>
        <source>bad canvas &apos;%1&apos;: give WIDTHxHEIGHT in pixels (each from 1 to %2) or one of %3 (a paper size may take @DPI, as a4@150)</source>
        <translation>ungültige Leinwand „%1“: Geben Sie WIDTHxHEIGHT in Pixeln an (jeweils 1 bis %2) oder eines von %3 (ein Papierformat kann @DPI nehmen, etwa a4@150)</translation>
    </message>
    <message>
        <source>bad tile &apos;%1&apos;: give WIDTHxHEIGHT in pixels, each from 1 to %2</source>
        <translation>ungültige Kachel „%1“: Geben Sie WIDTHxHEIGHT in Pixeln an, jeweils 1 bis %2</translation>
    </message>
    <message>
        <source>bad tile mode &apos;%1&apos;: give fit (the whole picture inside its tile) or fill (the tile filled, the picture centre-cropped)</source>
        <translation>ungültiger Kachelmodus „%1“: Geben Sie fit (das ganze Bild in seiner Kachel) oder fill (die Kachel gefüllt, das Bild mittig zugeschnitten) an</translation>
    </message>
    <message>
        <source>bad layout &apos;%1&apos;: give strip, justified or fill</source>
        <translation>ungültiges Layout „%1“: Geben Sie strip, justified oder fill an</translation>
    </message>
    <message>
        <source>bad %1 &apos;%2&apos;: give a whole number of pixels from 1 to %3</source>
        <translation>ungültiger Wert „%2“ für --%1: Geben Sie eine ganze Zahl von Pixeln von 1 bis %3 an</translation>
    </message>
    <message>
        <source>bad row height &apos;%1&apos;: give a whole number of pixels from 1 to %2</source>
        <translation>ungültige Reihenhöhe „%1“: Geben Sie eine ganze Zahl von Pixeln von 1 bis %2 an</translation>
    </message>
    <message>
        <source>bad crop allowance &apos;%1&apos;: give a whole percentage from 0 to %2</source>
        <translation>ungültiger Zuschnittspielraum „%1“: Geben Sie einen ganzen Prozentwert von 0 bis %2 an</translation>
    </message>
    <message>
        <source>  --canvas SIZE       save the strip exactly SIZE: WIDTHxHEIGHT in pixels, or
                      square (1080x1080), 4:5 (1080x1350), story (1080x1920),
                      16:9 (1920x1080), a4 (2480x3508), a4-landscape, letter
                      (2550x3300) or letter-landscape; a paper size (or WxH) may
                      take @DPI (a4@150 is 1240x1754; paper defaults to 300), which
                      PNG and JPEG files record and PDF pages are sized by. The
                      strip as laid out is scaled, up or down, to fit inside it,
                      centred, the rest background
</source>
        <translation>  --canvas SIZE       speichert den Streifen genau in der Größe SIZE:
                      WIDTHxHEIGHT in Pixeln, oder square (1080x1080), 4:5
                      (1080x1350), story (1080x1920), 16:9 (1920x1080), a4
                      (2480x3508), a4-landscape, letter (2550x3300) oder
                      letter-landscape; ein Papierformat (oder BxH) kann @DPI
                      nehmen (a4@150 ist 1240x1754; Papier hat die Vorgabe 300),
                      das PNG- und JPEG-Dateien vermerken und nach dem sich
                      PDF-Seiten richten. Der Streifen, wie er angeordnet ist,
                      wird vergrößert oder verkleinert, bis er hineinpasst,
                      mittig, der Rest Hintergrund
</translation>
    </message>
    <message>
        <source>  --tile WIDTHxHEIGHT every picture scaled to a cell of this size (with --wrap, a
                      uniform grid)
</source>
        <translation>  --tile WIDTHxHEIGHT jedes Bild auf eine Zelle dieser Größe skaliert (mit
                      --wrap ein gleichmäßiges Raster)
</translation>
    </message>
    <message>
        <source>  --tile-mode fit|fill
                      fit: the whole picture inside its cell, centred (default);
                      fill: the cell filled, the picture centre-cropped
</source>
        <translation>  --tile-mode fit|fill
                      fit: das ganze Bild in seiner Zelle, mittig (die Vorgabe);
                      fill: die Zelle gefüllt, das Bild mittig zugeschnitten
</translation>
    </message>
    <message>
        <source>  --layout strip|justified|fill
                      strip: rows or columns as above (default); justified: rows
                      of one height each exactly as wide as the strip&apos;s inside
                      (--width, or the canvas), breaks chosen so the rows come
                      closest to --row-height (columns with --portrait, --height);
                      fill (needs --canvas): the pictures in order cut into rows
                      and columns covering the canvas, each centre-cropped by at
                      most --max-crop where needed
</source>
        <translation>  --layout strip|justified|fill
                      strip: Reihen oder Spalten wie oben (die Vorgabe);
                      justified: Reihen einer Höhe, jede genau so breit wie das
                      Innere des Streifens (--width oder die Leinwand), die
                      Umbrüche so gewählt, dass die Reihen --row-height am
                      nächsten kommen (Spalten mit --portrait, --height); fill
                      (braucht --canvas): die Bilder der Reihe nach in Reihen
                      und Spalten aufgeteilt, die die Leinwand bedecken, jedes
                      wo nötig um höchstens --max-crop mittig zugeschnitten
</translation>
    </message>
    <message>
        <source>  --width W           justified rows: the strip&apos;s width, margins included
</source>
        <translation>  --width W           Blocksatz-Reihen: die Breite des Streifens, Ränder
                      eingeschlossen
</translation>
    </message>
    <message>
        <source>  --height H          justified columns (--portrait): the strip&apos;s height
</source>
        <translation>  --height H          Blocksatz-Spalten (--portrait): die Höhe des Streifens
</translation>
    </message>
    <message>
        <source>  --row-height H      justified: the height rows aim at (columns: the width;
                      default 300); with a canvas, the one filling it best is used
</source>
        <translation>  --row-height H      justified: die Höhe, die die Reihen anstreben (bei
                      Spalten: die Breite; Vorgabe 300); mit einer Leinwand wird
                      die verwendet, die sie am besten füllt
</translation>
    </message>
    <message>
        <source>  --max-crop PERCENT  fill: how much of its width or height a picture may lose,
                      0 to 50 (default 10)
</source>
        <translation>  --max-crop PERCENT  fill: wie viel seiner Breite oder Höhe ein Bild verlieren
                      darf, 0 bis 50 (Vorgabe 10)
</translation>
    </message>
    <message>
        <source>  --plan-json FILE    write the plan as JSON: the strip&apos;s size and canvas, its
                      pages, and for each picture its file, its rectangle in the
                      strip and the part of the (edited) picture shown there.
                      Without -o only the plan is made: nothing but the pictures&apos;
                      headers is read
</source>
        <translation>  --plan-json FILE    schreibt den Plan als JSON: Größe und Leinwand des
                      Streifens, seine Seiten und für jedes Bild seine Datei,
                      sein Rechteck im Streifen und den dort gezeigten Teil des
                      (bearbeiteten) Bildes. Ohne -o wird nur der Plan erstellt:
                      Nichts außer den Kopfdaten der Bilder wird gelesen
</translation>
    </message>
    <message>
        <source>Examples:
  pictanza-strip --margin 20 --frames --caption &quot;Day 1&quot; a.jpg --caption &quot;Day 2&quot; b.jpg \
                 -o holiday.png
  pictanza-strip --margin 10 a.jpg --rotate 90 --crop 0,100,1200,800 b.jpg -o out.png
                 (b.jpg turned a quarter clockwise, then cropped)
  pictanza-strip --canvas 4:5 --layout fill --margin 20 *.jpg -o post.jpg
  pictanza-strip --layout justified --width 4000 --row-height 400 *.jpg -o wall.jpg
</source>
        <translation>Beispiele:
  pictanza-strip --margin 20 --frames --caption &quot;Tag 1&quot; a.jpg \
                 --caption &quot;Tag 2&quot; b.jpg -o urlaub.png
  pictanza-strip --margin 10 a.jpg --rotate 90 --crop 0,100,1200,800 b.jpg -o out.png
                 (b.jpg eine Vierteldrehung nach rechts gedreht, dann zugeschnitten)
  pictanza-strip --canvas 4:5 --layout fill --margin 20 *.jpg -o post.jpg
  pictanza-strip --layout justified --width 4000 --row-height 400 *.jpg -o wand.jpg
</translation>
    </message>
    <message>
        <source>no output file: give -o OUTPUT (or --plan-json FILE to plan only)</source>
        <translation>keine Ausgabedatei: Geben Sie -o OUTPUT an (oder --plan-json FILE, um nur zu planen)</translation>
    </message>
    <message>
        <source>--layout fill needs a canvas: give --canvas SIZE</source>
        <translation>--layout fill braucht eine Leinwand: Geben Sie --canvas SIZE an</translation>
    </message>
    <message>
        <source>--layout justified needs the strip&apos;s width: give --width W or --canvas SIZE</source>
        <translation>--layout justified braucht die Breite des Streifens: Geben Sie --width W oder --canvas SIZE an</translation>
    </message>
    <message>
        <source>--layout justified --portrait needs the strip&apos;s height: give --height H or --canvas SIZE</source>
        <translation>--layout justified --portrait braucht die Höhe des Streifens: Geben Sie --height H oder --canvas SIZE an</translation>
    </message>
    <message>
        <source>%1 applies to --layout justified</source>
        <translation>%1 gilt für --layout justified</translation>
    </message>
    <message>
        <source>--width does not apply to justified columns: give --height H with --portrait</source>
        <translation>--width gilt nicht für Blocksatz-Spalten: Geben Sie mit --portrait --height H an</translation>
    </message>
    <message>
        <source>--height does not apply to justified rows side by side: give --width W</source>
        <translation>--height gilt nicht für Blocksatz-Reihen nebeneinander: Geben Sie --width W an</translation>
    </message>
    <message>
        <source>usage: pictanza-strip [options] -o OUTPUT PICTURE...
       pictanza-strip [options] -o OUTPUT --project FILE.pictanza
       pictanza-strip [options] --plan-json FILE PICTURE...
Try &apos;pictanza-strip --help&apos; for more information.
</source>
        <translation>Aufruf: pictanza-strip [Optionen] -o OUTPUT PICTURE...
        pictanza-strip [Optionen] -o OUTPUT --project FILE.pictanza
        pictanza-strip [Optionen] --plan-json FILE PICTURE...
„pictanza-strip --help“ gibt weitere Informationen.
</translation>
    </message>
</context>
<context>
    <name>PictureEditSteps</name>
    <message>
        <source>Rotate Right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Reset Edits</source>
        <translation>Bearbeitungen zurücksetzen</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Crop: %1, %2, %3 × %4 of %5 × %6</source>
        <translation>Zuschnitt: %1, %2, %3 × %4 von %5 × %6</translation>
    </message>
    <message>
        <source>rotated %1°</source>
        <translation>um %1° gedreht</translation>
    </message>
    <message>
        <source>flipped horizontally</source>
        <translation>horizontal gespiegelt</translation>
    </message>
    <message>
        <source>flipped vertically</source>
        <translation>vertikal gespiegelt</translation>
    </message>
</context>
<context>
    <name>PictureFormats</name>
    <message>
        <source>Images Types: %1</source>
        <translation>Bildtypen: %1</translation>
    </message>
</context>
<context>
    <name>PictureOpenDialog</name>
    <message>
        <source>All pictures</source>
        <translation>Alle Bilder</translation>
    </message>
    <message>
        <source>Fichier JPG</source>
        <translation>JPG-Datei</translation>
    </message>
    <message>
        <source>Fichier PNG</source>
        <translation>PNG-Datei</translation>
    </message>
    <message>
        <source>Fichier BMP</source>
        <translation>BMP-Datei</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>To print caption text above image, Margins need to be set &gt;= %1<byte value="xd"/>
Set it now to %1 ?</source>
        <translation>Um den Bildtext über dem Bild zu drucken, müssen die Ränder mindestens %1 betragen<byte value="xd"/>
Jetzt auf %1 setzen?</translation>
    </message>
    <message>
        <source>To print caption text above image, Spacing needs to be set &gt;= %1<byte value="xd"/>
Set it now to %1 ?</source>
        <translation>Um den Bildtext über dem Bild zu drucken, muss der Abstand mindestens %1 betragen<byte value="xd"/>
Jetzt auf %1 setzen?</translation>
    </message>
    <message>
        <source>Pictanza - Preview</source>
        <translation>Pictanza - Vorschau</translation>
    </message>
    <message>
        <source>Drop a file above each blue zone</source>
        <translation>Legen Sie eine Datei auf jeder blauen Zone ab</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save Image as File</source>
        <translation>Bild als Datei speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close Preview Window</source>
        <translation>Vorschaufenster schließen</translation>
    </message>
    <message>
        <source>Adjust to window</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>PrintStrip</name>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Can&apos;t print the strip</source>
        <translation>Der Streifen kann nicht gedruckt werden</translation>
    </message>
    <message>
        <source>the file %1</source>
        <translation>die Datei %1</translation>
    </message>
    <message>
        <source>the printer %1</source>
        <translation>der Drucker %1</translation>
    </message>
    <message>
        <source>Pictanza strip</source>
        <translation>Pictanza-Streifen</translation>
    </message>
    <message>
        <source>Strip printed to %1</source>
        <translation>Streifen gedruckt: %1</translation>
    </message>
    <message>
        <source>there is no strip to print</source>
        <translation>es gibt keinen Streifen zum Drucken</translation>
    </message>
    <message>
        <source>%1 can&apos;t be started</source>
        <translation>%1 kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>%1 can&apos;t be written</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the page has no printable area</source>
        <translation>die Seite hat keinen druckbaren Bereich</translation>
    </message>
    <message>
        <source>%1 failed while printing</source>
        <translation>%1 ist beim Drucken fehlgeschlagen</translation>
    </message>
    <message>
        <source>there is nothing to print: drop pictures into the zones first</source>
        <translation>es gibt nichts zu drucken: legen Sie zuerst Bilder in den Zonen ab</translation>
    </message>
</context>
<context>
    <name>ProgramArguments</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>usage: pictanza [options] [PICTURE]
Try &apos;pictanza --help&apos; for more information.
</source>
        <translation>Aufruf: pictanza [Optionen] [BILD]
„pictanza --help“ gibt weitere Informationen.
</translation>
    </message>
    <message>
        <source>usage: pictanza [options] [PICTURE]

Opens the Pictanza window, which joins up to 25 pictures into one strip image,
side by side or one above the other, and saves it as JPEG, PNG or BMP.
PICTURE (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF or ICO) is loaded into the
first zone; further pictures are ignored. Drop more pictures on the zones.

Options:
  -h, --help   show this help and exit
  --version    show the version and exit
  --           end of the options: a later argument is the picture, even one
               whose name starts with &apos;-&apos;

Qt&apos;s own options (-platform, -style, ...) are not read from the command line;
Qt&apos;s environment variables do the same, for example QT_QPA_PLATFORM=xcb.
Exit status: 0, or 2 for bad usage.
</source>
        <translation>Aufruf: pictanza [Optionen] [BILD]

Öffnet das Fenster von Pictanza, das bis zu 25 Bilder zu einem einzigen
Streifen zusammenfügt, nebeneinander oder untereinander, und ihn als JPEG, PNG
oder BMP speichert. BILD (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF oder ICO)
wird in die erste Zone geladen; weitere Bilder werden ignoriert. Legen Sie
weitere Bilder auf den Zonen ab.

Optionen:
  -h, --help   diese Hilfe anzeigen und beenden
  --version    die Version anzeigen und beenden
  --           Ende der Optionen: ein späteres Argument ist das Bild, auch eines,
               dessen Name mit „-“ beginnt

Die eigenen Optionen von Qt (-platform, -style, ...) werden nicht von der
Befehlszeile gelesen; die Umgebungsvariablen von Qt tun dasselbe, zum Beispiel
QT_QPA_PLATFORM=xcb.
Rückgabewert: 0, oder 2 bei falschem Aufruf.
</translation>
    </message>
</context>
<context>
    <name>ProjectCommands</name>
    <message>
        <source>Pictanza project (*%1)</source>
        <translation>Pictanza-Projekt (*%1)</translation>
    </message>
    <message>
        <source>Error - Can&apos;t save project %1</source>
        <translation>Fehler - Projekt %1 kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Can&apos;t save project</source>
        <translation>Das Projekt kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Project saved: %1</source>
        <translation>Projekt gespeichert: %1</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>A file with this name exist in this folder. Overwrite?</source>
        <translation>Eine Datei mit diesem Namen existiert bereits in diesem Ordner. Überschreiben?</translation>
    </message>
    <message>
        <source>Previous image was not saved<byte value="xd"/>
Continue without save actual image ?</source>
        <translation>Das vorherige Bild wurde nicht gespeichert<byte value="xd"/>
Ohne Speichern des aktuellen Bildes fortfahren?</translation>
    </message>
    <message>
        <source>Previous image was not saved<byte value="xd"/>
Save the project before continue ?</source>
        <translation>Das vorherige Bild wurde nicht gespeichert<byte value="xd"/>
Das Projekt vor dem Fortfahren speichern?</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>Project: %1</source>
        <translation>Projekt: %1</translation>
    </message>
    <message>
        <source>Some pictures of the project cannot be shown; their zones keep them:</source>
        <translation>Einige Bilder des Projekts können nicht angezeigt werden; ihre Zonen behalten sie:</translation>
    </message>
</context>
<context>
    <name>ProjectOpening</name>
    <message>
        <source>Can&apos;t keep the pasted picture of zone %1</source>
        <translation>Das eingefügte Bild der Zone %1 kann nicht behalten werden</translation>
    </message>
    <message>
        <source>Not found: %1</source>
        <translation>Nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Can&apos;t load: %1 (%2)</source>
        <translation>Kann nicht geladen werden: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>RecentProjectsMenu</name>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
</context>
<context>
    <name>SaveStrip</name>
    <message>
        <source>Error - Can&apos;t save image %1</source>
        <translation>Fehler - Bild %1 kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Can&apos;t save image</source>
        <translation>Das Bild kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>File created: %1</source>
        <translation>Datei erstellt: %1</translation>
    </message>
    <message>
        <source>The image is saved as<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
but no program to show it could be started.</source>
        <translation>Das Bild ist gespeichert als<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
aber kein Programm zum Anzeigen konnte gestartet werden.</translation>
    </message>
    <message>
        <source>The image was saved without these pictures, which can no longer be read:</source>
        <translation>Das Bild wurde ohne diese Bilder gespeichert, die nicht mehr gelesen werden können:</translation>
    </message>
    <message>
        <source>Files with these names exist in this folder. Overwrite them all?</source>
        <translation>Dateien mit diesen Namen existieren bereits in diesem Ordner. Alle überschreiben?</translation>
    </message>
    <message>
        <source>quality %1, </source>
        <translation>Qualität %1, </translation>
    </message>
    <message>
        <source>Within %1 bytes: %2 bytes at %3scale %4 %</source>
        <translation>Innerhalb von %1 Byte: %2 Byte bei %3Maßstab %4 %</translation>
    </message>
</context>
<context>
    <name>SaveTargetDialog</name>
    <message>
        <source>Fichier JPG</source>
        <translation>JPG-Datei</translation>
    </message>
    <message>
        <source>Fichier PNG</source>
        <translation>PNG-Datei</translation>
    </message>
    <message>
        <source>Fichier BMP</source>
        <translation>BMP-Datei</translation>
    </message>
    <message>
        <source>Fichier WEBP</source>
        <translation>WEBP-Datei</translation>
    </message>
    <message>
        <source>Fichier WEBP lossless</source>
        <translation>WEBP-Datei (verlustfrei)</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>A file with this name exist in this folder. Overwrite?</source>
        <translation>Eine Datei mit diesem Namen existiert bereits in diesem Ordner. Überschreiben?</translation>
    </message>
    <message>
        <source>Save Strip</source>
        <translation>Streifen speichern</translation>
    </message>
    <message>
        <source>Fichier PDF</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Limit size to</source>
        <translation>Größe begrenzen auf</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>Size limit in megabytes</source>
        <translation>Größenbegrenzung in Megabyte</translation>
    </message>
</context>
<context>
    <name>SettingsDialogs</name>
    <message>
        <source>Wrap After</source>
        <translation>Umbruch</translation>
    </message>
    <message>
        <source>Pictures in a row (in a column for Portrait), 0 for one row:</source>
        <translation>Bilder pro Reihe (pro Spalte im Hochformat), 0 für eine einzige Reihe:</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Pixels between the pictures and between their rows:</source>
        <translation>Pixel zwischen den Bildern und zwischen ihren Reihen:</translation>
    </message>
    <message>
        <source>Same as margin</source>
        <translation>Wie der Rand</translation>
    </message>
    <message>
        <source>Main Header</source>
        <translation>Hauptüberschrift</translation>
    </message>
    <message>
        <source>Title above the pictures (empty for none):</source>
        <translation>Titel über den Bildern (leer für keinen):</translation>
    </message>
</context>
<context>
    <name>Stitching</name>
    <message>
        <source>no rows kept</source>
        <translation>keine Zeilen behalten</translation>
    </message>
    <message>
        <source>no columns kept</source>
        <translation>keine Spalten behalten</translation>
    </message>
    <message>
        <source>rows %1–%2 kept</source>
        <translation>Zeilen %1–%2 behalten</translation>
    </message>
    <message>
        <source>columns %1–%2 kept</source>
        <translation>Spalten %1–%2 behalten</translation>
    </message>
    <message>
        <source>Zones %1 and %2 match by %3 rows and by %4: the larger overlap is used</source>
        <translation>Die Zonen %1 und %2 passen um %3 Zeilen und um %4 zusammen: die größere Überlappung wird verwendet</translation>
    </message>
    <message>
        <source>Zones %1 and %2 match by %3 columns and by %4: the larger overlap is used</source>
        <translation>Die Zonen %1 und %2 passen um %3 Spalten und um %4 zusammen: die größere Überlappung wird verwendet</translation>
    </message>
</context>
<context>
    <name>StripDocument</name>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Swap Pictures</source>
        <translation>Bilder tauschen</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Nach links verschieben</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Nach rechts verschieben</translation>
    </message>
</context>
<context>
    <name>StripJobs</name>
    <message>
        <source>Composing image: %1 of %2 pictures</source>
        <translation>Bild wird erstellt: %1 von %2 Bildern</translation>
    </message>
    <message>
        <source>Saving image: %1 of %2 rows</source>
        <translation>Bild wird gespeichert: %1 von %2 Zeilen</translation>
    </message>
    <message>
        <source>Opening project: %1 of %2 pictures</source>
        <translation>Projekt wird geöffnet: %1 von %2 Bildern</translation>
    </message>
</context>
<context>
    <name>UndoSteps</name>
    <message>
        <source>Margin</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Bildtexte</translation>
    </message>
    <message>
        <source>Same Size</source>
        <translation>Gleiche Größe</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Ausrichten</translation>
    </message>
    <message>
        <source>Caption Size</source>
        <translation>Bildtextgröße</translation>
    </message>
    <message>
        <source>Wrap After</source>
        <translation>Umbruch</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Main Header</source>
        <translation>Hauptüberschrift</translation>
    </message>
    <message>
        <source>FileName as Caption</source>
        <translation>Dateiname als Text</translation>
    </message>
    <message>
        <source>Stitch Overlaps</source>
        <translation>Überlappungen zusammenfügen</translation>
    </message>
    <message>
        <source>Load Pictures</source>
        <translation>Bilder laden</translation>
    </message>
    <message>
        <source>Load Picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>New Image</source>
        <translation>Neues Bild</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Bildtext</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Caption Color</source>
        <translation>Bildtextfarbe</translation>
    </message>
    <message>
        <source>Caption Font</source>
        <translation>Bildtextschrift</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Tile Size</source>
        <translation>Kachelgröße</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Anordnung</translation>
    </message>
    <message>
        <source>Layout Options</source>
        <translation>Anordnungsoptionen</translation>
    </message>
</context>
<context>
    <name>ZoneActions</name>
    <message>
        <source>Destination zone contain Image: Overwrite ?</source>
        <translation>Die Zielzone enthält ein Bild: Überschreiben?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Every zone is filled: these files were left out:</source>
        <translation>Alle Zonen sind belegt: diese Dateien wurden ausgelassen:</translation>
    </message>
    <message>
        <source>Add Pictures</source>
        <translation>Bilder hinzufügen</translation>
    </message>
</context>
<context>
    <name>ZoneGadgets</name>
    <message>
        <source>Drop Image Here</source>
        <translation>Bild hier ablegen</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Oder</translation>
    </message>
    <message>
        <source>Right Click</source>
        <translation>Rechtsklick</translation>
    </message>
    <message>
        <source>Not found:
%1</source>
        <translation>Nicht gefunden:
%1</translation>
    </message>
    <message>
        <source>Drop an image file here, or Right Click</source>
        <translation>Legen Sie hier eine Bilddatei ab, oder klicken Sie mit der rechten Maustaste</translation>
    </message>
</context>
<context>
    <name>ZoneLoader</name>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
</context>
<context>
    <name>ZoneLoading</name>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
</context>
<context>
    <name>ZoneMenu</name>
    <message>
        <source>Informations</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Text to print</source>
        <translation>Zu druckender Text</translation>
    </message>
    <message>
        <source>Write Text to print below for this image</source>
        <translation>Geben Sie unten den zu druckenden Text für dieses Bild ein</translation>
    </message>
    <message>
        <source>Please confirm</source>
        <translation>Bitte bestätigen</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
</context>
<context>
    <name>ZonePaste</name>
    <message>
        <source>Nothing to paste: the clipboard holds no picture</source>
        <translation>Nichts einzufügen: die Zwischenablage enthält kein Bild</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Every zone is filled: the picture was left out.</source>
        <translation>Alle Zonen sind belegt: das Bild wurde ausgelassen.</translation>
    </message>
</context>
<context>
    <name>ZonePictures</name>
    <message>
        <source>The pasted picture could not be kept in a temporary file</source>
        <translation>Das eingefügte Bild konnte nicht in einer temporären Datei behalten werden</translation>
    </message>
    <message>
        <source>There is no zone %1</source>
        <translation>Es gibt keine Zone %1</translation>
    </message>
</context>
<context>
    <name>ZoneTexts</name>
    <message>
        <source>Image: %1 Loaded</source>
        <translation>Bild: %1 geladen</translation>
    </message>
    <message>
        <source>Error - Can&apos;t load image %1</source>
        <translation>Fehler - Bild %1 kann nicht geladen werden</translation>
    </message>
    <message>
        <source>This picture could not be loaded; its zone is unchanged:</source>
        <translation>Dieses Bild konnte nicht geladen werden; seine Zone bleibt unverändert:</translation>
    </message>
    <message>
        <source>These pictures could not be loaded; their zones are unchanged:</source>
        <translation>Diese Bilder konnten nicht geladen werden; ihre Zonen bleiben unverändert:</translation>
    </message>
    <message>
        <source>#%1 - Free</source>
        <translation>#%1 - Frei</translation>
    </message>
    <message>
        <source>Image #%1(ID: %2)</source>
        <translation>Bild #%1 (ID: %2)</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Size: %1x%2</source>
        <translation>Größe: %1x%2</translation>
    </message>
    <message>
        <source>Caption: %1</source>
        <translation>Bildtext: %1</translation>
    </message>
    <message>
        <source>Stitched: %1</source>
        <translation>Zusammengefügt: %1</translation>
    </message>
    <message>
        <source>Do you want to delete (from strip) image #%1<byte value="xd"/>
%2 ?</source>
        <translation>Möchten Sie Bild #%1 aus dem Streifen löschen?<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>1 file left out: no zone after zone %1</source>
        <translation>1 Datei ausgelassen: keine Zone nach Zone %1</translation>
    </message>
    <message>
        <source>%1 files left out: no zone after zone %2</source>
        <translation>%1 Dateien ausgelassen: keine Zone nach Zone %2</translation>
    </message>
    <message>
        <source>Zone %1: free</source>
        <translation>Zone %1: frei</translation>
    </message>
    <message>
        <source>Zone %1: %2</source>
        <translation>Zone %1: %2</translation>
    </message>
    <message>
        <source>, not found</source>
        <translation>, nicht gefunden</translation>
    </message>
    <message>
        <source>, caption &quot;%1&quot;</source>
        <translation>, Bildtext „%1“</translation>
    </message>
    <message>
        <source>Drop an image file here, or press the Menu key for the zone menu.</source>
        <translation>Legen Sie hier eine Bilddatei ab, oder drücken Sie die Menütaste für das Zonenmenü.</translation>
    </message>
    <message>
        <source>Pasted from the clipboard.</source>
        <translation>Aus der Zwischenablage eingefügt.</translation>
    </message>
    <message>
        <source>File: %1.</source>
        <translation>Datei: %1.</translation>
    </message>
    <message>
        <source>Delete takes it out of the strip, F2 edits its caption, Return shows its informations, the Menu key opens the zone menu.</source>
        <translation>Entf nimmt es aus dem Streifen, F2 bearbeitet seinen Bildtext, Eingabe zeigt seine Informationen, die Menütaste öffnet das Zonenmenü.</translation>
    </message>
    <message>
        <source>Pasted picture</source>
        <translation>Eingefügtes Bild</translation>
    </message>
</context>
</TS>
