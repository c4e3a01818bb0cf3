#pragma once

#include <QFileIconProvider>

class QFileInfo;
class QObject;

namespace forms {

// Icons and kinds for the entries of a folder list, chosen by what the entry is and by its name
// alone. The toolkit's own provider opens every file it shows and reads its first bytes, twice, to
// guess its kind: a list of a folder that others write would read their files, and a FIFO there
// would keep it waiting. This one opens nothing.
class NameIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // A provider that lives as long as owner, for a model or file dialog made before it among
    // owner's children (the toolkit does not take the provider over, and its model asks the
    // provider until the model is gone).
    static NameIconProvider* For(QObject* owner);
};

} // namespace forms
