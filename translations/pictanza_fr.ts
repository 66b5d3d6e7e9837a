<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>About</name>
    <message>
        <source>Freeware</source>
        <translation>Logiciel gratuit</translation>
    </message>
    <message>
        <source>Made with</source>
        <translation>Réalisé avec</translation>
    </message>
    <message>
        <source>Credits and Licenses</source>
        <translation>Remerciements et licences</translation>
    </message>
    <message>
        <source>%1 Build: %2</source>
        <translation>%1 (compilation du %2)</translation>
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
        <translation>À propos de Pictanza</translation>
    </message>
</context>
<context>
    <name>AlignItems</name>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
</context>
<context>
    <name>CanvasSizes</name>
    <message>
        <source>Square</source>
        <translation>Carré</translation>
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
        <translation>A4 paysage</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Lettre US</translation>
    </message>
    <message>
        <source>Letter landscape</source>
        <translation>Lettre US paysage</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;New Image	Control + N</source>
        <translation>&amp;Nouvelle image	Ctrl + N</translation>
    </message>
    <message>
        <source>New Image</source>
        <translation>Nouvelle image</translation>
    </message>
    <message>
        <source>New strip image</source>
        <translation>Nouvelle image de bande</translation>
    </message>
    <message>
        <source>Previe&amp;w	Control + W</source>
        <translation>&amp;Aperçu	Ctrl + W</translation>
    </message>
    <message>
        <source>Preview Image</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Preview image (with frame and caption if any)</source>
        <translation>Aperçu de l&apos;image (avec cadres et légendes s&apos;il y en a)</translation>
    </message>
    <message>
        <source>Print...	Control + P</source>
        <translation>Imprimer...	Ctrl + P</translation>
    </message>
    <message>
        <source>  Print  </source>
        <translation>  Imprimer  </translation>
    </message>
    <message>
        <source>Print image on paper</source>
        <translation>Imprimer l&apos;image sur papier</translation>
    </message>
    <message>
        <source>&amp;Save Image...	Control + S</source>
        <translation>&amp;Enregistrer l&apos;image...	Ctrl + S</translation>
    </message>
    <message>
        <source>Save Image  </source>
        <translation>Enregistrer  </translation>
    </message>
    <message>
        <source>Save image as file (PNG, JPG, BMP)</source>
        <translation>Enregistrer l&apos;image dans un fichier (PNG, JPG, BMP)</translation>
    </message>
    <message>
        <source>Add Pictures...	Control + Shift + O</source>
        <translation>Ajouter des images...	Ctrl + Maj + O</translation>
    </message>
    <message>
        <source>Open Project...	Control + O</source>
        <translation>Ouvrir un projet...	Ctrl + O</translation>
    </message>
    <message>
        <source>Save Project...	Control + Shift + S</source>
        <translation>Enregistrer le projet...	Ctrl + Maj + S</translation>
    </message>
    <message>
        <source>Stay on &amp;Top	Control + T</source>
        <translation>&amp;Toujours au premier plan	Ctrl + T</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Au-dessus</translation>
    </message>
    <message>
        <source>This window stay over other windows</source>
        <translation>Garder cette fenêtre au-dessus des autres</translation>
    </message>
    <message>
        <source>&amp;Quit	Control + Q</source>
        <translation>&amp;Quitter	Ctrl + Q</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Close application and leave</source>
        <translation>Fermer l&apos;application et quitter</translation>
    </message>
    <message>
        <source>Undo	Control + Z</source>
        <translation>Annuler	Ctrl + Z</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Annuler la dernière modification</translation>
    </message>
    <message>
        <source>Redo	Control + Shift + Z</source>
        <translation>Rétablir	Ctrl + Maj + Z</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Redo the change undone last</source>
        <translation>Rétablir la dernière modification annulée</translation>
    </message>
    <message>
        <source>Copy Image	Control + C</source>
        <translation>Copier l&apos;image	Ctrl + C</translation>
    </message>
    <message>
        <source>Paste	Control + V</source>
        <translation>Coller	Ctrl + V</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Margins...</source>
        <translation>Marges...</translation>
    </message>
    <message>
        <source>&amp;Color Background	Control + L</source>
        <translation>&amp;Couleur de fond	Ctrl + L</translation>
    </message>
    <message>
        <source>Main Header</source>
        <translation>Titre principal</translation>
    </message>
    <message>
        <source>Print Frames</source>
        <translation>Imprimer les cadres</translation>
    </message>
    <message>
        <source>Print Captions</source>
        <translation>Imprimer les légendes</translation>
    </message>
    <message>
        <source>Same Size</source>
        <translation>Même taille</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Large (2x)</source>
        <translation>Grande (2x)</translation>
    </message>
    <message>
        <source>Larger (4x)</source>
        <translation>Plus grande (4x)</translation>
    </message>
    <message>
        <source>Largest (8x)</source>
        <translation>Très grande (8x)</translation>
    </message>
    <message>
        <source>Wrap After...</source>
        <translation>Retour à la ligne après...</translation>
    </message>
    <message>
        <source>Spacing...</source>
        <translation>Espacement...</translation>
    </message>
    <message>
        <source>Stitch Overlaps</source>
        <translation>Raccorder les chevauchements</translation>
    </message>
    <message>
        <source>Open Website</source>
        <translation>Ouvrir le site web</translation>
    </message>
    <message>
        <source>&amp;About...	F1</source>
        <translation>À &amp;propos...	F1</translation>
    </message>
    <message>
        <source>  Send  </source>
        <translation>  Envoyer  </translation>
    </message>
    <message>
        <source>Send image to your favorite website</source>
        <translation>Envoyer l&apos;image vers votre site web préféré</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Add File...</source>
        <translation>Ajouter un fichier...</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Légende</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annuler&#xa0;: %1</translation>
    </message>
    <message>
        <source>Control + Z</source>
        <translation>Ctrl + Z</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir&#xa0;: %1</translation>
    </message>
    <message>
        <source>Control + Shift + Z</source>
        <translation>Ctrl + Maj + Z</translation>
    </message>
    <message>
        <source>Rounded Corners...</source>
        <translation>Coins arrondis...</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>Caption Color...</source>
        <translation>Couleur des légendes...</translation>
    </message>
    <message>
        <source>Caption Font...</source>
        <translation>Police des légendes...</translation>
    </message>
    <message>
        <source>Rotate Right	Control + R</source>
        <translation>Pivoter à droite	Control + R</translation>
    </message>
    <message>
        <source>Rotate Left	Control + Shift + R</source>
        <translation>Pivoter à gauche	Control + Shift + R</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Retourner horizontalement</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Retourner verticalement</translation>
    </message>
    <message>
        <source>Crop...	Control + Shift + X</source>
        <translation>Recadrer...	Control + Shift + X</translation>
    </message>
    <message>
        <source>Reset Edits</source>
        <translation>Annuler les retouches</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Déplacer à gauche</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Déplacer à droite</translation>
    </message>
    <message>
        <source>Canvas...</source>
        <translation>Format...</translation>
    </message>
    <message>
        <source>Tile Size...</source>
        <translation>Taille des cases...</translation>
    </message>
    <message>
        <source>Row or Column</source>
        <translation>Ligne ou colonne</translation>
    </message>
    <message>
        <source>Justified Rows</source>
        <translation>Lignes justifiées</translation>
    </message>
    <message>
        <source>Fill Canvas</source>
        <translation>Remplir le format</translation>
    </message>
    <message>
        <source>Layout Options...</source>
        <translation>Options de disposition...</translation>
    </message>
</context>
<context>
    <name>ComposeStrip</name>
    <message>
        <source>Scale the pictures down so that it fits (%1 x %2 pixels)?</source>
        <translation>Réduire les images pour qu&apos;elle tienne (%1 x %2 pixels)&#xa0;?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Or split it into %1 files, each one a part of the strip?</source>
        <translation>Ou la découper en %1 fichiers, chacun une partie de la bande&#xa0;?</translation>
    </message>
    <message>
        <source>Scale down</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Split into %1 files</source>
        <translation>Découper en %1 fichiers</translation>
    </message>
    <message>
        <source>Full image size: %1 x %2</source>
        <translation>Taille de l&apos;image complète&#xa0;: %1 x %2</translation>
    </message>
    <message>
        <source>Can&apos;t create Preview Image</source>
        <translation>Impossible de créer l&apos;aperçu</translation>
    </message>
    <message>
        <source>Or split it into %1 pages of one file, each one a part of the strip?</source>
        <translation>Ou la découper en %1 pages d&apos;un seul fichier, chacune une partie de la bande&#xa0;?</translation>
    </message>
    <message>
        <source>Split into %1 pages</source>
        <translation>Découper en %1 pages</translation>
    </message>
</context>
<context>
    <name>CropEditor</name>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>Original, turned</source>
        <translation>Originale, tournée</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Recadrer</translation>
    </message>
    <message>
        <source>Picture and crop</source>
        <translation>Image et recadrage</translation>
    </message>
    <message>
        <source>Drag inside the crop to move it, its edges and corners to resize it; the fields below give its numbers.</source>
        <translation>Faites glisser l’intérieur du recadrage pour le déplacer, ses bords et ses coins pour le redimensionner ; les champs au-dessous en donnent les nombres.</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Proportions</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X :</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y :</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Aspect:</source>
        <translation>Proportions :</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Whole picture</source>
        <translation>Image entière</translation>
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
        <translation>Le fichier %1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 Mio</translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation>%1 Gio</translation>
    </message>
    <message>
        <source>needs more memory than allowed: %1, at most %2 MiB</source>
        <translation>il faut plus de mémoire que permis&#xa0;: %1, au plus %2 Mio</translation>
    </message>
    <message>
        <source>The picture is too large for JPEG: it is %1 x %2 pixels and a JPEG side can be at most %3 pixels.</source>
        <translation>L&apos;image est trop grande pour JPEG&#xa0;: elle fait %1 x %2 pixels et un côté JPEG ne peut dépasser %3 pixels.</translation>
    </message>
    <message>
        <source>The picture is too large for WebP: it is %1 x %2 pixels and a WebP side can be at most %3 pixels.</source>
        <translation>L&apos;image est trop grande pour WebP&#xa0;: elle fait %1 x %2 pixels et un côté WebP ne peut dépasser %3 pixels.</translation>
    </message>
    <message>
        <source>The picture is too large for BMP: it is %1 x %2 pixels and a BMP file can hold at most 4 GiB.</source>
        <translation>L&apos;image est trop grande pour BMP&#xa0;: elle fait %1 x %2 pixels et un fichier BMP ne peut contenir plus de 4 Gio.</translation>
    </message>
    <message>
        <source>This is not a Pictanza project, or it is damaged (%1).</source>
        <translation>Ce n&apos;est pas un projet Pictanza, ou il est endommagé (%1).</translation>
    </message>
    <message>
        <source>the crop %1 reaches outside the picture, which is %2 x %3 rotated and flipped as asked</source>
        <translation>le recadrage %1 sort de l&apos;image, qui fait %2 x %3 une fois tournée et retournée comme demandé</translation>
    </message>
    <message>
        <source>the crop %1 reaches outside the picture, which is %2 x %3</source>
        <translation>le recadrage %1 sort de l&apos;image, qui fait %2 x %3</translation>
    </message>
    <message>
        <source>The PNG encoder failed: %1.</source>
        <translation>L&apos;encodeur PNG a échoué&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The %1 encoder failed: %2</source>
        <translation>L&apos;encodeur %1 a échoué&#xa0;: %2</translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation>Le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>This is a folder, not a picture file</source>
        <translation>C&apos;est un dossier, pas un fichier image</translation>
    </message>
    <message>
        <source>This is not a regular file</source>
        <translation>Ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>The file can&apos;t be opened: %1</source>
        <translation>Le fichier ne peut pas être ouvert&#xa0;: %1</translation>
    </message>
    <message>
        <source>The file can&apos;t be read: %1</source>
        <translation>Le fichier ne peut pas être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Le fichier est vide</translation>
    </message>
    <message>
        <source>The picture could not be decoded</source>
        <translation>L&apos;image n&apos;a pas pu être décodée</translation>
    </message>
    <message>
        <source>The %1 file is truncated</source>
        <translation>Le fichier %1 est tronqué</translation>
    </message>
    <message>
        <source>The picture has no pixels: %1 x %2</source>
        <translation>L&apos;image n&apos;a aucun pixel&#xa0;: %1 x %2</translation>
    </message>
    <message>
        <source>The picture has no pixels</source>
        <translation>L&apos;image n&apos;a aucun pixel</translation>
    </message>
    <message>
        <source>The picture is too large: %1 x %2 pixels</source>
        <translation>L&apos;image est trop grande&#xa0;: %1 x %2 pixels</translation>
    </message>
    <message>
        <source>Not enough memory for a picture of %1 x %2 pixels</source>
        <translation>Pas assez de mémoire pour une image de %1 x %2 pixels</translation>
    </message>
    <message>
        <source>Not enough memory for the thumbnail</source>
        <translation>Pas assez de mémoire pour la vignette</translation>
    </message>
    <message>
        <source>The canvas is not a 32-bit image</source>
        <translation>Le canevas n&apos;est pas une image 32 bits</translation>
    </message>
    <message>
        <source>The picture has no more rows</source>
        <translation>L&apos;image n&apos;a plus de lignes</translation>
    </message>
    <message>
        <source>The picture changed while the strip was being made</source>
        <translation>L&apos;image a changé pendant la création de la bande</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and a picture needs at least one pixel each way</source>
        <translation>la bande ferait %1 pixels, et une image a besoin d&apos;au moins un pixel dans chaque sens</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and no side may be over %2</source>
        <translation>la bande ferait %1 pixels, et aucun côté ne peut dépasser %2</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, more than the 4 GiB the program allows for it</source>
        <translation>la bande ferait %1 pixels, plus que les 4 Gio que le programme lui accorde</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and even split into pages no side may be over %2</source>
        <translation>la bande ferait %1 pixels, et même découpée en pages aucun côté ne peut dépasser %2</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and this file type allows no side over %2</source>
        <translation>la bande ferait %1 pixels, et ce type de fichier n&apos;admet aucun côté de plus de %2</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels, and this file type holds at most %2 pixels</source>
        <translation>la bande ferait %1 pixels, et ce type de fichier contient au plus %2 pixels</translation>
    </message>
    <message>
        <source>a page would be up to %1 pixels, and this file type allows no side over %2</source>
        <translation>une page ferait jusqu&apos;à %1 pixels, et ce type de fichier n&apos;admet aucun côté de plus de %2</translation>
    </message>
    <message>
        <source>a page would be up to %1 pixels, and this file type holds at most %2 pixels</source>
        <translation>une page ferait jusqu&apos;à %1 pixels, et ce type de fichier contient au plus %2 pixels</translation>
    </message>
    <message>
        <source>not enough memory for a strip of %1 x %2 pixels</source>
        <translation>pas assez de mémoire pour une bande de %1 x %2 pixels</translation>
    </message>
    <message>
        <source>not enough memory to find where to cut the strip</source>
        <translation>pas assez de mémoire pour trouver où couper la bande</translation>
    </message>
    <message>
        <source>picture %1 is %2 x %3 pixels, and a picture needs at least one pixel each way</source>
        <translation>l&apos;image %1 fait %2 x %3 pixels, et une image a besoin d&apos;au moins un pixel dans chaque sens</translation>
    </message>
    <message>
        <source>the largest crop must be from 0 to %1 percent, not %2</source>
        <translation>le recadrage le plus grand doit aller de 0 à %1 pour cent, pas %2</translation>
    </message>
    <message>
        <source>a canvas of %1 x %2 pixels leaves no room inside margins of %3</source>
        <translation>un canevas de %1 x %2 pixels ne laisse aucune place à l&apos;intérieur de marges de %3</translation>
    </message>
    <message>
        <source>%1 pictures cannot fill a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5</source>
        <translation>%1 images ne peuvent pas remplir un canevas de %2 x %3 pixels avec une marge de %4 et un espacement de %5</translation>
    </message>
    <message>
        <source>%1 rows of pictures cannot fit a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5</source>
        <translation>%1 rangées d&apos;images ne tiennent pas dans un canevas de %2 x %3 pixels avec une marge de %4 et un espacement de %5</translation>
    </message>
    <message>
        <source>the rows would be %1 pixels long, more than the %2 a strip can have</source>
        <translation>les rangées feraient %1 pixels de long, plus que les %2 qu&apos;une bande peut avoir</translation>
    </message>
    <message>
        <source>the rows would be %1 pixels long, and a picture needs at least one pixel</source>
        <translation>les rangées feraient %1 pixels de long, et une image a besoin d&apos;au moins un pixel</translation>
    </message>
    <message>
        <source>the row height must be at least one pixel</source>
        <translation>la hauteur de rangée doit être d&apos;au moins un pixel</translation>
    </message>
    <message>
        <source>The save was cancelled.</source>
        <translation>L&apos;enregistrement a été annulé.</translation>
    </message>
    <message>
        <source>Unknown file type.</source>
        <translation>Type de fichier inconnu.</translation>
    </message>
    <message>
        <source>There is no picture to save.</source>
        <translation>Il n&apos;y a aucune image à enregistrer.</translation>
    </message>
    <message>
        <source>The %1 encoder was not started.</source>
        <translation>L&apos;encodeur %1 n&apos;a pas été démarré.</translation>
    </message>
    <message>
        <source>The %1 encoder got fewer rows than the picture has.</source>
        <translation>L&apos;encodeur %1 a reçu moins de lignes que l&apos;image n&apos;en a.</translation>
    </message>
    <message>
        <source>The %1 encoder got %2 of %3 rows.</source>
        <translation>L&apos;encodeur %1 a reçu %2 lignes sur %3.</translation>
    </message>
    <message>
        <source>The %1 encoder got rows past the picture&apos;s size.</source>
        <translation>L&apos;encodeur %1 a reçu des lignes au-delà de la taille de l&apos;image.</translation>
    </message>
    <message>
        <source>The %1 encoder could not start.</source>
        <translation>L&apos;encodeur %1 n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>Not enough memory to encode the %1 file.</source>
        <translation>Pas assez de mémoire pour encoder le fichier %1.</translation>
    </message>
    <message>
        <source>The picture is too large for %1.</source>
        <translation>L&apos;image est trop grande pour %1.</translation>
    </message>
    <message>
        <source>The %1 encoder failed (error %2).</source>
        <translation>L&apos;encodeur %1 a échoué (erreur %2).</translation>
    </message>
    <message>
        <source>not enough memory to compress</source>
        <translation>pas assez de mémoire pour compresser</translation>
    </message>
    <message>
        <source>zlib could not compress (error %1)</source>
        <translation>zlib n&apos;a pas pu compresser (erreur %1)</translation>
    </message>
    <message>
        <source>libdeflate could not compress</source>
        <translation>libdeflate n&apos;a pas pu compresser</translation>
    </message>
    <message>
        <source>libdeflate&apos;s output could not be joined</source>
        <translation>la sortie de libdeflate n&apos;a pas pu être assemblée</translation>
    </message>
    <message>
        <source>the compressed data could not be written</source>
        <translation>les données compressées n&apos;ont pas pu être écrites</translation>
    </message>
    <message>
        <source>A file of this type holds one picture.</source>
        <translation>Un fichier de ce type contient une seule image.</translation>
    </message>
    <message>
        <source>The picture is too large for PDF: it is %1 x %2 pixels and a PDF page&apos;s JPEG side can be at most %3 pixels.</source>
        <translation>L&apos;image est trop grande pour PDF&#xa0;: elle fait %1 x %2 pixels et un côté du JPEG d&apos;une page PDF ne peut dépasser %3 pixels.</translation>
    </message>
    <message>
        <source>The PDF encoder was started twice.</source>
        <translation>L&apos;encodeur PDF a été démarré deux fois.</translation>
    </message>
    <message>
        <source>A PDF page needs a resolution above 0 dpi, not %1.</source>
        <translation>Une page PDF a besoin d&apos;une résolution supérieure à 0 ppp, pas %1.</translation>
    </message>
    <message>
        <source>The PDF encoder was not started.</source>
        <translation>L&apos;encodeur PDF n&apos;a pas été démarré.</translation>
    </message>
    <message>
        <source>The PDF encoder got rows past the page&apos;s size.</source>
        <translation>L&apos;encodeur PDF a reçu des lignes au-delà de la taille de la page.</translation>
    </message>
    <message>
        <source>The PDF encoder got %1 of %2 rows.</source>
        <translation>L&apos;encodeur PDF a reçu %1 lignes sur %2.</translation>
    </message>
    <message>
        <source>The PDF encoder failed: %1.</source>
        <translation>L&apos;encodeur PDF a échoué&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The PDF file would be larger than a PDF file can be.</source>
        <translation>Le fichier PDF serait plus grand qu&apos;un fichier PDF ne peut l&apos;être.</translation>
    </message>
    <message>
        <source>Could not write the file.</source>
        <translation>Impossible d&apos;écrire le fichier.</translation>
    </message>
    <message>
        <source>Could not write the file: %1.</source>
        <translation>Impossible d&apos;écrire le fichier&#xa0;: %1.</translation>
    </message>
    <message>
        <source>No file name was given.</source>
        <translation>Aucun nom de fichier n&apos;a été donné.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Permission denied: %1 cannot be written in the folder %2.</source>
        <translation>Permission refusée&#xa0;: %1 ne peut pas être écrit dans le dossier %2.</translation>
    </message>
    <message>
        <source>The folder %1 is on a read-only disk.</source>
        <translation>Le dossier %1 est sur un disque en lecture seule.</translation>
    </message>
    <message>
        <source>The disk is full: %1 could not be saved.</source>
        <translation>Le disque est plein&#xa0;: %1 n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The disk quota is used up: %1 could not be saved.</source>
        <translation>Le quota disque est épuisé&#xa0;: %1 n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The file is too large for this disk: %1 could not be saved.</source>
        <translation>Le fichier est trop grand pour ce disque&#xa0;: %1 n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>The file name is too long: %1</source>
        <translation>Le nom de fichier est trop long&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 n&apos;a pas pu être enregistré&#xa0;: %2.</translation>
    </message>
    <message>
        <source>no JSON object</source>
        <translation>aucun objet JSON</translation>
    </message>
    <message>
        <source>no &quot;format&quot;: &quot;%1&quot;</source>
        <translation>pas de &quot;format&quot;: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no format version</source>
        <translation>aucune version de format</translation>
    </message>
    <message>
        <source>&quot;zones&quot; is not a list</source>
        <translation>&quot;zones&quot; n&apos;est pas une liste</translation>
    </message>
    <message>
        <source>a zone number is missing, out of range or repeated</source>
        <translation>un numéro de zone manque, est hors limites ou répété</translation>
    </message>
    <message>
        <source>zone %1&apos;s pasted picture is not base64</source>
        <translation>l&apos;image collée de la zone %1 n&apos;est pas en base64</translation>
    </message>
    <message>
        <source>zone %1 names no picture</source>
        <translation>la zone %1 ne nomme aucune image</translation>
    </message>
    <message>
        <source>zone %1&apos;s &quot;rotate&quot; is not 0, 90, 180 or 270</source>
        <translation>le &quot;rotate&quot; de la zone %1 n&apos;est pas 0, 90, 180 ou 270</translation>
    </message>
    <message>
        <source>zone %1&apos;s &quot;flip&quot; is not &quot;h&quot; or &quot;v&quot;</source>
        <translation>le &quot;flip&quot; de la zone %1 n&apos;est pas &quot;h&quot; ou &quot;v&quot;</translation>
    </message>
    <message>
        <source>zone %1&apos;s &quot;crop&quot; is not [x, y, width, height] in whole pixels, width and height 1 or more</source>
        <translation>le &quot;crop&quot; de la zone %1 n&apos;est pas [x, y, largeur, hauteur] en pixels entiers, largeur et hauteur de 1 ou plus</translation>
    </message>
    <message>
        <source>%1 is not a Pictanza project.</source>
        <translation>%1 n&apos;est pas un projet Pictanza.</translation>
    </message>
    <message>
        <source>This project was saved by a newer Pictanza (format version %1; this one reads up to %2).</source>
        <translation>Ce projet a été enregistré par un Pictanza plus récent (version de format %1&#xa0;; celui-ci lit jusqu&apos;à la %2).</translation>
    </message>
    <message>
        <source>The project %1 does not exist.</source>
        <translation>Le projet %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The project %1 cannot be read: %2.</source>
        <translation>Le projet %1 ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file could not be written</source>
        <translation>Le fichier n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>the pasted picture of zone %1 cannot be kept in a temporary file</source>
        <translation>l&apos;image collée de la zone %1 ne peut pas être gardée dans un fichier temporaire</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 ou %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Not a picture in a known format (%1)</source>
        <translation>Ce n&apos;est pas une image dans un format connu (%1)</translation>
    </message>
    <message>
        <source>%1 cannot keep a transparent background: save it as %2.</source>
        <translation>%1 ne peut pas garder un fond transparent&#xa0;: enregistrez la bande en %2.</translation>
    </message>
    <message>
        <source>A size limit applies to a strip saved as one file.</source>
        <translation>Une limite de taille s&apos;applique à une bande enregistrée en un seul fichier.</translation>
    </message>
    <message>
        <source>The strip cannot be made as small as %1 bytes.</source>
        <translation>La bande ne peut pas être rendue aussi petite que %1 octets.</translation>
    </message>
    <message>
        <source>justified rows need the strip&apos;s width or a canvas</source>
        <translation>des rangées justifiées demandent la largeur de la bande ou un canevas</translation>
    </message>
    <message>
        <source>justified columns need the strip&apos;s height or a canvas</source>
        <translation>des colonnes justifiées demandent la hauteur de la bande ou un canevas</translation>
    </message>
    <message>
        <source>filling a canvas needs a canvas size</source>
        <translation>remplir un canevas demande une taille de canevas</translation>
    </message>
    <message>
        <source>the header leaves no room for the pictures on a canvas of %1 x %2 pixels</source>
        <translation>le titre ne laisse aucune place aux images sur un canevas de %1 x %2 pixels</translation>
    </message>
    <message>
        <source>the strip would be %1 pixels before it is scaled to its canvas, and no side may be over %2</source>
        <translation>la bande ferait %1 pixels avant d&apos;être mise à l&apos;échelle de son canevas, et aucun côté ne peut dépasser %2</translation>
    </message>
    <message>
        <source>its setting &quot;%1&quot; has a value this program does not take</source>
        <translation>son réglage &quot;%1&quot; a une valeur que ce programme n&apos;accepte pas</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Aucun (la taille propre de la bande)</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Taille personnalisée</translation>
    </message>
    <message>
        <source>Size of the saved strip:</source>
        <translation>Taille de la bande enregistrée&#xa0;:</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur&#xa0;:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur&#xa0;:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source> dpi</source>
        <translation> ppp</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution&#xa0;:</translation>
    </message>
    <message>
        <source>This canvas is larger than a strip may be.</source>
        <translation>Ce format dépasse la taille permise pour une bande.</translation>
    </message>
    <message>
        <source>Fill Canvas needs a canvas size.</source>
        <translation>Remplir le format demande une taille de format.</translation>
    </message>
    <message>
        <source>Layout Options</source>
        <translation>Options de disposition</translation>
    </message>
    <message>
        <source>Justified columns without a canvas need the height they fill.</source>
        <translation>Des colonnes justifiées sans format demandent la hauteur qu&apos;elles remplissent.</translation>
    </message>
    <message>
        <source>Justified rows without a canvas need the width they fill.</source>
        <translation>Des lignes justifiées sans format demandent la largeur qu&apos;elles remplissent.</translation>
    </message>
    <message>
        <source>The canvas&apos;s</source>
        <translation>Celle du format</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Justified columns&apos; width:</source>
        <translation>Largeur des colonnes justifiées&#xa0;:</translation>
    </message>
    <message>
        <source>Justified rows&apos; height:</source>
        <translation>Hauteur des lignes justifiées&#xa0;:</translation>
    </message>
    <message>
        <source>Their height, margins included:</source>
        <translation>Leur hauteur, marges comprises&#xa0;:</translation>
    </message>
    <message>
        <source>Their width, margins included:</source>
        <translation>Leur largeur, marges comprises&#xa0;:</translation>
    </message>
    <message>
        <source>Largest crop filling a canvas:</source>
        <translation>Recadrage maximal pour remplir le format&#xa0;:</translation>
    </message>
    <message>
        <source>Tile Size</source>
        <translation>Taille des cases</translation>
    </message>
    <message>
        <source>Every picture in a cell of one size</source>
        <translation>Chaque image dans une case de même taille</translation>
    </message>
    <message>
        <source>Fit: the whole picture inside the cell</source>
        <translation>Ajuster&#xa0;: l&apos;image entière dans la case</translation>
    </message>
    <message>
        <source>Fill: the cell filled, the picture cropped</source>
        <translation>Remplir&#xa0;: la case remplie, l&apos;image recadrée</translation>
    </message>
</context>
<context>
    <name>Lifecycle</name>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>A file was created but not saved<byte value="xd"/>
Save before quit ?</source>
        <translation>Une image a été créée mais pas enregistrée<byte value="xd"/>
L&apos;enregistrer avant de quitter&#xa0;?</translation>
    </message>
</context>
<context>
    <name>LooksCommands</name>
    <message>
        <source>Rounded Corners</source>
        <translation>Coins arrondis</translation>
    </message>
    <message>
        <source>Radius of the pictures&apos; corners in pixels, 0 for square corners:</source>
        <translation>Rayon des coins des images en pixels, 0 pour des coins carrés&#xa0;:</translation>
    </message>
    <message>
        <source>Caption Color</source>
        <translation>Couleur des légendes</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Pictanza&apos;s own face</source>
        <translation>Police de Pictanza</translation>
    </message>
    <message>
        <source>Caption Font</source>
        <translation>Police des légendes</translation>
    </message>
    <message>
        <source>Font of the captions and the header:</source>
        <translation>Police des légendes et du titre&#xa0;:</translation>
    </message>
</context>
<context>
    <name>MainGadgets</name>
    <message>
        <source>Set margins around images</source>
        <translation>Définir les marges autour des images</translation>
    </message>
    <message>
        <source>Groups the %1 settings</source>
        <translation>Regroupe les réglages «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>The 25 zones of the strip, in its order. Tab enters the row; the arrow keys, Home and End move between the zones.</source>
        <translation>Les 25 zones de la bande, dans son ordre. Tab entre dans la rangée&#xa0;; les flèches, Début et Fin passent d&apos;une zone à l&apos;autre.</translation>
    </message>
    <message>
        <source>Margins (px)</source>
        <translation>Marges (px)</translation>
    </message>
    <message>
        <source>Change background color</source>
        <translation>Changer la couleur de fond</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Couleur de fond choisie</translation>
    </message>
    <message>
        <source>Background Color picture</source>
        <translation>Image Couleur de fond</translation>
    </message>
    <message>
        <source>Decoration</source>
        <translation>Décoration</translation>
    </message>
    <message>
        <source>Margins picture</source>
        <translation>Image Marges</translation>
    </message>
    <message>
        <source>Orientation picture</source>
        <translation>Image Orientation</translation>
    </message>
    <message>
        <source>Captions picture</source>
        <translation>Image Légendes</translation>
    </message>
    <message>
        <source>Frames picture</source>
        <translation>Image Cadres</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Changer</translation>
    </message>
    <message>
        <source>Background color (default: white)</source>
        <translation>Couleur de fond (par défaut&#xa0;: blanc)</translation>
    </message>
    <message>
        <source>View File after Save</source>
        <translation>Voir le fichier créé</translation>
    </message>
    <message>
        <source>Show new file with default viewer</source>
        <translation>Ouvrir le nouveau fichier dans la visionneuse par défaut</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Make a horizontal strip</source>
        <translation>Faire une bande horizontale</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Make a vertical strip</source>
        <translation>Faire une bande verticale</translation>
    </message>
    <message>
        <source>Confirm when Drop</source>
        <translation>Confirmer au dépôt</translation>
    </message>
    <message>
        <source>Check if you want a message when overwrite picture</source>
        <translation>Cochez pour être averti avant qu&apos;une image soit remplacée</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Cadres</translation>
    </message>
    <message>
        <source>Add a frame around each image</source>
        <translation>Ajouter un cadre autour de chaque image</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Légende</translation>
    </message>
    <message>
        <source>Add text or filename above each image</source>
        <translation>Ajouter un texte ou le nom du fichier au-dessus de chaque image</translation>
    </message>
    <message>
        <source>Program Options</source>
        <translation>Options du programme</translation>
    </message>
    <message>
        <source>FileName as Caption</source>
        <translation>Nom en légende</translation>
    </message>
    <message>
        <source>Set image caption with filename</source>
        <translation>Utiliser le nom du fichier comme légende de l&apos;image</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Projets récents</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation>&amp;Image</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Aligner</translation>
    </message>
    <message>
        <source>Caption Size</source>
        <translation>Taille des légendes</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The strip&apos;s background: %1</source>
        <translation>Le fond de la bande&#xa0;: %1</translation>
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
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Under Wayland the compositor decides whether a window stays on top.</source>
        <translation>Sous Wayland, c’est le compositeur qui décide si une fenêtre reste au premier plan.</translation>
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
        <translation>usage&#xa0;: pictanza-strip [options] -o OUTPUT PICTURE...

</translation>
    </message>
    <message>
        <source>Joins pictures into one strip image, side by side or one above the other, with a
margin around and between them, and saves it as JPEG, PNG, BMP, WebP or PDF. The
pictures (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF, ICO, HEIF/HEIC, AVIF, WebP or
JPEG XL) are drawn at full size, in the order given, top-aligned side by side or
left-aligned one above the other, unless the options below say otherwise.

</source>
        <translation>Assemble des images en une seule bande, côte à côte ou l&apos;une au-dessus de
l&apos;autre, avec une marge autour et entre elles, et l&apos;enregistre en JPEG, PNG,
BMP, WebP ou PDF. Les images (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF, ICO,
HEIF/HEIC, AVIF, WebP ou JPEG XL) sont dessinées en taille réelle, dans l&apos;ordre
donné, alignées en haut côte à côte ou à gauche l&apos;une au-dessus de l&apos;autre, sauf
si les options ci-dessous en décident autrement.

</translation>
    </message>
    <message>
        <source>Options (in any order, before or after the pictures):
</source>
        <translation>Options (dans n&apos;importe quel ordre, avant ou après les images)&#xa0;:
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
        <translation>  -o OUTPUT           le fichier de la bande à écrire&#xa0;; son extension en choisit
                      le type&#xa0;: .jpg ou .jpeg, .png, .bmp, .webp ou .pdf (casse
                      indifférente). Aucune extension n&apos;est ajoutée. Un PDF a
                      une page par page de la bande (voir --split), chacune
                      faite des pixels de la page comme une seule image JPEG (ou
                      sans perte, voir --lossless) à 300 ppp, avec pour titre le
                      --header.
</translation>
    </message>
    <message>
        <source>  --project FILE      the pictures, captions and settings of a project saved by the
                      window (.pictanza); the options given override its settings,
                      and pictures may not be given with it. A picture it names
                      that is not found is left out, with a warning.
</source>
        <translation>  --project FILE      les images, légendes et réglages d&apos;un projet enregistré
                      par la fenêtre (.pictanza)&#xa0;; les options données
                      remplacent ses réglages, et aucune image ne peut être
                      donnée avec lui. Une image qu&apos;il nomme et qui est
                      introuvable est laissée de côté, avec un avertissement.
</translation>
    </message>
    <message>
        <source>  --portrait          one picture above the other (default: side by side)
</source>
        <translation>  --portrait          une image au-dessus de l&apos;autre (par défaut&#xa0;: côte à côte)
</translation>
    </message>
    <message>
        <source>  --landscape         side by side (the default; overrides a project&apos;s Portrait)
</source>
        <translation>  --landscape         côte à côte (par défaut&#xa0;; remplace le Portrait d&apos;un
                      projet)
</translation>
    </message>
    <message>
        <source>  --margin N          pixels around and between the pictures, any whole number,
                      negative ones too (default 10). Frames need a margin of 2 or
                      more, captions one of 20 or more.
</source>
        <translation>  --margin N          pixels autour et entre les images, tout nombre entier,
                      négatif aussi (10 par défaut). Les cadres demandent une
                      marge de 2 ou plus, les légendes de 20 ou plus.
</translation>
    </message>
    <message>
        <source>  --spacing N         pixels between the pictures and between rows, any whole
                      number; the margin stays the border around everything
                      (default: the margin). Captions below the first row need a
                      spacing of 20 or more, frames one of 2 or more.
</source>
        <translation>  --spacing N         pixels entre les images et entre les rangées, tout nombre
                      entier&#xa0;; la marge reste la bordure autour de l&apos;ensemble
                      (par défaut&#xa0;: la marge). Les légendes sous la première
                      rangée demandent un espacement de 20 ou plus, les cadres
                      de 2 ou plus.
</translation>
    </message>
    <message>
        <source>  --wrap N            N pictures a row, rows stacked top to bottom (with --portrait
                      N a column, columns side by side); 0, the default, never wraps
</source>
        <translation>  --wrap N            N images par rangée, les rangées empilées de haut en bas
                      (avec --portrait N par colonne, les colonnes côte à
                      côte)&#xa0;; 0, la valeur par défaut, ne passe jamais à la
                      ligne
</translation>
    </message>
    <message>
        <source>  --frames            draw a black and white frame around each picture
</source>
        <translation>  --frames            dessine un cadre noir et blanc autour de chaque image
</translation>
    </message>
    <message>
        <source>  --no-frames         no frames (the default; overrides a project&apos;s Frames)
</source>
        <translation>  --no-frames         pas de cadres (par défaut&#xa0;; remplace les Cadres d&apos;un
                      projet)
</translation>
    </message>
    <message>
        <source>  --no-captions       no captions, even where a project or --caption gives them
</source>
        <translation>  --no-captions       pas de légendes, même là où un projet ou --caption en
                      donne
</translation>
    </message>
    <message>
        <source>  --caption TEXT      print TEXT above the next picture; giving one turns captions on
</source>
        <translation>  --caption TEXT      écrit TEXT au-dessus de l&apos;image suivante&#xa0;; en donner une
                      active les légendes
</translation>
    </message>
    <message>
        <source>  --rotate DEGREES    turn the next picture 0, 90, 180 or 270 degrees clockwise
</source>
        <translation>  --rotate DEGREES    tourne l&apos;image suivante de 0, 90, 180 ou 270 degrés dans
                      le sens horaire
</translation>
    </message>
    <message>
        <source>  --flip h|v          mirror the next picture: h swaps left and right, v top and
                      bottom
</source>
        <translation>  --flip h|v          retourne l&apos;image suivante en miroir&#xa0;: h échange la gauche
                      et la droite, v le haut et le bas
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
                      ne garde que ce rectangle de l&apos;image suivante, en ses
                      pixels une fois tournée et retournée. Quel que soit
                      l&apos;ordre où elles sont données, les retouches s&apos;appliquent
                      ainsi&#xa0;: rotation, puis miroir, puis recadrage, à l&apos;image
                      redressée (après son orientation EXIF)&#xa0;; le fichier n&apos;est
                      jamais modifié. Un recadrage qui sort de l&apos;image est une
                      erreur.
</translation>
    </message>
    <message>
        <source>  --caption-names[=number]
                      caption every picture without a --caption with its file&apos;s
                      name without the extension, or with =number its place in the
                      strip (1, 2, ...); turns captions on
</source>
        <translation>  --caption-names[=number]
                      légende chaque image sans --caption avec le nom de son
                      fichier sans l&apos;extension, ou avec =number avec sa place
                      dans la bande (1, 2, ...)&#xa0;; active les légendes
</translation>
    </message>
    <message>
        <source>  --header TEXT       a title centred above the pictures, in the caption font at
                      twice the caption size
</source>
        <translation>  --header TEXT       un titre centré au-dessus des images, dans la police des
                      légendes à deux fois leur taille
</translation>
    </message>
    <message>
        <source>  --caption-size PIXELS
                      the captions&apos; size in pixels, 1 to 1000 (default 11). Bigger
                      captions need a bigger margin: 20 x PIXELS / 11, rounded up.
</source>
        <translation>  --caption-size PIXELS
                      la taille des légendes en pixels, de 1 à 1000 (11 par
                      défaut). De plus grandes légendes demandent une plus
                      grande marge&#xa0;: 20 x PIXELS / 11, arrondi au-dessus.
</translation>
    </message>
    <message>
        <source>  --same-size         scale the pictures down to the lowest one&apos;s height (to the
                      narrowest one&apos;s width with --portrait), keeping their shape
</source>
        <translation>  --same-size         réduit les images à la hauteur de la plus basse (à la
                      largeur de la plus étroite avec --portrait), en gardant
                      leurs proportions
</translation>
    </message>
    <message>
        <source>  --no-same-size      every picture at its own size (the default)
</source>
        <translation>  --no-same-size      chaque image à sa propre taille (par défaut)
</translation>
    </message>
    <message>
        <source>  --align WHERE       where pictures of different sizes stand: top, center or bottom
                      side by side (default top); left, center or right with
                      --portrait (default left)
</source>
        <translation>  --align WHERE       où se placent des images de tailles différentes&#xa0;: top,
                      center ou bottom côte à côte (top par défaut)&#xa0;; left,
                      center ou right avec --portrait (left par défaut)
</translation>
    </message>
    <message>
        <source>  --fit               when the strip is too large for its file type (65500 pixels a
                      side, 16383 for WebP, 4 GiB in all for BMP), scale the
                      pictures down until it fits instead of failing
</source>
        <translation>  --fit               quand la bande est trop grande pour son type de fichier
                      (65500 pixels par côté, 16383 pour WebP, 4 Gio en tout
                      pour BMP), réduit les images jusqu&apos;à ce qu&apos;elle tienne au
                      lieu d&apos;échouer
</translation>
    </message>
    <message>
        <source>  --stitch            join screenshots of one long page: neighbours whose rows (with
                      --portrait; columns otherwise) continue each other over a band
                      of at least 32 rows and 5 % of the shot become one picture,
                      the overlap shown once and fixed top and bottom bars (status
                      and navigation bars) kept from the first and last shot only
</source>
        <translation>  --stitch            raccorde les captures d&apos;une longue page&#xa0;: des voisines
                      dont les lignes (avec --portrait&#xa0;; les colonnes sinon) se
                      prolongent sur une bande d&apos;au moins 32 lignes et 5&#xa0;% de la
                      capture deviennent une seule image, le recouvrement montré
                      une fois et les barres fixes du haut et du bas (barres
                      d&apos;état et de navigation) gardées de la première et de la
                      dernière capture seulement
</translation>
    </message>
    <message>
        <source>  --no-stitch         no stitching (the default; overrides a project&apos;s Stitch
                      Overlaps)
</source>
        <translation>  --no-stitch         pas de raccord (par défaut&#xa0;; remplace le Raccord des
                      recouvrements d&apos;un projet)
</translation>
    </message>
    <message>
        <source>  --split N           write pages no longer than N pixels in the direction the strip
                      grows (OUTPUT holiday.png: holiday-1.png, holiday-2.png, ...),
                      cut between pictures, or in a single tall picture at its
                      quietest row (see the manual page); a strip that fits one page
                      keeps OUTPUT&apos;s name; a PDF is one file of these pages
</source>
        <translation>  --split N           écrit des pages d&apos;au plus N pixels dans le sens où la
                      bande s&apos;allonge (OUTPUT vacances.png&#xa0;: vacances-1.png,
                      vacances-2.png, ...), coupées entre les images, ou dans
                      une seule image haute à sa ligne la plus calme (voir la
                      page de manuel)&#xa0;; une bande qui tient sur une page garde
                      le nom OUTPUT&#xa0;; un PDF est un seul fichier de ces pages
</translation>
    </message>
    <message>
        <source>  --every N           one strip for each N pictures in order, the last holding the
                      rest (holiday-1.png, holiday-2.png, ...; with --split
                      holiday-2-1.png, ...), each with every other option
</source>
        <translation>  --every N           une bande pour chaque groupe de N images dans l&apos;ordre, la
                      dernière avec le reste (vacances-1.png, vacances-2.png,
                      ...&#xa0;; avec --split vacances-2-1.png, ...), chacune avec
                      toutes les autres options
</translation>
    </message>
    <message>
        <source>  --quality Q         JPEG, WebP and PDF quality from 0 to 100 (default 70); PNG,
                      BMP and lossless WebP and PDF ignore it
</source>
        <translation>  --quality Q         qualité JPEG, WebP et PDF de 0 à 100 (70 par défaut)&#xa0;;
                      PNG, BMP et WebP et PDF sans perte l&apos;ignorent
</translation>
    </message>
    <message>
        <source>  --lossless          with a .webp output, write lossless WebP; with a .pdf output,
                      pages of deflated pixels (both the PNG strip&apos;s pixels exactly)
</source>
        <translation>  --lossless          avec une sortie .webp, écrit du WebP sans perte&#xa0;; avec une
                      sortie .pdf, des pages de pixels compressés par deflate
                      (les deux exactement les pixels de la bande PNG)
</translation>
    </message>
    <message>
        <source>  --quiet             show no progress; otherwise a long job shows how far it is
                      on standard error, when that is a terminal
</source>
        <translation>  --quiet             n&apos;affiche aucune progression&#xa0;; sinon une longue tâche
                      montre où elle en est sur la sortie d&apos;erreur, quand c&apos;est
                      un terminal
</translation>
    </message>
    <message>
        <source>  -h, --help          show this help and exit
</source>
        <translation>  -h, --help          affiche cette aide et quitte
</translation>
    </message>
    <message>
        <source>  --version           show the version and exit
</source>
        <translation>  --version           affiche la version et quitte
</translation>
    </message>
    <message>
        <source>  --                  end of the options: every later argument is a picture, even
                      one whose name starts with &apos;-&apos;

</source>
        <translation>  --                  fin des options&#xa0;: chaque argument suivant est une image,
                      même si son nom commence par «&#xa0;-&#xa0;»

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
        <translation>En cas de succès, il affiche «&#xa0;Taille de l&apos;image complète&#xa0;: L x H&#xa0;» pour chaque
bande, suivi des fichiers écrits, un par ligne, s&apos;ils ne se limitent pas à
OUTPUT. Code de sortie&#xa0;: 0 quand tout a été écrit&#xa0;; 1 quand une image ne peut
pas être lue ou qu&apos;une bande ne peut pas être faite ou enregistrée (le message
nomme le fichier et la raison&#xa0;; rien n&apos;est écrit si cela se sait avant le début
de l&apos;enregistrement)&#xa0;; 2 pour un mauvais usage. N&apos;a besoin d&apos;aucun écran&#xa0;: sans
QT_QPA_PLATFORM, il dessine hors écran.

</translation>
    </message>
    <message>
        <source>&apos;%1&apos; continues &apos;%2&apos; by %3 rows and also by %4 rows: the larger overlap is used</source>
        <translation>«&#xa0;%1&#xa0;» prolonge «&#xa0;%2&#xa0;» de %3 lignes et aussi de %4 lignes&#xa0;: le plus grand recouvrement est retenu</translation>
    </message>
    <message>
        <source>&apos;%1&apos; continues &apos;%2&apos; by %3 columns and also by %4 columns: the larger overlap is used</source>
        <translation>«&#xa0;%1&#xa0;» prolonge «&#xa0;%2&#xa0;» de %3 colonnes et aussi de %4 colonnes&#xa0;: le plus grand recouvrement est retenu</translation>
    </message>
    <message>
        <source>left out &apos;%1&apos;: the project names it, but it is not found</source>
        <translation>«&#xa0;%1&#xa0;» laissé de côté&#xa0;: le projet le nomme, mais il est introuvable</translation>
    </message>
    <message>
        <source>cannot make the strip: the project holds no picture that can be found</source>
        <translation>impossible de faire la bande&#xa0;: le projet ne contient aucune image qui puisse être trouvée</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>impossible de lire «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot make the strip: %1%2</source>
        <translation>impossible de faire la bande&#xa0;: %1%2</translation>
    </message>
    <message>
        <source> (--fit scales it down to fit)</source>
        <translation> (--fit la réduit pour qu&apos;elle tienne)</translation>
    </message>
    <message>
        <source>cannot make the strip: %1</source>
        <translation>impossible de faire la bande&#xa0;: %1</translation>
    </message>
    <message>
        <source>cannot save &apos;%1&apos;: %2</source>
        <translation>impossible d&apos;enregistrer «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Full image size: %1 x %2
</source>
        <translation>Taille de l&apos;image complète&#xa0;: %1 x %2
</translation>
    </message>
    <message>
        <source>--lossless applies to %1 output only: give %2</source>
        <translation>--lossless ne s&apos;applique qu&apos;à une sortie %1&#xa0;: donnez %2</translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>the output &apos;%1&apos; must end in %2</source>
        <translation>la sortie «&#xa0;%1&#xa0;» doit se terminer par %2</translation>
    </message>
    <message>
        <source>bad margin &apos;%1&apos;: give a whole number of pixels</source>
        <translation>marge «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez un nombre entier de pixels</translation>
    </message>
    <message>
        <source>bad colour &apos;%1&apos;: give #RRGGBB or a colour name</source>
        <translation>couleur «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez #RRGGBB ou un nom de couleur</translation>
    </message>
    <message>
        <source>bad quality &apos;%1&apos;: give a whole number from 0 to 100</source>
        <translation>qualité «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez un nombre entier de 0 à 100</translation>
    </message>
    <message>
        <source>bad caption size &apos;%1&apos;: give a whole number of pixels from 1 to %2</source>
        <translation>taille de légende «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez un nombre entier de pixels de 1 à %2</translation>
    </message>
    <message>
        <source>bad spacing &apos;%1&apos;: give a whole number of pixels</source>
        <translation>espacement «&#xa0;%1&#xa0;» incorrect&#xa0;: donnez un nombre entier de pixels</translation>
    </message>
    <message>
        <source>bad wrap &apos;%1&apos;: give how many pictures a row holds, or 0 for one row</source>
        <translation>retour à la ligne «&#xa0;%1&#xa0;» incorrect&#xa0;: donnez le nombre d&apos;images par rangée, ou 0 pour une seule rangée</translation>
    </message>
    <message>
        <source>bad page length &apos;%1&apos;: give a whole number of pixels from 1 to %2</source>
        <translation>longueur de page «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez un nombre entier de pixels de 1 à %2</translation>
    </message>
    <message>
        <source>bad batch size &apos;%1&apos;: give how many pictures each strip holds, 1 or more</source>
        <translation>taille de lot «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez le nombre d&apos;images de chaque bande, 1 ou plus</translation>
    </message>
    <message>
        <source>bad alignment &apos;%1&apos;: give top, center or bottom (side by side), left, center or right (--portrait)</source>
        <translation>alignement «&#xa0;%1&#xa0;» incorrect&#xa0;: donnez top, center ou bottom (côte à côte), left, center ou right (--portrait)</translation>
    </message>
    <message>
        <source>bad rotation &apos;%1&apos;: give 0, 90, 180 or 270 (degrees clockwise)</source>
        <translation>rotation «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez 0, 90, 180 ou 270 (degrés dans le sens horaire)</translation>
    </message>
    <message>
        <source>bad flip &apos;%1&apos;: give h (left and right) or v (top and bottom)</source>
        <translation>miroir «&#xa0;%1&#xa0;» incorrect&#xa0;: donnez h (gauche et droite) ou v (haut et bas)</translation>
    </message>
    <message>
        <source>bad crop &apos;%1&apos;: give X,Y,WIDTH,HEIGHT in whole pixels, X and Y 0 or more, WIDTH and HEIGHT 1 or more</source>
        <translation>recadrage «&#xa0;%1&#xa0;» incorrect&#xa0;: donnez X,Y,WIDTH,HEIGHT en pixels entiers, X et Y de 0 ou plus, WIDTH et HEIGHT de 1 ou plus</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option «&#xa0;%1&#xa0;» inconnue</translation>
    </message>
    <message>
        <source>pictures cannot be given with --project: the project names its own</source>
        <translation>aucune image ne peut être donnée avec --project&#xa0;: le projet nomme les siennes</translation>
    </message>
    <message>
        <source>--align %1 does not apply to %2: give %3</source>
        <translation>--align %1 ne s&apos;applique pas à %2&#xa0;: donnez %3</translation>
    </message>
    <message>
        <source>a strip made with --portrait</source>
        <translation>une bande faite avec --portrait</translation>
    </message>
    <message>
        <source>pictures side by side</source>
        <translation>des images côte à côte</translation>
    </message>
    <message>
        <source>left, center or right</source>
        <translation>left, center ou right</translation>
    </message>
    <message>
        <source>top, center or bottom</source>
        <translation>top, center ou bottom</translation>
    </message>
    <message>
        <source>--caption &apos;%1&apos; has no picture after it</source>
        <translation>--caption «&#xa0;%1&#xa0;» n&apos;est suivi d&apos;aucune image</translation>
    </message>
    <message>
        <source>%1 has no picture after it: it applies to the next picture given</source>
        <translation>%1 n&apos;est suivi d&apos;aucune image&#xa0;: il s&apos;applique à l&apos;image donnée ensuite</translation>
    </message>
    <message>
        <source>no picture given</source>
        <translation>aucune image donnée</translation>
    </message>
    <message>
        <source>Decoded %1 of %2 pictures, written %3%</source>
        <translation>%1 images sur %2 décodées, %3&#xa0;% écrits</translation>
    </message>
    <message>
        <source>quality %1, </source>
        <translation>qualité %1, </translation>
    </message>
    <message>
        <source>Within %1 bytes: %2 bytes at %3scale %4 %
</source>
        <translation>En %1 octets au plus&#xa0;: %2 octets à %3échelle %4&#xa0;%
</translation>
    </message>
    <message>
        <source>unknown caption font &apos;%1&apos;: give an installed font family (fc-list : family lists them)</source>
        <translation>police de légende «&#xa0;%1&#xa0;» inconnue&#xa0;: donnez une famille de polices installée (fc-list&#xa0;: family les énumère)</translation>
    </message>
    <message>
        <source>bad colour &apos;%1&apos;: a colour cannot be transparent (give none for a transparent background)</source>
        <translation>couleur «&#xa0;%1&#xa0;» incorrecte&#xa0;: une couleur ne peut pas être transparente (donnez none pour un fond transparent)</translation>
    </message>
    <message>
        <source>bad caption colour &apos;%1&apos;: give #RRGGBB or a colour name</source>
        <translation>couleur de légende «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez #RRGGBB ou un nom de couleur</translation>
    </message>
    <message>
        <source>bad caption font &apos;%1&apos;: give an installed font family</source>
        <translation>police de légende «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez une famille de polices installée</translation>
    </message>
    <message>
        <source>bad corner radius &apos;%1&apos;: give a whole number of pixels from 0 to %2</source>
        <translation>rayon des coins «&#xa0;%1&#xa0;» incorrect&#xa0;: donnez un nombre entier de pixels de 0 à %2</translation>
    </message>
    <message>
        <source>bad size limit &apos;%1&apos;: give a whole number of bytes, %2 or more</source>
        <translation>limite de taille «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez un nombre entier d&apos;octets, %2 ou plus</translation>
    </message>
    <message>
        <source>  --background COLOR  the colour of the margins: #RRGGBB or a colour name such as
                      white, black or navy (default white); none leaves the
                      margins, the spacing and every uncovered area transparent
                      and keeps the pictures&apos; own alpha (PNG, WebP and PDF only)
</source>
        <translation>  --background COLOR  la couleur des marges&#xa0;: #RRGGBB ou un nom de couleur comme
                      white, black ou navy (white par défaut)&#xa0;; none laisse
                      transparents les marges, l&apos;espacement et toute zone non
                      couverte, et garde la transparence propre des images (PNG,
                      WebP et PDF seulement)
</translation>
    </message>
    <message>
        <source>  --corner-radius R   round each picture&apos;s corners (with its frame) by R pixels,
                      antialiased (default 0: square)
</source>
        <translation>  --corner-radius R   arrondit les coins de chaque image (avec son cadre) de R
                      pixels, avec anticrénelage (0 par défaut&#xa0;: carrés)
</translation>
    </message>
    <message>
        <source>  --shadow            each picture casts a soft shadow down and to the right into
                      the spacing and the margin (1 % of its shorter side, at least
                      2 pixels); --no-shadow: none (the default)
</source>
        <translation>  --shadow            chaque image projette une ombre douce vers le bas et la
                      droite dans l&apos;espacement et la marge (1&#xa0;% de son petit
                      côté, au moins 2 pixels)&#xa0;; --no-shadow&#xa0;: aucune (par
                      défaut)
</translation>
    </message>
    <message>
        <source>  --caption-color COLOR
                      the captions&apos; and the header&apos;s colour (default black, or
                      white on a background darker than half)
</source>
        <translation>  --caption-color COLOR
                      la couleur des légendes et du titre (noir par défaut, ou
                      blanc sur un fond plus sombre que la moitié)
</translation>
    </message>
    <message>
        <source>  --caption-font FAMILY
                      the captions&apos; and the header&apos;s font family, any installed
                      one (default the program&apos;s own face)
</source>
        <translation>  --caption-font FAMILY
                      la famille de polices des légendes et du titre, n&apos;importe
                      laquelle d&apos;installée (par défaut la police du programme)
</translation>
    </message>
    <message>
        <source>  --max-bytes N       each file at most N bytes: JPEG, WebP and PDF at the highest
                      quality that fits (not below 40), then, and for the lossless
                      types, the strip scaled down in steps until it fits; the
                      quality and the scale used are printed
</source>
        <translation>  --max-bytes N       chaque fichier d&apos;au plus N octets&#xa0;: JPEG, WebP et PDF à la
                      meilleure qualité qui tient (pas en dessous de 40), puis,
                      et pour les types sans perte, la bande réduite par étapes
                      jusqu&apos;à ce qu&apos;elle tienne&#xa0;; la qualité et l&apos;échelle
                      utilisées sont affichées
</translation>
    </message>
    <message>
        <source>%1 cannot keep a transparent background: save it as %2</source>
        <translation>%1 ne peut pas garder un fond transparent&#xa0;: enregistrez la bande en %2</translation>
    </message>
    <message>
        <source>bad canvas &apos;%1&apos;: give WIDTHxHEIGHT in pixels (each from 1 to %2) or one of %3 (a paper size may take @DPI, as a4@150)</source>
        <translation>canevas «&#xa0;%1&#xa0;» incorrect&#xa0;: donnez WIDTHxHEIGHT en pixels (chacun de 1 à %2) ou l&apos;un de %3 (un format de papier peut prendre @DPI, comme a4@150)</translation>
    </message>
    <message>
        <source>bad tile &apos;%1&apos;: give WIDTHxHEIGHT in pixels, each from 1 to %2</source>
        <translation>case «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez WIDTHxHEIGHT en pixels, chacun de 1 à %2</translation>
    </message>
    <message>
        <source>bad tile mode &apos;%1&apos;: give fit (the whole picture inside its tile) or fill (the tile filled, the picture centre-cropped)</source>
        <translation>mode de case «&#xa0;%1&#xa0;» incorrect&#xa0;: donnez fit (toute l&apos;image dans sa case) ou fill (la case remplie, l&apos;image recadrée au centre)</translation>
    </message>
    <message>
        <source>bad layout &apos;%1&apos;: give strip, justified or fill</source>
        <translation>disposition «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez strip, justified ou fill</translation>
    </message>
    <message>
        <source>bad %1 &apos;%2&apos;: give a whole number of pixels from 1 to %3</source>
        <translation>valeur «&#xa0;%2&#xa0;» incorrecte pour --%1&#xa0;: donnez un nombre entier de pixels de 1 à %3</translation>
    </message>
    <message>
        <source>bad row height &apos;%1&apos;: give a whole number of pixels from 1 to %2</source>
        <translation>hauteur de rangée «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez un nombre entier de pixels de 1 à %2</translation>
    </message>
    <message>
        <source>bad crop allowance &apos;%1&apos;: give a whole percentage from 0 to %2</source>
        <translation>marge de recadrage «&#xa0;%1&#xa0;» incorrecte&#xa0;: donnez un pourcentage entier de 0 à %2</translation>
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
        <translation>  --canvas SIZE       enregistre la bande exactement à la taille SIZE&#xa0;:
                      WIDTHxHEIGHT en pixels, ou square (1080x1080), 4:5
                      (1080x1350), story (1080x1920), 16:9 (1920x1080), a4
                      (2480x3508), a4-landscape, letter (2550x3300) ou
                      letter-landscape&#xa0;; un format de papier (ou LxH) peut
                      prendre @DPI (a4@150 fait 1240x1754&#xa0;; 300 par défaut pour
                      le papier), que les fichiers PNG et JPEG enregistrent et
                      qui donne la taille des pages PDF. La bande telle qu&apos;elle
                      est disposée est mise à l&apos;échelle, en plus grand ou en
                      plus petit, pour tenir dedans, centrée, le reste en fond
</translation>
    </message>
    <message>
        <source>  --tile WIDTHxHEIGHT every picture scaled to a cell of this size (with --wrap, a
                      uniform grid)
</source>
        <translation>  --tile WIDTHxHEIGHT chaque image mise à l&apos;échelle d&apos;une case de cette taille
                      (avec --wrap, une grille régulière)
</translation>
    </message>
    <message>
        <source>  --tile-mode fit|fill
                      fit: the whole picture inside its cell, centred (default);
                      fill: the cell filled, the picture centre-cropped
</source>
        <translation>  --tile-mode fit|fill
                      fit&#xa0;: toute l&apos;image dans sa case, centrée (par défaut)&#xa0;;
                      fill&#xa0;: la case remplie, l&apos;image recadrée au centre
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
                      strip&#xa0;: des rangées ou des colonnes comme ci-dessus (par
                      défaut)&#xa0;; justified&#xa0;: des rangées d&apos;une même hauteur
                      chacune exactement aussi large que l&apos;intérieur de la bande
                      (--width, ou le canevas), les coupures choisies pour que
                      les rangées s&apos;approchent le plus de --row-height (des
                      colonnes avec --portrait, --height)&#xa0;; fill (demande
                      --canvas)&#xa0;: les images dans l&apos;ordre réparties en rangées
                      et en colonnes qui couvrent le canevas, chacune recadrée
                      au centre d&apos;au plus --max-crop là où il le faut
</translation>
    </message>
    <message>
        <source>  --width W           justified rows: the strip&apos;s width, margins included
</source>
        <translation>  --width W           rangées justifiées&#xa0;: la largeur de la bande, marges
                      comprises
</translation>
    </message>
    <message>
        <source>  --height H          justified columns (--portrait): the strip&apos;s height
</source>
        <translation>  --height H          colonnes justifiées (--portrait)&#xa0;: la hauteur de la bande
</translation>
    </message>
    <message>
        <source>  --row-height H      justified: the height rows aim at (columns: the width;
                      default 300); with a canvas, the one filling it best is used
</source>
        <translation>  --row-height H      justified&#xa0;: la hauteur que visent les rangées (pour les
                      colonnes&#xa0;: la largeur&#xa0;; 300 par défaut)&#xa0;; avec un canevas,
                      celle qui le remplit le mieux est retenue
</translation>
    </message>
    <message>
        <source>  --max-crop PERCENT  fill: how much of its width or height a picture may lose,
                      0 to 50 (default 10)
</source>
        <translation>  --max-crop PERCENT  fill&#xa0;: la part de sa largeur ou de sa hauteur qu&apos;une image
                      peut perdre, de 0 à 50 (10 par défaut)
</translation>
    </message>
    <message>
        <source>  --plan-json FILE    write the plan as JSON: the strip&apos;s size and canvas, its
                      pages, and for each picture its file, its rectangle in the
                      strip and the part of the (edited) picture shown there.
                      Without -o only the plan is made: nothing but the pictures&apos;
                      headers is read
</source>
        <translation>  --plan-json FILE    écrit le plan en JSON&#xa0;: la taille et le canevas de la
                      bande, ses pages, et pour chaque image son fichier, son
                      rectangle dans la bande et la partie de l&apos;image
                      (retouchée) qui y est montrée. Sans -o, seul le plan est
                      fait&#xa0;: rien d&apos;autre que les en-têtes des images n&apos;est lu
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
        <translation>Exemples&#xa0;:
  pictanza-strip --margin 20 --frames --caption &quot;Jour 1&quot; a.jpg \
                 --caption &quot;Jour 2&quot; b.jpg -o vacances.png
  pictanza-strip --margin 10 a.jpg --rotate 90 --crop 0,100,1200,800 b.jpg -o out.png
                 (b.jpg tournée d&apos;un quart de tour à droite, puis recadrée)
  pictanza-strip --canvas 4:5 --layout fill --margin 20 *.jpg -o post.jpg
  pictanza-strip --layout justified --width 4000 --row-height 400 *.jpg -o mur.jpg
</translation>
    </message>
    <message>
        <source>no output file: give -o OUTPUT (or --plan-json FILE to plan only)</source>
        <translation>aucun fichier de sortie&#xa0;: donnez -o OUTPUT (ou --plan-json FILE pour seulement planifier)</translation>
    </message>
    <message>
        <source>--layout fill needs a canvas: give --canvas SIZE</source>
        <translation>--layout fill demande un canevas&#xa0;: donnez --canvas SIZE</translation>
    </message>
    <message>
        <source>--layout justified needs the strip&apos;s width: give --width W or --canvas SIZE</source>
        <translation>--layout justified demande la largeur de la bande&#xa0;: donnez --width W ou --canvas SIZE</translation>
    </message>
    <message>
        <source>--layout justified --portrait needs the strip&apos;s height: give --height H or --canvas SIZE</source>
        <translation>--layout justified --portrait demande la hauteur de la bande&#xa0;: donnez --height H ou --canvas SIZE</translation>
    </message>
    <message>
        <source>%1 applies to --layout justified</source>
        <translation>%1 s&apos;applique à --layout justified</translation>
    </message>
    <message>
        <source>--width does not apply to justified columns: give --height H with --portrait</source>
        <translation>--width ne s&apos;applique pas aux colonnes justifiées&#xa0;: donnez --height H avec --portrait</translation>
    </message>
    <message>
        <source>--height does not apply to justified rows side by side: give --width W</source>
        <translation>--height ne s&apos;applique pas aux rangées justifiées côte à côte&#xa0;: donnez --width W</translation>
    </message>
    <message>
        <source>usage: pictanza-strip [options] -o OUTPUT PICTURE...
       pictanza-strip [options] -o OUTPUT --project FILE.pictanza
       pictanza-strip [options] --plan-json FILE PICTURE...
Try &apos;pictanza-strip --help&apos; for more information.
</source>
        <translation>usage&#xa0;: pictanza-strip [options] -o OUTPUT PICTURE...
        pictanza-strip [options] -o OUTPUT --project FILE.pictanza
        pictanza-strip [options] --plan-json FILE PICTURE...
Essayez «&#xa0;pictanza-strip --help&#xa0;» pour plus d&apos;informations.
</translation>
    </message>
</context>
<context>
    <name>PictureEditSteps</name>
    <message>
        <source>Rotate Right</source>
        <translation>Pivoter à droite</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Pivoter à gauche</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Retourner horizontalement</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Retourner verticalement</translation>
    </message>
    <message>
        <source>Reset Edits</source>
        <translation>Annuler les retouches</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Recadrer</translation>
    </message>
    <message>
        <source>Crop: %1, %2, %3 × %4 of %5 × %6</source>
        <translation>Recadrage : %1, %2, %3 × %4 sur %5 × %6</translation>
    </message>
    <message>
        <source>rotated %1°</source>
        <translation>pivotée de %1°</translation>
    </message>
    <message>
        <source>flipped horizontally</source>
        <translation>retournée horizontalement</translation>
    </message>
    <message>
        <source>flipped vertically</source>
        <translation>retournée verticalement</translation>
    </message>
</context>
<context>
    <name>PictureFormats</name>
    <message>
        <source>Images Types: %1</source>
        <translation>Types d&apos;images&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>PictureOpenDialog</name>
    <message>
        <source>All pictures</source>
        <translation>Toutes les images</translation>
    </message>
    <message>
        <source>Fichier JPG</source>
        <translation>Fichier JPG</translation>
    </message>
    <message>
        <source>Fichier PNG</source>
        <translation>Fichier PNG</translation>
    </message>
    <message>
        <source>Fichier BMP</source>
        <translation>Fichier BMP</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>To print caption text above image, Margins need to be set &gt;= %1<byte value="xd"/>
Set it now to %1 ?</source>
        <translation>Pour imprimer la légende au-dessus de l&apos;image, les marges doivent être d&apos;au moins %1<byte value="xd"/>
Les régler maintenant à %1&#xa0;?</translation>
    </message>
    <message>
        <source>To print caption text above image, Spacing needs to be set &gt;= %1<byte value="xd"/>
Set it now to %1 ?</source>
        <translation>Pour imprimer la légende au-dessus de l&apos;image, l&apos;espacement doit être d&apos;au moins %1<byte value="xd"/>
Le régler maintenant à %1&#xa0;?</translation>
    </message>
    <message>
        <source>Pictanza - Preview</source>
        <translation>Pictanza - Aperçu</translation>
    </message>
    <message>
        <source>Drop a file above each blue zone</source>
        <translation>Déposez un fichier sur chaque zone bleue</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save Image as File</source>
        <translation>Enregistrer l&apos;image dans un fichier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close Preview Window</source>
        <translation>Fermer la fenêtre d&apos;aperçu</translation>
    </message>
    <message>
        <source>Adjust to window</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>PrintStrip</name>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Can&apos;t print the strip</source>
        <translation>Impossible d&apos;imprimer la bande</translation>
    </message>
    <message>
        <source>the file %1</source>
        <translation>le fichier %1</translation>
    </message>
    <message>
        <source>the printer %1</source>
        <translation>l&apos;imprimante %1</translation>
    </message>
    <message>
        <source>Pictanza strip</source>
        <translation>Bande Pictanza</translation>
    </message>
    <message>
        <source>Strip printed to %1</source>
        <translation>Bande imprimée&#xa0;: %1</translation>
    </message>
    <message>
        <source>there is no strip to print</source>
        <translation>il n&apos;y a pas de bande à imprimer</translation>
    </message>
    <message>
        <source>%1 can&apos;t be started</source>
        <translation>%1 ne peut pas être démarrée</translation>
    </message>
    <message>
        <source>%1 can&apos;t be written</source>
        <translation>%1 ne peut pas être écrit</translation>
    </message>
    <message>
        <source>the page has no printable area</source>
        <translation>la page n&apos;a pas de zone imprimable</translation>
    </message>
    <message>
        <source>%1 failed while printing</source>
        <translation>%1 a échoué pendant l&apos;impression</translation>
    </message>
    <message>
        <source>there is nothing to print: drop pictures into the zones first</source>
        <translation>il n&apos;y a rien à imprimer&#xa0;: déposez d&apos;abord des images dans les zones</translation>
    </message>
</context>
<context>
    <name>ProgramArguments</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option «&#xa0;%1&#xa0;» inconnue</translation>
    </message>
    <message>
        <source>usage: pictanza [options] [PICTURE]
Try &apos;pictanza --help&apos; for more information.
</source>
        <translation>usage : pictanza [options] [IMAGE]
Essayez « pictanza --help » pour plus d&apos;informations.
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
        <translation>usage : pictanza [options] [IMAGE]

Ouvre la fenêtre de Pictanza, qui assemble jusqu&apos;à 25 images en une seule bande,
côte à côte ou l&apos;une au-dessus de l&apos;autre, et l&apos;enregistre en JPEG, PNG ou BMP.
IMAGE (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF ou ICO) est chargée dans la
première zone ; les images suivantes sont ignorées. Déposez d&apos;autres images sur
les zones.

Options :
  -h, --help   affiche cette aide et quitte
  --version    affiche la version et quitte
  --           fin des options : l&apos;argument suivant est l&apos;image, même si son
               nom commence par « - »

Les options propres à Qt (-platform, -style, ...) ne sont pas lues sur la ligne
de commande ; les variables d&apos;environnement de Qt font de même, par exemple
QT_QPA_PLATFORM=xcb.
Code de sortie : 0, ou 2 pour une mauvaise utilisation.
</translation>
    </message>
</context>
<context>
    <name>ProjectCommands</name>
    <message>
        <source>Pictanza project (*%1)</source>
        <translation>Projet Pictanza (*%1)</translation>
    </message>
    <message>
        <source>Error - Can&apos;t save project %1</source>
        <translation>Erreur - Impossible d&apos;enregistrer le projet %1</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Can&apos;t save project</source>
        <translation>Impossible d&apos;enregistrer le projet</translation>
    </message>
    <message>
        <source>Project saved: %1</source>
        <translation>Projet enregistré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>A file with this name exist in this folder. Overwrite?</source>
        <translation>Un fichier de ce nom existe déjà dans ce dossier. Le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>Previous image was not saved<byte value="xd"/>
Continue without save actual image ?</source>
        <translation>L&apos;image précédente n&apos;a pas été enregistrée<byte value="xd"/>
Continuer sans enregistrer l&apos;image actuelle&#xa0;?</translation>
    </message>
    <message>
        <source>Previous image was not saved<byte value="xd"/>
Save the project before continue ?</source>
        <translation>L&apos;image précédente n&apos;a pas été enregistrée<byte value="xd"/>
Enregistrer le projet avant de continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>Project: %1</source>
        <translation>Projet&#xa0;: %1</translation>
    </message>
    <message>
        <source>Some pictures of the project cannot be shown; their zones keep them:</source>
        <translation>Certaines images du projet ne peuvent pas être affichées&#xa0;; leurs zones les conservent&#xa0;:</translation>
    </message>
</context>
<context>
    <name>ProjectOpening</name>
    <message>
        <source>Can&apos;t keep the pasted picture of zone %1</source>
        <translation>Impossible de conserver l&apos;image collée de la zone %1</translation>
    </message>
    <message>
        <source>Not found: %1</source>
        <translation>Introuvable&#xa0;: %1</translation>
    </message>
    <message>
        <source>Can&apos;t load: %1 (%2)</source>
        <translation>Impossible de charger&#xa0;: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>RecentProjectsMenu</name>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
</context>
<context>
    <name>SaveStrip</name>
    <message>
        <source>Error - Can&apos;t save image %1</source>
        <translation>Erreur - Impossible d&apos;enregistrer l&apos;image %1</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Can&apos;t save image</source>
        <translation>Impossible d&apos;enregistrer l&apos;image</translation>
    </message>
    <message>
        <source>File created: %1</source>
        <translation>Fichier créé&#xa0;: %1</translation>
    </message>
    <message>
        <source>The image is saved as<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
but no program to show it could be started.</source>
        <translation>L&apos;image est enregistrée sous<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
mais aucun programme pour l&apos;afficher n&apos;a pu être lancé.</translation>
    </message>
    <message>
        <source>The image was saved without these pictures, which can no longer be read:</source>
        <translation>L&apos;image a été enregistrée sans ces images, qui ne peuvent plus être lues&#xa0;:</translation>
    </message>
    <message>
        <source>Files with these names exist in this folder. Overwrite them all?</source>
        <translation>Des fichiers portant ces noms existent déjà dans ce dossier. Les remplacer tous&#xa0;?</translation>
    </message>
    <message>
        <source>quality %1, </source>
        <translation>qualité %1, </translation>
    </message>
    <message>
        <source>Within %1 bytes: %2 bytes at %3scale %4 %</source>
        <translation>En %1 octets au plus&#xa0;: %2 octets à %3échelle %4&#xa0;%</translation>
    </message>
</context>
<context>
    <name>SaveTargetDialog</name>
    <message>
        <source>Fichier JPG</source>
        <translation>Fichier JPG</translation>
    </message>
    <message>
        <source>Fichier PNG</source>
        <translation>Fichier PNG</translation>
    </message>
    <message>
        <source>Fichier BMP</source>
        <translation>Fichier BMP</translation>
    </message>
    <message>
        <source>Fichier WEBP</source>
        <translation>Fichier WEBP</translation>
    </message>
    <message>
        <source>Fichier WEBP lossless</source>
        <translation>Fichier WEBP sans perte</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>A file with this name exist in this folder. Overwrite?</source>
        <translation>Un fichier de ce nom existe déjà dans ce dossier. Le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>Save Strip</source>
        <translation>Enregistrer la bande</translation>
    </message>
    <message>
        <source>Fichier PDF</source>
        <translation>Fichier PDF</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualité&#xa0;:</translation>
    </message>
    <message>
        <source>Limit size to</source>
        <translation>Limiter la taille à</translation>
    </message>
    <message>
        <source> MB</source>
        <translation>&#xa0;Mo</translation>
    </message>
    <message>
        <source>Size limit in megabytes</source>
        <translation>Taille maximale en mégaoctets</translation>
    </message>
</context>
<context>
    <name>SettingsDialogs</name>
    <message>
        <source>Wrap After</source>
        <translation>Retour à la ligne</translation>
    </message>
    <message>
        <source>Pictures in a row (in a column for Portrait), 0 for one row:</source>
        <translation>Images par rangée (par colonne en Portrait), 0 pour une seule rangée&#xa0;:</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Espacement</translation>
    </message>
    <message>
        <source>Pixels between the pictures and between their rows:</source>
        <translation>Pixels entre les images et entre leurs rangées&#xa0;:</translation>
    </message>
    <message>
        <source>Same as margin</source>
        <translation>Comme la marge</translation>
    </message>
    <message>
        <source>Main Header</source>
        <translation>Titre principal</translation>
    </message>
    <message>
        <source>Title above the pictures (empty for none):</source>
        <translation>Titre au-dessus des images (vide pour aucun)&#xa0;:</translation>
    </message>
</context>
<context>
    <name>Stitching</name>
    <message>
        <source>no rows kept</source>
        <translation>aucune ligne conservée</translation>
    </message>
    <message>
        <source>no columns kept</source>
        <translation>aucune colonne conservée</translation>
    </message>
    <message>
        <source>rows %1–%2 kept</source>
        <translation>lignes %1–%2 conservées</translation>
    </message>
    <message>
        <source>columns %1–%2 kept</source>
        <translation>colonnes %1–%2 conservées</translation>
    </message>
    <message>
        <source>Zones %1 and %2 match by %3 rows and by %4: the larger overlap is used</source>
        <translation>Les zones %1 et %2 se raccordent sur %3 lignes et sur %4&#xa0;: le plus grand chevauchement est utilisé</translation>
    </message>
    <message>
        <source>Zones %1 and %2 match by %3 columns and by %4: the larger overlap is used</source>
        <translation>Les zones %1 et %2 se raccordent sur %3 colonnes et sur %4&#xa0;: le plus grand chevauchement est utilisé</translation>
    </message>
</context>
<context>
    <name>StripDocument</name>
    <message>
        <source>Move</source>
        <translation>Déplacement</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Insérer l&apos;image</translation>
    </message>
    <message>
        <source>Swap Pictures</source>
        <translation>Échanger les images</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Déplacer à gauche</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Déplacer à droite</translation>
    </message>
</context>
<context>
    <name>StripJobs</name>
    <message>
        <source>Composing image: %1 of %2 pictures</source>
        <translation>Composition de l&apos;image&#xa0;: %1 sur %2 images</translation>
    </message>
    <message>
        <source>Saving image: %1 of %2 rows</source>
        <translation>Enregistrement de l&apos;image&#xa0;: %1 sur %2 lignes</translation>
    </message>
    <message>
        <source>Opening project: %1 of %2 pictures</source>
        <translation>Ouverture du projet&#xa0;: %1 sur %2 images</translation>
    </message>
</context>
<context>
    <name>UndoSteps</name>
    <message>
        <source>Margin</source>
        <translation>Marge</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Cadres</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Légendes</translation>
    </message>
    <message>
        <source>Same Size</source>
        <translation>Même taille</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>Caption Size</source>
        <translation>Taille des légendes</translation>
    </message>
    <message>
        <source>Wrap After</source>
        <translation>Retour à la ligne</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Espacement</translation>
    </message>
    <message>
        <source>Main Header</source>
        <translation>Titre principal</translation>
    </message>
    <message>
        <source>FileName as Caption</source>
        <translation>Nom comme légende</translation>
    </message>
    <message>
        <source>Stitch Overlaps</source>
        <translation>Raccorder les chevauchements</translation>
    </message>
    <message>
        <source>Load Pictures</source>
        <translation>Chargement des images</translation>
    </message>
    <message>
        <source>Load Picture</source>
        <translation>Chargement de l&apos;image</translation>
    </message>
    <message>
        <source>New Image</source>
        <translation>Nouvelle image</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Collage</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Légende</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppression</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>Coins arrondis</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>Caption Color</source>
        <translation>Couleur des légendes</translation>
    </message>
    <message>
        <source>Caption Font</source>
        <translation>Police des légendes</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Tile Size</source>
        <translation>Taille des cases</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Layout Options</source>
        <translation>Options de disposition</translation>
    </message>
</context>
<context>
    <name>ZoneActions</name>
    <message>
        <source>Destination zone contain Image: Overwrite ?</source>
        <translation>La zone de destination contient une image&#xa0;: la remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Every zone is filled: these files were left out:</source>
        <translation>Toutes les zones sont remplies&#xa0;: ces fichiers ont été laissés de côté&#xa0;:</translation>
    </message>
    <message>
        <source>Add Pictures</source>
        <translation>Ajouter des images</translation>
    </message>
</context>
<context>
    <name>ZoneGadgets</name>
    <message>
        <source>Drop Image Here</source>
        <translation>Déposez l&apos;image ici</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Ou</translation>
    </message>
    <message>
        <source>Right Click</source>
        <translation>Clic droit</translation>
    </message>
    <message>
        <source>Not found:
%1</source>
        <translation>Introuvable&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Drop an image file here, or Right Click</source>
        <translation>Déposez un fichier image ici, ou faites un clic droit</translation>
    </message>
</context>
<context>
    <name>ZoneLoader</name>
    <message>
        <source> and %1 more</source>
        <translation> et %1 de plus</translation>
    </message>
</context>
<context>
    <name>ZoneLoading</name>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
</context>
<context>
    <name>ZoneMenu</name>
    <message>
        <source>Informations</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Text to print</source>
        <translation>Texte à imprimer</translation>
    </message>
    <message>
        <source>Write Text to print below for this image</source>
        <translation>Écrivez ci-dessous le texte à imprimer pour cette image</translation>
    </message>
    <message>
        <source>Please confirm</source>
        <translation>Veuillez confirmer</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Ajouter un fichier</translation>
    </message>
</context>
<context>
    <name>ZonePaste</name>
    <message>
        <source>Nothing to paste: the clipboard holds no picture</source>
        <translation>Rien à coller&#xa0;: le presse-papiers ne contient aucune image</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Every zone is filled: the picture was left out.</source>
        <translation>Toutes les zones sont remplies&#xa0;: l&apos;image a été laissée de côté.</translation>
    </message>
</context>
<context>
    <name>ZonePictures</name>
    <message>
        <source>The pasted picture could not be kept in a temporary file</source>
        <translation>L&apos;image collée n&apos;a pas pu être conservée dans un fichier temporaire</translation>
    </message>
    <message>
        <source>There is no zone %1</source>
        <translation>Il n&apos;y a pas de zone %1</translation>
    </message>
</context>
<context>
    <name>ZoneTexts</name>
    <message>
        <source>Image: %1 Loaded</source>
        <translation>Image&#xa0;: %1 chargée</translation>
    </message>
    <message>
        <source>Error - Can&apos;t load image %1</source>
        <translation>Erreur - Impossible de charger l&apos;image %1</translation>
    </message>
    <message>
        <source>This picture could not be loaded; its zone is unchanged:</source>
        <translation>Cette image n&apos;a pas pu être chargée&#xa0;; sa zone est inchangée&#xa0;:</translation>
    </message>
    <message>
        <source>These pictures could not be loaded; their zones are unchanged:</source>
        <translation>Ces images n&apos;ont pas pu être chargées&#xa0;; leurs zones sont inchangées&#xa0;:</translation>
    </message>
    <message>
        <source>#%1 - Free</source>
        <translation>#%1 - Libre</translation>
    </message>
    <message>
        <source>Image #%1(ID: %2)</source>
        <translation>Image #%1 (ID&#xa0;: %2)</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>Size: %1x%2</source>
        <translation>Taille&#xa0;: %1x%2</translation>
    </message>
    <message>
        <source>Caption: %1</source>
        <translation>Légende&#xa0;: %1</translation>
    </message>
    <message>
        <source>Stitched: %1</source>
        <translation>Raccordée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Do you want to delete (from strip) image #%1<byte value="xd"/>
%2 ?</source>
        <translation>Voulez-vous retirer l&apos;image #%1 de la bande<byte value="xd"/>
%2&#xa0;?</translation>
    </message>
    <message>
        <source>1 file left out: no zone after zone %1</source>
        <translation>1 fichier laissé de côté&#xa0;: aucune zone après la zone %1</translation>
    </message>
    <message>
        <source>%1 files left out: no zone after zone %2</source>
        <translation>%1 fichiers laissés de côté&#xa0;: aucune zone après la zone %2</translation>
    </message>
    <message>
        <source>Zone %1: free</source>
        <translation>Zone %1&#xa0;: libre</translation>
    </message>
    <message>
        <source>Zone %1: %2</source>
        <translation>Zone %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>, not found</source>
        <translation>, introuvable</translation>
    </message>
    <message>
        <source>, caption &quot;%1&quot;</source>
        <translation>, légende «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Drop an image file here, or press the Menu key for the zone menu.</source>
        <translation>Déposez un fichier image ici, ou appuyez sur la touche Menu pour le menu de la zone.</translation>
    </message>
    <message>
        <source>Pasted from the clipboard.</source>
        <translation>Collée depuis le presse-papiers.</translation>
    </message>
    <message>
        <source>File: %1.</source>
        <translation>Fichier&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Delete takes it out of the strip, F2 edits its caption, Return shows its informations, the Menu key opens the zone menu.</source>
        <translation>Suppr la retire de la bande, F2 modifie sa légende, Entrée affiche ses informations, la touche Menu ouvre le menu de la zone.</translation>
    </message>
    <message>
        <source>Pasted picture</source>
        <translation>Image collée</translation>
    </message>
</context>
</TS>
