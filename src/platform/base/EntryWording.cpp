/*
 * Builds German message phrases from a stat result the caller already holds, without looking at
 * the entry again. The mode picks one row of word forms, the owner's uid becomes a quoted account
 * name, and the two are joined, as in „ein Ordner, der dem Benutzerkonto „lehrerin2“ gehört“. No
 * state is kept between calls.
 */
#include "platform/base/EntryWording.h"

#include "platform/base/Accounts.h"

namespace EntryWording {

QString Account(uid_t uid)
{
    return QStringLiteral("„%1“").arg(Accounts::NameOf(uid));
}

QString RemovalAdvice(bool herself, const QString& shownName, const QString& then)
{
    if (!herself)
        return QStringLiteral("Lassen Sie %1 von Ihrem Administrator entfernen.").arg(shownName);
    // Both places of %1 take shownName. The clause in then comes without a full stop, since the
    // pattern ends the sentence.
    return QStringLiteral("Ihr Benutzerkonto darf %1 dort löschen: Löschen Sie %1 und %2.")
        .arg(shownName, then);
}

#ifdef Q_OS_UNIX
namespace {

struct Words {
    QString nominative; // „ein Ordner“
    QString accusative; // „einen Ordner“
    // Nominative even beside the accusative, being the subject of „gehört“: „einen Ordner, der …
    // gehört“.
    QString relative;   // „der“, „die“, „das“: the pronoun that refers back to it
    QString definite;   // „den Ordner“: the accusative with the definite article
};

Words wordsOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return {QStringLiteral("eine Verknüpfung"), QStringLiteral("eine Verknüpfung"), QStringLiteral("die"),
                QStringLiteral("die Verknüpfung")};
    if (S_ISDIR(mode))
        return {QStringLiteral("ein Ordner"), QStringLiteral("einen Ordner"), QStringLiteral("der"),
                QStringLiteral("den Ordner")};
    if (S_ISFIFO(mode))
        return {QStringLiteral("eine Pipe (FIFO)"), QStringLiteral("eine Pipe (FIFO)"), QStringLiteral("die"),
                QStringLiteral("die Pipe (FIFO)")};
    if (S_ISSOCK(mode))
        return {QStringLiteral("eine Socket-Datei"), QStringLiteral("eine Socket-Datei"),
                QStringLiteral("die"), QStringLiteral("die Socket-Datei")};
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return {QStringLiteral("eine Gerätedatei"), QStringLiteral("eine Gerätedatei"), QStringLiteral("die"),
                QStringLiteral("die Gerätedatei")};
    // Regular files end here, and so does a type not tested above, so no word is left empty.
    return {QStringLiteral("eine Datei"), QStringLiteral("eine Datei"), QStringLiteral("die"),
            QStringLiteral("die Datei")};
}

QString owned(const QString& kind, const QString& relative, uid_t uid)
{
    // One arg call fills the three places in a single pass: a %1 inside an account name stays
    // plain text.
    return QStringLiteral("%1, %2 dem Benutzerkonto %3 gehört").arg(kind, relative, Account(uid));
}

} // namespace

QString What(const struct stat& st)
{
    const Words words = wordsOf(st.st_mode);
    return owned(words.nominative, words.relative, st.st_uid);
}

QString WhatAccusative(const struct stat& st)
{
    const Words words = wordsOf(st.st_mode);
    return owned(words.accusative, words.relative, st.st_uid);
}

QString Kind(const struct stat& st)
{
    return wordsOf(st.st_mode).nominative;
}

QString TheKind(const struct stat& st)
{
    return wordsOf(st.st_mode).definite;
}
#endif

} // namespace EntryWording
