/*
 * Maps the state, colour and rating of a bottle to the paths of embedded pictures; it only builds
 * the paths and does not check that a picture exists.
 */
#include "bottlepictures.h"

#include "bottle.h"

QString stateIconPath(const Bottle &bottle)
{
    // Being consumed outranks the keeping state, which is not even asked for then.
    if (bottle.isConsumed())
        return QStringLiteral(":/img/icobleunok.png");
    switch (bottle.keepingState()) {
    case Optimized:
        return QStringLiteral(":/img/icoorange.png");
    case ToBeKept:
        return QStringLiteral(":/img/icorouge.png");
    case ToBeConsumed:
        break;
    }
    return QStringLiteral(":/img/icovert.png");
}

QString glassIconPath(const Bottle &bottle)
{
    return bottle.getRobeId() != 0 ? ":/img/verre_" + bottle.getRobeRVB() + ".png" : ":/img/verre_null.png";
}

QString ratingIconPath(int rank)
{
    // The rank goes into the name unchecked, so a caller has to sort out the -1 of an unrated wine
    // first.
    return QStringLiteral(":/img/note%1.gif").arg(rank);
}
