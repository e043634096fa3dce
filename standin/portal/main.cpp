/*
 * Reads the command line, opens the store in the given folder and runs one command on it, turning
 * a standard exception into a message and a failing exit status. Most commands make one change and
 * print an id or nothing. Serving instead runs the event loop until a stop signal, and depends on
 * order: signals are blocked before the server exists, and the server is gone before the journal
 * is folded into the database.
 */
#include "cellarmandesk.h"
#include "portalserver.h"
#include "portalwire.h"
#include "refusal.h"
#include "samplecellar.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <iostream>
#include <optional>

#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

using namespace portal;

namespace {

constexpr int maxSampleBottles = 1000000;

constexpr char description[] = R"(A portal for Tavernol that runs on this computer.

Commands:
  serve [--port N]                   Answer the application; print the address once ready
  add-user LOGIN                     Add an account, with the password read from standard input
  add-cellarman LOGIN NAME           Give a user a cellarman and the cellar he keeps
  set-order ID STATUS [--bottle ID]  Set the cellarman's progress on an order, or on one of its lines:
                                     1 to process, 2 processing, 3 processed, 4 cancelled;
                                     a whole order leaves the lines he cancelled alone,
                                     a line moved alone takes its order along
  fill LOGIN BOTTLES                 Give a user a sample cellar of that many bottles

The commands that add something print its id.)";

// Both ends are admitted, and a number outside is refused, not clamped: a status of 5 gives "5 is
// not between 1 and 4".
Id numberBetween(const QString &text, Id least, Id most)
{
    const Id number = Request::toNumber(text);
    if (number < least || number > most)
        throw Refusal(Refusal::Malformed, QString("%1 is not between %2 and %3").arg(number).arg(least).arg(most));
    return number;
}

QString readPassword()
{
    termios settings{};
    // This fails when the input is a pipe or a file; the password is then read without a prompt
    // and no settings are touched.
    const bool onTerminal = tcgetattr(STDIN_FILENO, &settings) == 0;
    if (onTerminal) {
        termios silent = settings;
        // ECHONL still shows the newline that ends the password, so that later output starts on a
        // fresh line.
        silent.c_lflag = (silent.c_lflag & ~ECHO) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
        // The prompt goes to standard error, because standard output carries the id that a script
        // may read.
        std::cerr << "Password: ";
    }
    // At the end of input the line stays empty, and the caller gets an empty string.
    std::string line;
    std::getline(std::cin, line);
    // Terminal settings outlive the process: without this the user's shell would go on without
    // echo.
    if (onTerminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &settings);
    return QString::fromStdString(line);
}

/// Ends the event loop on SIGTERM or SIGINT, so that the database is closed: its journal then goes into portal.db,
/// which a copy of that file alone holds whole. Signals are taken as data on a descriptor, away from any handler.
class StopSignals
{
public:
    StopSignals()
    {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGTERM);
        sigaddset(&m_signals, SIGINT);
        // Blocked before the server starts its threads, which inherit the mask.
        if (pthread_sigmask(SIG_BLOCK, &m_signals, nullptr) != 0
            || (m_descriptor = signalfd(-1, &m_signals, SFD_CLOEXEC)) < 0)
            throw std::runtime_error("The portal cannot watch its stop signals");
        // The notifier needs the application's event dispatcher, so this object must be made after
        // QCoreApplication. A signal that comes before the loop runs stays pending and is read
        // once it does.
        m_notifier.emplace(m_descriptor, QSocketNotifier::Read);
        QObject::connect(&*m_notifier, &QSocketNotifier::activated, [this] {
            signalfd_siginfo received{};
            // Reading takes the signal off the descriptor, which would otherwise stay readable and
            // wake the loop again.
            if (read(m_descriptor, &received, sizeof received) == sizeof received)
                QCoreApplication::quit();
        });
    }

    // The signals stay blocked: one more while the portal closes must not cut the close short.
    ~StopSignals()
    {
        // The notifier goes first, so that it does not watch a descriptor already closed.
        m_notifier.reset();
        close(m_descriptor);
    }

    Q_DISABLE_COPY_MOVE(StopSignals)

private:
    sigset_t m_signals{};
    int m_descriptor = -1;
    // Optional because the descriptor it watches exists only once the constructor's body has run.
    std::optional<QSocketNotifier> m_notifier;
};

int serve(Store &store, const QString &port)
{
    // Declared before the server, so that it is made first and outlives it.
    const StopSignals stopSignals;
    store.updateStatistics();
    int status = EXIT_SUCCESS;
    {
        // The range is 0 to 65535, which makes the narrowing to quint16 lossless. The inner scope
        // destroys the server before the checkpoint.
        const Server server(store, numberBetween(port, 0, std::numeric_limits<quint16>::max()));
        // The port is already listening here, and the flush hands the address at once to a program
        // that waits for it on a pipe.
        std::cout << server.address().toStdString() << std::endl;
        status = QCoreApplication::exec();
    }
    // The server's readers are closed by now; the store, the last connection, checkpoints as it closes, and this
    // makes sure of it.
    store.runScript("PRAGMA wal_checkpoint(TRUNCATE)");
    return status;
}

int runCommand(QCommandLineParser &parser)
{
    // An unknown or absent command yields -1 below, which equals no number of operands, so one
    // test catches both it and a wrong count.
    const QMap<QString, int> operandCounts{
        {"serve", 0}, {"add-user", 1}, {"add-cellarman", 2}, {"set-order", 2}, {"fill", 2}};
    QStringList operands = parser.positionalArguments();
    const QString command = operands.isEmpty() ? QString() : operands.takeFirst();
    // showHelp() exits the process, so the code after it can index the operands without checking.
    if (parser.value("data").isEmpty() || operandCounts.value(command, -1) != operands.size())
        parser.showHelp(EXIT_FAILURE);

    Store store(parser.value("data"));
    Accounts accounts(store);
    if (command == "serve")
        return serve(store, parser.value("port"));
    if (command == "add-user") {
        std::cout << accounts.add(operands[0], readPassword()) << '\n';
    } else if (command == "add-cellarman") {
        std::cout << addCellarman(store, accounts.userId(operands[0]), operands[1]) << '\n';
    } else if (command == "fill") {
        // The upper bound of 1000000 keeps the cast to int lossless.
        const int bottles = int(numberBetween(operands[1], 0, maxSampleBottles));
        std::cout << addSampleCellar(store, accounts.userId(operands[0]), bottles) << '\n';
        store.updateStatistics();
    } else {
        // Only set-order is left here. The range check makes the cast valid: 3 becomes Processed,
        // and 0 or 5 is refused before it.
        const auto progress = Progress(numberBetween(operands[1], Id(Progress::ToProcess), Id(Progress::Cancelled)));
        // Without the option the bottle is nullopt, which moves the whole order.
        const auto bottle =
            parser.isSet("bottle") ? std::optional(Request::toNumber(parser.value("bottle"))) : std::nullopt;
        setOrderProgress(store, Request::toNumber(operands[0]), progress, bottle);
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addOptions({{"data", "The folder that holds the portal's data (required).", "DIR"},
                       {"port", "The loopback port of serve; 0 picks a free one.", "N", "8470"},
                       {"bottle", "The bottle whose line set-order changes.", "ID"}});
    parser.addPositionalArgument("command", "One of the commands above.");
    parser.process(application);

    // The store is a local of runCommand(), so unwinding has closed it before the message is
    // printed.
    try {
        return runCommand(parser);
    } catch (const std::exception &failure) {
        std::cerr << "tavernol-portal: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
