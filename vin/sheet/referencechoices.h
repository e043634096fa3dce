#pragma once

#include <QList>
#include <QString>

/// A capacity or a colour that a bottle can be given.
struct ReferenceChoice
{
    QString name;
    quint64 id = 0;
    QString rvb; ///< for a colour only
};

/// The choices in order of name: the portal's when it answers, otherwise those that the user's bottles already have.
struct ReferenceChoices
{
    QList<ReferenceChoice> choices;
    bool fromPortal = false;

    // Both throw GenericException with the portal's message when it refuses.
    static ReferenceChoices capacities();
    static ReferenceChoices colours();
};
