#pragma once

#include <QString>
#include <sys/types.h>

// How a step that writes her database anew (a restore, a compaction) reaches the file in the data folder
// held: by a new file renamed onto its name, as every replacement does; into the file itself, where she may
// write it but her folder keeps her from replacing it (another account's file in a class folder, whose sticky
// bit keeps it its owner's); or not at all, where she may only read it. The file's owner and the
// administrator are the ones who can act then, and the sentence names them.
struct DatabaseWay {
    enum class Kind { Replace, IntoFile, Nothing };

    // The way for the file name in the data folder held. Anything but another account's regular file there
    // is replaced as always: what lies there is the replacement's to judge and to say.
    static DatabaseWay Of(const QString& name);

    // Why nothing can be done, as the clause that ends a sentence, the database named as named („…, weil sie
    // dem Benutzerkonto „…“ gehört und für Sie nur zum Lesen freigegeben ist, nicht zum Ändern“), and whom to
    // ask („» Bitten Sie …“); for Kind::Nothing.
    QString Because(const QString& named) const;
    QString Advice() const;

    Kind kind = Kind::Replace;
    uid_t owner = 0;
    // Whether she may read the file (its mode gives her reading).
    bool readable = false;
};
