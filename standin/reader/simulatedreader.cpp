/*
 * Plays the device side of a framed serial protocol, with faults on demand. receive() collects
 * bytes, cuts sound requests out of them, has each one answered from the tag that is present, and
 * passes the reply through distorted(), which adds the checksum or spoils the frame. obey()
 * changes the tag and the faults between requests. Faults outlast a change of tag, except the
 * pull, which is used up when it happens.
 */
#include "simulatedreader.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <utility>

namespace {

constexpr char requestMark = '\xA5';
constexpr char replyMark = '\x5A';
// A request is mark, sequence, command, payload length, payload and checksum. A reply has the same
// layout, with the outcome in place of the command.
enum FrameOffset { SequenceAt = 1, CommandAt, LengthAt, PayloadAt };
enum Command : char { Identify = 1, Search, ReadBlock, WriteBlock };
constexpr qsizetype checksumSize = 2;
constexpr qsizetype maxPayload = 16;
constexpr qsizetype uidSize = 8;
constexpr qsizetype addressSize = uidSize + 1;

template <typename Number>
QByteArray bigEndian(Number number)
{
    QByteArray bytes(sizeof number, '\0');
    qToBigEndian(number, bytes.data());
    return bytes;
}

QByteArray withChecksum(const QByteArray &bytes)
{
    // A CRC of 16 bits with polynomial 0x1021, highest bit first, starting from 0xFFFF. The bytes
    // "123456789" give 0x29B1, appended as 29 B1.
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool carry = (crc >> 15) != (uchar(byte) >> bit & 1);
            crc = quint16(crc << 1) ^ (carry ? 0x1021 : 0);
        }
    }
    return bytes + bigEndian(crc);
}

/// Removes the first sound request, and whatever precedes it, from `received`. Empty when there is none yet.
QByteArray takeRequest(QByteArray &received)
{
    // A wrong mark, length or checksum costs one byte, not a whole frame, so a real request that
    // begins inside rubbish is still found.
    for (; received.size() >= PayloadAt; received.remove(0, 1)) {
        // Without uchar, a length from 128 up could turn negative and pass the limit below.
        const qsizetype end = PayloadAt + uchar(received[LengthAt]);
        if (received[0] != requestMark || end > PayloadAt + maxPayload)
            continue;
        // The bytes stay in the buffer for the next call. The wait is short, as no accepted frame
        // is longer than 4 + 16 + 2 = 22 bytes.
        if (received.size() < end + checksumSize)
            break;
        QByteArray request = received.first(end);
        if (received.startsWith(withChecksum(request))) {
            received.remove(0, end + checksumSize);
            return request;
        }
    }
    return {};
}

QByteArray noise()
{
    // Longer than the longest frame that a length byte can announce, 4 + 255 + 2 = 261 bytes.
    QByteArray bytes(300, '\0');
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->generate());
    return bytes;
}

} // namespace

SimulatedReader::SimulatedReader(TagStore tags) : m_tags(std::move(tags)) {}

const char *SimulatedReader::commandHelp()
{
    return "present SERIAL              put a tag on the reader (a new serial makes a new blank tag)\n"
           "foreign SERIAL              the same, but a new tag is signed with another key\n"
           "remove                      take the tag away\n"
           "fail read|write FIRST LAST  make these blocks fail\n"
           "pull COUNT                  pull the tag away in mid-write, after COUNT more whole writes\n"
           "line FAULT                  answer badly: silent, noise, truncated, corrupt, oversized or stale\n"
           "heal                        end all these faults\n";
}

bool SimulatedReader::obey(const QString &line)
{
    static const QStringList lineFaults = {"silent", "noise", "truncated", "corrupt", "oversized", "stale"};

    // An empty line still splits into one empty word, so first() is valid, and value(1) is empty
    // when there is no second word.
    const QStringList words = line.simplified().split(' ');
    const QString &verb = words.first();
    const QString argument = words.value(1);
    bool isNumber = false;
    const quint64 number = argument.toULongLong(&isNumber);

    if ((verb == "present" || verb == "foreign") && isNumber)
        return present(number, verb == "present" ? TagStore::Maker::Genuine : TagStore::Maker::Foreign);
    if (verb == "remove")
        m_tag.reset();
    else if (verb == "fail" && words.size() == 4 && (argument == "read" || argument == "write"))
        (argument == "read" ? m_faults.unreadable : m_faults.unwritable) = {words[2].toInt(), words[3].toInt()};
    else if (verb == "pull" && isNumber)
        m_faults.writesBeforePull = number;
    else if (verb == "line" && lineFaults.contains(argument))
        m_faults.line = argument;
    else if (verb == "heal")
        m_faults = {};
    else
        return false;
    return true;
}

bool SimulatedReader::present(quint64 uid, TagStore::Maker maker)
{
    // Comes first so that a refusal leaves the tag that was there before.
    if (!m_tags.manufacture(uid, maker))
        return false;
    m_tag = uid;
    // The first search after this still answers NoTag, and the second one reports the tag.
    m_tagIsArriving = true;
    return true;
}

QByteArray SimulatedReader::receive(const QByteArray &bytes)
{
    m_received += bytes;
    QByteArray sent;
    // One call may bring several requests, or only part of one. All complete ones are answered in
    // order, and the rest waits in m_received.
    for (QByteArray request; !(request = takeRequest(m_received)).isEmpty();) {
        const Reply reply = answer(request[CommandAt], request.sliced(PayloadAt));
        // The sequence number is echoed so that the other side can match the reply to its request.
        // The size is passed along below because a zero byte in the head would otherwise end the
        // array early.
        const char head[] = {replyMark, request[SequenceAt], char(reply.outcome), char(reply.payload.size())};
        sent += distorted(QByteArray(head, sizeof head) + reply.payload);
    }
    return sent;
}

SimulatedReader::Reply SimulatedReader::answer(char command, const QByteArray &payload)
{
    if (command == Identify)
        return {Outcome::Done, "TVR\1"};
    if (command == Search)
        return search();
    // The exact sizes matter, since accessBlock() tells a write from a read by the payload's
    // length alone.
    if ((command == ReadBlock && payload.size() == addressSize)
        || (command == WriteBlock && payload.size() == addressSize + TagStore::blockSize))
        return accessBlock(payload);
    return {Outcome::BadRequest};
}

SimulatedReader::Reply SimulatedReader::search()
{
    // A hand is slower than the polling: however quick the commands, the reader is seen empty between two tags.
    if (std::exchange(m_tagIsArriving, false) || !m_tag)
        return {Outcome::NoTag};
    return {Outcome::Done, bigEndian(*m_tag)};
}

SimulatedReader::Reply SimulatedReader::accessBlock(const QByteArray &payload)
{
    if (!m_tag)
        return {Outcome::NoTag};
    // Each access names the tag it is meant for, so a tag swapped in since the search is neither
    // read nor written by mistake.
    if (!payload.startsWith(bigEndian(*m_tag)))
        return {Outcome::OtherTag};

    const int block = uchar(payload[uidSize]);
    if (payload.size() > addressSize)
        return writeBlock(block, payload.sliced(addressSize));
    const QByteArray data = m_tags.read(*m_tag, block);
    if (data.size() != TagStore::blockSize || m_faults.unreadable.contains(block))
        return {Outcome::BlockFailed};
    return {Outcome::Done, data};
}

SimulatedReader::Reply SimulatedReader::writeBlock(int block, const QByteArray &data)
{
    // After "pull 2" the count goes from 2 to 0 over two writes. The third finds 0, passes on its
    // data without the last byte, and loses the tag; "pull 0" cuts the very next write.
    if (m_faults.writesBeforePull && (*m_faults.writesBeforePull)-- == 0) {
        m_tags.write(*m_tag, block, data.chopped(1));
        m_faults.writesBeforePull.reset();
        m_tag.reset();
        return {Outcome::NoTag};
    }
    // The order of the operands keeps a write from reaching the store when its block is set to
    // fail.
    const bool written = !m_faults.unwritable.contains(block) && m_tags.write(*m_tag, block, data);
    return {written ? Outcome::Done : Outcome::BlockFailed};
}

/// What reaches the line of a frame that still lacks its checksum.
QByteArray SimulatedReader::distorted(const QByteArray &frame) const
{
    QByteArray changed = frame;
    // The request has been carried out by now, so a write whose reply is lost or spoiled has still
    // changed the tag.
    if (m_faults.line == "silent")
        return {};
    if (m_faults.line == "noise")
        return noise();
    // Two bytes short, as the checksum is missing; a receiver that trusts the length keeps waiting
    // for them.
    if (m_faults.line == "truncated")
        return frame;
    // The checksum has the right size but was computed over one more byte than is sent.
    if (m_faults.line == "corrupt")
        return frame + withChecksum(frame + '!').last(checksumSize);
    // The padding makes the frame as long as its length byte claims, and the checksum fits, so
    // only the size itself is out of the ordinary.
    if (m_faults.line == "oversized") {
        changed[LengthAt] = '\xFF';
        changed = changed.leftJustified(PayloadAt + 0xFF, '!');
    } else if (m_faults.line == "stale") {
        // The number before the request's own, with 0 wrapping round to 0xFF. The checksum is
        // computed afterwards and is right, so only the sequence number gives the reply away.
        --changed[SequenceAt];
    }
    return withChecksum(changed);
}
