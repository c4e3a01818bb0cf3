#pragma once

#include <QList>
#include <QUrl>

// Opening a file or a web address with the program the desktop has chosen for it (a word processor
// for a document, the browser for a web page). No command line is built or read from anywhere: the
// desktop starts its own program with the address as one argument.
namespace shell {

// Opens url with the desktop's program for it; false when none could be started.
bool OpenDocument(const QUrl& url);

// Tests: while it lives, OpenDocument starts nothing, records every address and answers result.
class ScopedOpenDocumentStub {
public:
    explicit ScopedOpenDocumentStub(bool result = true);
    ~ScopedOpenDocumentStub();
    ScopedOpenDocumentStub(const ScopedOpenDocumentStub&) = delete;
    ScopedOpenDocumentStub& operator=(const ScopedOpenDocumentStub&) = delete;
    // The addresses asked for meanwhile, oldest first.
    QList<QUrl> Opened() const;
};

} // namespace shell
