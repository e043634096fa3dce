#pragma once

#include <QString>

/// What the lines of an order with a cellarman mean for their bottles, in the terms of their rows: one rule for the
/// screens, the cellar loader and the synchronisation.
namespace OrderLines {

/// The order's type.
inline constexpr int deposit = 1;
inline constexpr int withdrawal = 2;
/// The user's answer on reception.
inline constexpr int accepted = 1;
/// The cellarman's progress, from the first step to the last.
inline constexpr int toProcess = 1;
inline constexpr int processed = 3;
inline constexpr int cancelled = 4;

/// A line of a withdrawal that the cellarman cancelled and the user did not take in, as an SQL condition on a row of
/// BouteilleTransaction, named without an alias. He keeps its bottle, in his cellar, whatever the user answered before
/// (a line taken in has its copy in the user's cellar, which stands for the bottle).
inline const QString kept = QString("(BouteilleTransaction_destStatus IS %1 AND BouteilleTransaction_sourceStatus IS "
                                    "NOT %2 AND Transaction_id IN (SELECT Transaction_id FROM `Transaction` "
                                    "WHERE Transaction_type = %3))")
                                .arg(cancelled)
                                .arg(accepted)
                                .arg(withdrawal);

/// An unanswered line by which the bottle can no longer come home, as an SQL condition on a row of
/// BouteilleTransaction, named without an alias: another line of the bottle took it into the cellarman's cellar, by a
/// processed deposit, or home, by the user's reception. Two devices unaware of each other may have put one bottle in
/// two orders; it comes home at most once, and never while it is in his cellar. A processed deposit line is the one
/// that took the bottle to him, whatever came home meanwhile: the synchronisation merges such a copy into his.
inline const QString superseded =
    QString("(IFNULL(BouteilleTransaction_sourceStatus, 0) = 0 AND NOT (BouteilleTransaction_destStatus IS %1 "
            "AND Transaction_id IN (SELECT Transaction_id FROM `Transaction` WHERE Transaction_type = %2)) "
            "AND EXISTS (SELECT 1 FROM BouteilleTransaction AS other JOIN `Transaction` AS otherOrder "
            "USING (Transaction_id) WHERE other.Bouteille_id = BouteilleTransaction.Bouteille_id "
            "AND other.BouteilleTransaction_id <> BouteilleTransaction.BouteilleTransaction_id "
            "AND (other.BouteilleTransaction_sourceStatus IS %3 "
            "OR (otherOrder.Transaction_type = %2 AND other.BouteilleTransaction_destStatus IS %1))))")
        .arg(processed)
        .arg(deposit)
        .arg(accepted);

/// A line whose bottle waits for the user's reception, as an SQL condition on a row of BouteilleTransaction, named
/// without an alias: a line that the user has not answered, of a deposit whose line the cellarman cancelled, or of a
/// processed withdrawal whose bottle he did not keep, unless another line superseded it.
inline const QString awaitingReception =
    QString("(IFNULL(BouteilleTransaction_sourceStatus, 0) = 0 AND NOT %6 AND ("
            "(BouteilleTransaction_destStatus IS %1 AND Transaction_id IN (SELECT Transaction_id FROM `Transaction` "
            "WHERE Transaction_type = %2)) OR (NOT %3 AND Transaction_id IN (SELECT Transaction_id FROM `Transaction` "
            "WHERE Transaction_type = %4 AND Transaction_destStatus IS %5))))")
        .arg(cancelled)
        .arg(deposit)
        .arg(kept)
        .arg(withdrawal)
        .arg(processed)
        .arg(superseded);

} // namespace OrderLines
