/*
 * Passes an address to the desktop, unless a living stub has switched the one shared state to
 * recording.
 */
#include "platform/shell/OpenDocument.h"

#include <QDesktopServices>

namespace shell {

namespace {

struct Stub {
    bool active = false;
    bool result = true;
    QList<QUrl> opened;
};

Stub& stub()
{
    static Stub s;
    return s;
}

} // namespace

bool OpenDocument(const QUrl& url)
{
    if (stub().active) {
        stub().opened.append(url);
        return stub().result;
    }
    return QDesktopServices::openUrl(url);
}

ScopedOpenDocumentStub::ScopedOpenDocumentStub(bool result)
{
    stub() = Stub{true, result, {}};
}

ScopedOpenDocumentStub::~ScopedOpenDocumentStub()
{
    // Drops the recorded addresses too, so Opened must be asked while the stub lives.
    stub() = Stub{};
}

QList<QUrl> ScopedOpenDocumentStub::Opened() const
{
    return stub().opened;
}

} // namespace shell
