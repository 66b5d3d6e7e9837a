#pragma once

#include <QString>

class StripDocument;

// The document kept as a ".pictanza" project file (see pipeline/project_file.h).

// "Save Project..." (Ctrl+Shift+S): asks for a name (the extension is added when missing) and
// writes the project; a successful save marks the document saved. True when written.
bool SaveProject(StripDocument& document);

// "Open Project..." (Ctrl+O): asks as New Image does over unsaved work, then for a file, and opens it.
void OpenProject(StripDocument& document);

// Opens the project at `path` in place of the document, with an empty undo stack, once its
// pictures are read in a job (see OpenProjectInJob; Cancel leaves the document as it was). A
// damaged file, or one from a newer program, is refused with one sentence and changes nothing. A
// picture that cannot be read keeps its zone (the placeholder shows its name, the strip leaves it
// out), and one message lists every such picture.
void OpenProjectFile(StripDocument& document, const QString& path);

// "Recent Projects": item `index` of the list opens that project (asking first over unsaved work).
void OpenRecentProject(StripDocument& document, int index);

// Whether `path` names a project file by its extension.
bool IsProjectFileName(const QString& path);
