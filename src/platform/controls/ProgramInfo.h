#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QDialog;
class QTimer;

// The program-information component: the splash screen shown while the program starts and the
// "Programminfo" dialog. It shows the program's name, version and logo (when the logo file can be
// read); the dialog also where the toolbar pictures come from.
class ProgramInfo : public QObject {
    Q_OBJECT

public:
    explicit ProgramInfo(QObject* parent = nullptr);
    ~ProgramInfo() override;

    // Keeps what the splash screen and the dialog show. The splash screen stays at most
    // vSplashTime milliseconds; 0 or less shows none.
    void Init(const QString& vAppName, qint32 vAppCode, int vMajor, int vMinor, int vRevision,
              const QString& vLogoFile, qint32 vSplashTime);

    // Shows the splash screen (it closes by itself after the splash time at the latest).
    void ShowSplash();
    // Closes the splash screen at once; nothing when none is shown.
    void EndSplash();
    bool IsSplashVisible() const;

    // Shows the program information modally over the given window.
    void ShowInfo(QWidget* parent);

    QString AppName() const { return m_appName; }
    qint32 SplashTime() const { return m_splashTime; }
    // "7.2.0"
    QString VersionText() const;
    // Where the toolbar pictures come from, under which licences, and the file that holds them: the
    // dialog says it below the program's name.
    static QString PicturesText();
    // The window of the splash screen while it is shown, for tests.
    QWidget* SplashWidget() const { return m_splash; }

private:
    QWidget* makeContent(QWidget* parent, bool withFrame) const;

    QString m_appName;
    qint32 m_appCode = 0;
    int m_major = 0;
    int m_minor = 0;
    int m_revision = 0;
    QString m_logoFile;
    qint32 m_splashTime = 0;
    QPointer<QWidget> m_splash;
    QTimer* m_timer = nullptr;
};
