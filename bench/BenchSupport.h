#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <vector>

// What every benchmark sets up before its QApplication, and how it sums up its rounds.
namespace bench {

// A home of the run's own for settings and data, so the user's stay untouched; offscreen unless a
// platform is named; the German locale the program runs in. Made before the QApplication.
class Home {
public:
    Home()
    {
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/data")).toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A report text of about 2,000 characters as the report form stores it: rows of RTF.
inline QString ReportText(int pupil, int field)
{
    QString rtf = QStringLiteral("{\\rtf1 ");
    while (rtf.size() < 2000)
        rtf +=
            QStringLiteral("{\\cf1 Sch\\'fcler %1 arbeitet in Feld %2 sorgf\\'e4ltig und gern mit.}{\\par}")
                .arg(pupil)
                .arg(field);
    return rtf + QLatin1Char('}');
}

// The middle value of the rounds (the upper one of an even count).
template <class Container> double Median(Container v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace bench
