#pragma once

#include <QString>

// Where the files delivered with the program lie: the text-proposal bank, the help pages, the
// pictures and the news file. It is the folder "share/kalmora72" beside the program's "bin"
// folder, found from the program file, so an installed program (<prefix>/bin, <prefix>/share) and
// a program in a build folder (the build copies those files there) both find theirs. It is never
// the folder of the program file itself.
namespace shell {

// The folder without a final separator, in "/" form.
QString ProgramFolder();

// The copyright and licences of the program and of the pictures it holds: "copyright" in
// share/doc/kalmora72, beside the program folder, where the Debian package keeps it.
QString CopyrightFile();

// Tests: while it lives, ProgramFolder answers the given folder, for example an empty temporary
// one for a program delivered without its files.
class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(const QString& folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    QString m_previous;
    bool m_hadPrevious;
};

} // namespace shell
