#include "model/clsDBTextData.h"

#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/DeliveredTextDb.h"
#include "dblib/clsDBTxtData.h"
#include "model/clsText.h"
#include "model/clsTextKrits.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString Module = QStringLiteral("cTextData");

// Reports the failure being handled. A kind without free number is no fault of the program: the
// teacher gets its message as a warning. A write (notWritten says what it did not store) that
// failed for a cause she can remedy herself, a full disk or a write-protected medium, is said in one
// sentence as well.
void Report(const QString& proc, const QString& title = QString(), const QString& notWritten = QString(),
            const QString& dbFile = QString())
{
    if (!title.isEmpty()) {
        try {
            throw;
        } catch (const KalmoError& e) {
            if (e.Number() == clsDBTxtData::NoFreeTextNr) {
                forms::MsgBox(e.Description(), forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
                return;
            }
        } catch (...) {
        }
    }
    if (!notWritten.isEmpty()) {
        const QString folder =
            dbFile.isEmpty() ? QString() : QFileInfo(dbFile).absolutePath() + QLatin1Char('/');
        CritErrorHandler::ShowWriteFailure(Module, proc, notWritten, folder, title);
        return;
    }
    CritErrorHandler::ShowCritError(Module, proc);
}

// The bank file named as the sentences of a bank that cannot be opened begin: which file in which folder.
QString bankInFolder(const QString& file)
{
    return QStringLiteral("Die Textdatenbank %1 im Ordner '%2'")
        .arg(ado::ShownFileName(file), AppFolders::WithTrailingSeparator(QFileInfo(file).absolutePath()));
}

// Whether another bank lies in the folder of that one, to be chosen in the menu meanwhile.
bool otherBankBeside(const QString& file)
{
    const QFileInfo bank(file);
    QStringList others = DeliveredTextDb::TextDbFiles(bank.absolutePath());
    others.removeAll(bank.fileName());
    return !others.isEmpty();
}

// What she can do meanwhile where another bank lies beside it, as the end of a sentence („; …“); when
// says when („ bis dahin“) or nothing.
QString chooseAnother(const QString& when = QString())
{
    return QStringLiteral("; wählen Sie%1 im Menü „Textvorschläge“ unter „Textdatenbank“ eine andere "
                          "Textdatenbank")
        .arg(when);
}

// The sentence of the bank file that the engine found damaged at its opening: which file in which folder,
// and the way to proposals again that the program really offers: another bank of its folder, chosen in
// the menu, or the delivered proposals, which a start puts into a folder without any bank. Empty where a
// look at the file finds nothing or fails: a stick pulled while the file was read is the medium's failure.
QString damagedBankText(const QString& file)
{
    if (FailedLookOnWay(file) != 0 || NothingAt(file))
        return {};
    const QString damaged =
        bankInFolder(file) +
        QStringLiteral(" ist beschädigt, ihre Textvorschläge können nicht gelesen werden");
    if (otherBankBeside(file))
        return damaged + chooseAnother() + QLatin1Char('.');
    if (QFileInfo(DeliveredTextDb::SourceFile()).isFile())
        return damaged + QStringLiteral("; beenden Sie das Programm und verschieben Sie die Datei in einen "
                                        "anderen Ordner, dann beginnt das Programm beim nächsten Start dort "
                                        "mit den mitgelieferten Textvorschlägen.");
    return damaged + QStringLiteral("; sie können erst wieder gelesen werden, wenn dort eine unbeschädigte "
                                    "Kopie der Datei liegt.");
}

// The sentence of the bank file that her account may not read (its rights taken, or those of its folder):
// which file in which folder, whose rights are missing, and what gives her its proposals again. Empty where
// the file can be opened after all, or a look fails for another cause (the medium's, said as such).
QString unreadableBankText(const QString& file)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(file);
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    if (errno != EACCES && errno != EPERM)
        return {};
    // A look at the entry needs only the right to pass the folder.
    struct stat st {};
    const bool folderShut = ::fstatat(AT_FDCWD, native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
                            (errno == EACCES || errno == EPERM);
    QString text =
        bankInFolder(file) +
        (folderShut
             ? QStringLiteral(" kann nicht gelesen werden, weil Ihrem Benutzerkonto das Recht fehlt, den "
                              "Ordner zu öffnen; ihre Textvorschläge gibt es wieder, sobald Ihr "
                              "Benutzerkonto das Recht zum Öffnen des Ordners hat (gehört er nicht Ihnen, "
                              "gibt es ihm Ihr Administrator)")
             : QStringLiteral(" kann nicht gelesen werden, weil Ihrem Benutzerkonto das Recht fehlt, die "
                              "Datei zu lesen; ihre Textvorschläge gibt es wieder, sobald Ihr "
                              "Benutzerkonto die Rechte zum Lesen und Schreiben der Datei hat (gehört sie "
                              "nicht Ihnen, gibt sie ihm Ihr Administrator)"));
    if (!folderShut && otherBankBeside(file))
        text += chooseAnother(QStringLiteral(" bis dahin"));
    return text + QLatin1Char('.');
#else
    Q_UNUSED(file);
    return {};
#endif
}

const QString AddTitle = QStringLiteral("Textvorschlag hinzufügen");
const QString ImportTitle = QStringLiteral("Textvorschläge importieren");
const QString NewProposalNotStored = QStringLiteral("Der neue Textvorschlag wurde nicht gespeichert");

} // namespace

clsDBTextData::clsDBTextData(QObject* parent) : QObject(parent) {}

clsDBTextData::~clsDBTextData()
{
    try {
        if (m_IsDBOpen && m_db)
            m_db->CloseDB();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Class_Terminate"));
    }
    m_IsDBOpen = false;
}

void clsDBTextData::Init(std::shared_ptr<clsDBTxtData> robjDBTxtData, const QString& vDBPwd,
                         const QString& vDBsDir)
{
    m_db = std::move(robjDBTxtData);
    m_pwd = vDBPwd;
    m_dir = vDBsDir;
}

bool clsDBTextData::OpenDB(const QString& vDBFileName)
{
    try {
        if (!m_db)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Die Textdatenbank ist nicht eingerichtet."));
        // The library lets the old connection go before it opens the new one: until this succeeds,
        // no database is open.
        m_IsDBOpen = false;
        const QString file = QDir(m_dir).filePath(vDBFileName);
        // What another account put in the bank's place, its folder's or a journal's is said as what it
        // is, as the reason the bank stays closed, once in the step that asks for it; nothing is opened
        // through it.
        if (const QString refusal = ado::Connection::Refusal(file); !refusal.isEmpty())
            throw KalmoError(KalmoError::KeptClosed, refusal, Module);
        try {
            m_db->ConnectDB(file, m_pwd);
        } catch (const KalmoError& e) {
            // Her bank found damaged is no fault of the program: it stays closed, and the step that asks
            // for it, however often, tells her once what she can do.
            if (ado::IsDamage(e))
                if (const QString damaged = damagedBankText(file); !damaged.isEmpty())
                    throw KalmoError(KalmoError::KeptClosed, damaged, Module);
            // So is her bank that her account may not read (its rights taken away): no fault of the
            // program, and said with the file and its folder, as the damaged one is.
            if (ado::CauseOf(e) == FailureCause::NoWriteAccess)
                if (const QString unreadable = unreadableBankText(file); !unreadable.isEmpty())
                    throw KalmoError(KalmoError::KeptClosed, unreadable, Module);
            throw;
        }
        m_IsDBOpen = true;
        m_CurrentDBFile = vDBFileName;
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenDBConnection"));
        return false;
    }
}

QString clsDBTextData::dbFile() const
{
    return m_CurrentDBFile.isEmpty() ? QString() : QDir(m_dir).filePath(m_CurrentDBFile);
}

void clsDBTextData::CloseDB()
{
    if (m_db)
        m_db->CloseDB();
    m_IsDBOpen = false;
}

std::shared_ptr<clsTextKrits> clsDBTextData::GetTextKrits(qint32 vlngTextArt, qint32 vlngTextBer)
{
    try {
        if (!m_IsDBOpen)
            return nullptr;
        auto krits = std::make_shared<clsTextKrits>();
        krits->Init(m_db, vlngTextArt, vlngTextBer);
        if (!krits->OpenFromDB())
            return nullptr;
        return krits;
    } catch (...) {
        Report(QStringLiteral("GetTextKrits"));
        return nullptr;
    }
}

QString clsDBTextData::GetTextByID(qint32 vudtTextArt, qint32 vlngTextID, bool vblnIsGeschlM)
{
    try {
        if (!m_IsDBOpen)
            return QString();
        return m_db->GetTextByID(vudtTextArt, vlngTextID, vblnIsGeschlM);
    } catch (...) {
        Report(QStringLiteral("GetTextByID"));
        return QString();
    }
}

QString clsDBTextData::GetTextKritByID(qint32 vlngTextArt, qint32 vlngKritID)
{
    try {
        if (!m_IsDBOpen)
            return QString();
        return m_db->GetTextKritByID(vlngTextArt, vlngKritID);
    } catch (...) {
        Report(QStringLiteral("GetTextKritByID"));
        return QString();
    }
}

ado::Recordset clsDBTextData::GetBeurtTextIDs(qint32 vlngTextArt, const Collection<int>& robjNotenList)
{
    try {
        if (!m_IsDBOpen)
            return ado::Recordset();
        return m_db->GetBeurtTextIDs(vlngTextArt, robjNotenList);
    } catch (...) {
        Report(QStringLiteral("GetBeurtTextIDs"));
        return ado::Recordset();
    }
}

ado::Recordset clsDBTextData::GetZusatzTextIDs()
{
    try {
        if (!m_IsDBOpen)
            return ado::Recordset();
        return m_db->GetZusatzTextIDs();
    } catch (...) {
        Report(QStringLiteral("GetZusatzTextIDs"));
        return ado::Recordset();
    }
}

ado::Recordset clsDBTextData::GetTexteRSet(qint32 vlngTextArt, qint32 vlngTextBer, qint32 vlngTextKritID,
                                           qint32 vlngBeurtNote, bool vblnIsGeschlM, bool vblnIsSortAsc)
{
    try {
        if (!m_IsDBOpen)
            return ado::Recordset();
        return m_db->GetAllTexte(vlngTextArt, vlngTextBer, vlngTextKritID, vlngBeurtNote, vblnIsGeschlM,
                                 vblnIsSortAsc);
    } catch (...) {
        Report(QStringLiteral("GetTexteRSet"));
        return ado::Recordset();
    }
}

std::shared_ptr<clsText> clsDBTextData::GetTextMuWByID(qint32 vudtTextArt, qint32 vlngTextID)
{
    try {
        if (!m_IsDBOpen)
            return nullptr;
        const QDomDocument doc = m_db->GetTextMuWByID(vudtTextArt, vlngTextID);
        auto text = std::make_shared<clsText>();
        const QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec"));
        if (!rec.isNull()) {
            text->setTextM(rec.firstChildElement(QStringLiteral("TextM")).text());
            text->setTextW(rec.firstChildElement(QStringLiteral("TextW")).text());
        }
        return text;
    } catch (...) {
        Report(QStringLiteral("GetTextMuWByID"));
        return nullptr;
    }
}

namespace {

// The proposal record: <Rec> with TextID, TextM and TextW.
QDomDocument GetXMLTextData(const clsText& text)
{
    QDomDocument doc;
    QDomElement rec = doc.createElement(QStringLiteral("Rec"));
    doc.appendChild(rec);
    const std::pair<QString, QString> fields[] = {{QStringLiteral("TextID"), QString::number(text.TextID())},
                                                  {QStringLiteral("TextM"), text.TextM()},
                                                  {QStringLiteral("TextW"), text.TextW()}};
    for (const auto& [name, value] : fields) {
        QDomElement el = doc.createElement(name);
        el.appendChild(doc.createTextNode(value));
        rec.appendChild(el);
    }
    return doc;
}

} // namespace

bool clsDBTextData::SyncText(qint32 vTextArt, const clsText& rText)
{
    QDomDocument doc;
    try {
        doc = GetXMLTextData(rText);
    } catch (...) {
        Report(QStringLiteral("GetXMLTextData"));
        return false;
    }
    try {
        if (!m_IsDBOpen)
            return false;
        return m_db->UpdateText(vTextArt, doc);
    } catch (...) {
        Report(QStringLiteral("SyncText"), QString(),
               QStringLiteral("Die Änderung des Textvorschlags wurde nicht gespeichert"), dbFile());
        return false;
    }
}

bool clsDBTextData::DeleteText(qint32 vTextArt, qint32 vTextID)
{
    try {
        if (!m_IsDBOpen)
            return false;
        return m_db->DeleteText(vTextArt, vTextID);
    } catch (...) {
        Report(QStringLiteral("DeleteText"), QString(),
               QStringLiteral("Der Textvorschlag wurde nicht gelöscht"), dbFile());
        return false;
    }
}

bool clsDBTextData::AddBeurtText(qint32 vTextArt, qint32 vKritID, qint32 vNote, const QString& vTextM,
                                 const QString& vTextW)
{
    try {
        if (!m_IsDBOpen)
            return false;
        return m_db->AddBeurtText(vTextArt, vKritID, vNote, vTextM, vTextW);
    } catch (...) {
        Report(QStringLiteral("AddBeurtText"), AddTitle, NewProposalNotStored, dbFile());
        return false;
    }
}

bool clsDBTextData::AddZusatzText(qint32 vKritID, const QString& vTextM, const QString& vTextW)
{
    try {
        if (!m_IsDBOpen)
            return false;
        return m_db->AddZusatzText(vKritID, vTextM, vTextW);
    } catch (...) {
        Report(QStringLiteral("AddZusatzText"), AddTitle, NewProposalNotStored, dbFile());
        return false;
    }
}

bool clsDBTextData::ImportTexteFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                      const QList<qint32>& vTextArts, TextFileCheck::Misfit& rMisfit)
{
    rMisfit = {};
    try {
        if (!m_IsDBOpen)
            return false;
        rMisfit = m_db->ImportTexteFromDB(
                          vImpDB, vImpDBPwd, vTextArts, [this](int n) { Q_EMIT BeginImportTexte(n); },
                          [this](int n) { Q_EMIT TexteSynced(n); })
                      .misfit;
        return !rMisfit;
    } catch (...) {
        // Imported in one transaction: nothing of the file went in.
        Report(QStringLiteral("ImportTexteFromDB"), ImportTitle,
               QStringLiteral("Die Textvorschläge wurden nicht importiert"), dbFile());
        return false;
    }
}
