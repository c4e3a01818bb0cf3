/*
 * Builds one panel of labels from the values kept by Init and uses it twice: in a frameless splash
 * window and in a dialog with an OK button. Init has to run first, because the panel reads the
 * values when it is built and a splash time still at 0 makes ShowSplash return at once. A
 * single-shot timer, outside callers and the destructor all end the splash through EndSplash, and
 * m_splash tells whether one is up.
 */
#include "platform/controls/ProgramInfo.h"

#include "platform/forms/MsgBox.h"
#include "platform/shell/ProgramFolder.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

ProgramInfo::ProgramInfo(QObject* parent) : QObject(parent)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ProgramInfo::EndSplash);
}

// The splash window has no parent, so Qt would not delete it together with this object; it has to
// be closed here.
ProgramInfo::~ProgramInfo()
{
    EndSplash();
}

void ProgramInfo::Init(const QString& vAppName, qint32 vAppCode, int vMajor, int vMinor, int vRevision,
                       const QString& vLogoFile, qint32 vSplashTime)
{
    m_appName = vAppName;
    m_appCode = vAppCode;
    m_major = vMajor;
    m_minor = vMinor;
    m_revision = vRevision;
    m_logoFile = vLogoFile;
    m_splashTime = vSplashTime;
}

QString ProgramInfo::VersionText() const
{
    return QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_revision);
}

QString ProgramInfo::PicturesText()
{
    return QStringLiteral(
               "Die Bilder der Symbolleiste stammen aus dem Tango-Projekt (gemeinfrei), drei davon "
               "aus dem Symbolthema Adwaita von GNOME (CC BY-SA 3.0 oder LGPL 3). Die Lizenzen "
               "stehen in der Datei %1.")
        .arg(shell::CopyrightFile());
}

// The returned frame belongs to the given parent and owns its labels; the caller only has to place
// it in a layout.
QWidget* ProgramInfo::makeContent(QWidget* parent, bool withFrame) const
{
    auto* box = new QFrame(parent);
    if (withFrame)
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(8);

    const QPixmap logo(m_logoFile);
    // A missing or unreadable logo file gives a null pixmap; the label is then left out, so no
    // empty gap appears above the name.
    if (!logo.isNull()) {
        auto* logoLabel = new QLabel(box);
        logoLabel->setObjectName(QStringLiteral("lblLogo"));
        logoLabel->setPixmap(logo);
        logoLabel->setAlignment(Qt::AlignCenter);
        layout->addWidget(logoLabel);
    }
    auto* name = new QLabel(m_appName, box);
    name->setObjectName(QStringLiteral("lblAppName"));
    QFont big = name->font();
    // Scales the inherited size, so the name follows the application font: 10 pt becomes 18 pt.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    auto* version = new QLabel(QStringLiteral("Version %1").arg(VersionText()), box);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);

    auto* product = new QLabel(QStringLiteral("Produkt-Nr. %1").arg(m_appCode), box);
    product->setObjectName(QStringLiteral("lblProduct"));
    product->setAlignment(Qt::AlignCenter);
    layout->addWidget(product);

    auto* maker = new QLabel(QStringLiteral("© %1 Orvandis").arg(QDate::currentDate().year()), box);
    maker->setObjectName(QStringLiteral("lblCopyright"));
    maker->setAlignment(Qt::AlignCenter);
    layout->addWidget(maker);
    return box;
}

void ProgramInfo::ShowSplash()
{
    // A second call while a splash is up changes nothing and does not restart its time.
    if (m_splashTime <= 0 || m_splash)
        return;
    auto* splash =
        new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash->setObjectName(QStringLiteral("ProgramInfoSplash"));
    // Closing also deletes the window, and the guarded pointer m_splash then becomes null by
    // itself.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(splash);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeContent(splash, true));
    splash->setMinimumWidth(360);
    splash->adjustSize();
    // Needs the final size from adjustSize. On a 1920 x 1040 area at the origin the centre is
    // (959, 519); a 360 x 200 splash has its centre at (179, 99), so it moves to (780, 420).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        splash->move(screen->availableGeometry().center() - splash->rect().center());
    m_splash = splash;
    splash->show();
    // Lets the splash paint even if the main event loop is not running yet; user input stays
    // queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_timer->start(m_splashTime);
}

void ProgramInfo::EndSplash()
{
    // A timer left running could close a later splash too early.
    if (m_timer)
        m_timer->stop();
    if (m_splash) {
        // The member is cleared before closing, so anything that runs during close() already finds
        // no splash.
        QWidget* splash = m_splash;
        m_splash = nullptr;
        splash->close();
    }
}

bool ProgramInfo::IsSplashVisible() const
{
    return m_splash && m_splash->isVisible();
}

void ProgramInfo::ShowInfo(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmProgInfo"));
    dialog.setWindowTitle(QStringLiteral("Programminfo"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(makeContent(&dialog, false));
    auto* pictures = new QLabel(PicturesText(), &dialog);
    pictures->setObjectName(QStringLiteral("lblPictures"));
    pictures->setWordWrap(true);
    pictures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pictures->setContentsMargins(24, 0, 24, 8);
    layout->addWidget(pictures);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(420);
    forms::Exec(dialog);
}
