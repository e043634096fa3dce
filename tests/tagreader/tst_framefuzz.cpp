/*
 * Sends random frames to framed_protocol.search over a socket pair, one end of which takes the
 * place of the serial port, and compares the status and the uid with what the test knows of each
 * frame. A reply is written before the search starts, and both ends are emptied after it, so that
 * no byte of one round reaches the next.
 */
#include "readerprotocol.h"
#include "tagreader.h"
#include "testing.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Appends a 16-bit CRC, high byte first, computed bit by bit with the polynomial 0x1021 from the
// start value 0xFFFF. The digits "123456789" give 0x29B1, so the bytes 29 B1 follow them.
QByteArray withChecksum(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= quint16(uchar(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = quint16((crc & 0x8000) ? crc << 1 ^ 0x1021 : crc << 1);
    }
    QByteArray sum(2, '\0');
    qToBigEndian(crc, sum.data());
    return bytes + sum;
}

// Ends because the sockets are non-blocking: read returns -1 once nothing is left. On a blocking
// descriptor it would wait for ever.
void drain(int descriptor)
{
    char buffer[256];
    while (read(descriptor, buffer, sizeof buffer) > 0) {
    }
}

} // namespace

/// Random replies to the driver's searches, whole so that nothing waits for a deadline. Under "./check --sanitize"
/// this also shows that no frame makes the driver read or write beyond its buffers.
class FrameFuzzTest : public QObject
{
    Q_OBJECT

private slots:
    void givesAStatusForAnyReply()
    {
        int ends[2];
        QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
        serial_port port{};
        port.fd = ends[0];
        QRandomGenerator random(fuzzSeed(20261229));

        for (int round = 0, rounds = fuzzRounds(3000); round < rounds; ++round) {
            // The number the search is expected to give its request, taken before the call; the
            // conversion to char wraps it after 255.
            const char sequence = char(port.sequence + 1);
            const uchar outcome = uchar(random.bounded(6));
            const uchar length = random.bounded(10) == 0 ? uchar(random.bounded(17, 256)) : uchar(random.bounded(17));
            QByteArray frame = QByteArray("\x5A") + sequence + char(outcome) + char(length);
            for (int i = 0; i < length; ++i)
                frame += char(random.bounded(256));
            const bool soundChecksum = random.bounded(4) != 0;
            frame = soundChecksum ? withChecksum(frame) : frame + "\x12\x34";

            QByteArray reply = frame;
            // Itself a sound, empty frame with the previous number, so only that number tells the
            // search to read on to the real reply.
            if (random.bounded(4) == 0) // the answer to an abandoned request comes first
                reply.prepend(withChecksum(QByteArray("\x5A") + char(sequence - 1) + QByteArray(2, '\0')));
            QCOMPARE(write(ends[1], reply.constData(), reply.size()), reply.size());

            uint64_t uid = 0;
            const int status = framed_protocol.search(&port, &uid);
            // One frame in about 150 is sound (3/4 for the checksum, 1/6 for the outcome, 9/10
            // times 1/17 for the length), so 3000 rounds hold about 20.
            const bool sound = soundChecksum && outcome == 0 && length == 8;
            QVERIFY2(status == TAG_OK || status == TAG_BAD_FRAME || status == TAG_ABSENT || status == TAG_SWAPPED
                         || status == TAG_BLOCK_FAILED,
                     qPrintable(QString("status %1 for %2").arg(status).arg(reply.toHex(' '))));
            QVERIFY2((status == TAG_OK) == sound, qPrintable(reply.toHex(' ')));
            // The uid starts after the four bytes of mark, sequence, outcome and length, high byte
            // first.
            if (sound)
                QCOMPARE(uid, qFromBigEndian<quint64>(frame.constData() + 4));
            drain(ends[0]);
            drain(ends[1]);
        }
        close(ends[0]);
        close(ends[1]);
    }
};

TAVERNOL_TEST(FrameFuzzTest)
#include "tst_framefuzz.moc"
