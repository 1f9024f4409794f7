#pragma once
// Puts the report templates shipped with the program into a program folder's template
// folder "PREDLOHY": the set of the country variant, from the repository's templates/ folder.

#include <QString>

namespace outputs {

class ShippedTemplates {
public:
    // Copies every file of <source>/<sk|cz>/PREDLOHY into the target folder, made when
    // missing. A shipped file already there is replaced (an installation brings its own
    // version); users' copies, named with letters, are other files and stay. Returns the
    // number of files copied, -1 when the source set is missing or a file cannot be written.
    static int install(const QString& source, bool czech, const QString& targetFolder);
};

}  // namespace outputs
