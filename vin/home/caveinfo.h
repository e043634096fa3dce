#pragma once

#include "keepingstate.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

/// The text by which a cellar tab is asked for: the cellar's id, its name and the keeping states to show, joined by
/// ";". The name may itself hold ";", so the id is read from the first field and the mask from the last.
struct CaveInfo
{
    quint64 id = 0;
    QString name;
    KeepingStateMask shownStates = AllKeepingStates;

    QString toString() const;
    /// Nothing when the text has fewer than three fields or no id.
    static std::optional<CaveInfo> parse(const QString &text);

    /// The cellar of the bottle that carries a tag, a present bottle rather than a consumed one. A bottle without a
    /// storage element belongs to no cellar, so its tag is unknown. Throws SqlException.
    static std::optional<CaveInfo> ofTag(const QSqlDatabase &database, const QString &serial);
};
