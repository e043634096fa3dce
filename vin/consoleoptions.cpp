/*
 * Acts on the command-line options and decides whether the program goes on to open its window.
 * Arguments are taken in the order typed: version and send end the run at once, while a successful
 * reset lets the scan continue. A display is looked for after the scan, so the options work
 * without one. The two database functions share the path from databaseFilePath() and return a bool
 * that becomes the exit status.
 */
#include "consoleoptions.h"

#include "paths.h"
#include "remotedata.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

/// Whether an argument is "-v", "/v", "--version" or "/version", for the word "version".
bool isOption(const QString &argument, const QString &word)
{
    const QString letter = word.left(1);
    // The argument is lowered first, so "-V" and "/VERSION" match too, while "--versions" does
    // not.
    return QStringList{'-' + letter, '/' + letter, "--" + word, '/' + word}.contains(argument.toLower());
}

void printVersion()
{
    std::printf("KVX Tavernol v" TAVERNOL_VERSION " for linux_x32 (SVN 4871)\n");
    std::printf("Compiled with Qt " QT_VERSION_STR "\n");
    std::printf("Using Qt %s\n", qVersion());
}

bool hasDisplay(const QStringList &arguments)
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || arguments.contains("-platform")
           || arguments.contains("-display");
}

} // namespace

std::optional<int> runConsoleOptions(int &argc, char **argv)
{
    const QStringList arguments(argv + 1, argv + argc);
    bool wasReset = false;
    for (const QString &argument : arguments) {
        if (isOption(argument, "version")) {
            printVersion();
            return EXIT_SUCCESS;
        }
        if (isOption(argument, "send")) {
            // Qt's networking needs an application object; this one lives just as long as the
            // upload.
            const QCoreApplication application(argc, argv);
            return sendDatabase() ? EXIT_SUCCESS : EXIT_FAILURE;
        }
        if (isOption(argument, "reset")) {
            if (!resetDatabase())
                return EXIT_FAILURE;
            // The scan goes on: "--reset --version" deletes the file and then prints the version.
            wasReset = true;
        }
    }
    if (hasDisplay(arguments))
        return std::nullopt;
    std::fputs("There is no display to open the window on.\n", stderr);
    // Without a display, a finished reset still counts as success, because the work asked for is
    // done.
    return wasReset ? EXIT_SUCCESS : EXIT_FAILURE;
}

bool resetDatabase()
{
    const QString path = databaseFilePath();
    if (!QFile::exists(path))
        return true;
    // On Unix, deleting a file takes write permission on its directory, not on the file itself, so
    // without this test a write-protected database would be removed.
    if (!QFileInfo(path).isWritable()) {
        std::fprintf(stderr, "%s is not writable\n", qPrintable(path));
        std::fputs("Deletion aborted!\n", stderr);
        return false;
    }
    if (!QFile::remove(path)) {
        std::fprintf(stderr, "Can not remove %s!\n", qPrintable(path));
        return false;
    }
    std::printf("The base was successfully deleted.\n");
    return true;
}

bool sendDatabase()
{
    const QString path = databaseFilePath();
    QFile file(path);
    if (!file.exists()) {
        std::fprintf(stderr, "%s was not found!", qPrintable(path));
        return false;
    }

    if (!QFileInfo(path).isReadable()) {
        std::fprintf(stderr, "%s is not readable\n", qPrintable(path));
    } else if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Unable to open %s\n", qPrintable(path));
    } else if (RemoteData().sendLocalData(&file)) {
        std::fputs("Sending... finished!\nThank you!\n", stderr);
        return true;
    }
    std::fputs("Sending aborted!\n", stderr);
    return false;
}
