#pragma once

#include "tagstore.h"

#include <optional>

/// The reader's side of docs/reader-protocol.md, and the hand that puts tags on it.
class SimulatedReader
{
public:
    explicit SimulatedReader(TagStore tags);

    static const char *commandHelp();
    /// Carries out one line of commandHelp(); false when it cannot.
    bool obey(const QString &line);

    /// Takes bytes from the serial line and returns those to send back.
    QByteArray receive(const QByteArray &bytes);

private:
    enum class Outcome : char { Done, NoTag, OtherTag, BlockFailed, BadRequest };

    struct Reply
    {
        Outcome outcome;
        QByteArray payload = {};
    };

    struct BlockRange
    {
        int first = 0;
        int last = -1;
        bool contains(int block) const { return first <= block && block <= last; }
    };

    struct Faults
    {
        BlockRange unreadable;
        BlockRange unwritable;
        std::optional<quint64> writesBeforePull;
        QString line;
    };

    bool present(quint64 uid, TagStore::Maker maker);
    Reply answer(char command, const QByteArray &payload);
    Reply search();
    Reply accessBlock(const QByteArray &payload);
    Reply writeBlock(int block, const QByteArray &data);
    QByteArray distorted(const QByteArray &frame) const;

    TagStore m_tags;
    std::optional<quint64> m_tag;
    bool m_tagIsArriving = false;
    Faults m_faults;
    QByteArray m_received;
};
