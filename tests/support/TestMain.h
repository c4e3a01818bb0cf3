#pragma once

#include "platform/print/PrinterList.h"
#include "support/FixedDrives.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// Every test runs with the German locale and its own, empty data and settings folders (the system's
// configuration folder too), so no test sees the user's files, the administrator's or another test's; and
// with the PDF printer as its only and default printer, so no test reaches a printer of the machine (a job
// for another printer is recorded).
#define KALMORA_TEST_MAIN(TestObject) KALMORA_TEST_MAIN_WITH_CHILD(TestObject, nullptr)

// The same, for a test that starts its own program as a child process to kill it part-way: run with
// "--child" as its first argument, the program calls ChildMain(argc, argv) instead of the tests,
// in the environment its parent gave it, and ends with its result.
#define KALMORA_TEST_MAIN_WITH_CHILD(TestObject, ChildMain)                                                  \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        int (*kalmoraChild)(int, char**) = ChildMain;                                                        \
        if (kalmoraChild && argc > 1 && qstrcmp(argv[1], "--child") == 0)                                    \
            return kalmoraChild(argc, argv);                                                                 \
        QTemporaryDir kalmoraHome;                                                                           \
        qputenv("XDG_CONFIG_HOME", (kalmoraHome.path() + QStringLiteral("/config")).toLocal8Bit());          \
        qputenv("XDG_DATA_HOME", (kalmoraHome.path() + QStringLiteral("/data")).toLocal8Bit());              \
        qputenv("XDG_CACHE_HOME", (kalmoraHome.path() + QStringLiteral("/cache")).toLocal8Bit());            \
        qputenv("XDG_CONFIG_DIRS", (kalmoraHome.path() + QStringLiteral("/system-config")).toLocal8Bit());   \
        qputenv("HOME", kalmoraHome.path().toLocal8Bit());                                                   \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                                     \
        QApplication app(argc, argv);                                                                        \
        QApplication::setOrganizationName(QStringLiteral("Orvandis"));                                       \
        QApplication::setApplicationName(QStringLiteral("Kalmora72"));                                       \
        PrinterList::Fix({}, PrinterList::PdfPrinterName());                                                 \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
