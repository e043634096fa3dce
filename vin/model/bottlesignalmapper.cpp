/*
 * Listens to one bottle and repeats its signals with the stored id, which is fixed at
 * construction.
 */
#include "bottlesignalmapper.h"

BottleSignalMapper::BottleSignalMapper(quint64 bottleId, Bottle *bottle) : m_bottleId(bottleId)
{
    // With this object as the receiver, Qt drops the connections when either the bottle or the
    // mapper is destroyed.
    connect(bottle, &Bottle::modified, this, &BottleSignalMapper::forwardModified);
    connect(bottle, &Bottle::appreciationAdded, this, &BottleSignalMapper::forwardAppreciationAdded);
    connect(bottle, &Bottle::appreciationRemoved, this, &BottleSignalMapper::forwardAppreciationRemoved);
}

void BottleSignalMapper::forwardModified(Bottle::Field field)
{
    emit modified(m_bottleId, field);
}

void BottleSignalMapper::forwardAppreciationAdded(quint64 appreciationId, const Appreciation &appreciation)
{
    emit appreciationAdded(m_bottleId, appreciationId, appreciation);
}

void BottleSignalMapper::forwardAppreciationRemoved(quint64 appreciationId)
{
    emit appreciationRemoved(m_bottleId, appreciationId);
}
