/*
 * Lets one receiver follow many bottles, whose own signals do not say which bottle sent them.
 */
#pragma once

#include "bottle.h"

/// Repeats the signals of one bottle with the bottle's id in front.
class BottleSignalMapper : public QObject
{
    Q_OBJECT

public:
    // The bottle is neither owned nor kept as a pointer, but it has to be alive here for the
    // connections.
    BottleSignalMapper(quint64 bottleId, Bottle *bottle);

signals:
    void modified(quint64 bottleId, Bottle::Field field);
    void appreciationAdded(quint64 bottleId, quint64 appreciationId, const Appreciation &appreciation);
    void appreciationRemoved(quint64 bottleId, quint64 appreciationId);

private:
    void forwardModified(Bottle::Field field);
    void forwardAppreciationAdded(quint64 appreciationId, const Appreciation &appreciation);
    void forwardAppreciationRemoved(quint64 appreciationId);

    quint64 m_bottleId;
};
