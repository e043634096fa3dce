#pragma once

#include <QString>

/// What the lines of an order with a cellarman mean for their bottles, in the terms of their rows: one rule for the
/// screens, the cellar loader and the synchronisation.
namespace OrderLines {

/// The order's type.
inline constexpr int withdrawal = 2;
/// The user's answer on reception.
inline constexpr int accepted = 1;
/// The cellarman's progress, from the first step to the last.
inline constexpr int toProcess = 1;
inline constexpr int processed = 3;
inline constexpr int cancelled = 4;

/// A line of a withdrawal that the cellarman cancelled and the user did not take in. He keeps its bottle, in his
/// cellar, whatever the user answered before (a line taken in has its copy in the user's cellar, which stands for the
/// bottle).
inline bool isKept(int orderType, int destStatus, int sourceStatus)
{
    return orderType == withdrawal && destStatus == cancelled && sourceStatus != accepted;
}

/// isKept() as an SQL condition on a row of BouteilleTransaction, named without an alias.
inline const QString kept = QString("(BouteilleTransaction_destStatus IS %1 AND BouteilleTransaction_sourceStatus IS "
                                    "NOT %2 AND Transaction_id IN (SELECT Transaction_id FROM `Transaction` "
                                    "WHERE Transaction_type = %3))")
                                .arg(cancelled)
                                .arg(accepted)
                                .arg(withdrawal);

} // namespace OrderLines
