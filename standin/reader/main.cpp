/*
 * Runs a simulated tag reader behind a pseudo-terminal. After the options are checked and the
 * terminal is linked, one poll() loop feeds commands from standard input and bytes from the serial
 * line to the same SimulatedReader, until a signal asks the program to end. Everything happens on
 * one thread, without Qt's event loop.
 */
#include "pseudoterminal.h"
#include "simulatedreader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <poll.h>
#include <sodium.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <iostream>

namespace {

// An empty result stands for the end of input as well as for a failed read.
QByteArray readSome(int descriptor)
{
    std::array<char, 512> buffer{};
    const ssize_t size = read(descriptor, buffer.data(), buffer.size());
    return {buffer.data(), std::max<ssize_t>(size, 0)};
}

/// A descriptor that becomes readable when the program is told to end, so that it can remove its link.
int watchTermination()
{
    sigset_t watched;
    sigemptyset(&watched);
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&watched, number);
    // signalfd() only receives signals that are blocked. Unblocked, their default action would end
    // the process before any destructor ran.
    sigprocmask(SIG_BLOCK, &watched, nullptr);
    return signalfd(-1, &watched, 0);
}

// A line may arrive in pieces: what follows the last line break stays in `typed` until a later
// read completes it.
void obeyWholeLines(SimulatedReader &reader, QByteArray &typed)
{
    for (qsizetype end = 0; (end = typed.indexOf('\n')) >= 0; typed.remove(0, end + 1)) {
        if (reader.obey(QString::fromUtf8(typed.first(end))))
            std::cout << "ok" << std::endl;
        else
            std::cout << "refused; the commands are:\n" << SimulatedReader::commandHelp() << std::flush;
    }
}

void serve(SimulatedReader &reader, int line)
{
    std::array<pollfd, 3> watched = {{{line, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}, {watchTermination(), POLLIN, 0}}};
    auto &[serial, commands, termination] = watched;
    QByteArray typed;
    // By now the link exists and the signals are watched, so whoever waits for this word can open
    // the device or end the program.
    std::cout << "ready" << std::endl;
    while (termination.revents == 0) {
        // After a failed poll(), as when it is interrupted, `revents` still holds the previous
        // round's answers and must not be acted on.
        if (poll(watched.data(), watched.size(), -1) < 0)
            continue;
        // Commands go before serial bytes, so a command that is read in the same round as a
        // request already affects its answer.
        if (commands.revents != 0) {
            const QByteArray text = readSome(STDIN_FILENO);
            // poll() skips negative descriptors. An ended input would otherwise be reported as
            // ready at every call, and the loop would never rest.
            if (text.isEmpty())
                commands.fd = -1; // the reader stays plugged in when the commands end
            obeyWholeLines(reader, typed += text);
        }
        if (serial.revents != 0) {
            const QByteArray reply = reader.receive(readSome(line));
            // As on a real line, what nobody takes is lost.
            [[maybe_unused]] const ssize_t sent = write(line, reply.constData(), reply.size());
        }
    }
}

int fail(const QString &reason)
{
    std::cerr << "tavernol-reader: " << qPrintable(reason) << '\n';
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    const QCommandLineOption link("link", "Where to link the serial device.", "path");
    const QCommandLineOption tags("tags", "The folder that keeps the tags' memories.", "folder");
    const QCommandLineOption key("key-file", "The file holding the key that new tags are signed with.", "file");
    QCommandLineParser parser;
    parser.setApplicationDescription(QString("A simulated tag reader. Commands, on standard input:\n")
                                     + SimulatedReader::commandHelp());
    parser.addHelpOption();
    parser.addOptions({link, tags, key});
    parser.process(application);
    if (!parser.isSet(link) || !parser.isSet(tags) || !parser.isSet(key))
        parser.showHelp(EXIT_FAILURE);

    QFile keyFile(parser.value(key));
    if (!keyFile.open(QIODevice::ReadOnly))
        return fail("cannot read " + keyFile.fileName());
    // A positive result only means that the library was already initialised.
    if (sodium_init() < 0)
        return fail("cannot initialise libsodium");
    PseudoTerminal terminal;
    if (!terminal.open(parser.value(link)))
        return fail("cannot link a pseudo-terminal at " + parser.value(link));

    // Trimming keeps a line break at the end of the file out of the key.
    SimulatedReader reader(TagStore(parser.value(tags), keyFile.readAll().trimmed()));
    // Returns once a signal has come. Leaving main() then destroys `terminal`, which removes the
    // link.
    serve(reader, terminal.descriptor());
    return EXIT_SUCCESS;
}
