#pragma once

#include <QString>
#include <exception>

// The one failure type of the program and its library. It carries what the service report shows:
// a number, a description and a source that every re-raise extends with its own place.
// Descriptions and sources never hold a secret (no password, no key).
class KalmoError : public std::exception {
public:
    // Numbers of failures that the program raises itself; provider failures carry the
    // SQLite result code.
    enum Number : long {
        InvalidCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        FileNotFound = 53,
        // A read or write that the medium broke off (a broken or pulled stick).
        DeviceIO = 57,
        FileAlreadyExists = 58,
        DiskFull = 61,
        PermissionDenied = 70,
        // A look at an entry that the medium failed (a stick pulled, a read error): nothing is known
        // of what lies there, and the description is the medium's one sentence, naming the folder.
        DiskNotReady = 71,
        // A file that nobody may write, which the program does not replace.
        WriteProtected = 75,
        PathNotFound = 76,
        ObjectNotSet = 91,
        KeyAlreadyExists = 457,
        NoCurrentRecord = 3021,
        NotADatabase = 3343,
        // A database file at the path of one the run works with that is not in the state the run
        // left it (an older or another copy, one cut short): nothing is read from or written into
        // it, and the description is the one sentence that says so.
        OtherCopy = 3348,
        // The same, where the file there is damaged or cut short.
        DamagedCopy = 3349,
        // A new file put in the place of the old one that the medium refused to make lasting (the flush
        // of its folder failed): it is there, but not said done, and the description names it.
        NotFlushed = 3350,
        // A step on a database kept closed for a reason that names no cause of its own (a restore whose
        // database could not be opened again): the description is that reason's one sentence, said
        // as it is.
        KeptClosed = 3351,
        // Her data that only the program still holds (another file renamed onto her database's name)
        // could not be kept aside: the description is the one sentence that says where and why.
        NotKept = 3352,
        ObjectClosed = 3704,
    };

    KalmoError(long number, QString description, QString source = {}, long systemError = 0,
               QString detail = {});

    long Number() const { return m_number; }
    // The German sentence that a message may show the user.
    QString Description() const { return m_description; }
    // The technical words below it (a database engine's own message), empty when there are none:
    // they belong in the service report for support, never in the sentence the user reads.
    QString Detail() const { return m_detail; }
    QString Source() const { return m_source; }
    // The operating system's last error code at the failure, 0 when none applies.
    long SystemError() const { return m_systemError; }

    const char* what() const noexcept override;

    // Turns whatever is being handled in the current catch block into a KalmoError, so that
    // callers meet one type whatever went wrong below them.
    static KalmoError FromCurrentException();

private:
    long m_number;
    QString m_description;
    QString m_source;
    long m_systemError;
    QString m_detail;
    QByteArray m_what;
};
